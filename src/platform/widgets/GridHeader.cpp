#include "platform/widgets/GridHeader.h"

#include "platform/widgets/DataModel.h"
#include "platform/widgets/Look.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace pelorin {
namespace {

/// A header of column captions under the captions of their bands: neighbouring columns of one band share one.
class BandHeader : public QHeaderView {
public:
    explicit BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::AlignCenter);
        setHighlightSections(false);
        setSectionsMovable(false);
        setStyleSheet(HeaderStyle());
    }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        if (HasBands())
            size.rheight() += BandHeight();
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        if (!HasBands())
            return QHeaderView::paintSection(painter, rect, logical);
        const int band = BandHeight();
        QHeaderView::paintSection(painter, rect.adjusted(0, band, 0, 0), logical);
        // The band's caption is drawn across the whole run of its columns, and shows through this one's part.
        int first = logical;
        int last = logical;
        while (Neighbour(first, -1) >= 0)
            first = Neighbour(first, -1);
        while (Neighbour(last, 1) >= 0)
            last = Neighbour(last, 1);
        const int left = sectionViewportPosition(first);
        const QRect span(left, rect.top(), sectionViewportPosition(last) + sectionSize(last) - left, band);
        painter->save();
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), band));
        painter->fillRect(span, Colours::Header.darker(112));
        painter->setPen(Colours::Header.darker(125));
        painter->drawLine(span.bottomLeft(), span.bottomRight());
        painter->drawLine(span.topRight(), span.bottomRight());
        painter->setPen(Colours::HeaderText);
        painter->drawText(span.adjusted(3, 0, -3, 0), Qt::AlignCenter, BandOf(logical));
        painter->restore();
    }

private:
    const DataModel* Data() const { return dynamic_cast<const DataModel*>(model()); }

    QString BandOf(int logical) const { return Data() ? Data()->Column(logical).Band : QString(); }

    bool HasBands() const
    {
        const DataModel* data = Data();
        return data && std::ranges::any_of(data->Columns(), [](const GridColumn& c) { return !c.Band.isEmpty(); });
    }

    int BandHeight() const { return fontMetrics().height() + 6; }

    /// The visible column next to `logical` in the direction `step` when it has the same band; -1 otherwise.
    int Neighbour(int logical, int step) const
    {
        for (int visual = visualIndex(logical) + step; visual >= 0 && visual < count(); visual += step) {
            const int next = logicalIndex(visual);
            if (isSectionHidden(next))
                continue;
            return BandOf(next) == BandOf(logical) ? next : -1;
        }
        return -1;
    }
};

} // namespace

QHeaderView* NewGridHeader(QWidget* parent)
{
    return new BandHeader(parent);
}

} // namespace pelorin
