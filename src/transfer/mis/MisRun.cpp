#include "transfer/mis/MisRun.h"

#include "core/DataModule.h"
#include "core/Transfer.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "transfer/TransferDisplay.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/RepeatedRows.h"

#include <QFileInfo>

namespace pelorin {

namespace {

const QString Finished = u"การโอนสิ้นสุด"_qs;

struct Step {
    const char* Status;
    void (*Routine)(MisRun&);
};

const Step RecordSteps[] = {
    {"กำลังโอนแฟ้มประวัติ", ImportPersons},          {"กำลังโอนแฟ้มที่อยู่", ImportAddresses},
    {"กำลังโอนแฟ้มการศึกษา", ImportEducation},      {"กำลังโอนแฟ้มห้องเรียน", ImportClassRooms},
    {"กำลังโอนแฟ้มรายละเอียดนักเรียน", ImportFamily},
};
const Step RegistrationStep = {"กำลังโอนแฟ้มผลการเรียน", [](MisRun& run) { ImportTranscripts(run, false); }};
const Step ResultsStep = {"กำลังโอนแฟ้มผลการเรียน", [](MisRun& run) { ImportTranscripts(run, true); }};
const Step ExportStep = {"กำลังส่งออกแฟ้มผลการเรียน", ExportTranscripts};

std::vector<Step> StepsOf(MisMode mode)
{
    switch (mode) {
    case MisMode::Records: return {std::begin(RecordSteps), std::end(RecordSteps)};
    case MisMode::Registration: return {RegistrationStep};
    case MisMode::Results: return {ResultsStep};
    case MisMode::Export: return {ExportStep};
    }
    return {};
}

} // namespace

void MisGrid::Set(CsvRows rows, int columns)
{
    auto shared = std::make_shared<const CsvRows>(std::move(rows));
    const QMutexLocker lock(&Lock_);
    Shown_ = {std::move(shared), columns, Shown_.Version + 1};
}

std::optional<MisGrid::Shown> MisGrid::Since(int version) const
{
    const QMutexLocker lock(&Lock_);
    if (Shown_.Version == version)
        return std::nullopt;
    return Shown_;
}

void RunMisExchange(TransferContext& context, const MisChoices& choices, MisGrid* shown)
{
    try {
        MisRun(context, choices, shown).Run();
    } catch (const Abort&) {
        throw;
    } catch (...) {
        // Whenever it stops, the status says that the run failed, never the step that was going.
        context.Progress.SetStatus(TransferDisplay::Failed);
        throw;
    }
}

MisRun::MisRun(TransferContext& context, const MisChoices& choices, MisGrid* shown)
    : Context_(context), Choices_(choices), Shown_(shown),
      Copier_(std::make_unique<RowCopier>(context.Db, context.Progress, RowCopier::Refusals::Logged))
{
}

MisRun::~MisRun() = default;

Connection& MisRun::Db()
{
    return Context_.Db;
}

void MisRun::Log(const QString& text)
{
    Context_.Progress.Log(text);
}

NamedValues MisRun::Stamp() const
{
    return {{"Version", DataModule::VersionStamp()}, {"UserID", Choices_.UserId}};
}

QString MisRun::CodeLine(const QString& cell, const QString& what)
{
    return "รหัส" + cell + what;
}

QString MisRun::NotACode(const QString& cell)
{
    return CodeLine(cell, " ไม่ใช่รหัสนักเรียนที่เป็นตัวเลข จึงข้ามแถวนี้: แก้รหัสในแฟ้มแล้วโอนอีกครั้ง");
}

void MisRun::Run()
{
    TransferProgress& progress = Context_.Progress;
    progress.StepCount = int(Choices_.Files.size()) * 100;
    progress.Step = 0;
    int refused = 0;
    for (FileIndex_ = 0; FileIndex_ < Choices_.Files.size(); ++FileIndex_) {
        progress.Step = FileIndex_ * 100;
        if (!Load(Choices_.Files[FileIndex_])) {
            ++refused;
            continue;
        }
        for (const Step& step : StepsOf(Choices_.Mode)) {
            progress.SetStatus(step.Status);
            Context_.Pause(1000);
            step.Routine(*this);
        }
    }
    if (refused > 0) {
        // Every file that could be read is in; the run still tells that it is not whole.
        const QString text = QString("การโอนสิ้นสุด แต่โอนไม่ได้ %1 แฟ้ม ดูสาเหตุในรายการข้อผิดพลาด").arg(refused);
        progress.SetStatus(text);
        Log(text);
        throw Abort();
    }
    progress.SetStatus(Finished);
    progress.Step = progress.StepCount.load();
}

bool MisRun::Load(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    CsvFile file;
    try {
        file = ReadCsvFile(path);
    } catch (const Error& error) {
        Log(error.Message());
        return false;
    }
    if (!file.Rows.isEmpty() && file.Rows.front().size() < 2) {
        Log("แฟ้ม " + name +
            " มีเพียงคอลัมน์เดียว ไม่ใช่แฟ้มของ SchoolMIS ที่คั่นแต่ละช่องด้วยเครื่องหมายจุลภาค (,): "
            "บันทึกแฟ้มจาก SchoolMIS เป็น CSV อีกครั้งแล้วโอนใหม่");
        return false;
    }
    if (file.Windows874)
        Log("แฟ้ม " + name + " ไม่ได้บันทึกแบบ UTF-8 จึงอ่านเป็นภาษาไทยแบบ Windows-874: ตรวจชื่อที่โอนแล้ว");
    if (file.Damaged > 0)
        Log(QString("แฟ้ม %1 มีอักษรที่อ่านไม่ได้ %2 ตัว แสดงเป็น \uFFFD: ตรวจแถวที่มีอักษรนี้หลังโอน")
                .arg(name, QString::number(file.Damaged)));
    Grid_ = std::move(file.Rows);
    if (Grid_.isEmpty())
        Grid_ << QStringList{QString()};
    // The first line is the header, which no step reads: one that holds a student's code is a file saved without it.
    if (Grid_.front().size() > 1 && CodeNumber(Grid_.front()[1]))
        Log(QString("บรรทัดแรกของแฟ้ม %1 เป็นนักเรียนรหัส%2 ไม่ใช่หัวตาราง จึงไม่ได้โอนบรรทัดนั้น: "
                    "ใส่หัวตารางเป็นบรรทัดแรกของแฟ้มแล้วโอนอีกครั้ง")
                .arg(name, Grid_.front()[1]));
    // The header says how many columns the file has; a line may have fewer.
    Columns_ = int(Grid_.front().size());
    for (QStringList& row : Grid_)
        while (row.size() < Columns_)
            row << QString();
    // A line of more cells than the header has its cells moved along (a name with a comma outside quotes), whether or
    // not the cells that it pushed past the last column are empty: each would land in the wrong column, so no step
    // reads it. A spreadsheet writes every line of a sheet with as many cells, the header's too.
    Unread_.assign(Grid_.size(), false);
    for (int r = 1; r < Grid_.size(); ++r) {
        const QStringList& line = Grid_[r];
        if (line.size() > Columns_) {
            Unread_[r] = true;
            // Counted as a spreadsheet shows the file, the header as row 1.
            Log(QString("แถวที่ %1 ของแฟ้ม %2 (รหัส%3) มี %4 ช่อง มากกว่า %5 ช่องของหัวตาราง ข้อมูลจึงอาจเลื่อนช่อง "
                        "(เช่น ชื่อที่มีเครื่องหมายจุลภาคแต่ไม่อยู่ในเครื่องหมายคำพูด) และข้ามแถวนี้: แก้แถวนี้ในแฟ้มแล้วโอนอีกครั้ง")
                    .arg(QString::number(r + 1), name, Cell(1, r), QString::number(line.size()),
                         QString::number(Columns_)));
        }
    }
    if (Choices_.Mode != MisMode::Export)
        MarkRepeated(name);
    ShowGrid();
    return true;
}

void MisRun::MarkRepeated(const QString& name)
{
    // "'0501" and "501" are one student. Counted as a spreadsheet shows the file, the header as row 1.
    RepeatedRows repeated;
    for (int r = 1; r < Grid_.size(); ++r)
        if (const std::optional<QString> number = Unread_[r] ? std::nullopt : CodeNumber(Cell(1, r)))
            repeated.Add(r + 1, *number, CodeLine(Cell(1, r), {}));
    for (const int line : repeated.Later())
        Unread_[size_t(line - 1)] = true;
    for (const QString& line : repeated.Lines(name, u"แถวที่ %1"_qs, u"โอน"_qs))
        Log(line);
}

const QString& MisRun::Cell(int column, int row) const
{
    static const QString None;
    const QStringList& line = Grid_[row];
    return column < line.size() ? line[column] : None;
}

void MisRun::SetCell(int column, int row, const QString& text)
{
    Grid_[row][column] = text;
}

void MisRun::ShowGrid()
{
    if (Shown_)
        Shown_->Set(Grid_, Columns_);
}

void MisRun::ForEachRow(int base, Share share, const std::function<void(int row)>& row,
                        const std::function<void()>& last)
{
    TransferProgress& progress = Context_.Progress;
    Log(progress.Status());
    const int rows = RowCount();
    progress.RecordCount = rows - 1;
    progress.Record = 0;
    progress.StartCount("แฟ้ม " + QFileInfo(File()).fileName());
    Db().Transaction([&] {
        for (int r = 1; r < rows; ++r) {
            progress.Record = r;
            // A line of the file, the heading its first; an empty one holds no row.
            const bool read = !std::ranges::all_of(Grid_[r], &QString::isEmpty);
            if (read)
                progress.RowRead(r + 1);
            const int done = share == Share::Fifth    ? (r + 1) * 100 / rows / 5
                             : share == Share::Import ? r * 100 / rows
                                                      : (r + 1) * 100 / rows;
            progress.Step = FileIndex_ * 100 + base + done;
            // A line that no step reads was named as the file was read: it is counted not stored, without a line of
            // each step.
            if (!Unread_[r])
                row(r);
            else if (read)
                progress.Counted(RowOutcome::Refused);
        }
        if (last)
            last();
    });
    progress.EndCount();
}

TransferProgress& MisRun::Progress()
{
    return Context_.Progress;
}

namespace {

/// The number of a stored code. Only the file's cells may begin with an apostrophe; a stored code that does is no
/// number and matches nobody.
std::optional<QString> StoredCodeNumber(const Value& stored)
{
    const QString code = stored.AsString();
    return code.startsWith(u'\'') ? std::nullopt : CodeNumber(code);
}

} // namespace

void MisRun::ReadStudents()
{
    Students_.clear();
    for (const Record& student :
         Db().Select("SELECT PersonID, PersonCode FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonID"))
        if (const std::optional<QString> number = StoredCodeNumber(student["PersonCode"])) {
            Known& known = Students_[*number];
            if (known.Codes.isEmpty())
                known.Student = student["PersonID"].AsInt64();
            known.Codes << student["PersonCode"].AsString();
        }
}

std::optional<qint64> MisRun::StudentOf(const QString& cell, bool tell)
{
    const std::optional<QString> number = CodeNumber(cell);
    if (!number) {
        if (tell && !cell.trimmed().isEmpty())
            Log(NotACode(cell));
        return std::nullopt;
    }
    const auto found = Students_.constFind(*number);
    if (found == Students_.constEnd())
        return std::nullopt;
    if (tell && found->Codes.size() > 1)
        Log(CodeLine(cell, QString(" ตรงกับนักเรียน %1 คน (รหัส %2) จึงโอนลงคนที่บันทึกไว้ก่อน รหัส %3: "
                                   "แก้รหัสที่ซ้ำกันที่ข้อมูลนักเรียน แล้วโอนอีกครั้ง")
                               .arg(found->Codes.size())
                               .arg(found->Codes.join(", "), found->Codes.front())));
    return found->Student;
}

void MisRun::Know(const QString& cell, qint64 student)
{
    if (const std::optional<QString> number = CodeNumber(cell)) {
        Known& known = Students_[*number];
        if (known.Codes.isEmpty())
            known.Student = student;
        known.Codes << PaddedCode(cell, Choices_.Pad, Choices_.PadWidth);
    }
}

QHash<qint64, int> MisRun::CurriculaIn(int year)
{
    QHash<qint64, int> curricula;
    for (const Record& placed : Db().Select("SELECT c.PersonID, b.CurriculumID FROM RegTClassRoom c "
                                            "JOIN RegBClass b ON b.ClassID = c.ClassID "
                                            "WHERE c.AcademicYear = :Year AND b.CurriculumID IS NOT NULL",
                                            {{"Year", year}}))
        curricula.insert(placed["PersonID"].AsInt64(), placed["CurriculumID"].AsInt());
    return curricula;
}

} // namespace pelorin
