#include "core/frames/ProgressPanel.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/base/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace pelorin {
namespace {

struct BatchRun {
    QWidget Screen;
    ProgressPanel Panel{Screen, "สถานะการดำเนินการ", "สถานะการโอนคะแนน"};
    std::vector<int> Ran;

    Batch Of(int count, int refusing = -1, int throwing = -1)
    {
        Batch batch;
        batch.Count = count;
        batch.Step = [this, refusing, throwing](int index) {
            Ran.push_back(index);
            if (index == throwing)
                throw Error("แฟ้มนี้ไม่ใช่แฟ้ม Excel");
            return index != refusing;
        };
        batch.Name = [](int index) { return QString("ก%1.xls").arg(index + 1); };
        batch.Running = "กำลังนำเข้า";
        batch.Finished = "นำเข้าเสร็จสิ้น";
        batch.Stopped = "การนำเข้าหยุดที่แฟ้ม";
        return batch;
    }
};

TEST(Batches, RunEveryStepAndSayFinished)
{
    BatchRun run;
    run.Screen.resize(800, 600);
    const BatchOutcome outcome = RunBatch(run.Panel, run.Of(3));
    EXPECT_EQ(run.Ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(outcome.Done, 3);
    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(run.Panel.ProgressBar->value(), 3);
    EXPECT_EQ(run.Panel.ProgressBar->maximum(), 3);
    EXPECT_EQ(run.Panel.LabelStatus->text(), "นำเข้าเสร็จสิ้น");
    EXPECT_EQ(run.Panel.pos(), QPoint(400 - 206, 300 - 42));
}

// A closing status that names a file in a deep folder takes lines of its own: the panel grows to show them whole.
TEST(Batches, ALongStatusIsShownWhole)
{
    BatchRun run;
    run.Screen.resize(800, 600);
    run.Screen.show();
    RunBatch(run.Panel, run.Of(1));
    const QString closing = "ส่งออกคะแนนการประเมินเสร็จสิ้น: แบบกรอกคะแนนของนักเรียน 40 คน อยู่ที่ "
                            "/home/registrar/Documents/แบบกรอกคะแนน/2569/ค11101.1_ป.1.1(ครูผู้สอน นามสกุล).xls";
    run.Panel.SetStatus(closing);
    QLabel* status = run.Panel.LabelStatus;
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
}

TEST(Batches, StopAtTheFirstRefusalAndNameIt)
{
    BatchRun run;
    const BatchOutcome outcome = RunBatch(run.Panel, run.Of(3, 1));
    EXPECT_EQ(run.Ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(outcome.Done, 1);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(outcome.StoppedAt, 1);
    EXPECT_EQ(run.Panel.ProgressBar->value(), 1);
    EXPECT_EQ(run.Panel.LabelStatus->text(), "การนำเข้าหยุดที่แฟ้ม ก2.xls (2 จาก 3)");
}

TEST(Batches, ABatchThatGoesOnSkipsARefusalAndCountsIt)
{
    BatchRun run;
    run.Panel.Log("จากการนำเข้าครั้งก่อน");
    Batch batch = run.Of(3, 1);
    batch.GoesOn = true;
    const BatchOutcome outcome = RunBatch(run.Panel, batch);
    EXPECT_EQ(run.Ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(outcome.Done, 2);
    EXPECT_EQ(outcome.Skipped, 1);
    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(run.Panel.ProgressBar->value(), 3);
    EXPECT_EQ(run.Panel.LabelStatus->text(), "นำเข้าเสร็จสิ้น");
    // Each run's log starts empty.
    EXPECT_TRUE(run.Panel.ListLog->toPlainText().isEmpty());
}

TEST(Batches, APanelGrownByItsLogKeepsItsOkButtonOnTheScreen)
{
    // The screen's room in the window at 800x600: the panel starts at 242 - 42 = 200, its log takes it lower.
    BatchRun run;
    run.Screen.resize(800, 485);
    Batch batch = run.Of(3, 1);
    batch.GoesOn = true;
    batch.Step = [&run](int index) {
        if (index == 1)
            run.Panel.Log("ก2.xls ไม่ได้นำเข้า: ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า");
        return index != 1;
    };
    RunBatch(run.Panel, batch);
    run.Panel.SetStatus("นำเข้าคะแนนการประเมินเสร็จสิ้น อ่าน 3 แฟ้ม ข้าม 1 แฟ้ม บันทึกผล 2 แฟ้ม");
    ASSERT_GT(run.Panel.height(), 485 - 200);
    EXPECT_EQ(run.Panel.y(), 485 - run.Panel.height());
    EXPECT_EQ(run.Panel.x(), 400 - 206);
    const QRect ok(run.Panel.BtnOk->mapTo(&run.Screen, QPoint(0, 0)), run.Panel.BtnOk->size());
    EXPECT_TRUE(run.Screen.rect().contains(ok));

    // Taller than its screen, it keeps its top in sight.
    run.Screen.resize(800, 200);
    run.Panel.ShowCentred();
    EXPECT_EQ(run.Panel.y(), 0);
}

/// A screen in the main window with a box, a check box and a button of its own, and the progress panel over it;
/// it writes down each search that reaches it, by F5 or by the window's find button.
class PanelScreen : public Frame {
public:
    PanelScreen(Shell& shell, QWidget* parent)
        : Frame(shell, parent), Criterion(new QLineEdit("เกณฑ์ 1", this)), Remedial(new QCheckBox("มีการเปิดให้ซ่อม", this)),
          Behind(new QPushButton("ส่งออก", this)), Panel(*this, "สถานะการดำเนินการ", "สถานะการโอนคะแนน")
    {
        FindOnF5 = true;
        Criterion->setGeometry(10, 10, 200, 24);
        Remedial->setGeometry(10, 40, 200, 24);
        Behind->setGeometry(10, 70, 100, 24);
        QObject::connect(Behind, &QPushButton::clicked, [this] { ++Pressed; });
    }
    void FindData() override { ++Found; }

    QLineEdit* Criterion;
    QCheckBox* Remedial;
    QPushButton* Behind;
    ProgressPanel Panel;
    int Pressed = 0, Found = 0;
};

/// The main window with that screen open from its first menu. Keys go to the window, as the window system hands
/// them over, and clicks land where they are on the window: whatever the main window watches sees them first.
class PanelInWindow : public testing::Test {
protected:
    PanelInWindow()
    {
        Module.State.UserID = 1;
        Window.resize(1000, 700);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Window.OpenMenu(0);
        Window.CurrentMenu()->Open(Items.front().Groups.front().Items.front());
        Screen = static_cast<PanelScreen*>(Window.CurrentMenu()->SubFrame());
    }

    void Press(Qt::Key key) { QTest::keyClick(Window.windowHandle(), key); }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&Window, widget->rect().center()));
    }
    QWidget* Shell(const char* name) { return Window.findChild<QWidget*>(name); }

    DataModule Module;
    const Catalogue Items{
        {"ข้อมูล",
         ":/art/menu-data.svg",
         {{"ผลการเรียน",
           {{"ผลการประเมิน", 1304,
             [](pelorin::Shell& shell, QWidget* owner) { return new PanelScreen(shell, owner); }}}}}},
        {"รายงาน", ":/art/menu-reports.svg", {{"ทะเบียนประวัติ", {}}}},
    };
    MainWindow Window{Items};
    PanelScreen* Screen = nullptr;
};

// While the panel is up after its work, nothing of its window behind it takes a key or a click: not the screen's
// boxes, not F5 that the main window hands its screen, not the window's find button or its menus. Enter, Escape,
// Space and the first click on OK each close it, and the window then takes keys and clicks again where it left off.
TEST_F(PanelInWindow, NothingBehindTheShownPanelTakesKeysOrClicksAndItClosesByKeyOrAtTheFirstClick)
{
    PanelScreen& screen = *Screen;
    BatchRun run;
    const struct {
        const char* Way;
        std::function<void()> Close;
    } ways[] = {
        {"Space", [this] { Press(Qt::Key_Space); }},
        {"Enter", [this] { Press(Qt::Key_Return); }},
        {"Escape", [this] { Press(Qt::Key_Escape); }},
        {"a click on OK", [this] { Click(Screen->Panel.BtnOk); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        screen.Criterion->setFocus();
        RunBatch(screen.Panel, run.Of(2));
        // The pause between the steps took the window's activation; the window manager gives it back.
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        ASSERT_TRUE(screen.Panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), screen.Panel.BtnOk);
        for (Qt::Key key :
             {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Delete, Qt::Key_A, Qt::Key_F5})
            Press(key);
        for (QWidget* widget : {static_cast<QWidget*>(screen.Criterion), static_cast<QWidget*>(screen.Remedial),
                                static_cast<QWidget*>(screen.Behind), Shell("BtnFind"), Shell("BtnMenu2")})
            Click(widget);
        // The reports' menu, opened behind the panel, would have freed the screen.
        ASSERT_EQ(Window.CurrentMenu()->SubFrame(), &screen);
        EXPECT_EQ(Window.ModuleCaption(), "ผลการประเมิน");
        // Keys sent to the boxes themselves, as from a control that passed them on, go nowhere either.
        QTest::keyClick(screen.Criterion, Qt::Key_B);
        QTest::keyClick(screen.Remedial, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), screen.Panel.BtnOk);
        EXPECT_TRUE(screen.Panel.isVisible());
        EXPECT_EQ(screen.Criterion->text(), "เกณฑ์ 1");
        EXPECT_FALSE(screen.Remedial->isChecked());
        EXPECT_EQ(screen.Pressed, 0);
        EXPECT_EQ(screen.Found, 0);
        // The window's close, as the window manager's (Alt+F4), is refused as behind a modal dialog.
        EXPECT_FALSE(Window.close());
        EXPECT_TRUE(Window.isVisible());
        EXPECT_TRUE(screen.Panel.isVisible());

        way.Close();
        EXPECT_FALSE(screen.Panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), screen.Criterion);
        Click(screen.Behind);
        EXPECT_EQ(screen.Pressed, 1);
        Press(Qt::Key_F5);
        Click(Shell("BtnFind"));
        EXPECT_EQ(screen.Found, 2);
        screen.Pressed = screen.Found = 0;
    }
    EXPECT_TRUE(Window.close());
}

TEST(Batches, AnErrorStopsTheRunAndReachesTheCaller)
{
    BatchRun run;
    EXPECT_THROW(RunBatch(run.Panel, run.Of(3, -1, 0)), Error);
    EXPECT_EQ(run.Ran, (std::vector<int>{0}));
    EXPECT_EQ(run.Panel.LabelStatus->text(), "การนำเข้าหยุดที่แฟ้ม ก1.xls (1 จาก 3)");
    EXPECT_EQ(run.Panel.ProgressBar->value(), 0);
}

TEST(Batches, AnEmptyBatchFinishesAtOnce)
{
    BatchRun run;
    const BatchOutcome outcome = RunBatch(run.Panel, run.Of(0));
    EXPECT_TRUE(run.Ran.empty());
    EXPECT_EQ(outcome.Done, 0);
    EXPECT_EQ(run.Panel.ProgressBar->maximum(), 0);
    EXPECT_EQ(run.Panel.LabelStatus->text(), "นำเข้าเสร็จสิ้น");
}

} // namespace
} // namespace pelorin
