#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pelorin {

class DataModule;

/// Checks a login and its password as the sign-in does: the user's id, with the login and the web service's form of
/// the password put in the data module's state, or -1 when the two do not match. A password kept in an older form is
/// stored anew.
int CheckCredentials(DataModule& dm, const QString& login, const QString& password);

/// The sign-in that begins every run. A wrong login or password shows the error line and lets the user try again;
/// it never tells which of the two was wrong. A password kept in an older form is stored anew at its login.
class FormLogin : public QDialog {
public:
    explicit FormLogin(DataModule& dm, QWidget* parent = nullptr);

    static constexpr const char* Refused = "ท่านไม่ได้รับสิทธิ์ในการเข้าใช้ระบบ";

    /// The id of the user who signed in, who is then in the data module's state; -1 when the dialog was left.
    int Run();

protected:
    /// Enter on ตกลง or ยกเลิก presses it; in the boxes it leads from the login to the password, then signs in.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckLogin();

    DataModule& Dm_;
    QLineEdit* EditLogin_;
    QLineEdit* EditPassword_;
    QLabel* LabelError_;
    int ResultUserID_ = -1;
};

} // namespace pelorin
