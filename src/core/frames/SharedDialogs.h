#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/base/Error.h"
#include "platform/widgets/Messages.h"

#include <QTimer>

class QLabel;

namespace pelorin {

/// Asked before a screen with unsaved edits is left, or its rows are read again: จัดเก็บ (`BtnOk`, the default)
/// saves them, ไม่จัดเก็บ (`BtnCancel`) drops them, and กลับไปแก้ไข (`BtnBack`), Escape and the title bar's close go
/// back to the edit, with nothing saved or dropped, so that no key loses what was typed.
class FormDialogSaveData : public FormMasterDialog {
public:
    enum class Answer { Save, Drop, Back };

    explicit FormDialogSaveData(QWidget* parent = nullptr);
    Answer Ask();
    /// True to save, false to drop; going back throws Abort, which ends the command or keeps the screen open.
    bool Execute();
};

/// A question before a change that would take stored results away: true only for `BtnOk`; `BtnCancel` and the title
/// bar's close leave everything as it was. The cancel button has the focus, so that Enter loses nothing.
class FormDialogConfirm : public FormMasterDialog {
public:
    FormDialogConfirm(QWidget* parent, const QString& title, const QString& question, const QString& yes);
    bool Execute();

    QLabel* LabelQuestion;
};

/// A search found nothing; a caller may name what was sought in place of the general text.
class FormDialogDataNotFound : public FormMasterDialog {
public:
    explicit FormDialogDataNotFound(QWidget* parent = nullptr);
    static void Show(QWidget* parent = nullptr, const QString& text = {});

    QLabel* Label1;
};

/// The engine refused a post, edit or delete: the data set's name and the message, which ends with the engine's own
/// text, unchanged.
class FormDialogDBError : public FormMasterDialog {
public:
    explicit FormDialogDBError(QWidget* parent = nullptr);
    void Execute(const QString& dataSetName, const QString& message);

private:
    QLabel* DataSetName_;
    QLabel* ErrorText_;
};

/// A pause inside a long loop that lets the screen repaint: shown modally, it closes itself after `milliseconds`.
/// It is kept for the whole loop and freed by its owner.
class FormDialogAutoClose : public QDialog {
public:
    explicit FormDialogAutoClose(QWidget* parent = nullptr, int milliseconds = 100);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer Timer1_;
};

/// A message in the program's look: a drawing of its kind, its text (`LabelMessage`, shown as written and selectable,
/// for a registrar to copy what the engine said) and its buttons, from the left `BtnOk`, then `Button1`..., the last
/// of several `BtnCancel`. The default button has the focus; Escape and the title bar's close answer as the last.
class FormDialogMessage : public FormMasterDialog {
public:
    FormDialogMessage(QWidget* parent, const UserMessage& message);
    /// The index of the button pressed.
    int Execute();

    QLabel* LabelMessage;

private:
    int Answer_ = -1;
    int Last_ = -1;
};

/// Shows a message in FormDialogMessage over the window of `context`: the program's message presenter.
int ShowMessageDialog(QWidget* context, const UserMessage& message);

/// The program's one error presenter: a refused post, edit or delete in the database error dialog with the data set's
/// name, what stood in the way and what was kept (see RefusalText), and the engine's text; any other error as a
/// plain message in the program's look.
void ShowError(QWidget* context, const Error& error);
/// Puts ShowError in place for every Guard of the program, and ShowMessageDialog for every message.
void InstallMessages();

} // namespace pelorin
