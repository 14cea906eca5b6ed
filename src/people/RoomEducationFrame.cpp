/*
 * Shows the students of one room with one value of their education row, and lets it be changed
 * student by student in the grid or for all selected students at once. An EducationColumn supplies
 * the field, table and texts, so the same frame and picker serve both columns defined here.
 * OpenData opens the value list and then the room bar; each change the bar reports runs
 * LoadClassRoom, which fetches the room anew. Single edits are posted through QueryClassRoom,
 * while SetSelected writes straight to the database and then rereads the list.
 */
#include "people/RoomEducationFrame.h"

#include "core/DataModule.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/RoomSearch.h"
#include "core/frames/StudentList.h"
#include "people/RoomMover.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <set>

namespace pelorin {

// The table name must keep its four-letter prefix, because the object names are cut from it with
// mid(4): "RegBEntrance" gives "QueryEntrance" and "GridEntrance" in the picker and
// "QueryBEntrance" in the frame.
const EducationColumn EntranceColumn{"FrameDataEntrance",
                                     "EntranceID",
                                     "RegBEntrance",
                                     "EntranceName",
                                     "ประเภทการเข้าศึกษา",
                                     "กำหนดประเภทฯอัตโนมัติ",
                                     "*ก่อนกำหนดประเภทการเข้าศึกษาอัตโนมัติให้เลือกนักเรียนก่อน",
                                     "FormDialogSelectEntrance"};
const EducationColumn MajorColumn{"FrameDataMajor",
                                  "MajorID",
                                  "RegBMajor",
                                  "MajorName",
                                  "แผนการเรียน",
                                  "กำหนดแผนฯอัตโนมัติ",
                                  "*ก่อนกำหนดแผนการเรียนอัตโนมัติให้เลือกนักเรียนก่อน",
                                  "FormDialogSelectMajor"};

namespace {

// Table and field names cannot be bound as SQL parameters, so they are put into the text and must
// come from constants such as the two above. The key has to stay the first field:
// EducationPicker::BtnOkClick takes the front one as its result.
QString ValuesSql(const EducationColumn& column)
{
    return QString("SELECT %1, %2 FROM %3 WHERE ActiveStatus = 1 ORDER BY %1")
        .arg(column.Field, column.NameField, column.Table);
}

} // namespace

EducationPicker::EducationPicker(const EducationColumn& column, QWidget* parent)
    : FormMasterDialog(parent, column.Caption), Query(Dm().Db(), "Query" + column.Table.mid(4))
{
    setObjectName(column.PickerName);
    Query.SetSql(ValuesSql(column));
    Query.SetReadOnly(true);
    Query.Open();
    GridPick = new Grid(Query, {{column.Field, "รหัส", 50}, {column.NameField, column.Caption, 220}}, this);
    GridPick->setObjectName("Grid" + column.Table.mid(4));
    GridPick->SetReadOnly(true);
    GridPick->SetAppending(false);
    GridPick->setSelectionBehavior(QAbstractItemView::SelectRows);
    Body()->addWidget(GridPick, 1);
    connect(GridPick, &QAbstractItemView::doubleClicked, this, [this] { BtnOkClick(); });
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    resize(340, 300);
}

int EducationPicker::Execute()
{
    // -1 means that nothing was chosen, and SetSelected tests for it; a key of -1 could not be
    // told from a cancel.
    Chosen_ = -1;
    exec();
    return Chosen_;
}

void EducationPicker::BtnOkClick()
{
    // With no active values there is no row to read, so the dialog stays open and only cancelling
    // leaves it.
    if (Query.IsEmpty())
        return;
    Chosen_ = Query[Query.FieldNames().front()].AsInt();
    accept();
}

RoomEducationFrame::RoomEducationFrame(Shell& shell, const EducationColumn& column, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(true, this)), QueryClassRoom(Dm().Db(), "QueryClassRoom"),
      QueryValues(Dm().Db(), "QueryB" + column.Table.mid(4)), Column_(column)
{
    // The style sheet below finds the frame by this name, and a plain QWidget subclass paints a
    // style sheet background only with WA_StyledBackground set.
    setObjectName(column.ObjectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#%1 { background: #44484F; }").arg(column.ObjectName) + PanelStyle());
    FindOnF5 = true;

    QueryValues.SetSql(ValuesSql(column));
    QueryValues.SetReadOnly(true);
    // The names come with the rows; only the education row is written, by its key.
    QueryClassRoom.SetUpdateTable("RegTEducation");
    // Both fields are needed to name one education row, as in the WHERE of SetSelected;
    // LoadClassRoom must therefore keep selecting them.
    QueryClassRoom.SetKeyFields({"PersonID", "CurriculumID"});
    QueryClassRoom.BeforePost += [](DataSet& data) { Dm().Stamp(data); };

    // The grid shows the name from QueryValues while the row stores the key. QueryValues holds
    // active values only, as ValuesSql filters them.
    auto values = std::make_shared<LookupList>(QueryValues, column.Field, column.NameField);
    std::vector<GridColumn> columns = StudentColumns(90, 130, 130);
    columns.push_back({column.Field, column.Caption, 180, ColumnKind::Lookup, {}, false, values});
    GridClassRoom = new Grid(QueryClassRoom, std::move(columns), this);
    GridClassRoom->setObjectName("GridClassRoom");
    GridClassRoom->SetAppending(false);
    GridClassRoom->setSelectionMode(QAbstractItemView::ExtendedSelection);

    BtnSelectAll = CommandButton(new QPushButton("เลือกนักเรียนทั้งหมด", this));
    BtnSelectAll->setObjectName("BtnSelectAll");
    BtnAddCourse = CommandButton(new QPushButton(column.SetCaption, this));
    BtnAddCourse->setObjectName("BtnAddCourse");
    connect(BtnSelectAll, &QPushButton::clicked, GridClassRoom, &QAbstractItemView::selectAll);
    OnSignal(BtnAddCourse, &QPushButton::clicked, this, [this] { SetSelected(); });

    auto* top = new QHBoxLayout;
    top->addWidget(Bar, 1);
    top->addWidget(BtnSelectAll);
    top->addWidget(BtnAddCourse);
    QLabel* counter = nullptr;
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CounterBar(GridClassRoom, counter, "LabeStudentCount", this));
    auto* note = new QLabel(column.Note, this);
    note->setObjectName("Label7");
    bottom->addStretch();
    bottom->addWidget(note);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(GridClassRoom, 1);
    layout->addLayout(bottom);

    Bar->Watch(&QueryClassRoom);
    Bar->Changed.Add(this, [this] { LoadClassRoom(); });
}

// The flag is needed beside the read-only list and grid, because SetSelected writes past both of
// them and checks only ReadOnly_. Selecting all students stays possible, since it changes nothing
// stored.
void RoomEducationFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    QueryClassRoom.SetReadOnly(true);
    GridClassRoom->SetReadOnly(true);
    BtnAddCourse->setEnabled(false);
}

void RoomEducationFrame::OpenData()
{
    // The values are opened ahead of the bar, so that the lookup column has its names before a
    // room is loaded. They are opened once and kept when the screen is opened again.
    if (!QueryValues.IsOpen())
        QueryValues.Open();
    Bar->Open();
    Bar->EditYear->setFocus();
}

// The class of the room leads to its curriculum, and that picks the education row of each student.
// The joins are inner ones, so a student without an education row for that curriculum is not
// listed. The field name is filled in before RoomOrder() is appended, so arg() never touches the
// ordering text, and the blank after :RoomID keeps the two apart.
void RoomEducationFrame::LoadClassRoom()
{
    QueryClassRoom.Close();
    QueryClassRoom.SetSql(
        QString("SELECT RegTEducation.PersonID, RegTEducation.CurriculumID, RegTEducation.%1, RegTEducation.Version, "
                "RegTEducation.UserID, ComMPerson.PersonCode, ComMPerson.FirstName, ComMPerson.LastName "
                "FROM ((RegTClassRoom INNER JOIN RegBClass ON RegTClassRoom.ClassID = RegBClass.ClassID) "
                "INNER JOIN ComMPerson ON RegTClassRoom.PersonID = ComMPerson.PersonID) "
                "INNER JOIN RegTEducation ON RegTClassRoom.PersonID = RegTEducation.PersonID "
                "AND RegBClass.CurriculumID = RegTEducation.CurriculumID "
                "WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                "AND RegTClassRoom.RoomID = :RoomID ")
            .arg(Column_.Field) +
        RoomOrder());
    QueryClassRoom.SetParameter("AcademicYear", Bar->Year());
    QueryClassRoom.SetParameter("ClassID", Bar->ClassID());
    QueryClassRoom.SetParameter("RoomID", Bar->RoomID());
    QueryClassRoom.Open();
}

void RoomEducationFrame::SetSelected()
{
    if (ReadOnly_)
        return;
    // The picker comes first; with nothing selected, nothing is written.
    const int chosen = EducationPicker(Column_, this).Execute();
    // The selection holds one index per cell, so three selected cells of one student would mean
    // three updates; the set leaves each row once, in ascending order.
    std::set<int> rows;
    for (const QModelIndex& index : GridClassRoom->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (chosen == -1 || rows.empty())
        return;
    // The updates below go round the list's own editing and posting, so its edit state is dealt
    // with before they start.
    QueryClassRoom.CheckBrowseMode();
    // BeforePost does not run for this statement, so it has to set Version and UserID itself.
    const QString update = QString("UPDATE RegTEducation SET %1 = :Value, Version = :Version, UserID = :UserID "
                                   "WHERE PersonID = :PersonID AND CurriculumID = :CurriculumID")
                               .arg(Column_.Field);
    // Run only after the loop, since the collected row numbers refer to the list as it stood
    // before the refresh. Clearing the selection keeps the next assignment from reaching the same
    // students unnoticed.
    const auto reread = [this] {
        QueryClassRoom.Refresh();
        GridClassRoom->clearSelection();
    };
    try {
        // Each student is a separate statement, so with five selected and the third refused, the
        // first two are written and the last two are not tried.
        for (int row : rows)
            Dm().Db().Execute(update, {{"Value", chosen},
                                       {"Version", DataModule::VersionStamp()},
                                       {"UserID", Dm().State.UserID},
                                       {"PersonID", QueryClassRoom.ValueAt(row, "PersonID")},
                                       {"CurriculumID", QueryClassRoom.ValueAt(row, "CurriculumID")}});
    } catch (...) {
        // The students written before the refusal keep their value; the list shows what is stored.
        Guard(this, reread);
        // The first failure goes on to the caller; Guard keeps one raised by the reread from
        // taking its place.
        throw;
    }
    reread();
}

void RoomEducationFrame::FindData()
{
    FindStudentRoom(*this, *Bar, QueryClassRoom, "RegTClassRoom");
}

// A normal return means that nothing stands in the way of leaving the rows; otherwise Abort
// unwinds the caller, so that what it meant to do next does not happen.
void RoomEducationFrame::AskSave()
{
    // A row that the database refuses stays on the screen to be mended, rather than being lost with it.
    if (!SettlePending(this, QueryClassRoom))
        throw Abort();
}

} // namespace pelorin
