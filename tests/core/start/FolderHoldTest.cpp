#include "core/start/FolderHold.h"

#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/StartUp.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "platform/base/WorkFolder.h"
#include "support/HeldPipe.h"
#include "support/ModalScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelorin {
namespace {

using testing::HasSubstr;

// The same test, run again as another login, plays one copy of the program: PELORIN_HOLD_ROLE says which, and
// PELORIN_HOLD_FOLDER the database's folder.
//   leave:   a copy that holds the folder, fills a new database in its work folder, and is killed (a power cut);
//   refuse:  a restore of another login, which waits on the hold with a time limit;
//   notice:  a start of another login, which waits with the notice until the hold is gone;
//   start:   a start of the login that left the hold, which removes it before it opens the database.
void PlayTheCopy()
{
    const QString role = qEnvironmentVariable("PELORIN_HOLD_ROLE");
    const QString folder = qEnvironmentVariable("PELORIN_HOLD_FOLDER");
    const QString database = folder + "/school.sqlite";
    const auto say = [](const QString& what, const QString& text) {
        std::printf("%s: %s\n", qPrintable(what), qPrintable(QString(text).replace('\n', ' ')));
        std::fflush(stdout);
    };
    if (role == "leave") {
        FolderLock lock(folder);
        ASSERT_TRUE(lock.TryLock());
        const WorkFolder work(folder, "school.sqlite", UpgradeWork);
        WriteFile(work.FilePath("school.sqlite"), "half a database");
        say("left", work.Path());
        std::raise(SIGKILL);
    } else if (role == "refuse") {
        try {
            HoldDatabaseFolder(database, std::chrono::milliseconds(10000));
            say("held", {});
        } catch (const FolderBusy& busy) {
            say("refused", busy.Message());
        }
    } else if (role == "notice") {
        ModalScript script;
        bool told = false;
        script.Whenever("FormDialogFolderBusy", [&](QWidget* notice) {
            if (!std::exchange(told, true))
                say("notice", TextOf(notice, "LabelMsg"));
        });
        const auto hold = HoldDatabaseFolder(database);
        say("held", {});
    } else if (role == "start") {
        RemoveEndedHold(database);
    }
}

/// The login `uid`'s run of this test as `role`, from a copy of the test program that every login may run; what it
/// printed. The copy stays until `end` is called, so that the run may be watched meanwhile.
class AnotherLogin {
public:
    AnotherLogin(const QString& binary, uid_t uid, const QString& role, const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELORIN_HOLD_ROLE", role);
        environment.insert("PELORIN_HOLD_FOLDER", folder);
        Process.setProcessEnvironment(environment);
        Process.setProcessChannelMode(QProcess::MergedChannels);
        Process.setWorkingDirectory(folder);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        Process.start("setpriv",
                      {QString("--reuid=%1").arg(uid), QString("--regid=%1").arg(uid), "--clear-groups", "--", binary,
                       QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    }

    /// The text of the line that begins with `what`, once the run has printed it.
    QString Said(const QString& what)
    {
        for (int wait = 0; wait < 400; ++wait) {
            Output += QString::fromUtf8(Process.readAll());
            for (const QString& line : Output.split('\n'))
                if (line.startsWith(what + ": ") && Output.contains(line + "\n"))
                    return line.mid(what.size() + 2);
            if (Process.state() == QProcess::NotRunning && !Process.bytesAvailable())
                break;
            Process.waitForReadyRead(50);
        }
        ADD_FAILURE() << "no " << what.toStdString() << " in " << Output.toStdString();
        return {};
    }

    void End()
    {
        EXPECT_TRUE(Process.waitForFinished(60000));
        Output += QString::fromUtf8(Process.readAll());
    }

    QProcess Process;
    QString Output;
};

constexpr uid_t Nobody = 65534;
constexpr uid_t Daemon = 1;

// A copy of one login killed while it held the database's folder (a power cut during an upgrade) left its hold, mode
// 644, and its work folder, drwx------: another login of the machine may read the hold but not take it over. Its
// restore and its start say so at once, with the files to remove and why, rather than wait on a process that is gone;
// the start goes on once the files are removed. Where the database is the other login's alone, that is said first.
// The login that left the hold removes it at its next start.
TEST(FolderHolds, AHoldThatAnotherLoginLeftIsSaidWithTheFilesToRemove)
{
    if (qEnvironmentVariableIsSet("PELORIN_HOLD_ROLE"))
        return PlayTheCopy();
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays two logins of the machine, which needs root";
    // The test program, where either login may run it, and a folder that both may write to, as an office's share.
    const QTemporaryDir program;
    const QString binary = program.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), binary));
    ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0755), 0);
    const QTemporaryDir shared;
    const QString folder = shared.path();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString lock = folder + "/" + FolderLock::FileName;
    const QString database = folder + "/school.sqlite";
    const QString name = QFileInfo(binary).fileName();

    for (const bool ownersAlone : {false, true}) {
        SCOPED_TRACE(ownersAlone ? "the database is the other login's alone" : "a database every login may use");
        WriteFile(database, "the school's database");
        ASSERT_EQ(::chown(QFile::encodeName(database).constData(), Nobody, Nobody), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), ownersAlone ? 0600 : 0666), 0);

        AnotherLogin killed(binary, Nobody, "leave", folder);
        const QString work = killed.Said("left");
        killed.End();
        ASSERT_EQ(killed.Process.exitStatus(), QProcess::CrashExit) << killed.Output.toStdString();
        ASSERT_TRUE(QFileInfo::exists(lock));
        ASSERT_TRUE(QFileInfo(work).isDir());
        const QString since = QFileInfo(lock).lastModified().toString("HH:mm");

        const QString why =
            QString("โปรแกรมที่ผู้ใช้ nobody เปิดบนเครื่อง %1 (โปรแกรม %2 ที่เริ่มงานนี้เมื่อ %3\u00a0น.) ปิดไปแล้วโดยยังทำงานกับฐานข้อมูล"
                    "ในโฟลเดอร์ %4 ไม่เสร็จ และทิ้งแฟ้ม %5 ไว้ แฟ้มนั้นเป็นของผู้ใช้ nobody ผู้ใช้ daemon จึงลบแทนไม่ได้ "
                    "ให้ผู้ใช้ nobody หรือผู้ดูแลเครื่องลบแฟ้ม %5 และโฟลเดอร์ทำงาน %6 ที่โปรแกรมนั้นทิ้งไว้")
                .arg(QSysInfo::machineHostName(), name, since, folder, lock, work);
        const QString first = QString("ฐานข้อมูล %1 อ่านและเขียนได้เฉพาะผู้ใช้ nobody ของเครื่องนี้ ผู้ใช้ daemon "
                                      "จึงใช้ฐานข้อมูลนี้ไม่ได้อยู่แล้ว ให้เปิดโปรแกรมด้วยผู้ใช้ nobody "
                                      "หรือให้ผู้ดูแลเครื่องให้ผู้ใช้ daemon อ่านและเขียนแฟ้มนี้ได้ ")
                                  .arg(database);
        const QString said = (ownersAlone ? first : QString()) + why;

        AnotherLogin restore(binary, Daemon, "refuse", folder);
        EXPECT_EQ(restore.Said("refused"), "ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + said + " แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง");
        restore.End();
        // A start of that login cannot remove it either, and leaves both.
        AnotherLogin start(binary, Daemon, "start", folder);
        start.End();
        EXPECT_TRUE(QFileInfo::exists(lock));
        EXPECT_TRUE(QFileInfo(work).isDir());

        AnotherLogin waiting(binary, Daemon, "notice", folder);
        const QString notice = waiting.Said("notice");
        EXPECT_EQ(notice, said + " โปรแกรมนี้จะทำงานต่อเองเมื่อลบแฟ้มนั้นแล้ว");
        EXPECT_THAT(notice.toStdString(), testing::Not(HasSubstr("โปรเซส")));
        if (!ownersAlone) {
            // Removed as the notice says, by the machine's administrator: the start goes on.
            ASSERT_TRUE(QFile::remove(lock));
            EXPECT_EQ(waiting.Said("held"), "");
            waiting.End();
            EXPECT_EQ(waiting.Process.exitCode(), 0) << waiting.Output.toStdString();
        } else {
            // The login that left it starts again: its start removes its own hold, and the other goes on.
            AnotherLogin owner(binary, Nobody, "start", folder);
            owner.End();
            EXPECT_FALSE(QFileInfo::exists(lock));
            EXPECT_EQ(waiting.Said("held"), "");
            waiting.End();
        }
        QDir(work).removeRecursively();
        QFile::remove(lock);
    }
}

// Two copies started together on the day of an upgrade: the second waits for the first with the notice, and then
// both come to their settings (both declined the upgrade) or their logins, the first's in the middle of the screen.
// The second's open where the notice stood, clear of the first's, each in a place of its own; a start that waited for
// nobody opens them in the middle. No login is kept above every other window of the desktop.
TEST(FolderHolds, TheDialogsAfterAWaitStandApartFromTheOtherCopys)
{
    const QTemporaryDir folder;
    const QString database = folder.filePath("school.sqlite");
    auto other = std::make_unique<FolderLock>(folder.path());
    ASSERT_TRUE(other->TryLock());
    ModalScript script;
    QPoint notice;
    script.Whenever("FormDialogFolderBusy", [&](QWidget* shown) {
        notice = shown->pos();
        other.reset();
    });
    EXPECT_TRUE(HoldDatabaseFolder(database, static_cast<QWidget*>(nullptr)));
    ASSERT_EQ(script.Seen.value(0), "FormDialogFolderBusy");

    DataModule dm(folder.path());
    const auto settings = [&] {
        QRect place;
        script.Then("FormDialogDBConfig", [&](QWidget* shown) {
            place = shown->frameGeometry();
            static_cast<QDialog*>(shown)->reject();
        });
        FormDialogDBConfig(dm).Execute("เปิดฐานข้อมูลไม่ได้");
        return place;
    };
    const auto login = [&] {
        QRect place;
        bool onTop = false;
        script.Then("FormLogin", [&](QWidget* shown) {
            place = shown->frameGeometry();
            onTop = shown->windowFlags() & Qt::WindowStaysOnTopHint;
            static_cast<QDialog*>(shown)->reject();
        });
        FormLogin(dm).Run();
        return std::pair{place, onTop};
    };
    const QRect waitedSettings = settings();
    const auto [waited, waitedOnTop] = login();
    const QRect aloneSettings = settings();
    const auto [alone, aloneOnTop] = login();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect middle = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, alone.size(), screen);
    EXPECT_TRUE(alone.intersects(middle)) << "a start that waited for nobody";
    EXPECT_FALSE(waited.intersects(alone)) << "apart from the other copy's login";
    EXPECT_EQ(waited.x(), notice.x());
    EXPECT_FALSE(waitedOnTop);
    EXPECT_FALSE(aloneOnTop);
    // The settings are most of a small screen high: the second copy's stand lower or further right, by more than a
    // title bar, with the other copy's title and edge in sight.
    EXPECT_GE((waitedSettings.topLeft() - aloneSettings.topLeft()).manhattanLength(), 40)
        << "over the other copy's settings";
    EXPECT_TRUE(screen.contains(waitedSettings));
}

// A copy that waits for another's hold on the folder is known to the other copies of its login at once, under any
// path to that folder, and no more the moment it is killed. It lays no file for it: neither in the login's cache
// folder nor, with HOME unset, at the root of the disk.
TEST(FolderHolds, AWaitingCopyIsKnownUntilItIsKilledAndLeavesNoFile)
{
    if (qEnvironmentVariableIsSet("PELORIN_HOLD_ROLE"))
        return PlayTheCopy();
    const QTemporaryDir folder, elsewhere, cache;
    const QString database = folder.filePath("school.sqlite");
    ASSERT_TRUE(QFile::link(folder.path(), elsewhere.filePath("linked")));
    FolderLock held(folder.path());
    ASSERT_TRUE(held.TryLock());
    EXPECT_FALSE(CopyWaits(database));

    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELORIN_HOLD_ROLE", "notice");
    environment.insert("PELORIN_HOLD_FOLDER", folder.path());
    environment.insert("XDG_CACHE_HOME", cache.path());
    environment.remove("HOME");
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=FolderHolds.AWaitingCopyIsKnownUntilItIsKilledAndLeavesNoFile"});
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            copy.waitForReadyRead(20);
            output += copy.readAll();
            return output.contains("notice: ");
        },
        30000))
        << output.toStdString();
    EXPECT_TRUE(CopyWaits(database));
    EXPECT_TRUE(CopyWaits(elsewhere.filePath("linked/school.sqlite"))) << "the same folder by a link";
    EXPECT_FALSE(CopyWaits(elsewhere.filePath("school.sqlite"))) << "another folder";
    copy.kill();
    ASSERT_TRUE(copy.waitForFinished());
    EXPECT_FALSE(CopyWaits(database)) << "a killed copy";
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

/// A hold file as the library writes it: the process, its program, the machine, the machine's own id and its boot's;
/// without the ids, as an older version of the library wrote it, where `machineId` is empty.
void LayHold(const QString& folder, qint64 pid, const QString& program, const QString& machine,
             const QByteArray& machineId, const QByteArray& boot)
{
    QByteArray hold = QString("%1\n%2\n%3\n").arg(pid).arg(program, machine).toUtf8();
    if (!machineId.isEmpty())
        hold += machineId + "\n" + boot + "\n";
    WriteFile(folder + "/" + FolderLock::FileName, hold);
}

// A start removes the hold of a copy of this machine that has ended, also where its process number now belongs to
// another program, or, after a power cut, to any process at all (this very one included); the hold of a live copy,
// and one of another machine, stay. The machine is known by its own id, as the library knows it: another machine of
// this one's name keeps its hold, and this one's hold under an earlier name is its own. A hold without the ids is
// known by the machine's name.
TEST(FolderHolds, AStartRemovesTheHoldOfAnEndedCopyOfThisMachineOnly)
{
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted());
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 me = QCoreApplication::applicationPid();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString here = QSysInfo::machineHostName();
    const QByteArray id = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const QByteArray earlierBoot = "00000000-0000-0000-0000-000000000000";
    const QByteArray elsewhere = "0123456789abcdef0123456789abcdef";
    const struct {
        const char* Case;
        qint64 Pid;
        QString Program;
        QString Machine;
        QByteArray Id;
        QByteArray Boot;
        bool Removed;
    } cases[] = {
        {"a live copy", me, program, here, id, boot, false},
        {"an ended copy", gone, program, here, id, boot, true},
        {"a copy of another machine", gone, program, "เครื่องอื่น", elsewhere, boot, false},
        {"another machine of this one's name", gone, program, here, elsewhere, boot, false},
        {"this machine before it was renamed", gone, program, "เครื่องเดิม", id, boot, true},
        {"a process number taken since by another program", other.processId(), program, here, id, boot, true},
        {"a copy of the boot before a power cut", me, program, here, id, earlierBoot, true},
        {"another program's number of the boot before", other.processId(), "sleep", here, id, earlierBoot, true},
        {"an older hold without ids, of this machine", gone, program, here, {}, {}, true},
        {"an older hold without ids, of another machine", gone, program, "เครื่องอื่น", {}, {}, false},
    };
    const QTemporaryDir folder;
    const QString lock = folder.filePath(FolderLock::FileName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        LayHold(folder.path(), c.Pid, c.Program, c.Machine, c.Id, c.Boot);
        RemoveEndedHold(folder.filePath("school.sqlite"));
        EXPECT_EQ(!QFileInfo::exists(lock), c.Removed);
        QFile::remove(lock);
    }
    other.kill();
    other.waitForFinished();
}

// What lies in the hold's place but is no hold the library writes (a pipe, which would stop every reader until
// something writes into it; a link; a file of megabytes, which would be read whole at each try) is never read: a
// start goes by it at once, and a step that needs the hold says what it is and to remove it, without waiting.
TEST(FolderHolds, WhatIsNoHoldIsSaidAtOnceAndNeverRead)
{
    const QTemporaryDir folder, outside;
    const QString lock = folder.filePath(FolderLock::FileName);
    const QString database = folder.filePath("school.sqlite");
    // A read that waited on the pipe is let go within seconds and fails the case.
    std::unique_ptr<HeldPipe> pipe;
    const struct {
        const char* Case;
        std::function<void()> Lay;
        QString Said;
    } cases[] = {
        {"a pipe",
         [&] {
             pipe = std::make_unique<HeldPipe>(lock, std::chrono::seconds(2));
             ASSERT_TRUE(pipe->Made());
         },
         "ไม่ใช่แฟ้มธรรมดา"},
        {"a link",
         [&] {
             WriteFile(outside.filePath("hold"), "1\nprogram\nเครื่องอื่น\n");
             ASSERT_TRUE(QFile::link(outside.filePath("hold"), lock));
         },
         "ไม่ใช่แฟ้มธรรมดา"},
        {"100 MB",
         [&] {
             QFile big(lock);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(100 << 20));
         },
         "มีขนาด 104857600 ไบต์ ใหญ่เกินกว่าแฟ้มที่โปรแกรมใช้กันโปรแกรมชุดอื่น"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        c.Lay();
        ModalScript script;
        script.Whenever("FormDialogFolderBusy", Press("BtnStop"));
        RemoveEndedHold(database);
        EXPECT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink()) << "left as it was";
        for (const bool notice : {true, false}) {
            try {
                if (notice)
                    HoldDatabaseFolder(database, static_cast<QWidget*>(nullptr));
                else
                    HoldDatabaseFolder(database, std::chrono::milliseconds(5000));
                ADD_FAILURE() << "held";
            } catch (const Error& error) {
                EXPECT_THAT(error.Message().toStdString(),
                            HasSubstr(QString("แฟ้ม %1 %2").arg(lock, c.Said).toStdString()));
                EXPECT_THAT(error.Message().toStdString(), HasSubstr("ให้ผู้ดูแลเครื่องลบ " + lock.toStdString()));
            }
        }
        EXPECT_THAT(script.Seen, testing::IsEmpty()) << "nothing waited on";
        if (pipe) {
            pipe->Done();
            EXPECT_FALSE(pipe->Held()) << "a read waited on the pipe";
            pipe.reset();
        }
        QFile::remove(lock);
    }
}

// The library reads the hold at each try of a wait, as it stands, and the file beside it by which it takes over the
// hold of a copy that has ended: a pipe put in the hold's place while a copy waits, or lying as that other file, ends
// the wait at once with what to remove, rather than holding it until something writes into the pipe. A read that the
// pipe held is let go at the end, and counted.
TEST(FolderHolds, APipeLaidDuringAWaitEndsItAtOnce)
{
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const bool holderEnded : {false, true}) {
        SCOPED_TRACE(holderEnded ? "a pipe as the file of removal beside an ended copy's hold"
                                 : "a pipe put in a live copy's hold's place");
        const QTemporaryDir folder;
        const QString lock = folder.filePath(FolderLock::FileName);
        const QString pipe = holderEnded ? lock + ".rmlock" : folder.filePath("pipe");
        FolderLock holder(folder.path());
        if (holderEnded) {
            LayHold(folder.path(), gone, program, QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                    QSysInfo::bootUniqueId());
            ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        } else {
            ASSERT_TRUE(holder.TryLock());
            ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        }
        std::atomic<bool> done = false;
        QString said;
        std::thread waiter([&] {
            FolderLock lock(folder.path());
            try {
                lock.TryLock(std::chrono::seconds(5));
            } catch (const Error& error) {
                said = error.Message();
            }
            done = true;
        });
        if (!holderEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ASSERT_EQ(std::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(lock).constData()), 0);
        }
        const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        bool held = false;
        while (!done) {
            if (std::chrono::steady_clock::now() > letGo)
                for (const QString& path : {lock, lock + ".rmlock"})
                    if (const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                        writer >= 0) {
                        held = true;
                        ::close(writer);
                    }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        waiter.join();
        EXPECT_FALSE(held) << "the wait read the pipe";
        const QString named = holderEnded ? lock + ".rmlock" : lock;
        EXPECT_THAT(said.toStdString(), HasSubstr(QString("แฟ้ม %1 ไม่ใช่แฟ้มธรรมดา").arg(named).toStdString()));
        EXPECT_THAT(said.toStdString(), HasSubstr("ให้ผู้ดูแลเครื่องลบ " + named.toStdString()));
        QFile::remove(named);
    }
}

} // namespace
} // namespace pelorin
