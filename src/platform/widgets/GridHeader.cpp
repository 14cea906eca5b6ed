#include "platform/widgets/GridHeader.h"

#include "platform/widgets/DataModel.h"
#include "platform/widgets/Look.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace pelorin {
namespace {

/// The most lines a caption takes; what a narrower column leaves of it is cut on the last.
constexpr int MostLines = 3;

/// `pieces` packed greedily into lines no wider than `room`, where the pieces allow it.
QStringList Packed(const QStringList& pieces, const QFontMetrics& metrics, int room)
{
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + ' ' + piece) > room) {
            lines << line;
            line.clear();
        }
        line += line.isEmpty() ? piece : ' ' + piece;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

/// The pieces between which the line breaker may break `text`: its words, Thai ones found by their dictionary.
QStringList Words(const QString& text)
{
    QStringList words;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0; from = to, to = breaks.toNextBoundary())
        words << text.mid(from, to - from);
    return words;
}

/// The lines a caption is shown on in `room` pixels: broken at its spaces where each part then fits, and otherwise
/// wherever the line breaker may break it, between Thai words too; at most MostLines, the last taking what is left.
QStringList CaptionLines(const QString& caption, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(caption) <= room)
        return {caption};
    QStringList lines = Packed(caption.split(' ', Qt::SkipEmptyParts), metrics, room);
    if (std::ranges::any_of(lines, [&](const QString& line) { return metrics.horizontalAdvance(line) > room; })) {
        lines.clear();
        QString line;
        for (const QString& word : Words(caption)) {
            if (!line.isEmpty() && metrics.horizontalAdvance((line + word).trimmed()) > room) {
                lines << line.trimmed();
                line.clear();
            }
            line += word;
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    if (lines.size() > MostLines) {
        // The last line takes the rest of the caption as it is written.
        qsizetype at = 0;
        for (int line = 0; line < MostLines - 1 && at >= 0; ++line)
            if ((at = caption.indexOf(lines[line], at)) >= 0)
                at += lines[line].size();
        const QString rest = at >= 0 ? caption.mid(at).trimmed() : lines.mid(MostLines - 1).join(' ');
        lines = lines.mid(0, MostLines - 1);
        lines << rest;
    }
    return lines;
}

/// A header of column captions under the captions of their bands: neighbouring columns of one band share one.
class BandHeader : public QHeaderView {
public:
    explicit BandHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::AlignCenter);
        setHighlightSections(false);
        setSectionsMovable(false);
        setStyleSheet(HeaderStyle());
        // A caption wider than its column goes on to further lines, and the header grows to them.
        setTextElideMode(Qt::ElideNone);
    }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        int lines = 1;
        for (int logical = 0; logical < count(); ++logical)
            if (!isSectionHidden(logical))
                lines = std::max(lines, int(Lines(logical).size()));
        size.rheight() += (lines - 1) * fontMetrics().lineSpacing();
        if (HasBands())
            size.rheight() += BandHeight();
        return size;
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logical) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logical);
        option->text = Lines(logical).join('\n');
    }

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
    /// The lines of the caption of column `logical` at its width.
    QStringList Lines(int logical) const
    {
        const QString caption = model() ? model()->headerData(logical, orientation()).toString() : QString();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, sectionSize(logical), height());
        const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
        return CaptionLines(caption, fontMetrics(), room);
    }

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

int CaptionFloor(const QHeaderView& header, const QString& caption)
{
    if (caption.trimmed().isEmpty())
        return 0;
    int widest = 0;
    for (const QString& word : Words(caption))
        widest = std::max(widest, header.fontMetrics().horizontalAdvance(word.trimmed()));
    // What the section's border and padding take.
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, 1000, header.height());
    return widest + 1000 - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

} // namespace pelorin
