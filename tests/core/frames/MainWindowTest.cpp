#include "core/frames/MainWindow.h"
#include "core/DataModule.h"
#include "core/frames/MenuFrame.h"
#include "platform/base/UserSettings.h"
#include "support/Printers.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

std::vector<QString> Log;

class Edit : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Log.push_back("edit " + QKeySequence(event->key()).toString());
        QLineEdit::keyPressEvent(event);
    }
};

/// A screen that writes down what reaches it.
class Screen : public Frame {
public:
    Screen(Shell& shell, QWidget* parent) : Frame(shell, parent), Box(new Edit)
    {
        FindOnF5 = true;
        Box->setParent(this);
        (new QVBoxLayout(this))->addWidget(Box);
    }

    void FindData() override { Log.push_back("find"); }
    void FrameKeyDown(int key, Qt::KeyboardModifiers modifiers) override
    {
        Log.push_back("frame " + QKeySequence(key).toString());
        Frame::FrameKeyDown(key, modifiers);
    }
    void AskSave() override
    {
        Log.push_back("ask");
        if (Refuse)
            throw Abort();
    }

    Edit* Box;
    static inline bool Refuse = false;
};

class MainWindows : public testing::Test {
protected:
    MainWindows()
    {
        Log.clear();
        Screen::Refuse = false;
        Module.State.UserID = 1;
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QPushButton* MenuButton(int number) { return Window.findChild<QPushButton*>(QString("BtnMenu%1").arg(number)); }
    Screen* OpenScreen()
    {
        if (!Window.CurrentMenu())
            MenuButton(1)->click();
        Window.CurrentMenu()->Open(Items.front().Groups.front().Items.front());
        return static_cast<Screen*>(Window.CurrentMenu()->SubFrame());
    }
    void Press(Qt::Key key) { QTest::keyClick(Window.windowHandle(), key); }

    DataModule Module;
    const Catalogue Items{
        {"ข้อมูล",
         ":/art/menu-data.svg",
         {{"ทะเบียนประวัติ",
           {{"นักเรียน", 1101, [](Shell& shell, QWidget* owner) { return new Screen(shell, owner); }},
            {"อาจารย์", 1102}}}}},
        {"รายงาน", ":/art/menu-reports.svg", {{"ทะเบียนประวัติ", {}}, {"สารสนเทศ", {}}}},
    };
    MainWindow Window{Items};
};

TEST_F(MainWindows, StartsWithTheVersionAndTheAboutPageAndNothingToCommand)
{
    EXPECT_EQ(Window.ModuleCaption(), "รุ่น 10 (ปรับปรุงเมื่อ 23/03/2568)");
    EXPECT_EQ(Window.CurrentFrame()->objectName(), "FrameAbout");
    EXPECT_EQ(Window.CurrentMenu(), nullptr);
    for (QToolButton* button : Window.Navigator().findChildren<QToolButton*>(QRegularExpression("^DBNavigator")))
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    Press(Qt::Key_F5);
    Window.findChild<QToolButton*>("BtnFind")->click();
    EXPECT_THAT(Log, ElementsAre());
}

TEST_F(MainWindows, AMenuShowsItsPictureAndAnItemItsScreenInTheWholeWidth)
{
    MenuButton(1)->click();
    MenuFrame* menu = Window.CurrentMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Window.ModuleCaption(), "ข้อมูล");
    EXPECT_EQ(menu->SubFrame()->objectName(), "PicturePage");
    QWidget* bar = menu->findChild<QWidget*>("PanelMenuMain");
    EXPECT_TRUE(bar->isVisible());
    Press(Qt::Key_F5);
    EXPECT_THAT(Log, ElementsAre());

    Screen* screen = OpenScreen();
    EXPECT_EQ(Window.ModuleCaption(), "นักเรียน");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(screen->parentWidget(), menu->ScreenPanel());
    QApplication::processEvents();
    EXPECT_EQ(screen->width(), menu->width());
}

// A menu left and opened again, by another menu's button or by its own, shows the group used last; so does it after
// the program is closed and started again.
TEST_F(MainWindows, AMenuOpensAgainAtTheGroupUsedLast)
{
    UserSettings().remove("Menu");
    MenuButton(2)->click();
    EXPECT_EQ(Window.CurrentMenu()->ShownGroup(), 0);
    Window.CurrentMenu()->ShowGroup(1);
    MenuButton(1)->click();
    EXPECT_EQ(Window.CurrentMenu()->ShownGroup(), 0) << "each menu its own";
    MenuButton(2)->click();
    EXPECT_EQ(Window.CurrentMenu()->ShownGroup(), 1);
    MenuButton(2)->click();
    EXPECT_EQ(Window.CurrentMenu()->ShownGroup(), 1);
    // Left by closing the window, at its first group and then at its second.
    for (const int group : {0, 1}) {
        MainWindow before{Items};
        before.show();
        before.findChild<QPushButton*>("BtnMenu2")->click();
        before.CurrentMenu()->ShowGroup(group);
        ASSERT_TRUE(before.close());
        MainWindow after{Items};
        after.show();
        after.findChild<QPushButton*>("BtnMenu2")->click();
        EXPECT_EQ(after.CurrentMenu()->ShownGroup(), group);
    }
    UserSettings().remove("Menu");
}

TEST_F(MainWindows, EveryKeyReachesTheScreenAndThenTheFocusedControl)
{
    Screen* screen = OpenScreen();
    screen->Box->setFocus();
    QApplication::processEvents();
    Press(Qt::Key_F5);
    Press(Qt::Key_A);
    EXPECT_THAT(Log, ElementsAre("frame F5", "find", "edit F5", "frame A", "edit A"));
    // The screen did not swallow the key.
    EXPECT_EQ(screen->Box->text(), "a");

    Log.clear();
    Window.findChild<QToolButton*>("BtnFind")->click();
    EXPECT_THAT(Log, ElementsAre("find"));
}

TEST_F(MainWindows, AScreenThatRefusesToCloseKeepsItsMenu)
{
    Screen* screen = OpenScreen();
    MenuFrame* menu = Window.CurrentMenu();
    Screen::Refuse = true;
    MenuButton(2)->click();
    EXPECT_EQ(Window.CurrentMenu(), menu);
    EXPECT_EQ(menu->SubFrame(), screen);
    EXPECT_EQ(Window.ModuleCaption(), "นักเรียน");
    EXPECT_TRUE(MenuButton(1)->isChecked());
    EXPECT_FALSE(Window.close());
    EXPECT_TRUE(Window.isVisible());

    Screen::Refuse = false;
    MenuButton(2)->click();
    EXPECT_NE(Window.CurrentMenu(), nullptr);
    EXPECT_EQ(Window.ModuleCaption(), "รายงาน");
    EXPECT_THAT(Log, ElementsAre("ask", "ask", "ask"));
}

TEST_F(MainWindows, AMenuIsWorkedFromTheKeyboard)
{
    // The menu opened takes the keys, on its first item, and Enter runs that item.
    MenuButton(1)->click();
    auto* list = Window.CurrentMenu()->findChild<QListWidget*>("OutlookList1");
    QApplication::processEvents();
    EXPECT_EQ(Window.focusWidget(), list);
    EXPECT_EQ(list->currentRow(), 0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Window.ModuleCaption(), "นักเรียน");
    auto* screen = dynamic_cast<Screen*>(Window.CurrentMenu()->SubFrame());
    ASSERT_NE(screen, nullptr);
    // The screen chose no control to start in: it starts in its first.
    EXPECT_EQ(Window.focusWidget(), screen->Box);
    // Tab reaches the button of the menu shown, and a click leaves the focus alone; the arrows go along the row.
    EXPECT_EQ(MenuButton(1)->focusPolicy(), Qt::TabFocus);
    MenuButton(1)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Window.ModuleCaption(), "รายงาน");
    EXPECT_EQ(Window.focusWidget(), MenuButton(2));
    Press(Qt::Key_Right);
    EXPECT_EQ(Window.ModuleCaption(), "ข้อมูล");
}

// Each place that Tab stops at in a menu shows that it has the keys: it looks otherwise than when it has not.
TEST_F(MainWindows, EveryStopOfTabShowsTheFocus)
{
    MenuButton(1)->click();
    QApplication::processEvents();
    QStringList stops;
    for (QWidget* focused = Window.focusWidget(); focused && !stops.contains(focused->objectName());
         focused = Window.focusWidget()) {
        stops << focused->objectName();
        const QImage shown = focused->grab().toImage();
        Window.setFocus();
        QApplication::processEvents();
        EXPECT_NE(focused->grab().toImage(), shown) << focused->objectName().toStdString();
        focused->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_THAT(stops, testing::IsSupersetOf({"OutlookList1", "BtnMenu1", "BtnFind", "OutlookBarBtn1"}));
}

// The window opens where it was closed, at its size, and maximised when it was; a place that no screen shows comes
// back onto the screen.
TEST_F(MainWindows, TheWindowKeepsItsPlaceSizeAndStateBetweenStarts)
{
    UserSettings().clear();
    // The screen of the tests is 800 by 800 pixels; the window is at least 800 by 600.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    const QRect place(0, 100, 800, 650);
    Window.setGeometry(place);
    ASSERT_TRUE(Window.close());

    MainWindow second{Items};
    second.RestorePlace();
    EXPECT_EQ(second.geometry(), place);
    EXPECT_FALSE(second.windowState() & Qt::WindowMaximized);
    second.show();
    second.showMaximized();
    ASSERT_TRUE(second.close());

    MainWindow third{Items};
    third.RestorePlace();
    EXPECT_TRUE(third.windowState() & Qt::WindowMaximized);
    third.show();
    EXPECT_TRUE(third.isMaximized());
    third.showNormal();
    EXPECT_EQ(third.geometry(), place);

    // Half below the screen: it comes up to the screen's foot.
    UserSettings().setValue("Window/Place", QRect(300, 500, 800, 650));
    UserSettings().setValue("Window/Maximised", false);
    MainWindow fourth{Items};
    fourth.RestorePlace();
    EXPECT_EQ(fourth.geometry(), QRect(0, 150, 800, 650));
    UserSettings().clear();
}

TEST_F(MainWindows, AnItemNotBuiltIsDisabled)
{
    MenuButton(1)->click();
    auto* list = Window.CurrentMenu()->findChild<QListWidget*>("OutlookList1");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(list->item(1)->flags() & Qt::ItemIsEnabled);
}

} // namespace
} // namespace pelorin
