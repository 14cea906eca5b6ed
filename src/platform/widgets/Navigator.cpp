/*
 * Shows a row of tool buttons and turns each click into a call on the bound data set. A click goes
 * to Press, which asks MakesSense again, runs Act through Guard and then refreshes the buttons.
 * MakesSense is the one rule for both enabling and acting, and joins the data set's state with
 * what the screen allows. Changes announced by the data set, SetAllowed and a button's release
 * lead to UpdateButtons as well.
 */
#include "platform/widgets/Navigator.h"

#include "platform/data/DataSet.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

struct ButtonShape {
    Navigator::Button Which;
    const char* Name;
    const char* Icon;
    const char* Hint;
};

// ShapeOf takes the enum's value as the index, so the rows must stand in the order of
// Navigator::Button: Delete is 6 and finds the seventh row.
const ButtonShape Shapes[] = {
    {Navigator::Button::First, "First", ":/icons/navigator-first.svg", "ไปที่ข้อมูลแรกสุด"},
    {Navigator::Button::Prior, "Prior", ":/icons/navigator-prior.svg", "ไปที่ข้อมูลก่อนหน้านี้"},
    {Navigator::Button::Next, "Next", ":/icons/navigator-next.svg", "ไปที่ข้อมูลถัดไป"},
    {Navigator::Button::Last, "Last", ":/icons/navigator-last.svg", "ไปที่ข้อมูลท้ายสุด"},
    {Navigator::Button::Insert, "Insert", ":/icons/navigator-insert.svg", "เพิ่มข้อมูล"},
    {Navigator::Button::Edit, "Edit", ":/icons/navigator-edit.svg", "แก้ไขข้อมูลปัจจุบัน"},
    {Navigator::Button::Delete, "Delete", ":/icons/navigator-delete.svg", "ลบข้อมูลปัจจุบัน"},
    {Navigator::Button::Post, "Post", ":/icons/navigator-post.svg", "จัดเก็บข้อมูล"},
    {Navigator::Button::Cancel, "Cancel", ":/icons/navigator-cancel.svg", "ยกเลิกการเปลี่ยนแปลงข้อมูล"},
};

const ButtonShape& ShapeOf(Navigator::Button button)
{
    return Shapes[int(button)];
}

bool AskToDelete(QWidget* context)
{
    // Yes is index 0. Closing the box answers as its last button, index 1, and so deletes nothing;
    // Enter presses that one too unless the focus is moved.
    return ShowMessage(context, {.Kind = UserMessage::Tone::Question,
                                 .Title = "ยืนยันการลบ",
                                 .Text = "ลบข้อมูลนี้หรือไม่ ?",
                                 .Buttons = {"ใช่", "ไม่ใช่"},
                                 .Default = 1,
                                 .Name = "ConfirmDelete"}) == 0;
}

} // namespace

const std::vector<Navigator::Button> Navigator::AllButtons = {Button::First,  Button::Prior,  Button::Next,
                                                              Button::Last,   Button::Insert, Button::Edit,
                                                              Button::Delete, Button::Post,   Button::Cancel};

Navigator::Navigator(std::vector<Button> buttons, QWidget* parent) : QWidget(parent), ConfirmDelete(AskToDelete)
{
    setObjectName("Navigator");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const Button which : buttons) {
        const ButtonShape& shape = ShapeOf(which);
        auto* button = CommandButton(new QToolButton(this));
        button->setObjectName(shape.Name);
        button->setIcon(QIcon(shape.Icon));
        button->setIconSize(QSize(44, 25));
        button->setToolTip(shape.Hint);
        button->setAutoRaise(true);
        // The buttons leave the focus where it is, in the grid or the box being typed into.
        button->setFocusPolicy(Qt::NoFocus);
        // Only moving repeats: a held Delete would run into its own question.
        if (which <= Button::Last) {
            // The test above relies on the four moves standing first in the enum. A held button
            // repeats after 500 ms, then ten times a second.
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(500);
            button->setAutoRepeatInterval(100);
        }
        // The others act on what the boxes show, a text typed into one and not yet taken too.
        if (which == Button::Cancel || which == Button::Delete)
            DropsTyped(button);
        connect(button, &QToolButton::clicked, this, [this, which] { Press(which); });
        // A button left on under its press is set as the rows say once the click is through.
        connect(button, &QToolButton::released, this,
                [this] { QTimer::singleShot(0, this, [this] { UpdateButtons(); }); });
        layout->addWidget(button);
        Buttons_.push_back({which, button});
    }
    UpdateButtons();
}

Navigator::~Navigator() = default;

QString Navigator::Hint(Button button)
{
    return ShapeOf(button).Hint;
}

void Navigator::SetData(DataSet* data)
{
    Data_ = data;
    // A handler added for an earlier data set is not removed here; its number no longer matches,
    // so it does nothing. After SetData(a) and SetData(b), a's handler holds 1 while Generation_
    // is 2.
    const int generation = ++Generation_;
    if (Data_)
        Data_->Changed.Add(this, [this, generation](const DataChange& change) {
            if (generation == Generation_ && change.What != DataChange::Value)
                UpdateButtons();
        });
    UpdateButtons();
}

QToolButton* Navigator::ButtonOf(Button button) const
{
    const auto found = std::ranges::find(Buttons_, button, &Entry::Which);
    return found == Buttons_.end() ? nullptr : found->Widget;
}

void Navigator::SetAllowed(Button button, bool allowed)
{
    for (Entry& entry : Buttons_)
        if (entry.Which == button)
            entry.Allowed = allowed;
    UpdateButtons();
}

void Navigator::Press(Button button)
{
    // Asked again because a button can stay enabled while held down, as when a held Next reaches
    // the last row, and because code can call Press directly.
    if (!MakesSense(button))
        return;
    Guard(this, [&] { Act(button); });
    // Guard returns after a failed action too, so the buttons then show the state that it left.
    UpdateButtons();
}

void Navigator::Act(Button button)
{
    if (!Data_)
        return;
    DataSet& data = *Data_;
    // This comes before the delete question: a screen that throws here spares the user the
    // question, but its preparation has already run when the answer is no.
    if (BeforeAction && (button == Button::Insert || button == Button::Edit || button == Button::Delete))
        BeforeAction(button);
    switch (button) {
    case Button::First: data.First(); break;
    case Button::Prior: data.Prior(); break;
    case Button::Next: data.Next(); break;
    case Button::Last: data.Last(); break;
    case Button::Insert: data.Insert(); break;
    case Button::Edit: data.Edit(); break;
    case Button::Delete:
        // A row still being inserted goes to Delete without a question, and so does any row when
        // ConfirmDelete is empty.
        if (data.State() != DataState::Insert && ConfirmDelete && !ConfirmDelete(this))
            return;
        data.Delete();
        break;
    case Button::Post: data.Post(); break;
    case Button::Cancel: data.Cancel(); break;
    }
}

bool Navigator::MakesSense(Button button) const
{
    const auto found = std::ranges::find(Buttons_, button, &Entry::Which);
    // A button that this navigator does not show has no entry, so Press can still run it when the
    // data set allows.
    if (found != Buttons_.end() && !found->Allowed)
        return false;
    const bool open = Data_ && Data_->IsOpen();
    const bool editing = open && Data_->IsEditing();
    // A data set that names no table to update counts as not writable, even when IsReadOnly is
    // false.
    const bool writable = open && !Data_->IsReadOnly() && !Data_->UpdateTable().isEmpty();
    const int position = open ? Data_->Position() : -1;
    const int count = open ? Data_->Count() : 0;
    switch (button) {
    case Button::First:
    case Button::Prior: return open && position > 0;
    case Button::Next:
    // With three rows, Next works at positions 0 and 1; at 2 the test 2 < 2 fails. With no rows,
    // count - 1 is -1 and no position passes.
    case Button::Last: return open && position >= 0 && position < count - 1;
    case Button::Insert: return writable;
    case Button::Edit: return writable && !editing;
    case Button::Delete: return writable && count > 0;
    case Button::Post:
    case Button::Cancel: return writable && editing;
    }
    return false;
}

void Navigator::UpdateButtons()
{
    for (const Entry& entry : Buttons_) {
        const bool enabled = MakesSense(entry.Which);
        // Switched off while held down, Qt would let go of the press and its click would never come.
        if (!enabled && entry.Widget->isDown())
            continue;
        entry.Widget->setEnabled(enabled);
    }
}

} // namespace pelorin
