#pragma once

#include <QDialog>
#include <vector>

class QBoxLayout;
class QKeyEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace pelorin {

/// Enter in a dialog: presses the focused button, else the dialog's default (`fallback`, or a button made default),
/// when shown and enabled. Returns whether a button took the key. A line edit that leads Enter on by itself (to the
/// next box) passes the key on all the same: a dialog whose boxes do that gives no fallback.
bool PressByEnter(QDialog& dialog, QKeyEvent& event, QPushButton* fallback);

/// The base of the program's dialogs: no system frame, a title bar of its own that drags the window and holds the
/// close button, and a body that grows with what the dialog puts in it. Closing by the title bar rejects. Enter
/// presses the focused button, else the default one; a dialog opens with the focus on the default button unless
/// it puts the focus elsewhere.
class FormMasterDialog : public QDialog {
public:
    explicit FormMasterDialog(QWidget* parent = nullptr, const QString& title = {});

    void SetTitle(const QString& title);
    /// What Enter presses when no button has the focus: the one given, else ตกลง (BtnOk) while it is shown, else the
    /// only button shown. Null: none, for a dialog whose boxes take Enter to the next box.
    QPushButton* DefaultButton() const;
    void SetDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    /// Where a dialog lays out its controls.
    QBoxLayout* Body() const { return Body_; }
    /// A row of buttons at the lower right of the body.
    QBoxLayout* ButtonRow();
    QPushButton* AddButton(const char* objectName, const QString& text);
    /// A row added to the body with one of the program's drawings at its left; the dialog puts its texts beside it.
    QHBoxLayout* PictureRow(const QString& art, QSize size);
    /// A label in the dialogs' reading colour.
    QLabel* Message(const QString& text, const char* objectName = nullptr);
    /// The close button's handler; the cancel buttons and the notices' OK share it.
    void BtnCloseClick() { reject(); }

private:
    QLabel* Title_;
    QToolButton* BtnClose_;
    QBoxLayout* Body_;
    QBoxLayout* Buttons_ = nullptr;
    std::vector<QPushButton*> Added_;
    QPushButton* Default_ = nullptr;
    bool NoDefault_ = false;
};

} // namespace pelorin
