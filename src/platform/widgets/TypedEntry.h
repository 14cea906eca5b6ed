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
/// entry takes it on Enter, when the box loses the focus (to Tab, or a click elsewhere), and before any command button
/// of the box's window is pressed (a radio button or check box is a choice, not a command): the button then acts on
/// what the box shows, and a text that names nothing is said so by the lookup and the button's press goes no further.
/// Escape puts back the text last taken. So a code typed over another and followed by a click on a print button
/// prints the typed code's record, or nothing at all; never the record shown before.
///
/// The entry is the box's child and lives as long as it does.
class TypedEntry : public QObject {
public:
    struct Options {
        /// Whether typed text is waiting to be taken; by default whether the user has typed since the last take or
        /// since the program last set the text.
        std::function<bool()> Untaken = {};
        /// Whether the entry takes the text on Enter and on losing the focus itself; false for a box that does so
        /// already and only needs taking before a button.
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
    /// Takes the text now; false when it named nothing (its reason shown).
    bool Take();
    /// A button of the box's own that works on its text (the find button beside it, whose search puts a code in the
    /// box): pressing it takes nothing first.
    void KeepFor(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Spares(const QObject* pressed) const;
    friend bool TakeTypedBefore(QObject* pressed);

    QLineEdit* Box_;
    std::function<bool()> Take_;
    Options Options_;
    std::vector<QPointer<QAbstractButton>> Own_;
    QString Taken_;
    bool Typed_ = false;
    bool Editing_ = false;
};

/// Takes what is typed and untaken in the boxes of `pressed`'s window (a button about to be pressed, or any widget of
/// the window), but those that spare it; false when one names nothing, after its reason. Every press of a button goes
/// through it; a command started otherwise may call it.
bool TakeTypedBefore(QObject* pressed);

/// Marks a button that throws away what is being typed (a cancel): pressing it takes nothing first. A button named
/// BtnCancel is one without being marked.
void DropsTyped(QAbstractButton* button);

/// Whether a box that loses the focus leaves its text to the press that took it: a click on a command's button, which
/// takes the text before it acts (or drops it, a cancel). A box that takes its text on leaving takes none then, so
/// that it is asked once.
bool LeftToPress(const QFocusEvent& event);

} // namespace pelorin
