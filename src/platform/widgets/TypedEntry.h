#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QFocusEvent;
class QLineEdit;
class QWidget;

namespace pelorin {

/// What is typed into a box that takes a code or a name and looks it up means nothing until it is taken. A typed
/// entry takes it on Enter, when the box is left (by Tab, a click elsewhere, or a tab that hides its page), and before
/// any command of the box's window runs, whatever started it: a command button (CommandButton) pressed by the mouse,
/// by Space, by Enter as a dialog's default, by a shortcut or mnemonic or by code, or a key or menu command that goes
/// through RunCommand. A button not declared a command, a checkable one and one that opens a menu are pressed as Qt
/// makes them.
/// The command then acts on what the box shows; a text that names nothing is said so by the lookup and the command
/// goes no further.
///
/// A text refused when the box is left is said so once: the focus goes where the user sent it, and the box shows in
/// the refusal colour, its hint saying how to go on, until it is typed over; the commands refuse it each time, and
/// send the focus back to mend it. Escape puts back the text last taken (and, after a refusal, takes it again, so
/// that the screen shows its record once more). So a code typed over another and followed by a print prints the
/// typed code's record, or nothing at all; never the record shown before.
///
/// The entry is the box's child and lives as long as it does.
class TypedEntry : public QObject {
public:
    struct Options {
        /// Whether typed text is waiting to be taken; by default whether the user has changed the text since the
        /// program last set it or it was last taken (Qt's modified flag of the box).
        std::function<bool()> Untaken = {};
        /// Whether the entry answers Enter and Escape itself; false for a box that does so already.
        bool OwnKeys = true;
    };

    /// `take` looks the box's text up and takes it; it returns false, or throws Error, after saying why, when the
    /// text names nothing.
    TypedEntry(QLineEdit* box, std::function<bool()> take, Options options);
    TypedEntry(QLineEdit* box, std::function<bool()> take) : TypedEntry(box, std::move(take), Options{}) {}
    ~TypedEntry() override;

    /// The entry of a box; null for a box that has none.
    static TypedEntry* Of(const QWidget* box);
    /// Every entry of a window, in the order their boxes were made.
    static std::vector<TypedEntry*> InWindow(const QWidget* window);

    QLineEdit* Box() const { return Box_; }
    bool Untaken() const;
    /// Whether the box shows a text that was refused and not typed over since.
    bool Refused() const;
    /// Takes the text now, for a command; false when it named nothing (its reason shown, the focus sent back).
    bool Take();
    /// Throws the typed text away, as a cancel does: the box shows the text last taken again.
    void Drop();
    /// Shows `text` in the box as a text refused, its reason said already: a choice made elsewhere (in a search
    /// dialog) that the box's lookup does not take. The focus goes to the box, and the text last taken stays for
    /// Escape to put back.
    void Refuse(const QString& text);
    /// A button of the box's own that works on its text (the find button beside it, whose search starts from the
    /// text and puts a code in the box): pressing it takes nothing of this box first. It is a command of the window.
    void KeepFor(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Cause { Command, Enter, Leaving };
    /// Whether the user typed a text that is not taken yet, wherever the box stands.
    bool Typed() const;
    bool TakeFor(Cause cause);
    void Mark();
    void Unmark();
    bool Spares(const QObject* pressed) const;
    friend bool TakeTypedBefore(QObject* pressed);

    QLineEdit* Box_;
    std::function<bool()> Take_;
    Options Options_;
    std::vector<QPointer<QAbstractButton>> Own_;
    /// The text last taken, or set by the program.
    QString Taken_;
    /// The text last refused, while the box shows it; null otherwise.
    QString RefusedText_;
    bool Marked_ = false;
    QString OwnSheet_;
    QString OwnHint_;
    /// Whether the focus out that Qt is handling is a leaving that takes the text (see TakesOnLeaving).
    bool Leaving_ = false;
};

/// Takes what is typed and untaken in the boxes of `pressed`'s window (a button about to be pressed, or any widget of
/// the window), but those that spare it, and gives a spin box being typed into its number; false when one names
/// nothing, after its reason. Every press of a command button goes through it.
bool TakeTypedBefore(QObject* pressed);

/// Runs a command that no button starts (a key of the window, a menu's action) as a button's press runs: what is
/// typed in `context`'s window is taken first, and the command runs through Guard only when all of it named
/// something. Returns whether the command ran to its end.
bool RunCommand(QWidget* context, const std::function<void()>& command);

/// Declares `button` a command of its window: every press of it takes what is typed first, through TakeTypedBefore,
/// and a refused press does nothing. Declared where the button is made; a button that is checkable or opens a menu
/// when pressed is not a command, declared or not.
QAbstractButton* DeclareCommand(QAbstractButton* button);
template <class Button>
Button* CommandButton(Button* button)
{
    DeclareCommand(button);
    return button;
}

/// Declares a button that throws away what is being typed (a cancel, a close): pressing it takes nothing first. A
/// button named BtnCancel is one without being declared.
void DropsTyped(QAbstractButton* button);

/// Whether `button` was declared a command, or one that drops what is typed.
bool IsDeclaredCommand(const QAbstractButton* button);

} // namespace pelorin
