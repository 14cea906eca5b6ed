#include "platform/widgets/TypedEntry.h"

#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace pelorin {
namespace {

const char* const CommandProperty = "typedCommand";
enum Declared { Undeclared, TakesTyped, DropsTypedText };

Declared DeclaredOf(const QAbstractButton* button)
{
    if (!button)
        return Undeclared;
    if (button->objectName() == "BtnCancel")
        return DropsTypedText;
    return Declared(button->property(CommandProperty).toInt());
}

/// Whether `button` runs a command when it is pressed, as Qt makes it: not a choice that it keeps (a checkable
/// button) nor a menu that it opens.
bool IsPlain(const QAbstractButton* button)
{
    if (button->isCheckable())
        return false;
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        return !push->menu();
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return !tool->menu() && !(tool->defaultAction() && tool->defaultAction()->menu());
    return true;
}

/// Whether a press of `button` is the program's own command's, which takes what is typed or throws it away.
bool IsCommand(const QAbstractButton* button)
{
    return DeclaredOf(button) != Undeclared && IsPlain(button);
}

/// Whether a press of `button` takes what is typed first: a command's, but a cancel or one that drops the text.
bool Takes(const QAbstractButton* button)
{
    return DeclaredOf(button) == TakesTyped && IsPlain(button) && button->isEnabled();
}

std::vector<TypedEntry*>& Entries()
{
    static std::vector<TypedEntry*> entries;
    return entries;
}

bool Taking = false;
/// While an entry sends the focus back to its box after a command's refusal: the box that loses it then is not left
/// by the user.
bool Refocusing = false;

/// Sends the focus back to a box whose text was refused, once the refusal's message has gone.
void SendFocusBack(QLineEdit* refused)
{
    QTimer::singleShot(0, refused, [box = QPointer(refused)] {
        if (!box)
            return;
        const QScopedValueRollback refocusing(Refocusing, true);
        box->setFocus(Qt::OtherFocusReason);
    });
}

/// Whether a box that loses the focus so is left by the user, and takes its text. Not when a list or menu pops up,
/// another window (a message) comes up, the focus comes back to a refused box, or a click on a command's button takes
/// the focus: that press takes the text itself, once, or drops it.
bool TakesOnLeaving(const QFocusEvent& event)
{
    if (Refocusing || QApplication::activePopupWidget() || event.reason() == Qt::PopupFocusReason ||
        event.reason() == Qt::ActiveWindowFocusReason)
        return false;
    return !(event.reason() == Qt::MouseFocusReason &&
             IsCommand(qobject_cast<QAbstractButton*>(QApplication::focusWidget())));
}

/// Takes what is typed before every press of one command button, by whatever means. Qt tells each press by the
/// button's pressed() before its clicked(): the mouse, Space, click() from code (Enter on a dialog's default button
/// too), and a shortcut or mnemonic, which clicks a moment later and so is taken at its own event, where a refusal
/// can still stop it.
class CommandPress : public QObject {
public:
    explicit CommandPress(QAbstractButton* button) : QObject(button), Button_(button)
    {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::pressed, this, [this] { Pressed(); });
        connect(button, &QAbstractButton::clicked, this, [this] { Clicked_ = true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Button_)
            return false;
        switch (event->type()) {
        case QEvent::Shortcut: Release(); return Takes(Button_) && !TakeTypedBefore(Button_);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: Release(); break;
        default: break;
        }
        return false;
    }

private:
    void Pressed()
    {
        if (!Takes(Button_))
            return;
        const bool down = Button_->isDown();
        Clicked_ = false;
        const QPointer<CommandPress> alive(this);
        if (!TakeTypedBefore(Button_)) {
            if (alive)
                CallOff();
            return;
        }
        // A take that opens a window of its own (a question, a list to choose from) takes the focus, and with it
        // the press held by the mouse or Space: Qt would not click on the release. The press goes on once the
        // take is done; click() from code, which clicks whatever the focus does, has clicked by then.
        if (alive && down && !Button_->isDown())
            QTimer::singleShot(0, this, [this] {
                if (!Clicked_ && Button_->isEnabled())
                    Button_->click();
            });
    }

    /// Calls off a press that a box refused. Qt clicks a button held down by the mouse or Space on its release only
    /// while it is down. click() from code goes on to clicked() at once: the button's signals are held until the
    /// event loop turns, or the button's next key or press comes.
    void CallOff()
    {
        Button_->setDown(false);
        if (Holding_)
            return;
        Holding_ = true;
        HeldBefore_ = Button_->blockSignals(true);
        QTimer::singleShot(0, this, [this] { Release(); });
    }

    void Release()
    {
        if (std::exchange(Holding_, false))
            Button_->blockSignals(HeldBefore_);
    }

    QAbstractButton* Button_;
    bool Clicked_ = false;
    bool Holding_ = false;
    bool HeldBefore_ = false;
};

} // namespace

TypedEntry::TypedEntry(QLineEdit* box, std::function<bool()> take, Options options)
    : QObject(box), Box_(box), Take_(std::move(take)), Options_(std::move(options)), Taken_(box->text())
{
    Entries().push_back(this);
    box->installEventFilter(this);
    // A text that the program sets or clears (a search's code, a box emptied for the next subject) stands as taken.
    // Qt counts a clear() as a change of the text: one made while nobody types into the box is the program's.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!Box_->hasFocus())
            Box_->setModified(false);
        if (!Box_->isModified())
            Taken_ = text;
        if (Marked_ && text != RefusedText_)
            Unmark();
    });
    // Qt finishes the editing when the box is left; whether the user left it is told by the focus out before.
    connect(box, &QLineEdit::editingFinished, this, [this] {
        if (std::exchange(Leaving_, false) && Typed() && !Refused())
            TakeFor(Cause::Leaving);
    });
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
    // A box that stands on a page not shown holds nothing for a command: what was typed there was taken when its
    // page went, the box being left so.
    return Box_->isVisibleTo(Box_->window()) && Typed();
}

bool TypedEntry::Typed() const
{
    // A box that cannot be typed into holds nothing.
    if (!Box_->isEnabled() || Box_->isReadOnly())
        return false;
    return Options_.Untaken ? Options_.Untaken() : Box_->isModified();
}

bool TypedEntry::Refused() const
{
    return Marked_ && Box_->text() == RefusedText_;
}

bool TypedEntry::Take()
{
    return TakeFor(Cause::Command);
}

bool TypedEntry::TakeFor(Cause cause)
{
    const QPointer<QLineEdit> box(Box_);
    bool named = false;
    const bool ran = Guard(Box_, [&] { named = Take_(); });
    if (!box)
        return false;
    if (ran && named) {
        Taken_ = Box_->text();
        Box_->setModified(false);
        Unmark();
        return true;
    }
    // The text stays as typed, to be mended where it was typed; a box left goes on where the user went.
    Mark();
    if (cause == Cause::Command)
        SendFocusBack(Box_);
    return false;
}

void TypedEntry::Drop()
{
    if (!Untaken())
        return;
    const bool refused = Marked_;
    Box_->setText(Taken_);
    // The refused look-up let the screen go of what the box showed before: it shows it again.
    if (refused && !Taken_.isEmpty())
        TakeFor(Cause::Enter);
}

void TypedEntry::Refuse(const QString& text)
{
    // The program's text stands as taken (see the constructor): the one taken before is kept by hand.
    const QString taken = Taken_;
    Box_->setText(text);
    Box_->setModified(true);
    Taken_ = taken;
    Mark();
    // As after a command's refusal: the focus goes to the box, to mend it or put it back.
    SendFocusBack(Box_);
}

void TypedEntry::Mark()
{
    RefusedText_ = Box_->text();
    if (Marked_)
        return;
    Marked_ = true;
    // The box's own sheet goes before any of its window's, whose colours it would otherwise keep.
    OwnSheet_ = Box_->styleSheet();
    OwnHint_ = Box_->toolTip();
    Box_->setStyleSheet(OwnSheet_ + QString(" QLineEdit { color: %1; }").arg(Colours::Refused.name()));
    Box_->setToolTip(Taken_.isEmpty()
                         ? QString("\"%1\" ใช้ไม่ได้ แก้ให้ถูกต้อง หรือกด Esc เพื่อล้าง").arg(RefusedText_)
                         : QString("\"%1\" ใช้ไม่ได้ แก้ให้ถูกต้อง หรือกด Esc เพื่อกลับไปที่ \"%2\"").arg(RefusedText_, Taken_));
}

void TypedEntry::Unmark()
{
    if (!std::exchange(Marked_, false))
        return;
    RefusedText_.clear();
    Box_->setStyleSheet(OwnSheet_);
    Box_->setToolTip(OwnHint_);
}

void TypedEntry::KeepFor(QAbstractButton* button)
{
    DeclareCommand(button);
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
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        Leaving_ = event->type() == QEvent::FocusOut && TakesOnLeaving(*static_cast<QFocusEvent*>(event));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !Options_.OwnKeys)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter looks the text up whatever it is; the key goes on to the box, and in a dialog to its default button,
    // only when the text was taken: a refused one has been said, and nothing acts on it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Box_->isReadOnly() && !TakeFor(Cause::Enter))
        return true;
    if (key == Qt::Key_Escape && Untaken()) {
        Drop();
        return true;
    }
    return false;
}

QAbstractButton* DeclareCommand(QAbstractButton* button)
{
    if (DeclaredOf(button) == Undeclared)
        new CommandPress(button);
    button->setProperty(CommandProperty, TakesTyped);
    return button;
}

void DropsTyped(QAbstractButton* button)
{
    button->setProperty(CommandProperty, DropsTypedText);
}

bool IsDeclaredCommand(const QAbstractButton* button)
{
    return DeclaredOf(button) != Undeclared;
}

bool TakeTypedBefore(QObject* pressed)
{
    if (Taking)
        return true;
    const auto* widget = qobject_cast<const QWidget*>(pressed);
    if (!widget)
        return true;
    const QScopedValueRollback<bool> taking(Taking, true);
    // A number being typed into a spin box is given when the box is left; a command given before then takes it too.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
        spin && spin->window() == widget->window())
        spin->interpretText();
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

bool RunCommand(QWidget* context, const std::function<void()>& command)
{
    return TakeTypedBefore(context) && Guard(context, command);
}

} // namespace pelorin
