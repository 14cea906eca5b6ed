#include "transfer/oldversion/OldVersionImport.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/RowCopier.h"
#include "transfer/oldversion/Steps.h"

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
    {15, "กำลังโอนแฟ้มวิชาเรียน", &ImportGroups::Student, nullptr},
    {16, "กำลังโอนแฟ้มผลการเรียน", &ImportGroups::Student, nullptr},
    {17, "กำลังโอนแฟ้มแผนการลงทะเบียน", &ImportGroups::Student, nullptr},
    {18, "กำลังโอนแฟ้มรายวิชาในแผนการลงทะเบียน", &ImportGroups::Student, nullptr},
    {19, "กำลังโอนแฟ้มหัวหน้าห้อง", &ImportGroups::Student, nullptr},
    {20, "กำลังโอนแฟ้มประวัติอาจารย์", &ImportGroups::Teacher, CopyTeachers},
    {21, "กำลังโอนแฟ้มภาพอาจารย์", &ImportGroups::Teacher, CopyTeacherPictures},
    {22, "กำลังโอนแฟ้มที่อยู่อาจารย์", &ImportGroups::Teacher, CopyTeacherAddresses},
    {23, "กำลังโอนแฟ้มรายละเอียดอาจารย์", &ImportGroups::Teacher, nullptr},
    {24, "กำลังโอนการฝึกอบรมอาจารย์", &ImportGroups::Teacher, nullptr},
    {25, "กำลังโอนการศึกษาอาจารย์", &ImportGroups::Teacher, nullptr},
    {26, "กำลังโอนแฟ้มผู้สอน", &ImportGroups::Teacher, nullptr},
};

OldVersionImport::OldVersionImport(TransferContext& context, TableSource& old, ImportGroups groups)
    : Context_(context), Old_(old), Groups_(groups), Copier_(std::make_unique<RowCopier>(context.Db, context.Progress))
{
}

OldVersionImport::~OldVersionImport() = default;

Connection& OldVersionImport::Db()
{
    return Context_.Db;
}

TransferProgress& OldVersionImport::Progress()
{
    return Context_.Progress;
}

void OldVersionImport::Run()
{
    TransferProgress& progress = Context_.Progress;
    progress.StepCount = StepCount;
    ReadVersion();
    SchoolId_ = Db().Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    bool teachersCopied = false;
    for (const Step& step : Steps) {
        if (!(Groups_.*step.Group))
            continue;
        progress.Step = step.Number;
        SetStatus(step.Status);
        Context_.Pause(1000);
        PersonIds_.clear();
        if (step.Routine)
            step.Routine(*this);
        teachersCopied |= step.Number == 20;
    }
    if (teachersCopied && Groups_.Basic) {
        PersonIds_.clear();
        LinkUsersToTeachers(*this);
    }
    progress.Step = StepCount;
    SetStatus(Finished);
}

void OldVersionImport::ReadVersion()
{
    const std::optional<Records> config = ReadWhole("SysMConfig");
    OldVersion_ = config && !config->empty() ? config->front()["DatabaseVersion"].AsInt() : 0;
}

bool OldVersionImport::ForEachRow(const QString& table, const std::function<void(const Record&)>& copy, bool logsStatus)
{
    if (!Old_.Has(table)) {
        LogUnreadable(table);
        return false;
    }
    if (logsStatus)
        Log(Context_.Progress.Status());
    Context_.Progress.RecordCount = int(Old_.Count(table));
    RowNumber_ = 0;
    // One transaction a table, a savepoint a row: a refused row goes alone, and the rest go fast.
    Db().Transaction([&] {
        Old_.Scan(table, [&](const Record& row) {
            NextRow();
            copy(row);
        });
    });
    return true;
}

void OldVersionImport::StartRows(int count)
{
    Log(Context_.Progress.Status());
    Context_.Progress.RecordCount = count;
    RowNumber_ = 0;
}

void OldVersionImport::NextRow()
{
    Context_.Progress.Record = ++RowNumber_;
}

std::optional<Records> OldVersionImport::ReadWhole(const QString& table)
{
    if (!Old_.Has(table)) {
        LogUnreadable(table);
        return std::nullopt;
    }
    return Old_.ReadAll(table);
}

void OldVersionImport::LogUnreadable(const QString& table)
{
    Context_.Progress.LogUnnumbered("ไม่สามารถเปิดตารางข้อมูล SELECT * FROM " + table);
}

void OldVersionImport::Log(const QString& text)
{
    Context_.Progress.Log(text);
}

void OldVersionImport::SetStatus(const QString& text)
{
    Context_.Progress.SetStatus(text);
}

Value OldVersionImport::PersonId(int personType, const QString& code)
{
    auto found = PersonIds_.find(personType);
    if (found == PersonIds_.end()) {
        std::map<QString, Value> ids;
        for (const Record& row : Db().Select("SELECT PersonCode, PersonID FROM ComMPerson WHERE PersonTypeID = :Type",
                                             {{"Type", personType}}))
            ids.emplace(row["PersonCode"].AsString(), row["PersonID"]);
        found = PersonIds_.emplace(personType, std::move(ids)).first;
    }
    const auto id = found->second.find(code);
    return id == found->second.end() ? Value() : id->second;
}

} // namespace pelorin
