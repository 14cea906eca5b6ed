#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/start/FolderHold.h"
#include "platform/base/FolderLock.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <unistd.h>

// Two copies of the program on one screen of 800x600, in real windows of an X server of their own (Xvfb): the copy
// that holds the folder, the one that waits for it, and another program of the desktop. What is in sight is read from
// the screen's pixels, as a user sees it.

namespace pelorin {
namespace {

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString Place(const QRect& place)
{
    return QString("%1 %2 %3 %4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

QRect PlaceOf(const QString& said)
{
    const QStringList numbers = said.split(' ');
    return numbers.size() < 4 ? QRect()
                              : QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

/// Runs `command` for each line that the test writes to this copy's standard input, in whatever event loop runs.
class Commands {
public:
    explicit Commands(std::function<void(const QString& command, const QString& rest)> run)
        : Notifier_(STDIN_FILENO, QSocketNotifier::Read), Run_(std::move(run))
    {
        QObject::connect(&Notifier_, &QSocketNotifier::activated, [this] {
            char bytes[256];
            const ssize_t read = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (read <= 0) {
                Notifier_.setEnabled(false);
                return;
            }
            Pending_.append(bytes, read);
            while (Pending_.contains('\n')) {
                const QString line = QString::fromUtf8(Pending_.left(Pending_.indexOf('\n')));
                Pending_.remove(0, Pending_.indexOf('\n') + 1);
                Run_(line.section(' ', 0, 0), line.section(' ', 1));
            }
        });
    }

private:
    QSocketNotifier Notifier_;
    QByteArray Pending_;
    std::function<void(const QString&, const QString&)> Run_;
};

/// The share of `window`'s pixels that the screen shows as the window draws them: 1 in full sight, near 0 covered.
double InSight(QWidget& window)
{
    const QRect place = window.frameGeometry();
    const QImage shown = window.screen()
                             ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            same += shown.pixel(x, y) == drawn.pixel(x, y);
    return double(same) / (drawn.width() * drawn.height());
}

// The copy that holds the folder: its upgrade's question, then its end, then its main window at its default size, and
// a dialog of its own.
void PlayTheHolder(const QString& folder)
{
    const QString database = folder + "/school.sqlite";
    auto hold = std::make_unique<FolderLock>(folder);
    if (!hold->TryLock())
        return Say("not held");
    QDialog question;
    question.setObjectName("FormDialogMigrate");
    // Without the window manager's title and edges, as the program's dialogs, which draw their own.
    question.setWindowFlag(Qt::FramelessWindowHint);
    question.setWindowTitle("ปรับปรุงฐานข้อมูล");
    auto* layout = new QVBoxLayout(&question);
    layout->addWidget(new QLabel("ปรับปรุงฐานข้อมูลเป็นรุ่นใหม่หรือไม่"));
    auto* ok = new QPushButton("ตกลง");
    ok->setObjectName("BtnOk");
    auto* exit = new QPushButton("ออก");
    exit->setObjectName("BtnExit");
    layout->addWidget(ok);
    layout->addWidget(exit);
    ok->setDefault(true);
    question.resize(560, 420);
    QObject::connect(ok, &QPushButton::clicked, [] { Say("answered"); });
    StandApartFromWaitingCopies(question, database);
    QWidget main;
    main.setWindowFlag(Qt::FramelessWindowHint);
    main.setStyleSheet("background: #2050A0;");
    main.resize(800, 600);
    LetWaitingCopiesStandOver(main, database);
    std::unique_ptr<QDialog> own;
    Commands commands([&](const QString& command, const QString& rest) {
        if (command == "question") {
            question.open();
            question.activateWindow();
            ok->setFocus();
            QTimer::singleShot(500, [&] { Say("question " + Place(question.frameGeometry())); });
        } else if (command == "keys") {
            const QWidget* focus = QApplication::focusWidget();
            Say(QString("keys %1 %2 %3")
                    .arg(focus ? focus->objectName() : "none")
                    .arg(ok->isDefault() ? "default" : "plain")
                    .arg(question.isActiveWindow() ? "active" : "inactive"));
        } else if (command == "place") {
            Say("place " + Place(question.frameGeometry()));
        } else if (command == "waits") {
            QTimer::singleShot(0, [&, database] { Say(CopyWaits(database) ? "waits yes" : "waits no"); });
        } else if (command == "release") {
            hold.reset();
            Say("released " + Place(question.frameGeometry()));
        } else if (command == "main") {
            question.close();
            main.move(0, 0);
            main.show();
            main.activateWindow();
            QTimer::singleShot(500, [&] { Say("main " + Place(main.frameGeometry())); });
        } else if (command == "active") {
            Say(main.isActiveWindow() ? "active yes" : "active no");
        } else if (command == "dialog") {
            own = std::make_unique<QDialog>(&main);
            own->setStyleSheet("background: #A02020;");
            own->setGeometry(PlaceOf(rest));
            own->open();
            QTimer::singleShot(500, [&] { Say("dialog " + Place(own->frameGeometry())); });
        } else if (command == "end") {
            QApplication::exit();
        }
    });
    QApplication::exec();
}

// The copy that waits for the folder with its notice, then shows its login; it says what of its login is in sight.
void PlayTheWaiter(const QString& folder)
{
    QWidget* login = nullptr;
    Commands commands([&](const QString& command, const QString& rest) {
        if (command == "look")
            Say(QString("sight %1").arg(login ? InSight(*login) : 0));
        else if (command == "keys")
            Say(QString("keys %1").arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                                                      : "none"));
        else if (command == "shot")
            QGuiApplication::primaryScreen()->grabWindow(0).save(rest);
        else if (command == "end" && login)
            static_cast<QDialog*>(login)->reject();
    });
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            for (QWidget* each : QApplication::topLevelWidgets())
                if (each->isVisible() && qobject_cast<QDialog*>(each))
                    modal = each;
        if (!modal || !modal->isVisible())
            return;
        static QString told;
        if (modal->objectName() == told)
            return;
        told = modal->objectName();
        if (told == "FormLogin")
            login = modal;
        // Once the window system has placed it.
        QTimer::singleShot(300, modal, [modal] { Say(modal->objectName() + " " + Place(modal->frameGeometry())); });
    });
    watch.start();
    try {
        const auto hold = HoldDatabaseFolder(folder + "/school.sqlite");
        Say("held");
    } catch (const Error& error) {
        Say("refused " + error.Message());
        return;
    }
    DataModule dm(folder);
    FormLogin(dm).Run();
    Say("ended");
}

// Another program of the desktop: a window of one colour over the place it is given.
void PlayAnotherProgram(const QString& place)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setStyleSheet("background: #20A020;");
    window.setGeometry(PlaceOf(place));
    window.show();
    QTimer::singleShot(500, [&] { Say("shown " + Place(window.frameGeometry())); });
    Commands commands([](const QString& command, const QString&) {
        if (command == "end")
            QApplication::exit();
    });
    QApplication::exec();
}

/// A copy of this test program in a real window of the X server `display`, in one of the parts above.
class Peer {
public:
    Peer(const QString& display, const QString& role, const QString& argument)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("PELORIN_SCREEN_ROLE", role);
        environment.insert("PELORIN_SCREEN_ARGUMENT", argument);
        Process.setProcessEnvironment(environment);
        Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        Process.start(QCoreApplication::applicationFilePath(),
                      {"-platform", "xcb", QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        Process.waitForStarted();
    }
    ~Peer()
    {
        Tell("end");
        if (!Process.waitForFinished(5000)) {
            Process.kill();
            Process.waitForFinished();
        }
    }

    void Tell(const QString& command)
    {
        Process.write((command + "\n").toUtf8());
        Process.waitForBytesWritten();
    }

    /// What follows `word` on the next line that begins with it.
    QString Said(const QString& word, int within = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < within) {
            while (Process.canReadLine()) {
                const QString line = QString::fromUtf8(Process.readLine()).trimmed();
                Output << line;
                if (line.section(' ', 0, 0) == word)
                    return line.section(' ', 1);
            }
            if (Process.state() == QProcess::NotRunning)
                break;
            Process.waitForReadyRead(50);
        }
        ADD_FAILURE() << "no " << word.toStdString() << " from the copy; it said: " << Output.join(" | ").toStdString();
        return {};
    }

    QStringList Output;
    QProcess Process;
};

/// An X server of 800x600 of its own, for the length of a test, bare or with the window manager `manager` of a
/// desktop, which stacks and decorates the windows and gives the keyboard as it does to a user.
class Screen {
public:
    explicit Screen(const QString& manager = {})
    {
        // It says of each display that it tries and finds taken that a server runs there.
        Server.setStandardErrorFile(QProcess::nullDevice());
        Server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        if (Server.waitForReadyRead(20000))
            Display = ":" + QString::fromLatin1(Server.readLine()).trimmed();
        if (manager.isEmpty() || Display.isEmpty())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", Display);
        Manager.setProcessEnvironment(environment);
        Manager.setStandardErrorFile(QProcess::nullDevice());
        // It runs the command once it manages the screen, after what it says of its menus.
        Manager.start(manager, {"--sm-disable", "--startup", "echo managing"});
        QElapsedTimer waited;
        waited.start();
        bool managing = false;
        while (!managing && waited.elapsed() < 20000 && Manager.state() != QProcess::NotRunning)
            if (Manager.canReadLine() || Manager.waitForReadyRead(100))
                while (Manager.canReadLine())
                    managing = managing || Manager.readLine().startsWith("managing");
        if (!managing)
            Display.clear();
    }
    ~Screen()
    {
        for (QProcess* process : {&Manager, &Server}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    /// Presses `keys` on the server's keyboard, as a user does.
    void Press(const QString& keys) const
    {
        QProcess press;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", Display);
        press.setProcessEnvironment(environment);
        press.start("xdotool", {"key", "--delay", "100", keys});
        press.waitForFinished();
        QTest::qWait(300);
    }

    QProcess Server;
    QProcess Manager;
    QString Display;
};

/// The copy's answer to `command`, asked again until it is `expected` or some seconds have passed: a busy machine
/// shows a window later.
QString Answer(Peer& copy, const QString& command, const QString& expected)
{
    QString said;
    for (int asked = 0; asked < 25 && said != expected; ++asked) {
        if (asked > 0)
            QTest::qWait(200);
        copy.Tell(command);
        said = copy.Said(command);
    }
    return said;
}

double Sight(Peer& waiter)
{
    waiter.Tell("look");
    return waiter.Said("sight").toDouble();
}

/// What the waiting copy's login shows of itself once it is in sight again, or after some seconds.
double SightOnceShown(Peer& waiter)
{
    double sight = 0;
    for (int asked = 0; asked < 25 && sight <= 0.95; ++asked) {
        if (asked > 0)
            QTest::qWait(200);
        sight = Sight(waiter);
    }
    return sight;
}

bool PlayAPart()
{
    const QString role = qEnvironmentVariable("PELORIN_SCREEN_ROLE");
    const QString argument = qEnvironmentVariable("PELORIN_SCREEN_ARGUMENT");
    if (role == "holder")
        PlayTheHolder(argument);
    else if (role == "waiter")
        PlayTheWaiter(argument);
    else if (role == "other")
        PlayAnotherProgram(argument);
    return !role.isEmpty();
}

#define NEEDS_A_SCREEN(screen)                                                                                         \
    if (PlayAPart())                                                                                                   \
        return;                                                                                                        \
    for (const char* needed : {"Xvfb", "xdotool", "openbox"})                                                          \
        ASSERT_FALSE(QStandardPaths::findExecutable(needed).isEmpty()) << needed << " is needed: see packages.txt";    \
    ASSERT_FALSE(screen.Display.isEmpty()) << "Xvfb or its window manager did not start"

// Two copies started together on the day of an upgrade, on a screen of 800x600. While the second waits, the first
// copy's question keeps the keyboard: the notice, clear of it, takes none. Tab goes from its ตกลง to ออก and back, and
// Enter answers it; ตกลง keeps its default look, and the question stays the active window. After the wait, the second
// copy's login stands clear of the first copy's upgrade, which shows its end. The first copy signs in and its main
// window, unmaximised at its default size, covers the whole screen: the login comes up over it, and that window keeps
// the keyboard. It does not come up over another program's window, nor over a dialog of the first copy. All this on a
// bare X server, where the program stacks its windows itself, and on a desktop whose window manager does.
class SharedScreens : public testing::TestWithParam<const char*> {};

TEST_P(SharedScreens, TwoCopiesKeepTheirWindowsInSightAndTheKeyboardWhereItWas)
{
    const Screen screen(GetParam());
    NEEDS_A_SCREEN(screen);
    const QTemporaryDir folder;
    Peer holder(screen.Display, "holder", folder.path());
    holder.Tell("question");
    holder.Said("question");
    ASSERT_EQ(Answer(holder, "keys", "BtnOk default active"), "BtnOk default active");
    Peer waiter(screen.Display, "waiter", folder.path());
    const QRect notice = PlaceOf(waiter.Said("FormDialogFolderBusy"));
    // The question takes its part of the screen once it sees the copy that waits.
    QRect question;
    for (int asked = 0; asked < 25 && (question.isEmpty() || question.intersects(notice)); ++asked) {
        QTest::qWait(200);
        holder.Tell("place");
        question = PlaceOf(holder.Said("place"));
    }
    EXPECT_FALSE(notice.intersects(question))
        << "the notice covers the question: " << Place(notice).toStdString() << " / " << Place(question).toStdString();
    EXPECT_EQ(Answer(holder, "keys", "BtnOk default active"), "BtnOk default active");
    waiter.Tell("keys");
    EXPECT_EQ(waiter.Said("keys"), "none");
    // Tab on to ออก, which Enter would then press, and back.
    screen.Press("Tab");
    EXPECT_EQ(Answer(holder, "keys", "BtnExit plain active"), "BtnExit plain active");
    screen.Press("shift+Tab");
    EXPECT_EQ(Answer(holder, "keys", "BtnOk default active"), "BtnOk default active");
    screen.Press("Return");
    holder.Said("answered", 2000);

    holder.Tell("waits");
    EXPECT_EQ(holder.Said("waits"), "yes");
    holder.Tell("release");
    const QRect upgrade = PlaceOf(holder.Said("released"));
    const QRect login = PlaceOf(waiter.Said("FormLogin"));
    ASSERT_FALSE(login.isEmpty());
    EXPECT_FALSE(login.intersects(upgrade))
        << "the login covers the other copy's upgrade: " << Place(login).toStdString() << " / "
        << Place(upgrade).toStdString();
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(login));
    EXPECT_GT(SightOnceShown(waiter), 0.95);

    holder.Tell("main");
    EXPECT_EQ(PlaceOf(holder.Said("main")), QRect(0, 0, 800, 600));
    EXPECT_GT(SightOnceShown(waiter), 0.95) << "under the first copy's main window";
    // The login stands over that window without taking its keyboard.
    EXPECT_EQ(Answer(holder, "active", "yes"), "yes");
    if (const QString shots = qEnvironmentVariable("PELORIN_SCREEN_SHOTS"); !shots.isEmpty())
        waiter.Tell(QString("shot %1/two-logins-%2.png").arg(shots, *GetParam() ? GetParam() : "bare"));

    {
        Peer other(screen.Display, "other", Place(login.adjusted(-20, -20, 20, 20)));
        other.Said("shown");
        QTest::qWait(1500);
        EXPECT_LT(Sight(waiter), 0.05) << "over another program's window";
    }
    EXPECT_GT(SightOnceShown(waiter), 0.95) << "once the other program's window is gone";

    holder.Tell("dialog " + Place(login.adjusted(-10, -10, 10, 10)));
    holder.Said("dialog");
    QTest::qWait(1500);
    EXPECT_LT(Sight(waiter), 0.05) << "over the first copy's own dialog";
}

INSTANTIATE_TEST_SUITE_P(Desktops, SharedScreens, testing::Values("", "openbox"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "bare");
                         });

} // namespace
} // namespace pelorin
