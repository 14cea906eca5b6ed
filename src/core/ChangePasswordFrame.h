#pragma once

#include "core/frames/Frame.h"

class QLabel;
class QLineEdit;

namespace pelorin {

/// Where the signed-in user sets a new password, typed twice. Open to every signed-in user, whatever his levels.
class ChangePasswordFrame : public Frame {
public:
    explicit ChangePasswordFrame(Shell& shell, QWidget* parent = nullptr);

    /// Shows the screen whatever the level: a user's own password needs no right.
    void ShowFrame(int permit) override;

    static constexpr const char* Empty = "รหัสผ่านไม่สามารถว่างได้";
    static constexpr const char* Differ = "รหัสผ่านทั้ง 2 ครั้งไม่ตรงกัน";
    static constexpr const char* Changed = "การเปลี่ยนรหัสผ่านเสร็จสิ้น";
    static constexpr const char* NoUser = "ไม่พบผู้ใช้งานที่เข้าสู่ระบบ รหัสผ่านไม่ถูกเปลี่ยน";
    static constexpr const char* Failed = "การเปลี่ยนรหัสผ่านไม่สำเร็จ";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BtnChangeClick();
    void Say(const QString& text, bool done);

    QLineEdit* EditPassword1;
    QLineEdit* EditPassword2;
    QLabel* LabelMessage;
};

Frame* NewChangePasswordScreen(Shell& shell, QWidget* owner);

} // namespace pelorin
