#include "core/frames/PanelLook.h"

#include <QApplication>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

// The name stands on one line where it fits, its last name on a second line where it does not, and a label cleared
// (a code that finds nobody) stays clear as the window is resized.
TEST(NameLabel, TakesASecondLineOnlyWhereTheNameDoesNotFitAndStaysClearOnceCleared)
{
    NameLabel label;
    label.SetName("สมชาย", "ประเสริฐวงศ์");
    const int line = label.fontMetrics().horizontalAdvance("สมชาย  ประเสริฐวงศ์");
    label.resize(line + 10, 40);
    label.show();
    QApplication::processEvents();
    EXPECT_EQ(label.text(), "สมชาย  ประเสริฐวงศ์");
    label.resize(line - 10, 40);
    QApplication::processEvents();
    EXPECT_EQ(label.text(), "สมชาย\nประเสริฐวงศ์");
    EXPECT_LE(label.sizeHint().width(), line - 10);

    label.clear();
    label.resize(line + 10, 40);
    QApplication::processEvents();
    EXPECT_EQ(label.text(), "");
    label.SetName("สมหญิง", "ใจดี");
    EXPECT_EQ(label.text(), "สมหญิง  ใจดี");

    // The caption that stands before anyone is chosen stays too.
    NameLabel waiting("ชื่อ - สกุล");
    waiting.resize(200, 40);
    waiting.show();
    QApplication::processEvents();
    EXPECT_EQ(waiting.text(), "ชื่อ - สกุล");
}

} // namespace
} // namespace pelorin
