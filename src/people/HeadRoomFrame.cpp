#include "people/HeadRoomFrame.h"

#include "core/DataModule.h"
#include "core/frames/RoomSearch.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>

namespace pelorin {

HeadRoomFrame::HeadRoomFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(false, this)), QueryClassRoom(Dm().Db(), "QueryClassRoom"),
      QueryOldClassRoom(Dm().Db(), "QueryOldClassRoom"), QueryBPerson(Dm().Db(), "QueryBPerson")
{
    setObjectName("FrameDataHeadRoom");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataHeadRoom { background: #44484F; }" + PanelStyle());
    FindOnF5 = true;

    QueryBPerson.SetReadOnly(true);
    QueryOldClassRoom.SetReadOnly(true);
    QueryClassRoom.SetSql(
        "SELECT * FROM RegTHeadRoom WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID ORDER BY RoomID");
    QueryClassRoom.BeforePost += [this](DataSet& data) {
        if (data.State() == DataState::Insert) {
            data.Set("AcademicYear", Bar->Year());
            data.Set("ClassID", Bar->ClassID());
        }
        Dm().Stamp(data);
    };
    QueryOldClassRoom.SetSql(
        "SELECT RegTHeadRoom.PersonID, RegTHeadRoom.RoomID, ComMPerson.PersonCode, ComMPerson.FirstName, "
        "ComMPerson.LastName FROM RegTHeadRoom INNER JOIN ComMPerson ON RegTHeadRoom.PersonID = ComMPerson.PersonID "
        "WHERE RegTHeadRoom.AcademicYear = :AcademicYear AND RegTHeadRoom.ClassID = :ClassID AND "
        "RegTHeadRoom.PersonID NOT IN (SELECT PersonID FROM RegTHeadRoom WHERE AcademicYear = :CurAcademicYear "
        "AND PersonID IS NOT NULL) ORDER BY RegTHeadRoom.RoomID");

    Students_ = std::make_shared<LookupList>(QueryBPerson, "PersonID", "PersonCode");
    auto firstNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "FirstName");
    auto lastNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "LastName");
    auto rooms = std::shared_ptr<LookupList>(&Bar->Rooms, [](LookupList*) {});
    const auto nameOf = [](std::shared_ptr<LookupList> list) {
        return [list](const DataSet& data, int row) { return list->NameOf(data.ValueAt(row, "PersonID")); };
    };
    std::vector<GridColumn> candidates{{"PersonCode", "รหัส", 90}, {"FirstName", "ชื่อ", 120}, {"LastName", "สกุล", 120}};
    std::vector<GridColumn> heads{{"PersonID", "รหัส", 90, ColumnKind::Lookup, {}, false, Students_},
                                  {"", "ชื่อ", 120, ColumnKind::Calculated, {}, true, {}, true, nameOf(firstNames)},
                                  {"", "สกุล", 120, ColumnKind::Calculated, {}, true, {}, true, nameOf(lastNames)},
                                  {"RoomID", "ห้อง", 60, ColumnKind::Lookup, Qt::AlignCenter, false, rooms}};
    candidates[0].Holds = heads[0].Holds = PersonCodeSample();
    Mover = new RoomMover(QueryOldClassRoom, std::move(candidates), QueryClassRoom, std::move(heads), this);
    // A head keeps the room number, one class higher.
    Mover->Copy = [](const DataSet& candidate, DataSet& row) {
        row.Set("PersonID", candidate["PersonID"]);
        row.Set("RoomID", candidate["RoomID"]);
    };
    Mover->ReloadCandidates = [this] {
        // The heads moved in are named from the list.
        if (Students_->IsPartial())
            OpenStudents(false);
        LoadOldClassRoom();
    };
    Mover->PostWhenChosen({"PersonID", "RoomID"});
    Mover->LeftTop->addWidget(new QLabel("ห้องเรียนเดิม", this));
    Mover->LeftTop->addStretch();
    Mover->RightTop->addWidget(Bar, 1);

    Bar->Watch(&QueryClassRoom);
    Bar->Changed.Add(this, [this] { LoadClassRoom(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Mover);
}

void HeadRoomFrame::MakeReadOnly()
{
    QueryClassRoom.SetReadOnly(true);
    Mover->SetReadOnly(true);
}

void HeadRoomFrame::OpenData()
{
    Bar->Open();
    Bar->EditYear->setFocus();
}

void HeadRoomFrame::LoadClassRoom()
{
    QueryClassRoom.Close();
    QueryClassRoom.SetParameter("AcademicYear", Bar->Year());
    QueryClassRoom.SetParameter("ClassID", Bar->ClassID());
    OpenStudents(false);
    QueryClassRoom.Open();
    LoadOldClassRoom();
}

void HeadRoomFrame::OpenStudents(bool whole)
{
    QueryBPerson.Close();
    // Every student of the school may head a room; until one is looked up in the grid, the list holds the heads
    // shown, whose names it gives.
    // The heads are joined from the class's rows, so that the school's students are not searched for them.
    QueryBPerson.SetSql(QString("SELECT p.PersonID, p.FirstName, p.LastName, p.PersonCode FROM ComMPerson p %1 WHERE "
                                "p.PersonTypeID = 0 ORDER BY p.PersonCode COLLATE Thai")
                            .arg(whole ? QString()
                                       : "JOIN (SELECT DISTINCT PersonID FROM RegTHeadRoom WHERE AcademicYear = "
                                         ":AcademicYear AND ClassID = :ClassID) h ON h.PersonID = p.PersonID"));
    QueryBPerson.SetParameter("AcademicYear", Bar->Year());
    QueryBPerson.SetParameter("ClassID", Bar->ClassID());
    QueryBPerson.Open();
    if (!whole)
        Students_->SetPartial([this] { OpenStudents(true); });
}

void HeadRoomFrame::LoadOldClassRoom()
{
    QueryOldClassRoom.Close();
    QueryOldClassRoom.SetParameter("AcademicYear", Bar->Year() - 1);
    QueryOldClassRoom.SetParameter("ClassID", Bar->ClassID().IsNull() ? Value() : Value(Bar->ClassID().AsInt() - 1));
    QueryOldClassRoom.SetParameter("CurAcademicYear", Bar->Year());
    QueryOldClassRoom.Open();
}

void HeadRoomFrame::FindData()
{
    FindStudentRoom(*this, *Bar, QueryClassRoom, "RegTHeadRoom");
}

void HeadRoomFrame::AskSave()
{
    // A row that the database refuses stays on the screen to be mended, rather than being lost with it.
    if (!SettlePending(this, QueryClassRoom))
        throw Abort();
}

} // namespace pelorin
