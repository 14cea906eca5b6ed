#pragma once

#include "platform/widgets/LookupBox.h"

#include <QWidget>
#include <functional>

class QSpinBox;

namespace pelorin {

/// The academic year, class and (where a screen has it) room that choose what a screen lists. A change reloads
/// the screen through Changed; before it, a pending row of the watched list is settled by the save question, so
/// that nothing typed is dropped unasked. A refused post puts the boxes back as they were.
class RoomBar : public QWidget {
public:
    explicit RoomBar(bool withRoom, QWidget* parent = nullptr);

    /// Opens the class and room lists, puts each box on its first active row, then the year on the current one;
    /// that last change runs Changed.
    void Open();
    /// The list whose pending row a change of the boxes must settle first.
    void Watch(DataSet* list);
    /// Settles a screen's pending edits of another kind before a change; false keeps the boxes as they were.
    void WatchWith(std::function<bool()> settle) { Settle_ = std::move(settle); }

    int Year() const;
    Value ClassID() const { return EditClass->Key(); }
    Value RoomID() const { return EditRoom ? EditRoom->Key() : Value(); }
    /// The curriculum of the chosen class.
    Value CurriculumID() const;
    /// Puts the boxes on a class and room without asking or reloading; the caller reloads.
    void Show(const Value& classId, const Value& roomId = {});

    /// After the year, class or room changed, and when a class or room was chosen again.
    Event<> Changed;

    DataSet QueryBClass;
    DataSet QueryBRoom;
    LookupList Classes;
    LookupList Rooms;
    QSpinBox* EditYear;
    LookupBox* EditClass;
    LookupBox* EditRoom = nullptr;

private:
    /// Settles the watched list and tells Changed; false, with the boxes put back, when the user's save failed.
    bool Change();
    void Remember();
    /// Shows these values without telling anyone.
    void Put(int year, const Value& classId, const Value& roomId);

    std::function<bool()> Settle_;
    int ShownYear_ = 0;
    Value ShownClass_;
    Value ShownRoom_;
    bool Opening_ = false;
};

/// Asks the save question for a pending row of `list`: yes posts, no cancels. False when the post was refused (it
/// is shown) or the user went back to the edit; the row then stays pending.
bool SettlePending(QWidget* context, DataSet& list);
/// The same before the screen is left: going back to the edit throws Abort, which keeps the screen open, so that a
/// caller may drop a row only when its post was refused.
bool SettleToLeave(QWidget* context, DataSet& list);

} // namespace pelorin
