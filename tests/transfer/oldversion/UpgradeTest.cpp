#include "transfer/oldversion/Upgrade.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/Passwords.h"
#include "core/frames/SharedDialogs.h"
#include "core/schema/Schema.h"
#include "core/start/FolderHold.h"
#include "core/start/StartUp.h"
#include "core/start/UpgradeNote.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "platform/base/Windows874.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "support/AccessList.h"
#include "support/AccessPages.h"
#include "support/ModalScript.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"
#include "transfer/TransferDisplay.h"
#include "transfer/oldversion/UpgradeTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <acl/libacl.h>
#include <atomic>
#include <cstdio>
#include <map>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelorin {
namespace {

/// The first page of an Access file that says which engine wrote it, and nothing readable after it.
const QByteArray UnreadableAccess = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x00');

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

/// Files and folders, the hidden ones too.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

int VersionOf(const QString& file)
{
    Connection db({.Database = file});
    return ReadDatabaseVersion(db).value_or(-1);
}

// The program's folder with the database of an older version at its default place (no Config.ini): version 23,
// its school coded 1010.
class Upgrades : public testing::Test {
protected:
    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        CreateDatabase({.Database = File});
        Connection db({.Database = File});
        db.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
        db.Execute("UPDATE ComMSchool SET SchoolCode = '1010'");
    }

    /// The upgrade as the start-up offers it, OK pressed, to its end.
    QString Upgrade(DataModule& dm, const QString& file, std::optional<int> found = 23)
    {
        FormDialogMigrate dialog(dm, file, found);
        dialog.show();
        dialog.findChild<QPushButton*>("BtnOk")->click();
        dialog.Runner().Wait();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.findChild<QPushButton*>("BtnCancel")->isVisible());
        EXPECT_TRUE(dialog.findChild<QPushButton*>("BtnCancel")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>("BtnOk")->isVisible());
        Log = dialog.Runner().Progress().Lines();
        return dialog.findChild<QLabel*>("LabelStatus")->text();
    }

    /// The start of the program of `folder` under `umask`, its offered upgrade taken to its end, with every access of
    /// the old file given to the new ones.
    void StartAndUpgradeUnder(mode_t umask, const QString& folder)
    {
        const mode_t before = ::umask(umask);
        DataModule dm(folder);
        SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
            EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
        });
        EXPECT_TRUE(OpenConnection(dm));
        SetDatabaseUpgrade(nullptr);
        ::umask(before);
        EXPECT_EQ(Log.filter("ยังไม่ได้สิทธิ์เดียวกับแฟ้ม").join('\n'), "") << "all of the access given";
    }

    QTemporaryDir Folder;
    QString Dir = Folder.path();
    QString File = Dir + "/PelorinDB.sqlite";
    QStringList Log;
};

TEST_F(Upgrades, NamesTheKeptAndTheNewFileBesideTheOld)
{
    const QDateTime when(QDate(2026, 12, 29), QTime(9, 15, 7));
    const UpgradeFiles sqlite(Dir, File, when);
    EXPECT_FALSE(sqlite.FromAccess());
    EXPECT_EQ(sqlite.KeptFile(), Dir + "/DBB20261229091507.sqlite");
    EXPECT_EQ(sqlite.NewFile(), File);

    WriteFile(Dir + "/school.accdb", UnreadableAccess);
    const UpgradeFiles access(Dir, Dir + "/school.accdb", when);
    EXPECT_TRUE(access.FromAccess());
    EXPECT_EQ(access.KeptFile(), Dir + "/DBB20261229091507.accdb");
    EXPECT_EQ(access.NewFile(), Dir + "/school.sqlite");
    // A file of the new name is the school's: it stays.
    WriteFile(Dir + "/school.sqlite", "เอกสาร");
    EXPECT_EQ(UpgradeFiles(Dir, Dir + "/school.accdb", when).NewFile(), Dir + "/school-20261229091507.sqlite");
}

TEST_F(Upgrades, PutsTheFilledDatabaseInPlaceAndKeepsTheOld)
{
    DataModule dm(Dir);
    dm.Open(dm.ReadConfig());
    {
        FormDialogMigrate offered(dm, File, 23);
        EXPECT_EQ(offered.findChild<QLabel*>("LabelCur")->text(), "23");
        EXPECT_EQ(offered.findChild<QLabel*>("LabelReq")->text(), "24");
        EXPECT_EQ(offered.findChild<QLabel*>("LabelMsg")->text(), "ท่านปรับปรุงรุ่นของฐานข้อมูลหรือไม่ ?");
        // Before the registrar agrees, the log says what will become of the files.
        const QString plan = offered.findChild<QTextEdit*>("RichEdit")->toPlainText();
        const QString kept = QFileInfo(offered.Files().KeptFile()).fileName();
        EXPECT_THAT(kept.toStdString(), testing::MatchesRegex("DBB[0-9]{14}\\.sqlite"));
        // The folder has no Config.ini: the file keeps the name that the program opens by itself.
        for (const QString& said : {u"สร้างฐานข้อมูล SQLite ใหม่"_qs, "ในชื่อ " + kept, u"ใช้ชื่อเดิม ที่โปรแกรมเปิดใช้อยู่แล้ว"_qs,
                                    u"ฐานข้อมูลเดิมจะยังอยู่ครบ"_qs})
            EXPECT_TRUE(plan.contains(said)) << said.toStdString() << " in " << plan.toStdString();
        EXPECT_FALSE(plan.contains(u"Config.ini"_qs)) << plan.toStdString();
    }
    {
        // With one that names the file, the plan says so.
        WriteConfig(Dir, {.DatabaseFile = File});
        FormDialogMigrate offered(dm, File, 23);
        const QString plan = offered.findChild<QTextEdit*>("RichEdit")->toPlainText();
        EXPECT_TRUE(plan.contains(u"ใช้ชื่อเดิม ที่ Config.ini ชี้อยู่แล้ว"_qs)) << plan.toStdString();
        ASSERT_TRUE(QFile::remove(ConfigPath(Dir)));
    }
    EXPECT_EQ(Upgrade(dm, File), "การโอนสิ้นสุด");
    ASSERT_TRUE(dm.Db().IsOpen());
    EXPECT_EQ(ReadDatabaseVersion(dm.Db()), RequiredDatabaseVersion);
    EXPECT_EQ(dm.Db().Scalar("SELECT SchoolCode FROM ComMSchool"), "1010");
    EXPECT_TRUE(Log.first().startsWith("1: ")) << Log.first().toStdString();
    const QStringList files = Entries(Dir);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_THAT(files[0].toStdString(), testing::MatchesRegex("DBB[0-9]{14}\\.sqlite"));
    EXPECT_EQ(files[1], "PelorinDB.sqlite");
    EXPECT_EQ(VersionOf(Dir + "/" + files[0]), 23);
}

TEST_F(Upgrades, CannotBeClosedWhileItsImportRuns)
{
    DataModule dm(Dir);
    dm.Open(dm.ReadConfig());
    TransferRunner::SetPauseScale(0.05);
    FormDialogMigrate dialog(dm, File, 23);
    dialog.show();
    dialog.BtnOkClick();
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("BtnCancel")->isEnabled());
    // The one button says nothing of stopping: the line above it does.
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelMsg")->text(), UpgradeRunning);
    dialog.Runner().Wait();
    QApplication::processEvents();
    dialog.findChild<QPushButton*>("BtnCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
}

// A status of two or three lines, as a failure's is, leaves the bar above it, the log and the line below it apart:
// its room is kept from the moment the upgrade starts.
TEST_F(Upgrades, ALongStatusOverlapsNothing)
{
    DataModule dm(Dir);
    dm.Open(dm.ReadConfig());
    FormDialogMigrate dialog(dm, File, 23);
    dialog.show();
    QApplication::processEvents();
    dialog.findChild<QPushButton*>("BtnOk")->click();
    dialog.Runner().Wait();
    QApplication::processEvents();
    auto* status = dialog.findChild<QLabel*>("LabelStatus");
    status->setText("สร้างฐานข้อมูลใหม่ไม่ได้ ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม");
    QApplication::processEvents();
    const auto place = [&](const char* name) {
        const auto* widget = dialog.findChild<QWidget*>(name);
        return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    };
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    EXPECT_LE(place("ProgressBarProcess").bottom(), place("LabelStatus").top());
    EXPECT_LE(place("LabelStatus").bottom(), place("RichEdit").top());
    EXPECT_LE(place("RichEdit").bottom(), place("LabelMsg").top());
    EXPECT_GE(dialog.findChild<QWidget*>("RichEdit")->height(), 230);
}

// A second copy that waits for this one's upgrade shows its notice above this one's dialog. On the smallest screen,
// 800x600, as on 1366x768, it leaves in sight the versions and bars of the upgrade, its question and its buttons, and
// it says the folder, a long one of Thai names, on a line of its own and whole. Each size is a run of this test on a
// screen of that size.
TEST_F(Upgrades, TheNoticeOfAWaitingCopyLeavesTheUpgradeInSight)
{
    if (const QString size = qEnvironmentVariable("PELORIN_SCREEN_SIZE"); !size.isEmpty()) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(),
                  QRect(0, 0, size.section('x', 0, 0).toInt(), size.section('x', 1).toInt()));
        // As long a path of Thai names as fits on the notice's line at 800 wide, whatever the temporary folder.
        QString shared = Dir;
        const QFontMetrics metrics(UiFont());
        for (const QString& name :
             {u"โรงเรียนบ้านหนองบัววิทยาคม"_qs, u"ห้องทะเบียน"_qs, u"ฐานข้อมูลที่ใช้ร่วมกัน"_qs, u"ปีการศึกษา"_qs, u"สำรอง"_qs})
            if (metrics.horizontalAdvance(shared + "/" + name) <= 560)
                shared += "/" + name;
        ASSERT_GT(shared.size(), Dir.size() + 20);
        ASSERT_TRUE(QDir().mkpath(shared));
        // The upgrade of a database in that folder.
        const QString upgraded = shared + "/PelorinDB.sqlite";
        ASSERT_TRUE(QFile::copy(File, upgraded));
        DataModule dm(Dir);
        dm.Open(dm.ReadConfig());
        FormDialogMigrate upgrade(dm, upgraded, 23);
        upgrade.show();
        auto holder = std::make_unique<FolderLock>(shared);
        FolderLock& held = *holder;
        ASSERT_TRUE(held.TryLock());
        // Taken yesterday: the holder's date, of slashes too, reads on with its words.
        {
            QFile hold(held.Path());
            ASSERT_TRUE(hold.open(QIODevice::ReadWrite));
            ASSERT_TRUE(hold.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        }
        ASSERT_THAT(held.Holder().toStdString(), testing::HasSubstr("เมื่อวันที่ "));
        FolderLock waiting(shared);
        FormDialogFolderBusy notice(waiting, shared + "/school.mdb");
        notice.show();
        // The upgrade sees that a copy waits, and gives it its part of the screen.
        QElapsedTimer looked;
        looked.start();
        while (looked.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QRect covered = notice.frameGeometry();
        EXPECT_FALSE(covered.intersects(upgrade.frameGeometry())) << "the notice covers the upgrade";
        // The upgrade keeps its bars, its log and its question whole within it.
        for (const char* name :
             {"ProgressBarTotal", "ProgressBarProcess", "RichEdit", "LabelMsg", "BtnOk", "BtnExit"}) {
            const auto* part = upgrade.findChild<QWidget*>(name);
            EXPECT_TRUE(upgrade.rect().contains(QRect(part->mapTo(&upgrade, QPoint(0, 0)), part->size()))) << name;
            EXPECT_GT(part->height(), 0) << name;
        }
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(upgrade.frameGeometry()));
        // What the upgrade will do reads whole, with nothing to scroll.
        const auto* plan = upgrade.findChild<QTextEdit*>("RichEdit");
        EXPECT_LE(plan->document()->size().height(), plan->viewport()->height())
            << "the plan scrolls in " << plan->viewport()->height();
        if (qEnvironmentVariableIsSet("PELORIN_SHOTS")) {
            upgrade.grab().save(qEnvironmentVariable("PELORIN_SHOTS") + "/upgrade-waited-" + size + ".png");
            notice.grab().save(qEnvironmentVariable("PELORIN_SHOTS") + "/notice-waiting-" + size + ".png");
        }
        // Enter goes nowhere: the notice only waits.
        QTest::keyClick(&notice, Qt::Key_Return);
        EXPECT_TRUE(notice.isVisible());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(covered));
        const auto* said = notice.findChild<QLabel*>("LabelMsg");
        EXPECT_EQ(said->text().split('\n'),
                  (QStringList{"โปรแกรมอีกชุดหนึ่งบน" + held.Holder() + " กำลังปรับปรุงฐานข้อมูลหรือนำฐานข้อมูลใหม่เข้าที่ในโฟลเดอร์",
                               shared, u"โปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ แล้วจึงทำงานต่อ"_qs}));
        EXPECT_GE(said->contentsRect().width(), said->fontMetrics().horizontalAdvance(shared));

        // The upgrade runs, its status taking its lines: it keeps its part of the screen, and the notice still covers
        // nothing of it.
        upgrade.findChild<QPushButton*>("BtnOk")->click();
        upgrade.Runner().Wait();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(notice.frameGeometry().intersects(upgrade.frameGeometry()))
            << "the notice covers the running upgrade";
        for (const char* name : {"ProgressBarTotal", "ProgressBarProcess", "LabelStatus", "RichEdit", "BtnCancel"}) {
            const auto* part = upgrade.findChild<QWidget*>(name);
            EXPECT_TRUE(upgrade.rect().contains(QRect(part->mapTo(&upgrade, QPoint(0, 0)), part->size()))) << name;
            EXPECT_GT(part->height(), 0) << name;
        }
        if (qEnvironmentVariableIsSet("PELORIN_SHOTS"))
            upgrade.grab().save(qEnvironmentVariable("PELORIN_SHOTS") + "/upgrade-ran-" + size + ".png");

        // The upgrade ends and lets the folder go: this copy's login stands where its notice stood, clear of the
        // upgrade's summary and of the other copy's login in the middle. (How it stays in sight once the other copy
        // signs in is shown with two copies in real windows.)
        holder.reset();
        while (notice.isVisible())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ModalScript script;
        QRect login;
        script.Then("FormLogin", [&](QWidget* shown) {
            login = shown->frameGeometry();
            static_cast<QDialog*>(shown)->reject();
        });
        FormLogin(dm).Run();
        EXPECT_FALSE(login.intersects(upgrade.frameGeometry())) << "the login covers the upgrade";
        const QRect middle = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, login.size(),
                                                 QGuiApplication::primaryScreen()->availableGeometry());
        EXPECT_FALSE(login.intersects(middle)) << "the login covers the other copy's";
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(login));

        // An upgrade that stands low on the screen, as a copy's after its wait, runs whole on the screen once its
        // status comes, its button ปิด in sight.
        FormDialogMigrate own(dm, File, 23);
        own.show();
        QApplication::processEvents();
        own.move(own.x(), QGuiApplication::primaryScreen()->availableGeometry().bottom() + 1 - own.height());
        own.findChild<QPushButton*>("BtnOk")->click();
        own.Runner().Wait();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(own.frameGeometry()))
            << own.y() << " " << own.height();
        const auto* close = own.findChild<QPushButton*>("BtnCancel");
        EXPECT_TRUE(own.rect().contains(QRect(close->mapTo(&own, QPoint(0, 0)), close->size())));
        return;
    }
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1366, 768}}) {
        const QString size = QString("%1x%2").arg(width).arg(height);
        SCOPED_TRACE(size.toStdString());
        const QString screens = Dir + "/screen-" + size + ".json";
        WriteFile(screens, QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                               .arg(width)
                               .arg(height)
                               .toUtf8());
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELORIN_SCREEN_SIZE", size);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"-platform", "offscreen:configfile=" + screens,
                   "--gtest_filter=Upgrades.TheNoticeOfAWaitingCopyLeavesTheUpgradeInSight"});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString output = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    }
}

// An Access file that Config.ini names is offered the upgrade; one that cannot be read is left as it is, and the
// start-up goes on to the settings, as for any file that it cannot open.
TEST_F(Upgrades, AnAccessFileThatCannotBeReadStaysAsItWas)
{
    QFile::remove(File);
    WriteFile(Dir + "/school.mdb", UnreadableAccess);
    DatabaseConfig config;
    config.DatabaseFile = "school.mdb";
    WriteConfig(Dir, config);
    const QByteArray ini = ReadFile(ConfigPath(Dir));

    DataModule dm(Dir);
    std::vector<std::optional<int>> offered;
    QString status;
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        offered.push_back(found);
        EXPECT_EQ(file, Dir + "/school.mdb");
        status = Upgrade(module, file, found);
    });
    ModalScript script;
    QString reason;
    script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
        if (auto* label = DialogChild<QLabel>(dialog, "LabelReason"))
            reason = label->text().replace('\n', ' ');
        Click(dialog, "BtnCancel");
    });
    EXPECT_FALSE(OpenConnection(dm));
    SetDatabaseUpgrade(nullptr);
    EXPECT_EQ(offered, std::vector<std::optional<int>>{std::nullopt});
    EXPECT_EQ(status, "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
    EXPECT_TRUE(Log.join('\n').contains("อ่านแฟ้ม Access")) << Log.join('\n').toStdString();
    EXPECT_TRUE(Log.last().contains("ยังอยู่ครบ")) << Log.last().toStdString();
    EXPECT_EQ(Entries(Dir), (QStringList{"Config.ini", "school.mdb"}));
    EXPECT_EQ(ReadFile(Dir + "/school.mdb"), UnreadableAccess);
    EXPECT_EQ(ReadFile(ConfigPath(Dir)), ini);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(reason, "เปิดฐานข้อมูลไม่ได้: แฟ้ม " + Dir +
                          "/school.mdb เป็นฐานข้อมูล MS Access ของโปรแกรมรุ่นก่อน "
                          "ซึ่งยังรอการปรับปรุงรุ่นอยู่ โปรแกรมจึงยังไม่ได้เปิดใช้ และแฟ้มนั้นยังอยู่ครบ "
                          "กด ตกลง เพื่อให้โปรแกรมเสนอการปรับปรุงรุ่นอีกครั้ง หรือเลือกแฟ้มฐานข้อมูล SQLite อื่น");
}

// The place of the new file is judged again just before the move: a file that came beside the Access file after the
// plan is the school's and stays, and an old database written to during the import (a copy of the program that
// declined the upgrade works in it) stays the school's, since the new one lacks that work.
TEST_F(Upgrades, JudgeThePlaceAgainJustBeforeTheMove)
{
    const QDateTime when(QDate(2026, 12, 29), QTime(9, 15, 7));
    WriteFile(Dir + "/school.mdb", UnreadableAccess);
    WriteFile(ConfigPath(Dir), "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.mdb\n");
    UpgradeFiles access(Dir, Dir + "/school.mdb", when);
    ASSERT_EQ(access.NewFile(), Dir + "/school.sqlite");
    access.Prepare();
    WriteFile(Dir + "/school.sqlite", "งานของโรงเรียน");
    EXPECT_EQ(access.Finish(), "");
    EXPECT_EQ(ReadFile(Dir + "/school.sqlite"), "งานของโรงเรียน");
    EXPECT_EQ(access.NewFile(), Dir + "/school-20261229091507.sqlite");
    EXPECT_EQ(VersionOf(access.NewFile()), RequiredDatabaseVersion);
    EXPECT_EQ(ReadConfig(Dir).DatabaseFile, "school-20261229091507.sqlite");

    const QByteArray ini = ReadFile(ConfigPath(Dir));
    UpgradeFiles sqlite(Dir, File, when);
    sqlite.Prepare();
    {
        Connection db({.Database = File});
        db.Execute("UPDATE ComMSchool SET SchoolName = 'งานระหว่างปรับปรุง'");
    }
    try {
        sqlite.Finish();
        ADD_FAILURE() << "the old file was replaced";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("มีการบันทึกข้อมูลระหว่างการปรับปรุง"));
    }
    sqlite.Discard();
    Connection db({.Database = File});
    EXPECT_EQ(db.Scalar("SELECT SchoolName FROM ComMSchool"), "งานระหว่างปรับปรุง");
    EXPECT_EQ(ReadDatabaseVersion(db), 23);
    EXPECT_EQ(ReadFile(ConfigPath(Dir)), ini);
    EXPECT_EQ(Files(Dir).filter("DBB").filter(".sqlite"), QStringList{}) << "nothing kept of a file not replaced";
}

// An upgrade stopped between putting its new file in place and Config.ini naming it, the school then working in that
// file (Config.ini set to it by hand, a copy of Config.ini, a second machine), and the Access file named again later:
// whatever the files' times say, a worked-in file is not taken for the unfinished one, and the upgrade writes beside
// it. One not written to is known for the unfinished one however its time was moved.
TEST_F(Upgrades, AFileWorkedInSinceItsMarkIsKeptWhateverTheClocksSay)
{
    QFile::remove(File);
    WriteFile(Dir + "/school.mdb", UnreadableAccess);
    const QString placed = Dir + "/school.sqlite";
    const QDateTime now = QDateTime::currentDateTime();
    // Two-second steps, as a copy to a file system of such times keeps them.
    const QDateTime even = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 2 * 2);
    const struct {
        const char* Case;
        bool Worked;
        QDateTime File, Mark;
    } cases[] = {
        {"the clock set back during the work", true, now.addSecs(-3600), now},
        {"the clock ahead at the upgrade", true, now, now.addDays(1)},
        {"equal times", true, now, now},
        {"the folder copied, the mark after the file", true, now.addSecs(5), now.addSecs(6)},
        {"both copied keeping their times, in two-second steps", true, even, even},
        {"not worked in, its time later than the mark's", false, now.addSecs(60), now},
    };
    const QDateTime when(QDate(2026, 12, 29), QTime(9, 15, 7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QFile::remove(placed);
        {
            UpgradeFiles stopped(Dir, Dir + "/school.mdb");
            stopped.Prepare();
            stopped.PlaceNewFile();
        }
        if (c.Worked) {
            Connection db({.Database = placed});
            db.Execute("UPDATE ComMSchool SET SchoolName = 'งานของโรงเรียน'");
        }
        for (const auto& [path, time] : {std::pair{placed, c.File}, std::pair{UpgradeMark(placed), c.Mark}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        const UpgradeFiles again(Dir, Dir + "/school.mdb", when);
        EXPECT_EQ(again.ReplacesUnfinished(), !c.Worked);
        EXPECT_EQ(again.NewFile(), c.Worked ? Dir + "/school-20261229091507.sqlite" : placed);
    }
}

// A stop after Config.ini named the new file but before its mark went: the next start that opens the file removes
// the mark, so that no later upgrade of the Access file can take the school's database for its own.
TEST_F(Upgrades, AStartThatOpensTheNewFileRemovesItsMark)
{
    QFile::remove(File);
    WriteFile(Dir + "/school.mdb", UnreadableAccess);
    {
        UpgradeFiles stopped(Dir, Dir + "/school.mdb");
        stopped.Prepare();
        stopped.PlaceNewFile();
    }
    const QString mark = UpgradeMark(Dir + "/school.sqlite");
    ASSERT_TRUE(QFileInfo::exists(mark));
    WriteFile(ConfigPath(Dir), "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.sqlite\n");
    DataModule dm(Dir);
    EXPECT_TRUE(OpenConnection(dm));
    EXPECT_EQ(dm.Db().Settings().Database, Dir + "/school.sqlite");
    EXPECT_FALSE(QFileInfo::exists(mark));
    EXPECT_EQ(Entries(Dir), (QStringList{"Config.ini", "school.mdb", "school.sqlite"}));
}

#ifdef OLDVERSION_FIXTURES
// An Access file of the older version that Config.ini names: its data go into a new SQLite file beside it, which
// Config.ini then names; the Access file stays whole under its dated name.
// Config.ini changes in that one key: the school's own lines, comments and sections, its Thai code page and its line
// ends stay as they were, and no section of a server is added.
TEST_F(Upgrades, BringsAnAccessFileIntoANewFileBesideIt)
{
    QFile::remove(File);
    ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", Dir + "/school.mdb"));
    const QByteArray access = ReadFile(Dir + "/school.mdb");
    const QString ini = "; ตั้งค่าฐานข้อมูลของห้องทะเบียน\r\n[Database]\r\nProvider=MSAccess\r\n\r\n[MSAccess]\r\n"
                        "Database File=%1\r\n; สำรองทุกวันศุกร์\r\n[Printer]\r\nName=ห้องธุรการ\r\n";
    WriteFile(ConfigPath(Dir), ToWindows874(ini.arg("school.mdb")));

    DataModule dm(Dir);
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        {
            const FormDialogMigrate offered(module, file, found);
            const QString plan = offered.findChild<QTextEdit*>("RichEdit")->toPlainText();
            for (const QString& said : {"สร้างฐานข้อมูล SQLite ใหม่ " + QDir::toNativeSeparators(Dir + "/school.sqlite"),
                                        u"ให้ Config.ini ชี้ไปที่ฐานข้อมูลใหม่"_qs})
                EXPECT_TRUE(plan.contains(said)) << said.toStdString() << " in " << plan.toStdString();
        }
        EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
    });
    EXPECT_TRUE(OpenConnection(dm));
    SetDatabaseUpgrade(nullptr);
    EXPECT_EQ(ReadFile(ConfigPath(Dir)), ToWindows874(ini.arg("school.sqlite")));
    EXPECT_EQ(dm.Db().Settings().Database, Dir + "/school.sqlite");
    EXPECT_EQ(ReadDatabaseVersion(dm.Db()), RequiredDatabaseVersion);
    EXPECT_GT(dm.Db().Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt(), 0);
    // The closing count: the fixture's four students and twelve teachers, and every result that came over.
    const int results = dm.Db().Scalar("SELECT COUNT(*) FROM RegTTranscript").AsInt();
    ASSERT_GT(results, 100);
    const QString summary = QString("นักเรียน 4 คน อาจารย์ 12 คน ผลการเรียน %1 รายการ").arg(results);
    EXPECT_TRUE(Log.filter("นำเข้าเสร็จในเวลา ").filter(summary).size() == 1) << Log.join('\n').toStdString();
    const QStringList files = Entries(Dir);
    ASSERT_EQ(files.size(), 4) << files.join(' ').toStdString();
    EXPECT_EQ(files[0], "Config.ini");
    EXPECT_THAT(files[1].toStdString(), testing::MatchesRegex("DBB[0-9]{14}\\.mdb"));
    EXPECT_EQ(files[2], "school.mdb.upgraded-to");
    EXPECT_EQ(files[3], "school.sqlite");
    EXPECT_EQ(ReadFile(Dir + "/" + files[1]), access);
    // The note for the other machines names the two files by name alone, which each machine reaches by its own path.
    const QStringList note = QString::fromUtf8(ReadFile(Dir + "/school.mdb.upgraded-to")).split('\n');
    EXPECT_EQ(note.mid(0, 2), (QStringList{"new=school.sqlite", "kept=" + files[1]}));
    EXPECT_EQ(note.value(2), "machine=" + QSysInfo::machineHostName());
}

// A program folder whose database is a link to the school's shared file: the upgrade works beside the shared file,
// which the other machines' links reach, and never in the link's place. The older version's SQLite file is upgraded
// where it lies, its kept copy beside it, and the link still names it; the Access file's new database, its kept copy
// and its note lie beside it, and Config.ini names the new database by its path. So through a chain of 17 links,
// which the system follows to the shared file as it follows one.
TEST_F(Upgrades, AnUpgradeThroughALinkWorksBesideTheSharedFile)
{
    const QByteArray older = ReadFile(File);
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
    });
    for (const auto& [isAccess, links] : {std::pair(false, 1), std::pair(true, 1), std::pair(true, 17)}) {
        SCOPED_TRACE(QString("%1, through %2 links")
                         .arg(isAccess ? "an Access file" : "an SQLite file of version 23")
                         .arg(links)
                         .toStdString());
        for (const QString& each : Entries(Dir))
            QFile::remove(Dir + "/" + each);
        QTemporaryDir machine, hops;
        const QString link = machine.filePath(isAccess ? "school.mdb" : "PelorinDB.sqlite");
        const QString shared = isAccess ? Dir + "/school.mdb" : File;
        if (isAccess) {
            ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", shared));
            WriteFile(ConfigPath(machine.path()),
                      "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.mdb\n");
        } else {
            WriteFile(shared, older);
        }
        const QByteArray before = ReadFile(shared);
        QString next = shared;
        for (int hop = 1; hop < links; ++hop) {
            const QString at = hops.filePath(QString("hop%1").arg(hop));
            ASSERT_TRUE(QFile::link(next, at));
            next = at;
        }
        ASSERT_TRUE(QFile::link(next, link));
        // Links whose file is gone are listed too.
        const auto listHops = [&] {
            return QDir(hops.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        };
        const QStringList hopsBefore = listHops();

        DataModule dm(machine.path());
        ASSERT_TRUE(OpenConnection(dm));
        EXPECT_EQ(ReadDatabaseVersion(dm.Db()), RequiredDatabaseVersion);
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced";
        const QStringList files = Entries(Dir);
        ASSERT_EQ(files.size(), isAccess ? 3 : 2) << files.join(' ').toStdString();
        EXPECT_THAT(files[0].toStdString(),
                    testing::MatchesRegex(isAccess ? "DBB[0-9]{14}\\.mdb" : "DBB[0-9]{14}\\.sqlite"));
        EXPECT_TRUE(ReadFile(Dir + "/" + files[0]) == before) << "the kept copy differs from the shared file";
        if (isAccess) {
            EXPECT_EQ(files[1], "school.mdb.upgraded-to");
            EXPECT_EQ(files[2], "school.sqlite");
            EXPECT_EQ(ReadConfig(machine.path()).DatabaseFile, Dir + "/school.sqlite");
            EXPECT_EQ(dm.Db().Settings().Database, Dir + "/school.sqlite");
        } else {
            EXPECT_EQ(files[1], "PelorinDB.sqlite");
            EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(shared).canonicalFilePath());
            EXPECT_EQ(VersionOf(shared), RequiredDatabaseVersion);
        }
        EXPECT_EQ(Entries(machine.path()), isAccess ? QStringList{"Config.ini"} : QStringList{"PelorinDB.sqlite"});
        EXPECT_EQ(listHops(), hopsBefore) << "nothing made beside a link of the chain";
        dm.Disconnect();
    }
    SetDatabaseUpgrade(nullptr);
}

// Declined (ออก), the upgrade of an Access file or of the older version's SQLite file leaves the file as it was, byte
// for byte, and the start goes to the settings, which say that it waits for its upgrade, its engine chosen: the file
// is not worked in, and nobody signs in to it (which would write admin's password anew), as another machine of the
// office may still work in it with the older version. Confirmed as they stand, the settings offer the upgrade again.
// The same for a copy that first waited while another copy held the folder.
TEST_F(Upgrades, ADeclinedUpgradeIsSaidToWaitAndOfferedAgain)
{
    const QByteArray access = ReadFile(OLDVERSION_FIXTURES "/version23.mdb");
    {
        Connection db({.Database = File});
        db.Execute("UPDATE SysMUser SET UserPassword = :Hash WHERE UserID = 1", {{"Hash", PasswordHash("ครูเวร")}});
    }
    const QByteArray older = ReadFile(File);
    const QString accessWaits = "เปิดฐานข้อมูลไม่ได้: แฟ้ม " + Dir +
                                "/school.mdb เป็นฐานข้อมูล MS Access ของโปรแกรมรุ่นก่อน "
                                "ซึ่งยังรอการปรับปรุงรุ่นอยู่ โปรแกรมจึงยังไม่ได้เปิดใช้ และแฟ้มนั้นยังอยู่ครบ "
                                "กด ตกลง เพื่อให้โปรแกรมเสนอการปรับปรุงรุ่นอีกครั้ง หรือเลือกแฟ้มฐานข้อมูล SQLite อื่น";
    const QString olderWaits = "เปิดฐานข้อมูลไม่ได้: แฟ้ม " + File +
                               " เป็นฐานข้อมูลรุ่น 23 ของโปรแกรมรุ่นก่อน "
                               "ซึ่งยังรอการปรับปรุงรุ่นอยู่ โปรแกรมจึงยังไม่ได้เปิดใช้ และแฟ้มนั้นยังอยู่ครบ "
                               "กด ตกลง เพื่อให้โปรแกรมเสนอการปรับปรุงรุ่นอีกครั้ง หรือเลือกแฟ้มฐานข้อมูลอื่น";
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    for (const bool isAccess : {true, false}) {
        for (const bool waited : {false, true}) {
            SCOPED_TRACE(QString("%1%2")
                             .arg(isAccess ? "an Access file" : "an SQLite file of version 23",
                                  waited ? ", after another copy held the folder" : "")
                             .toStdString());
            for (const QString& each : Entries(Dir))
                QFile::remove(Dir + "/" + each);
            const QString file = isAccess ? Dir + "/school.mdb" : File;
            WriteFile(file, isAccess ? access : older);
            WriteFile(ConfigPath(Dir), "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" +
                                           QFileInfo(file).fileName().toUtf8() + "\n");
            const QStringList entries = Entries(Dir);
            // Another copy asks its own question meanwhile, and lets go of the folder once its user declines.
            auto other = std::make_unique<FolderLock>(Dir);
            if (waited)
                ASSERT_TRUE(other->TryLock());
            else
                other.reset();
            QStringList reasons;
            std::vector<bool> fileChosen;
            ModalScript script;
            const auto settings = [&](const char* button) {
                return [&, button](QWidget* dialog) {
                    reasons << TextOf(dialog, "LabelReason").replace('\n', ' ');
                    // Chosen where it shows: its mark in another colour than its box, its caption white on the dark
                    // ground.
                    const auto* chosen = DialogChild<QRadioButton>(dialog, "EditDBType0");
                    const QPalette look = chosen->palette();
                    fileChosen.push_back(chosen->isChecked() &&
                                         !DialogChild<QRadioButton>(dialog, "EditDBType1")->isChecked() &&
                                         look.color(QPalette::Text) != look.color(QPalette::Base) &&
                                         look.color(QPalette::WindowText) == Qt::white);
                    Click(dialog, button);
                };
            };
            script.Whenever("FormDialogFolderBusy", [&](QWidget*) { other.reset(); });
            script.Then("FormDialogMigrate", Press("BtnExit"))
                .Then("FormDialogDBConfig", settings("BtnOk"))
                .Then("FormDialogMigrate", Press("BtnExit"))
                .Then("FormDialogDBConfig", settings("BtnCancel"));
            DataModule dm(Dir);
            EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
            EXPECT_TRUE(script.IsDone()) << script.Seen.join(", ").toStdString();
            EXPECT_EQ(script.Unexpected, QStringList{});
            EXPECT_EQ(script.Seen.contains("FormDialogFolderBusy"), waited);
            const QString waits = isAccess ? accessWaits : olderWaits;
            EXPECT_EQ(reasons, (QStringList{waits, waits}));
            EXPECT_EQ(fileChosen, (std::vector<bool>{true, true}));
            EXPECT_EQ(Entries(Dir), entries);
            EXPECT_TRUE(ReadFile(file) == (isAccess ? access : older)) << "the declined file was written to";
        }
    }
    SetDatabaseUpgrade(nullptr);
}

// When all went but the Access file's rename (a file already has the name it was to take), the upgrade says that
// the new database is in place and named, and what is left: not that the new one could not be put in place.
TEST_F(Upgrades, OnlyTheAccessFilesRenameFailingSaysWhatWasDone)
{
    QFile::remove(File);
    ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", Dir + "/school.mdb"));
    WriteFile(ConfigPath(Dir), "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.mdb\n");
    DataModule dm(Dir);
    FormDialogMigrate dialog(dm, Dir + "/school.mdb", std::nullopt);
    const QString kept = dialog.Files().KeptFile();
    WriteFile(kept, "an earlier copy");
    dialog.show();
    dialog.findChild<QPushButton*>("BtnOk")->click();
    dialog.Runner().Wait();
    QApplication::processEvents();
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelStatus")->text(),
              "ปรับปรุงฐานข้อมูลเสร็จแล้ว แต่เปลี่ยนชื่อแฟ้มเดิมไม่ได้ ดูรายละเอียดในรายการด้านบน");
    const QString last = dialog.Runner().Progress().Lines().last();
    for (const QString& said : {"ฐานข้อมูลใหม่อยู่ที่ " + QDir::toNativeSeparators(Dir + "/school.sqlite"),
                                u"Config.ini ชี้ไปที่ฐานข้อมูลนี้แล้ว"_qs, "(มีแฟ้มชื่อ " + QFileInfo(kept).fileName() + " อยู่แล้ว)"})
        EXPECT_TRUE(last.contains(said)) << said.toStdString() << " in " << last.toStdString();
    EXPECT_EQ(ReadConfig(Dir).DatabaseFile, "school.sqlite");
    EXPECT_EQ(VersionOf(Dir + "/school.sqlite"), RequiredDatabaseVersion);
    EXPECT_EQ(ReadFile(Dir + "/school.mdb"), ReadFile(OLDVERSION_FIXTURES "/version23.mdb"));
    EXPECT_EQ(ReadFile(kept), "an earlier copy");
}

// An upgrade stopped after its new file was in place but before Config.ini named it leaves that file beside the
// Access file; the next upgrade takes its place rather than writing a second copy of the school beside it.
TEST_F(Upgrades, TakesThePlaceOfTheFileThatAnEarlierUpgradeLeftUnnamed)
{
    QFile::remove(File);
    ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", Dir + "/school.mdb"));
    const QByteArray ini = "[Database]\r\nProvider=MSAccess\r\n[MSAccess]\r\nDatabase File=school.mdb\r\n";
    WriteFile(ConfigPath(Dir), ini);
    {
        UpgradeFiles stopped(Dir, Dir + "/school.mdb");
        stopped.Prepare();
        stopped.PlaceNewFile();
    }
    EXPECT_EQ(ReadFile(ConfigPath(Dir)), ini);
    ASSERT_TRUE(QFileInfo::exists(Dir + "/school.sqlite"));
    const QByteArray unfinished = ReadFile(Dir + "/school.sqlite");

    DataModule dm(Dir);
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        {
            const FormDialogMigrate offered(module, file, found);
            EXPECT_EQ(offered.Files().NewFile(), Dir + "/school.sqlite");
            EXPECT_TRUE(
                offered.findChild<QTextEdit*>("RichEdit")->toPlainText().contains("แทนแฟ้มชื่อนี้ที่การปรับปรุงครั้งก่อนทำค้างไว้"));
        }
        EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
    });
    EXPECT_TRUE(OpenConnection(dm));
    SetDatabaseUpgrade(nullptr);
    EXPECT_EQ(dm.Db().Settings().Database, Dir + "/school.sqlite");
    EXPECT_GT(dm.Db().Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt(), 0);
    // The file it replaced is kept aside, as the Access file is.
    const QStringList files = Entries(Dir);
    ASSERT_EQ(files.size(), 5) << files.join(' ').toStdString();
    EXPECT_EQ(files[0], "Config.ini");
    EXPECT_THAT(files[1].toStdString(), testing::MatchesRegex("DBB[0-9]{14}\\.mdb"));
    EXPECT_EQ(files[2], QString(files[1]).replace(".mdb", ".sqlite"));
    EXPECT_EQ(files[3], "school.mdb.upgraded-to");
    EXPECT_EQ(files[4], "school.sqlite");
    EXPECT_EQ(ReadFile(Dir + "/" + files[2]), unfinished);
    EXPECT_TRUE(Log.last().contains("แฟ้มที่ถูกแทนเก็บไว้ที่ " + QDir::toNativeSeparators(Dir + "/" + files[2])))
        << Log.last().toStdString();
}

// A damaged Access file ends the upgrade before anything takes its place, whether libmdb faults on it or skips its
// unreadable pages: the log says that the file is damaged, and the Access file and Config.ini stay as they were.
TEST_F(Upgrades, ADamagedAccessFileStaysAsItWasWithItsConfig)
{
    QFile::remove(File);
    QByteArray results = ReadFile(OLDVERSION_FIXTURES "/version23.mdb");
    const QByteArray catalogue =
        QByteArray(results).replace(2 * AccessPages::Size + 52, 4, QByteArray("\0\0\0\x80", 4));
    for (const int page : AccessPages::DataPagesOf(results, "ReStudyGradeID").mid(1, 20))
        results.replace(qsizetype(page) * AccessPages::Size, AccessPages::Size, QByteArray(AccessPages::Size, '\0'));
    const std::pair<QByteArray, const char*> damages[] = {{catalogue, "แฟ้มเสียหาย"},
                                                          {results, "ตาราง RegTTranscript ในแฟ้ม Access"}};
    const QByteArray ini = "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.mdb\n";
    for (const auto& [bytes, said] : damages) {
        SCOPED_TRACE(said);
        WriteFile(Dir + "/school.mdb", bytes);
        WriteFile(ConfigPath(Dir), ini);
        DataModule dm(Dir);
        QString status;
        SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
            status = Upgrade(module, file, found);
        });
        ModalScript script;
        script.Then("FormDialogDBConfig", [](QWidget* dialog) { Click(dialog, "BtnCancel"); });
        EXPECT_FALSE(OpenConnection(dm));
        SetDatabaseUpgrade(nullptr);
        EXPECT_EQ(status, "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
        EXPECT_THAT(Log.join('\n').toStdString(), testing::HasSubstr(said));
        EXPECT_TRUE(Log.last().contains("ยังอยู่ครบ")) << Log.last().toStdString();
        EXPECT_EQ(Entries(Dir), (QStringList{"Config.ini", "school.mdb"}));
        EXPECT_EQ(ReadFile(Dir + "/school.mdb"), bytes);
        EXPECT_EQ(ReadFile(ConfigPath(Dir)), ini);
    }
}

// Machine A of the office upgraded the shared Access file; machine B's Config.ini still names it by its path. B's
// start makes no database of its own: it says that the database was upgraded, by which machine and into which file,
// and offers to use that one. Kept to the file named, it goes to the settings with the reason, and makes nothing;
// taken, its own Config.ini names the upgraded file. So also where the upgrade left no note (an earlier build), from
// the kept copy and the new file beside it, and where A could not rename the Access file, which a second upgrade
// would split the school's work from.
TEST_F(Upgrades, AnotherMachinesStartTakesTheDatabaseThatOneUpgraded)
{
    const MessagePresenter previous = SetMessagePresenter(ShowMessageDialog);
    const QTemporaryDir shared, machineA, machineB;
    const QString access = shared.filePath("school.mdb");
    const QString upgraded = shared.filePath("school.sqlite");
    const QString ini = "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=%1\n";
    ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", access));
    WriteFile(ConfigPath(machineA.path()), ini.arg(access).toUtf8());
    DataModule a(machineA.path());
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
    });
    ASSERT_TRUE(OpenConnection(a));
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    a.Disconnect();
    ASSERT_EQ(ReadConfig(machineA.path()).DatabaseFile, upgraded);
    const QStringList left = QDir(shared.path()).entryList({"DBB*.mdb"}, QDir::Files);
    ASSERT_EQ(left.size(), 1);
    const QString kept = shared.filePath(left.front());
    const QString note = access + ".upgraded-to";
    ASSERT_TRUE(QFileInfo::exists(note));
    const QByteArray noted = ReadFile(note);
    const QDateTime stamp = QDateTime::fromString(left.front().mid(3, 14), "yyyyMMddHHmmss");
    const QString when = QString("เมื่อวันที่ %1/%2/%3 เวลา %4\u00a0น.")
                             .arg(stamp.date().day())
                             .arg(stamp.date().month())
                             .arg(stamp.date().year() + 543)
                             .arg(stamp.toString("HH:mm"));

    const struct {
        const char* Case;
        std::function<void()> Lay;
        QString By;
    } cases[] = {
        {"the note", [] {}, "จากโปรแกรมบนเครื่อง " + QSysInfo::machineHostName() + " "},
        {"no note", [&] { QFile::remove(note); }, u"จากเครื่องอื่นหรือโปรแกรมอีกชุดหนึ่ง "_qs},
        {"the Access file not renamed",
         [&] {
             WriteFile(note, noted);
             ASSERT_TRUE(QFile::copy(kept, access));
         },
         "จากโปรแกรมบนเครื่อง " + QSysInfo::machineHostName() + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        c.Lay();
        const QStringList before = Entries(shared.path());
        WriteFile(ConfigPath(machineB.path()), ini.arg(access).toUtf8());
        QString asked;
        QString reason;
        ModalScript script;
        script
            .Then("FormDialogUpgradedElsewhere",
                  [&](QWidget* dialog) {
                      asked = TextOf(dialog, "LabelMessage").replace('\n', ' '); // a path a line
                      Click(dialog, "BtnCancel");
                  })
            .Then("FormDialogDBConfig", [&](QWidget* dialog) {
                reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
                Click(dialog, "BtnCancel");
            });
        DataModule b(machineB.path());
        EXPECT_FALSE(OpenConnection(b));
        EXPECT_THAT(script.Unexpected, testing::IsEmpty());
        EXPECT_THAT(asked.toStdString(), testing::StartsWith(QString("ฐานข้อมูล %1 ที่ Config.ini ของโปรแกรมนี้ระบุ "
                                                                     "ถูกปรับปรุงรุ่นไปแล้ว%2%3 ฐานข้อมูลที่ปรับปรุงแล้วคือ "
                                                                     "%4 (ฐานข้อมูลเดิมเก็บไว้ที่ %5)")
                                                                 .arg(access, c.By, when, upgraded, kept)
                                                                 .toStdString()));
        EXPECT_THAT(
            reason.toStdString(),
            testing::HasSubstr(QString("ไม่ได้สร้างฐานข้อมูลใหม่แทน %1 และไม่ได้ปรับปรุงรุ่นซ้ำ").arg(access).toStdString()));
        EXPECT_EQ(Entries(shared.path()), before) << "nothing made, nothing upgraded again";
        EXPECT_EQ(ReadConfig(machineB.path()).DatabaseFile, access);

        script.Then("FormDialogUpgradedElsewhere", Press("BtnOk"));
        ASSERT_TRUE(OpenConnection(b));
        EXPECT_TRUE(script.IsDone());
        EXPECT_EQ(ReadConfig(machineB.path()).DatabaseFile, upgraded);
        EXPECT_EQ(b.Db().Settings().Database, upgraded);
        EXPECT_GT(b.Db().Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt(), 0);
        EXPECT_EQ(Entries(shared.path()), before);
        b.Disconnect();
    }
    SetDatabaseUpgrade(nullptr);
    SetMessagePresenter(previous);
}

// A start of the program in the folder that PELORIN_UPGRADE_PEER names, as the copies of the test below: it agrees to
// the upgrade that it is offered and reads its result a while before it closes it, waits while another copy holds the
// folder, takes the database that another copy upgraded, and once it has its database open, stores a row of its own
// work, the blood group PELORIN_UPGRADE_WORK. What it met is printed a line each, with the clock's milliseconds.
TEST(UpgradePeer, StartsAndWorks)
{
    const QString dir = qEnvironmentVariable("PELORIN_UPGRADE_PEER");
    if (dir.isEmpty())
        GTEST_SKIP() << "run by TwoCopiesOnOneDatabaseLoseNoWork only";
    const auto said = [](const char* what) {
        std::printf("peer %s %lld\n", what, QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
    };
    said("start");
    InstallMessages();
    TransferRunner::SetPauseScale(0.1);
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    ModalScript script;
    QElapsedTimer reading;
    script.Whenever("FormDialogMigrate", [&](QWidget* dialog) {
        auto* ok = dialog->findChild<QPushButton*>("BtnOk");
        auto* close = dialog->findChild<QPushButton*>("BtnCancel");
        if (ok->isVisible()) {
            ok->click();
        } else if (close->isVisible() && close->isEnabled()) {
            if (!reading.isValid()) {
                said("result");
                reading.start();
            } else if (reading.elapsed() >= 2000) {
                said("closed");
                close->click();
            }
        }
    });
    bool waited = false;
    script.Whenever("FormDialogFolderBusy", [&](QWidget*) {
        if (!std::exchange(waited, true))
            said("notice");
    });
    script.Whenever("FormDialogUpgradedElsewhere", [&](QWidget* dialog) {
        said("elsewhere");
        Click(dialog, "BtnOk");
    });
    DataModule dm(dir);
    ASSERT_TRUE(OpenConnection(dm));
    said("open");
    EXPECT_EQ(script.Unexpected, QStringList{});
    const int id = qEnvironmentVariableIntValue("PELORIN_UPGRADE_WORK");
    dm.Db().Execute("INSERT INTO ComBBlood (BloodID, BloodName) VALUES (:ID, :Name)",
                    {{"ID", id}, {"Name", QString("งาน %1").arg(id)}});
}

// Two copies of the program started on one database, an Access file: in one folder (two starts on one machine), and
// from two program folders whose Config.ini each names the shared file by its path (two machines of the office). The
// second starts at several lags, or once the first has ended: it meets the first on its question, in its import, at
// its end, or after it. Only one upgrade puts its file in place; the other copy opens the upgraded database, having
// waited for the first while it held the folder (and only so long), or taking the database upgraded from the other
// machine; no new database is made. The work that each stored once its database was open is there.
TEST_F(Upgrades, TwoCopiesOnOneDatabaseLoseNoWork)
{
    struct Copy {
        QProcess Process;
        std::map<QString, qint64> Met;
        int Work = 0;
    };
    struct Run {
        Run(bool twoFolders, int lag) : TwoFolders(twoFolders), Lag(lag) {}
        bool TwoFolders;
        /// -1: once the first has ended.
        int Lag;
        QTemporaryDir Shared, Own, Other;
        QString First() const { return TwoFolders ? Own.path() : Shared.path(); }
        QString Second() const { return TwoFolders ? Other.path() : Shared.path(); }
        Copy Copies[2];
    };
    std::vector<std::unique_ptr<Run>> runs;
    for (const int lag : {0, 800, 1600, 2400, 3200})
        runs.push_back(std::make_unique<Run>(false, lag));
    for (const int lag : {0, 1600, -1})
        runs.push_back(std::make_unique<Run>(true, lag));
    const auto start = [](Copy& copy, const QString& dir, int work) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELORIN_UPGRADE_PEER", dir);
        environment.insert("PELORIN_UPGRADE_WORK", QString::number(work));
        copy.Work = work;
        copy.Process.setProcessEnvironment(environment);
        copy.Process.setProcessChannelMode(QProcess::MergedChannels);
        copy.Process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UpgradePeer.StartsAndWorks"});
        ASSERT_TRUE(copy.Process.waitForStarted());
    };
    const auto end = [](Copy& copy) {
        ASSERT_TRUE(copy.Process.waitForFinished(180000));
        const QString output = QString::fromUtf8(copy.Process.readAll());
        EXPECT_EQ(copy.Process.exitCode(), 0) << output.toStdString();
        for (const QString& line : output.split('\n'))
            if (line.startsWith("peer "))
                copy.Met[line.section(' ', 1, 1)] = line.section(' ', 2, 2).toLongLong();
    };
    const auto config = [](const QString& file) {
        return "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + QDir::toNativeSeparators(file).toUtf8() +
               "\n";
    };
    QElapsedTimer clock;
    clock.start();
    for (auto& run : runs) {
        const QString shared = run->Shared.path();
        ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", shared + "/school.mdb"));
        WriteFile(ConfigPath(run->First()), run->TwoFolders ? config(shared + "/school.mdb") : config("school.mdb"));
        if (run->TwoFolders)
            WriteFile(ConfigPath(run->Second()), config(shared + "/school.mdb"));
        start(run->Copies[0], run->First(), 251);
    }
    // The second copies start as their lags come, the earliest first.
    for (auto& run : runs) {
        if (run->Lag < 0)
            continue;
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() >= run->Lag; }, 10000));
        start(run->Copies[1], run->Second(), 252);
    }
    for (auto& run : runs) {
        if (run->Lag >= 0)
            continue;
        end(run->Copies[0]);
        start(run->Copies[1], run->Second(), 252);
    }
    int overlapped = 0;
    for (auto& run : runs) {
        SCOPED_TRACE(QString("%1, the second copy %2")
                         .arg(run->TwoFolders ? "two program folders" : "one folder",
                              run->Lag < 0 ? "after the first" : QString("%1 ms after the first").arg(run->Lag))
                         .toStdString());
        for (Copy& copy : run->Copies)
            if (copy.Process.state() != QProcess::NotRunning || copy.Met.empty())
                end(copy);
        // Which copy upgraded, whichever started first.
        const bool firstUpgraded = run->Copies[0].Met.contains("result");
        const Copy& upgrader = run->Copies[firstUpgraded ? 0 : 1];
        const Copy& other = run->Copies[firstUpgraded ? 1 : 0];
        ASSERT_TRUE(upgrader.Met.contains("result"));
        EXPECT_FALSE(other.Met.contains("result")) << "upgraded twice";
        if (other.Met.contains("notice")) {
            ++overlapped;
            // It waited while the other held the folder, and went on when the work there was done, while the other
            // copy's user still read the result.
            EXPECT_GE(other.Met.at("open"), upgrader.Met.at("result") - 250);
            EXPECT_LT(other.Met.at("open"), upgrader.Met.at("closed"));
        }
        // Two starts at once always meet: one holds the folder for the whole of its upgrade.
        if (run->Lag == 0) {
            EXPECT_TRUE(other.Met.contains("notice"));
        }
        // The copy of the other machine is told, and offered the upgraded database.
        EXPECT_EQ(other.Met.contains("elsewhere"), run->TwoFolders);

        const QString shared = run->Shared.path();
        const QString upgraded = shared + "/school.sqlite";
        const QStringList files = Entries(shared);
        const qsizetype config = run->TwoFolders ? 0 : 1;
        ASSERT_EQ(files.size(), config + 3) << files.join(' ').toStdString();
        if (!run->TwoFolders) {
            EXPECT_EQ(files[0], "Config.ini");
        }
        EXPECT_THAT(files[config].toStdString(), testing::MatchesRegex("DBB[0-9]{14}\\.mdb"));
        EXPECT_EQ(files[config + 1], "school.mdb.upgraded-to");
        EXPECT_EQ(files[config + 2], "school.sqlite");
        for (const QString& dir : {run->First(), run->Second()})
            EXPECT_EQ(ReadConfig(dir).DatabaseFile,
                      run->TwoFolders ? QDir::toNativeSeparators(upgraded) : QString("school.sqlite"));
        if (run->TwoFolders) {
            EXPECT_EQ(Entries(run->First()), QStringList{"Config.ini"});
            EXPECT_EQ(Entries(run->Second()), QStringList{"Config.ini"});
        }
        Connection db({.Database = upgraded});
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ComBBlood WHERE BloodID IN (251, 252)"), 2);
        EXPECT_GT(db.Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt(), 0);
    }
    std::printf("the second copy met the first while it held the folder in %d of %zu runs\n", overlapped, runs.size());
}

// A second start that stops waiting for the copy that upgrades the folder (its button, Escape or the title bar) ends
// with the reason and writes no settings: Config.ini is the other copy's to change. Settings confirmed as they
// stood before that copy's upgrade ended would name the Access file again, which is gone by then, and a new empty
// database would be made in its name.
TEST_F(Upgrades, AStopOfTheWaitForAnotherCopysUpgradeEndsTheStartAndWritesNoSettings)
{
    const QByteArray access = ReadFile(OLDVERSION_FIXTURES "/version23.mdb");
    const QByteArray ini = "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.mdb\n";
    QStringList shown;
    const ErrorPresenter previous = SetErrorPresenter([&](QWidget*, const Error& error) { shown << error.Message(); });
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    const std::pair<const char*, ModalScript::Act> stops[] = {
        {"หยุดรอ", Press("BtnStop")},
        {"Escape", [](QWidget* notice) { QTest::keyClick(notice, Qt::Key_Escape); }},
        {"the title bar", Press("BtnClose")},
    };
    for (const auto& [how, stop] : stops) {
        SCOPED_TRACE(how);
        shown.clear();
        WriteFile(Dir + "/school.mdb", access);
        WriteFile(ConfigPath(Dir), ini);
        auto other = std::make_unique<FolderLock>(Dir);
        ASSERT_TRUE(other->TryLock());
        ModalScript script;
        script.Then("FormDialogFolderBusy", stop);
        // Meanwhile the other copy ends its upgrade and closes; then the user confirms the settings shown.
        script.Whenever("FormDialogDBConfig", [&](QWidget* dialog) {
            ASSERT_TRUE(QFile::rename(Dir + "/school.mdb", Dir + "/DBB20261230000000.mdb"));
            WriteFile(ConfigPath(Dir), "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.sqlite\n");
            other.reset();
            Click(dialog, "BtnOk");
        });
        script.Whenever("FormDialogFirstPassword", Press("BtnCancel"));
        DataModule dm(Dir);
        EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
        EXPECT_EQ(script.Seen, QStringList{"FormDialogFolderBusy"});
        EXPECT_EQ(ReadFile(ConfigPath(Dir)), ini);
        EXPECT_EQ(ReadFile(Dir + "/school.mdb"), access);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_THAT(shown[0].toStdString(), testing::HasSubstr("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะโปรแกรมอีกชุดหนึ่ง"));
        EXPECT_THAT(shown[0].toStdString(), testing::HasSubstr("แล้วเปิดโปรแกรมนี้"));
        QFile::remove(Dir + "/DBB20261230000000.mdb");
    }
    SetDatabaseUpgrade(nullptr);
    SetErrorPresenter(previous);
}

constexpr uid_t Nobody = 65534;
constexpr gid_t Office = 100;

/// Another login's start of the program in `dir`, as the tests below run it as that login: what it is shown is
/// printed a line each, "met …". It declines an upgrade, and takes the upgraded database only when `take` is set.
void PlayAnotherLoginsStart(const QString& dir, bool take)
{
    const auto say = [](const QString& what) {
        std::printf("met %s\n", qPrintable(QString(what).replace('\n', ' ')));
        std::fflush(stdout);
    };
    InstallMessages();
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    ModalScript script;
    script.Whenever("FormDialogMigrate", [&](QWidget* dialog) {
        say("the upgrade");
        Click(dialog, "BtnExit");
    });
    script.Whenever("FormDialogUpgradedElsewhere", [&](QWidget* dialog) {
        say("the upgraded database");
        Click(dialog, take ? "BtnOk" : "BtnCancel");
    });
    script.Whenever("FormDialogDBConfig", [&](QWidget* dialog) {
        say("settings: " + TextOf(dialog, "LabelReason").replace('\n', ' '));
        Click(dialog, "BtnCancel");
    });
    DataModule dm(dir);
    say(OpenConnection(dm) ? "open" : "end");
    SetDatabaseUpgrade(nullptr);
}

/// Runs the test `filter` of `binary` as nobody, with `groups` (setpriv's "--clear-groups" or "--groups=…"), in the
/// program folder `dir`: what its start met, its whole output in `output`.
QStringList StartAsNobody(const QString& binary, const QString& filter, const QString& dir, const QString& scratch,
                          const QString& groups, QString& output)
{
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELORIN_LOGIN_START", dir);
    environment.insert("TMPDIR", scratch);
    start.setProcessEnvironment(environment);
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.setWorkingDirectory(dir);
    start.start("setpriv", {QString("--reuid=%1").arg(Nobody), QString("--regid=%1").arg(Nobody), groups, "--", binary,
                            "--gtest_filter=" + filter});
    if (!start.waitForFinished(60000))
        ADD_FAILURE() << "the start as nobody did not end";
    output = QString::fromUtf8(start.readAll());
    QStringList met;
    for (const QString& line : output.split('\n'))
        if (line.startsWith("met "))
            met << line.mid(4);
    return met;
}

// The shared Access file is the registrar's and the office group's (640); the upgrade, run by the machine's
// administrator, gives the new database and its note the same mode and group, so that those who worked in the old
// file work in the new one. A login outside that group, whose Config.ini still names the Access file, cannot read the
// note: its start says so, with the file and its owner, and makes no new database and no second upgrade, whether the
// Access file is gone or still there. The same test, run again as that login, plays its start: it prints what it was
// shown.
TEST_F(Upgrades, AnotherLoginThatCannotReadTheUpgradeMakesNothing)
{
    if (const QString dir = qEnvironmentVariable("PELORIN_LOGIN_START"); !dir.isEmpty())
        return PlayAnotherLoginsStart(dir, false);
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays two logins of the machine, which needs root";
    // The test program, where either login may run it; a shared folder that every login may write to; each login's
    // own program folder.
    const QTemporaryDir program, shared, machineA, machineB, scratch;
    for (const QTemporaryDir* dir : {&program, &machineA, &machineB})
        ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
    for (const QTemporaryDir* dir : {&shared, &scratch})
        ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0777), 0);
    const QString binary = program.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), binary));
    const QString access = shared.filePath("school.mdb");
    const QString upgraded = shared.filePath("school.sqlite");
    ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", access));
    ASSERT_EQ(::chown(QFile::encodeName(access).constData(), 0, Office), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(access).constData(), 0640), 0);
    const QByteArray ini = "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + access.toUtf8() + "\n";
    WriteFile(ConfigPath(machineA.path()), ini);
    DataModule a(machineA.path());
    SetDatabaseUpgrade([&](DataModule& module, const QString& file, std::optional<int> found) {
        EXPECT_EQ(Upgrade(module, file, found), "การโอนสิ้นสุด");
    });
    ASSERT_TRUE(OpenConnection(a));
    SetDatabaseUpgrade(nullptr);
    a.Disconnect();
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(upgraded).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0640u);
    EXPECT_EQ(made.st_gid, Office);
    const QStringList kept = QDir(shared.path()).entryList({"DBB*.mdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);

    const QString said = QString("settings: เปิดฐานข้อมูลไม่ได้: ฐานข้อมูล %1 ถูกปรับปรุงรุ่นไปแล้ว แต่ผู้ใช้ nobody อ่านแฟ้ม %2 "
                                 "ที่บอกการปรับปรุงนั้นไม่ได้ (แฟ้มนั้นเป็นของผู้ใช้ root) โปรแกรมจึงไม่ได้สร้างฐานข้อมูลใหม่ "
                                 "และไม่ได้ปรับปรุงรุ่นซ้ำ ให้ผู้ใช้ root หรือผู้ดูแลเครื่องให้ผู้ใช้ nobody อ่านและเขียนแฟ้ม %2 ได้ "
                                 "แล้วเปิดโปรแกรมอีกครั้ง")
                             .arg(access, UpgradeNotePath(access));
    for (const bool accessThere : {false, true}) {
        SCOPED_TRACE(accessThere ? "the Access file still there, readable by all" : "the Access file renamed");
        if (accessThere) {
            ASSERT_TRUE(QFile::copy(shared.filePath(kept.front()), access));
            ASSERT_EQ(::chmod(QFile::encodeName(access).constData(), 0644), 0);
        }
        WriteFile(ConfigPath(machineB.path()), ini);
        const QStringList before = Entries(shared.path());
        const QByteArray note = ReadFile(UpgradeNotePath(access));
        QString output;
        const QStringList met = StartAsNobody(binary, "Upgrades.AnotherLoginThatCannotReadTheUpgradeMakesNothing",
                                              machineB.path(), scratch.path(), "--clear-groups", output);
        EXPECT_EQ(met, (QStringList{said, "end"})) << output.toStdString();
        EXPECT_EQ(Entries(shared.path()), before) << "nothing made, nothing upgraded again";
        EXPECT_EQ(ReadFile(UpgradeNotePath(access)), note);
        EXPECT_EQ(ReadFile(ConfigPath(machineB.path())), ini);
    }
}

// Where every new file is its owner's alone (a umask of 077), the upgrade still gives the new database and its note
// the Access file's access: the office group's (660), or an access list (ACL) that names another login. That login,
// whose Config.ini still names the Access file, is offered the upgraded database, takes it and works in it.
TEST_F(Upgrades, TheLoginsOfTheAccessFileFollowItsUpgradeUnderAnyUmask)
{
    if (const QString dir = qEnvironmentVariable("PELORIN_LOGIN_START"); !dir.isEmpty())
        return PlayAnotherLoginsStart(dir, true);
    if (::geteuid() != 0)
        GTEST_SKIP() << "plays two logins of the machine, which needs root";
    const struct {
        const char* How;
        mode_t Mode;
        const char* List;
        const char* Groups;
    } shares[] = {
        {"the office group", 0660, nullptr, "--groups=100"},
        {"an access list", 0600, "u::rw-,u:nobody:rw-,g::---,m::rw-,o::---", "--clear-groups"},
    };
    for (const auto& share : shares) {
        SCOPED_TRACE(share.How);
        const QTemporaryDir program, shared, machineA, machineB, scratch;
        for (const QTemporaryDir* dir : {&program, &machineA})
            ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        for (const QTemporaryDir* dir : {&shared, &scratch})
            ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(machineB.path()).constData(), Nobody, Nobody), 0);
        const QString binary = program.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), binary));
        const QString access = shared.filePath("school.mdb");
        const QString upgraded = shared.filePath("school.sqlite");
        ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", access));
        const QByteArray path = QFile::encodeName(access);
        ASSERT_EQ(::chown(path.constData(), 0, Office), 0);
        ASSERT_EQ(::chmod(path.constData(), share.Mode), 0);
        if (share.List) {
            const auto set = test::SetAccessList(path, ACL_TYPE_ACCESS, share.List);
            if (set == test::AccessListSet::NotKept) {
                std::printf("the folder's disk keeps no access lists: %s skipped\n", share.How);
                continue;
            }
            ASSERT_EQ(set, test::AccessListSet::Set);
        }
        const QByteArray ini = "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + access.toUtf8() + "\n";
        WriteFile(ConfigPath(machineA.path()), ini);
        StartAndUpgradeUnder(077, machineA.path());
        for (const QString& file : {upgraded, UpgradeNotePath(access)}) {
            struct stat made {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &made), 0) << file.toStdString();
            EXPECT_EQ(made.st_mode & 0777, 0660u) << file.toStdString();
            EXPECT_EQ(made.st_gid, Office) << file.toStdString();
            EXPECT_EQ(::acl_extended_file(QFile::encodeName(file).constData()), share.List ? 1 : 0)
                << file.toStdString();
        }

        WriteFile(ConfigPath(machineB.path()), ini);
        ASSERT_EQ(::chown(QFile::encodeName(ConfigPath(machineB.path())).constData(), Nobody, Nobody), 0);
        const QStringList before = Entries(shared.path());
        QString output;
        const QStringList met = StartAsNobody(binary, "Upgrades.TheLoginsOfTheAccessFileFollowItsUpgradeUnderAnyUmask",
                                              machineB.path(), scratch.path(), share.Groups, output);
        EXPECT_EQ(met, (QStringList{"the upgraded database", "open"})) << output.toStdString();
        EXPECT_EQ(ReadConfig(machineB.path()).DatabaseFile, upgraded);
        EXPECT_EQ(Entries(shared.path()), before) << "nothing made, nothing upgraded again";
    }
}

/// The mode, group and access list of a file, as a test compares them: "640 100 u::rw-,g::r--,o::---" with a list,
/// without one "640 100".
std::string AccessOf(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat entry {};
    if (::stat(path.constData(), &entry) != 0)
        return "none";
    std::string said = QString("%1 %2").arg(entry.st_mode & 07777, 0, 8).arg(entry.st_gid).toStdString();
    if (::acl_extended_file(path.constData()) == 1) {
        const acl_t list = ::acl_get_file(path.constData(), ACL_TYPE_ACCESS);
        char* text = list ? ::acl_to_any_text(list, nullptr, ',', 0) : nullptr;
        said += std::string(" ") + (text ? text : "?");
        ::acl_free(text);
        ::acl_free(list);
    }
    return said;
}

// The upgrade writes the new database, its note and Config.ini with the access of the files that they replace or
// come from, never wider: not as the umask would make them (Config.ini of 644 cut to 600 would lock every other login
// of the program folder out), nor with the group that a setgid folder gives what is made in it (staff, which could
// not touch the Access file), nor with a folder's default access list (the login 1234, which could read no record of
// the Access file). The Access file's mode, group and list are what each new file has; Config.ini keeps its own.
TEST_F(Upgrades, GiveTheNewFilesNoMoreAccessThanTheOldHadWhateverTheFolderOrUmask)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "gives files to other groups, which needs root";
    constexpr gid_t Staff = 50;
    const char* const FolderDefault = "u::rwx,g::rwx,o::---,u:1234:rwx,m::rwx";
    const struct {
        const char* Case;
        mode_t Umask;
        bool Setgid;
        bool Default;
        const char* List;
    } cases[] = {
        {"under a umask of 077", 077, false, false, nullptr},
        {"under a umask of 000", 0, false, false, nullptr},
        {"in setgid folders of another group", 022, true, false, nullptr},
        {"in folders with a default access list", 022, false, true, nullptr},
        {"with a list of its own, in setgid folders with a default list, under a umask of 077", 077, true, true,
         "u::rw-,u:65534:r--,g::r--,m::r--,o::---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QTemporaryDir shared, machine;
        const QString access = shared.filePath("school.mdb");
        const QString upgraded = shared.filePath("school.sqlite");
        const QString config = ConfigPath(machine.path());
        ASSERT_TRUE(QFile::copy(OLDVERSION_FIXTURES "/version23.mdb", access));
        const QByteArray path = QFile::encodeName(access);
        ASSERT_EQ(::chown(path.constData(), 0, Office), 0);
        ASSERT_EQ(::chmod(path.constData(), 0640), 0);
        if (c.List) {
            const auto set = test::SetAccessList(path, ACL_TYPE_ACCESS, c.List);
            if (set == test::AccessListSet::NotKept)
                GTEST_SKIP() << "the folder's disk keeps no access lists";
            ASSERT_EQ(set, test::AccessListSet::Set);
        }
        WriteFile(config, "[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=" + access.toUtf8() + "\n");
        ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0644), 0);
        for (const QTemporaryDir* dir : {&shared, &machine}) {
            const QByteArray folder = QFile::encodeName(dir->path());
            ASSERT_EQ(::chown(folder.constData(), 0, Staff), 0);
            ASSERT_EQ(::chmod(folder.constData(), c.Setgid ? 02775 : 0775), 0);
            if (c.Default) {
                const auto set = test::SetAccessList(folder, ACL_TYPE_DEFAULT, FolderDefault);
                if (set == test::AccessListSet::NotKept)
                    GTEST_SKIP() << "the folder's disk keeps no access lists";
                ASSERT_EQ(set, test::AccessListSet::Set);
            }
        }
        const std::string accessBefore = AccessOf(access);
        const std::string configBefore = AccessOf(config);
        EXPECT_EQ(configBefore, "644 0");
        StartAndUpgradeUnder(c.Umask, machine.path());
        ASSERT_EQ(ReadConfig(machine.path()).DatabaseFile, upgraded);
        EXPECT_EQ(AccessOf(upgraded), accessBefore);
        EXPECT_EQ(AccessOf(UpgradeNotePath(access)), accessBefore);
        EXPECT_EQ(AccessOf(config), configBefore);
    }
}
#endif

// The child process of the test below: an upgrade, slowed down, that runs until it is killed.
TEST(UpgradeSummary, SaysHowLongItTookInWholeSeconds)
{
    const std::pair<qint64, const char*> cases[] = {{0, "0 วินาที"},
                                                    {28'400, "28 วินาที"},
                                                    {59'600, "1 นาที 0 วินาที"},
                                                    {65'000, "1 นาที 5 วินาที"},
                                                    {3'725'000, "1 ชั่วโมง 2 นาที"}};
    for (const auto& [milliseconds, said] : cases)
        EXPECT_EQ(SpokenDuration(milliseconds), said) << milliseconds;
}

TEST(UpgradeChild, RunsUntilKilled)
{
    const QString dir = qEnvironmentVariable("PELORIN_UPGRADE_CHILD");
    if (dir.isEmpty())
        GTEST_SKIP() << "run by KilledUpgrades only";
    TransferRunner::SetPauseScale(0.5);
    DataModule dm(dir);
    dm.Open(dm.ReadConfig());
    FormDialogMigrate dialog(dm, dm.Db().Settings().Database, 23);
    dialog.BtnOkClick();
    QTest::qWait(120000);
}

TEST_F(Upgrades, AKillOnTheWayLeavesTheOldDatabaseAsItWas)
{
    const QByteArray before = ReadFile(File);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELORIN_UPGRADE_CHILD", Dir);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UpgradeChild.RunsUntilKilled"});
    ASSERT_TRUE(child.waitForStarted());
    // The new database is being filled in a folder of its own: its steps pause half a second each.
    const auto work = [&] {
        QStringList folders = QDir(Dir).entryList({"PelorinDB.sqlite.pelorin-upgrade-*"}, QDir::Dirs | QDir::Hidden);
        return folders.isEmpty() ? QString() : Dir + "/" + folders.first() + "/PelorinDB.sqlite";
    };
    for (int wait = 0; wait < 200 && (work().isEmpty() || !QFileInfo::exists(work())); ++wait)
        QTest::qWait(50);
    ASSERT_TRUE(QFileInfo::exists(work())) << child.readAll().toStdString();
    QTest::qWait(1500);
    ASSERT_EQ(child.state(), QProcess::Running);
    // A sweep while the upgrade runs leaves its folder alone.
    RemoveUpgradeLeftovers(File);
    EXPECT_TRUE(QFileInfo::exists(work()));
    child.kill();
    child.waitForFinished();

    EXPECT_EQ(ReadFile(File), before);
    EXPECT_EQ(Files(Dir), QStringList{"PelorinDB.sqlite"});
    ASSERT_FALSE(work().isEmpty());
    // What an earlier version of the program left under the old name goes too.
    WriteFile(File + ".upgrading", "half a database");
    // The next start sweeps the killed upgrade's folder away, opens the old database as it was and offers the
    // upgrade again; it goes through.
    DataModule dm(Dir);
    ASSERT_TRUE(OpenConnection(dm));
    EXPECT_EQ(Entries(Dir), QStringList{"PelorinDB.sqlite"});
    EXPECT_EQ(ReadDatabaseVersion(dm.Db()), 23);
    EXPECT_EQ(Upgrade(dm, File), "การโอนสิ้นสุด");
    EXPECT_EQ(ReadDatabaseVersion(dm.Db()), RequiredDatabaseVersion);
    EXPECT_EQ(Entries(Dir).size(), 2);
}

// The start-up offers the upgrade for a file database of another version, and only tells of the versions on a
// server; an exit leaves the database as it was, and the start-up goes on with it on a server only.
class StartUpVersions : public DatabaseTest<Content::New> {};

TEST_P(StartUpVersions, OfferTheUpgradeOnTheFileEngineOnly)
{
    WriteTestConfig(Database);
    Db.Execute("UPDATE SysMConfig SET DatabaseVersion = 25");
    DataModule dm(Database.Folder());
    SetDatabaseUpgrade(OfferDatabaseUpgrade);
    ModalScript script;
    QString found;
    const bool file = GetParam() == Engine::SQLite;
    script.Then(file ? "FormDialogMigrate" : "FormDialogDatabaseVersion", [&](QWidget* dialog) {
        if (auto* label = DialogChild<QLabel>(dialog, "LabelCur"))
            found = label->text();
        Click(dialog, file ? "BtnExit" : "BtnOk");
    });
    // On a server the start-up goes on to the administrator's first password, which is not given here; a file that
    // waits for its upgrade is not worked in, and the settings say so.
    const QString name = QDir::toNativeSeparators(Database.Settings().Database);
    QString reason;
    if (file)
        script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
            reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
            Click(dialog, "BtnCancel");
        });
    else
        script.Then("FormDialogFirstPassword", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    const QByteArray before = file ? ReadFile(name) : QByteArray();
    EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
    SetDatabaseUpgrade(nullptr);
    EXPECT_TRUE(script.IsDone()) << script.Seen.join(", ").toStdString();
    EXPECT_EQ(found, "25");
    EXPECT_EQ(ReadDatabaseVersion(Db), 25);
    if (file) {
        EXPECT_EQ(reason, "เปิดฐานข้อมูลไม่ได้: แฟ้ม " + name +
                              " เป็นฐานข้อมูลรุ่น 25 ของโปรแกรมรุ่นอื่น ซึ่งยังรอการปรับปรุงรุ่นอยู่ โปรแกรมจึงยังไม่ได้เปิดใช้ "
                              "และแฟ้มนั้นยังอยู่ครบ กด ตกลง เพื่อให้โปรแกรมเสนอการปรับปรุงรุ่นอีกครั้ง หรือเลือกแฟ้มฐานข้อมูลอื่น");
        EXPECT_TRUE(ReadFile(name) == before);
        const QStringList expected = {"Config.ini", QFileInfo(Database.Settings().Database).fileName()};
        EXPECT_EQ(Files(Database.Folder()), expected);
    }
}

ON_BOTH_ENGINES(StartUpVersions);

// The bar of steps moves on with the records of the step under way, never back when a step's next table starts its
// count; the log shows its last line whole, and counts are written one way, by thousands.
TEST(UpgradeDisplay, TheStepBarMovesWithItsRecordsAndTheLogShowsItsLastLine)
{
    TransferRunner runner;
    QProgressBar steps, records;
    QLabel status;
    QTextEdit log;
    log.resize(300, 80);
    log.show();
    TransferDisplay display(runner, &steps, &records, &status, &log);
    display.Started();
    TransferProgress& progress = runner.Progress();
    progress.StepCount = 27;
    progress.StepsOfRecords = true;
    struct Case {
        int Step, Record, Count, Shown;
    };
    for (const Case c : {Case{1, 0, 0, 0}, Case{1, 50, 200, 25}, Case{3, 0, 0, 200}, Case{3, 77280, 77280, 300},
                         Case{3, 10, 100, 300}, Case{27, 99, 100, 2699}}) {
        progress.Step = c.Step;
        progress.Record = c.Record;
        progress.RecordCount = c.Count;
        display.Refresh();
        EXPECT_EQ(steps.maximum(), 2700);
        EXPECT_EQ(steps.value(), c.Shown) << c.Step << " " << c.Record << " of " << c.Count;
    }

    for (int line = 1; line <= 40; ++line)
        progress.Log(QString("แฟ้มผลการเรียน: อ่าน %1 แถว").arg(CountText(77240 + line)));
    display.Refresh();
    QApplication::processEvents();
    EXPECT_TRUE(log.toPlainText().endsWith("40: แฟ้มผลการเรียน: อ่าน 77,280 แถว"));
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect())) << "the last line whole in view";

    // A reader who has scrolled up keeps his place while lines come; back at the end, the log follows again.
    log.verticalScrollBar()->setValue(0);
    progress.Log("41");
    display.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(log.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(log.toPlainText().endsWith("41"));
    log.verticalScrollBar()->setValue(log.verticalScrollBar()->maximum());
    progress.Log("42");
    display.Refresh();
    QApplication::processEvents();
    QTextCursor end(log.document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect(end))) << "the newest line whole in view";
}

// While a step of a run has not counted its records yet, as in the pause that opens it, the bar of records runs as a
// busy bar instead of standing empty; it counts the records once they come, and stands full at the end.
TEST(UpgradeDisplay, TheBarOfRecordsRunsWhileAStepHasNothingCounted)
{
    const TestDatabase database{Engine::SQLite, Content::Blank};
    TransferRunner runner;
    QProgressBar steps, records;
    QLabel status;
    QTextEdit log;
    TransferDisplay display(runner, &steps, &records, &status, &log);
    std::atomic<int> stage = 0;
    const auto reach = [&](int wanted) {
        for (int tick = 0; tick < 500 && stage < wanted; ++tick)
            QThread::msleep(10);
        ASSERT_EQ(stage, wanted);
    };
    ASSERT_TRUE(runner.Start(database.Settings(), [&](TransferContext& context) {
        context.Progress.StepCount = 2;
        context.Progress.Step = 1;
        stage = 1;
        while (stage == 1)
            QThread::msleep(5);
        context.Progress.RecordCount = 8;
        context.Progress.Record = 2;
        stage = 3;
        while (stage == 3)
            QThread::msleep(5);
    }));
    display.Started();
    reach(1);
    display.Refresh();
    EXPECT_EQ(records.maximum(), 0) << "busy while nothing is counted";
    stage = 2;
    reach(3);
    display.Refresh();
    EXPECT_EQ(records.maximum(), 8);
    EXPECT_EQ(records.value(), 2);
    stage = 4;
    runner.Wait();
    display.ShowEnd();
    EXPECT_EQ(records.value(), records.maximum());
    EXPECT_GT(records.maximum(), 0);
}

} // namespace
} // namespace pelorin
