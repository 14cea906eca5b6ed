#include "people/GridBands.h"

#include "platform/widgets/Grid.h"
#include "platform/widgets/Look.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace pelorin {

GridBands::GridBands(Grid* grid, std::vector<GridBand> bands, QWidget* parent)
    : QWidget(parent), Grid_(grid), Bands_(std::move(bands))
{
    setObjectName("GridBands");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto repaint = [this] { update(); };
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize GridBands::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

QString GridBands::CaptionOver(int column) const
{
    int first = 0;
    for (const GridBand& band : Bands_) {
        if (column < first + band.Columns)
            return band.Caption;
        first += band.Columns;
    }
    return {};
}

void GridBands::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QHeaderView* header = Grid_->horizontalHeader();
    // The grid stands below this row in the same layout; its columns begin where its viewport does.
    const int offset = Grid_->x() - x() + Grid_->viewport()->x();
    const QColor line = Colours::Header.darker(125);
    // Columns scrolled out of the grid leave their bands out of this row too.
    painter.setClipRect(offset, 0, Grid_->viewport()->width(), height());
    int first = 0;
    for (const GridBand& band : Bands_) {
        const int last = first + band.Columns - 1;
        const int left = offset + header->sectionViewportPosition(first);
        const int right = offset + header->sectionViewportPosition(last) + header->sectionSize(last);
        first += band.Columns;
        const QRect area(left, 0, right - left, height());
        painter.fillRect(area, Colours::Header);
        painter.setPen(line);
        painter.drawLine(area.topRight(), area.bottomRight());
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.setPen(Colours::HeaderText);
        painter.drawText(area, Qt::AlignCenter, band.Caption);
    }
}

} // namespace pelorin
