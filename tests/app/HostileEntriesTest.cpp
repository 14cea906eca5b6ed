#include "core/Config.h"
#include "core/DataModule.h"
#include "core/Pictures.h"
#include "core/Secret.h"
#include "core/Transfer.h"
#include "core/Zip.h"
#include "core/schema/Schema.h"
#include "core/start/StartUp.h"
#include "core/start/UpgradeNote.h"
#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/UserSettings.h"
#include "platform/data/Connection.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Xlsx.h"
#include "school/School.h"
#include "support/HeldPipe.h"
#include "support/ModalScript.h"
#include "support/StartRefusal.h"
#include "support/TestConfig.h"
#include "transfer/exchange/Csv.h"
#include "transfer/gpaimport/GpaDatabase.h"
#include "transfer/oldversion/OldDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace pelorin {
namespace {

/// What may lie where the program looks for a file of its own.
enum class Entry { LinkToNothing, Loop, Chain, Pipe, Device, Socket, Folder, Huge };

const struct {
    Entry Kind;
    const char* Case;
} Entries[] = {
    {Entry::LinkToNothing, "a link to nothing"},
    {Entry::Loop, "a loop of links"},
    {Entry::Chain, "a chain of 41 links"},
    {Entry::Pipe, "a pipe"},
    {Entry::Device, "a device"},
    {Entry::Socket, "a socket"},
    {Entry::Folder, "a folder"},
    {Entry::Huge, "a huge file"},
};

/// Larger than any bound of the program's readers: 2 GiB and a byte, of which the disk keeps nothing.
constexpr qint64 HugeBytes = (qint64(2) << 30) + 1;

/// The entry laid in a place, and what it holds open while it is there.
struct Laid {
    std::unique_ptr<HeldPipe> Pipe;
    int Socket = -1;
    /// Where the link to nothing points.
    QString Nowhere;
    ~Laid()
    {
        if (Socket >= 0)
            ::close(Socket);
    }
};

/// Lays `entry` at `place`; the links that it needs go to `aside`, a folder of their own.
void Lay(Entry entry, const QString& place, const QString& aside, Laid& laid)
{
    const QByteArray name = QFile::encodeName(place);
    switch (entry) {
    case Entry::LinkToNothing:
        laid.Nowhere = QDir(aside).filePath("gone");
        ASSERT_TRUE(QFile::link(laid.Nowhere, place));
        break;
    case Entry::Loop:
        ASSERT_TRUE(QFile::link(QDir(aside).filePath("back"), place));
        ASSERT_TRUE(QFile::link(place, QDir(aside).filePath("back")));
        break;
    case Entry::Chain: {
        // 41 links, the last to a plain file: the system follows 40 of them.
        const QString end = QDir(aside).filePath("end");
        QFile file(end);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Database]\n");
        file.close();
        QString next = end;
        for (int link = 40; link >= 1; --link) {
            const QString at = QDir(aside).filePath(QString("link%1").arg(link));
            ASSERT_TRUE(QFile::link(next, at));
            next = at;
        }
        ASSERT_TRUE(QFile::link(next, place));
        break;
    }
    case Entry::Pipe:
        laid.Pipe = std::make_unique<HeldPipe>(place, std::chrono::seconds(5));
        ASSERT_TRUE(laid.Pipe->Made());
        break;
    case Entry::Device:
        // The system's endless source of zeros, made anew: the tests run as the machine's administrator.
        ASSERT_EQ(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)), 0) << std::strerror(errno);
        break;
    case Entry::Socket: {
        laid.Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::bind(laid.Socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        break;
    }
    case Entry::Folder: ASSERT_TRUE(QDir().mkpath(place)); break;
    case Entry::Huge: {
        QFile file(place);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(HugeBytes));
        break;
    }
    }
}

/// The words that say what lies there, where the place's reader follows links and where it takes none.
QString Said(Entry entry, bool followsLinks, const Laid& laid)
{
    switch (entry) {
    case Entry::LinkToNothing: return followsLinks ? QString("ลิงก์ไปยัง %1 ซึ่งไม่มีอยู่").arg(laid.Nowhere) : QString("ลิงก์");
    case Entry::Loop: return followsLinks ? "ลิงก์ที่ชี้วนกลับมาที่เดิมไม่จบ" : "ลิงก์";
    case Entry::Chain: return followsLinks ? "ลิงก์ที่ต่อกันเกิน 40 ทอดซึ่งระบบไม่ตามให้" : "ลิงก์";
    case Entry::Pipe: return "ท่อ (FIFO)";
    case Entry::Device: return "อุปกรณ์";
    case Entry::Socket: return "ซ็อกเก็ต";
    case Entry::Folder: return "โฟลเดอร์";
    case Entry::Huge: return {};
    }
    return {};
}

/// Every entry under `folder`, with its kind, links not followed.
QStringList Listing(const QString& folder)
{
    QStringList found;
    QDirIterator each(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QFileInfo info = each.nextFileInfo();
        found << QDir(folder).relativeFilePath(info.filePath()) + (info.isSymLink() ? "@" : "");
    }
    found.sort();
    return found;
}

/// A text as a dialog shows it, or a log: the dialog puts a path on a line of its own.
QString Unbroken(QString text)
{
    return text.remove(' ').remove('\n');
}

/// What a reader of the program throws.
QString Thrown(const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& error) {
        return error.Message();
    }
    ADD_FAILURE() << "read without a word";
    return {};
}

/// What `run` writes to the standard error, where the start logs what it says.
QString ErrorOutput(const std::function<void()>& run)
{
    QTemporaryFile log;
    EXPECT_TRUE(log.open());
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(log.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    log.seek(0);
    return QString::fromUtf8(log.readAll());
}

/// What an import that reads another program's database logs, run as its screen runs it, into a database of its own
/// outside the program's folder: it ends on what it cannot read.
QString ImportSays(const std::function<void(TransferContext&)>& import)
{
    static const QTemporaryDir school;
    static const ConnectionSettings target = [] {
        const ConnectionSettings settings{.Database = QDir(school.path()).filePath("PelorinDB.sqlite")};
        CreateDatabase(settings);
        return settings;
    }();
    Connection db(target);
    TransferProgress progress;
    TransferContext context{db, progress, [](int) {}};
    EXPECT_THROW(import(context), Abort);
    return progress.Lines().join('\n');
}

/// `read` run with the user's own settings and key in `folder`.
QString WithConfigHome(const QString& folder, const std::function<QString()>& read)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    const QString said = read();
    qputenv("XDG_CONFIG_HOME", before);
    return said;
}

/// What the user's settings say as a dialog reads and keeps its folder, where they lie in `folder`.
QString SettingsSay(const QString& folder)
{
    return WithConfigHome(folder, [] {
        return ErrorOutput([&] {
            KeepFolder("Hostile/Folder", KeptFolder("Hostile/Folder"));
            EXPECT_EQ(UserSettings().value("Hostile/Folder"), QVariant()) << "kept";
        });
    });
}

/// What the key of the passwords in Config.ini says as the settings store a server's password, where it lies in
/// `folder`.
QString KeySays(const QString& folder)
{
    return WithConfigHome(folder, [] { return Thrown([] { ProtectSecret("รหัสของเซิร์ฟเวอร์"); }); });
}

void NameInConfig(const QString& program, const QString& file)
{
    WriteFile(ConfigPath(program),
              ("[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + file + "\n").toUtf8());
}

/// A file that the program reads, where it lies in a program folder, and how the program comes to read it.
struct Place {
    const char* Name;
    /// Where the entry lies, in the program's folder.
    QString File;
    /// Whether its reader follows a link, as to a file shared from another folder.
    bool FollowsLinks = true;
    /// What else the folder holds before the entry is laid.
    std::function<void(const QString& program)> Before;
    /// Reads it as the program does, and returns what was said.
    std::function<QString(const QString& program)> Read;
    /// What is said of a huge file there; none where a huge file is what belongs there.
    std::optional<QString> Huge;
    /// Words said in the place of the usual ones, for one entry.
    std::optional<std::pair<Entry, QString>> Own = std::nullopt;
};

// Whatever lies where the program reads a file of its own — a link to nothing (a share not mounted), a loop, a chain
// longer than the system follows, a pipe, a device, a socket, a folder or a file of gigabytes — the program says in
// Thai what lies there and where, without waiting on it and without reading it whole, and makes nothing in its place:
// no new database beside a Config.ini that does not read, nothing written through a link. Each entry is laid in each
// place, and read through the start, the screens' readers and the imports as the program reads it. The words are
// those of the entry's kind as the system names it (a link not followed is a link); a huge file is said by each
// reader's own bound.
TEST(HostileEntries, AreSaidInThaiWithNothingMadeAndNothingWaitedOn)
{
    const auto start = [](const QString& program) { return StartRefusal(program); };
    const auto database = [](const QString& program) {
        CreateDatabase({.Database = QDir(program).filePath("school.sqlite")});
        NameInConfig(program, "school.sqlite");
    };
    const Place places[] = {
        {"Config.ini", "Config.ini", true, [](const QString&) {}, start, "ใหญ่เกิน 1 MB ซึ่งเป็นขนาดที่โปรแกรมอ่านได้"},
        {"the database", "school.sqlite", true, [](const QString& program) { NameInConfig(program, "school.sqlite"); },
         start, "ไม่ใช่ฐานข้อมูล SQLite",
         // The start's own words for a link whose file is gone, which it looks for beside where the link pointed.
         std::pair(Entry::LinkToNothing, QString("ซึ่งไม่มีแล้ว"))},
        {"the database's journal", "school.sqlite-journal", false, database, start, std::nullopt},
        {"the database's write-ahead log", "school.sqlite-wal", false, database, start, std::nullopt},
        {"the note of an upgrade, the Access file gone", "school.mdb.upgraded-to", false,
         [](const QString& program) { NameInConfig(program, "school.mdb"); }, start, "ไม่ได้ระบุฐานข้อมูลที่ปรับปรุงแล้ว"},
        {"the database that a note names", "school.sqlite", false,
         [](const QString& program) {
             NameInConfig(program, "school.mdb");
             WriteFile(QDir(program).filePath("school.mdb.upgraded-to"), "new=school.sqlite\n");
         },
         start, "ซึ่งไม่ใช่ฐานข้อมูลที่ปรับปรุงแล้ว"},
        {"a font", "Fonts/THSarabun.ttf", true, [](const QString& program) { QDir(program).mkdir("Fonts"); },
         [](const QString& program) { return ErrorOutput([&] { EXPECT_EQ(AddFonts(program), 0); }); }, "ใหญ่เกิน 64 MB"},
        {"a picture picked", "photo.jpg", true, [](const QString&) {},
         [](const QString& program) { return Thrown([&] { LoadPictureAsJpeg(QDir(program).filePath("photo.jpg")); }); },
         "ใหญ่เกิน 256 MB"},
        {"a backup", "backup.zip", true, [](const QString&) {},
         [](const QString& program) { return Thrown([&] { ZipReader(QDir(program).filePath("backup.zip")); }); },
         "ไม่ใช่แฟ้มสำรองข้อมูล (zip)"},
        {"a school-MIS file", "students.csv", true, [](const QString&) {},
         [](const QString& program) { return Thrown([&] { ReadCsvFile(QDir(program).filePath("students.csv")); }); },
         "ใหญ่ 2,049 MB เกินกว่า 64 MB"},
        {"a workbook", "students.xls", true, [](const QString&) {},
         [](const QString& program) {
             return Thrown([&] { xls::Workbook::Load(QDir(program).filePath("students.xls")); });
         },
         "ใหญ่เกิน 1,024 MB"},
        {"an Access file", "school.mdb", true, [](const QString&) {},
         [](const QString& program) { return Thrown([&] { AccessFile(QDir(program).filePath("school.mdb")); }); },
         "ใหญ่เกิน 2,048 MB"},
        {"the GPA program's file", "gpa.mdb", true, [](const QString&) {},
         [](const QString& program) {
             return ImportSays([&](TransferContext& context) {
                 ImportGpaDatabase(context, QDir(program).filePath("gpa.mdb"), {.UserId = 1});
             });
         },
         "ไม่ใช่ฐานข้อมูล Access"},
        {"the older version's file", "old.sqlite", true, [](const QString&) {},
         [](const QString& program) {
             return ImportSays([&](TransferContext& context) {
                 ImportOldVersion(context, OldDatabaseSource::OfFile(QDir(program).filePath("old.sqlite")), {});
             });
         },
         "ไม่ใช่ฐานข้อมูล Access หรือ SQLite"},
        {"the user's settings", "Pelorin/Pelorin.ini", true,
         [](const QString& program) { QDir(program).mkdir("Pelorin"); }, SettingsSay, "ใหญ่เกิน 1 MB"},
        {"the lock of the user's settings", "Pelorin/Pelorin.ini.lock", false,
         [](const QString& program) { QDir(program).mkdir("Pelorin"); }, SettingsSay, "ใหญ่เกิน 1 MB"},
        {"the key of the passwords", "Pelorin/config.key", true,
         [](const QString& program) { QDir(program).mkdir("Pelorin"); }, KeySays, "ใหญ่เกิน 1,024 ไบต์"},
        {"a workbook that an export adds to", "gpa.xlsx", true, [](const QString&) {},
         [](const QString& program) { return Thrown([&] { xlsx::Book::Load(QDir(program).filePath("gpa.xlsx")); }); },
         "ใหญ่เกิน 1,024 MB"},
    };
    for (const Place& place : places) {
        for (const auto& [entry, what] : Entries) {
            if (entry == Entry::Huge && !place.Huge)
                continue;
            SCOPED_TRACE(QString("%1 in the place of %2").arg(what, place.Name).toStdString());
            const QTemporaryDir program, aside;
            place.Before(program.path());
            const QString file = QDir(program.path()).filePath(place.File);
            Laid laid;
            Lay(entry, file, aside.path(), laid);
            const QStringList before = Listing(program.path());
            const QStringList asideBefore = Listing(aside.path());

            const QString said = Unbroken(place.Read(program.path()));

            if (laid.Pipe) {
                laid.Pipe->Done();
                EXPECT_FALSE(laid.Pipe->Held()) << "waited on the pipe";
            }
            const QString words = place.Own && place.Own->first == entry ? place.Own->second
                                  : entry == Entry::Huge                 ? *place.Huge
                                                                         : Said(entry, place.FollowsLinks, laid);
            EXPECT_THAT(said.toStdString(), testing::HasSubstr(Unbroken(words).toStdString()));
            EXPECT_THAT(said.toStdString(), testing::HasSubstr(Unbroken(QFileInfo(file).fileName()).toStdString()));
            EXPECT_EQ(Listing(program.path()), before) << "something was made";
            EXPECT_EQ(Listing(aside.path()), asideBefore) << "something was made through a link";
        }
    }
}

// The state emblem beside the program, read by every report that heads its pages with it: the report prints with
// its place empty and says what lies there, once.
TEST(HostileEntries, InThePlaceOfTheEmblemAreSaidByTheReport)
{
    const QTemporaryDir program, school;
    const QString tool = QDir(program.path()).filePath("pelorin-dev");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/../pelorin-dev", tool));
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner));
    const ConnectionSettings settings{.Database = QDir(school.path()).filePath("PelorinDB.sqlite")};
    CreateDatabase(settings);
    QString classID, roomID;
    {
        Connection db;
        db.Open(settings);
        MakeSchool(db, {.Students = 12, .Year = 2568});
        const Records placed = db.Select("SELECT ClassID, RoomID FROM RegTClassRoom WHERE AcademicYear = 2568 "
                                         "ORDER BY ClassID, PersonID");
        ASSERT_FALSE(placed.empty());
        classID = placed.front()["ClassID"].AsString();
        roomID = placed.front()["RoomID"].AsString();
    }
    WriteConfig(school.path(), ConfigOf(settings));
    const QString emblem = QDir(program.path()).filePath("Garuda.png");
    for (const auto& [entry, what] : Entries) {
        SCOPED_TRACE(what);
        const QTemporaryDir aside;
        Laid laid;
        Lay(entry, emblem, aside.path(), laid);
        const QStringList before = Listing(program.path());
        QProcess run;
        run.start(tool, {"report", school.path(), "2412", "--set", "EditPrintRoom=1", "--set", "EditAcademicYear=2568",
                         "--set", "EditClass=" + classID, "--set", "EditRoom=" + roomID, "--text"});
        ASSERT_TRUE(run.waitForFinished(60000));
        if (laid.Pipe) {
            laid.Pipe->Done();
            EXPECT_FALSE(laid.Pipe->Held()) << "the report waited on the pipe";
        }
        const QString said = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
        // A huge file is read no further than an emblem's bound, and is no picture.
        const QString words = entry == Entry::Huge ? QString("อ่านเป็นรูปภาพไม่ได้") : Said(entry, true, laid);
        EXPECT_EQ(said.count(QDir::toNativeSeparators(emblem)), 1) << said.toStdString();
        EXPECT_THAT(said.toStdString(), testing::HasSubstr(words.toStdString()));
        EXPECT_EQ(Listing(program.path()), before);
        if (entry == Entry::Folder)
            QDir(emblem).removeRecursively();
        else
            QFile::remove(emblem);
    }
}

} // namespace
} // namespace pelorin
