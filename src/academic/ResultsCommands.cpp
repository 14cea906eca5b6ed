// The workbook commands of the subject results screen: the buttons, the dialogs that choose the files or the
// folder, and the runs over one group or all of them with their progress panel. The workbook of one group is in
// ResultsBookList.cpp.

#include "academic/ResultsCommands.h"

#include "academic/ResultsBook.h"
#include "academic/TranscriptFrame.h"
#include "core/DataModule.h"
#include "core/frames/RoomBar.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/FolderDialog.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace pelorin {
namespace {

const QString ExportRunning = "กำลังส่งออกคะแนนผลการประเมิน";
const QString ExportAllRunning = "กำลังส่งออกผลการประเมินทุกรายวิชา";
// Also opens the closing summary of ExportAll, ahead of the number of workbooks and the folder.
const QString ExportFinished = "ส่งออกคะแนนการประเมินเสร็จสิ้น";
const QString ImportRunning = "กำลังนำเข้าคะแนนผลการประเมิน";
const QString ImportAllRunning = "กำลังนำเข้าผลการประเมินทุกรายวิชา";
const QString ImportFinished = "นำเข้าคะแนนการประเมินเสร็จสิ้น";
const QString Filter = "Microsoft Excel Files 2003 (*.xls)";
/// The workbooks' dialogs start where the last workbook was written or read, at first the documents folder.
const char* const BooksFolder = "ResultsBooks/Folder";

// Every subject, room and study group with results in the term, as the all-subjects export makes its workbooks.
const QString TeachAllSql =
    "SELECT DISTINCT RegMSubject.CurriculumID, RegMSubject.SubjectID, RegMSubject.SubjectCode, "
    "RegMSubject.SubjectName, RegTClassRoom.ClassID, RegTClassRoom.RoomID, RegTTranscript.StudyGroupID, "
    "RegBClass.ClassSName, RegBRoom.RoomName, RegBStudyGroup.StudyGroupName "
    "FROM ((((RegTTranscript INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID AND "
    "RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear) "
    "INNER JOIN RegBClass ON RegBClass.ClassID = RegTClassRoom.ClassID) "
    "INNER JOIN RegBRoom ON RegBRoom.RoomID = RegTClassRoom.RoomID) "
    "INNER JOIN RegBStudyGroup ON RegBStudyGroup.StudyGroupID = RegTTranscript.StudyGroupID) "
    "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTranscript.SubjectID "
    "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID "
    "ORDER BY RegTClassRoom.ClassID, RegTClassRoom.RoomID, RegMSubject.SubjectID";

} // namespace

// PanelAssess is the parent handed to the four buttons, so the class must declare it before them:
// members are initialised in the order of declaration, not in the order written here.
ResultsCommands::ResultsCommands(TranscriptFrame& screen)
    : PanelAssess(new QWidget(&screen)),
      BtnExport1(NamedButton("BtnExport1", "วิชาปัจจุบัน", "สร้างแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", PanelAssess)),
      BtnExportAll(NamedButton("BtnExportAll", "ทุกรายวิชา", "สร้างแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", PanelAssess)),
      BtnImport1(NamedButton("BtnImport1", "วิชาปัจจุบัน", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", PanelAssess)),
      BtnImportAll(NamedButton("BtnImportAll", "ทุกรายวิชา", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", PanelAssess)),
      PanelTransfer(new ProgressPanel(screen, "สถานะการดำเนินการ", "สถานะการโอนคะแนน")), Screen_(screen)
{
    PanelAssess->setObjectName("PanelAssess");
    auto* layout = new QGridLayout(PanelAssess);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("สร้างแบบกรอกคะแนน", PanelAssess), 0, 0);
    layout->addWidget(BtnExport1, 0, 1);
    layout->addWidget(BtnExportAll, 0, 2);
    layout->addWidget(new QLabel("นำเข้าคะแนน", PanelAssess), 1, 0);
    layout->addWidget(BtnImport1, 1, 1);
    layout->addWidget(BtnImportAll, 1, 2);
    // Each handler holds `this`, so this object has to live as long as the buttons can still send
    // a click.
    OnSignal(BtnExport1, &QPushButton::clicked, &screen, [this] { BtnExport1Click(); });
    OnSignal(BtnExportAll, &QPushButton::clicked, &screen, [this] { BtnExportAllClick(); });
    OnSignal(BtnImport1, &QPushButton::clicked, &screen, [this] { BtnImport1Click(); });
    OnSignal(BtnImportAll, &QPushButton::clicked, &screen, [this] { BtnImportAllClick(); });
}

// Switches off the exports together with the imports. Nothing here switches them on again.
void ResultsCommands::MakeReadOnly()
{
    for (QPushButton* button : {BtnExport1, BtnExportAll, BtnImport1, BtnImportAll})
        button->setEnabled(false);
}

// The range goes first because QProgressBar ignores a value outside its current range. A maximum
// of 0 makes Qt show a busy bar instead of a share. The repaint is immediate, as the work that
// calls this holds up the event loop.
void ResultsCommands::SetDetail(int position, int maximum)
{
    QProgressBar* bar = PanelTransfer->ProgressDetail;
    bar->setRange(0, maximum);
    bar->setValue(position);
    bar->repaint();
}

// Writes the group on screen. The title takes TeacherSuffix as it stands, so TeacherNames must
// have run for this group beforehand, as BtnExport1Click does.
void ResultsCommands::ExportCurrent(const QString& path)
{
    AllSubjects = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus(ExportRunning);
    PanelTransfer->SetOverall(0, 1);
    try {
        // No record is passed, so Title takes the subject and group from the boxes on screen.
        WriteResultsWorkbook(path);
    } catch (...) {
        // Only the status is settled here; the error itself goes on to the caller, and the overall
        // bar stays at 0.
        PanelTransfer->SetStatus("การส่งออกไม่สำเร็จ");
        throw;
    }
    PanelTransfer->SetStatus(ExportFinished);
    PanelTransfer->SetOverall(1);
}

// Walks the groups of the term by putting each on the screen's own boxes, because
// WriteResultsWorkbook takes its lines from the list that the screen has open.
BatchOutcome ResultsCommands::ExportAll(const QString& folder)
{
    TranscriptFrame& s = Screen_;
    AllSubjects = true;
    // Each group is chosen on the boxes in turn; afterwards the screen stands as the user left it: the boxes, the
    // subject, its list and its current student.
    const bool byGroup = s.BtnGroup->isChecked();
    // Year and term need no copy: each step hands SelectGroup the ones already on screen.
    const Value studyGroup = s.EditStudyGroup->Key(), classId = s.EditClass->Key(), room = s.EditRoom->Key();
    const int subject = s.ChosenID;
    const QString code = s.EditCode->text(), subjectName = s.LabelName->text();
    // Read before the first step, since SelectGroup reopens the list and the current row is lost
    // with it. Stays null when there is no row to come back to.
    const Value student =
        s.QueryTranscript.IsOpen() && !s.QueryTranscript.IsEmpty() ? s.QueryTranscript["PersonID"] : Value();
    // Runs on a normal return and on an exception alike. It is declared after the values it refers
    // to, so they still exist when it runs. The work goes through Guard, as an exception leaving a
    // destructor would end the program.
    const auto chosenBack = qScopeGuard([&] {
        Guard(&s, [&] {
            (byGroup ? s.BtnGroup : s.BtnRoom)->click();
            s.EditStudyGroup->SetKey(studyGroup);
            s.EditClass->SetKey(classId);
            s.EditRoom->SetKey(room);
            // The subject must be back before TeacherNames, which returns with an empty suffix
            // when ChosenID is -1, and before OpenRegistrations. The suffix is looked up anew
            // because the steps have replaced it with those of other groups.
            s.ChosenID = subject;
            s.EditCode->setText(code);
            s.LabelName->setText(subjectName);
            TeacherNames();
            s.OpenRegistrations();
            if (!student.IsNull())
                s.QueryTranscript.Locate({{"PersonID", student}});
        });
    });
    // SelectGroup sets the subject's name but not its code, so the user's code would otherwise
    // stand beside the names of other subjects during the run.
    s.EditCode->clear();
    // The query joins RegBStudyGroup with an inner join, so results with StudyGroupID 0, those of
    // a class and room, are found only if that table has a row 0.
    const Records groups = Dm().Db().Select(TeachAllSql, {{"AcademicYear", s.Year()}, {"TermID", s.TermID()}});
    Batch batch;
    batch.Count = int(groups.size());
    batch.Running = ExportAllRunning;
    batch.Finished = ExportFinished;
    batch.Stopped = "การส่งออกหยุดที่";
    batch.Name = [&groups](int index) {
        const Record& row = groups[index];
        return row["SubjectCode"].AsString() + " " +
               (row["StudyGroupID"].AsInt() != 0 ? row["StudyGroupName"].AsString()
                                                 : row["ClassSName"].AsString() + "." + row["RoomName"].AsString());
    };
    int written = 0;
    // Order matters: SelectGroup sets the subject and boxes that TeacherNames queries by, and the
    // suffix from TeacherNames then goes into both the file name and the title.
    batch.Step = [&](int index) {
        const Record& row = groups[index];
        const int group = row["StudyGroupID"].AsInt();
        SelectGroup(s.Year(), s.TermID().AsInt(), row["SubjectID"].AsInt(), group, row["ClassID"].AsInt(),
                    row["RoomID"].AsInt());
        TeacherNames();
        if (s.QueryTranscript.IsOpen() && !s.QueryTranscript.IsEmpty()) {
            const QString where = group != 0 ? row["StudyGroupName"].AsString()
                                             : row["ClassSName"].AsString() + "." + row["RoomName"].AsString();
            const QString name =
                ResultsFileName(row["SubjectCode"].AsString(), row["CurriculumID"].AsString(), where, TeacherSuffix);
            // The record is passed because the code box is empty during the run; Title takes the
            // code, name and group from it instead.
            WriteResultsWorkbook(QDir(folder).filePath(name), &row);
            ++written;
        }
        // A group whose list is closed or empty counts as done too. It gets no workbook and does
        // not raise `written`.
        return true;
    };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    // After a stopped run the status is left as RunBatch set it, and the summary is not shown.
    if (!outcome.Stopped)
        PanelTransfer->SetStatus(QString("%1: แบบกรอกคะแนน %2 แฟ้ม อยู่ในโฟลเดอร์ %3")
                                     .arg(ExportFinished)
                                     .arg(written)
                                     .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
    return outcome;
}

// Stores one file into the list on screen. With AllSubjects false, ReadWorkbook does not use the
// file's key to choose a group, and it throws on an unreadable file instead of returning a
// message.
void ResultsCommands::ImportCurrent(const QString& file)
{
    AllSubjects = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus(ImportRunning);
    PanelTransfer->SetOverall(0, 1);
    try {
        // False means that the file was refused and ReadResultsWorkbook has already shown the
        // reason, so only the status is left to set. A file stored with some values kept returns
        // true and ends as finished.
        if (!ReadResultsWorkbook(file)) {
            PanelTransfer->SetStatus("ไม่ได้นำเข้าแฟ้ม " + QFileInfo(file).fileName());
            return;
        }
    } catch (...) {
        // The text can say that nothing was saved because ReadWorkbook stores a file's rows in one
        // transaction.
        PanelTransfer->SetStatus("การนำเข้าไม่สำเร็จ ไม่มีการบันทึกผลจากแฟ้ม " + QFileInfo(file).fileName());
        throw;
    }
    PanelTransfer->SetStatus(ImportFinished);
    PanelTransfer->SetOverall(1);
}

// Reads files of different groups in one run. With AllSubjects set, ReadWorkbook picks the group
// from each file's key and moves the screen to it before storing.
BatchOutcome ResultsCommands::ImportAll(const QStringList& files)
{
    AllSubjects = true;
    Screen_.EditCode->clear();
    Batch batch;
    batch.Count = int(files.size());
    batch.Running = ImportAllRunning;
    batch.Finished = ImportFinished;
    batch.Stopped = "การนำเข้าหยุดที่แฟ้ม";
    // Each teacher's file stands alone: one that is refused is named in the log with its reason, and the next is read.
    batch.GoesOn = true;
    batch.Name = [&files](int index) { return QFileInfo(files[index]).fileName(); };
    batch.Step = [&](int index) {
        const WorkbookRead read = ReadWorkbook(files[index]);
        // A stored file is logged as well when some of its values were kept; the words for "not
        // imported" are added only for a refused one.
        if (!read.Said.isEmpty())
            PanelTransfer->Log(QFileInfo(files[index]).fileName() + (read.Stored ? " " : " ไม่ได้นำเข้า: ") + read.Said);
        return read.Stored;
    };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    // Of 10 files with 2 refused, this says 10 read, 2 skipped and 8 stored. The sum comes from
    // the outcome and not from files.size(), as a run may end before the last file.
    PanelTransfer->SetStatus(QString("%1 อ่าน %2 แฟ้ม ข้าม %3 แฟ้ม บันทึกผล %4 แฟ้ม")
                                 .arg(ImportFinished)
                                 .arg(outcome.Done + outcome.Skipped)
                                 .arg(outcome.Skipped)
                                 .arg(outcome.Done));
    // Unlike ExportAll, this does not bring back the user's earlier choice: the screen is left
    // without a subject, not on the group of the last file.
    CloseLists();
    return outcome;
}

void ResultsCommands::BtnExport1Click()
{
    // A row being typed is settled first: the commands reopen or rewrite the list under it.
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = false;
    // Must come before ProposedName, which puts the suffix into the suggested file name;
    // ExportCurrent later uses the same suffix in the title.
    TeacherNames();
    QFileDialog dialog(&Screen_, QString("สร้าง%1 Microsoft Excel").arg(ResultsBookName), KeptFolder(BooksFolder),
                       Filter);
    dialog.setObjectName("SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets ".xls", the one format that the filter offers.
    dialog.setDefaultSuffix("xls");
    dialog.selectFile(ProposedName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Kept before the export runs, so the next dialog opens here even if the export fails.
    KeepFolder(BooksFolder, QFileInfo(dialog.selectedFiles().front()).absolutePath());
    ExportCurrent(dialog.selectedFiles().front());
}

void ResultsCommands::BtnExportAllClick()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = true;
    const QString folder = AskFolder(&Screen_, "เลือกโฟลเดอร์ที่เก็บแบบกรอกคะแนนทุกรายวิชา", BooksFolder);
    // An empty folder means that none was chosen, and nothing is run.
    if (!folder.isEmpty())
        ExportAll(folder);
}

void ResultsCommands::BtnImport1Click()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = false;
    QFileDialog dialog(&Screen_, "เลือกแฟ้มข้อมูล Microsoft Excel", KeptFolder(BooksFolder), Filter);
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    KeepFolder(BooksFolder, QFileInfo(dialog.selectedFiles().front()).absolutePath());
    // The file goes into the group on screen, whichever group it was made for; what can refuse it
    // there is a code in column A that differs from the student's at that position.
    ImportCurrent(dialog.selectedFiles().front());
}

void ResultsCommands::BtnImportAllClick()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = true;
    QFileDialog dialog(&Screen_, "เลือกแฟ้มข้อมูล Microsoft Excel", KeptFolder(BooksFolder), Filter);
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Several files can be picked here, in contrast to the import of the current subject.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The first file's folder stands for the whole selection.
    KeepFolder(BooksFolder, QFileInfo(dialog.selectedFiles().front()).absolutePath());
    ImportAll(dialog.selectedFiles());
}

} // namespace pelorin
