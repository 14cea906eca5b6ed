#include "core/frames/FormMasterDialog.h"

#include "core/frames/DialogLook.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace pelorin {
namespace {

QString StyleSheet()
{
    return QString(R"(
        QDialog { background: %1; }
        QWidget#PanelTop { background: %2; }
        QLabel { color: white; }
        QLabel#Title { color: %3; font-weight: bold; }
        QToolButton#BtnClose { border: none; background: transparent; }
        QToolButton#BtnClose:hover { background: #C0504D; }
        QPushButton { color: white; background: %2; border: 1px solid #8A9099; border-radius: 3px;
                      padding: 4px 18px; min-width: 56px; }
        QPushButton:hover, QPushButton:pressed, QPushButton:focus { background: %3; color: %1; }
        QLineEdit { background: #F5F5F6; color: black; border: 1px solid #8A9099; padding: 2px 4px; }
        QGroupBox { color: %3; border: 1px solid #A4D1FF; margin-top: 10px; padding-top: 6px; }
        QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
    )")
        .arg(Colours::Background.name(), Colours::Header.name(), Colours::Caption.name());
}

bool Pressable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

bool PressByEnter(QDialog& dialog, QKeyEvent& event, QPushButton* fallback)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QAbstractButton* focused = qobject_cast<QAbstractButton*>(dialog.focusWidget());
    // A radio button or check box takes Space; Enter goes on to the dialog's default.
    if (qobject_cast<QRadioButton*>(focused) || qobject_cast<QCheckBox*>(focused))
        focused = nullptr;
    if (!Pressable(focused) || focused->window() != &dialog) {
        focused = fallback;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault() && Pressable(button) && button->window() == &dialog)
                focused = button;
    }
    if (!Pressable(focused))
        return false;
    event.accept();
    focused->click();
    return true;
}

FormMasterDialog::FormMasterDialog(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(UiFont());
    setStyleSheet(StyleSheet());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* panelTop = new QWidget;
    panelTop->setObjectName("PanelTop");
    panelTop->setAttribute(Qt::WA_StyledBackground);
    panelTop->setMinimumHeight(28);
    MakeDragHandle(panelTop);
    auto* bar = new QHBoxLayout(panelTop);
    bar->setContentsMargins(9, 0, 4, 0);
    Title_ = new QLabel(title);
    Title_->setObjectName("Title");
    Title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->addWidget(Title_, 1);
    BtnClose_ = new QToolButton;
    BtnClose_->setObjectName("BtnClose");
    BtnClose_->setIcon(QIcon(ArtPixmap("close", {14, 14})));
    BtnClose_->setFixedSize(32, 20);
    BtnClose_->setFocusPolicy(Qt::NoFocus);
    // Closing is cancelling: what is typed goes with the dialog.
    DropsTyped(BtnClose_);
    connect(BtnClose_, &QToolButton::clicked, this, [this] { BtnCloseClick(); });
    bar->addWidget(BtnClose_);
    outer->addWidget(panelTop);

    Body_ = new QVBoxLayout;
    Body_->setContentsMargins(16, 14, 16, 14);
    Body_->setSpacing(10);
    outer->addLayout(Body_, 1);
}

void FormMasterDialog::SetTitle(const QString& title)
{
    Title_->setText(title);
    setWindowTitle(title);
}

QBoxLayout* FormMasterDialog::ButtonRow()
{
    if (!Buttons_) {
        Buttons_ = new QHBoxLayout;
        Buttons_->addStretch(1);
        Body_->addLayout(Buttons_);
    }
    return Buttons_;
}

QPushButton* FormMasterDialog::AddButton(const char* objectName, const QString& text)
{
    auto* button = CommandButton(new QPushButton(text));
    button->setObjectName(objectName);
    // Enter is the dialog's own to give (keyPressEvent): a button of its own would take it from the boxes too.
    button->setAutoDefault(false);
    ButtonRow()->addWidget(button);
    Added_.push_back(button);
    return button;
}

QPushButton* FormMasterDialog::DefaultButton() const
{
    if (NoDefault_)
        return nullptr;
    if (Default_)
        return Default_;
    QPushButton* only = nullptr;
    int shown = 0;
    for (QPushButton* button : Added_) {
        if (!button->isVisible())
            continue;
        if (button->objectName() == "BtnOk")
            return button;
        only = button;
        ++shown;
    }
    return shown == 1 ? only : nullptr;
}

void FormMasterDialog::SetDefaultButton(QPushButton* button)
{
    Default_ = button;
    NoDefault_ = !button;
}

void FormMasterDialog::keyPressEvent(QKeyEvent* event)
{
    if (!PressByEnter(*this, *event, DefaultButton()))
        QDialog::keyPressEvent(event);
}

void FormMasterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // White captions on the dark ground, their marks in the box's own colour: a style sheet's colour would paint the
    // marks white on the white box, and the choice made could not be seen.
    SetChoiceCaptions(this, Qt::white);
    // A dialog that leaves the focus to Qt would give it to the first box of its chain, or to nothing.
    if (QWidget* focused = focusWidget(); !focused || focused == this)
        if (QPushButton* button = Default_ ? Default_ : DefaultButton(); button && button->isVisible())
            button->setFocus(Qt::OtherFocusReason);
}

QHBoxLayout* FormMasterDialog::PictureRow(const QString& art, QSize size)
{
    auto* picture = new QLabel;
    picture->setPixmap(ArtPixmap(art, size));
    picture->setFixedSize(size);
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    row->addWidget(picture, 0, Qt::AlignTop);
    Body_->addLayout(row, 1);
    return row;
}

QLabel* FormMasterDialog::Message(const QString& text, const char* objectName)
{
    auto* label = new QLabel(text);
    // What a dialog says often quotes a file's name, the engine or a service: shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    if (objectName)
        label->setObjectName(objectName);
    label->setStyleSheet(QString("color: %1;").arg(Colours::Caption.name()));
    label->setWordWrap(true);
    return label;
}

} // namespace pelorin
