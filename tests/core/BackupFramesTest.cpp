#include "core/BackupFrames.h"
#include "core/Backup.h"
#include "core/DataModule.h"
#include "platform/base/Files.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

/// Picks `path` in the file dialog, or cancels it when `path` is empty.
ModalScript::Act Choose(const QString& path, QStringList* titles = nullptr)
{
    return [=](QWidget* dialog) {
        if (titles)
            *titles << dialog->windowTitle();
        if (path.isEmpty())
            return static_cast<QDialog*>(dialog)->reject();
        ChooseFile(dialog, path);
        static_cast<QDialog*>(dialog)->accept();
    };
}

/// The archives hold the SQLite file: on the server engine the screens only say that they do not apply.
class ArchiveScreens : public ScreenTest<ArchiveFrame> {
protected:
    ArchiveScreens() : ScreenTest({.AppDir = true, .Panel = {800, 600}}) {}

    bool OnServer() const { return GetParam() == Engine::PostgreSQL; }

    QStringList Lines(ArchiveFrame& frame)
    {
        const QString text = frame.findChild<QTextEdit*>("RichEdit")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    /// Clicks the screen's button, with the file dialog answered by `choose`.
    QStringList Run(ArchiveFrame& frame, ModalScript::Act choose = {})
    {
        if (choose)
            Script.Then(frame.objectName() == "FrameSystemBackup" ? "SaveDialog" : "OpenDialog", choose);
        frame.findChild<QToolButton*>("BtnTransfer")->click();
        EXPECT_TRUE(Script.IsDone());
        EXPECT_EQ(Script.Unexpected, QStringList());
        return Lines(frame);
    }
    int Percent(ArchiveFrame& frame) { return frame.findChild<QProgressBar*>("ProgressBarTotal")->value(); }

    ModalScript Script;
    QTemporaryDir Out;
    QString Archive = Out.filePath("backup.zip");
};

TEST_P(ArchiveScreens, BackUpAndRestoreWithANumberedLog)
{
    if (OnServer())
        GTEST_SKIP() << "an archive holds the SQLite file";
    ArchiveFrame backup(Shell, ArchiveFrame::Backup, Db);
    backup.ShowFrame(2);
    EXPECT_TRUE(backup.isVisible());
    QStringList titles;
    EXPECT_EQ(Run(backup, Choose("", &titles)), QStringList());
    EXPECT_FALSE(QFile::exists(Archive));

    EXPECT_EQ(Run(backup, Choose(Out.filePath("backup"), &titles)), QStringList{"1: การสำรองฐานข้อมูลเสร็จสิ้น"});
    EXPECT_EQ(titles, QStringList({"แฟ้มข้อมูลสำรอง", "แฟ้มข้อมูลสำรอง"}));
    EXPECT_EQ(Percent(backup), 100);
    ASSERT_TRUE(QFile::exists(Archive)) << "the dialog adds the extension";

    Db.Execute("UPDATE ComMPerson SET FirstName = 'x'");
    Db.Execute("DELETE FROM RegBDecision");
    ArchiveFrame restore(Shell, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    EXPECT_EQ(Run(restore, Choose(Archive)), QStringList{"1: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น"});
    EXPECT_EQ(Percent(restore), 100);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
}

TEST_P(ArchiveScreens, AFailureIsLoggedAsAFailure)
{
    if (OnServer())
        GTEST_SKIP() << "an archive holds the SQLite file";
    WriteFile(Out.filePath("notes.zip"), "not an archive");
    const QByteArray content = ReadFile(Db.Settings().Database);
    ArchiveFrame restore(Shell, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    const QStringList lines = Run(restore, Choose(Out.filePath("notes.zip")));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("1: แฟ้ม ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("ไม่ใช่แฟ้มสำรองข้อมูล (zip)")) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), QStringList({"2: การนำข้อมูลกลับไม่สำเร็จ", "3: ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม"}));
    EXPECT_EQ(ReadFile(Db.Settings().Database), content);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);

    // A folder that is a file: the backup says so, and does not say it is done.
    ArchiveFrame backup(Shell, ArchiveFrame::Backup, Db);
    backup.ShowFrame(2);
    const QStringList failed = Run(backup, Choose(Out.filePath("notes.zip/backup.zip")));
    EXPECT_TRUE(failed.front().startsWith("1: ไม่สามารถบันทึกแฟ้มในโฟลเดอร์ ")) << failed.front().toStdString();
    EXPECT_EQ(failed.back(), "2: การสำรองฐานข้อมูลไม่สำเร็จ");
}

TEST_P(ArchiveScreens, OnTheServerEngineOnlySayTheyDoNotApply)
{
    if (!OnServer())
        GTEST_SKIP() << "the other cases are the file's";
    ArchiveFrame backup(Shell, ArchiveFrame::Backup, Db);
    ArchiveFrame restore(Shell, ArchiveFrame::Restore, Db);
    backup.ShowFrame(2);
    restore.ShowFrame(2);
    // Run() finds that no file dialog was shown.
    EXPECT_EQ(Run(backup), QStringList{"1: สำรองเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น"});
    EXPECT_EQ(Run(restore), QStringList{"1: นำข้อมูลกลับเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น"});
}

TEST_P(ArchiveScreens, TheMenuItemsWorkOnTheDataModulesDatabase)
{
    if (OnServer())
        GTEST_SKIP() << "an archive holds the SQLite file";
    DataModule& dm = Module;
    BackUpDatabase(Db.Settings(), Archive);
    dm.Db().Execute("DELETE FROM RegBDecision");
    const std::unique_ptr<Frame> screen(NewRestoreScreen(Shell, nullptr));
    auto& restore = dynamic_cast<ArchiveFrame&>(*screen);
    restore.ShowFrame(2);
    EXPECT_EQ(Run(restore, Choose(Archive)), QStringList{"1: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น"});
    EXPECT_EQ(dm.Db().Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);

    // While a transfer runs, the restore says so and touches nothing, without asking for a file.
    dm.Db().Execute("DELETE FROM RegBDecision");
    dm.State.ImportRunning = true;
    EXPECT_EQ(Run(restore),
              QStringList({"1: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น", QString("2: ") + ArchiveFrame::TransferRunning}));
    EXPECT_EQ(dm.Db().Scalar("SELECT COUNT(*) FROM RegBDecision"), 0);
    dm.State.ImportRunning = false;

    const std::unique_ptr<Frame> readOnly(NewBackupScreen(Shell, nullptr));
    EXPECT_EQ(readOnly->objectName(), "FrameSystemBackup");
    readOnly->ShowFrame(1);
    EXPECT_TRUE(readOnly->isVisible());
    EXPECT_FALSE(readOnly->findChild<QToolButton*>("BtnTransfer")->isEnabled());
}

ON_BOTH_ENGINES(ArchiveScreens);

} // namespace
} // namespace pelorin
