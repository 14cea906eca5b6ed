/*
 * Paints the current page of a list it owns, through PaintPage. Scale turns the zoom, or the
 * widget's size when the zoom is 0, into pixels per millimetre for both the size hint and the
 * painting. Page_ counts from 1, so each lookup takes one off and needs a list that is not empty.
 */
#include "platform/print/PageView.h"

#include "platform/base/Memory.h"
#include "platform/print/Output.h"

#include <QPainter>

namespace pelorin {
namespace {

// Grey around the paper, as on a desk.
constexpr int Border = 8;

} // namespace

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setObjectName("PageView");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

PageView::~PageView()
{
    LetGo();
}

void PageView::SetPages(Pages pages)
{
    LetGo();
    Pages_ = std::move(pages);
    Page_ = 1;
    updateGeometry();
    update();
}

void PageView::LetGo()
{
    if (Pages_.empty())
        return;
    // Swapping with a temporary frees the list's own storage too, which clear() would keep, before
    // the heap is asked to give memory back.
    Pages().swap(Pages_);
    ReturnFreeMemory();
}

void PageView::SetPage(int number)
{
    // The upper bound stays at least 1, as std::clamp needs with no pages.
    Page_ = std::clamp(number, 1, std::max(1, int(Pages_.size())));
    update();
}

void PageView::SetZoom(double percent)
{
    Zoom_ = std::max(0.0, percent);
    updateGeometry();
    adjustSize();
    update();
}

double PageView::Scale() const
{
    const QSizeF paper = Pages_.empty() ? QSizeF(210, 297) : Pages_[size_t(Page_ - 1)].Paper;
    if (Zoom_ > 0)
        return Zoom_ / 100 * logicalDpiX() / 25.4;
    const QSizeF room(std::max(1, width() - 2 * Border), std::max(1, height() - 2 * Border));
    return std::min(room.width() / paper.width(), room.height() / paper.height());
}

QSize PageView::sizeHint() const
{
    // When fitting, Scale follows the widget's size, so a hint made from it would depend on
    // itself.
    if (Zoom_ <= 0 || Pages_.empty())
        return {400, 560};
    const QSizeF paper = Pages_[size_t(Page_ - 1)].Paper * Scale();
    return QSize(int(paper.width()) + 2 * Border, int(paper.height()) + 2 * Border);
}

void PageView::paintEvent(QPaintEvent*)
{
    if (Pages_.empty())
        return;
    const Page& page = Pages_[size_t(Page_ - 1)];
    const double scale = Scale();
    const QSizeF paper = page.Paper * scale;
    QPainter painter(this);
    // Centred across while there is room; a wider page starts at the border.
    const QPointF corner(std::max<double>(Border, (width() - paper.width()) / 2), Border);
    painter.fillRect(QRectF(corner, paper), Qt::white);
    painter.translate(corner);
    // PaintPage works at the device's resolution; the zoom is a scale on top of it.
    painter.scale(scale * 25.4 / logicalDpiX(), scale * 25.4 / logicalDpiY());
    PaintPage(painter, page);
}

} // namespace pelorin
