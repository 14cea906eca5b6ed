#include "core/start/StartUp.h"

#include "core/Backup.h"
#include "core/FormLogin.h"
#include "core/Passwords.h"
#include "core/SchoolTerm.h"
#include "core/card/CardReader.h"
#include "core/frames/SharedDialogs.h"
#include "core/schema/Schema.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/FolderHold.h"
#include "core/start/FormDialogDatabaseVersion.h"
#include "core/start/FormDialogFirstPassword.h"
#include "core/start/Restore.h"
#include "core/start/UpgradeNote.h"
#include "platform/base/Files.h"
#include "platform/base/WorkFolder.h"
#include "platform/base/Worker.h"
#include "platform/data/DatabaseFile.h"
#include "platform/widgets/Guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QThread>
#include <QTime>
#include <cstdio>

namespace pelorin {
namespace {

void Report(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

/// Whether the smart-card service answers and has a reader; the screens read the card only then.
bool CardReaderPresent()
{
    try {
        CardReader reader;
        reader.Open();
        return true;
    } catch (const CardError& error) {
        Report("Pelorin: " + error.Message());
        return false;
    }
}

DatabaseUpgrade& Upgrade()
{
    static DatabaseUpgrade upgrade;
    return upgrade;
}

/// Goes on with the database that another copy upgraded `databaseFile` into, once the user takes it and this
/// program's Config.ini names it; throws Error, in Thai, when the user keeps to the file named or the upgrade cannot
/// be followed. Nothing is made either way.
void TakeUpgraded(DataModule& dm, const QString& databaseFile, const UpgradeNote& upgrade)
{
    if (!upgrade.Problem.isEmpty())
        throw Error(upgrade.Problem);
    if (!OfferUpgradedDatabase(dm, databaseFile, upgrade))
        throw Error(UpgradedDatabaseRefused(databaseFile, upgrade));
}

/// Why the start goes on to the settings once the upgrade of a file database was declined or did not go through:
/// an Access file (`version` empty), or an SQLite file of another version. The file is neither worked in nor
/// written to: another machine of the office may still work in it with the program that made it.
QString UpgradeWaits(const QString& databaseFile, std::optional<int> version)
{
    const QString kind = !version ? QString("ฐานข้อมูล MS Access ของโปรแกรมรุ่นก่อน")
                         : *version < RequiredDatabaseVersion ? QString("ฐานข้อมูลรุ่น %1 ของโปรแกรมรุ่นก่อน").arg(*version)
                                                              : QString("ฐานข้อมูลรุ่น %1 ของโปรแกรมรุ่นอื่น").arg(*version);
    return QString("แฟ้ม %1 เป็น%2 ซึ่งยังรอการปรับปรุงรุ่นอยู่ โปรแกรมจึงยังไม่ได้เปิดใช้ และแฟ้มนั้นยังอยู่ครบ "
                   "กด ตกลง เพื่อให้โปรแกรมเสนอการปรับปรุงรุ่นอีกครั้ง หรือเลือก%3")
        .arg(QDir::toNativeSeparators(databaseFile), kind,
             version ? QString("แฟ้มฐานข้อมูลอื่น") : QString("แฟ้มฐานข้อมูล SQLite อื่น"));
}

} // namespace

void SetDatabaseUpgrade(DatabaseUpgrade upgrade)
{
    Upgrade() = std::move(upgrade);
}

void RemoveUpgradeLeftovers(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    SweepWorkFolders(file.absolutePath(), UpgradeWork);
    // Where earlier versions of the program filled the new database: beside the old file, or beside an Access file
    // under the name that the new one takes.
    const QString dir = file.absolutePath() + "/";
    for (const QString& earlier :
         {dir + file.fileName() + ".upgrading", dir + file.completeBaseName() + ".sqlite.upgrading"})
        for (const QString& each : {earlier, earlier + "-journal"})
            if (QFileInfo(each).isFile() && !QFileInfo(each).isSymLink() && !QFile::remove(each))
                qWarning("Pelorin: ไม่สามารถลบแฟ้มที่ค้างอยู่ %s", qPrintable(QDir::toNativeSeparators(each)));
}

QString UpgradeMark(const QString& databaseFile)
{
    return databaseFile + ".upgraded-from";
}

void CheckServerDatabaseMade(Connection& db)
{
    if (db.Provider() != Engine::PostgreSQL || ReadDatabaseVersion(db))
        return;
    const ConnectionSettings& settings = db.Settings();
    const QString host = settings.Server.section(':', 0, 0);
    const QString port = settings.Server.section(':', 1);
    throw Error(QString("ฐานข้อมูล %1 บนเซิร์ฟเวอร์ %2 ยังไม่มีตารางของโปรแกรม (ไม่พบตาราง SysMConfig): "
                        "ให้ผู้ที่สร้างตารางในฐานข้อมูลนี้ได้ สร้างตารางด้วยสคริปต์ในโฟลเดอร์ database ของโปรแกรม "
                        "จากโฟลเดอร์ของโปรแกรม ดังนี้\n"
                        "PGCLIENTENCODING=UTF8 psql -h %3%4 -U %5 -d %1 -v ON_ERROR_STOP=1 -1 -f database/tables.sql "
                        "-f database/rows.sql -f database/views.sql -f database/places.sql\n"
                        "แล้วเปิดโปรแกรมอีกครั้ง หรือเลือกฐานข้อมูลอื่น")
                    .arg(settings.Database, settings.Server, host, port.isEmpty() ? QString() : " -p " + port,
                         settings.Username));
}

void BringSchemaUpToDate(Connection& db)
{
    try {
        UpdateSchema(db);
    } catch (const DatabaseError& error) {
        // A server user who may use the tables but not replace what the database's owner made: the views hold every
        // figure the screens and reports show, and another build's are not worked in.
        if (db.Provider() == Engine::PostgreSQL && error.Code() == "42501")
            throw Error(QString("วิวและดัชนีของฐานข้อมูล %1 ยังไม่ตรงกับโปรแกรมรุ่นนี้ และผู้ใช้ %2 ไม่มีสิทธิ์ปรับให้ตรง "
                                "ตัวเลขที่หน้าจอและรายงานแสดงจึงอาจไม่ตรง: ให้เจ้าของฐานข้อมูล (ผู้ใช้ที่สร้างตาราง) "
                                "เปิดโปรแกรมรุ่นนี้กับฐานข้อมูลนี้หนึ่งครั้ง แล้วจึงเปิดด้วยผู้ใช้ %2 อีกครั้ง (%3)")
                            .arg(db.Settings().Database, db.Settings().Username, error.Message()));
        // A database short of what the views read keeps the views it has; a screen that needs more says so.
        Report("Pelorin: ปรับวิวและดัชนีของฐานข้อมูลให้ตรงกับโปรแกรมรุ่นนี้ไม่ได้: " + error.Message());
    }
}

bool OpenConnection(DataModule& dm)
{
    // An Access file is offered the upgrade once; refused, it is a file that the program cannot open.
    bool offered = false;
    for (;;) {
        dm.Disconnect();
        QString reason;
        try {
            const ConnectionSettings settings = dm.ReadConfig();
            if (settings.Provider == Engine::SQLite) {
                RemoveUpgradeLeftovers(settings.Database);
                RemoveEndedHold(settings.Database);
            }
            const bool access =
                settings.Provider == Engine::SQLite && KindOfFile(settings.Database) == FileKind::Access;
            // Another machine of the office upgraded it, and its Access file could not be renamed: a second upgrade
            // would split the school's work between two databases.
            if (access) {
                if (const std::optional<UpgradeNote> upgrade = FindUpgrade(settings.Database)) {
                    TakeUpgraded(dm, settings.Database, *upgrade);
                    continue;
                }
            }
            if (access && Upgrade()) {
                // Declined, or its import failed (which its dialog said): the file waits for its upgrade.
                if (offered)
                    throw Error(UpgradeWaits(settings.Database, std::nullopt));
                offered = true;
                Upgrade()(dm, settings.Database, std::nullopt);
                continue;
            }
            if (settings.Provider == Engine::SQLite && !QFile::exists(settings.Database)) {
                // Two copies started at once would each make one; the second finds the first's. A folder that is
                // not there is said by the making.
                std::unique_ptr<FolderLock> hold;
                if (QFileInfo(QFileInfo(settings.Database).absolutePath()).isDir())
                    hold = HoldDatabaseFolder(settings.Database);
                if (!QFile::exists(settings.Database)) {
                    // A database is made only where none has been: one that another machine upgraded is that
                    // machine's new file, which this one is offered.
                    if (const std::optional<UpgradeNote> upgrade = FindUpgrade(settings.Database)) {
                        hold.reset();
                        TakeUpgraded(dm, settings.Database, *upgrade);
                        continue;
                    }
                    // A link whose file is gone names the school's database elsewhere: none is made in its place.
                    if (const QString gone = GoneLinkTarget(settings.Database); !gone.isEmpty())
                        throw Error(gone);
                    CreateDatabase(settings);
                }
            }
            dm.Open(settings);
            CheckServerDatabaseMade(dm.Db());
            // A file of another version is offered its upgrade before anything works in it; declined, it is left as
            // it was (no column added, no password set or hashed anew at the sign-in) and the settings say so. A
            // server database is told of (see Sequence).
            if (settings.Provider == Engine::SQLite && Upgrade()) {
                if (const std::optional<int> version = ReadDatabaseVersion(dm.Db());
                    version && *version != RequiredDatabaseVersion) {
                    dm.Disconnect();
                    if (offered)
                        throw Error(UpgradeWaits(settings.Database, version));
                    offered = true;
                    Upgrade()(dm, settings.Database, version);
                    continue;
                }
            }
            if (settings.Provider == Engine::SQLite) {
                RemoveRestoreLeftovers(settings.Database);
                // The file is the school's database now: no later upgrade may take it for one left unfinished.
                const QFileInfo mark(UpgradeMark(settings.Database));
                if (mark.isFile() && !mark.isSymLink() && !QFile::remove(mark.filePath()))
                    Report("Pelorin: ลบแฟ้ม " + QDir::toNativeSeparators(mark.filePath()) + " ไม่ได้ ให้ลบแฟ้มนี้ออก");
            }
            return true;
        } catch (const FolderBusy&) {
            // The settings are not this start's to confirm while another copy is about to change Config.ini.
            throw;
        } catch (const Error& error) {
            reason = error.Message();
            Report("Pelorin: " + reason);
        }
        if (!FormDialogDBConfig(dm).Execute(reason))
            return false;
        // Settings confirmed: an Access file that they name is offered its upgrade again.
        offered = false;
    }
}

void EnsureRemarkPP3(Connection& db, int version)
{
    if (version > RequiredDatabaseVersion)
        return;
    try {
        db.Select("SELECT RemarkPP3 FROM RegTEducation WHERE PersonID = 0");
    } catch (const DatabaseError&) {
        // Databases of older versions lack the column; the program writes the graduates' list remarks into it.
        db.ExecuteScript("ALTER TABLE RegTEducation ADD COLUMN RemarkPP3 TEXT");
    }
}

void EnsurePasswordColumn(Connection& db)
{
    // SQLite keeps any length in a VARCHAR; a server database made by an older program holds ten characters.
    if (db.Provider() != Engine::PostgreSQL)
        return;
    const Value length = db.Scalar("SELECT character_maximum_length FROM information_schema.columns "
                                   "WHERE table_schema = current_schema() AND table_name = 'sysmuser' "
                                   "AND column_name = 'userpassword'");
    if (length.IsNull() || length.AsInt() >= PasswordColumnLength)
        return;
    try {
        db.ExecuteScript(
            QString("ALTER TABLE SysMUser ALTER COLUMN UserPassword TYPE VARCHAR(%1)").arg(PasswordColumnLength));
    } catch (const DatabaseError& error) {
        // Without the right to alter the table the old digests still sign in; a new password cannot be kept.
        Report("Pelorin: ขยายช่องรหัสผ่านของตาราง SysMUser ไม่ได้ "
               "ผู้ใช้จะตั้งรหัสผ่านใหม่ไม่ได้จนกว่าผู้ดูแลฐานข้อมูลจะขยายให้: " +
               error.Message());
    }
}

bool AnyUserHasPassword(Connection& db)
{
    return db.Scalar("SELECT COUNT(*) FROM SysMUser WHERE UserPassword IS NOT NULL AND UserPassword <> ''").AsInt() > 0;
}

bool EnsureFirstPassword(DataModule& dm)
{
    if (AnyUserHasPassword(dm.Db()))
        return true;
    const QString password = FormDialogFirstPassword().Execute();
    if (password.isEmpty())
        return false;
    if (dm.Db().Execute("UPDATE SysMUser SET UserPassword = :UserPassword WHERE UserID = 1",
                        {{"UserPassword", PasswordHash(password)}}) != 1)
        throw Error("ไม่พบผู้ใช้ admin ในฐานข้อมูล");
    return true;
}

void LoadSchool(DataModule& dm, const QDate& today)
{
    Record school;
    try {
        school = dm.Db().First("SELECT SchoolCode, SchooPrefix || SchoolName AS FullSchoolName, Term1Date, Term2Date, "
                               "PermitDate, GenderSorting, Spliter FROM ComMSchool ORDER BY SchoolID");
    } catch (const DatabaseError&) {
        return;
    }
    RunState& state = dm.State;
    const StartTerm term = StartTermOf(today, school["Term1Date"].AsString(), school["Term2Date"].AsString());
    state.AcademicYear = term.AcademicYear;
    state.TermID = term.TermID;
    state.PermitDate = PermitDateOf(today, school["PermitDate"].AsString());
    state.SchoolName = school["FullSchoolName"].AsString();
    state.SchoolCode = school["SchoolCode"].AsString();
    state.Spliter = school["Spliter"].AsString();
    state.GenderSorting = school["GenderSorting"].AsInt();
}

void LoadUserPerson(DataModule& dm)
{
    dm.State.PersonID = -1;
    try {
        const Value person =
            dm.Db().Scalar("SELECT PersonID FROM SysMUser WHERE UserID = :UserID", {{"UserID", dm.State.UserID}});
        if (!person.IsNull())
            dm.State.PersonID = person.AsInt();
    } catch (const DatabaseError&) {
        // A user without a person is a user, as is one whose table cannot be read.
    }
}

int AddFonts(const QString& appDir)
{
    // The largest of them takes some hundreds of kilobytes.
    constexpr qint64 MostFontBytes = 64 << 20;
    static const char* const Fonts[] = {"Barcode39.ttf", "DSN AnoThai.ttf", "THSarabun Bold.ttf", "THSarabun.ttf"};
    int added = 0;
    for (const char* font : Fonts) {
        const QString path = appDir + "/Fonts/" + font;
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
            continue;
        // Read through the one door, so that a pipe in a font's place never holds the start; what lies there
        // instead is said, and the program starts with the system's fonts.
        try {
            if (QFontDatabase::addApplicationFontFromData(ReadFile(path, MostFontBytes)) >= 0)
                ++added;
            else
                Report(QString("Pelorin: แฟ้ม %1 ไม่ใช่แบบอักษรที่อ่านได้ โปรแกรมจึงใช้แบบอักษรของเครื่องแทน")
                           .arg(QDir::toNativeSeparators(path)));
        } catch (const Error& error) {
            Report("Pelorin: " + error.Message());
        }
    }
    return added;
}

namespace {

StartUpEnd Sequence(DataModule& dm)
{
    if (!OpenConnection(dm))
        return StartUpEnd::EndedByUser;
    // A file of another version is upgraded or declined by now, where the program offers the upgrade.
    const std::optional<int> version = ReadDatabaseVersion(dm.Db());
    if (version && *version != RequiredDatabaseVersion)
        FormDialogDatabaseVersion().Execute(*version, RequiredDatabaseVersion);
    EnsureRemarkPP3(dm.Db(), version.value_or(0));
    if (version == RequiredDatabaseVersion)
        BringSchemaUpToDate(dm.Db());
    EnsurePasswordColumn(dm.Db());
    if (!EnsureFirstPassword(dm))
        return StartUpEnd::EndedByUser;
    dm.State.UserID = FormLogin(dm).Run();
    if (dm.State.UserID == -1)
        return StartUpEnd::EndedByUser;
    LoadSchool(dm, QDate::currentDate());
    LoadUserPerson(dm);
    dm.State.CardReaderReady = CardReaderPresent();
    ConnectWebService(dm);
    return StartUpEnd::Ready;
}

/// The start-up's question to the web service whether it knows the user, asked on a worker of its own. A question
/// that is no longer wanted (the program closes, a later sign-in asks anew) ends at once.
struct AccountQuestion {
    CallStop Stop;
    AccountCheck Answer;
    Worker Thread{QThread::LowPriority};

    ~AccountQuestion() { Stop.Press(); }
};

} // namespace

void ConnectWebService(DataModule& dm, bool background, const QString& askedWhen)
{
    const QString asked = askedWhen + QString(" เมื่อ %1\u00a0น.").arg(QTime::currentTime().toString("HH:mm"));
    RunState& state = dm.State;
    state.WebServiceURL = dm.GetParam(1, 1);
    state.WebServiceVerified = false;
    state.WebServiceChecking = false;
    state.WebServiceProblem.clear();
    state.WebServiceCheck.reset();
    state.WebServiceEndpoints = BuildEndpoints(state.WebServiceURL);
    // Nothing to ask: what uses the service says why, and blames no login.
    if (state.WebServiceURL.isEmpty()) {
        state.WebServiceProblem = "ยังไม่ได้ตั้งที่อยู่ของบริการเว็บ: ใส่ที่อยู่ในช่อง URL ของ Web Services ในหน้าตั้งค่าฐานข้อมูล";
        return;
    }
    if (state.WebServiceEndpoints.IsEmpty()) {
        state.WebServiceProblem = QString("ที่อยู่ของบริการเว็บยาว %1 ตัวอักษร เกิน %2 ตัวอักษรที่ใช้ได้: "
                                          "แก้ที่อยู่ในช่อง URL ของ Web Services ในหน้าตั้งค่าฐานข้อมูล")
                                      .arg(state.WebServiceURL.size())
                                      .arg(MaxBaseLength);
        return;
    }
    const auto take = [](RunState& state, const AccountCheck& answer) {
        state.WebServiceChecking = false;
        state.WebServiceVerified = answer.Verified;
        state.WebServiceProblem = answer.Problem;
        if (!answer.Verified && !answer.Problem.isEmpty())
            Report("Pelorin: " + answer.Problem);
    };
    if (!background || !QCoreApplication::instance()) {
        // Copied for the call's thread: the window's may change the state meanwhile.
        AccountCheck answer;
        RunOffWindows([&answer, endpoints = state.WebServiceEndpoints, login = state.UserLogin,
                       password = state.UserPassword,
                       asked] { answer = CheckAccount(endpoints, login, password, {}, asked); });
        take(state, answer);
        return;
    }
    // The main window comes up meanwhile; what uses the service waits for the answer, and says so.
    state.WebServiceChecking = true;
    state.WebServiceProblem = "ยังรอคำตอบจากบริการเว็บว่ารู้จักผู้ใช้นี้หรือไม่ ลองอีกครั้งในอีกสักครู่";
    const auto asking = std::make_shared<AccountQuestion>();
    state.WebServiceCheck = asking;
    asking->Thread.Start(
        [asking = asking.get(), endpoints = state.WebServiceEndpoints, login = state.UserLogin,
         password = state.UserPassword,
         asked] { asking->Answer = CheckAccount(endpoints, login, password, {.Stop = &asking->Stop}, asked); },
        QCoreApplication::instance(),
        [held = std::weak_ptr(asking), take, &dm] {
            // The data module is gone, or a later sign-in asked anew.
            const std::shared_ptr<AccountQuestion> asked = held.lock();
            if (!asked)
                return;
            take(dm.State, asked->Answer);
            dm.State.WebServiceCheck.reset();
        });
}

bool FollowWebServiceAddress(DataModule& dm, bool background, const QString& asked)
{
    if (!dm.Db().IsOpen() || dm.GetParam(1, 1) == dm.State.WebServiceURL)
        return false;
    ConnectWebService(dm, background, asked);
    return true;
}

StartUpEnd RunStartUp(DataModule& dm)
{
    // A failure on the way is shown once and ends the start-up.
    StartUpEnd end = StartUpEnd::EndedByError;
    Guard(nullptr, [&] {
        try {
            end = Sequence(dm);
        } catch (const FolderBusy& busy) {
            // The user stopped waiting for another copy that puts a database in place: this start ends, saying
            // whose it is and to open the program again once that copy is done.
            Report("Pelorin: " + busy.Message());
            PresentError(nullptr, busy);
            end = StartUpEnd::EndedByUser;
        }
    });
    if (end == StartUpEnd::Ready)
        AddFonts(dm.State.AppDir);
    return end;
}

} // namespace pelorin
