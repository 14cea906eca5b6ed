/*
 * Brings an older version's data into the program's database one table at a time, and gives the
 * steps what they need to read, match and refuse rows. CheckOldTables vets the old database by
 * itself and is not called by Run, which reads the version, walks Steps and hands this object to
 * the routine of each step whose group is chosen. Through it a routine reaches ForEachRow, the id
 * lookups and WriteFirstOfKey. RowNumber_ ties them together: the row loop raises it and the
 * refusal lines quote it. Forget empties the lookups and the keys read before each step, while
 * Twins_ lasts for the run, so that a later step still knows which rows an earlier one refused.
 */
#include "transfer/oldversion/OldVersionImport.h"

#include "core/Transfer.h"
#include "platform/base/Error.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "rules/SubjectCode.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/RequirementText.h"
#include "transfer/oldversion/Steps.h"

#include <span>

namespace pelorin {

const QString OldVersionImport::Finished = "การโอนสิ้นสุด";

// The permits share step 2 with the users; the users are linked to their teachers again once those are there.
const OldVersionImport::Step OldVersionImport::Steps[] = {
    {1, "กำลังโอนแฟ้มข้อมูลพื้นฐาน", &ImportGroups::Basic, CopyBasicTables},
    {2, "กำลังโอนแฟ้มผู้ใช้งานระบบ", &ImportGroups::Basic, CopyUsers},
    {2, "กำลังโอนแฟ้มสิทธิ์การใช้งานระบบ", &ImportGroups::Basic, CopyUserPermits},
    {3, "กำลังโอนสถานศึกษา", &ImportGroups::School, CopySchool},
    {4, "กำลังโอนที่ดิน", &ImportGroups::School, CopyArea},
    {5, "กำลังโอนอาคาร", &ImportGroups::School, CopyBuildings},
    {6, "กำลังโอนรางวัล", &ImportGroups::School, CopyRewards},
    {7, "กำลังโอนห้องเรียนพิเศษ", &ImportGroups::School, CopyRooms},
    {8, "กำลังโอนแฟ้มประวัตินักเรียน", &ImportGroups::Student, CopyStudents},
    {9, "กำลังโอนแฟ้มภาพนักเรียน", &ImportGroups::Student, CopyStudentPictures},
    {10, "กำลังโอนแฟ้มที่อยู่นักเรียน", &ImportGroups::Student, CopyStudentAddresses},
    {11, "กำลังโอนแฟ้มรายละเอียดนักเรียน", &ImportGroups::Student, CopyStudentDetails},
    {12, "กำลังโอนแฟ้มการศึกษา", &ImportGroups::Student, CopyEducation},
    {13, "กำลังโอนแฟ้มเปลี่ยนชื่อ", &ImportGroups::Student, CopyNameChanges},
    {14, "กำลังโอนแฟ้มห้องเรียน", &ImportGroups::Student, CopyClassRooms},
    {15, "กำลังโอนแฟ้มวิชาเรียน", &ImportGroups::Student, CopySubjects},
    {16, "กำลังโอนแฟ้มผลการเรียน", &ImportGroups::Student, CopyResults},
    {17, "กำลังโอนแฟ้มแผนการลงทะเบียน", &ImportGroups::Student, CopyCourses},
    {18, "กำลังโอนแฟ้มรายวิชาในแผนการลงทะเบียน", &ImportGroups::Student, CopyCourseDetails},
    {19, "กำลังโอนแฟ้มหัวหน้าห้อง", &ImportGroups::Student, CopyHeadRooms},
    {20, "กำลังโอนแฟ้มประวัติอาจารย์", &ImportGroups::Teacher, CopyTeachers},
    {21, "กำลังโอนแฟ้มภาพอาจารย์", &ImportGroups::Teacher, CopyTeacherPictures},
    {22, "กำลังโอนแฟ้มที่อยู่อาจารย์", &ImportGroups::Teacher, CopyTeacherAddresses},
    {23, "กำลังโอนแฟ้มรายละเอียดอาจารย์", &ImportGroups::Teacher, CopyTeacherDetails},
    {24, "กำลังโอนการฝึกอบรมอาจารย์", &ImportGroups::Teacher, CopyTrainings},
    {25, "กำลังโอนการศึกษาอาจารย์", &ImportGroups::Teacher, CopyGraduations},
    {26, "กำลังโอนแฟ้มผู้สอน", &ImportGroups::Teacher, CopyTeaching},
};

namespace {

/// The tables of an old database that a group's steps read, and their columns that the steps read by name, beside
/// those copied by name where both have them. Every older version has these tables and these columns; of a
/// person, the names, and of a result, its grade, without which the row would be stored as nothing.
struct ReadColumns {
    // A pointer to one of the four flags, so that an entry can name its group and the check can
    // test it with groups.*each.Group.
    bool ImportGroups::*Group;
    const char* Table;
    // An initializer_list only points at its elements. They last here because the entries are
    // constants of the namespace; an entry copied from a temporary would be left pointing at
    // nothing.
    std::initializer_list<const char*> Columns;
};

// A table stands once for each group that reads it, with that group's columns: ComMPerson needs
// two for Basic but five for Student or Teacher, so leaving a group out also drops its demands.
const ReadColumns Read[] = {
    {&ImportGroups::Basic, "SysMParam", {"ParamID", "ParamIndex"}},
    {&ImportGroups::Basic, "SysMUser", {"UserID", "UserLogin", "PersonID"}},
    {&ImportGroups::Basic, "SysTUserPermit", {"UserID", "ModuleID"}},
    {&ImportGroups::Basic, "ComMPerson", {"PersonID", "PersonCode"}},
    {&ImportGroups::School, "ComMSchool", {"SchoolID", "SchoolCode"}},
    {&ImportGroups::School, "SchTArea", {"SchoolID", "AreaTypeID", "Rai", "Ngan"}},
    {&ImportGroups::School, "SchTBuilding", {"SchoolID", "BuildingType"}},
    {&ImportGroups::School, "SchTReward", {"SchoolID", "RewardYear", "RewardName", "RewardSource"}},
    {&ImportGroups::School, "SchTRoom", {"SchoolID", "RoomType"}},
    {&ImportGroups::Student, "ComMPerson", {"PersonID", "PersonTypeID", "PersonCode", "FirstName", "LastName"}},
    {&ImportGroups::Student, "ComMPersonPicture", {"PersonID"}},
    {&ImportGroups::Student, "ComMAddress", {"PersonID"}},
    {&ImportGroups::Student, "RegMStudent", {"PersonID"}},
    {&ImportGroups::Student, "RegTEducation", {"PersonID", "CurriculumID"}},
    {&ImportGroups::Student, "RegTNameChange", {"PersonID", "CurriculumID", "RelationID"}},
    {&ImportGroups::Student, "RegTClassRoom", {"PersonID", "AcademicYear"}},
    {&ImportGroups::Student, "RegMSubject", {"SubjectID", "CurriculumID", "AcademicYear", "SubjectCode"}},
    {&ImportGroups::Student, "RegTTranscript", {"PersonID", "SubjectID", "AcademicYear", "TermID", "GradeID"}},
    {&ImportGroups::Student, "RegMCourse", {"CourseID", "AcademicYear", "CurriculumID", "CourseName"}},
    {&ImportGroups::Student, "RegTCourseDetail", {"CourseID", "SubjectID"}},
    {&ImportGroups::Student, "RegTHeadRoom", {"PersonID", "AcademicYear", "ClassID", "RoomID"}},
    {&ImportGroups::Teacher, "ComMPerson", {"PersonID", "PersonTypeID", "PersonCode", "FirstName", "LastName"}},
    {&ImportGroups::Teacher, "ComMPersonPicture", {"PersonID"}},
    {&ImportGroups::Teacher, "ComMAddress", {"PersonID"}},
    {&ImportGroups::Teacher, "PsnMTeacher", {"PersonID"}},
    {&ImportGroups::Teacher, "PsnTKnowledge", {"PersonID", "KnowledgeID", "Course", "CourseYear"}},
    {&ImportGroups::Teacher, "PsnTGraduate", {"PersonID", "GraduateID", "DegreeName", "MajorName"}},
    {&ImportGroups::Teacher, "RegMSubject", {"SubjectID", "CurriculumID", "SubjectCode"}},
    {&ImportGroups::Teacher,
     "RegTTeach",
     {"SubjectID", "PersonID", "Person2ID", "Person3ID", "StudyGroupID", "ClassID", "RoomID", "AcademicYear",
      "TermID"}},
};

/// What a table that may be missing is read for: the card layouts' details, which no screen or report uses, are
/// brought over where the old database has them, and their absence is only logged.
const ReadColumns Optional[] = {
    {&ImportGroups::Basic, "CrdTCardDesignDetail", {"CardID", "SideID", "LabelIndex"}},
};

} // namespace

// Faults are gathered in three lists and thrown together at the end, so that one message names
// them side by side. The old database is only read here.
void CheckOldTables(TableSource& old, ImportGroups groups, const QString& shown)
{
    // A table asked about under several groups has its first row read once. A table whose reading
    // failed is not kept, so it is tried again for the next group, and its line is then held back
    // as a duplicate.
    std::map<QString, Record> firstRows;
    QStringList absent, unreadable, missing;
    const auto need = [&](const QString& table, std::initializer_list<const char*> columns, bool required) {
        if (!old.Has(table)) {
            if (required && !absent.contains(table))
                absent << table;
            return;
        }
        auto first = firstRows.find(table);
        if (first == firstRows.end()) {
            Record row;
            try {
                // One row is enough: it shows that the table can be read, and its field names show
                // which columns are there.
                row = old.FirstRow(table);
            } catch (const Error& error) {
                const QString line = QString("ตาราง %1 (%2)").arg(old.StoredName(table), error.Message());
                if (!unreadable.contains(line))
                    unreadable << line;
                return;
            }
            first = firstRows.emplace(table, row).first;
        }
        const Record& row = first->second;
        // A table without rows is read for nothing.
        if (row.IsBlank())
            return;
        QStringList lacking;
        for (const char* column : columns)
            if (!row.Has(column))
                lacking << column;
        // The whole line is compared, so a repeated fault is listed once only when the same
        // columns are lacking. Without PersonCode, Basic and Student give the same line for
        // ComMPerson; without FirstName as well, Student's line differs and both are shown.
        const QString line = QString("ตาราง %1 ไม่มีคอลัมน์ %2").arg(old.StoredName(table), lacking.join(", "));
        if (!lacking.isEmpty() && !missing.contains(line))
            missing << line;
    };
    // The version is read before any step, whatever the groups.
    need("SysMConfig", {"DatabaseVersion"}, true);
    if (groups.Basic) {
        // An empty column list asks only that the table is there and its first row can be read.
        for (const QString& table : EveryVersionsBasicTables())
            need(table, {}, true);
        // The version can be trusted to be there only when no fault of column or reading was found
        // so far; then the first call of need has stored the SysMConfig row that is looked up
        // here. A database older than RequirementDocumentSince must also have the two columns of
        // RegBCurriculum.
        if (missing.isEmpty() && unreadable.isEmpty() && old.Has("SysMConfig")) {
            const Record config = firstRows["SysMConfig"];
            if (!config.IsBlank() && config["DatabaseVersion"].AsInt() < RequirementDocumentSince)
                need("RegBCurriculum", {"Requirments", "Grading"}, true);
        }
    }
    // Both lists go through the same check, and the flag decides whether an absent table is a
    // fault. An optional table that is there must still be readable and have its columns.
    for (const auto& [list, required] : {std::pair{std::span<const ReadColumns>(Read), true},
                                         std::pair{std::span<const ReadColumns>(Optional), false}})
        for (const ReadColumns& each : list)
            if (groups.*each.Group)
                need(each.Table, each.Columns, required);
    QStringList faults;
    if (!absent.isEmpty())
        faults << QString("ไม่มีตาราง %1 ซึ่งโปรแกรมรุ่นเดิมทุกรุ่นมี").arg(absent.join(", "));
    if (!unreadable.isEmpty())
        faults << "อ่านตารางไม่ได้: " + unreadable.join("; ");
    if (!missing.isEmpty())
        faults << "มีตารางที่ขาดคอลัมน์ซึ่งการนำเข้าต้องอ่าน (" + missing.join("; ") + ")";
    if (faults.isEmpty())
        return;
    // The two texts go in with one call of arg, which fills both places in a single pass: a
    // percent sign with a digit in the database's name or in an error message is then not taken
    // for a place to fill.
    throw Error(QString("ฐานข้อมูลเดิม %1 %2 จึงนำเข้าไม่ได้ ฐานข้อมูลอาจเสียหายหรือไม่ใช่ของโปรแกรมรุ่นเดิม "
                        "ให้ซ่อมฐานข้อมูลเดิม (เพิ่มตารางหรือคอลัมน์ที่ขาด หรือแก้ชื่อให้ตรง) หรือไม่เลือกกลุ่มข้อมูลของตารางนั้น "
                        "แล้วนำเข้าอีกครั้ง")
                    .arg(shown, faults.join(" และ")));
}

// The old database is held by reference and must outlive the import; the groups are copied.
OldVersionImport::OldVersionImport(TransferContext& context, TableSource& old, ImportGroups groups)
    : ImportRun(context), Old_(old), Groups_(groups)
{
}

void OldVersionImport::Run()
{
    TransferProgress& progress = Context_.Progress;
    progress.StepCount = StepCount;
    progress.StepsOfRecords = true;
    ReadVersion();
    // Asked once, before any step, and kept for the whole run. MIN over a table without rows gives
    // NULL, so the value may be NULL in every step.
    SchoolId_ = Db().Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    bool teachersCopied = false;
    for (const Step& step : Steps) {
        // The numbers are not closed up when a group is left out: with only Teacher chosen, the
        // progress goes from step 20 to 26 and then to the end.
        if (!(Groups_.*step.Group))
            continue;
        progress.Step = step.Number;
        // The bar of records starts empty at each step: it tells nothing of the step before.
        progress.Record = 0;
        progress.RecordCount = 0;
        SetStatus(step.Status);
        Context_.Pause(1000);
        // What the lookups hold was read before the last step wrote its rows, so it must go before
        // the next routine asks for ids. The keys go too, since a key counts as repeated only
        // within a step.
        Forget();
        // Each step ends with the count of its rows, named as its status names them.
        const QString rows = QString(step.Status).remove("กำลังโอน");
        // The status without its opening words names the count: step 5, "กำลังโอนอาคาร", is
        // counted as "อาคาร".
        progress.StartCount(rows);
        step.Routine(*this);
        progress.EndCount(rows);
        // Tied to the number of the CopyTeachers entry in Steps: if the steps are renumbered, this
        // number must follow. The |= keeps the mark through steps 21 to 26.
        teachersCopied |= step.Number == 20;
    }
    // Users are copied in step 2, long before the teachers of step 20, so the link is made again
    // when both groups ran. The lookups are emptied first, for they may date from a step in
    // between.
    if (teachersCopied && Groups_.Basic) {
        Forget();
        LinkUsersToTeachers(*this);
    }
    // The last entry of Steps is 26, so 27 is reached only here and marks the end, even when no
    // group was chosen.
    progress.Step = StepCount;
    SetStatus(Finished);
}

void OldVersionImport::ReadVersion()
{
    const std::optional<Records> config = ReadWhole("SysMConfig");
    // Only the first row counts. An absent table, which ReadWhole logs, and one without rows both
    // give 0.
    OldVersion_ = config && !config->empty() ? config->front()["DatabaseVersion"].AsInt() : 0;
}

bool OldVersionImport::ForEachRow(const QString& table, const std::function<void(const Record&)>& copy, bool logsStatus)
{
    // An absent table does not stop the import: the caller gets false before a transaction is
    // opened or the progress is touched.
    if (!Old_.Has(table)) {
        LogUnreadable(table);
        return false;
    }
    if (logsStatus)
        Log(Context_.Progress.Status());
    Context_.Progress.Record = 0;
    // Counted before the scan, so that the bar has its full length from the first row.
    Context_.Progress.RecordCount = int(Old_.Count(table));
    RowNumber_ = 0;
    // One transaction a table: a refused row goes alone, and the rest go fast. No step reads what became of a row
    // changed, so on a server the changes, too, wait for a statement of many. The old rows are read meanwhile.
    Db().Transaction([&] {
        Copier_->StartBulk(RowCopier::Outcomes::Unread);
        Old_.ScanAhead(table, [&](const Record& row) {
            // Comes before copy, so that a refusal made inside it, or the error below, quotes this
            // row's number. The first row is 1.
            NextRow();
            try {
                copy(row);
            } catch (const DatabaseError&) {
                // A database error keeps its own message, for the text below blames the layout of
                // the old table. This handler therefore stands ahead of the one for Error.
                throw;
            } catch (const Error& error) {
                // A column that the step reads is missing: a damaged file, or a layout of another program.
                throw Error(QString("อ่านแถวที่ %1 ของตาราง %2 ในฐานข้อมูลเดิมไม่ได้ ตารางอาจเสียหายหรือไม่ใช่ของโปรแกรมรุ่นเดิม "
                                    "การนำเข้าจึงหยุดที่ตารางนี้ ตารางนี้และตารางที่เหลือยังไม่ได้นำเข้า "
                                    "ให้ซ่อมฐานข้อมูลเดิมแล้วนำเข้าอีกครั้ง\n%3")
                                .arg(RowNumber_)
                                .arg(table, error.Message()));
            }
        });
        // Changes may still be waiting for their batch to fill. They are sent here, inside the
        // transaction, so that none is left over when it ends.
        Copier_->Flush();
    });
    return true;
}

// Sets up the progress as ForEachRow does, but opens no transaction and starts no bulk writing.
// The step has to call NextRow for each row itself, or refusals would quote a wrong number.
void OldVersionImport::StartRows(int count)
{
    Log(Context_.Progress.Status());
    Context_.Progress.Record = 0;
    Context_.Progress.RecordCount = count;
    RowNumber_ = 0;
}

void OldVersionImport::NextRow()
{
    Context_.Progress.Record = ++RowNumber_;
    Context_.Progress.RowRead();
}

void OldVersionImport::PassOver()
{
    // RowNumber_ is not taken back: the row keeps its place in the old table, and later refusals
    // go on quoting the table's own numbering.
    Context_.Progress.PassOver();
}

void OldVersionImport::Refuse(const QString& table, const QString& why)
{
    // The number is turned into text so that one call of arg can fill all three places; the reason
    // may hold old data with a percent sign, which a chain of calls could mistake for a place.
    Context_.Progress.Refuse(QString("ตาราง %1 แถวที่ %2 %3 จึงไม่ได้นำเข้า").arg(table, QString::number(RowNumber_), why));
}

namespace {

// Declared ahead because WriteFirstOfKey uses them before their definitions further down.
QString Joined(std::initializer_list<std::reference_wrapper<const Value>> values);
QString Joined(const NamedValues& values);

} // namespace

std::optional<RowCopier::Written> OldVersionImport::WriteFirstOfKey(const RowCopier::Row& row,
                                                                    const std::function<QString()>& named,
                                                                    const Value& oldId, const NamedValues& asRead)
{
    const QString& table = row.Table;
    // A copy, so that the values of asRead change only what is compared here; the row is written
    // with the key it came with.
    NamedValues key = row.Key;
    for (const NamedValue& each : asRead)
        for (NamedValue& part : key)
            if (SameName(part.Name, each.Name))
                part.Content = each.Content;
    // The table's name and the key's values are set apart by control characters, so that different
    // keys cannot run together: 12 and 3 would otherwise read 123, just like 1 and 23. try_emplace
    // leaves an entry that is already there alone, so first holds the earlier row's number.
    const auto [first, isFirst] = KeysRead_.try_emplace(table + QChar(0x1e) + Joined(key), RowNumber_);
    // The key is taken before the row is written, and stays taken whatever the copier's outcome
    // is.
    if (isFirst)
        return Copier().Write(row);
    Context_.Progress.Refuse(QString("ตาราง %1 แถวที่ %2 มี%3 ซ้ำกับแถวที่ %4 ของตารางเดียวกัน ซึ่งอ่านไว้ก่อน "
                                     "จึงไม่ได้นำเข้า ให้แก้ในฐานข้อมูลเดิมไม่ให้ซ้ำกันแล้วโอนอีกครั้ง")
                                 .arg(table, QString::number(RowNumber_), named(), QString::number(first->second)));
    // Stored under row.Table as spelled, and the map compares case, so those who ask must use the
    // same spelling. A row without an old id has nothing by which others could refer to it.
    if (!oldId.IsNull())
        Twins_[table].insert(oldId.AsInt64());
    return std::nullopt;
}

bool OldVersionImport::IsRefusedTwin(QAnyStringView table, const Value& oldId) const
{
    // Tested first because it is asked for row after row: while nothing has been refused, no
    // QString is made of the name.
    if (Twins_.empty() || oldId.IsNull())
        return false;
    const auto twins = Twins_.find(table.toString());
    return twins != Twins_.end() && twins->second.contains(oldId.AsInt64());
}

bool OldVersionImport::OfRefusedTwin(QAnyStringView table, QAnyStringView owner, const Value& oldId)
{
    if (!IsRefusedTwin(owner, oldId))
        return false;
    static const std::map<QString, QString> owners = {
        {"ComMPerson", "บุคคล"}, {"RegMSubject", "วิชา"}, {"RegMCourse", "แผนการลงทะเบียน"}, {"SysMUser", "ผู้ใช้"}};
    // An owner that is not in the list is simply called a row, so a new kind of owner works
    // without an entry.
    const auto caption = owners.find(owner.toString());
    Refuse(table.toString(),
           QString("เป็นของ%1เลขที่ %2 ซึ่งไม่ได้นำเข้าเพราะซ้ำกับแถวก่อนหน้าในตาราง %3")
               .arg(caption == owners.end() ? "แถว" : caption->second, Shortened(oldId.AsString()), owner.toString()));
    return true;
}

std::optional<Records> OldVersionImport::ReadWhole(const QString& table)
{
    // No value means that the table is absent; a table without rows gives an empty set instead,
    // and callers can tell the two apart.
    if (!Old_.Has(table)) {
        LogUnreadable(table);
        return std::nullopt;
    }
    return Old_.ReadAll(table);
}

void OldVersionImport::LogUnreadable(const QString& table)
{
    // The SELECT is just wording of the log line; no statement is run here.
    Context_.Progress.LogUnnumbered("ไม่สามารถเปิดตารางข้อมูล SELECT * FROM " + table);
}

void OldVersionImport::SetStatus(const QString& text)
{
    Context_.Progress.SetStatus(text);
}

Value OldVersionImport::PersonId(int personType, const QString& code)
{
    // The first question about a person type reads all its persons with one query, and later ones
    // are answered from memory. Persons stored after that are not found until Forget has run.
    // Where two share a code, emplace keeps the one read first.
    auto found = PersonIds_.find(personType);
    if (found == PersonIds_.end()) {
        std::unordered_map<QString, Value> ids;
        for (const Record& row : Db().Select("SELECT PersonCode, PersonID FROM ComMPerson WHERE PersonTypeID = :Type",
                                             {{"Type", personType}}))
            ids.emplace(row["PersonCode"].AsString(), row["PersonID"]);
        found = PersonIds_.emplace(personType, std::move(ids)).first;
    }
    const auto id = found->second.find(code);
    return id == found->second.end() ? Value() : id->second;
}

namespace {

QString Joined(std::initializer_list<std::reference_wrapper<const Value>> values)
{
    QString text;
    text.reserve(32);
    bool first = true;
    for (const Value& value : values) {
        if (!std::exchange(first, false))
            text += QChar(0x1f);
        value.AppendTo(text);
    }
    return text;
}

QString Joined(const NamedValues& values)
{
    QString text;
    text.reserve(32);
    bool first = true;
    // The names are left out, so two keys compare equal only when their values come in the same
    // order.
    for (const NamedValue& value : values) {
        if (!std::exchange(first, false))
            text += QChar(0x1f);
        value.Content.AppendTo(text);
    }
    return text;
}

} // namespace

Value OldVersionImport::SubjectId(const Value& curriculum, const Value& year, const Value& code)
{
    // Filled at the first question of a step. Rows come with the highest SubjectID first and each
    // assignment replaces the one before, so the lowest id wins: of 40 and 7 under one key, 7
    // remains. Dropping the ORDER BY or using emplace would change which subject is found.
    if (!SubjectIds_) {
        SubjectIds_.emplace();
        for (const Record& row :
             Db().Select("SELECT CurriculumID, AcademicYear, SubjectCode, SubjectID FROM RegMSubject "
                         "ORDER BY SubjectID DESC")) {
            const Value read = SubjectCodeAsRead(row.Values()[2].AsString());
            (*SubjectIds_)[Joined({row.Values()[0], row.Values()[1], read})] = row.Values()[3];
        }
    }
    // A missing number matches nothing; a code is read without the blanks around it, stored or old.
    if (curriculum.IsNull() || year.IsNull())
        return {};
    // Must go through the same function as the stored codes above, or codes that differ only in
    // their blanks would not meet.
    const Value read = SubjectCodeAsRead(code.AsString());
    const auto found = SubjectIds_->find(Joined({curriculum, year, read}));
    return found == SubjectIds_->end() ? Value() : found->second;
}

Value OldVersionImport::CourseId(const Value& year, const Value& curriculum, const Value& name)
{
    // As with the subjects, the descending order leaves the lowest CourseID for a repeated key.
    // The name is compared exactly as stored, blanks included.
    if (!CourseIds_) {
        CourseIds_.emplace();
        for (const Record& row : Db().Select("SELECT AcademicYear, CurriculumID, CourseName, CourseID FROM RegMCourse "
                                             "ORDER BY CourseID DESC"))
            (*CourseIds_)[Joined({row.Values()[0], row.Values()[1], row.Values()[2]})] = row.Values()[3];
    }
    if (year.IsNull() || curriculum.IsNull())
        return {};
    const auto found = CourseIds_->find(Joined({year, curriculum, name}));
    return found == CourseIds_->end() ? Value() : found->second;
}

namespace {

/// What the steps read of the rows of an old table that they join with their own: the rest of each row is not kept,
/// for a school's persons are many.
const std::map<QString, QStringList> JoinedColumns = {
    {"ComMPerson", {"PersonTypeID", "PersonCode"}},
    {"ComMSchool", {"SchoolCode"}},
    {"RegMSubject", {"CurriculumID", "SubjectCode"}},
    {"RegMCourse", {"CurriculumID", "AcademicYear", "CourseName"}},
};

} // namespace

const std::unordered_map<qint64, Record>& OldVersionImport::OldRows(const QString& table, const QString& idColumn)
{
    // Kept by table alone: within a step a table must always be asked for with the same idColumn,
    // since a second column would get the rows filed by the first. The reference returned holds
    // until Forget.
    auto found = OldRows_.find(table);
    if (found == OldRows_.end()) {
        const auto joined = JoinedColumns.find(table);
        // The places of the columns kept, worked out for the names of the first row and again for any other names.
        std::shared_ptr<const FieldNames> names, kept;
        std::vector<size_t> places;
        std::unordered_map<qint64, Record> rows;
        Old_.Scan(table, [&](const Record& row) {
            const qint64 id = row[idColumn].AsInt64();
            if (joined == JoinedColumns.end()) {
                rows.emplace(id, row);
                return;
            }
            // Compares the shared list of names by pointer, which is cheap; rows that share one
            // list have their places worked out once. For ComMSchool with SchoolCode at place 3,
            // places is {3}, and one value of each row is copied.
            if (row.Fields() != names) {
                names = row.Fields();
                places.clear();
                QStringList keptNames;
                // A column that the old table lacks is not there to read, as in its whole row.
                for (const QString& column : joined->second)
                    if (const int place = names ? names->Find(column) : -1; place >= 0) {
                        places.push_back(size_t(place));
                        keptNames << names->List()[place];
                    }
                kept = std::make_shared<const FieldNames>(keptNames);
            }
            std::vector<Value> values;
            values.reserve(places.size());
            for (const size_t place : places)
                values.push_back(row.Values()[place]);
            rows.emplace(id, Record(kept, std::move(values)));
        });
        // Stored only after the scan is through, so a scan that throws leaves no half-filled table
        // behind. Of rows with the same id, the first one read was kept.
        found = OldRows_.emplace(table, std::move(rows)).first;
    }
    return found->second;
}

const Record* OldVersionImport::OldRow(const QString& table, const QString& idColumn, const Value& id)
{
    // A missing id is answered without reading the table. A pointer returned further down is into
    // the kept rows and must not be used after Forget.
    if (id.IsNull())
        return nullptr;
    const std::unordered_map<qint64, Record>& rows = OldRows(table, idColumn);
    const auto found = rows.find(id.AsInt64());
    return found == rows.end() ? nullptr : &found->second;
}

void OldVersionImport::Forget()
{
    // Twins_ is left out on purpose of the list: rows of later steps may belong to a row refused
    // in an earlier one.
    PersonIds_.clear();
    SubjectIds_.reset();
    CourseIds_.reset();
    OldRows_.clear();
    KeysRead_.clear();
}

} // namespace pelorin
