/*
 * Places its items from left to right and starts a new line where the next item would pass the
 * right edge. Arrange is the single walk behind both measuring and placing: heightForWidth runs it
 * without moving anything, setGeometry runs it to move the items. Items_ owns the layout items,
 * and takeAt hands that ownership to its caller.
 */
#include "platform/pivot/PivotFlowLayout.h"

#include <QWidget>

namespace pelorin {

PivotFlowLayout::PivotFlowLayout(QWidget* parent) : QLayout(parent) {}

PivotFlowLayout::~PivotFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void PivotFlowLayout::addItem(QLayoutItem* item)
{
    Items_.append(item);
}

void PivotFlowLayout::InsertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    Items_.insert(std::clamp<qsizetype>(index, 0, Items_.size()), new QWidgetItem(widget));
    invalidate();
}

QLayoutItem* PivotFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < Items_.size() ? Items_[index] : nullptr;
}

QLayoutItem* PivotFlowLayout::takeAt(int index)
{
    return index >= 0 && index < Items_.size() ? Items_.takeAt(index) : nullptr;
}

QSize PivotFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : Items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void PivotFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int PivotFlowLayout::Arrange(const QRect& rect, bool move) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing() < 0 ? 3 : spacing();
    int x = area.x(), y = area.y(), line = 0;
    for (QLayoutItem* item : Items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // right() is the last pixel inside, hence the + 1: in an area 100 wide from 0, an item 47
        // wide at x 53 still fits and one of 48 wraps. The first test keeps an item wider than the
        // area from leaving an empty line above itself.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += line + gap;
            line = 0;
        }
        if (move)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        line = std::max(line, size.height());
    }
    return y + line - rect.y() + contentsMargins().bottom();
}

} // namespace pelorin
