#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pelorin {

class DataModule;

/// The sign-in that begins every run. A wrong login or password shows the error line and lets the user try again;
/// it never tells which of the two was wrong. A password kept in an older form is stored anew at its login.
class FormLogin : public QDialog {
public:
    explicit FormLogin(DataModule& dm, QWidget* parent = nullptr);

    static constexpr const char* Refused = "ท่านไม่ได้รับสิทธิ์ในการเข้าใช้ระบบ";

    /// The id of the user who signed in, who is then in the data module's state; -1 when the dialog was left.
    int Run();

private:
    void CheckLogin();
    /// Writes the password anew in the program's form, in place of an old digest or a weaker hash.
    void UpgradePassword(int userId, const QString& stored, const QString& password);

    DataModule& Dm_;
    QLineEdit* EditLogin_;
    QLineEdit* EditPassword_;
    QLabel* LabelError_;
    int ResultUserID_ = -1;
};

} // namespace pelorin
