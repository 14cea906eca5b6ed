#include "core/start/UpgradeNote.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "core/schema/Schema.h"
#include "core/start/StartUp.h"
#include "platform/base/Files.h"
#include "support/HeldPipe.h"
#include "support/ModalScript.h"
#include "support/StartRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pelorin {
namespace {

/// The first page of an Access file that says which engine wrote it.
const QByteArray AccessPage = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x00');

void NameInConfig(const QString& appDir, const QString& file)
{
    WriteFile(ConfigPath(appDir), ("[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + file + "\n").toUtf8());
}

// The note beside an upgraded file is read from a shared folder that others write to: it names a database of that
// folder, or nothing. A name that leads out of the folder opens no file elsewhere; a link that does is never
// followed, and is said. With the old file gone, a note that names no upgraded database of its folder (a file
// elsewhere, an Access file) is a strange note: said, and nothing is made in the old file's place, which would split
// the school in two.
TEST(UpgradeNotes, NameADatabaseOfTheFolderOnly)
{
    const QTemporaryDir outside, shared;
    const QString elsewhere = outside.filePath("elsewhere.sqlite");
    CreateDatabase({.Database = elsewhere});
    CreateDatabase({.Database = shared.filePath("school.sqlite")});
    WriteFile(shared.filePath("older.mdb"), AccessPage);
    ASSERT_TRUE(QFile::link(elsewhere, shared.filePath("link.sqlite")));
    const QString gone = shared.filePath("school.mdb");
    const QString climbing = "../" + QFileInfo(outside.path()).fileName() + "/elsewhere.sqlite";
    const struct {
        const char* Case;
        QString Named;
        QString Found;
        bool Said;
    } cases[] = {
        {"the upgraded file", "school.sqlite", shared.filePath("school.sqlite"), false},
        {"a name that climbs out", climbing, {}, true},
        {"a path of its own", elsewhere, {}, true},
        {"an Access file", "older.mdb", {}, true},
        {"a link out of the folder", "link.sqlite", shared.filePath("link.sqlite"), true},
    };
    NameInConfig(shared.path(), "school.mdb");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(UpgradeNotePath(gone), ("new=" + c.Named + "\nkept=DBB20250101120000.mdb\n").toUtf8());
        const std::optional<UpgradeNote> found = FindUpgrade(gone);
        EXPECT_EQ(found ? found->NewFile : QString(), c.Found);
        EXPECT_EQ(found && !found->Problem.isEmpty(), c.Said);
        if (!c.Said || !c.Found.isEmpty())
            continue;
        EXPECT_EQ(found->Problem,
                  QString("บันทึกการปรับปรุงรุ่น %1 ระบุแฟ้ม %2 ซึ่งไม่ใช่ฐานข้อมูลที่ปรับปรุงแล้วในโฟลเดอร์เดียวกัน "
                          "โปรแกรมจึงไม่เปิดแฟ้มนั้น และไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %3 "
                          "ให้ผู้ดูแลเครื่องตรวจหรือลบ %1 หรือให้ Config.ini ชี้ไปที่แฟ้มฐานข้อมูลที่จะใช้โดยตรง "
                          "แล้วเปิดโปรแกรมอีกครั้ง")
                      .arg(UpgradeNotePath(gone),
                           c.Case == std::string("an Access file") ? shared.filePath("older.mdb") : c.Named, gone));
        // Through the start: the reason shown, and no database made under the old name.
        const QStringList before =
            QDir(shared.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(StartRefusal(shared.path()), "เปิดฐานข้อมูลไม่ได้: " + found->Problem);
        EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    }
}

// Without a note, the folder shows an upgrade by a kept copy "DBB<time>" and the database of the old name beside it:
// both plain files, the database is offered. A link in either place (the school's database moved to another disk
// and linked back), or a pipe, is never opened nor followed, and the file a link points to is never written; nor is
// anything made in the old file's place, which would split the school in two: the start says what lies there and
// what to do. So for a database of the upgrade's dated name, and for the database that a note names.
TEST(UpgradeNotes, ASignThatIsNoPlainFileIsSaidAndNothingIsMade)
{
    const QTemporaryDir outside, shared;
    const QString kept = shared.filePath("DBB20250101120000.mdb");
    const QString upgraded = shared.filePath("school.sqlite");
    const QString dated = shared.filePath("school-20250101120000.sqlite");
    const QString gone = shared.filePath("school.mdb");
    CreateDatabase({.Database = outside.filePath("elsewhere.sqlite")});
    WriteFile(outside.filePath("DBB.mdb"), AccessPage);
    const QByteArray elsewhere = ReadFile(outside.filePath("elsewhere.sqlite"));
    enum Lay { Plain, Link, Pipe, None };
    const struct {
        const char* Case;
        Lay Kept, Upgraded, Dated;
        bool Noted;
    } cases[] = {
        {"both plain files", Plain, Plain, None, false},
        {"the database a link out of the folder", Plain, Link, None, false},
        {"the database a pipe", Plain, Pipe, None, false},
        {"the dated database a link", Plain, None, Link, false},
        {"the kept copy a link out of the folder", Link, Plain, None, false},
        {"the kept copy a pipe", Pipe, Plain, None, false},
        {"the database a link, with the kept copy gone", None, Link, None, false},
        {"the note's database a link", Plain, Link, None, true},
    };
    const MessagePresenter previous = SetMessagePresenter(ShowMessageDialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (const QString& file :
             QDir(shared.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            QFile::remove(shared.filePath(file));
        // A read that waited on a pipe is let go within seconds and fails the case, with its reason.
        std::vector<std::unique_ptr<HeldPipe>> pipes;
        const auto lay = [&](Lay how, const QString& place, const QString& target, const std::function<void()>& plain) {
            if (how == Plain) {
                plain();
            } else if (how == Link) {
                ASSERT_TRUE(QFile::link(target, place));
            } else if (how == Pipe) {
                pipes.push_back(std::make_unique<HeldPipe>(place, std::chrono::seconds(2)));
                ASSERT_TRUE(pipes.back()->Made());
            }
        };
        lay(c.Kept, kept, outside.filePath("DBB.mdb"), [&] { WriteFile(kept, AccessPage); });
        lay(c.Upgraded, upgraded, outside.filePath("elsewhere.sqlite"),
            [&] { CreateDatabase({.Database = upgraded}); });
        lay(c.Dated, dated, outside.filePath("elsewhere.sqlite"), [&] {});
        if (c.Noted)
            WriteFile(UpgradeNotePath(gone), "new=school.sqlite\nkept=DBB20250101120000.mdb\n");
        const QString strange = c.Kept == Link || c.Kept == Pipe ? kept
                                : c.Dated == Link                ? dated
                                : c.Upgraded != Plain            ? upgraded
                                                                 : QString();
        const bool offered = strange.isEmpty();
        const std::optional<UpgradeNote> found = FindUpgrade(gone);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->NewFile, offered ? upgraded : strange);
        const QString what = c.Kept == Pipe || c.Upgraded == Pipe ? "ท่อ (FIFO)" : "ลิงก์";
        EXPECT_EQ(found->Problem,
                  offered ? QString()
                          : QString("แฟ้ม %1 ซึ่งบอกว่าฐานข้อมูล %2 ถูกปรับปรุงรุ่นไปแล้ว เป็น%3 ไม่ใช่แฟ้มธรรมดา "
                                    "โปรแกรมจึงไม่เปิดอ่าน และไม่ได้สร้างหรือปรับปรุงฐานข้อมูล %2 "
                                    "ให้ผู้ดูแลเครื่องย้ายแฟ้มจริงมาไว้ที่ %1 หรือให้ Config.ini ชี้ไปที่แฟ้มฐานข้อมูลที่จะใช้โดยตรง "
                                    "แล้วเปิดโปรแกรมอีกครั้ง")
                                .arg(strange, gone, what));

        NameInConfig(shared.path(), "school.mdb");
        const QStringList before =
            QDir(shared.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        ModalScript script;
        QString reason;
        script.Whenever("FormDialogUpgradedElsewhere", Press("BtnOk"));
        script.Whenever("FormDialogDBConfig", [&](QWidget* dialog) {
            reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
            Click(dialog, "BtnCancel");
        });
        DataModule dm(shared.path());
        EXPECT_EQ(OpenConnection(dm), offered);
        EXPECT_EQ(script.Seen,
                  offered ? QStringList{"FormDialogUpgradedElsewhere"} : QStringList{"FormDialogDBConfig"});
        if (offered) {
            EXPECT_EQ(dm.Db().Settings().Database, upgraded);
        } else {
            EXPECT_EQ(reason, "เปิดฐานข้อมูลไม่ได้: " + found->Problem);
            EXPECT_EQ(
                QDir(shared.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                before)
                << "nothing made";
        }
        dm.Disconnect();
        EXPECT_EQ(ReadFile(outside.filePath("elsewhere.sqlite")), elsewhere);
        for (const auto& pipe : pipes) {
            pipe->Done();
            EXPECT_FALSE(pipe->Held()) << "a look at the folder waited on the pipe";
        }
    }
    SetMessagePresenter(previous);
}

// A pipe in the database's place, or a link to one, is never opened to wait (it would hold the start, with no window
// and no way out): the start says what lies there, and makes nothing.
TEST(UpgradeNotes, APipeForTheDatabaseIsSaidAndNeverWaitedOn)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a pipe" : "a pipe");
        const QTemporaryDir folder, elsewhere;
        const QString database = folder.filePath("school.sqlite");
        HeldPipe pipe(linked ? elsewhere.filePath("school.sqlite") : database);
        ASSERT_TRUE(pipe.Made());
        if (linked) {
            ASSERT_TRUE(QFile::link(elsewhere.filePath("school.sqlite"), database));
        }
        NameInConfig(folder.path(), "school.sqlite");
        ModalScript script;
        QString reason;
        script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
            reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
            Click(dialog, "BtnCancel");
        });
        DataModule dm(folder.path());
        EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
        pipe.Done();
        EXPECT_FALSE(pipe.Held()) << "the start waited on the pipe";
        EXPECT_EQ(reason, "เปิดฐานข้อมูลไม่ได้: " + database +
                              " เป็นท่อ (FIFO) ไม่ใช่แฟ้มฐานข้อมูล โปรแกรมจึงไม่เปิดอ่าน ให้เลือกแฟ้มฐานข้อมูล SQLite "
                              "หรือให้ผู้ดูแลเครื่องนำแฟ้มฐานข้อมูลมาไว้ที่นั่นแทน");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{"Config.ini", "school.sqlite"}));
    }
}

// A pipe, a folder or a link in the note's place is never opened (a pipe would hold every start before any window,
// and the folder with it): the start says what lies there and to remove it, and makes and upgrades nothing, whether
// the Access file is still there or gone.
TEST(UpgradeNotes, WhatIsNoNoteIsSaidAndNeverOpened)
{
    const QTemporaryDir shared, outside;
    const QString access = shared.filePath("school.mdb");
    const QString note = UpgradeNotePath(access);
    WriteFile(outside.filePath("note"), "new=school.sqlite\n");
    // A read that waited on the pipe is let go within seconds and fails the case.
    std::unique_ptr<HeldPipe> pipe;
    const std::pair<const char*, std::function<void()>> lays[] = {
        {"a pipe",
         [&] {
             pipe = std::make_unique<HeldPipe>(note, std::chrono::seconds(2));
             ASSERT_TRUE(pipe->Made());
         }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(note)); }},
        {"a link", [&] { ASSERT_TRUE(QFile::link(outside.filePath("note"), note)); }},
    };
    NameInConfig(shared.path(), "school.mdb");
    for (const auto& [what, lay] : lays) {
        for (const bool accessThere : {true, false}) {
            SCOPED_TRACE(QString("%1, the Access file %2").arg(what, accessThere ? "there" : "gone").toStdString());
            QFile::remove(access);
            if (accessThere)
                WriteFile(access, AccessPage);
            lay();
            const QStringList before =
                QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
            const std::optional<UpgradeNote> found = FindUpgrade(access);
            ASSERT_TRUE(found);
            EXPECT_THAT(found->Problem.toStdString(),
                        testing::StartsWith(QString("ในที่ของบันทึกการปรับปรุงรุ่น %1 มี%2 ซึ่งไม่ใช่แฟ้มธรรมดา")
                                                .arg(note, QString(what) == "a pipe"     ? "ท่อ (FIFO)"
                                                           : QString(what) == "a folder" ? "โฟลเดอร์"
                                                                                         : "ลิงก์")
                                                .toStdString()));

            SetDatabaseUpgrade([](DataModule&, const QString&, std::optional<int>) { ADD_FAILURE() << "upgraded"; });
            const QString reason = StartRefusal(shared.path());
            SetDatabaseUpgrade(nullptr);
            EXPECT_EQ(reason, "เปิดฐานข้อมูลไม่ได้: " + found->Problem);
            EXPECT_THAT(reason.toStdString(), testing::HasSubstr("ให้ผู้ดูแลเครื่องลบ " + note.toStdString()));
            EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
            if (pipe) {
                pipe->Done();
                EXPECT_FALSE(pipe->Held()) << "the start waited on the pipe";
                pipe.reset();
            }
            if (QFileInfo(note).isDir() && !QFileInfo(note).isSymLink())
                QDir().rmdir(note);
            else
                QFile::remove(note);
        }
    }
}

// Whoever writes to the shared folder may put a pipe in the note's place at any moment, between a look at the name
// and its opening: no read waits for it. The pipe and the note change places as fast as the system lets while the
// folder is read; a read that the pipe held is let go at the end, and counted.
TEST(UpgradeNotes, APipeSwappedInForTheNoteHoldsNoRead)
{
    QTemporaryDir shared;
    const QString access = shared.filePath("school.mdb");
    WriteFile(access, AccessPage);
    const QByteArray note = QFile::encodeName(UpgradeNotePath(access));
    const QByteArray aside = QFile::encodeName(shared.filePath("aside"));
    WriteFile(UpgradeNotePath(access), "new=school.sqlite\n");
    ASSERT_EQ(::mkfifo(aside.constData(), 0644), 0);

    std::atomic<int> pipes = 0;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        for (int read = 0; read < 5000; ++read)
            if (const std::optional<UpgradeNote> found = FindUpgrade(access); found && !found->Problem.isEmpty())
                ++pipes;
        done = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until)
        if (::renameat2(AT_FDCWD, note.constData(), AT_FDCWD, aside.constData(), RENAME_EXCHANGE) != 0) {
            ADD_FAILURE() << "the note and the pipe did not change places: " << std::strerror(errno);
            break;
        }
    bool held = false;
    while (!done) {
        for (const QByteArray& path : {note, aside})
            if (const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) {
                held = true;
                ::close(writer);
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.join();
    EXPECT_FALSE(held) << "a read waited on the pipe";
    // Both were met: the swap ran while the folder was read.
    EXPECT_GT(pipes, 0);
    EXPECT_LT(pipes, 5000);
}

// A program folder whose school.mdb is a link to the shared Access file: once the upgrade has renamed that file, the
// link dangles. The start follows it to the shared folder, where the note is, and is offered the upgraded database,
// which its Config.ini then names by its path. Where that folder shows no upgrade, it says that the file the link
// names is gone, and makes nothing in either folder.
TEST(UpgradeNotes, ALinkThatDanglesIsFollowedToItsFolder)
{
    const QTemporaryDir shared, machine;
    const QString access = shared.filePath("school.mdb");
    const QString upgraded = shared.filePath("school.sqlite");
    ASSERT_TRUE(QFile::link(access, machine.filePath("school.mdb")));
    WriteFile(shared.filePath("DBB20250101120000.mdb"), AccessPage);
    CreateDatabase({.Database = upgraded});
    WriteFile(UpgradeNotePath(access), "new=school.sqlite\nkept=DBB20250101120000.mdb\nmachine=ห้องทะเบียน1\n");
    NameInConfig(machine.path(), "school.mdb");
    const MessagePresenter previous = SetMessagePresenter(ShowMessageDialog);
    {
        ModalScript script;
        QString asked;
        script.Then("FormDialogUpgradedElsewhere", [&](QWidget* dialog) {
            // The dialog puts each path on a line of its own.
            asked = TextOf(dialog, "LabelMessage").replace('\n', ' ');
            Click(dialog, "BtnOk");
        });
        DataModule dm(machine.path());
        ASSERT_TRUE(OpenConnection(dm));
        EXPECT_TRUE(script.IsDone());
        EXPECT_THAT(asked.toStdString(), testing::HasSubstr(("ฐานข้อมูลที่ปรับปรุงแล้วคือ " + upgraded).toStdString()));
        EXPECT_EQ(dm.Db().Settings().Database, upgraded);
        EXPECT_EQ(ReadConfig(machine.path()).DatabaseFile, upgraded);
    }
    SetMessagePresenter(previous);

    for (const QString& file : {UpgradeNotePath(access), upgraded, shared.filePath("DBB20250101120000.mdb")})
        QFile::remove(file);
    NameInConfig(machine.path(), "school.mdb");
    const QStringList sharedBefore = QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(StartRefusal(machine.path()),
              QString("เปิดฐานข้อมูลไม่ได้: แฟ้ม %1 เป็นลิงก์ไปยังแฟ้ม %2 ซึ่งไม่มีแล้ว (ถูกย้าย เปลี่ยนชื่อ หรือลบไป) "
                      "และโฟลเดอร์ของแฟ้มนั้นไม่มีบันทึกว่าฐานข้อมูลถูกปรับปรุงรุ่นไปเป็นแฟ้มใด "
                      "โปรแกรมจึงไม่ได้สร้างฐานข้อมูลใหม่ ให้เลือกแฟ้มฐานข้อมูลที่จะใช้ หรือแก้ลิงก์ให้ชี้ไปที่แฟ้มที่มีอยู่")
                  .arg(machine.filePath("school.mdb"), access));
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), sharedBefore);
    EXPECT_EQ(QDir(machine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"Config.ini", "school.mdb"}));
    EXPECT_TRUE(QFileInfo(machine.filePath("school.mdb")).isSymLink());
}

} // namespace
} // namespace pelorin
