/*
 * Shows the export screen, gathers the user's choices and starts the export on the transfer
 * runner. The radio buttons decide the kind, and Kind is asked anew wherever it matters, so page,
 * button, path dialog and choice follow the same answer. Start checks rights and dates, asks for
 * the path, copies the widgets into an ExportChoice and hands it to the runner. From then on a
 * timer calls ShowProgress, and the runner's Finished callback shows the last state and frees the
 * buttons again. OpenData fills the lists the choices are read from.
 */
#include "transfer/gpaexport/GpaExportFrame.h"

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/base/Error.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/FolderDialog.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/DateText.h"
#include "transfer/TransferBand.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace pelorin {

using gpa::ExportKind;

// The position is what counts: Choice passes the index on and OpenData selects by index, so a new
// entry belongs at the end and the order has to stay.
const QStringList GpaExportFrame::Courses = {"แกนกลางการศึกษาขั้นพื้นฐาน", "วิทยาลัยนาฎศิลป์", "พระปริยัติธรรมแผนกสามัญศึกษา",
                                             "อิสลามศึกษา"};

namespace {

// Holds a class's curriculum beside its ClassID, which addItem puts under Qt::UserRole; the offset
// of one keeps the two apart.
constexpr int CurriculumRole = Qt::UserRole + 1;

// The object name is a parameter so that each start button can be found and styled apart, while
// icon, size and width stay the same for all three.
QToolButton* NewStartButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = CommandButton(new QToolButton(parent));
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(QIcon(":/art/upload.svg"));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(150);
    return button;
}

QLabel* Caption(const char* name, const QString& text, QWidget* parent)
{
    return Named(new QLabel(text, parent), name);
}

// Fails in two cases: the text could not be read, and then the reader's own Problem is shown, or
// there is no problem but no valid date either, as with an empty box, and then the user is told
// which form to type. The caption goes in front, since the screen has more than one date.
QDate ReadDate(const QLineEdit* box, const QString& caption)
{
    const TypedDate typed = ReadDateText(box->text());
    if (!typed.Problem.isEmpty() || !typed.Date.isValid())
        throw Error(
            caption + " ไม่ถูกต้อง: " +
            (typed.Problem.isEmpty() ? QString("ยังไม่ได้ใส่วันที่ พิมพ์วันที่เป็น วว/ดด/ปปปป (พ.ศ.) แล้วส่งออกใหม่") : typed.Problem));
    return typed.Date;
}

} // namespace

// Every widget starts as a child of the screen; adding the layouts later moves some of them into
// the pages. The Make functions only arrange what the initialiser list has created, so a widget
// has to be created here before any of them uses it.
GpaExportFrame::GpaExportFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), EditDepartment(Named(new QRadioButton("ส่งต้นสังกัด", this), "EditDepartment")),
      EditGPA(Named(new QRadioButton("ส่งออกโปรแกรม GPA", this), "EditGPA")),
      EditOBEC(Named(new QRadioButton("ส่ง ทปอ.", this), "EditOBEC")),
      EditOPEC(Named(new QRadioButton("ส่ง สช.", this), "EditOPEC")),
      EditPP3(Named(new QRadioButton("ส่ง ปพ.3", this), "EditPP3")),
      PageControl(Named(new QStackedWidget(this), "PageControl")), EditYear(Named(new QSpinBox(this), "EditYear")),
      EditClass(Named(new QComboBox(this), "EditClass")), EditCourseID(Named(new QComboBox(this), "EditCourseID")),
      EditClassEx(Named(new QComboBox(this), "EditClassEx")),
      EditCurriculumID(Named(new QComboBox(this), "EditCurriculumID")),
      EditFlag(Named(new QComboBox(this), "EditFlag")), Label4(Caption("Label4", "ปีการศึกษา", this)),
      Label6(Caption("Label6", "ชั้น", this)), Label1(Caption("Label1", "หลักสูตร", this)),
      LabelPermit(Caption("LabelPermit", "อนุมัติจบ ณ วันที่", this)), LabelFlag(Caption("LabelFlag", "การจบ", this)),
      Edit5Term(Named(new QRadioButton("5 ภาค", this), "Edit5Term")),
      Edit6Term(Named(new QRadioButton("6 ภาค", this), "Edit6Term")), EditDate(Named(new QLineEdit(this), "EditDate")),
      EditPP3Date(Named(new QLineEdit(this), "EditPP3Date")),
      EditExportM6(Named(new QCheckBox("ส่งออกเฉพาะชั้น", this), "EditExportM6")),
      BtnDepartment(NewStartButton("BtnDepartment", "ส่ง ทปอ.", this)),
      BtnGPA(NewStartButton("BtnGPA", "ส่งออกโปรแกรม GPA57", this)),
      BtnPP3(NewStartButton("BtnPP3", "ส่งออก ปพ.3", this)), LabelStatus(Caption("LabelStatus", "-", this)),
      ProgressBarProcess(Named(new QProgressBar(this), "ProgressBarProcess")),
      RichLoad(Named(new QPlainTextEdit(this), "RichLoad")), Watch_(new QTimer(this))
{
    setObjectName("FrameSystemExportToGPA");
    setStyleSheet(ChoiceFocusLook());
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner.setObjectName("TransferRunner");
    Runner.setParent(this);

    QWidget* kindPanel = MakeKindChooser();
    // Comes before MakePages, which fixes the page height from the size of the widgets set up
    // here.
    SetUpChoices();
    QLayout* common = MakeYearRow();
    MakePages();
    QLayout* status = MakeStatusRow();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(kindPanel);
    layout->addLayout(common);
    layout->addWidget(PageControl);
    layout->addLayout(status);
    layout->addWidget(ProgressBarProcess);
    layout->addWidget(RichLoad, 1);

    FollowRunner();
    // Page 0 agrees with the kind checked in MakeKindChooser, whose handler has not run because it
    // was connected afterwards.
    PageControl->setCurrentIndex(0);
}

QWidget* GpaExportFrame::MakeKindChooser()
{
    // Checked before the handlers are connected: at open every chooser is enabled.
    EditOBEC->setChecked(true);
    // The group keeps the five kinds exclusive among themselves, apart from the two term buttons,
    // which have a group of their own.
    auto* kinds = new QButtonGroup(this);
    auto* kindPanel = Named(new QWidget(this), "PanelPage");
    auto* kindLayout = new QHBoxLayout(kindPanel);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* kind : {EditDepartment, EditGPA, EditOBEC, EditOPEC, EditPP3}) {
        kinds->addButton(kind);
        kindLayout->addWidget(kind);
        connect(kind, &QRadioButton::toggled, this, [this, kind](bool on) {
            // A change of kind toggles two buttons, the one going off and the one going on; only
            // the second acts, so ChooseKind runs once for each change.
            if (on)
                Guard(this, [this] { ChooseKind(); });
        });
    }
    kindLayout->addStretch();
    return kindPanel;
}

void GpaExportFrame::SetUpChoices()
{
    // The spin box holds any value it is given within this range: a year of 0 in the run state
    // would show as 2400.
    EditYear->setRange(2400, 2700);
    EditYear->setMinimumWidth(70);
    EditCourseID->addItems(Courses);
    EditFlag->addItems({"จบปกติ", "จบภาคฤดูร้อน", "จบไม่พร้อมรุ่น"});
    for (QComboBox* list : {EditClass, EditClassEx, EditCurriculumID, EditCourseID, EditFlag})
        list->setMinimumWidth(150);
    // Has to follow the loop above, which has just given these two lists 150 as well.
    EditClass->setMinimumWidth(110);
    EditClassEx->setMinimumWidth(110);
    EditExportM6->setToolTip("ส่งออกเฉพาะชั้นที่ระบุเท่านั้น");
    EditExportM6->setChecked(true);
    // The box was checked before this connection and the list starts enabled, so the two agree
    // without a first signal.
    connect(EditExportM6, &QCheckBox::toggled, EditClassEx, &QWidget::setEnabled);
    for (QLineEdit* date : {EditDate, EditPP3Date}) {
        date->setPlaceholderText("วว/ดด/ปปปป");
        date->setMaximumWidth(110);
    }
    auto* terms = new QButtonGroup(this);
    terms->addButton(Edit5Term);
    terms->addButton(Edit6Term);
    Edit5Term->setChecked(true);
    // The approval date and the kind of graduation count only for six terms. Listening to one
    // button is enough, as the group turns it off when the other is chosen.
    connect(Edit6Term, &QRadioButton::toggled, this, [this](bool six) {
        for (QWidget* widget : std::initializer_list<QWidget*>{LabelPermit, EditDate, LabelFlag, EditFlag})
            widget->setEnabled(six);
    });
    // Sets the starting state by hand: five terms is already chosen, so Edit6Term has sent no
    // signal that would disable these.
    for (QWidget* widget : std::initializer_list<QWidget*>{LabelPermit, EditDate, LabelFlag, EditFlag})
        widget->setEnabled(false);
}

QLayout* GpaExportFrame::MakeYearRow()
{
    auto* common = new QHBoxLayout;
    common->addWidget(Label4);
    common->addWidget(EditYear);
    common->addSpacing(12);
    common->addWidget(Label6);
    common->addWidget(EditClass);
    common->addSpacing(12);
    common->addWidget(Label1);
    common->addWidget(EditCourseID);
    common->addStretch();
    return common;
}

// Builds the three pages and connects the start buttons. A page is reached by its index alone, so
// the order in which the pages are added has to match the numbers in ChooseKind: 0 department, 1
// GPA, 2 PP3.
void GpaExportFrame::MakePages()
{
    auto* department = Named(new QWidget(PageControl), "TabDepartment");
    auto* departmentLayout = new QGridLayout(department);
    departmentLayout->addWidget(Edit5Term, 0, 0);
    departmentLayout->addWidget(Edit6Term, 0, 1);
    departmentLayout->addWidget(LabelPermit, 0, 2);
    departmentLayout->addWidget(EditDate, 0, 3);
    departmentLayout->addWidget(LabelFlag, 0, 4);
    departmentLayout->addWidget(EditFlag, 0, 5);
    departmentLayout->addWidget(Caption("Label8", "*กรณึ 6 ภาค ต้องกำหนดวันอนุมัติจบ", department), 1, 0, 1, 6);
    departmentLayout->setColumnStretch(6, 1);
    departmentLayout->addWidget(BtnDepartment, 0, 7, 2, 1);
    auto* gpaPage = Named(new QWidget(PageControl), "TabGPA");
    auto* gpaLayout = new QHBoxLayout(gpaPage);
    gpaLayout->addWidget(EditExportM6);
    gpaLayout->addWidget(EditClassEx);
    gpaLayout->addStretch();
    gpaLayout->addWidget(BtnGPA);
    auto* pp3 = Named(new QWidget(PageControl), "TabPP3");
    auto* pp3Layout = new QHBoxLayout(pp3);
    pp3Layout->addWidget(Caption("Label5", "หลักสูตร", pp3));
    pp3Layout->addWidget(EditCurriculumID);
    pp3Layout->addSpacing(12);
    pp3Layout->addWidget(Caption("Label2", "อนุมัติจบ ณ วันที่", pp3));
    pp3Layout->addWidget(EditPP3Date);
    pp3Layout->addStretch();
    pp3Layout->addWidget(BtnPP3);
    for (QWidget* page : {department, gpaPage, pp3})
        PageControl->addWidget(page);
    // The department page has two rows and the others one; a height fixed to it keeps the widgets
    // below from moving when the page changes.
    PageControl->setFixedHeight(department->sizeHint().height());

    // One handler serves all three buttons, because Start works out the kind from the radio
    // buttons and not from the button pressed.
    for (QToolButton* button : {BtnDepartment, BtnGPA, BtnPP3})
        OnSignal(button, &QToolButton::clicked, this, [this] { Start(); });
}

QLayout* GpaExportFrame::MakeStatusRow()
{
    // A range of 0 to 0 would make Qt show a busy bar, so an idle bar gets 0 to 1 with the value
    // 0.
    ProgressBarProcess->setRange(0, 1);
    ProgressBarProcess->setValue(0);
    LabelStatus->setWordWrap(true);
    // What the database and the files hold reaches the status as it reads, never as markup.
    LabelStatus->setTextFormat(Qt::PlainText);
    auto* status = new QHBoxLayout;
    status->addWidget(Caption("Label3", "สถานะการถ่ายโอนข้อมูล", this));
    status->addWidget(LabelStatus, 1);
    RichLoad->setReadOnly(true);
    // Each log line stays on one row, however long a path in it is; the box scrolls sideways
    // instead.
    RichLoad->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichLoad->setFont(UiFont(10));
    return status;
}

// Connects the screen to the runner: the timer shows a run while it lasts, and Finished closes it.
void GpaExportFrame::FollowRunner()
{
    Watch_->setObjectName("TimerMain");
    connect(Watch_, &QTimer::timeout, this, [this] { ShowProgress(); });
    Runner.Finished = [this] {
        // The order matters: once the timer has stopped, one more ShowProgress fetches the lines
        // and the status that came after the last tick, and only then can a new run be started.
        Watch_->stop();
        ShowProgress();
        EnableButtons();
    };
}

// The callback holds a pointer to this screen, so it is taken away before the widgets it would
// touch are destroyed.
GpaExportFrame::~GpaExportFrame()
{
    Runner.Finished = {};
}

// Leaving is the runner's question, since a run in progress is what stands in the way, not unsaved
// input.
void GpaExportFrame::AskSave()
{
    Runner.CheckLeave();
}

// The PP3 button stays as it is, because Start lets a user with read-only rights send that list.
// The flag is kept so that EnableButtons does not open the other two after a run.
void GpaExportFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnGPA->setEnabled(false);
    BtnDepartment->setEnabled(false);
}

// Fills the lists from the database and the fields from the run state. Each list is emptied first,
// so a second call does not double its entries.
void GpaExportFrame::OpenData()
{
    Connection& db = Dm().Db();
    const RunState& state = Dm().State;
    const Record school = db.First("SELECT Department FROM VRegExportSchool ORDER BY SchoolID");
    // The performing-arts colleges keep their own curriculum in the GPA program.
    if (school["Department"].AsString() == "didoัduัziิvaัdudิor์")
        EditCourseID->setCurrentIndex(1);
    for (QComboBox* list : {EditClass, EditClassEx})
        list->clear();
    // The join takes no column from the curriculum table; it leaves out classes whose curriculum
    // does not exist. Both class lists get the same rows, each with its ClassID and, under
    // CurriculumRole, its curriculum.
    for (const Record& row : db.Select("SELECT c.ClassID, c.ClassSName, c.CurriculumID FROM RegBClass c "
                                       "JOIN RegBCurriculum u ON u.CurriculumID = c.CurriculumID "
                                       "WHERE c.ActiveStatus = 1 ORDER BY c.ClassID"))
        for (QComboBox* list : {EditClass, EditClassEx}) {
            list->addItem(row["ClassSName"].AsString(), row["ClassID"].AsInt());
            list->setItemData(list->count() - 1, row["CurriculumID"].AsInt(), CurriculumRole);
        }
    // Proposes the last class by ClassID. With no active class the index becomes -1, which means
    // no selection, and Choice then passes -1 as ClassEx.
    EditClass->setCurrentIndex(EditClass->count() - 1);
    EditClassEx->setCurrentIndex(EditClassEx->count() - 1);
    EditCurriculumID->clear();
    for (const Record& row : db.Select(
             "SELECT CurriculumID, CurriculumName FROM RegBCurriculum WHERE ActiveStatus = 1 ORDER BY CurriculumID"))
        EditCurriculumID->addItem(row["CurriculumName"].AsString(), row["CurriculumID"].AsInt());
    EditDate->setText(DateText(state.PermitDate));
    EditPP3Date->setText(DateText(state.PermitDate));
    EditYear->setValue(state.AcademicYear);
    EditYear->setFocus();
}

// Brings page, button text and enabled fields in line with the kind. Two kinds share a page and
// its button, so the button is renamed: choosing Opec shows page 1 and gives BtnGPA the text of
// that office. PP3 has its page to itself and needs no new text.
void GpaExportFrame::ChooseKind()
{
    const ExportKind kind = Kind();
    const bool department = kind == ExportKind::Department || kind == ExportKind::Obec;
    PageControl->setCurrentIndex(department ? 0 : kind == ExportKind::PP3 ? 2 : 1);
    if (kind == ExportKind::Department)
        BtnDepartment->setText("ส่งต้นสังกัด");
    else if (kind == ExportKind::Obec)
        BtnDepartment->setText("ส่ง ทปอ.");
    else if (kind == ExportKind::Gpa57)
        BtnGPA->setText("ส่งออกโปรแกรม GPA57");
    else if (kind == ExportKind::Opec)
        BtnGPA->setText("ส่งออก สช.");
    // Only the department export lets the user pick this class, and PP3 has no use for the year or
    // the course.
    for (QWidget* widget : std::initializer_list<QWidget*>{Label6, EditClass})
        widget->setEnabled(kind == ExportKind::Department);
    for (QWidget* widget : std::initializer_list<QWidget*>{Label4, EditYear, Label1, EditCourseID})
        widget->setEnabled(kind != ExportKind::PP3);
}

ExportKind GpaExportFrame::Kind() const
{
    if (EditGPA->isChecked())
        return ExportKind::Gpa57;
    if (EditDepartment->isChecked())
        return ExportKind::Department;
    if (EditOPEC->isChecked())
        return ExportKind::Opec;
    // Obec is the answer when none of the other four is checked, so there is always a kind.
    return EditPP3->isChecked() ? ExportKind::PP3 : ExportKind::Obec;
}

// Groups the kinds as ChooseKind groups the pages; a new kind has to be added to both.
QToolButton* GpaExportFrame::StartButton() const
{
    const ExportKind kind = Kind();
    return kind == ExportKind::Department || kind == ExportKind::Obec ? BtnDepartment
           : kind == ExportKind::PP3                                  ? BtnPP3
                                                                      : BtnGPA;
}

// Copies the whole screen into plain values, so the worker never has to read a widget from its own
// thread. Throws when a date that the chosen kind needs cannot be read.
gpa::ExportChoice GpaExportFrame::Choice(const QString& path) const
{
    gpa::ExportChoice choice;
    choice.Kind = Kind();
    choice.Path = path;
    choice.AcademicYear = EditYear->value();
    // An empty selection has index -1, which is raised to 0, so the value stays a position in
    // Courses.
    choice.Course = std::max(0, EditCourseID->currentIndex());
    choice.ClassID = EditClass->currentData().toInt();
    choice.ClassCurriculumID = EditClass->currentData(CurriculumRole).toInt();
    choice.Term5 = Edit5Term->isChecked();
    // The date is read only where it is used; otherwise a bad text in a disabled box would stop an
    // export that does not need it.
    if (!choice.Term5 && (choice.Kind == ExportKind::Department || choice.Kind == ExportKind::Obec))
        choice.PermitDate = ReadDate(EditDate, LabelPermit->text());
    choice.Flag = std::max(0, EditFlag->currentIndex());
    choice.OneClass = EditExportM6->isChecked();
    // With nothing selected, toInt would give 0, which could pass for a ClassID; -1 keeps that
    // case apart.
    choice.ClassEx = EditClassEx->currentIndex() < 0 ? -1 : EditClassEx->currentData().toInt();
    choice.ClassExCurriculumID = EditClassEx->currentData(CurriculumRole).toInt();
    if (EditCurriculumID->currentIndex() >= 0)
        choice.CurriculumID = EditCurriculumID->currentData().toInt();
    if (choice.Kind == ExportKind::PP3)
        choice.PP3Date = ReadDate(EditPP3Date, "อนุมัติจบ ณ วันที่");
    choice.SchoolCode = Dm().State.SchoolCode;
    return choice;
}

// Returns a folder for GPA57 and Opec and a file for the other kinds, matching what
// ExportChoice::Path means for each. An empty result means the user cancelled.
QString GpaExportFrame::AskPath()
{
    const ExportKind kind = Kind();
    const QString proposed = Dm().State.SchoolCode.isEmpty() ? "0000000000" : Dm().State.SchoolCode;
    // The office's files go where the last export went, at first the documents folder: never beside the database.
    const char* const kept = "Exports/Folder";
    if (kind == ExportKind::Gpa57 || kind == ExportKind::Opec) {
        return AskFolder(this, "เลือกโฟลเดอร์ที่เก็บแฟ้มส่งออก", kept);
    }
    const bool text = kind == ExportKind::Department;
    QFileDialog dialog(this);
    dialog.setObjectName(text ? "DialogSaveTxt" : "DialogSaveXls");
    dialog.setWindowTitle(text ? "เลือกแฟ้มข้อมูลส่งออก GPA" : "เลือกแฟ้มข้อมูลส่งออก สพฐ.");
    dialog.setNameFilter(text ? "Text Documents (*.txt)" : "Excel Workbook (*.xlsx)");
    // Added when the name has no suffix: the proposed 0000000000 comes back as 0000000000.txt for
    // the department and 0000000000.xlsx otherwise.
    dialog.setDefaultSuffix(text ? "txt" : "xlsx");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The export replaces the file it is given, as the offices expect; the dialog asks nothing more.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(KeptFolder(kept));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The folder is remembered only after the dialog was accepted, so cancelling leaves the
    // earlier one in place.
    KeepFolder(kept, QFileInfo(dialog.selectedFiles().front()).absolutePath());
    return dialog.selectedFiles().front();
}

// Runs its checks from the cheapest to the one that asks the user: rights, a run already going,
// the dates, then the path. Every refusal is thrown before the log is cleared, except the runner's
// own at the end.
void GpaExportFrame::Start()
{
    // The rights hold for the run itself, whatever enabled its button: without the right nothing goes out, and a
    // user who may only look sends the PP3 list alone.
    if (Level() != FullAccess && (Level() == NoAccess || Kind() != ExportKind::PP3))
        throw Error(Level() == NoAccess ? NoPermissionRefusal : ReadOnlyRefusal);
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    // A date that cannot be read stops the start before a dialog is shown.
    Choice({});
    const QString path = AskPath();
    if (path.isEmpty()) {
        LabelStatus->setText(Cancelled);
        return;
    }
    const gpa::ExportChoice choice = Choice(path);
    // The box and Logged_ are reset together: the position counts lines of the new run's log, and
    // an old value would skip its first lines.
    RichLoad->clear();
    Logged_ = 0;
    // The lines of the files are theirs alone: the box shows the run's log, a line a file.
    const auto shown = std::make_shared<gpa::ShownLines>();
    const bool started = Runner.Start(
        Dm().Db(), [choice, shown](TransferContext& context) { gpa::ExportToGpa(context, choice, *shown); });
    // The runner has the last word, even though AnyRunning was asked earlier, as time has passed
    // in the dialog since then.
    if (!started)
        throw Error(TransferRunner::Refused);
    // All three are disabled whatever the kind, because the user can still change the kind while
    // the run goes on. Finished enables them again.
    BtnDepartment->setEnabled(false);
    BtnGPA->setEnabled(false);
    BtnPP3->setEnabled(false);
    Watch_->start(200);
}

// PP3 is opened for everyone and the other two only without the read-only flag, the same split
// that MakeReadOnly makes.
void GpaExportFrame::EnableButtons()
{
    BtnPP3->setEnabled(true);
    BtnDepartment->setEnabled(!ReadOnly_);
    BtnGPA->setEnabled(!ReadOnly_);
}

// Adds only the log lines that are new since the last call: with Logged_ at 3 and two new lines,
// those two are appended and Logged_ becomes 5. Called by the timer during a run and once more by
// Finished.
void GpaExportFrame::ShowProgress()
{
    const TransferProgress& progress = Runner.Progress();
    const QStringList lines = progress.LinesFrom(Logged_);
    Logged_ += int(lines.size());
    for (const QString& line : lines)
        RichLoad->appendPlainText(line);
    // The lower limit of 1 keeps the bar from turning busy while the run has not yet set its
    // maximum.
    ProgressBarProcess->setRange(0, std::max(1, progress.RecordCount.load()));
    ProgressBarProcess->setValue(progress.Record);
    // The failure is asked for only once the run has ended; until then the status line shows the
    // run's own status.
    const QString failure = Runner.IsRunning() ? QString() : Runner.Failure();
    LabelStatus->setText(failure.isEmpty() ? progress.Status() : "การส่งออกข้อมูลหยุดกลางคัน: " + failure);
    // The empty style takes back the red of an earlier failed run.
    LabelStatus->setStyleSheet(failure.isEmpty() ? QString() : "color: rgb(192,0,0);");
}

// Callers get the screen as a plain Frame and need not include its class.
Frame* NewExportToGpaScreen(Shell& shell, QWidget* owner)
{
    return new GpaExportFrame(shell, owner);
}

} // namespace pelorin
