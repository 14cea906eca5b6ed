/*
 * Drives the backup and restore screens through their one button and checks the log, the progress
 * bar and the database afterwards. A case shows the frame, queues the dialog answers in Script,
 * then calls Run, which clicks and hands back the log. Archives are made before the database is
 * changed, so that a restore has something visible to bring back. The log belongs to the frame and
 * keeps growing: a second Run on the same frame returns the earlier lines too, and the numbering
 * goes on.
 */
#include "core/BackupFrames.h"
#include "core/Backup.h"
#include "core/DataModule.h"
#include "core/Transfer.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressBar>
#include <QSemaphore>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

/// Picks `path` in the file dialog, or cancels it when `path` is empty.
ModalScript::Act Choose(const QString& path, QStringList* titles = nullptr)
{
    // Captures by value: the path is copied, but `titles` is copied as a pointer, so the caller's
    // list must outlive the dialog.
    return [=](QWidget* dialog) {
        // Noted before the dialog is closed, so a cancelled dialog leaves its title as well.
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
    ArchiveScreens() : ScreenTest({.AppDir = true, .Panel = {800, 600}})
    {
        // A database in use has a password; a restore refuses one without.
        Db.Execute("UPDATE SysMUser SET UserPassword = 'abcdef0123' WHERE UserID = 1");
    }

    // The engine is the test parameter, so each case runs once per engine and skips itself where
    // it does not apply.
    bool OnServer() const { return GetParam() == Engine::PostgreSQL; }

    QStringList Lines(ArchiveFrame& frame)
    {
        const QString text = frame.findChild<QTextEdit*>("RichEdit")->toPlainText();
        // Splitting an empty text would give a list of one empty string; a screen that logged
        // nothing must compare equal to an empty list.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    /// Clicks the screen's button, with the file dialog answered by `choose`.
    QStringList Run(ArchiveFrame& frame, ModalScript::Act choose = {})
    {
        // Without `choose` nothing is queued here: either the caller has queued its own answers,
        // or no dialog is expected at all.
        if (choose)
            Script.Then(frame.objectName() == "FrameSystemBackup" ? "SaveDialog" : "OpenDialog", choose);
        // The log is read as soon as click() returns, so the screen must have finished its work,
        // dialogs included, within the click.
        frame.findChild<QToolButton*>("BtnTransfer")->click();
        // An answer left over means that an expected dialog never came; the next check catches a
        // dialog that nobody queued.
        EXPECT_TRUE(Script.IsDone());
        EXPECT_EQ(Script.Unexpected, QStringList());
        return Lines(frame);
    }
    int Percent(ArchiveFrame& frame) { return frame.findChild<QProgressBar*>("ProgressBarTotal")->value(); }
    /// The database's files and the work folders beside it.
    QStringList Files() const { return QDir(Database.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    ModalScript Script;
    // Must stay above Archive, whose initializer uses it. It is a folder apart from the
    // database's, so archives written here do not show up in Files().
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
    // Cancelling logs nothing, which is why the next run's line still has number 1.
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
    // Both answers are queued here, in the order the dialogs appear, so Run gets no `choose` of
    // its own.
    Script.Then("OpenDialog", Choose(Archive)).Then("FormDialogRestore", Press("BtnOk"));
    const QStringList lines = Run(restore);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[0].toStdString(),
                testing::MatchesRegex("1: เก็บฐานข้อมูลเดิมไว้ที่ .*/PelorinDB-[0-9]{8}-[0-9]{6}\\.sqlite"));
    EXPECT_EQ(lines[1], "2: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น");
    EXPECT_EQ(Percent(restore), 100);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
    // Cuts the path out of the log line: the first section drops "1:", the second keeps what
    // follows the first "ที่ ", so a path with spaces stays whole.
    Connection kept({.Database = lines[0].section(' ', 1).section("ที่ ", 1)});
    // The kept file is the state that was replaced, after the DELETE, hence no rows here against
    // the 3 that came back.
    EXPECT_EQ(kept.Scalar("SELECT COUNT(*) FROM RegBDecision"), 0);
}

// The restore waits for another copy's hold on the folder off the window's thread: the window's own turns go on
// meanwhile, so that the other copy, let go on one of them, is waited for and the restore goes through.
TEST_P(ArchiveScreens, ARestoreWaitsForAnotherCopysHoldWhileTheWindowTurns)
{
    if (OnServer())
        GTEST_SKIP() << "an archive holds the SQLite file";
    BackUpDatabase(Db.Settings(), Archive);
    Db.Execute("DELETE FROM RegBDecision");
    // Held by pointer so that the timer below can let the folder go in the middle of the restore.
    auto other = std::make_unique<FolderLock>(Database.Folder());
    ASSERT_TRUE(other->TryLock());
    ArchiveFrame restore(Shell, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    int turns = 0;
    QTimer turning;
    // The timer is declared after `other` and `turns`, which its lambda refers to, and so is
    // destroyed before them.
    QObject::connect(&turning, &QTimer::timeout, [&] {
        // The other copy ends its work some turns after this one has begun to wait on it.
        if (other && ++turns == 20)
            other.reset();
    });
    Script.Then("OpenDialog", Choose(Archive)).Then("FormDialogRestore", [&](QWidget* dialog) {
        // Started just before the confirmation, so the ticks fall in the wait itself: 20 turns of
        // 25 ms hold the folder for about half a second.
        turning.start(25);
        Click(dialog, "BtnOk");
    });
    const QStringList lines = Run(restore);
    // Counting stops once `other` is gone, so 20 is the most it can reach. A lower count would
    // mean that the restore ended while the folder was still held.
    EXPECT_EQ(turns, 20);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1], "2: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
}

TEST_P(ArchiveScreens, ARestoreAsksFirstNamingBothSchoolsAndTheirDates)
{
    if (OnServer())
        GTEST_SKIP() << "an archive holds the SQLite file";
    // The archive: a school's database as it stood at a backup of 20 December at four.
    Db.Execute("UPDATE ComMSchool SET SchoolCode = '1010', SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว', "
               "Version = '20261220101100'");
    const QString copy = Out.filePath("copy.sqlite");
    Db.Execute("VACUUM INTO :Path", {{"Path", copy}});
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The dialog shows this time, 16:00, as the moment of the backup, while the last change,
        // 10:11, comes from Version. The two differ so that a mix-up of the labels would show.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 20), QTime(16, 0)), QFileDevice::FileModificationTime));
    }
    WriteZip(Archive, "PelorinDB.sqlite", copy);
    // The database now: another school, changed since.
    Db.Execute("UPDATE ComMSchool SET SchoolCode = '2020', SchoolName = 'วัดใหม่', Version = '20261228140300'");
    Db.Execute("DELETE FROM RegBDecision");
    // Taken after the last change, so that a kept copy or work folder left by the refused restore
    // would show as a difference.
    const QStringList files = Files();

    ArchiveFrame restore(Shell, ArchiveFrame::Restore, Db);
    restore.ShowFrame(2);
    QStringList shown;
    Script.Then("OpenDialog", Choose(Archive)).Then("FormDialogRestore", [&](QWidget* dialog) {
        for (const char* label : {"LabelCurrentSchool", "LabelArchiveSchool", "LabelCurrentChange",
                                  "LabelArchiveChange", "LabelBackedUp", "LabelWarning"})
            shown << TextOf(dialog, label);
        // Enter alone answers no.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(Run(restore), QStringList{QString("1: ") + ArchiveFrame::Cancelled});
    // Version reads as year, month, day and time, and the year is shown in the Buddhist era:
    // 20261220101100 becomes 20 December 2569 (2026 + 543), 10:11. The warning has two parts,
    // since the archive is both another school's (1010 against 2020) and older than the database.
    EXPECT_EQ(shown, QStringList({"โรงเรียนวัดใหม่", "โรงเรียนบ้านหนองบัว", "28 ธันวาคม 2569 เวลา 14:03 น.",
                                  "20 ธันวาคม 2569 เวลา 10:11 น.", "20 ธันวาคม 2569 เวลา 16:00 น.",
                                  "แฟ้มสำรองข้อมูลนี้เป็นข้อมูลของโรงเรียนอื่น: ข้อมูลทั้งหมดของโรงเรียนวัดใหม่ "
                                  "จะถูกแทนที่ด้วยข้อมูลของโรงเรียนบ้านหนองบัว\n"
                                  "ข้อมูลในแฟ้มสำรองเก่ากว่าฐานข้อมูลปัจจุบัน สิ่งที่บันทึกหลัง 20 ธันวาคม 2569 "
                                  "เวลา 10:11 น. จะไม่อยู่ในฐานข้อมูลที่นำกลับ"}));
    EXPECT_EQ(Db.Scalar("SELECT SchoolName FROM ComMSchool"), "วัดใหม่");
    EXPECT_EQ(Files(), files);

    Script.Then("OpenDialog", Choose(Archive)).Then("FormDialogRestore", Press("BtnOk"));
    // Number 3, because the same frame already logged the cancelled run as 1 and the restore
    // itself adds two lines.
    EXPECT_EQ(Run(restore).last(), "3: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น");
    EXPECT_EQ(Db.Scalar("SELECT SchoolName FROM ComMSchool"), "บ้านหนองบัว");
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
    // The middle of the line names the chosen file, whose folder differs on each run, so only its
    // two ends are compared.
    EXPECT_TRUE(lines[0].startsWith("1: แฟ้ม ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("ไม่ใช่แฟ้มสำรองข้อมูล (zip)")) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), QStringList({"2: การนำข้อมูลกลับไม่สำเร็จ", "3: ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม"}));
    // Compared byte for byte: the refused archive must not have led to any write into the database
    // file.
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
    // The factory returns a plain pointer, which the test owns and deletes.
    const std::unique_ptr<Frame> screen(NewRestoreScreen(Shell, nullptr));
    // A cast to a reference throws if the factory made another kind of frame, so the case fails
    // here and not on a null pointer later.
    auto& restore = dynamic_cast<ArchiveFrame&>(*screen);
    restore.ShowFrame(2);
    Script.Then("OpenDialog", Choose(Archive)).Then("FormDialogRestore", Press("BtnOk"));
    EXPECT_EQ(Run(restore).last(), "2: การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น");
    EXPECT_EQ(dm.Db().Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);

    // While a transfer runs, the restore says so and touches nothing, without asking for a file.
    dm.Db().Execute("DELETE FROM RegBDecision");
    {
        // Starts at zero, so the transfer blocks in acquire() and is still running when the button
        // is clicked. Declared before the runner, whose work refers to it.
        QSemaphore gate;
        TransferRunner transfer;
        ASSERT_TRUE(transfer.Start(Db.Settings(), [&](TransferContext&) { gate.acquire(); }));
        // No answer is queued, so a file dialog shown here would fail the checks in Run.
        EXPECT_EQ(Run(restore).last(), QString("3: ") + ArchiveFrame::TransferRunning);
        EXPECT_EQ(dm.Db().Scalar("SELECT COUNT(*) FROM RegBDecision"), 0);
        // Must come before Wait(), which would otherwise wait for a transfer that is itself
        // waiting on the gate.
        gate.release();
        transfer.Wait();
    }

    const std::unique_ptr<Frame> readOnly(NewBackupScreen(Shell, nullptr));
    EXPECT_EQ(readOnly->objectName(), "FrameSystemBackup");
    // With 1 in place of the 2 used elsewhere, the screen is shown but its button is disabled.
    readOnly->ShowFrame(1);
    EXPECT_TRUE(readOnly->isVisible());
    EXPECT_FALSE(readOnly->findChild<QToolButton*>("BtnTransfer")->isEnabled());
}

ON_BOTH_ENGINES(ArchiveScreens);

} // namespace
} // namespace pelorin
