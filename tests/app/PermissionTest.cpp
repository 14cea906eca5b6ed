#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Guard.h"
#include "school/School.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <set>

namespace pelorin {
namespace {

/// Every row of every table, as one digest. Each engine writes a table's rows out as one text, in order.
QByteArray DigestOfAllTables(Connection& db)
{
    const bool sqlite = db.Provider() == Engine::SQLite;
    const QString tables = sqlite ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
                                  : "SELECT table_name AS name FROM information_schema.tables "
                                    "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Record& table : db.Select(tables)) {
        const QString name = table["name"].AsString();
        QString rows = "SELECT string_agg(t::text, E'\\n' ORDER BY t::text) FROM " + name + " t";
        if (sqlite) {
            QStringList columns;
            for (const Record& column : db.Select("PRAGMA table_info(" + name + ")"))
                columns << "quote(" + column["name"].AsString() + ")";
            rows = "SELECT group_concat(r, char(10)) FROM (SELECT " + columns.join(" || '|' || ") + " AS r FROM " +
                   name + " ORDER BY 1)";
        }
        hash.addData(name.toUtf8());
        hash.addData(db.Scalar(rows).AsString().toUtf8());
    }
    return hash.result().toHex();
}

/// Answers every modal dialog: OK where there is one, which a dialog may refuse, and otherwise or then, cancel.
class AnswerEverything {
public:
    AnswerEverything()
    {
        QObject::connect(&Timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* ok = dialog->findChild<QAbstractButton*>("BtnOk");
            if (dialog == Last_ || !ok || qobject_cast<QFileDialog*>(dialog))
                return dialog->reject();
            Last_ = dialog;
            ok->click();
        });
        Timer_.start(10);
    }

private:
    QTimer Timer_;
    QPointer<QDialog> Last_;
};

struct Opened {
    const MenuItem* Item;
    int Menu;
};

std::vector<Opened> ItemsWithCodes()
{
    std::vector<Opened> items;
    const Catalogue& catalogue = MenuCatalogue();
    for (size_t menu = 0; menu < catalogue.size(); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items)
                if (item.Create && item.Code && item.Type != MenuItem::Everyone)
                    items.push_back({&item, int(menu)});
    return items;
}

/// A small invented school of 2568, first term, with a user who holds only the rights that a test grants him.
class Permissions : public DatabaseTest<Content::New> {
protected:
    // The database settings screen reconnects on leaving, through Config.ini of the program's folder.
    Permissions() : Module(Database.Folder())
    {
        WriteTestConfig(Database);
        MakeSchool(Db, {.Students = 12, .Year = 2568});
        User = Db.Scalar("SELECT MAX(UserID) + 1 FROM SysMUser").AsInt();
        Db.Execute("INSERT INTO SysMUser (UserID, UserLogin) VALUES (:User, 'rights')", {{"User", User}});
        Module.Db().Open(Database.Settings());
        Module.State.UserID = User;
        Module.State.AcademicYear = 2568;
        Module.State.TermID = 1;
        // A teacher of no group: at level 3 nothing is his.
        Module.State.PersonID = -1;
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~Permissions() override { SetErrorPresenter(Previous); }

    void Grant(int code, int level)
    {
        Db.Execute("DELETE FROM SysTUserPermit WHERE UserID = :User", {{"User", User}});
        Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (:User, :Code, :Level)",
                   {{"User", User}, {"Code", code}, {"Level", level}});
    }
    /// The same level on every item's code.
    void GrantEvery(int level)
    {
        Db.Execute("DELETE FROM SysTUserPermit WHERE UserID = :User", {{"User", User}});
        for (const Opened& opened : ItemsWithCodes())
            Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (:User, :Code, :Level)",
                       {{"User", User}, {"Code", opened.Item->Code}, {"Level", level}});
    }
    /// Clicks what is enabled, and types into what takes text, of everything under `root` while `screen` lives.
    static void PressAndTypeEverything(QWidget* root, const QPointer<QWidget>& screen)
    {
        QList<QPointer<QWidget>> widgets;
        for (QWidget* widget : root->findChildren<QWidget*>())
            widgets << widget;
        for (const QPointer<QWidget>& widget : widgets) {
            if (!screen || !widget || !widget->isEnabled() || !widget->isVisible())
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget.data())) {
                button->click();
            } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                       qobject_cast<QTableView*>(widget)) {
                widget->setFocus();
                for (int key : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace})
                    if (widget)
                        QTest::keyClick(widget, Qt::Key(key));
                if (widget)
                    QTest::keyClicks(widget, "1");
                for (int key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down})
                    if (widget)
                        QTest::keyClick(widget, Qt::Key(key));
            }
        }
    }

    /// Opens every item through its menu at `level`, works everything of the screen, the navigator and the keys
    /// that the window hands it, leaves it answering yes to saving, and expects every table as it was.
    void NothingChangesAt(int level)
    {
        MainWindow window(MenuCatalogue());
        window.resize(1000, 650);
        window.show();
        AnswerEverything answers;
        GrantEvery(level);
        // What one screen left is what the next one starts from.
        QByteArray before = DigestOfAllTables(Db);
        for (const Opened& opened : ItemsWithCodes()) {
            const std::string name = QString("%1 %2").arg(opened.Item->Code).arg(opened.Item->Caption).toStdString();
            window.OpenMenu(opened.Menu);
            window.CurrentMenu()->Open(*opened.Item);
            QPointer<QWidget> screen = window.CurrentMenu()->SubFrame();
            ASSERT_TRUE(screen) << name;

            // The navigator's own writes: the first row deleted, changed and posted, a row added and posted.
            const auto press = [&](const char* button) {
                if (auto* found = window.findChild<QAbstractButton*>(button); found && found->isEnabled() && screen)
                    found->click();
            };
            const auto type = [&] {
                if (QWidget* focused = QApplication::focusWidget(); focused && screen && screen->isAncestorOf(focused))
                    QTest::keyClicks(focused, "1");
            };
            press("DBNavigator1First");
            press("DBNavigator2Delete");
            press("DBNavigator1First");
            press("DBNavigator2Edit");
            type();
            press("DBNavigator2Post");
            press("DBNavigator2Insert");
            type();
            press("DBNavigator2Post");
            // The screen's own buttons and boxes.
            PressAndTypeEverything(screen, screen);
            // The navigator and the find button, and the keys that the main window hands the screen.
            PressAndTypeEverything(window.findChild<QWidget*>("PanelBottom"), screen);
            for (int key : {Qt::Key_F5, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F2, Qt::Key_Return})
                QTest::keyClick(&window, Qt::Key(key));
            // Leaving asks to save whatever is pending, and the answer is yes.
            Guard(&window, [&] { window.OpenMenu(opened.Menu); });

            const QByteArray after = DigestOfAllTables(Db);
            EXPECT_TRUE(after == before) << name;
            before = after;
            // The database's refusal is the last line: a read-only screen offers no control that writes.
            EXPECT_FALSE(
                std::ranges::any_of(Shown, [](const QString& shown) { return shown.contains(Frame::ReadOnlyRefusal); }))
                << name << " left a control that writes enabled";
            Shown.clear();
        }
    }

    DataModule Module;
    int User = 0;
    QStringList Shown;
    ErrorPresenter Previous;
};

TEST_P(Permissions, NoLevelAndANumberThatIsNoLevelOpenNothing)
{
    const std::vector<Opened> items = ItemsWithCodes();
    ASSERT_GE(items.size(), 39u);
    MainWindow window(MenuCatalogue());
    for (const int stored : {0, 4, -1}) {
        for (const Opened& opened : items) {
            const std::string name = QString("%1 at %2").arg(opened.Item->Code).arg(stored).toStdString();
            Grant(opened.Item->Code, stored);
            window.OpenMenu(opened.Menu);
            MenuFrame* menu = window.CurrentMenu();
            EXPECT_EQ(Module.GetPermit(opened.Item->Code), 0) << name;
            std::unique_ptr<Frame> screen(opened.Item->Create(window, menu->ScreenPanel()));
            // Without a connection, any data set that the screen opened would fail and be shown. The stored number
            // goes to the screen as it is, past the data module.
            Module.Db().Close();
            Guard(&window, [&] { screen->ShowFrame(stored); });
            Module.Db().Open(Database.Settings());
            EXPECT_EQ(window.ModuleCaption(), Frame::NoPermission) << name;
            EXPECT_FALSE(screen->IsShowing()) << name;
            EXPECT_FALSE(screen->isVisible()) << name;
            EXPECT_TRUE(Shown.isEmpty()) << name << ": " << Shown.join("; ").toStdString();
            Shown.clear();
        }
    }
}

TEST_P(Permissions, LevelTwoAloneIsFullAndLevelThreeIsATeachersOwnGroupsOnTheResultScreensOnly)
{
    MainWindow window(MenuCatalogue());
    std::set<int> ownGroups;
    for (const Opened& opened : ItemsWithCodes()) {
        for (const int level : {1, 2, 3}) {
            const std::string name = QString("%1 at %2").arg(opened.Item->Code).arg(level).toStdString();
            Grant(opened.Item->Code, level);
            window.OpenMenu(opened.Menu);
            window.CurrentMenu()->Open(*opened.Item);
            const Frame* screen = window.CurrentMenu()->SubFrame();
            ASSERT_TRUE(screen && screen->IsShowing()) << name;
            if (level == 3 && screen->Level() == 3)
                ownGroups.insert(opened.Item->Code);
            EXPECT_EQ(screen->Level(), level != 3 ? level : screen->HonoursOwnGroups() ? 3 : 1) << name;
            // Read-only is the database's too, for as long as the screen is shown.
            EXPECT_EQ(Module.Db().RefusesWrites(), screen->Level() == 1) << name;
            window.OpenMenu(opened.Menu);
            EXPECT_FALSE(Module.Db().RefusesWrites()) << name;
        }
    }
    EXPECT_EQ(ownGroups, (std::set<int>{1301, 1302, 1303, 1304}));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();

    // The first user has every right, whatever the table says; another user has only what it says.
    Grant(5301, 0);
    Module.State.UserID = 1;
    EXPECT_EQ(Module.GetPermit(5301), 2);
    EXPECT_EQ(Module.GetPermit(1101), 2);
    Module.State.UserID = User;
    EXPECT_EQ(Module.GetPermit(5301), 0);
    Grant(5301, 3);
    EXPECT_EQ(Module.GetPermit(5301), 3);
}

TEST_P(Permissions, AtLevelOneNoButtonKeyOrBoxChangesTheDatabase)
{
    NothingChangesAt(1);
}

TEST_P(Permissions, AtLevelThreeATeacherOfNoGroupChangesNothing)
{
    NothingChangesAt(3);
}

TEST_P(Permissions, AtAnUnknownLevelNothingChanges)
{
    NothingChangesAt(4);
}

ON_BOTH_ENGINES(Permissions);

} // namespace
} // namespace pelorin
