/*
 * Prints the program's users as a ruled table under the school's name. UserList reads the school
 * and the users, swaps the list's own page header for one built here, adds a signature line and a
 * page number, and hands layout and rows together to Prepare.
 */
#include "reports/lists/UserList.h"

#include "platform/data/Connection.h"
#include "platform/print/RuledList.h"
#include "platform/print/Units.h"

namespace pelorin {
namespace {

const Column Columns[] = {
    {"ลำดับที่", 16_mm, RowNumber, Qt::AlignHCenter},
    {"Login", 40_mm, "UserLogin"},
    {"ชื่อผู้ใช้", 60_mm, "UserName"},
    {"รายละเอียดผู้ใช้", 74_mm, "UserDescription"},
};

// The widths of Columns add up to this, 16 + 40 + 60 + 74 = 190, so widening one column means
// narrowing another.
constexpr double Width = 190_mm;

} // namespace

Pages UserList(Connection& db)
{
    // Prefix and name are joined here, so that a school without a prefix still prints its name.
    const Record school = db.First("SELECT SchooPrefix, SchoolName FROM ComMSchool");
    const QString schoolName = school["SchooPrefix"].AsString() + school["SchoolName"].AsString();
    const Records users =
        db.Select("SELECT UserLogin, UserName, UserDescription FROM SysMUser ORDER BY UserName COLLATE Thai");

    Report report = RuledList({.PageNumbers = false}, Columns);
    Band& header = report.PageHeader;
    // Items that RuledList left in the header go first, or they would print together with those
    // added below.
    header.Items.clear();
    header.Height = 30;
    header.Add(Label({0, 0, Width, 11}, schoolName).Size(22).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, Width, 9}, "บัญชีผู้ใช้งานระบบ").Size(18).Bold().Centre());
    header.Add(Label({124, 21, 40, 7}, "จำนวนผู้ใช้.............."));
    // The count is centred over the dots of the label before it.
    header.Add(Label({139, 21, 16, 7}, QString::number(users.size())).Named("QRLabelStdCnt").Centre());
    header.Add(Label({156, 21, 10, 7}, "คน"));

    report.Summary.Height = 16;
    report.Summary.Add(Label({Width / 2, 8, Width / 2, 7}, "ลงชื่อ  " + QString(79, '.')));

    report.PageFooter.Height = 7;
    report.PageFooter.Add(Label({Width - 30, 1, 22, 5}, "หน้า").Size(10).Right());
    report.PageFooter.Add(
        Computed({Width - 7.5, 1, 8, 5}, [](const Printing& p) { return QString::number(p.PageNumber()); }).Size(10));
    return Prepare(report, users);
}

} // namespace pelorin
