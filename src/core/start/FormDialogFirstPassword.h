#pragma once

#include "core/frames/FormMasterDialog.h"

class QLabel;
class QLineEdit;

namespace pelorin {

/// A new database comes without any password: before the first login the user gives the administrator one.
class FormDialogFirstPassword : public FormMasterDialog {
public:
    explicit FormDialogFirstPassword(QWidget* parent = nullptr);

    static constexpr const char* Empty = "กรุณาป้อนรหัสผ่าน";
    static constexpr const char* Different = "รหัสผ่านทั้งสองช่องไม่ตรงกัน";

    /// The password typed twice alike, not empty; the empty text when the user left.
    QString Execute();

private:
    void BtnOkClick();

    QLineEdit* EditPassword_;
    QLineEdit* EditConfirm_;
    QLabel* LabelError_;
};

} // namespace pelorin
