#include "core/frames/RoomBar.h"

#include "core/DataModule.h"
#include "core/frames/NamedLists.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Guard.h"

#include "platform/widgets/Form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>

namespace pelorin {

namespace {

bool Settle(QWidget* context, DataSet& list, bool leaving)
{
    if (!list.IsEditing())
        return true;
    switch (FormDialogSaveData(context).Ask()) {
    case FormDialogSaveData::Answer::Back:
        if (leaving)
            throw Abort();
        return false;
    case FormDialogSaveData::Answer::Drop:
        if (list.IsEditing())
            list.Cancel();
        return true;
    case FormDialogSaveData::Answer::Save: break;
    }
    return !list.IsEditing() || Guard(context, [&] { list.Post(); });
}

} // namespace

bool SettlePending(QWidget* context, DataSet& list)
{
    return Settle(context, list, false);
}

bool SettleToLeave(QWidget* context, DataSet& list)
{
    return Settle(context, list, true);
}

RoomBar::RoomBar(bool withRoom, QWidget* parent)
    : QWidget(parent), QueryBClass(Dm().Db(), "QueryBClass"), QueryBRoom(Dm().Db(), "QueryBRoom"),
      Classes(QueryBClass, "ClassID", "ClassSName"), Rooms(QueryBRoom, "RoomID", "RoomName"),
      EditYear(new QSpinBox(this)), EditClass(new LookupBox(Classes, nullptr, {}, this))
{
    setObjectName("RoomBar");
    // The class list carries its curriculum, from which the screens take the curriculum of the chosen class.
    QueryBClass.SetSql(ActiveRowsSql(Named::Class, {"CurriculumID"}));
    QueryBRoom.SetSql(ActiveRowsSql(Named::Room));
    QueryBClass.SetReadOnly(true);
    QueryBRoom.SetReadOnly(true);

    EditYear->setObjectName("EditYear");
    EditYear->setRange(0, 9999);
    EditYear->setMinimumWidth(80);
    EditClass->setObjectName("EditClass");
    EditClass->SetClearable(false);
    // Chosen as from a drop-down list: a click on the text opens it too.
    EditClass->SetListOnly(true);
    EditClass->setMinimumWidth(110);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const auto add = [&](const QString& caption, QWidget* box) { AddChoice(layout, caption, box); };
    add("ปีการศึกษา", EditYear);
    add("ชั้น", EditClass);
    if (withRoom) {
        EditRoom = new LookupBox(Rooms, nullptr, {}, this);
        EditRoom->setObjectName("EditRoom");
        EditRoom->SetClearable(false);
        EditRoom->SetListOnly(true);
        EditRoom->setMinimumWidth(80);
        add("ห้อง", EditRoom);
    }
    layout->addStretch();

    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        if (!Opening_)
            Change();
    });
    EditClass->Chosen.Add(this, [this](const Value&) { Change(); });
    if (EditRoom)
        EditRoom->Chosen.Add(this, [this](const Value&) { Change(); });
}

void RoomBar::Open()
{
    if (!QueryBClass.IsOpen())
        QueryBClass.Open();
    if (!QueryBRoom.IsOpen())
        QueryBRoom.Open();
    EditClass->SetKey(Classes.Count() ? Classes.KeyAt(0) : Value());
    if (EditRoom)
        EditRoom->SetKey(Rooms.Count() ? Rooms.KeyAt(0) : Value());
    {
        const QScopedValueRollback opening(Opening_, true);
        EditYear->setValue(Dm().State.AcademicYear);
    }
    Change();
}

void RoomBar::Watch(DataSet* list)
{
    WatchWith([this, list] { return SettlePending(this, *list); });
}

int RoomBar::Year() const
{
    return EditYear->value();
}

Value RoomBar::CurriculumID() const
{
    const int row = Classes.RowOf(ClassID());
    return row < 0 ? Value() : Classes.FieldAt(row, "CurriculumID");
}

void RoomBar::Show(const Value& classId, const Value& roomId)
{
    EditClass->SetKey(classId);
    if (EditRoom && !roomId.IsNull())
        EditRoom->SetKey(roomId);
    Remember();
}

bool RoomBar::Change()
{
    if (Settle_) {
        // A pending row belongs to the rows on show: while it is settled the boxes say so again, and a row saved
        // by the question takes the shown year, class and room rather than the ones just chosen.
        const int year = Year();
        const Value classId = ClassID(), roomId = RoomID();
        // A year being typed keeps its cursor: the two puts would leave it a place early, and the next digit there.
        QLineEdit* typing = EditYear->findChild<QLineEdit*>();
        const int cursor = typing ? typing->cursorPosition() : 0;
        Put(ShownYear_, ShownClass_, ShownRoom_);
        if (!Settle_())
            return false;
        Put(year, classId, roomId);
        if (typing)
            typing->setCursorPosition(cursor);
    }
    Remember();
    return Guard(this, [this] { Changed(); });
}

void RoomBar::Put(int year, const Value& classId, const Value& roomId)
{
    const QSignalBlocker blocker(EditYear);
    EditYear->setValue(year);
    EditClass->SetKey(classId);
    if (EditRoom)
        EditRoom->SetKey(roomId);
}

void RoomBar::Remember()
{
    ShownYear_ = Year();
    ShownClass_ = ClassID();
    ShownRoom_ = RoomID();
}

} // namespace pelorin
