#include "core/frames/ProgressPanel.h"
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

// While the panel is up after its work, the screen's boxes under it take no key and no click; Enter, Escape, Space
// and the first click on OK each close it, and the screen then takes keys and clicks again where it left off.
TEST(Batches, NothingBehindTheShownPanelTakesKeysOrClicksAndItClosesByKeyOrAtTheFirstClick)
{
    BatchRun run;
    auto* criterion = new QLineEdit("เกณฑ์ 1", &run.Screen);
    auto* remedial = new QCheckBox("มีการเปิดให้ซ่อม", &run.Screen);
    auto* behind = new QPushButton("ส่งออก", &run.Screen);
    criterion->setGeometry(10, 10, 200, 24);
    remedial->setGeometry(10, 40, 200, 24);
    behind->setGeometry(10, 70, 100, 24);
    int pressed = 0;
    QObject::connect(behind, &QPushButton::clicked, [&pressed] { ++pressed; });
    run.Screen.resize(800, 600);
    run.Screen.show();
    run.Screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run.Screen));

    const struct {
        const char* Way;
        std::function<void(ProgressPanel&)> Close;
    } ways[] = {
        {"Space", [](ProgressPanel&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }},
        {"Enter", [](ProgressPanel&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Escape", [](ProgressPanel&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"a click on OK", [](ProgressPanel& panel) { QTest::mouseClick(panel.BtnOk, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        criterion->setFocus();
        RunBatch(run.Panel, run.Of(2));
        // The pause between the steps took the window's activation; the window manager gives it back.
        run.Screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&run.Screen));
        ASSERT_TRUE(run.Panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), run.Panel.BtnOk);
        for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Delete, Qt::Key_A})
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        for (QWidget* widget : std::initializer_list<QWidget*>{criterion, remedial, behind})
            QTest::mouseClick(widget, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), run.Panel.BtnOk);
        EXPECT_TRUE(run.Panel.isVisible());
        EXPECT_EQ(criterion->text(), "เกณฑ์ 1");
        EXPECT_FALSE(remedial->isChecked());
        EXPECT_EQ(pressed, 0);

        way.Close(run.Panel);
        EXPECT_FALSE(run.Panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), criterion);
        QTest::mouseClick(behind, Qt::LeftButton);
        EXPECT_EQ(pressed, 1);
        pressed = 0;
    }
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
