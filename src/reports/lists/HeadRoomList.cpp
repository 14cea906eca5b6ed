#include "reports/lists/HeadRoomList.h"

#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {
namespace {

const Column Columns[] = {
    {"ห้อง", 30_mm, "RoomName", Qt::AlignHCenter},
    {"เลขประจำตัว", 35_mm, "PersonCode", Qt::AlignHCenter},
    {"ชื่อ - สกุล", 80_mm,
     [](const Record& row) { return row["FirstName"].AsString() + "  " + row["LastName"].AsString(); }},
};

} // namespace

Pages HeadRoomList(const YearListParams& params, Connection& db)
{
    // Inner joins: a room without a head, or a head whose person record is gone, has no row.
    const Records heads =
        db.Select("SELECT RegTHeadRoom.RoomID, RegBClass.ClassName, RegBRoom.RoomName, ComMPerson.PersonCode, "
                  "ComMPerson.FirstName, ComMPerson.LastName "
                  "FROM ((RegTHeadRoom INNER JOIN RegBRoom ON RegBRoom.RoomID = RegTHeadRoom.RoomID) "
                  "INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTHeadRoom.PersonID) "
                  "INNER JOIN RegBClass ON RegBClass.ClassID = RegTHeadRoom.ClassID "
                  "WHERE RegTHeadRoom.AcademicYear = :AcademicYear AND RegTHeadRoom.ClassID = :ClassID "
                  "ORDER BY RegTHeadRoom.RoomID",
                  {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}});
    // The class name comes from the rows: with no head recorded the line ends at "ชั้น".
    const QString className = heads.empty() ? QString() : heads.front()["ClassName"].AsString();
    Report report = SchoolList(
        db,
        {.Columns = Columns,
         .Headings = {{"รายชื่อหัวหน้าห้อง"}, {"ปีการศึกษา " + QString::number(params.AcademicYear) + "    ชั้น" + className}},
         .Centred = true});
    return Prepare(report, heads);
}

} // namespace pelorin
