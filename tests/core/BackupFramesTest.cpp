#include "core/BackupFrames.h"
#include "core/Backup.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

class TestShell : public Shell {
public:
    TestShell() { Panel.show(); }

    void SetModuleCaption(const QString& caption) override { Caption = caption; }
    void SetNavigatorData(DataSet*) override {}
    void EnableNavigatorButton(NavigatorButton, bool) override {}
    QWidget* ContentPanel() override { return &Panel; }

    QString Caption;
    QWidget Panel;
};

/// Answers the file dialog that the next click brings up; an empty path cancels it. Counts the dialogs shown.
class FileDialogs {
public:
    void Answer(const QString& path)
    {
        QTimer::singleShot(0, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++Shown;
            Titles << dialog->windowTitle();
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
    }

    int Shown = 0;
    QStringList Titles;
};

class ArchiveScreens : public testing::Test {
protected:
    QStringList Lines(ArchiveFrame& frame)
    {
        const QString text = frame.findChild<QTextEdit*>("RichEdit")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    /// Clicks the screen's button with the file dialog answered.
    QStringList Run(ArchiveFrame& frame, const QString& path)
    {
        Dialogs.Answer(path);
        frame.findChild<QToolButton*>("BtnTransfer")->click();
        return Lines(frame);
    }
    int Percent(ArchiveFrame& frame) { return frame.findChild<QProgressBar*>("ProgressBarTotal")->value(); }

    TestDatabase Database{Engine::SQLite, Content::New};
    Connection Db{Database.Settings()};
    TestShell Host;
    FileDialogs Dialogs;
    QTemporaryDir Out;
    QString Archive = Out.filePath("backup.zip");
};

TEST_F(ArchiveScreens, BackUpAndRestoreWithANumberedLog)
{
    ArchiveFrame backup(Host, ArchiveFrame::Backup, Db);
    backup.ShowFrame(2);
    EXPECT_TRUE(backup.isVisible());
    EXPECT_EQ(Run(backup, ""), QStringList());
    EXPECT_FALSE(QFile::exists(Archive));

    EXPECT_EQ(Run(backup, Out.filePath("backup")), QStringList{"1: การสำรองฐานข้อมูลเสร็จสิ้น"});
    EXPECT_EQ(Dialogs.Titles, QStringList({"แฟ้มข้อมูลสำรอง", "แฟ้มข้อมูลสำรอง"}));
    EXPECT_EQ(Percent(backup), 100);
    ASSERT_TRUE(QFile::exists(Archive)) << "the dialog adds the extension";

    Db.Execute("UPDATE ComMPerson SET FirstName = 'x'");
    Db.Execute("DELETE FROM RegBDecision");
    ArchiveFrame restore(Host, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    EXPECT_EQ(Run(restore, Archive), QStringList{"1: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น"});
    EXPECT_EQ(Percent(restore), 100);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
}

TEST_F(ArchiveScreens, AFailureIsLoggedAsAFailure)
{
    WriteFile(Out.filePath("notes.zip"), "not an archive");
    const QByteArray content = ReadFile(Db.Settings().Database);
    ArchiveFrame restore(Host, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    const QStringList lines = Run(restore, Out.filePath("notes.zip"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("1: แฟ้ม ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("ไม่ใช่แฟ้มสำรองข้อมูล (zip)")) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), QStringList({"2: การนำข้อมูลกลับไม่สำเร็จ", "3: ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม"}));
    EXPECT_EQ(ReadFile(Db.Settings().Database), content);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);

    // A folder that is a file: the backup says so, and does not say it is done.
    ArchiveFrame backup(Host, ArchiveFrame::Backup, Db);
    backup.ShowFrame(2);
    const QStringList failed = Run(backup, Out.filePath("notes.zip/backup.zip"));
    EXPECT_TRUE(failed.front().startsWith("1: ไม่สามารถบันทึกแฟ้มในโฟลเดอร์ ")) << failed.front().toStdString();
    EXPECT_EQ(failed.back(), "2: การสำรองฐานข้อมูลไม่สำเร็จ");
}

TEST_F(ArchiveScreens, OnTheServerEngineOnlySayTheyDoNotApply)
{
    TestDatabase server(Engine::PostgreSQL, Content::Blank);
    Connection db(server.Settings());
    ArchiveFrame backup(Host, ArchiveFrame::Backup, db);
    ArchiveFrame restore(Host, ArchiveFrame::Restore, db);
    backup.ShowFrame(2);
    restore.ShowFrame(2);
    EXPECT_EQ(Run(backup, Archive), QStringList{"1: สำรองเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น"});
    EXPECT_EQ(Run(restore, Archive), QStringList{"1: นำข้อมูลกลับเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น"});
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Shown, 0);
}

TEST_F(ArchiveScreens, ReadOnlyMeansTheButtonIsOff)
{
    ArchiveFrame restore(Host, ArchiveFrame::Restore, Db);
    restore.ShowFrame(1);
    EXPECT_TRUE(restore.isVisible());
    EXPECT_FALSE(restore.findChild<QToolButton*>("BtnTransfer")->isEnabled());
}

} // namespace
} // namespace pelorin
