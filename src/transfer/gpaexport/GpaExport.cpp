/*
 * Carries one export through from the first bar position to the closing status. ExportToGpa builds
 * a Run from the caller's context and choice, takes the branch for the chosen kind and hands the
 * Run to that kind's writers. The writers report back through the Run's small methods, which keep
 * the open file, its line count, the outputs that found nothing and the number of students left
 * out. The closing status is built from those records. StartFile has to come before AddLine, and
 * SaveFile after the last line.
 */
#include "transfer/gpaexport/GpaExport.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"
#include "transfer/gpaexport/Run.h"
#include "transfer/gpaexport/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace pelorin::gpa {

// Raises the generation, which is how a reader learns that the lines it has already taken belong
// to an earlier file. The count of added lines starts again with it, as Since measures from zero
// after a clear.
void ShownLines::Clear()
{
    const QMutexLocker lock(&Lock_);
    Lines_.clear();
    ++Generation_;
    Added_ = 0;
}

// Added_ goes on counting when old lines fall out at the front: after 501 lines the deque holds
// 500 and Added_ is 501. Since needs that full count to tell how many lines are new.
void ShownLines::Add(const QString& line)
{
    const QMutexLocker lock(&Lock_);
    Lines_.push_back(line);
    if (Lines_.size() > Kept)
        Lines_.pop_front();
    ++Added_;
}

// The caller keeps generation and added between calls and passes them back unchanged; both are
// brought up to date here under the same lock that reads the lines, so no line is given twice.
std::pair<bool, QStringList> ShownLines::Since(int& generation, qint64& added) const
{
    const QMutexLocker lock(&Lock_);
    const bool cleared = generation != Generation_;
    if (cleared)
        added = 0;
    // A reader that falls behind gets only what is still held. With added at 300, Added_ at 1200
    // and 500 lines kept, 900 are new but 500 are returned, and the 400 between are passed over.
    // Without the limit the iterator would start before the beginning of the deque.
    const qint64 fresh = std::min<qint64>(Added_ - added, qint64(Lines_.size()));
    QStringList lines;
    for (auto at = Lines_.end() - fresh; at != Lines_.end(); ++at)
        lines << *at;
    generation = Generation_;
    added = Added_;
    return {cleared, lines};
}

// Lets go of a file that is still open without calling Commit, which only SaveFile does.
void Run::ClearLines()
{
    File.reset();
    LineCount = 0;
    Shown.Clear();
}

void Run::StartFile(const QString& path)
{
    ClearLines();
    File = std::make_unique<LineFile>(path);
}

// Needs the file that StartFile opened, since File is null after ClearLines or SaveFile. The line
// goes to the file, the shown lines and the progress count together, so the three stay in step.
void Run::AddLine(const QString& line)
{
    File->Add(line);
    ++LineCount;
    Shown.Add(line);
    Context.Progress.Counted(RowOutcome::Added);
}

void Run::SaveFile()
{
    File->Commit();
    File.reset();
}

// The pause holds the export for a moment, so that a screen reading the status on a timer gets to
// show the text before the next one replaces it.
void Run::Announce(const QString& text)
{
    Status(text);
    Context.Pause(1000);
}

// The count feeds the closing status and the log line of the GPA57 file being written.
void Run::LeaveOut(const Record& student, const QString& reason)
{
    ++LeftOut;
    // One arg call with four values fills all the places at once, so a name that itself holds
    // something like %2 is not filled in again.
    Context.Progress.Log(QString("รหัส %1 %2 %3 %4 จึงไม่ได้ส่งออก")
                             .arg(student["PersonCode"].AsString(), student["FirstName"].AsString(),
                                  student["LastName"].AsString(), reason));
}

void Run::StartStep(const QString& text)
{
    Announce(text);
    // The count is named after the status without its leading words: "กำลังโอนแฟ้มรายวิชา" would
    // count as "แฟ้มรายวิชา". The copy is needed because remove changes the string it is called
    // on.
    Context.Progress.StartCount(QString(text).remove("กำลังโอน"));
}

void Run::EndStep()
{
    Context.Progress.EndCount();
}

// For an output that is not written at all. The folder is cut off, so the name can be compared
// with the bare names in Gpa57Files and joined into the closing status.
void Run::NothingFor(const QString& file)
{
    Status(NotFound);
    NotWritten << QFileInfo(file).fileName();
}

// For an output that gets no rows; it goes on a list of its own, because the log still names the
// place of such a file, unlike one in NotWritten.
void Run::NothingIn(const QString& file)
{
    Status(NotFound);
    NoRows << QFileInfo(file).fileName();
}

namespace {

/// A data file of the GPA program's set: its writer, its status, and what its lines are, as its log line counts them.
struct Gpa57File {
    const char* Name;
    void (*Write)(Run&, const QString&);
    const char* Status;
    const char* Counted;
};

// Written from top to bottom in this order. In Counted, %1 takes the number of lines the writer
// added.
const Gpa57File Gpa57Files[] = {{"SCHOOL57.txt", WriteSchool57, "กำลังโอนแฟ้มสถานศึกษา", "สถานศึกษา %1 แห่ง"},
                                {"STUDENT57.txt", WriteStudent57, "กำลังโอนแฟ้มประวัติ", "นักเรียน %1 คน"},
                                {"SUBJECT57.txt", WriteSubject57, "กำลังโอนแฟ้มวิชาเรียน", "รายวิชา %1 วิชา"},
                                {"MASTER57.txt", WriteMaster57, "กำลังโอนแฟ้มผลการเรียน", "ผลการเรียน %1 รายการ"}};

/// The log has a line a file, and the folder at the end: the files' own lines are in the files.
void ExportGpa57(Run& run)
{
    const QString folder = run.Choice.Path;
    const auto file = [&](const char* name) { return folder + "/" + name; };
    TransferProgress& log = run.Context.Progress;
    run.BarMaximum(510);
    run.ClearLines();
    run.Announce("กำลังโอนแฟ้มข้อมูลพื้นฐาน");
    // This file is written with no lines, and the log says so, so that its emptiness is not taken
    // for a failure.
    SaveLines(file("TEACHER57.txt"), {});
    log.Log("TEACHER57.txt: ไม่มีรายการ ตามแบบของโปรแกรม GPA");
    const std::pair<const char*, QStringList> tables[] = {
        {"GRADE57.txt", Grade57Lines()}, {"SSBRANCH57.txt", SubBranch57Lines()}, {"TYPE57.txt", Type57Lines()}};
    for (const auto& [name, lines] : tables) {
        SaveLines(file(name), lines);
        log.Log(QString("%1: ตารางรหัส %2 รายการ").arg(name, CountText(lines.size())));
    }
    run.Bar(50);
    for (const Gpa57File& written : Gpa57Files) {
        run.StartFile(file(written.Name));
        run.Announce(written.Status);
        // LeftOut runs on over the whole export, so the count of one file is the difference: 3
        // before the writer and 5 after it means 2 students for this file.
        const int leftOut = run.LeftOut;
        written.Write(run, file(written.Name));
        if (written.Write == WriteSchool57)
            run.Bar(100);
        QString line = run.NotWritten.contains(written.Name) ? QString("ไม่พบข้อมูล ไม่ได้เขียนแฟ้ม")
                                                             : QString(written.Counted).arg(CountText(run.LineCount));
        if (run.LeftOut > leftOut)
            line += QString(" ไม่ได้ส่งออก %1 คน ตามเหตุผลข้างบน").arg(CountText(run.LeftOut - leftOut));
        log.Log(QString("%1: %2").arg(written.Name, line));
    }
    log.Log(QString("แฟ้มทั้งหมดอยู่ในโฟลเดอร์ %1").arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
}

} // namespace

void ExportToGpa(TransferContext& context, const ExportChoice& choice, ShownLines& shown)
{
    // The Run lives for this one call, so its counts and lists start fresh with each export.
    Run run(context, choice, shown);
    run.Bar(0);
    switch (choice.Kind) {
    case ExportKind::Gpa57: ExportGpa57(run); break;
    case ExportKind::Department:
    case ExportKind::Obec: {
        const bool department = choice.Kind == ExportKind::Department;
        run.BarMaximum(department ? 110 : 210);
        // The department's output is a text file of lines and needs an open File; the other only
        // has the shown lines emptied.
        if (department)
            run.StartFile(choice.Path);
        else
            run.ClearLines();
        run.Announce("กำลังคำนวณค่า PR");
        // The table is worked out before the step starts, because both exporters take it as
        // finished input.
        const PrTable pr = PreparePR(run);
        run.StartStep(department ? "กำลังโอนแฟ้มส่งต้นสังกัด" : "กำลังโอนแฟ้มส่ง ทปอ.");
        department ? ExportDepartment(run, pr) : ExportObec(run, pr);
        run.EndStep();
        break;
    }
    case ExportKind::Opec: {
        run.BarMaximum(300);
        const std::pair<const char*, const char*> sheets[] = {{"student", "กำลังโอนแฟ้มข้อมูลข้อมูล-บิดา-มารดา"},
                                                              {"course", "กำลังโอนแฟ้มข้อมูลรายวิชา"},
                                                              {"transcript", "กำลังโอนแฟ้มข้อมูลผลการเรียน"}};
        for (const auto& [sheet, status] : sheets) {
            run.ClearLines();
            run.StartStep(status);
            ExportOpec(run, sheet);
            run.EndStep();
        }
        break;
    }
    case ExportKind::PP3:
        run.BarMaximum(100);
        run.ClearLines();
        run.StartStep("กำลังโอนแฟ้มนำเข้า ปพ.3");
        ExportPP3(run);
        run.EndStep();
        break;
    }
    // Fills the bar whatever maximum the branch set, even if a writer stopped short of it.
    run.Bar(context.Progress.RecordCount);
    const QString place = QDir::toNativeSeparators(QFileInfo(choice.Path).absoluteFilePath());
    if (choice.Kind == ExportKind::Opec)
        context.Progress.Log(QString("แฟ้มทั้งหมดอยู่ในโฟลเดอร์ %1").arg(place));
    else if (choice.Kind != ExportKind::Gpa57 && run.NotWritten.isEmpty())
        context.Progress.Log(QString("แฟ้มอยู่ที่ %1").arg(place));
    // A file that a step found nothing for is not written: an older file of that name would pass for this run's.
    QString status = Done;
    // A missing file outranks an empty one, so only the first list is named when both hold
    // something. Students left out are added to whichever text was chosen, Done included. An
    // exception from a step skips all of this.
    if (!run.NotWritten.isEmpty())
        status = NotFound + " ไม่ได้เขียนแฟ้ม " + run.NotWritten.join(", ");
    else if (!run.NoRows.isEmpty())
        status = NotFound + " ไม่ได้เขียนรายการลงแฟ้ม " + run.NoRows.join(", ");
    if (run.LeftOut > 0)
        status += QString(" (ไม่ได้ส่งออกนักเรียน %1 คน ดูเหตุผลในรายการ)").arg(run.LeftOut);
    run.Status(status);
}

} // namespace pelorin::gpa
