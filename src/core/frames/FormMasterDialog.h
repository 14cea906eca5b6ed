#pragma once

#include <QDialog>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace pelorin {

/// The base of the program's dialogs: no system frame, a title bar of its own that drags the window and holds the
/// close button, and a body that grows with what the dialog puts in it. Closing by the title bar rejects.
class FormMasterDialog : public QDialog {
public:
    explicit FormMasterDialog(QWidget* parent = nullptr, const QString& title = {});

    void SetTitle(const QString& title);

protected:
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
};

} // namespace pelorin
