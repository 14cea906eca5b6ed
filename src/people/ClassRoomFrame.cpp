#include "people/ClassRoomFrame.h"

#include "core/DataModule.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/RoomSearch.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <set>

namespace pelorin {
namespace {

/// A student placed in the shown room in the shown year.
const QString InRoom = "EXISTS (SELECT 1 FROM RegTClassRoom c WHERE c.PersonID = p.PersonID AND c.AcademicYear = "
                       ":AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID)";

/// The same, as the list to read the room's names from: through the placements' index, not student by student.
const QString RoomStudents = "p.PersonID IN (SELECT c.PersonID FROM RegTClassRoom c WHERE c.AcademicYear = "
                             ":AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID)";

const char* const NumberingGroupSql = "SELECT ParamGroup FROM SysMParam WHERE ParamID = 3 ORDER BY ParamIndex";

std::vector<GridColumn> CandidateColumns()
{
    std::vector<GridColumn> columns{{"OrderNumber", "เลขที่", 50, ColumnKind::Number},
                                    {"PersonCode", "รหัส", 90},
                                    {"FirstName", "ชื่อ", 120},
                                    {"LastName", "สกุล", 120}};
    columns[1].Holds = PersonCodeSample();
    return columns;
}

} // namespace

ClassRoomFrame::ClassRoomFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(true, this)), QueryClassRoom(Dm().Db(), "QueryClassRoom"),
      QueryOldClassRoom(Dm().Db(), "QueryOldClassRoom"), QueryBPerson(Dm().Db(), "QueryBPerson")
{
    setObjectName("FrameDataClassRoom");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataClassRoom { background: #44484F; }" + PanelStyle());
    FindOnF5 = true;

    QueryBPerson.SetReadOnly(true);
    QueryOldClassRoom.SetReadOnly(true);
    QueryClassRoom.SetDefault("ActiveStatus", 1);
    QueryClassRoom.BeforePost += [this](DataSet& data) {
        if (data.State() == DataState::Insert) {
            data.Set("AcademicYear", Bar->Year());
            data.Set("ClassID", Bar->ClassID());
            data.Set("RoomID", Bar->RoomID());
        }
        Dm().Stamp(data);
    };

    // The student lookup shows the code in its own column and the names beside it.
    Students_ = std::make_shared<LookupList>(QueryBPerson, "PersonID", "PersonCode");
    auto firstNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "FirstName");
    auto lastNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "LastName");
    auto rooms = std::shared_ptr<LookupList>(&Bar->Rooms, [](LookupList*) {});
    auto status = std::make_shared<LookupList>(std::vector<LookupItem>{{1, "ศึกษาอยู่"}, {0, "พักการเรียน"}});
    const auto nameOf = [](std::shared_ptr<LookupList> list) {
        return [list](const DataSet& data, int row) { return list->NameOf(data.ValueAt(row, "PersonID")); };
    };
    std::vector<GridColumn> roomColumns{
        {"OrderNumber", "เลขที่", 50, ColumnKind::Number},
        {"PersonID", "รหัส", 90, ColumnKind::Lookup, {}, false, Students_},
        {"", "ชื่อ", 120, ColumnKind::Calculated, {}, true, {}, true, nameOf(firstNames)},
        {"", "สกุล", 120, ColumnKind::Calculated, {}, true, {}, true, nameOf(lastNames)},
        {"RoomID", "ห้อง", 50, ColumnKind::Lookup, Qt::AlignCenter, false, rooms},
        {"ActiveStatus", "พักการเรียน", 90, ColumnKind::Lookup, {}, false, status, false},
    };
    roomColumns[1].Holds = PersonCodeSample();
    Mover = new RoomMover(QueryOldClassRoom, CandidateColumns(), QueryClassRoom, std::move(roomColumns), this);
    Mover->Copy = [](const DataSet& candidate, DataSet& row) {
        row.Set("PersonID", candidate["PersonID"]);
        // A student keeps last year's number.
        if (!candidate["OrderNumber"].IsNull())
            row.Set("OrderNumber", candidate["OrderNumber"]);
    };
    Mover->ReloadCandidates = [this] {
        // The students moved in are named from the list.
        if (Students_->IsPartial())
            OpenStudents(false);
        LoadOldClassRoom();
    };
    // A student or room chosen in the grid is written at once.
    Mover->PostWhenChosen({"PersonID", "RoomID"});

    EditOldRoom = new LookupBox(Bar->Rooms, nullptr, {}, this);
    EditOldRoom->setObjectName("EditOldRoom");
    EditOldRoom->SetClearable(false);
    EditOldRoom->setMaximumWidth(90);
    RBtnAll = new QRadioButton("ทั้งหมด", this);
    RBtnAll->setObjectName("RBtnAll");
    RBtnRoom = new QRadioButton("เฉพาะห้อง", this);
    RBtnRoom->setObjectName("RBtnRoom");
    RBtnRoom->setChecked(true);
    Mover->LeftTop->addWidget(new QLabel("ห้องเรียนเดิม", this));
    Mover->LeftTop->addWidget(EditOldRoom);
    Mover->LeftTop->addWidget(RBtnAll);
    Mover->LeftTop->addWidget(RBtnRoom);
    Mover->LeftTop->addStretch();
    EditOldRoom->Chosen.Add(this, [this](const Value&) {
        RBtnRoom->setChecked(true);
        Guard(this, [this] { LoadOldClassRoom(); });
    });
    for (QRadioButton* button : {RBtnAll, RBtnRoom})
        OnSignal(button, &QRadioButton::clicked, this, [this] { LoadOldClassRoom(); });

    BtnHistory = CommandButton(new QPushButton("กำหนดชั้นย้อนหลัง", this));
    BtnHistory->setObjectName("BtnHistory");
    ProgressBarProcess = new QProgressBar(this);
    ProgressBarProcess->setObjectName("ProgressBarProcess");
    ProgressBarProcess->hide();
    Mover->LeftBottom->addWidget(BtnHistory);
    Mover->LeftBottom->addWidget(ProgressBarProcess, 1);
    Mover->LeftBottom->addStretch();
    OnSignal(BtnHistory, &QPushButton::clicked, this, [this] { Backfill(); });

    Mover->RightTop->addWidget(Bar, 1);
    BtnOrderNumber = CommandButton(new QPushButton("กำหนดเลขที่อัตโนมัติ", this));
    BtnOrderNumber->setObjectName("BtnOrderNumber");
    BtnOrderNumber->hide();
    EditOrderNumber = new QCheckBox("เปิดใช้งานเลขที่", this);
    EditOrderNumber->setObjectName("EditOrderNumber");
    Mover->RightBottom->addWidget(BtnOrderNumber);
    Mover->RightBottom->addStretch();
    Mover->RightBottom->addWidget(EditOrderNumber);
    OnSignal(BtnOrderNumber, &QPushButton::clicked, this, [this] { NumberRoom(); });
    connect(EditOrderNumber, &QCheckBox::toggled, this, [this](bool on) { ShowOrderNumber(on); });

    Bar->Watch(&QueryClassRoom);
    Bar->Changed.Add(this, [this] { LoadClassRoom(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Mover);
}

ClassRoomFrame::~ClassRoomFrame() = default;

void ClassRoomFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    QueryClassRoom.SetReadOnly(true);
    Mover->SetReadOnly(true);
    for (QWidget* command : std::initializer_list<QWidget*>{BtnOrderNumber, BtnHistory, EditOrderNumber})
        command->setEnabled(false);
}

void ClassRoomFrame::OpenData()
{
    EditOrderNumber->setChecked(Dm().GetParam(3, 1) == "True");
    ShowOrderNumber(EditOrderNumber->isChecked());
    // The highest curriculum with placements, asked of each class and year through the placements' index: a class
    // without placements would otherwise be searched for through every placement of the school. The years are
    // found one step at a time along the same index, the next after each.
    const Value most = Dm().Db().Scalar(
        "WITH RECURSIVE Years (AcademicYear) AS (SELECT MIN(AcademicYear) FROM RegTClassRoom UNION ALL "
        "SELECT (SELECT MIN(c.AcademicYear) FROM RegTClassRoom c WHERE c.AcademicYear > y.AcademicYear) "
        "FROM Years y WHERE y.AcademicYear IS NOT NULL) "
        "SELECT MAX(b.CurriculumID) AS CurriculumID FROM RegBClass b WHERE EXISTS (SELECT 1 FROM Years y "
        "JOIN RegTClassRoom c ON c.AcademicYear = y.AcademicYear AND c.ClassID = b.ClassID)");
    MaxCurriculumID_ = most.IsNull() ? 4 : most.AsInt();
    Bar->Open();
    Bar->EditYear->setFocus();
}

void ClassRoomFrame::OpenStudents(bool whole)
{
    QueryBPerson.Close();
    // The active students, but for those placed elsewhere in the year and those who have left the newest
    // curriculum. The students of the shown room stay whatever their status, so that their names show: a leaver
    // of last year, taken off the roll, who comes back into a new class is placed there all the same. Each is
    // asked through the placements' key, so that the school's other years are never read.
    QueryBPerson.SetSql(QString("SELECT PersonCode, FirstName, LastName, PersonID FROM ComMPerson p "
                                "WHERE PersonTypeID = 0 AND (%1 OR (ActiveStatus = 1 AND NOT EXISTS (SELECT 1 FROM "
                                "RegTClassRoom c WHERE c.PersonID = p.PersonID AND c.AcademicYear = :AcademicYear "
                                "AND c.ClassID <> :ClassID AND c.RoomID <> :RoomID) AND NOT (EXISTS (SELECT 1 FROM "
                                "RegTClassRoom c WHERE c.PersonID = p.PersonID) AND EXISTS (SELECT 1 FROM "
                                "RegTEducation e WHERE e.PersonID = p.PersonID AND e.CauseID <> 0 AND "
                                "e.CurriculumID = :CurriculumID)))) %2 ORDER BY PersonCode COLLATE Thai")
                            .arg(InRoom, whole ? QString() : "AND " + RoomStudents));
    QueryBPerson.Open();
    // Until a student is looked up in the grid, the list holds the room's own students, whose names it shows.
    if (!whole)
        Students_->SetPartial([this] { OpenStudents(true); });
}

void ClassRoomFrame::LoadClassRoom()
{
    QueryClassRoom.Close();
    for (DataSet* data : {&QueryBPerson, &QueryClassRoom}) {
        data->SetParameter("AcademicYear", Bar->Year());
        data->SetParameter("ClassID", Bar->ClassID());
        data->SetParameter("RoomID", Bar->RoomID());
    }
    QueryBPerson.SetParameter("CurriculumID", MaxCurriculumID_);
    OpenStudents(false);
    QueryClassRoom.SetSql("SELECT RegTClassRoom.* FROM RegTClassRoom INNER JOIN ComMPerson ON "
                          "RegTClassRoom.PersonID = ComMPerson.PersonID WHERE RegTClassRoom.AcademicYear = "
                          ":AcademicYear AND RegTClassRoom.ClassID = :ClassID AND RegTClassRoom.RoomID = :RoomID " +
                          RoomOrder());
    QueryClassRoom.Open();
    EditOldRoom->SetKey(Bar->RoomID());
    LoadOldClassRoom();
}

void ClassRoomFrame::LoadOldClassRoom()
{
    QueryOldClassRoom.Close();
    QueryOldClassRoom.SetSql(
        "SELECT RegTClassRoom.PersonID, ComMPerson.PersonCode, ComMPerson.FirstName, ComMPerson.LastName, "
        "RegTClassRoom.OrderNumber FROM RegTClassRoom INNER JOIN ComMPerson ON RegTClassRoom.PersonID = "
        "ComMPerson.PersonID WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
        "AND (RegTClassRoom.RoomID = :RoomID OR :PersonAll = 1) AND RegTClassRoom.PersonID NOT IN "
        "(SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :CurAcademicYear) " +
        RoomOrder());
    // Class ids run in the order of the classes: the class below is the id before.
    QueryOldClassRoom.SetParameter("AcademicYear", Bar->Year() - 1);
    QueryOldClassRoom.SetParameter("ClassID", Bar->ClassID().IsNull() ? Value() : Value(Bar->ClassID().AsInt() - 1));
    QueryOldClassRoom.SetParameter("RoomID", EditOldRoom->Key());
    QueryOldClassRoom.SetParameter("PersonAll", RBtnAll->isChecked() ? 1 : 0);
    QueryOldClassRoom.SetParameter("CurAcademicYear", Bar->Year());
    QueryOldClassRoom.Open();
    ProgressBarProcess->hide();
}

void ClassRoomFrame::ShowOrderNumber(bool shown)
{
    BtnOrderNumber->setVisible(shown);
    Mover->GridClassRoom->setColumnHidden(0, !shown);
}

void ClassRoomFrame::NumberRoom()
{
    if (ReadOnly_ || !QueryClassRoom.IsOpen() || QueryClassRoom.IsEmpty())
        return;
    for (int row = 0; row < QueryClassRoom.Count(); ++row) {
        QueryClassRoom.MoveTo(row);
        QueryClassRoom.Edit();
        QueryClassRoom.Set("OrderNumber", row + 1);
        QueryClassRoom.Post();
    }
}

void ClassRoomFrame::Backfill()
{
    if (ReadOnly_)
        return;
    const int year = Bar->Year();
    const Records sources = Dm().Db().Select(
        "SELECT RegTClassRoom.PersonID, RegTClassRoom.ClassID, RegTClassRoom.RoomID, RegBClass.ClassLevel "
        "FROM RegBClass INNER JOIN RegTClassRoom ON RegBClass.ClassID = RegTClassRoom.ClassID "
        "WHERE RegTClassRoom.AcademicYear = :AcademicYear ORDER BY RegTClassRoom.ClassID, RegTClassRoom.RoomID",
        {{"AcademicYear", year}});
    // The years already held, read at once rather than one query per student and year.
    std::set<std::pair<int, int>> held;
    for (const Record& row : Dm().Db().Select("SELECT PersonID, AcademicYear FROM RegTClassRoom WHERE AcademicYear "
                                              "< :AcademicYear AND AcademicYear >= :Earliest",
                                              {{"AcademicYear", year}, {"Earliest", year - 255}}))
        held.insert({row["PersonID"].AsInt(), row["AcademicYear"].AsInt()});
    ProgressBarProcess->setMaximum(std::max(int(sources.size()), 1));
    ProgressBarProcess->setValue(0);
    ProgressBarProcess->show();
    // One transaction: a refused row is shown and leaves the earlier years as they were.
    Dm().Db().Transaction([&] {
        int done = 0;
        for (const Record& source : sources) {
            ProgressBarProcess->setValue(++done);
            const int person = source["PersonID"].AsInt();
            const int level = source["ClassLevel"].IsNull() ? 0 : source["ClassLevel"].AsInt();
            for (int back = 1; back < level; ++back) {
                if (held.contains({person, year - back}))
                    continue;
                Dm().Db().Insert("RegTClassRoom", {{"PersonID", person},
                                                   {"AcademicYear", year - back},
                                                   {"ClassID", source["ClassID"].AsInt() - back},
                                                   {"RoomID", source["RoomID"]}});
            }
        }
    });
}

void ClassRoomFrame::FindData()
{
    FindStudentRoom(*this, *Bar, QueryClassRoom, "RegTClassRoom");
}

void ClassRoomFrame::AskSave()
{
    const bool settled = SettlePending(this, QueryClassRoom);
    if (!ReadOnly_)
        Dm().SetParam(3, 1, EditOrderNumber->isChecked() ? "True" : "False",
                      Dm().Lookup(NumberingGroupSql, "ParamGroup"), "Order Number");
    // A row that the database refuses stays on the screen to be mended, rather than being lost with it.
    if (!settled)
        throw Abort();
}

} // namespace pelorin
