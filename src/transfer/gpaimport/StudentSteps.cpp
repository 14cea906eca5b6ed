// The students of the GPA program: each row of its STUDENT table, with the name of the student's study branch, gives
// the student's person, addresses, family, education record of curriculum 3 and class rooms of three years, in five
// stretches over all the rows, each found by the student's code.

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/EarlierYears.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/exchange/Places.h"
#include "transfer/gpaimport/GpaImport.h"

#include <QDateTime>
#include <QHash>

namespace pelorin {
namespace {

constexpr int Curriculum = 3;

/// A student's row and the name of the branch that it joins.
struct StudentRow {
    Record Row;
    Value Branch;
};

QString JoinKey(const Record& row)
{
    QStringList parts;
    for (const char* column : {"SBRANCH_ID", "BRANCH_ID", "COURSE_ID"}) {
        // NULL joins nothing.
        if (row[column].IsNull())
            return {};
        parts << row[column].AsString();
    }
    return parts.join(QChar(0x1f));
}

/// Each student once, with the name of the first branch in stored order that the student's row joins. The GPA
/// program keeps one row a branch of a course; where it holds more, its students take the first, and the others are
/// named in the log (a student read once for each would be written, and placed, twice).
std::vector<StudentRow> ReadStudentRows(GpaImport& run)
{
    const QHash<QString, Record> branches = FirstRowsByKey(run, "SBRANCH", JoinKey, [](const Record& first, int rows) {
        return QString("แฟ้มแผนการเรียนมีแผน %1 สาขา %2 หลักสูตร %3 ซ้ำกัน %4 แถว นักเรียนของแผนนี้จึงใช้แถวแรก (%5) "
                       "ส่วนแถวอื่นไม่ได้นำเข้า ให้ลบแถวที่ซ้ำในโปรแกรม GPA แล้วนำเข้าอีกครั้งหากแถวแรกไม่ถูกต้อง")
            .arg(first["SBRANCH_ID"].AsString(), first["BRANCH_ID"].AsString(), first["COURSE_ID"].AsString())
            .arg(rows)
            .arg(Text(first, "NAME"));
    });
    std::vector<StudentRow> rows;
    run.Gpa().Scan("STUDENT", [&](const Record& row) {
        const QString key = JoinKey(row);
        const auto branch = key.isEmpty() ? branches.constEnd() : branches.constFind(key);
        rows.push_back({row, branch == branches.constEnd() ? Value() : (*branch)["NAME"]});
    });
    return rows;
}

QString Code(const Record& row)
{
    return Text(row, "STUDID13");
}

QString NotStored(const char* caption, const Record& row)
{
    return caption + Code(row) + " จัดเก็บไม่ได้";
}

/// Counts a stored row whose empty source values left their columns as they were.
void NoteKept(KeptCells& kept, const TargetRow& target, bool stored, const Record& row)
{
    if (stored && !target.LeftEmpty().isEmpty())
        kept.Note(QString("นักเรียนรหัส %1 (%2)").arg(Code(row), target.LeftEmpty().join(", ")));
}

/// The line of a step whose rows kept stored values, after the step's count.
void LogKept(GpaImport& run, const KeptCells& kept)
{
    if (const QString line = kept.Line(u"แถว"_qs, u"ช่อง"_qs, u"ถ่ายโอน"_qs); !line.isEmpty())
        run.Log(line);
}

/// The study branches that are the program's first six study plans, by their ids.
const std::pair<const char*, int> FixedMajors[] = {
    {"วิทย์-คณิต", 1}, {"อังกฤษ-คณิต", 2}, {"อังกฤษ-ฝรั่งเศส", 3}, {"อังกฤษ-เยอรมัน", 4}, {"อังกฤษ-ภาษา", 5}, {"อังกฤษ-ญี่ปุ่น", 6},
};

/// The citizen ids given to students who have none: the month, day and time of the run and a counter of three digits.
class GeneratedIds {
public:
    QString Next()
    {
        const QString id =
            QDateTime::currentDateTime().toString("MMddHHmmss") + QString("%1").arg(Count_, 3, 10, QChar('0'));
        Count_ = (Count_ + 1) % 1000;
        return id;
    }

private:
    int Count_ = 0;
};

/// A citizen id as the GPA program may keep it, typed with dashes or blanks between its groups of digits
/// ("1-1007-00001-23-4"): the digits alone, before the column's width cuts it.
QString CitizenId(const Value& typed)
{
    QString id = typed.AsString();
    id.remove(u'-');
    id.remove(u' ');
    return id;
}

void WritePersons(GpaImport& run, const std::vector<StudentRow>& rows)
{
    // What each student has stored, for a citizen id that only a student who has none gets.
    QHash<QString, QString> storedIds;
    for (const Record& row :
         run.Db().Select("SELECT PersonCode, PID FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonID DESC"))
        storedIds.insert(row["PersonCode"].AsString(), row["PID"].AsString());
    GeneratedIds generated;
    KeptCells kept;
    run.Stretch(int(rows.size()), 0, 20, [&] {
        for (const StudentRow& student : rows) {
            run.NextRow();
            const Record& row = student.Row;
            // A code longer than its column is refused by the copier: cut, it would be another student's.
            const QString code = Code(row);
            const bool stored = storedIds.contains(code);
            // A new student's names are never NULL; a stored one's empty name keeps the one he has.
            const TargetRow::Empty names = stored ? TargetRow::Empty::Keeps : TargetRow::Empty::Writes;
            TargetRow person(run, row, "ComMPerson");
            person.Set("PersonTypeID", 0)
                .Lookup("PrefixID", "TITLE", "ComBPrefix", "PrefixID", "PrefixName")
                .Copy("FirstName", "FNAME", names)
                .Copy("LastName", "LNAME", names);
            if (const std::optional<Value> sex = Column(row, "SEX")) {
                // 1 a boy, 2 a girl; another number names no gender, and the stored one stays.
                const int gender = WholeNumberOf(*sex).value_or(1) - 1;
                if (gender == 0 || gender == 1)
                    person.Set("GenderID", gender);
                else
                    run.Log(QString("นักเรียนรหัส %1 เพศ (SEX) \"%2\" ไม่ใช่ 1 (ชาย) หรือ 2 (หญิง) จึงไม่ได้บันทึกเพศ "
                                    "ให้แก้ในโปรแกรม GPA หรือที่ประวัตินักเรียน")
                                .arg(code, sex->AsString()));
            }
            if (const std::optional<Value> pplid = Column(row, "PPLID")) {
                if (!pplid->AsString().isEmpty())
                    person.Set("PID", CitizenId(*pplid));
                else if (storedIds.value(code).isEmpty())
                    person.Set("PID", generated.Next());
            }
            person.CopyDate("BirthDate", "BDATE")
                .Lookup("NationID", "NATIONALITY", "ComBNation", "NationID", "NationName")
                .Lookup("LineageID", "RACE", "ComBLineage", "LineageID", "LineageName")
                .Lookup("ReligionID", "RELIG", "ComBReligion", "ReligionID", "ReligionName")
                .Set("ActiveStatus", 1);
            const RowCopier::Row target{.Table = "ComMPerson",
                                        .Key = {{"PersonTypeID", 0}, {"PersonCode", code}},
                                        .Columns = person.Stamped(),
                                        .NotStored = NotStored("ประวัตินักเรียนรหัส ", row)};
            if (run.Copier().Write(target).Result == RowCopier::Outcome::Refused)
                continue;
            NoteKept(kept, person, stored, row);
            // Stored now, with the citizen id that the row gave, or the one he had.
            storedIds.insert(code, storedIds.value(code));
            for (const NamedValue& each : person.Values())
                if (each.Name == "PID")
                    storedIds.insert(code, each.Content.AsString());
        }
    });
    LogKept(run, kept);
    run.ReadStudents();
}

/// What a student's row gives several of, for the step's count: the rows and how many a student gives.
struct Several {
    QString Rows;
    QString Each;
};

/// Runs `write` for each row whose student the program has, with the student's id.
void ForEachStudent(GpaImport& run, const std::vector<StudentRow>& rows, int stretch,
                    const std::function<void(const StudentRow&, const Value&)>& write,
                    const std::optional<Several>& several = std::nullopt)
{
    run.Stretch(int(rows.size()), 20 * stretch, 20 * (stretch + 1), [&] {
        if (several)
            run.Progress().CountSeveral(several->Rows, several->Each);
        for (const StudentRow& student : rows) {
            run.NextRow();
            if (const Value id = run.StudentId(Code(student.Row)); !id.IsNull())
                write(student, id);
        }
    });
}

/// The columns of one of a student's addresses: its place's ids and the GPA program's names of them.
struct AddressPlace {
    const char* Caption;
    const char* Tambon;
    const char* District;
    const char* Province;
    const char* TambonName;
    const char* DistrictName;
    const char* ProvinceName;
};

const AddressPlace Registered{"ที่อยู่ตามทะเบียนบ้าน", "RTambonID",   "RDistrictID", "RProvinceID",
                              "STUDENT_TBO",     "STUDENT_AMP", "STUDENT_CWD"};
const AddressPlace Current{"ที่อยู่ปัจจุบัน",   "TambonID",   "DistrictID", "ProvinceID",
                           "PARENT_TBO", "PARENT_AMP", "PARENT_CWD"};

/// Sets an address's tambon, district and province from their names: the province by its name, the district within
/// that province and the tambon within that district (a name left empty keeps what the address holds, and the names
/// below it are looked for within that). Where a name is not found there, the place is another's or none, and the
/// address keeps the place it has, all three ids, with a line that says why.
void PlaceAddress(GpaImport& run, const PlaceFinder& places, const Record& row, const AddressPlace& columns,
                  const Record& held, TargetRow& address)
{
    const QString province = Text(row, columns.ProvinceName), district = Text(row, columns.DistrictName),
                  tambon = Text(row, columns.TambonName);
    PlaceFinder::Ids ids{held[columns.Province], held[columns.District], held[columns.Tambon]};
    QString reason;
    const auto where = [](const QString& kind, const QString& name) {
        return name.isEmpty() ? kind + "ที่บันทึกไว้" : QString("%1 \"%2\"").arg(kind, name);
    };
    if (!province.isEmpty()) {
        if (const std::optional<qint64> id = places.Province(province))
            ids.Province = *id;
        else
            reason = QString("จังหวัด (%1) \"%2\" ไม่มีในข้อมูลพื้นฐาน").arg(columns.ProvinceName, province);
    }
    if (reason.isEmpty() && !district.isEmpty()) {
        if (const std::optional<qint64> id = places.District(ids.Province, district))
            ids.District = *id;
        else
            reason =
                QString("อำเภอ (%1) \"%2\" ไม่อยู่ใน%3").arg(columns.DistrictName, district, where("จังหวัด", province));
    }
    if (reason.isEmpty() && !tambon.isEmpty()) {
        if (const std::optional<qint64> id = places.Tambon(ids.District, tambon))
            ids.Tambon = *id;
        else
            reason = QString("ตำบล (%1) \"%2\" ไม่อยู่ใน%3").arg(columns.TambonName, tambon, where("อำเภอ", district));
    }
    if (!reason.isEmpty()) {
        run.Log(QString("นักเรียนรหัส %1 %2: %3 จึงคงตำบล อำเภอ และจังหวัดของ%2ไว้ตามเดิม ให้แก้ในโปรแกรม GPA แล้วถ่ายโอนอีกครั้ง")
                    .arg(Code(row), columns.Caption, reason));
        return;
    }
    // A name found gives its id; the others stay as they are.
    if (!tambon.isEmpty())
        address.Set(columns.Tambon, ids.Tambon);
    if (!district.isEmpty())
        address.Set(columns.District, ids.District);
    if (!province.isEmpty())
        address.Set(columns.Province, ids.Province);
}

void WriteAddresses(GpaImport& run, const std::vector<StudentRow>& rows)
{
    const PlaceFinder places(run.Db());
    // The places that each student's address holds, which a name that does not belong leaves as they are.
    QHash<qint64, Record> held;
    for (const Record& row : run.Db().Select("SELECT PersonID, RTambonID, RDistrictID, RProvinceID, TambonID, "
                                             "DistrictID, ProvinceID FROM ComMAddress"))
        held.insert(row["PersonID"].AsInt64(), row);
    KeptCells kept;
    ForEachStudent(run, rows, 1, [&](const StudentRow& student, const Value& id) {
        const Record& row = student.Row;
        // Without the student's province the GPA program has no address of the student's own.
        if (Text(row, "STUDENT_CWD").isEmpty()) {
            run.Progress().PassOver();
            return;
        }
        const Record stored = held.value(id.AsInt64());
        TargetRow address(run, row, "ComMAddress");
        address.Copy("RHomeNo", "STUDENT_ADDRESS");
        PlaceAddress(run, places, row, Registered, stored, address);
        address.Copy("RPostCode", "STUDENT_ZIP").Copy("HomeNo", "PARENT_ADDRESS");
        PlaceAddress(run, places, row, Current, stored, address);
        address.Copy("PostCode", "PARENT_ZIP").Copy("Tel", "STUDENT_TEL");
        if (run.Copier()
                .Write({.Table = "ComMAddress",
                        .Key = {{"PersonID", id}},
                        .Columns = address.Stamped(),
                        .NotStored = NotStored("ข้อมูลที่อยู่นักเรียนรหัส ", row)})
                .Result != RowCopier::Outcome::Refused)
            NoteKept(kept, address, held.contains(id.AsInt64()), row);
    });
    LogKept(run, kept);
}

void WriteFamilies(GpaImport& run, const std::vector<StudentRow>& rows)
{
    // The prefixes stored, for the father's and the mother's that only an empty one gets by default.
    QHash<qint64, std::pair<bool, bool>> storedPrefixes;
    for (const Record& row : run.Db().Select("SELECT PersonID, FatherPrefixID, MotherPrefixID FROM RegMStudent"))
        storedPrefixes.insert(row["PersonID"].AsInt64(),
                              {!row["FatherPrefixID"].IsNull(), !row["MotherPrefixID"].IsNull()});
    KeptCells kept;
    ForEachStudent(run, rows, 2, [&](const StudentRow& student, const Value& id) {
        const Record& row = student.Row;
        const bool stored = storedPrefixes.contains(id.AsInt64());
        auto& [fatherStored, motherStored] = storedPrefixes[id.AsInt64()];
        TargetRow family(run, row, "RegMStudent");
        // A title that names no prefix keeps the one stored; an empty one becomes "นาย" for the father and "นาง" for
        // the mother (the prefixes 2 and 4).
        const auto prefix = [&](const char* column, const char* title, std::optional<int> byDefault, bool stored) {
            if (!Column(row, title))
                return;
            family.Lookup(column, title, "ComBPrefix", "PrefixID", "PrefixName");
            if (!family.Has(column) && byDefault && !stored)
                family.Set(column, *byDefault);
        };
        prefix("FatherPrefixID", "FATHER_TITLE", 2, fatherStored);
        family.Copy("FatherFirstName", "FATHER_FNAME").Copy("FatherLastName", "FATHER_LNAME");
        prefix("MotherPrefixID", "MOTHER_TITLE", 4, motherStored);
        family.Copy("MotherFirstName", "MOTHER_FNAME").Copy("MotherLastName", "MOTHER_LNAME");
        prefix("GuardianPrefixID", "PARENT_TITLE", std::nullopt, false);
        family.Copy("GuardianFirstName", "PARENT_FNAME").Copy("GuardianLastName", "PARENT_LNAME");
        const RowCopier::Written written = run.Copier().Write({.Table = "RegMStudent",
                                                               .Key = {{"PersonID", id}},
                                                               .Columns = family.Stamped(),
                                                               .NotStored = NotStored("ข้อมูลเพิ่มเติมนักเรียนรหัส ", row)});
        if (written.Result != RowCopier::Outcome::Refused) {
            fatherStored |= family.Has("FatherPrefixID");
            motherStored |= family.Has("MotherPrefixID");
            NoteKept(kept, family, stored, row);
        }
    });
    LogKept(run, kept);
}

/// 9 and the digit that ends the previous school's class ("ม.3/4" is 13), 12 when it ends in no digit.
int OldSchoolClass(const QString& room)
{
    const QChar last = room.isEmpty() ? QChar() : room.back();
    return 9 + (last >= '0' && last <= '9' ? last.unicode() - '0' : 3);
}

void WriteEducation(GpaImport& run, const std::vector<StudentRow>& rows)
{
    QHash<qint64, bool> storedMajors;
    for (const Record& row :
         run.Db().Select("SELECT PersonID, MajorID FROM RegTEducation WHERE CurriculumID = :Id", {{"Id", Curriculum}}))
        storedMajors.insert(row["PersonID"].AsInt64(), !row["MajorID"].IsNull());
    KeptCells kept;
    ForEachStudent(run, rows, 3, [&](const StudentRow& student, const Value& id) {
        const Record& row = student.Row;
        const bool stored = storedMajors.contains(id.AsInt64());
        const QString branch = student.Branch.AsString();
        bool& majorStored = storedMajors[id.AsInt64()];
        TargetRow education(run, row, "RegTEducation");
        if (!branch.isEmpty()) {
            const auto fixed =
                std::ranges::find_if(FixedMajors, [&](const auto& major) { return branch == major.first; });
            if (fixed != std::end(FixedMajors)) {
                education.Set("MajorID", fixed->second);
            } else {
                // A name longer than the list keeps is stored cut, and so looked for cut: the next import finds it.
                const QString listed =
                    run.Fitted("RegBMajor", "MajorName", branch, u"แผนการเรียน (สาขา) ของนักเรียน"_qs).AsString();
                Value major = run.Lookup("RegBMajor", "MajorID", "MajorName", listed);
                // A record that has a major keeps it when the branch is no study plan of the program's.
                if (major.IsNull() && !majorStored)
                    major = run.AddMajor(listed);
                if (!major.IsNull())
                    education.Set("MajorID", major);
            }
        }
        education.Copy("PP1SET", "BOOK_NO")
            .Copy("PP1NO", "DOC1_NO")
            .Copy("Remark", "COMMENT1")
            .Copy("ThaiScore", "01")
            .Copy("MathScore", "02")
            .Copy("ScienceScore", "03")
            .Copy("SocialScore", "04")
            .Copy("HealthScore", "05")
            .Copy("ArtScore", "06")
            .Copy("JobScore", "07")
            .Copy("EngScore", "08")
            .Copy("ONetGPA", "ONET 20")
            .CopyDate("StartDate", "DATE_IN")
            .CopyDate("PermitDate", "FINDATE")
            .CopyDate("EndDate", "DATE_OUT");
        // No cause: still at school. A cause that the program's list lacks joins it, whatever the record held.
        if (const QString cause = Text(row, "RESON_OUT"); cause.isEmpty()) {
            education.Set("CauseID", 0);
        } else {
            const QString listed = run.Fitted("RegBCause", "CauseName", cause, u"สาเหตุที่ออก (RESON_OUT)"_qs).AsString();
            Value causeId = run.Lookup("RegBCause", "CauseID", "CauseName", listed);
            if (causeId.IsNull())
                causeId = run.AddCause(listed);
            if (!causeId.IsNull())
                education.Set("CauseID", causeId);
        }
        education.Copy("OldSchoolName", "SCHOOL_PRE")
            .Lookup("OldSchoolProvinceID", "CWD_PRE", "ComBProvince", "ProvinceID", "ProvinceName");
        if (const std::optional<Value> room = Column(row, "ROOM_PRE"))
            education.Set("OldSchoolClassID", OldSchoolClass(room->AsString()));
        education.Copy("OldGPA", "GPAX_PRE").Copy("CreditEarned", "CREDIT_TRF");
        const RowCopier::Written written = run.Copier().Write({.Table = "RegTEducation",
                                                               .Key = {{"PersonID", id}, {"CurriculumID", Curriculum}},
                                                               .Columns = education.Stamped(),
                                                               .NotStored = NotStored("ข้อมูลการศึกษานักเรียนรหัส ", row)});
        if (written.Result != RowCopier::Outcome::Refused) {
            majorStored |= education.Has("MajorID");
            NoteKept(kept, education, stored, row);
        }
    });
    LogKept(run, kept);
}

/// The Buddhist-era years that a school's class rooms can be of: from 2500 to the year after the later of this year
/// and the program's.
bool SchoolYear(int year, int programYear)
{
    return year >= 2500 && year <= std::max(QDate::currentDate().year() + 543, programYear) + 1;
}

/// The years of a student's class rooms: the year that the student finished and the two before it, as many as the
/// upper secondary level has.
constexpr int RoomYears = 3;

void WriteClassRooms(GpaImport& run, const std::vector<StudentRow>& rows)
{
    const int thisYear = QDate::currentDate().year() + 543;
    EarlierYears years(run.Db(), run.Copier(), run.Progress(), u"ห้องเรียนของปีการศึกษาก่อนปีที่จบ"_qs);
    const auto write = [&](const StudentRow& student, const Value& id) {
        const Record& row = student.Row;
        // The year that the student finished, in the last class (15); the two years before it in the classes below.
        const int year = WholeNumberOf(row["FINYEAR"]).value_or(thisYear);
        if (!SchoolYear(year, run.State().AcademicYear)) {
            run.Log(QString("นักเรียนรหัส %1 ปีที่จบ (FINYEAR) \"%2\" ไม่ใช่ปีการศึกษา (พ.ศ.) ของโรงเรียน จึงไม่ได้บันทึกห้องเรียน "
                            "ให้แก้ปีที่จบในโปรแกรม GPA แล้วถ่ายโอนอีกครั้ง")
                        .arg(Code(row), row["FINYEAR"].AsString()));
            return;
        }
        // The year finished as the program says; of the two before it only what the school lacks.
        TargetRow room(run, row, "RegTClassRoom");
        room.Copy("RoomID", "ROOM NO");
        years.Place(id.AsInt64(), year, {.ClassId = 15, .Years = RoomYears}, Curriculum, {room.Values(), room.Values()},
                    run.Stamp(), NotStored("ข้อมูลห้องเรียนนักเรียนรหัส ", row));
    };
    ForEachStudent(run, rows, 4, write, Several{"ห้องเรียน", QString("นักเรียนละ %1 ปีการศึกษา").arg(RoomYears)});
    if (const QString summary = years.Summary(); !summary.isEmpty())
        run.Log(summary);
}

} // namespace

void GpaImport::ImportStudents()
{
    const std::vector<StudentRow> rows = ReadStudentRows(*this);
    WritePersons(*this, rows);
    WriteAddresses(*this, rows);
    WriteFamilies(*this, rows);
    WriteEducation(*this, rows);
    WriteClassRooms(*this, rows);
}

} // namespace pelorin
