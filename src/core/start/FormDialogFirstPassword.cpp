/*
 * Asks for a new administrator password twice and hands it back as text; nothing is stored here.
 * Execute resets the boxes and runs the dialog, and BtnOkClick, reached from the button or from
 * Enter in the second box, accepts only a non-empty, matching pair. On a mismatch the dialog stays
 * open with a message.
 */
#include "core/start/FormDialogFirstPassword.h"

#include "core/frames/DialogLook.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelorin {

FormDialogFirstPassword::FormDialogFirstPassword(QWidget* parent) : FormMasterDialog(parent, "กำหนดรหัสผ่านผู้ดูแลระบบ")
{
    setObjectName("FormDialogFirstPassword");
    QHBoxLayout* row = PictureRow("password", {72, 72});

    auto* column = new QVBoxLayout;
    column->addWidget(Message("ฐานข้อมูลนี้ยังไม่มีรหัสผ่านของผู้ใช้ใด\nกรุณากำหนดรหัสผ่านของผู้ดูแลระบบ (admin)"));
    auto* form = new QFormLayout;
    EditPassword_ = new QLineEdit;
    EditPassword_->setObjectName("EditPassword");
    EditConfirm_ = new QLineEdit;
    EditConfirm_->setObjectName("EditConfirm");
    for (QLineEdit* edit : {EditPassword_, EditConfirm_}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(180);
    }
    form->addRow("รหัสผ่าน", EditPassword_);
    form->addRow("ยืนยันรหัสผ่าน", EditConfirm_);
    column->addLayout(form);
    LabelError_ = new QLabel;
    LabelError_->setObjectName("LabelError");
    LabelError_->setStyleSheet("color: #FF8080;");
    column->addWidget(LabelError_);
    row->addLayout(column, 1);

    // setFocus is overloaded, so qOverload<> picks the version without arguments, which fits
    // returnPressed.
    connect(EditPassword_, &QLineEdit::returnPressed, EditConfirm_, qOverload<>(&QWidget::setFocus));
    connect(EditConfirm_, &QLineEdit::returnPressed, this, &FormDialogFirstPassword::BtnOkClick);
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, &FormDialogFirstPassword::BtnOkClick);
    // The boxes lead Enter on themselves: the password to its confirmation, that one to ตกลง.
    SetDefaultButton(nullptr);
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

QString FormDialogFirstPassword::Execute()
{
    // Clearing first keeps an earlier run's password and error from showing when the same dialog
    // is executed again.
    EditPassword_->clear();
    EditConfirm_->clear();
    LabelError_->clear();
    EditPassword_->setFocus();
    // An accepted password is never empty, so an empty result can only mean that the user left.
    return exec() == Accepted ? EditPassword_->text() : QString();
}

void FormDialogFirstPassword::BtnOkClick()
{
    // Emptiness is tested first because two blank boxes are equal and would pass the comparison
    // below.
    if (EditPassword_->text().isEmpty())
        LabelError_->setText(Empty);
    else if (EditPassword_->text() != EditConfirm_->text())
        LabelError_->setText(Different);
    else
        accept();
}

} // namespace pelorin
