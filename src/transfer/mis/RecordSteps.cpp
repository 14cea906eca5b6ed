#include "platform/data/Connection.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/ClassCells.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/EarlierYears.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/exchange/NameLookup.h"
#include "transfer/exchange/Places.h"
#include "transfer/exchange/StoredRows.h"
#include "transfer/mis/MisRun.h"

#include <algorithm>

namespace pelorin {

// The five record steps of a school-MIS student file. Its columns, counted from 0: 1 the code, 2 the prefix, 3 and 4
// the names, 5 the class, 6 the room, 7 the citizen id, 8 the gender, 9 the birth date, 12 the religion, 13 the
// nation, 14 the blood group, 15 to 23 the current address with its telephone, 24 to 31 the address of the house
// registration, 33 to 35 the father's, the mother's and the guardian's full names.

namespace {

/// The line of a row that the database refuses: the code as the grid holds it, right after the word.
QString NotStored(const QString& cell)
{
    return "รหัส" + cell + " จัดเก็บไม่ได้";
}

void Put(NamedValues& columns, const QString& name, const Value& value)
{
    if (!value.IsNull())
        columns.push_back({name, value});
}

/// A text column of an address, written when its cell is not empty: an empty cell keeps what is stored.
void PutText(NamedValues& columns, const QString& name, const QString& cell)
{
    if (!cell.isEmpty())
        columns.push_back({name, cell});
}

} // namespace

void ImportPersons(MisRun& run)
{
    Connection& db = run.Db();
    const NameLookup prefixes(db, "ComBPrefix", "PrefixID", {"PrefixName", "PrefixSName"});
    const NameLookup nations(db, "ComBNation", "NationID", {"NationName"});
    const NameLookup religions(db, "ComBReligion", "ReligionID", {"ReligionName"});
    const NameLookup bloods(db, "ComBBlood", "BloodID", {"BloodName", "BloodNameEng"});
    const MisChoices& choices = run.Choices();
    run.ReadStudents();
    KeptNames names;
    run.ForEachRow(0, MisRun::Share::Fifth, [&](int r) {
        const QString& cell = run.Cell(1, r);
        if (cell.trimmed().isEmpty()) {
            // A line of nothing but its number is where a spreadsheet's rows end; one with a name is a student.
            const QStringList& line = run.Grid()[r];
            if (std::any_of(line.begin() + 1, line.end(),
                            [](const QString& text) { return !text.trimmed().isEmpty(); }))
                // Counted as a spreadsheet shows the file, the header as row 1.
                run.Log(QString("แถวที่ %1 ของแฟ้มไม่มีรหัสนักเรียน จึงข้ามแถวนี้: ใส่รหัสในแฟ้มแล้วโอนอีกครั้ง").arg(r + 1));
            return;
        }
        // The later steps find a student by the number of the code; one that they would not find is not begun.
        if (!CodeNumber(cell)) {
            run.Log(MisRun::NotACode(cell));
            return;
        }
        NamedValues columns;
        // A value that cannot be read or found is left out, and the line says so.
        const auto found = [&](const char* column, const std::optional<qint64>& id, const QString& text,
                               const QString& what) {
            if (id)
                columns.push_back({column, *id});
            else if (!text.trimmed().isEmpty())
                run.Log(MisRun::CodeLine(cell, QString(" %1 \"%2\" ไม่มีในข้อมูลพื้นฐาน จึงไม่ได้บันทึก%1: "
                                                       "เพิ่มในข้อมูลพื้นฐานหรือแก้ในแฟ้ม แล้วโอนอีกครั้ง")
                                                   .arg(what, text)));
        };
        // An empty name or prefix cell leaves a stored student's as it is.
        const QString& prefix = run.Cell(2, r);
        if (!names.Put(columns, run.StudentOf(cell, false).has_value(), prefix, run.Cell(3, r), run.Cell(4, r), r + 1))
            found("PrefixID", prefixes.Find({prefix, prefix}), prefix, "คำนำหน้า");
        const QString& id = run.Cell(7, r);
        const std::optional<QString> pid = CitizenIdOf(id);
        if (pid)
            columns.push_back({"PID", *pid});
        else if (!id.trimmed().isEmpty())
            run.Log(MisRun::CodeLine(cell, " เลขประจำตัวประชาชน \"" + id +
                                               "\" ไม่ใช่เลข 13 หลัก จึงไม่ได้บันทึกเลขประจำตัวประชาชน: แก้ในแฟ้มแล้วโอนอีกครั้ง"));
        const QString& gender = run.Cell(8, r);
        const std::optional<int> genderId = GenderOf(gender);
        if (genderId)
            columns.push_back({"GenderID", *genderId});
        else if (!gender.trimmed().isEmpty())
            run.Log(MisRun::CodeLine(cell, " เพศ \"" + gender + "\" ไม่ใช่เพศที่อ่านได้ จึงไม่ได้บันทึกเพศ: ใช้ ชาย หรือ หญิง"));
        found("NationID", nations.Find({run.Cell(13, r)}), run.Cell(13, r), "สัญชาติ");
        found("ReligionID", religions.Find({run.Cell(12, r)}), run.Cell(12, r), "ศาสนา");
        const QString& born = run.Cell(9, r);
        const std::optional<QDate> birthDate = DayMonthYear(born);
        if (birthDate)
            columns.push_back({"BirthDate", *birthDate});
        else if (!born.isEmpty())
            run.Log(MisRun::CodeLine(cell, " วันเกิด \"" + born +
                                               "\" ไม่ใช่วันที่ที่อ่านได้ จึงไม่ได้บันทึกวันเกิด: ใช้ วัน/เดือน/ปี เช่น 15/5/2553"));
        const QString& blood = run.Cell(14, r);
        found("BloodID", bloods.Find({blood, blood.toUpper()}), blood, "หมู่เลือด");
        // The student that the later steps will find: he keeps the code he has. A new one gets the code as the
        // options make it, and the later rows and steps find him by its number.
        const std::optional<qint64> known = run.StudentOf(cell, true);
        const NamedValues key =
            known ? NamedValues{{"PersonID", *known}}
                  : NamedValues{{"PersonTypeID", 0}, {"PersonCode", PaddedCode(cell, choices.Pad, choices.PadWidth)}};
        const RowCopier::Written written =
            run.Copier().Write({"ComMPerson", key, columns, NotStored(cell), run.Stamp()});
        // A new student written in bulk on a server has no number yet: a later line of his code finds him by it.
        if (!known && written.Result == RowCopier::Outcome::Added && !written.Key.IsBlank())
            run.Know(cell, written.Key["PersonID"].AsInt64());
    });
    // Counted as a spreadsheet shows the file, the header as row 1.
    if (const QString line = names.Line(u"แถวที่ %1 ของแฟ้ม"_qs, u"โอน"_qs); !line.isEmpty())
        run.Log(line);
}

void ImportAddresses(MisRun& run)
{
    run.ReadStudents();
    const PlaceFinder places(run.Db());
    const StoredRows stored(run.Db(), "ComMAddress", {"PersonID"},
                            {"RProvinceID", "RDistrictID", "RTambonID", "ProvinceID", "DistrictID", "TambonID"});
    run.ForEachRow(20, MisRun::Share::Fifth, [&](int r) {
        const QString& cell = run.Cell(1, r);
        const std::optional<qint64> student = run.StudentOf(cell, false);
        if (!student)
            return;
        const Record& held = stored.Of({*student});
        NamedValues columns;
        // The registered address first, then the current one: each of eight cells in the same order.
        for (const auto& [prefix, first] : {std::pair("R", 24), std::pair("", 15)}) {
            const auto column = [&](const char* name) { return prefix + QString(name); };
            const PlaceFinder::Ids place =
                places.Resolve({run.Cell(first + 6, r), run.Cell(first + 5, r), run.Cell(first + 4, r)},
                               {held[column("ProvinceID")], held[column("DistrictID")], held[column("TambonID")]});
            const char* const texts[] = {"HomeCode", "HomeNo", "GroupNo", "Road"};
            for (int part = 0; part < 4; ++part)
                PutText(columns, column(texts[part]), run.Cell(first + part, r));
            Put(columns, column("ProvinceID"), place.Province);
            Put(columns, column("DistrictID"), place.District);
            Put(columns, column("TambonID"), place.Tambon);
            PutText(columns, column("PostCode"), run.Cell(first + 7, r));
        }
        PutText(columns, "Tel", run.Cell(23, r));
        run.Copier().Write({"ComMAddress", {{"PersonID", *student}}, columns, NotStored(cell), run.Stamp()});
    });
}

namespace {

/// The lines from `from` of the bar on: a line of a known student with a class hands its class, read, to `store`;
/// a line without a class brings nothing to the step.
void ForEachClassLine(MisRun& run, int from, const std::function<void(int, qint64, const ClassCells::Read&)>& store)
{
    run.ReadStudents();
    const ClassCells classes(run.Db());
    run.ForEachRow(from, MisRun::Share::Fifth, [&](int r) {
        const std::optional<qint64> student = run.StudentOf(run.Cell(1, r), false);
        if (!student)
            return;
        if (run.Cell(5, r).trimmed().isEmpty()) {
            run.Progress().PassOver();
            return;
        }
        store(r, *student, classes.Of(run.Cell(5, r), run.Cell(6, r)));
    });
}

/// Tells that a line's class cannot be placed, and what the step leaves unstored for it.
void TellUnplaced(MisRun& run, int r, const ClassCells::Read& read, const QString& unstored)
{
    if (!read.Problem.isEmpty())
        run.Log(MisRun::CodeLine(run.Cell(1, r), " " + read.Problem + " จึงไม่ได้บันทึก" + unstored +
                                                     (read.RoomProblem ? u": ใส่เลขห้อง เช่น 1 หรือ 2 แล้วโอนอีกครั้ง"_qs
                                                                       : u": ใช้ เช่น ป.6 หรือ ม.3"_qs)));
}

} // namespace

void ImportEducation(MisRun& run)
{
    const StoredRows stored(run.Db(), "RegTEducation", {"PersonID", "CurriculumID"}, {"StartDate"});
    ForEachClassLine(run, 40, [&](int r, qint64 student, const ClassCells::Read& placed) {
        if (!placed.Curriculum) {
            TellUnplaced(run, r, placed, "ประวัติการศึกษา");
            return;
        }
        // The day of entry chosen is a new student's: one that the school holds stays, a yearly file moves nobody's.
        const NamedValues key{{"PersonID", student}, {"CurriculumID", *placed.Curriculum}};
        const Record& held = stored.Of({student, *placed.Curriculum});
        if (!held.IsBlank() && !held["StartDate"].IsNull()) {
            run.Progress().Kept("RegTEducation");
            return;
        }
        if (run.Copier()
                .Write({"RegTEducation", key, NamedValues{{"StartDate", run.Choices().EntryDate}},
                        NotStored(run.Cell(1, r)), run.Stamp()})
                .Result != RowCopier::Outcome::Refused)
            run.EntryWritten(student, *placed.Curriculum);
    });
}

void ImportClassRooms(MisRun& run)
{
    EarlierYears years(run.Db(), run.Copier(), run.Progress(), run.Choices().Year);
    // The day of entry that the screen chose is a new student's, no ground to leave his earlier years empty.
    for (const auto& [student, curriculum] : run.EntriesWritten())
        years.EnteredByRun(student, curriculum);
    ForEachClassLine(run, 60, [&](int r, qint64 student, const ClassCells::Read& read) {
        if (!read.Placed) {
            TellUnplaced(run, r, read, "ห้องเรียน");
            return;
        }
        years.Place(student, read, run.Stamp(), NotStored(run.Cell(1, r)));
    });
    if (const QString summary = years.Summary(); !summary.isEmpty())
        run.Log(summary);
}

namespace {

/// A full name as the file writes it, blanks around it left out, split at its first blank: the rest, blanks around it
/// left out too, is the family name, further blanks inside it kept. A name of one word has no family name.
struct FullName {
    QString First;
    std::optional<QString> Last;
};

FullName Split(const QString& text)
{
    const QString name = text.trimmed();
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return {name, std::nullopt};
    return {name.left(blank), name.mid(blank + 1).trimmed()};
}

// The prefixes that the family columns get where the school holds none: the file names none, so the father is Mr and
// the mother Mrs.
constexpr int FatherPrefix = 2;
constexpr int MotherPrefix = 4;

} // namespace

void ImportFamily(MisRun& run)
{
    run.ReadStudents();
    const StoredRows stored(run.Db(), "RegMStudent", {"PersonID"},
                            {"FatherPrefixID", "FatherFirstName", "FatherLastName", "MotherPrefixID", "MotherLastName",
                             "GuardianPrefixID", "GuardianFirstName"});
    run.ForEachRow(80, MisRun::Share::Fifth, [&](int r) {
        const QString& cell = run.Cell(1, r);
        const std::optional<qint64> student = run.StudentOf(cell, false);
        if (!student)
            return;
        const Record& held = stored.Of({*student});
        // What the row holds once this line is written: the file's names, and what is stored where it gives none.
        QString fatherFirst = held["FatherFirstName"].AsString();
        QString fatherLast = held["FatherLastName"].AsString();
        QString guardianFirst = held["GuardianFirstName"].AsString();
        const Value fatherPrefix = held["FatherPrefixID"].IsNull() ? Value(FatherPrefix) : held["FatherPrefixID"];
        const Value motherPrefix = held["MotherPrefixID"].IsNull() ? Value(MotherPrefix) : held["MotherPrefixID"];
        NamedValues columns;
        // A prefix is written only where none is stored: the file has no column of prefixes, and a father who is
        // ว่าที่ร้อยตรี stays one.
        const auto prefix = [&](const char* column, const Value& value) {
            if (held[column].IsNull())
                columns.push_back({column, value});
        };
        prefix("FatherPrefixID", fatherPrefix);
        if (const FullName name = Split(run.Cell(33, r)); !name.First.isEmpty()) {
            fatherFirst = name.First;
            columns.push_back({"FatherFirstName", fatherFirst});
            // A name of one word says nothing of the family name: the stored one stays.
            if (name.Last) {
                fatherLast = *name.Last;
                columns.push_back({"FatherLastName", fatherLast});
            }
        }
        prefix("MotherPrefixID", motherPrefix);
        if (const FullName name = Split(run.Cell(34, r)); !name.First.isEmpty()) {
            columns.push_back({"MotherFirstName", name.First});
            // A mother written with her first name alone keeps the family name stored, or has the father's.
            if (name.Last)
                columns.push_back({"MotherLastName", *name.Last});
            else if (held["MotherLastName"].AsString().isEmpty() && !fatherLast.isEmpty())
                columns.push_back({"MotherLastName", fatherLast});
        }
        if (const FullName name = Split(run.Cell(35, r)); !name.First.isEmpty()) {
            guardianFirst = name.First;
            columns.push_back({"GuardianFirstName", guardianFirst});
            if (name.Last)
                columns.push_back({"GuardianLastName", *name.Last});
        }
        // A guardian who is the father has his prefix; any other, the mother's.
        prefix("GuardianPrefixID", fatherFirst == guardianFirst ? fatherPrefix : motherPrefix);
        run.Copier().Write({"RegMStudent", {{"PersonID", *student}}, columns, NotStored(cell), run.Stamp()});
    });
}

} // namespace pelorin
