/*
 * Writes the loaded teaching group's scores to an .xls form and reads filled forms back, for one
 * group or as a batch over many. The buttons made by MakeFormButtons ask for the path, then call
 * the single or the all-groups method; these first call Settle and give up if it fails, then set
 * AllGroupsMode and report on PanelTransfer. WriteScoreForm works from the open queries and not
 * from arguments, so the batch export drives the screen itself, putting a group on the bar and
 * loading it before writing. Both batch runs end in ForgetSubject.
 */
#include "assessment/AssessmentFrame.h"
#include "assessment/ScoreForm.h"
#include "assessment/ScoreFormReader.h"

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/base/Files.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/FolderDialog.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Messages.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace pelorin {
namespace {

const char* const FormFilter = "Microsoft Excel Files 2003 (*.xls)";
/// The score forms' dialogs start where the last form was written or read, at first the documents folder.
const char* const FormsFolder = "ScoreForms/Folder";

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Every teaching group of a term, with the names that its form's title and file name need. A group without a
// main teacher keeps its row, with an empty name.
const char* const TeachAllSql =
    "SELECT RegTTeach.SubjectID, RegTTeach.StudyGroupID, RegTTeach.ClassID, RegTTeach.RoomID, "
    "RegMSubject.SubjectCode, RegMSubject.SubjectName, RegMSubject.CurriculumID, RegBClass.ClassSName, "
    "RegBClass.CurriculumID AS ClassCurriculumID, RegBRoom.RoomName, RegBStudyGroup.StudyGroupName, "
    "ComMPerson.FirstName || ' ' || ComMPerson.LastName AS TeachName "
    "FROM (((((RegTTeach INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTeach.SubjectID) "
    "LEFT JOIN RegBClass ON RegBClass.ClassID = RegTTeach.ClassID) "
    "LEFT JOIN RegBRoom ON RegBRoom.RoomID = RegTTeach.RoomID) "
    "LEFT JOIN RegBStudyGroup ON RegBStudyGroup.StudyGroupID = RegTTeach.StudyGroupID) "
    "LEFT JOIN ComMPerson ON ComMPerson.PersonID = RegTTeach.PersonID) "
    "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.TermID = :TermID "
    "ORDER BY RegMSubject.SubjectCode COLLATE Thai, RegTTeach.StudyGroupID, RegTTeach.ClassID, RegTTeach.RoomID";

/// Disabled until EnableFormButtons finds a group to work on.
QPushButton* FormButton(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    QPushButton* button = NamedButton(name, caption, hint, parent);
    button->setEnabled(false);
    return button;
}

} // namespace

// Makes the buttons of one of two pages and fills different members for each: BtnExport2 and
// BtnImport2 for the short page, the other four for the full score page. EnableFormButtons goes
// through all six pointers, so both pages have to be made before it first runs.
QWidget* AssessmentFrame::MakeFormButtons(bool fullScorePage)
{
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Shared by the single-group buttons of both pages, so they propose the same name and folder.
    const auto exportOne = [this] {
        // The proposed name describes the group on the screen. DontConfirmOverwrite keeps the
        // dialog from asking about an existing file; the name chosen here is not yet final, as
        // ExportForm passes it through WithSuffix.
        const QString path = QFileDialog::getSaveFileName(
            this, "สร้างแบบนำเข้า Microsoft Excel", QDir(KeptFolder(FormsFolder)).filePath(FormFileName(Naming())),
            FormFilter, nullptr, QFileDialog::DontConfirmOverwrite);
        // An empty path means that the dialog was cancelled; the kept folder then stays as it was.
        if (path.isEmpty())
            return;
        // Kept before the export runs, so the next dialog starts here even if writing the form
        // throws.
        KeepFolder(FormsFolder, QFileInfo(path).absolutePath());
        ExportForm(path);
    };
    const auto importOne = [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, "เลือกแฟ้มข้อมูล Microsoft Excel", KeptFolder(FormsFolder), FormFilter);
        if (path.isEmpty())
            return;
        KeepFolder(FormsFolder, QFileInfo(path).absolutePath());
        ImportForm(path);
    };
    // The short page returns early and does not reach the event handlers at the end. They are
    // attached by the full score page alone and serve the buttons of both.
    if (!fullScorePage) {
        BtnExport2 = FormButton("BtnExport2", "สร้างแบบกรอกคะแนน", "สร้างแบบกรอกคะแนนด้วย Excel", box);
        BtnImport2 = FormButton("BtnImport2", "นำเข้าคะแนน", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel", box);
        OnSignal(BtnExport2, &QPushButton::clicked, this, exportOne);
        OnSignal(BtnImport2, &QPushButton::clicked, this, importOne);
        layout->addWidget(BtnExport2);
        layout->addWidget(BtnImport2);
        return box;
    }
    BtnExport1 = FormButton("BtnExport1", "วิชาปัจจุบัน", "สร้างแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", box);
    BtnExportAll = FormButton("BtnExportAll", "ทุกรายวิชา", "สร้างแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", box);
    BtnImport1 = FormButton("BtnImport1", "วิชาปัจจุบัน", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", box);
    BtnImportAll = FormButton("BtnImportAll", "ทุกรายวิชา", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", box);
    OnSignal(BtnExport1, &QPushButton::clicked, this, exportOne);
    OnSignal(BtnImport1, &QPushButton::clicked, this, importOne);
    OnSignal(BtnExportAll, &QPushButton::clicked, this, [this] {
        const QString folder = AskFolder(this, "เลือกโฟลเดอร์ที่เก็บแบบกรอกคะแนนทุกรายวิชา", FormsFolder);
        if (!folder.isEmpty())
            ExportAllForms(folder);
    });
    OnSignal(BtnImportAll, &QPushButton::clicked, this, [this] {
        const QStringList paths =
            QFileDialog::getOpenFileNames(this, "เลือกแฟ้มข้อมูล Microsoft Excel", KeptFolder(FormsFolder), FormFilter);
        if (paths.isEmpty())
            return;
        // The files of one dialog share a folder, so the first path stands for them all; the check
        // above makes sure that there is one.
        KeepFolder(FormsFolder, QFileInfo(paths.front()).absolutePath());
        ImportAllForms(paths);
    });
    // The tuples copy the button pointers, so this loop has to come after the assignments above.
    for (auto [caption, first, second] : {std::tuple{"สร้างแบบกรอกคะแนน", BtnExport1, BtnExportAll},
                                          std::tuple{"นำเข้าคะแนน", BtnImport1, BtnImportAll}}) {
        auto* label = new QLabel(caption, box);
        label->setStyleSheet("color: white;");
        layout->addWidget(label);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    // A group's buttons follow its students' rows: loaded, not empty, and open to changes.
    for (auto* event : {&QueryTranscript.AfterOpen, &QueryTranscript.AfterClose})
        *event += [this](DataSet&) { EnableFormButtons(); };
    return box;
}

void AssessmentFrame::EnableFormButtons()
{
    // IsOpen comes first, so the other two are asked of an open query alone. All three must hold
    // for export as well as import: a read-only group gets neither. Closing the query turns these
    // four buttons off again, while the two all-groups buttons depend on the user's rights and not
    // on a loaded group.
    const bool loaded = QueryTranscript.IsOpen() && !QueryTranscript.IsEmpty() && !QueryTranscript.IsReadOnly();
    for (QPushButton* button : {BtnExport1, BtnImport1, BtnExport2, BtnImport2})
        button->setEnabled(loaded);
    // The forms of every group are the office's work, never a teacher's.
    for (QPushButton* button : {BtnExportAll, BtnImportAll})
        button->setEnabled(Group.Rights.MayWorkAllGroups());
}

void AssessmentFrame::ForgetSubject()
{
    // After a run over many groups none of them is the screen's: the subject box and its name are empty.
    CloseScores();
    Bar->SetSubject(-1, {});
    EditSubject->clear();
}

void AssessmentFrame::Tell(const QString& text)
{
    // A notice quotes the form's own cells: a cell's tags are shown as typed, never laid out.
    ShowMessage(this, {.Title = "แบบกรอกคะแนน", .Text = text, .Name = "ScoreFormNotice"});
}

// Reads what the widgets show at the moment of the call, which fits the single form of the group
// on the screen. ExportAllForms does not use it: it fills FormNaming from database rows and sets
// AllGroups, which is left at its default here.
FormNaming AssessmentFrame::Naming() const
{
    FormNaming naming;
    naming.SubjectCode = EditSubject->text();
    naming.SubjectName = LabelSubjectName->text();
    naming.CurriculumID = EditCurriculum->Key().AsInt();
    naming.ByGroup = BtnGroup->isChecked();
    naming.StudyGroupName = EditStudyGroup->text();
    naming.ClassName = EditClass->text();
    naming.RoomName = EditRoom->text();
    naming.Spliter = Dm().State.Spliter;
    naming.Year = EditYear->value();
    naming.TermName = EditTerm->text();
    naming.Teacher = DBETeacherID->text();
    return naming;
}

void AssessmentFrame::WriteScoreForm(const QString& path, const QString& title)
{
    // The teaching row must exist, because its ids and full scores are read below. An open
    // QueryTranscript without rows passes this check; the callers see to that case, the buttons by
    // being disabled and the batch by skipping the group.
    if (!QueryTeach.IsOpen() || QueryTeach.IsEmpty() || !QueryTranscript.IsOpen())
        throw Error("ยังไม่ได้เลือกวิชาและกลุ่มที่จะสร้างแบบกรอกคะแนน");
    ProgressDetail->setRange(0, 100);
    ProgressDetail->setValue(0);
    // repaint draws at once instead of waiting for the event loop, which gets no turn while this
    // method runs.
    ProgressDetail->repaint();
    const Record& teach = QueryTeach.Current();
    ScoreFormContent content;
    content.Title = title;
    // The six ids of the teaching group, given by position: year, term, subject, study group,
    // class, room. They are all read as integers, so two of them swapped would still compile.
    content.Key = {teach["AcademicYear"].AsInt(), teach["TermID"].AsInt(),  teach["SubjectID"].AsInt(),
                   teach["StudyGroupID"].AsInt(), teach["ClassID"].AsInt(), teach["RoomID"].AsInt()};
    content.Setup = Setup();
    content.FullScores = SlotsOf(teach);
    // Five fixed fields, then those of the score, remedial and rating columns. Columns of other
    // kinds stay out of the students' rows in the form.
    QStringList fields{"PersonCode", "FirstName", "LastName", "SGradeID", "Comment"};
    for (const ScoreColumn& column : ScoreColumns())
        if (column.Kind == ScoreColumnKind::Score || column.Kind == ScoreColumnKind::Remedial ||
            column.Kind == ScoreColumnKind::Rating)
            fields << column.Field;
    for (int row = 0; row < QueryTranscript.Count(); ++row) {
        NamedValues values;
        for (const QString& field : fields)
            values.push_back({field, QueryTranscript.ValueAt(row, field)});
        content.Students.emplace_back(values);
    }
    // Maps grade ids to names, since the students' rows carry SGradeID and no name. Were an id to
    // come twice, the later row's name would win.
    for (int row = 0; row < QueryBGrade.Count(); ++row)
        content.GradeNames[QueryBGrade.ValueAt(row, "GradeID").AsInt()] =
            QueryBGrade.ValueAt(row, "GradeName").AsString();
    // ExportForm's path has been through WithSuffix already, while the batch passes a name from
    // FormFileName, so WithSuffix has to leave a finished name alone. The bar goes to 100 after
    // the file is saved, not before.
    MakeScoreForm(content).Save(WithSuffix(path, "xls"));
    ProgressDetail->setValue(100);
    ProgressDetail->repaint();
}

void AssessmentFrame::ExportForm(const QString& path)
{
    // The form takes the students' rows as stored.
    if (!Settle())
        return;
    AllGroupsMode = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus("กำลังส่งออกคะแนนผลการประเมิน");
    PanelTransfer->SetOverall(0, 1);
    // Worked out here as well, so that the closing message names the file as written and not as
    // typed.
    const QString written = WithSuffix(path, "xls");
    WriteScoreForm(written, FormTitle(Naming()));
    PanelTransfer->SetStatus(QString("ส่งออกคะแนนการประเมินเสร็จสิ้น: แบบกรอกคะแนนของนักเรียน %1 คน อยู่ที่ %2")
                                 .arg(QueryTranscript.Count())
                                 .arg(Shown(QFileInfo(written).absoluteFilePath())));
    PanelTransfer->SetOverall(1);
}

// True when a form was read; a failed Settle and an unread form both give false.
bool AssessmentFrame::ImportForm(const QString& path)
{
    if (!Settle())
        return false;
    AllGroupsMode = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus("กำลังนำเข้าคะแนนผลการประเมิน");
    PanelTransfer->SetOverall(0, 1);
    // No value means that the form was not read; a count of 0 still counts as read, and moves the
    // overall bar to 1.
    const std::optional<int> students = ReadScoreForm(path);
    PanelTransfer->SetStatus(students ? QString("นำเข้าคะแนนการประเมินเสร็จสิ้น: คะแนนของนักเรียน %1 คน จากแฟ้ม %2")
                                            .arg(*students)
                                            .arg(QFileInfo(path).fileName())
                                      : "ไม่ได้นำเข้าคะแนนจากแฟ้ม " + QFileInfo(path).fileName());
    PanelTransfer->SetOverall(students ? 1 : 0);
    return students.has_value();
}

// Loads the groups of the chosen year and term into the screen one after another and writes a form
// from each that has students. If Settle fails, it returns a default outcome before touching the
// mode, the subject box or the database.
BatchOutcome AssessmentFrame::ExportAllForms(const QString& folder)
{
    if (!Settle())
        return {};
    AllGroupsMode = true;
    EditSubject->clear();
    // Taken once, before the first step. The names are filled in the same order, so one index
    // serves both lists. The batch's lambdas refer to these locals, which holds because RunBatch
    // has returned before they go out of scope.
    const Records groups =
        Dm().Db().Select(TeachAllSql, {{"AcademicYear", EditYear->value()}, {"TermID", EditTerm->Key()}});
    std::vector<FormNaming> names;
    for (const Record& group : groups) {
        // A study group id other than 0 means a group of its own, and 0 a class and room: 7 gives
        // true, 0 gives false. The step reuses this value, so the file name and the loaded group
        // agree.
        const bool byGroup = group["StudyGroupID"].AsInt() != 0;
        names.push_back({.SubjectCode = group["SubjectCode"].AsString(),
                         .SubjectName = group["SubjectName"].AsString(),
                         .CurriculumID = group["CurriculumID"].AsInt(),
                         .ByGroup = byGroup,
                         .StudyGroupName = group["StudyGroupName"].AsString(),
                         .ClassName = group["ClassSName"].AsString(),
                         .RoomName = group["RoomName"].AsString(),
                         .Spliter = Dm().State.Spliter,
                         .Year = EditYear->value(),
                         .TermName = EditTerm->text(),
                         .Teacher = group["TeachName"].AsString(),
                         .AllGroups = true});
    }
    Batch batch;
    batch.Count = int(groups.size());
    batch.Running = "กำลังส่งออกผลการประเมินทุกรายวิชา";
    batch.Finished = "ส่งออกคะแนนการประเมินเสร็จสิ้น";
    batch.Stopped = "การส่งออกหยุดที่";
    batch.Name = [&names](int index) { return FormFileName(names[index]); };
    int written = 0;
    batch.Step = [&](int index) {
        const Record& group = groups[index];
        // Starts from the screen's own choice and replaces the fields that tell the groups apart;
        // the rest carries over from group to group.
        ScoreChoice choice = Choice();
        choice.ByGroup = names[index].ByGroup;
        choice.StudyGroupID = group["StudyGroupID"];
        choice.ClassID = group["ClassID"];
        choice.RoomID = group["RoomID"];
        // The class's curriculum, selected as ClassCurriculumID; names[index] holds the subject's,
        // which is a separate column.
        choice.CurriculumID = group["ClassCurriculumID"];
        // The order matters: LoadScores takes no arguments, so the group and the subject have to
        // be on the bar before it runs.
        Bar->Show(choice);
        Bar->SetSubject(group["SubjectID"].AsInt(), names[index].SubjectName);
        LoadScores();
        // A group without students, or one this user may not open, gets no form; the loader has said why.
        if (QueryTranscript.IsOpen() && !QueryTranscript.IsEmpty()) {
            WriteScoreForm(QDir(folder).filePath(FormFileName(names[index])), FormTitle(names[index]));
            ++written;
        }
        // True even when no form was written, since a skipped group is no failure. The counter
        // keeps the difference: 12 groups with 3 skipped make 12 steps and a closing message of 9
        // files.
        return true;
    };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    if (!outcome.Stopped)
        PanelTransfer->SetStatus(QString("%1: แบบกรอกคะแนน %2 แฟ้ม อยู่ในโฟลเดอร์ %3")
                                     .arg(batch.Finished)
                                     .arg(written)
                                     .arg(Shown(QFileInfo(folder).absoluteFilePath())));
    ForgetSubject();
    return outcome;
}

// Unlike the export, this puts no group on the bar: ReadScoreForm is given the path and nothing
// else.
BatchOutcome AssessmentFrame::ImportAllForms(const QStringList& paths)
{
    if (!Settle())
        return {};
    AllGroupsMode = true;
    EditSubject->clear();
    Batch batch;
    batch.Count = int(paths.size());
    batch.Running = "กำลังนำเข้าผลการประเมินทุกรายวิชา";
    batch.Finished = "นำเข้าคะแนนการประเมินเสร็จสิ้น";
    batch.Stopped = "การนำเข้าหยุดที่แฟ้ม";
    batch.Name = [&paths](int index) { return QFileInfo(paths[index]).fileName(); };
    int students = 0;
    batch.Step = [&](int index) {
        const std::optional<int> read = ReadScoreForm(paths[index]);
        // An unread form adds nothing to the total: forms with 30 and 28 students make 58. The
        // next line still tells it apart from a form read with 0 students, which returns true.
        students += read.value_or(0);
        return read.has_value();
    };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    // The totals are shown for a run that was not stopped; after a stop the status on the panel is
    // left as it is.
    if (!outcome.Stopped)
        PanelTransfer->SetStatus(
            QString("%1: %2 แฟ้ม คะแนนของนักเรียน %3 คน").arg(batch.Finished).arg(paths.size()).arg(students));
    ForgetSubject();
    return outcome;
}

} // namespace pelorin
