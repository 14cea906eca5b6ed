/*
 * Lays two student grids side by side with four buttons between them and carries out the moves the
 * buttons ask for. A button reaches its method through the member pointer in MoverButtons; the
 * method checks that the right-hand set can be written and hands its loop to Run, which settles
 * both lists and deals with an error. The loops work through the current row of each data set:
 * Candidates_ has to stand on a student before Place copies it into a new row of Rows_.
 */
#include "people/RoomMover.h"

#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace pelorin {
namespace {

struct MoverButton {
    const char* Name;
    const char* Text;
    const char* Hint;
    void (RoomMover::*Act)();
};

const MoverButton MoverButtons[] = {
    {"BtnAdd", "›", "เพิ่มรายชื่อนักเรียนที่เลือก", &RoomMover::AddSelected},
    {"BtnDel", "‹", "ถอนรายชื่อนักเรียนที่เลือกอยู่ในชั้นปัจจุบัน", &RoomMover::DelSelected},
    {"BtnAddAll", "»", "เพิ่มรายชื่อนักเรียนทั้งหมด", &RoomMover::AddAll},
    {"BtnDelAll", "«", "ถอนรายชื่อนักเรียนทั้งหมด", &RoomMover::DelAll},
};

/// A row above or below a list, of one height on both sides, so that the two lists line up.
QBoxLayout* Stack(QBoxLayout* parent, QWidget* owner)
{
    auto* row = new QWidget(owner);
    row->setFixedHeight(34);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(6);
    parent->addWidget(row);
    return layout;
}

} // namespace

// Both data sets are kept by reference, so they have to outlive this widget. Copy and
// ReloadCandidates start empty and are tested before each call, so a screen may set them after
// construction.
RoomMover::RoomMover(DataSet& candidates, std::vector<GridColumn> candidateColumns, DataSet& rows,
                     std::vector<GridColumn> rowColumns, QWidget* parent)
    : QWidget(parent),
      GridOldClassRoom(StudentPicker(candidates, std::move(candidateColumns), "GridOldClassRoom", this)),
      GridClassRoom(new Grid(rows, std::move(rowColumns), this)), Candidates_(candidates), Rows_(rows)
{
    GridClassRoom->setObjectName("GridClassRoom");
    GridClassRoom->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* left = new QVBoxLayout;
    LeftTop = Stack(left, this);
    left->addWidget(GridOldClassRoom, 1);
    left->addWidget(CounterBar(GridOldClassRoom, LabeRecordCount, "LabeRecordCount", this));
    LeftBottom = Stack(left, this);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    // Slots pair with MoverButtons by position, so the two orders have to match: i = 2 makes the »
    // button and stores it in BtnAddAll.
    QToolButton** slots[] = {&BtnAdd, &BtnDel, &BtnAddAll, &BtnDelAll};
    for (int i = 0; i < 4; ++i) {
        const MoverButton& entry = MoverButtons[i];
        auto* button = CommandButton(new QToolButton(this));
        button->setObjectName(entry.Name);
        button->setText(entry.Text);
        button->setToolTip(entry.Hint);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, act = entry.Act] { (this->*act)(); });
        middle->addWidget(button);
        *slots[i] = button;
    }
    middle->addStretch();

    auto* right = new QVBoxLayout;
    RightTop = Stack(right, this);
    right->addWidget(GridClassRoom, 1);
    right->addWidget(CounterBar(GridClassRoom, LabeStudentCount, "LabeStudentCount", this));
    RightBottom = Stack(right, this);

    layout->addLayout(left, 5);
    layout->addLayout(middle, 0);
    layout->addLayout(right, 7);
}

// This switches the widgets alone. The move methods test Rows_.IsReadOnly() themselves, so a call
// from code is governed by the data set and not by the buttons.
void RoomMover::SetReadOnly(bool readOnly)
{
    GridClassRoom->SetReadOnly(readOnly);
    for (QToolButton* button : {BtnAdd, BtnDel, BtnAddAll, BtnDelAll})
        button->setEnabled(!readOnly);
}

// The selection holds an index per selected cell, so a row can turn up several times. unique drops
// only neighbouring duplicates, hence the sort: rows 4, 2, 4 become 2, 4. DelSelected relies on
// the ascending order as well.
std::vector<int> RoomMover::SelectedRows(const Grid* grid)
{
    std::vector<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void RoomMover::Run(const std::function<void()>& move)
{
    // The selections are cleared last, since the row numbers behind them may fall on other
    // students after the reload.
    const auto settle = [this] {
        if (Rows_.IsOpen())
            Rows_.Refresh();
        if (ReloadCandidates)
            ReloadCandidates();
        GridOldClassRoom->clearSelection();
        GridClassRoom->clearSelection();
    };
    Guard(this, [&] {
        try {
            move();
        } catch (...) {
            // The refused row goes; what was written before it stays, and both lists show what is stored.
            if (Rows_.IsEditing())
                Rows_.Cancel();
            // Settling runs under a Guard of its own; the bare throw then passes the move's own
            // error to the outer one.
            Guard(this, settle);
            throw;
        }
        settle();
    });
}

// Expects Candidates_ to stand on the student to copy. An error from Post leaves the calling loop
// at once and reaches the catch in Run.
void RoomMover::Place()
{
    Rows_.Append();
    if (Copy)
        Copy(Candidates_, Rows_);
    Rows_.Post();
}

// The row numbers hold good through the loop because Run loads the candidates again only after it.
void RoomMover::AddSelected()
{
    const std::vector<int> rows = SelectedRows(GridOldClassRoom);
    if (rows.empty() || !Rows_.IsOpen() || Rows_.IsReadOnly())
        return;
    Run([&] {
        for (int row : rows) {
            Candidates_.MoveTo(row);
            Place();
        }
    });
}

void RoomMover::AddAll()
{
    if (!Rows_.IsOpen() || !Candidates_.IsOpen() || Rows_.IsReadOnly())
        return;
    Run([&] {
        for (int row = 0; row < Candidates_.Count(); ++row) {
            Candidates_.MoveTo(row);
            Place();
        }
    });
}

void RoomMover::DelSelected()
{
    std::vector<int> rows = SelectedRows(GridClassRoom);
    if (rows.empty() || !Rows_.IsOpen() || Rows_.IsReadOnly())
        return;
    Run([&] {
        // From the last, so that the rows still to go keep their places.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            // With 3 rows left the last place is 2, so a selected 3 is passed over instead of
            // moved to.
            if (*row >= Rows_.Count())
                continue;
            Rows_.MoveTo(*row);
            Rows_.Delete();
        }
    });
}

void RoomMover::DelAll()
{
    if (!Rows_.IsOpen() || Rows_.IsEmpty() || Rows_.IsReadOnly())
        return;
    Run([&] {
        // Cancelling can itself empty the list, when its one row was never posted; the loop below
        // then has nothing to do.
        if (Rows_.IsEditing())
            Rows_.Cancel();
        while (!Rows_.IsEmpty()) {
            Rows_.First();
            Rows_.Delete();
        }
    });
}

void RoomMover::PostWhenChosen(std::initializer_list<const char*> fields)
{
    const QStringList watched(fields.begin(), fields.end());
    // The field names are copied into a list because the initializer_list's array ends with the
    // call, while the handler lives on.
    Rows_.FieldChanged.Add(this, [this, watched](DataSet&, const QString& field) {
        if (watched.contains(field))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Tested when the queued call runs, not when it is queued: two watched fields
                    // set in one go queue two calls, and the second finds the row already posted.
                    if (Rows_.IsEditing())
                        Guard(this, [this] { Rows_.Post(); });
                },
                Qt::QueuedConnection);
    });
}

} // namespace pelorin
