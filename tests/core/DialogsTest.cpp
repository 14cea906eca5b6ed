#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/frames/SharedDialogs.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/FormDialogDatabaseVersion.h"
#include "core/start/FormDialogFirstPassword.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/Printers.h"

#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <memory>

namespace pelorin {
namespace {

/// Every label shows its whole text: wide enough for one line, or tall enough for its wrapped lines.
void ExpectTextsWhole(QWidget* dialog)
{
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        const QSize needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        EXPECT_GE(label->width(), needed.width()) << label->text().toStdString();
        EXPECT_GE(label->height(), needed.height()) << label->text().toStdString();
    }
}

/// Shown as the user sees it, then saved where PELORIN_SHOTS points, to be looked at.
void Shoot(QWidget* dialog, const QString& name)
{
    dialog->show();
    QApplication::processEvents();
    ExpectTextsWhole(dialog);
    const QImage shot = dialog->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("PELORIN_SHOTS")) {
        QDir().mkpath(qEnvironmentVariable("PELORIN_SHOTS"));
        shot.save(qEnvironmentVariable("PELORIN_SHOTS") + "/" + name + ".png");
    }
    dialog->hide();
}

TEST(Dialogs, ShowTheirThaiTextsWhole)
{
    QTemporaryDir app;
    DataModule dm(app.path());

    FormLogin login(dm);
    login.findChild<QLabel*>("LabelError")->setText(FormLogin::Refused);
    Shoot(&login, "login");

    FormDialogDBConfig settings(dm);
    Shoot(&settings, "settings");
    FormDialogSQLConfig server;
    Shoot(&server, "sql-settings");
    FormDialogSaveData save;
    Shoot(&save, "save-data");
    FormDialogDataNotFound notFound;
    Shoot(&notFound, "data-not-found");
    FormDialogDBError error;
    error.findChild<QLabel*>("DataSetName")->setText("QueryStudent");
    error.findChild<QLabel*>("ErrorText")->setText("UNIQUE constraint failed: ComMPerson.PersonCode");
    Shoot(&error, "database-error");
    FormDialogDatabaseVersion version;
    Shoot(&version, "database-version");
    FormDialogFirstPassword password;
    Shoot(&password, "first-password");

    // A message of a few words, one of a long paragraph that quotes a file and two groups, and a question.
    FormDialogMessage notice(nullptr, {.Title = "แบบกรอกคะแนน", .Text = "ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า"});
    Shoot(&notice, "message-short");
    FormDialogMessage paragraph(
        nullptr, {.Kind = UserMessage::Tone::Warning,
                  .Title = "แบบกรอกคะแนน",
                  .Text = "แฟ้ม /home/ธุรการ/เอกสาร/แบบกรอกคะแนน/ท21101 ภาษาไทย 1 ม.1-1 ภาคเรียนที่ 1 ปีการศึกษา 2569.xls "
                          "เป็นแบบกรอกคะแนนของ ท21101 ภาษาไทย 1 ม.1/1 ภาคเรียนที่ 1/2569 แต่กลุ่มที่เลือกไว้บนหน้าจอคือ "
                          "ท21101 ภาษาไทย 1 ม.1/2 ภาคเรียนที่ 1/2569 จึงไม่นำเข้า ไม่มีคะแนนใดถูกเปลี่ยน "
                          "ให้เลือกวิชาและห้องให้ตรงกับแฟ้ม หรือนำเข้าแบบทุกรายวิชา"});
    Shoot(&paragraph, "message-long");
    FormDialogMessage question(nullptr, {.Kind = UserMessage::Tone::Question,
                                         .Title = "ยืนยันการลบ",
                                         .Text = "ลบข้อมูลนี้หรือไม่ ?",
                                         .Buttons = {"ใช่", "ไม่ใช่"},
                                         .Default = 1});
    Shoot(&question, "message-question");
}

// A reason of many lines, as a server's refusal of its collation is, gets the room it needs inside the screen, and
// the settings under it keep their height: the reason scrolls where the screen is too low for it.
TEST(Dialogs, TheDatabaseSettingsShowALongReasonWithinTheScreenAndKeepTheirBoxes)
{
    QTemporaryDir app;
    DataModule dm(app.path());
    const QString reason = "ฐานข้อมูล pelorin บนเครื่อง registrar-server ยังไม่มีลำดับตัวอักษรไทยที่โปรแกรมใช้เรียงรายชื่อ "
                           "และผู้ใช้นี้สร้างให้ไม่ได้ ให้ผู้ดูแลเซิร์ฟเวอร์สั่ง CREATE COLLATION IF NOT EXISTS "
                           "\"th-TH-x-icu\" (provider = icu, locale = 'th-TH-x-icu') ในฐานข้อมูลนั้น "
                           "แล้วเปิดโปรแกรมอีกครั้ง: ERROR:  permission denied for schema public";
    // Once, and as many times as no screen has the height for.
    for (const QString& shown : {reason, QStringList(8, reason).join(' ')}) {
        ModalScript script;
        script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
            QApplication::processEvents();
            const QRect screen = dialog->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
                << dialog->frameGeometry().height() << " of " << screen.height();
            for (const QLineEdit* box : dialog->findChildren<QLineEdit*>())
                EXPECT_GE(box->height(), box->sizeHint().height()) << box->objectName().toStdString();
            const auto* label = dialog->findChild<QLabel*>("LabelReason");
            ASSERT_TRUE(label && label->isVisible());
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            // At least three lines of the reason are in sight at once.
            EXPECT_GE(label->visibleRegion().boundingRect().height(), 3 * label->fontMetrics().lineSpacing());
            for (const char* button : {"BtnOk", "BtnCancel"})
                EXPECT_TRUE(dialog->findChild<QWidget*>(button)->visibleRegion().boundingRect().height() > 0);
            if (qEnvironmentVariableIsSet("PELORIN_SHOTS"))
                dialog->grab().save(qEnvironmentVariable("PELORIN_SHOTS") + "/settings-reason-" +
                                    QString::number(shown.size()) + ".png");
            Click(dialog, "BtnCancel");
        });
        FormDialogDBConfig(dm).Execute(shown);
    }
}

TEST(Dialogs, AnswerAsTheirCallersExpect)
{
    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"))
        .Then("FormDialogSaveData", Press("BtnClose"))
        .Then("FormDialogDBError", [](QWidget* dialog) {
            EXPECT_EQ(TextOf(dialog, "DataSetName"), "QueryStudent");
            EXPECT_EQ(TextOf(dialog, "ErrorText"), "refused");
            Click(dialog, "BtnOk");
        });
    EXPECT_TRUE(FormDialogSaveData().Execute());
    EXPECT_FALSE(FormDialogSaveData().Execute());
    // Through the program's presenter: the refusal in the database dialog, an Abort in nothing at all.
    InstallMessages();
    Guard(nullptr, [] { throw DataSetError("QueryStudent", "refused"); });
    Guard(nullptr, [] { throw Abort(); });
    SetErrorPresenter({});
    SetMessagePresenter({});
    EXPECT_TRUE(script.IsDone());
    EXPECT_THAT(script.Unexpected, testing::IsEmpty());

    // The pause closes itself.
    FormDialogAutoClose pause;
    pause.exec();
}

/// Enter on what has the focus: a dialog's box or button.
void Enter(QWidget* dialog)
{
    QWidget* focused = dialog->focusWidget();
    ASSERT_NE(focused, nullptr) << dialog->objectName().toStdString();
    QTest::keyClick(focused, Qt::Key_Return);
}

/// Enter presses the button that has the focus, and a dialog opens with it on its default button; Tab goes on to
/// the others. The boxes of the first password lead Enter on from box to box before it presses ตกลง.
TEST(Dialogs, EnterPressesTheFocusedButton)
{
    QTemporaryDir app;
    DataModule dm(app.path());
    struct Case {
        const char* Dialog;
        int Tabs;
        const char* Focused;
        bool Closed;
    };
    const auto answer = [](const Case c) {
        return [c](QWidget* dialog) {
            for (int tab = 0; tab < c.Tabs; ++tab)
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            ASSERT_NE(dialog->focusWidget(), nullptr) << c.Dialog;
            EXPECT_EQ(dialog->focusWidget()->objectName(), c.Focused) << c.Dialog << c.Tabs;
            Enter(dialog);
            EXPECT_EQ(dialog->isVisible(), !c.Closed) << c.Dialog << c.Tabs;
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->reject();
        };
    };
    const Case cases[] = {{"FormDialogSaveData", 0, "BtnOk", true},     {"FormDialogSaveData", 1, "BtnCancel", true},
                          {"FormDialogDataNotFound", 0, "BtnOk", true}, {"FormDialogDatabaseVersion", 0, "BtnOk", true},
                          {"FormLogin", 3, "BtnCancel", true},          {"FormLogin", 2, "BtnOk", false}};
    ModalScript script;
    for (const Case& c : cases)
        script.Then(c.Dialog, answer(c));
    script.Then("FormDialogFirstPassword", [](QWidget* dialog) {
        EXPECT_EQ(dialog->focusWidget()->objectName(), "EditPassword");
        QTest::keyClicks(dialog->focusWidget(), "secret");
        Enter(dialog);
        EXPECT_TRUE(dialog->isVisible()) << "the password leads on to its confirmation";
        EXPECT_EQ(dialog->focusWidget()->objectName(), "EditConfirm");
        QTest::keyClicks(dialog->focusWidget(), "secret");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget()->objectName(), "BtnOk");
        Enter(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });

    EXPECT_TRUE(FormDialogSaveData().Execute());
    EXPECT_FALSE(FormDialogSaveData().Execute());
    FormDialogDataNotFound::Show();
    FormDialogDatabaseVersion().Execute(23, 24);
    EXPECT_EQ(FormLogin(dm).Run(), -1);
    // ตกลง on a database that cannot sign anybody in: the dialog stays, and says why.
    std::vector<QString> presented;
    const ErrorPresenter before =
        SetErrorPresenter([&](QWidget*, const Error& error) { presented.push_back(error.Message()); });
    EXPECT_EQ(FormLogin(dm).Run(), -1);
    SetErrorPresenter(before);
    EXPECT_EQ(presented.size(), 1u);
    EXPECT_EQ(FormDialogFirstPassword().Execute(), "secret");
    EXPECT_TRUE(script.IsDone());
    EXPECT_THAT(script.Unexpected, testing::IsEmpty());
}

} // namespace
} // namespace pelorin
