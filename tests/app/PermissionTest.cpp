#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Guard.h"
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

namespace pelorin {
namespace {

/// Every row of every table, as one digest.
QByteArray DigestOfAllTables(Connection& db)
{
    const QString tables = db.Provider() == Engine::SQLite
                               ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
                               : "SELECT table_name AS name FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Record& table : db.Select(tables)) {
        const QString name = table["name"].AsString();
        QStringList rows;
        for (const Record& row : db.Select("SELECT * FROM " + name)) {
            QStringList values;
            for (const QString& field : row.Names())
                values << field + "=" + (row[field].IsNull() ? "NULL" : row[field].AsString());
            rows << values.join('|');
        }
        rows.sort();
        hash.addData(name.toUtf8());
        hash.addData(rows.join('\n').toUtf8());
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

class Permissions : public DatabaseTest<Content::New> {
protected:
    // The database settings screen reconnects on leaving, through Config.ini of the program's folder.
    Permissions() : Module(Database.Folder())
    {
        WriteTestConfig(Database);
        Db.Execute("INSERT INTO SysMUser (UserID, UserLogin) VALUES (7, 'teacher')");
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 7;
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~Permissions() override { SetErrorPresenter(Previous); }

    void Grant(int code, int level)
    {
        Db.Execute("DELETE FROM SysTUserPermit");
        Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (7, :Code, :Level)",
                   {{"Code", code}, {"Level", level}});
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

    DataModule Module;
    QStringList Shown;
    ErrorPresenter Previous;
};

TEST_P(Permissions, LevelZeroOpensNothing)
{
    const std::vector<Opened> items = ItemsWithCodes();
    ASSERT_GE(items.size(), 39u);
    MainWindow window(MenuCatalogue());
    for (const Opened& opened : items) {
        const std::string name = opened.Item->Caption.toStdString();
        Grant(opened.Item->Code, 0);
        window.OpenMenu(opened.Menu);
        MenuFrame* menu = window.CurrentMenu();
        const int permit = Module.GetPermit(opened.Item->Code);
        EXPECT_EQ(permit, 0) << name;
        std::unique_ptr<Frame> screen(opened.Item->Create(window, menu->ScreenPanel()));
        // Without a connection, any data set that the screen opened would fail and be shown.
        Module.Db().Close();
        Guard(&window, [&] { screen->ShowFrame(permit); });
        Module.Db().Open(Database.Settings());
        EXPECT_EQ(window.ModuleCaption(), Frame::NoPermission) << name;
        EXPECT_FALSE(screen->IsShowing()) << name;
        EXPECT_FALSE(screen->isVisible()) << name;
        EXPECT_TRUE(Shown.isEmpty()) << name << ": " << Shown.join("; ").toStdString();
        Shown.clear();
    }
}

TEST_P(Permissions, AtLevelOneNoButtonKeyOrBoxChangesTheDatabase)
{
    MainWindow window(MenuCatalogue());
    window.resize(1000, 650);
    window.show();
    AnswerEverything answers;
    for (const Opened& opened : ItemsWithCodes()) {
        const std::string name = opened.Item->Caption.toStdString();
        Grant(opened.Item->Code, 1);
        window.OpenMenu(opened.Menu);
        window.CurrentMenu()->Open(*opened.Item);
        QPointer<QWidget> screen = window.CurrentMenu()->SubFrame();
        ASSERT_TRUE(screen) << name;
        EXPECT_TRUE(window.CurrentMenu()->SubFrame()->IsShowing()) << name;
        const QByteArray before = DigestOfAllTables(Db);

        PressAndTypeEverything(screen, screen);
        // The navigator and the find button, and the keys that the main window hands the screen.
        PressAndTypeEverything(window.findChild<QWidget*>("PanelBottom"), screen);
        for (int key : {Qt::Key_F5, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F2, Qt::Key_Return})
            QTest::keyClick(&window, Qt::Key(key));
        // Leaving asks to save whatever is pending, and the answer is yes.
        Guard(&window, [&] { window.OpenMenu(opened.Menu); });

        EXPECT_EQ(DigestOfAllTables(Db), before) << name;
    }
}

ON_BOTH_ENGINES(Permissions);

} // namespace
} // namespace pelorin
