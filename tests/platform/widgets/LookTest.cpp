#include "platform/widgets/Look.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <malloc.h>

namespace pelorin {
namespace {

/// What the heap has handed out and not had back, in KiB.
double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1024;
}

// In a window with a style sheet, every spin box and drop-down box made and freed left some 800 bytes with Qt for
// the rest of the run: a screen of a hundred such boxes, opened forty times, 3 MiB. Told before the screen goes,
// Qt forgets them with it.
TEST(Look, AScreenOfDateAndDropDownBoxesLeavesNothingWithTheWindowsStyleSheet)
{
    QWidget window;
    window.setStyleSheet("QWidget#Panel { background: #44484F; } QLabel { color: white; }");
    auto* layout = new QVBoxLayout(&window);
    window.show();
    const auto openAndClose = [&] {
        auto* screen = new QWidget;
        auto* boxes = new QVBoxLayout(screen);
        for (int n = 0; n < 30; ++n) {
            auto* choice = new QComboBox;
            choice->addItems({"ก", "ข"});
            boxes->addWidget(choice);
            boxes->addWidget(new QDateEdit);
            boxes->addWidget(new QSpinBox);
        }
        layout->addWidget(screen);
        QApplication::processEvents();
        ForgetStyleOfParts(screen);
        delete screen;
        QApplication::processEvents();
    };
    for (int opening = 1; opening <= 5; ++opening)
        openAndClose();
    const double afterFifth = HeapInUse();
    for (int opening = 6; opening <= 40; ++opening)
        openAndClose();
    // Without the mend, 35 openings of 90 boxes keep some 2.5 MiB.
    EXPECT_NEAR(HeapInUse(), afterFifth, 256) << "KiB of heap in use";
}

} // namespace
} // namespace pelorin
