#include "platform/widgets/TypedEntry.h"

#include "platform/widgets/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace pelorin {
namespace {

const char* const DropsProperty = "dropsTyped";

/// Whether `button` is a command's (a push or tool button), not a choice (a radio button or check box).
bool IsCommand(const QAbstractButton* button)
{
    return button && !qobject_cast<const QRadioButton*>(button) && !qobject_cast<const QCheckBox*>(button);
}

/// Whether a press of `button` takes what is typed first: a command's, but a cancel or one marked as dropping the text.
bool Takes(const QAbstractButton* button)
{
    return IsCommand(button) && button->isEnabled() && !button->property(DropsProperty).toBool() &&
           button->objectName() != "BtnCancel";
}

std::vector<TypedEntry*>& Entries()
{
    static std::vector<TypedEntry*> entries;
    return entries;
}

/// Sees every press of a mouse button on a button of the program before the button does, so that no command of a
/// window starts while a box of it holds a text not taken. A press that a box refuses goes no further.
class PressWatch : public QObject {
public:
    static void Install()
    {
        static PressWatch* watch = nullptr;
        if (watch || !qApp)
            return;
        watch = new PressWatch(qApp);
        qApp->installEventFilter(watch);
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!Takes(button) || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        return !TakeTypedBefore(button);
    }
};

bool Taking = false;

} // namespace

TypedEntry::TypedEntry(QLineEdit* box, std::function<bool()> take, Options options)
    : QObject(box), Box_(box), Take_(std::move(take)), Options_(std::move(options))
{
    Entries().push_back(this);
    if (Options_.OwnKeys) {
        box->installEventFilter(this);
        // Only what the user types waits to be taken; a text that the program sets or clears (a search's code, a
        // box emptied for the next subject) stands as taken. Qt tells an edit before the change it makes.
        Taken_ = box->text();
        connect(box, &QLineEdit::textEdited, this, [this] { Editing_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            Typed_ = std::exchange(Editing_, false);
            if (!Typed_)
                Taken_ = text;
        });
    }
    PressWatch::Install();
}

TypedEntry::~TypedEntry()
{
    std::erase(Entries(), this);
}

TypedEntry* TypedEntry::Of(const QWidget* box)
{
    for (TypedEntry* entry : Entries())
        if (entry->Box_ == box)
            return entry;
    return nullptr;
}

std::vector<TypedEntry*> TypedEntry::InWindow(const QWidget* window)
{
    std::vector<TypedEntry*> found;
    for (TypedEntry* entry : Entries())
        if (entry->Box_->window() == window)
            found.push_back(entry);
    return found;
}

bool TypedEntry::Untaken() const
{
    // A box that cannot be typed into, or that stands on a page not shown, holds nothing for a command.
    if (!Box_->isEnabled() || Box_->isReadOnly() || !Box_->isVisibleTo(Box_->window()))
        return false;
    return Options_.Untaken ? Options_.Untaken() : Typed_;
}

bool TypedEntry::Take()
{
    const QPointer<QLineEdit> box(Box_);
    bool named = false;
    const bool ran = Guard(Box_, [&] { named = Take_(); });
    if (!box)
        return false;
    if (ran && named) {
        if (Options_.OwnKeys) {
            Typed_ = false;
            Taken_ = Box_->text();
        }
        return true;
    }
    // The text stays as typed, to be mended where it was typed.
    if (Options_.OwnKeys)
        QTimer::singleShot(0, Box_, [box] {
            if (box)
                box->setFocus(Qt::OtherFocusReason);
        });
    return false;
}

void TypedEntry::KeepFor(QAbstractButton* button)
{
    Own_.emplace_back(button);
}

bool TypedEntry::Spares(const QObject* pressed) const
{
    if (!pressed)
        return false;
    for (const QPointer<QAbstractButton>& own : Own_)
        if (own == pressed)
            return true;
    const auto* widget = qobject_cast<const QWidget*>(pressed);
    return widget && Box_->isAncestorOf(widget);
}

bool TypedEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Box_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter looks the text up whatever it is; the key goes on to the box.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Box_->isReadOnly())
            Take();
        // Escape puts back the text last taken, as a lookup box does.
        if (key == Qt::Key_Escape && Typed_) {
            Box_->setText(Taken_);
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::FocusOut || !Untaken() || QApplication::activePopupWidget())
        return false;
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason &&
        focus->reason() != Qt::OtherFocusReason && !LeftToPress(*focus))
        Take();
    return false;
}

void DropsTyped(QAbstractButton* button)
{
    button->setProperty(DropsProperty, true);
}

bool LeftToPress(const QFocusEvent& event)
{
    // The focus goes before the press reaches the button, and the press takes the text itself, once, or drops it.
    return event.reason() == Qt::MouseFocusReason &&
           IsCommand(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
}

bool TakeTypedBefore(QObject* pressed)
{
    if (Taking)
        return true;
    const auto* widget = qobject_cast<const QWidget*>(pressed);
    if (!widget)
        return true;
    const QScopedValueRollback<bool> taking(Taking, true);
    // A take may close what it looked up in, and boxes with it.
    std::vector<QPointer<TypedEntry>> entries;
    for (TypedEntry* entry : TypedEntry::InWindow(widget->window()))
        entries.emplace_back(entry);
    for (const QPointer<TypedEntry>& entry : entries) {
        if (!entry || entry->Spares(pressed) || !entry->Untaken())
            continue;
        if (!entry->Take())
            return false;
    }
    return true;
}

} // namespace pelorin
