/*
 * Lets a user register a room's students for a term's subjects on a grid, keeping pending changes
 * in a PlanMatrix until they are saved. A change of room, term or plan ends in OpenGrid, which
 * loads the matrix and rebuilds the table from it; popup commands go through Apply, which sets
 * matrix cells and redraws them. The matrix is the source and the table its picture, with subjects
 * shifted right by the three name columns. Apply clears Saved_, and while it is false Settled and
 * AskSave ask about saving, unless the screen is read-only.
 */
#include "academic/RegisterPlanFrame.h"

#include "core/DataModule.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomBar.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTableWidget>

namespace pelorin {
namespace {

const char* const WholeRoom = "ชั้น/ห้อง";
const QColor RoomColour{0xC1, 0xFF, 0xC1};
const QColor GroupColour{0xFF, 0xC4, 0xC4};
// The student's code, first name and surname come before the subjects.
constexpr int NameColumns = 3;
const int NameWidths[NameColumns] = {60, 100, 110};
constexpr int SubjectWidth = 70;

} // namespace

// Courses is built on QueryBCourse and EditCourse on Courses. C++ initialises members in the order
// the class declares them, whatever the order here, so the header must keep these three in
// sequence.
RegisterPlanFrame::RegisterPlanFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(true, this)), Term(this), QueryBCourse(Dm().Db(), "QueryBCourse"),
      Courses(QueryBCourse, "CourseID", "CourseName"), EditCourse(new LookupBox(Courses, nullptr, {}, this)),
      BtnAll(new QRadioButton("ทั้งหมด", this)), BtnSelect(new QRadioButton("เฉพาะที่เลือก", this)),
      GridReg(new QTableWidget(this)), PopupMenu(new QMenu(this)),
      BtnSave(NamedButton("BtnSave", "จัดเก็บ", "จัดเก็บข้อมูล", this)),
      BtnCancel(NamedButton("BtnCancel", "ยกเลิก", "ยกเลิกการแก้ไขข้อมูล", this)), LabeRecordCoun(new QLabel("0", this))
{
    setObjectName("FrameDataRegisterPlan");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataRegisterPlan { background: #44484F; }" + PanelStyle());
    FindOnF5 = true;

    QueryBCourse.SetSql("SELECT CourseID, CourseName FROM RegMCourse WHERE AcademicYear = :AcademicYear AND "
                        "CurriculumID = :CurriculumID ORDER BY CourseID");
    QueryBCourse.SetReadOnly(true);
    EditCourse->setObjectName("EditCourse");
    EditCourse->SetClearable(false);
    EditCourse->setMinimumWidth(220);
    // Radio buttons of one parent exclude each other, so Apply needs to look at BtnAll alone.
    BtnAll->setObjectName("BtnAll");
    BtnAll->setChecked(true);
    BtnSelect->setObjectName("BtnSelect");
    PopupMenu->setObjectName("PopupMenu");
    LabeRecordCoun->setObjectName("LabeRecordCoun");
    LabeRecordCoun->setProperty("counter", true);
    LabeRecordCoun->setMinimumWidth(56);
    LabeRecordCoun->setAlignment(Qt::AlignCenter);

    GridReg->setObjectName("GridReg");
    GridReg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One rectangle of cells, as the popup's commands take it.
    GridReg->setSelectionMode(QAbstractItemView::ContiguousSelection);
    GridReg->verticalHeader()->hide();
    GridReg->verticalHeader()->setDefaultSectionSize(GridReg->fontMetrics().height() + 8);
    GridReg->horizontalHeader()->setDefaultSectionSize(SubjectWidth);
    GridReg->horizontalHeader()->setStyleSheet(HeaderStyle());
    GridReg->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this position in the viewport's coordinates, not the widget's;
    // mapping from GridReg itself would shift the menu by the header's height.
    connect(GridReg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(GridReg->viewport()->mapToGlobal(at)); });

    auto* selectors = new QHBoxLayout;
    selectors->addWidget(Bar);
    AddLabelled(selectors, "ภาคเรียน", Term.EditTerm);
    selectors->addStretch(1);
    auto* choices = new QHBoxLayout;
    AddLabelled(choices, "แผนการลงทะเบียน", EditCourse);
    choices->addWidget(new QLabel("ใช้กับนักเรียน", this));
    choices->addWidget(BtnAll);
    choices->addWidget(BtnSelect);
    choices->addStretch(1);
    choices->addWidget(BtnSave);
    choices->addWidget(BtnCancel);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel("จำนวน", this));
    counter->addWidget(LabeRecordCoun);
    counter->addWidget(new QLabel("รายการ", this));
    counter->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(selectors);
    layout->addLayout(choices);
    layout->addWidget(GridReg, 1);
    layout->addLayout(counter);

    Bar->WatchWith([this] { return Settled(); });
    // PlansYear_ starts at -1, so the first room opened loads its plans too. OpenPlans has to run
    // before OpenGrid, which reads the plan from EditCourse.
    Bar->Changed.Add(this, [this] {
        // A room of the same class keeps the plan chosen; a year or class has plans of its own.
        if (Bar->Year() != PlansYear_ || Bar->ClassID() != PlansClass_)
            OpenPlans();
        OpenGrid();
    });
    // The box already holds the new key when this runs. The field passed along holds the key last
    // accepted, so that Reselect can go back to it.
    Term.EditTerm->Chosen.Add(this, [this](const Value&) { Reselect(Term.EditTerm, ShownTerm_); });
    EditCourse->Chosen.Add(this, [this](const Value&) { Reselect(EditCourse, ShownCourse_); });
    OnSignal(BtnSave, &QPushButton::clicked, this, [this] { Save(); });
    OnSignal(BtnCancel, &QPushButton::clicked, this, [this] { CancelChanges(); });
}

void RegisterPlanFrame::MakeReadOnly()
{
    // The grid still changes on the screen, but nothing is saved and nothing asked.
    ReadOnly_ = true;
    BtnSave->hide();
    BtnCancel->hide();
}

void RegisterPlanFrame::OpenData()
{
    Term.Open();
    ShownTerm_ = Term.TermID();
    BuildStudyGroupMenu();
    // The bar comes last: a Changed it raises runs OpenGrid, which needs the term and, for the
    // cells' text, GroupNames_ filled.
    Bar->Open();
    Bar->EditYear->setFocus();
}

void RegisterPlanFrame::BuildStudyGroupMenu()
{
    // Each action keeps an index into Commands_, so menu and list are emptied and refilled
    // together.
    PopupMenu->clear();
    Commands_ = {{PlanMatrix::None, {}}};
    GroupNames_.clear();
    for (const Record& row : Dm().Db().Select("SELECT StudyGroupID, StudyGroupName, ActiveStatus FROM RegBStudyGroup "
                                              "ORDER BY StudyGroupID")) {
        const int group = row["StudyGroupID"].AsInt();
        // Inactive groups get a name but no command, so that students already in them still show
        // it. With groups 0, 1 and 4 active and 2 inactive, Commands_ holds -1, 0, 1, 4: command 3
        // registers for group 4, so an index must not be taken for a group's id.
        GroupNames_.insert(group, group == 0 ? WholeRoom : row["StudyGroupName"].AsString());
        if (group == 0 || row["ActiveStatus"].AsInt() == 1)
            Commands_.push_back({group, GroupNames_.value(group)});
    }
    for (int command = 0; command < int(Commands_.size()); ++command) {
        const int group = Commands_[command].Group;
        const QString caption = group == PlanMatrix::None ? "ถอน"
                                : group == 0              ? QString("ลงแบบ") + WholeRoom
                                                          : Commands_[command].Text;
        QAction* action = PopupMenu->addAction(caption);
        // A menu's command as a button's: a name typed into a box of the screen is taken first.
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(this, [&] { Apply(command); }); });
    }
}

void RegisterPlanFrame::OpenPlans()
{
    PlansYear_ = Bar->Year();
    PlansClass_ = Bar->ClassID();
    QueryBCourse.Close();
    QueryBCourse.SetParameter("AcademicYear", Bar->Year());
    QueryBCourse.SetParameter("CurriculumID", Bar->CurriculumID());
    QueryBCourse.Open();
    // Without a plan only what the room studies already makes columns.
    EditCourse->SetKey(Courses.Count() ? Courses.KeyAt(0) : Value());
    ShownCourse_ = EditCourse->Key();
}

void RegisterPlanFrame::OpenGrid()
{
    // Emptied and drawn before loading, so that a load that throws leaves an empty grid and not
    // the former room's under the new selectors. Pending changes go here too, so they must be
    // settled beforehand.
    Matrix.Clear();
    FillGrid();
    if (!ReadOnly_)
        BtnSave->setEnabled(true);
    const int placed =
        Matrix.Load(Dm().Db(), {Bar->Year(), Term.TermID(), Bar->ClassID(), Bar->RoomID(), EditCourse->Key()});
    // The number placed, not the rows drawn: a room of 35 without any subject shows 35 over an
    // empty grid.
    LabeRecordCoun->setText(QString::number(placed));
    FillGrid();
}

void RegisterPlanFrame::FillGrid()
{
    GridReg->setUpdatesEnabled(false);
    GridReg->clear();
    GridReg->setRowCount(Matrix.StudentCount());
    // 12 subjects make 15 columns; none makes 0, so that no bare name columns remain.
    GridReg->setColumnCount(Matrix.SubjectCount() ? Matrix.SubjectCount() + NameColumns : 0);
    if (Matrix.SubjectCount()) {
        QStringList headings{"รหัส", "ชื่อ", "สกุล"};
        for (int s = 0; s < Matrix.SubjectCount(); ++s)
            headings << Matrix.SubjectAt(s).Code;
        GridReg->setHorizontalHeaderLabels(headings);
        for (int column = 0; column < NameColumns; ++column)
            GridReg->setColumnWidth(column, NameWidths[column]);
        // The code is a student's only sure mark: its column shows the longest whole, with the cell's margins.
        GridReg->setColumnWidth(
            0, std::max(NameWidths[0], GridReg->fontMetrics().horizontalAdvance(PersonCodeSample()) + 12));
    }
    for (int p = 0; p < Matrix.StudentCount(); ++p) {
        const PlanMatrix::Student& student = Matrix.StudentAt(p);
        const QString names[NameColumns] = {student.Code, student.FirstName, student.LastName};
        for (int column = 0; column < NameColumns; ++column) {
            auto* item = new QTableWidgetItem(names[column]);
            // The names are not cells to register: the selection keeps to the subjects.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(Colours::EvenRow);
            GridReg->setItem(p, column, item);
        }
        for (int s = 0; s < Matrix.SubjectCount(); ++s) {
            // ShowCell uses the item at this place without testing for null, so it has to be set
            // first; the table owns it from then on.
            GridReg->setItem(p, s + NameColumns, new QTableWidgetItem);
            ShowCell(s, p);
        }
    }
    GridReg->setUpdatesEnabled(true);
}

QString RegisterPlanFrame::StudyGroupText(int group) const
{
    // QHash::value gives an empty string for an id it lacks, so a group added since the menu was
    // built shows as a coloured cell without text.
    return group == PlanMatrix::None ? QString() : GroupNames_.value(group);
}

void RegisterPlanFrame::ShowCell(int s, int p)
{
    QTableWidgetItem* item = GridReg->item(p, s + NameColumns);
    const int group = Matrix.Shown(s, p);
    item->setText(StudyGroupText(group));
    item->setTextAlignment(Qt::AlignCenter);
    // The same item is reused as its group changes, so a withdrawal must take off the colour an
    // earlier group left; an empty value brings back the default background.
    if (group == PlanMatrix::None)
        item->setData(Qt::BackgroundRole, {});
    else
        item->setBackground(group == 0 ? RoomColour : GroupColour);
}

void RegisterPlanFrame::Apply(int command)
{
    if (!Matrix.StudentCount() || command < 0 || command >= int(Commands_.size()))
        return;
    // Cleared even when nothing is selected or the groups stay as they were: the flag records that
    // a command ran, not that Matrix has changes.
    Saved_ = false;
    if (!ReadOnly_)
        BtnSave->setEnabled(true);
    const int group = Commands_[command].Group;
    // With columns 2 to 5 and rows 1 to 4 selected, name column 2 is cut off and s runs from 0 to
    // 2, so 12 cells are set. With BtnAll on in a room of 30, the selected rows are ignored and 90
    // are set.
    for (const QTableWidgetSelectionRange& range : GridReg->selectedRanges())
        for (int column = std::max(range.leftColumn(), NameColumns); column <= range.rightColumn(); ++column) {
            const int s = column - NameColumns;
            const int first = BtnAll->isChecked() ? 0 : range.topRow();
            const int last = BtnAll->isChecked() ? Matrix.StudentCount() - 1 : range.bottomRow();
            for (int p = first; p <= last; ++p) {
                Matrix.Set(s, p, group);
                ShowCell(s, p);
            }
        }
}

void RegisterPlanFrame::CancelChanges()
{
    // Saved_ is left as it is; a save right after this finds no differences and runs no statement.
    Matrix.Revert();
    for (int s = 0; s < Matrix.SubjectCount(); ++s)
        for (int p = 0; p < Matrix.StudentCount(); ++p)
            ShowCell(s, p);
}

bool RegisterPlanFrame::LossesAccepted()
{
    const std::vector<PlanMatrix::Loss> losses = Matrix.Losses(Dm().Db());
    if (losses.empty())
        return true;
    // With 13 subjects the dialog names 10 and adds a line for the other 3; with exactly 10 that
    // line is left out.
    constexpr int Listed = 10;
    QStringList lines{"การถอนที่ยังไม่ได้จัดเก็บจะลบผลการเรียนและคะแนนที่บันทึกไว้แล้ว ของ"};
    for (size_t at = 0; at < losses.size() && at < Listed; ++at)
        lines << QString("  วิชา %1 %2  นักเรียน %3 คน").arg(losses[at].Code, losses[at].Name).arg(losses[at].Students);
    if (losses.size() > Listed)
        lines << QString("  และอีก %1 วิชา").arg(losses.size() - Listed);
    lines << "ท่านจะถอนและลบผลการเรียนเหล่านี้หรือไม่ ?";
    return FormDialogConfirm(this, "ถอนการลงทะเบียน", lines.join('\n'), "ถอนและลบ").Execute();
}

// Ends in one of three ways: true when written or read-only, false when the user keeps the
// results, an exception when a statement is refused. A caller must take both of the last two as
// not saved.
bool RegisterPlanFrame::Save()
{
    if (ReadOnly_)
        return true;
    // Kept rows leave the grid as it is, its changes still to be saved or cancelled.
    if (!LossesAccepted())
        return false;
    // A refused statement throws before anything below: the grid stays unsaved, and its changes stay to be saved.
    Matrix.Save(Dm().Db(), DataModule::VersionStamp(), Dm().State.UserID);
    Saved_ = true;
    BtnSave->setEnabled(false);
    return true;
}

bool RegisterPlanFrame::Settled()
{
    if (ReadOnly_ || Saved_)
        return true;
    switch (FormDialogSaveData(this).Ask()) {
    case FormDialogSaveData::Answer::Back: return false;
    case FormDialogSaveData::Answer::Drop:
        // The user lets the changes go; the load that follows drops them.
        Saved_ = true;
        return true;
    case FormDialogSaveData::Answer::Save: break;
    }
    // Abort turns Save's false into an exception, so that the user's refusal and a failed
    // statement both end the guarded work, and Guard's result becomes the answer.
    return Guard(this, [this] {
        if (!Save())
            throw Abort();
    });
}

void RegisterPlanFrame::Reselect(LookupBox* box, Value& shown)
{
    if (!Settled()) {
        box->SetKey(shown);
        return;
    }
    // Recorded before loading, so that box and field agree even when OpenGrid throws.
    shown = box->Key();
    Guard(this, [this] { OpenGrid(); });
}

// The tests run left to right: a read-only or saved screen asks nothing, and Save is called just
// when Execute returns true. When it returns false, nothing is written and nothing thrown.
void RegisterPlanFrame::AskSave()
{
    // A save refused here throws, and so does one the user stops, which keeps the screen open with its changes.
    if (!ReadOnly_ && !Saved_ && FormDialogSaveData(this).Execute() && !Save())
        throw Abort();
}

} // namespace pelorin
