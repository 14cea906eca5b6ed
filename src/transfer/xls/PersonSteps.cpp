#include "platform/data/Connection.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/ClassCells.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/EarlierYears.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/exchange/NameLookup.h"
#include "transfer/exchange/Places.h"
#include "transfer/exchange/StoredRows.h"
#include "transfer/xls/WorkbookImport.h"

#include <algorithm>
#include <array>
#include <set>

namespace pelorin {
namespace {

constexpr int Student = 0;
constexpr int Teacher = 1;

int KindOf(const WorkbookImport& run)
{
    return run.Job().Kind == WorkbookKind::Student ? Student : Teacher;
}

QString NotStored(const QString& code)
{
    return "รหัส" + code + " จัดเก็บไม่ได้";
}

/// A cell copied as it stands; an empty one leaves the column as it was.
void CopyText(NamedValues& columns, const char* column, const QString& cell)
{
    if (!cell.isEmpty())
        columns.push_back({column, cell});
}

void SetId(NamedValues& columns, const char* column, const std::optional<qint64>& id)
{
    if (id)
        columns.push_back({column, *id});
}

/// A cell of the sheet that should hold a date, or another value the program reads, and does not: its title, its
/// text, and what it is not.
struct UnreadDate {
    const char* Title;
    QString Text;
    const char* Why = "ไม่ใช่วันที่ (วัน/เดือน/ปี)";
    /// What the line asks to be mended.
    const char* Mend = "วันที่";
};

/// A date of the sheet, or nothing; a text that is there but names no day is kept in `unread` for the row's line.
std::optional<QDate> DateCell(std::vector<UnreadDate>& unread, const char* title, const QString& cell)
{
    const std::optional<QDate> date = DayMonthYear(cell);
    if (!date && !cell.trimmed().isEmpty())
        unread.push_back({title, cell});
    return date;
}

/// Once the row is written, a line for each date that it could not read: the rest of the row is kept, and the date
/// stays as it was (empty for a new row). `record` names what the row wrote.
void LogUnreadDates(WorkbookImport& run, const QString& code, const std::vector<UnreadDate>& unread,
                    const RowCopier::Written& written, const char* record)
{
    for (const UnreadDate& date : unread) {
        QString line =
            QString("แถว %1 รหัส %2 %3 \"%4\" %5").arg(run.SheetRow()).arg(code, date.Title, date.Text, date.Why);
        if (written.Result != RowCopier::Outcome::Refused)
            line += QString(" บันทึก%1แล้ว แต่%2คงเดิม (ว่างไว้ถ้ายังไม่มี) ให้แก้%3ในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                        .arg(record, date.Title, date.Mend);
        run.Log(line);
    }
}

void SetCitizenId(NamedValues& columns, const char* column, const QString& cell)
{
    if (const std::optional<QString> pid = CitizenIdOf(cell))
        columns.push_back({column, *pid});
}

/// The cells of a student's education row besides its class: the day of entry, the former school with its
/// province, class and grade average, and the numbers of the record books.
constexpr std::array<int, 8> EducationCells{31, 32, 33, 34, 35, 50, 51, 52};

/// A prefix by its name or its short name.
NameLookup Prefixes(WorkbookImport& run)
{
    return NameLookup(run.Db(), "ComBPrefix", "PrefixID", {"PrefixName", "PrefixSName"});
}

} // namespace

void ImportPersons(WorkbookImport& run)
{
    const int kind = KindOf(run);
    const NameLookup prefixes = Prefixes(run);
    const NameLookup nations(run.Db(), "ComBNation", "NationID", {"NationName"});
    const NameLookup lineages(run.Db(), "ComBLineage", "LineageID", {"LineageName"});
    const NameLookup religions(run.Db(), "ComBReligion", "ReligionID", {"ReligionName"});
    const NameLookup bloods(run.Db(), "ComBBlood", "BloodID", {"BloodName", "BloodNameEng"});
    // The persons of the sheet's kind that are stored, or written by an earlier row of the sheet.
    std::set<QString> known;
    KeptNames names;
    run.ForEachRow(0, kind == Student ? 5 : 2, [&](const QStringList& row) {
        const QString& code = row[0];
        if (code.isEmpty()) {
            if (std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); }))
                run.Log(QString("แถว %1 ไม่มีรหัส จึงข้ามแถวนี้: ใส่รหัสในแฟ้มแล้วถ่ายโอนอีกครั้ง").arg(run.SheetRow()));
            return;
        }
        // A value that cannot be read or found is left out, and named in the row's line.
        std::vector<UnreadDate> unread;
        NamedValues columns;
        // An empty name or prefix cell leaves a stored person's as it is: a sheet that mends classes or addresses need
        // not repeat the names.
        const bool stored = !known.insert(code).second || run.PersonId(kind, code).has_value();
        const bool keepsPrefix = names.Put(columns, stored, row[1], row[2], row[3], run.SheetRow());
        const auto found = [&](const char* column, const std::optional<qint64>& id, const char* title,
                               const QString& cell) {
            if (id)
                columns.push_back({column, *id});
            else if (!cell.trimmed().isEmpty())
                unread.push_back({title, cell, "ไม่มีในข้อมูลพื้นฐาน", "ข้อมูลพื้นฐานหรือค่าในแฟ้ม"});
        };
        if (!keepsPrefix)
            found("PrefixID", prefixes.Find({row[1], row[1]}), "คำนำหน้า", row[1]);
        SetCitizenId(columns, "PID", row[4]);
        if (!CitizenIdOf(row[4]) && !row[4].trimmed().isEmpty())
            unread.push_back({"เลขประจำตัวประชาชน", row[4], "ไม่ใช่เลข 13 หลัก", "เลขประจำตัวประชาชน"});
        if (const std::optional<int> gender = GenderOf(row[5]))
            columns.push_back({"GenderID", *gender});
        else if (!row[5].trimmed().isEmpty())
            unread.push_back({"เพศ", row[5], "ไม่ใช่เพศที่อ่านได้ (ชาย หรือ หญิง)", "เพศ"});
        found("NationID", nations.Find({row[6]}), "สัญชาติ", row[6]);
        found("LineageID", lineages.Find({row[7]}), "เชื้อชาติ", row[7]);
        found("ReligionID", religions.Find({row[8]}), "ศาสนา", row[8]);
        if (const std::optional<QDate> born = DateCell(unread, "วันเกิด", row[9]))
            columns.push_back({"BirthDate", *born});
        // The English name of a blood group is written in capitals.
        found("BloodID", bloods.Find({row[10], row[10].toUpper()}), "หมู่เลือด", row[10]);
        const RowCopier::Written written = run.Copier().Write({.Table = "ComMPerson",
                                                               .Key = {{"PersonTypeID", kind}, {"PersonCode", code}},
                                                               .Columns = columns,
                                                               .NotStored = NotStored(code),
                                                               .Stamp = run.Stamp()});
        LogUnreadDates(run, code, unread, written, kind == Student ? "ประวัตินักเรียน" : "ประวัติอาจารย์");
    });
    if (const QString line = names.Line(u"แถว %1"_qs, u"ถ่ายโอน"_qs); !line.isEmpty())
        run.Log(line);
}

namespace {

/// One of a person's two addresses on the sheet: where its cells start, and its columns in the address row.
struct AddressColumns {
    int HomeNo, Tambon, District, Province, PostCode;
    const char *HomeNoColumn, *GroupColumn, *SoiColumn, *RoadColumn, *TambonColumn, *DistrictColumn, *ProvinceColumn,
        *PostCodeColumn;
};

const AddressColumns Addresses[] = {
    {12, 16, 17, 18, 19, "RHomeNo", "RGroupNo", "RSoi", "RRoad", "RTambonID", "RDistrictID", "RProvinceID",
     "RPostCode"},
    {20, 24, 25, 26, 27, "HomeNo", "GroupNo", "Soi", "Road", "TambonID", "DistrictID", "ProvinceID", "PostCode"},
};

void SetPlace(NamedValues& columns, const char* column, const Value& id)
{
    if (!id.IsNull())
        columns.push_back({column, id});
}

} // namespace

void ImportAddresses(WorkbookImport& run)
{
    const int kind = KindOf(run);
    const PlaceFinder places(run.Db());
    const StoredRows addresses(run.Db(), "ComMAddress", {"PersonID"},
                               {"RProvinceID", "RDistrictID", "RTambonID", "ProvinceID", "DistrictID", "TambonID"});
    run.ForEachRow(kind == Student ? 20 : 50, kind == Student ? 5 : 2, [&](const QStringList& row) {
        const std::optional<qint64> person = run.PersonId(kind, row[0]);
        if (!person)
            return;
        NamedValues columns;
        CopyText(columns, "RHomeCode", row[11]);
        const Record& stored = addresses.Of({*person});
        for (const AddressColumns& address : Addresses) {
            const char* texts[] = {address.HomeNoColumn, address.GroupColumn, address.SoiColumn, address.RoadColumn};
            for (int at = 0; at < 4; ++at)
                CopyText(columns, texts[at], row[address.HomeNo + at]);
            // Each place is found among the children of the one that the address holds by then.
            const PlaceFinder::Ids placed = places.Resolve(
                {row[address.Province], row[address.District], row[address.Tambon]},
                {stored[address.ProvinceColumn], stored[address.DistrictColumn], stored[address.TambonColumn]});
            SetPlace(columns, address.ProvinceColumn, placed.Province);
            SetPlace(columns, address.DistrictColumn, placed.District);
            SetPlace(columns, address.TambonColumn, placed.Tambon);
            CopyText(columns, address.PostCodeColumn, row[address.PostCode]);
        }
        CopyText(columns, "Tel", row[28]);
        CopyText(columns, "Mobile", row[29]);
        CopyText(columns, "Email", row[30]);
        run.Copier().Write({.Table = "ComMAddress",
                            .Key = {{"PersonID", *person}},
                            .Columns = columns,
                            .NotStored = NotStored(row[0]),
                            .Stamp = run.Stamp()});
    });
}

void ImportEducation(WorkbookImport& run)
{
    const PlaceFinder places(run.Db());
    const ClassCells classes(run.Db());
    run.ForEachRow(40, 5, [&](const QStringList& row) {
        const std::optional<qint64> person = run.PersonId(Student, row[0]);
        if (!person)
            return;
        if (row[36].trimmed().isEmpty()) {
            // A line without a class brings nothing to this step, unless it gives what the step would store: the
            // education row is of the class's curriculum, which it cannot find.
            if (std::any_of(EducationCells.begin(), EducationCells.end(),
                            [&](int column) { return !row[column].trimmed().isEmpty(); }))
                run.Progress().Refuse(
                    QString("แถว %1 รหัส %2 ไม่มีชั้น จึงไม่ได้บันทึกประวัติการศึกษา (วันเข้าศึกษา โรงเรียนเดิม เลขที่ ปพ.) "
                            "ของแถวนี้ ให้ใส่ชั้นในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                        .arg(run.SheetRow())
                        .arg(row[0]));
            else
                run.Progress().PassOver();
            return;
        }
        const ClassCells::Read placed = classes.Of(row[36], row[37]);
        const std::optional<int> curriculum = placed.Curriculum;
        if (!curriculum) {
            if (!placed.Problem.isEmpty())
                run.Log(QString("แถว %1 รหัส %2 %3 จึงไม่ได้บันทึกประวัติการศึกษา ให้แก้ชั้นในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                            .arg(run.SheetRow())
                            .arg(row[0], placed.Problem));
            return;
        }
        NamedValues columns;
        std::vector<UnreadDate> unread;
        if (const std::optional<QDate> start = DateCell(unread, "วันเข้าศึกษา", row[31]))
            columns.push_back({"StartDate", *start});
        CopyText(columns, "OldSchoolName", row[32]);
        SetId(columns, "OldSchoolProvinceID", places.Province(row[33]));
        if (const std::optional<int> oldClass = OldClassOf(row[34]))
            columns.push_back({"OldSchoolClassID", *oldClass});
        CopyText(columns, "OldGPA", row[35]);
        CopyText(columns, "PP1SET", row[50]);
        CopyText(columns, "PP1NO", row[51]);
        CopyText(columns, "PP4NO", row[52]);
        const RowCopier::Written written =
            run.Copier().Write({.Table = "RegTEducation",
                                .Key = {{"PersonID", *person}, {"CurriculumID", *curriculum}},
                                .Columns = columns,
                                .NotStored = NotStored(row[0]),
                                .Stamp = run.Stamp()});
        LogUnreadDates(run, row[0], unread, written, "ประวัติการศึกษา");
    });
}

void ImportClassRooms(WorkbookImport& run)
{
    const ClassCells classes(run.Db());
    EarlierYears years(run.Db(), run.Copier(), run.Progress(), run.Job().Year);
    run.ForEachRow(60, 5, [&](const QStringList& row) {
        const std::optional<qint64> person = run.PersonId(Student, row[0]);
        if (!person)
            return;
        if (row[36].trimmed().isEmpty()) {
            // A line without a class brings nothing to this step; the room alone places nobody.
            if (!row[37].trimmed().isEmpty())
                run.Progress().Refuse(
                    QString("แถว %1 รหัส %2 มีห้อง \"%3\" แต่ไม่มีชั้น จึงไม่ได้บันทึกห้องเรียน ให้ใส่ชั้นในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                        .arg(run.SheetRow())
                        .arg(row[0], row[37]));
            else
                run.Progress().PassOver();
            return;
        }
        const ClassCells::Read read = classes.Of(row[36], row[37]);
        if (!read.Placed) {
            if (!read.Problem.isEmpty())
                run.Log(QString("แถว %1 รหัส %2 %3 จึงไม่ได้บันทึกห้องเรียน ให้แก้%4ในแฟ้มแล้วถ่ายโอนอีกครั้ง")
                            .arg(run.SheetRow())
                            .arg(row[0], read.Problem, read.RoomProblem ? "ห้อง" : "ชั้น"));
            return;
        }
        // A newcomer's last class at his former school bounds his earlier years here, as a day of entry does.
        if (const std::optional<int> former = OldClassOf(row[34]))
            years.CameFrom(*person, *read.Curriculum, *former);
        years.Place(*person, read, run.Stamp(), NotStored(row[0]));
    });
    if (const QString summary = years.Summary(); !summary.isEmpty())
        run.Log(summary);
}

namespace {

/// Where the father's, the mother's and the guardian's cells start: the prefix, then the names and the citizen id.
constexpr std::pair<int, const char*> FamilyCells[] = {{38, "Father"}, {42, "Mother"}, {46, "Guardian"}};

} // namespace

void ImportFamilies(WorkbookImport& run)
{
    const NameLookup prefixes = Prefixes(run);
    // Whether each student's father, mother and guardian have a prefix stored, or written by an earlier line: an empty
    // prefix cell keeps it, though a prefix of the list without a short name would match the cell.
    QHash<qint64, std::array<bool, 3>> prefixed;
    run.Db().Scan("SELECT PersonID, FatherPrefixID, MotherPrefixID, GuardianPrefixID FROM RegMStudent", {},
                  [&](const Record& stored) {
                      prefixed.insert(stored["PersonID"].AsInt64(),
                                      {!stored["FatherPrefixID"].IsNull(), !stored["MotherPrefixID"].IsNull(),
                                       !stored["GuardianPrefixID"].IsNull()});
                  });
    run.ForEachRow(80, 5, [&](const QStringList& row) {
        const std::optional<qint64> person = run.PersonId(Student, row[0]);
        if (!person)
            return;
        NamedValues columns;
        std::array<bool, 3>& held = prefixed[*person];
        for (size_t at = 0; at < std::size(FamilyCells); ++at) {
            const auto& [first, who] = FamilyCells[at];
            const QString name(who);
            if (!held[at] || !row[first].trimmed().isEmpty())
                if (const auto prefix = prefixes.Find({row[first], row[first]})) {
                    columns.push_back({name + "PrefixID", *prefix});
                    held[at] = true;
                }
            if (!row[first + 1].isEmpty())
                columns.push_back({name + "FirstName", row[first + 1]});
            if (!row[first + 2].isEmpty())
                columns.push_back({name + "LastName", row[first + 2]});
            if (const std::optional<QString> pid = CitizenIdOf(row[first + 3]))
                columns.push_back({name + "PID", *pid});
        }
        run.Copier().Write({.Table = "RegMStudent",
                            .Key = {{"PersonID", *person}},
                            .Columns = columns,
                            .NotStored = NotStored(row[0]),
                            .Stamp = run.Stamp()});
    });
}

} // namespace pelorin
