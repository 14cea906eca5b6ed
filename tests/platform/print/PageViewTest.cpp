/*
 * Grabs the widget as an image and samples its pixels, at a fixed zoom and then fitted to the
 * widget.
 */
#include "platform/print/PageView.h"
#include "support/Printers.h"

#include <QImage>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(PageView, ShowsThePageAtItsZoom)
{
    Page page{QSizeF(100, 50), {}};
    page.Marks.push_back(RectMark{QRectF(50, 0, 50, 50), 0, Qt::NoPen, Qt::black, Qt::black});
    PageView view;
    view.SetPages({page, page});
    // Past the last of two pages, the view stops at page 2.
    view.SetPage(5);
    EXPECT_EQ(view.CurrentPage(), 2);

    view.SetZoom(100);
    const double perMm = view.logicalDpiX() / 25.4;
    EXPECT_NEAR(view.width(), 100 * perMm + 16, 1.5);
    const QImage shot = view.grab().toImage();
    const auto grey = [&](double xMm, double yMm) {
        return qGray(shot.pixel(int(8 + xMm * perMm), int(8 + yMm * perMm)));
    };
    EXPECT_GT(grey(25, 25), 200);
    EXPECT_LT(grey(75, 25), 50);

    // Fitted, the whole page shows within the widget.
    view.SetZoom(0);
    // Less 8 pixels on either side, 216 leave 200 for 100 mm: 2 pixels a millimetre, so 150 across
    // falls at 75 mm, in the black half.
    view.resize(216, 400);
    const QImage fitted = view.grab().toImage();
    EXPECT_LT(qGray(fitted.pixel(8 + 150, 8 + 50)), 50);
    EXPECT_GT(qGray(fitted.pixel(8 + 50, 8 + 50)), 200);
}

} // namespace
} // namespace pelorin
