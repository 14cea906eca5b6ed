#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace pelorin {

/// A message to the user and the answers it offers. Every message of the program goes through ShowMessage, and the
/// program puts its own dialog in place (core's FormDialogMessage), so that all of them come in one look; a box of
/// the platform's own would not (the message check of the tests finds one).
struct UserMessage {
    enum class Tone { Information, Warning, Question };
    Tone Kind = Tone::Information;
    QString Title;
    /// Shown as written: a message quotes what the engine, a file or a service said, whose tags are not layout.
    QString Text;
    /// The buttons' texts from the left; the answer is the index of the one pressed.
    QStringList Buttons = {"ตกลง"};
    /// The button that has the focus and that Enter presses.
    int Default = 0;
    /// The dialog's object name, by which a test answers it.
    QString Name;
    /// The paths that Text quotes, as the code knows them: each is shown whole, a blank in its names and all.
    QStringList Paths;
};

/// Shows `message` over the window of `context` and returns the index of the button pressed; closing it by the title
/// bar or Escape answers as its last button does (no, cancel, or the only OK).
int ShowMessage(QWidget* context, const UserMessage& message);

/// Shows a message and returns the index of the button pressed.
using MessagePresenter = std::function<int(QWidget* context, const UserMessage& message)>;

/// Puts `presenter` in place and returns the one it replaces; an empty function restores the plain box that serves
/// before the program has put its own in place.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

} // namespace pelorin
