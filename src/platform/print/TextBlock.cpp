#include "platform/print/TextBlock.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <optional>

namespace pelorin {
namespace {

/// `text` laid out in layout units, its lines stacked from 0; returns the height taken. Lines break between words
/// (Thai words as the dictionary finds them), and within a word only where it is longer than the line, unless
/// `wordsWhole` keeps such a word whole and standing out of the line.
double Lay(QTextLayout& layout, const QString& text, const Font& font, double width, Qt::Alignment align,
           bool wordsWhole = false)
{
    QString lines = text;
    lines.replace('\n', QChar::LineSeparator);
    lines.remove('\r');
    layout.setText(lines);
    layout.setFont(LayoutFont(font));
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(width <= 0   ? QTextOption::NoWrap
                       : wordsWhole ? QTextOption::WordWrap
                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 0 ? width : 1e9);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

/// What a measure is remembered by: the text, the font as the pages keep it (once a face, size and style), the width
/// it breaks at. A memo of tens of thousands of texts is held while pages are prepared: its key is kept small.
struct MeasureKey {
    QString Text;
    const Font* Face;
    double WrapWidth;
    bool WordsWhole;

    friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Text, quintptr(key.Face), key.WrapWidth, key.WordsWhole);
}

/// The sizes measured, and the font last measured in: a report measures text after text in one font, which is found
/// among the kept fonts only when it changes.
struct Measures {
    QHash<MeasureKey, QSizeF> Sizes;
    std::optional<Font> LastFont;
    const Font* LastFace = nullptr;

    const Font* Face(const Font& font)
    {
        if (!LastFont || !(*LastFont == font)) {
            LastFont = font;
            LastFace = &*FontRef(font);
        }
        return LastFace;
    }
};

Measures& Measured()
{
    static Measures measured;
    return measured;
}

/// The size of `text` broken to `wrapWidth`, its words kept whole when asked: wider than `wrapWidth` where a word
/// is.
QSizeF Measure(const QString& text, const Font& font, double wrapWidth, bool wordsWhole)
{
    // A report measures the same captions and values on page after page, often more than once a page, and a list
    // that numbers its pages "n/m" every value twice: each text is laid out once. Printing runs on one thread; the
    // memo is emptied before it grows large.
    // A text whose every line is narrower than the width breaks nowhere: it takes the size it takes unbroken,
    // which a value that fits its cell has been measured at already. A hair of room stands for the layout's
    // rounding of widths to its own units.
    if (wrapWidth > 0) {
        const QSizeF unbroken = Measure(text, font, 0, false);
        if (unbroken.width() + 1 / LayoutPerMm < wrapWidth)
            return unbroken;
    }
    Measures& measured = Measured();
    MeasureKey key{text, measured.Face(font), wrapWidth, wordsWhole};
    if (const auto found = measured.Sizes.constFind(key); found != measured.Sizes.constEnd())
        return *found;
    if (measured.Sizes.size() > 50000)
        measured.Sizes.clear();
    QTextLayout layout;
    const double height = Lay(layout, text, font, wrapWidth * LayoutPerMm, Qt::AlignLeft, wordsWhole);
    double width = 0;
    for (int index = 0; index < layout.lineCount(); ++index)
        width = std::max(width, layout.lineAt(index).naturalTextWidth());
    const QSizeF size{width / LayoutPerMm, height / LayoutPerMm};
    measured.Sizes.insert(std::move(key), size);
    return size;
}

} // namespace

void ForgetMeasures()
{
    QHash<MeasureKey, QSizeF>().swap(Measured().Sizes);
}

QSizeF TextSize(const QString& text, const Font& font, double wrapWidth)
{
    return Measure(text, font, wrapWidth, false);
}

double LegiblePoints(const Font& font, double printed)
{
    // In half points, as a text is made smaller; a size that prints at exactly the least stays as it is.
    return std::ceil(printed / ChooseFont(font.Family).Scale * 2 - 1e-6) / 2;
}

TextFit FitText(const QString& text, const Font& font, double minPoints, QSizeF box)
{
    // Sizes compare within a hair, so that a text that exactly fills its box is not made smaller.
    constexpr double Hair = 1e-6;
    TextFit fit{font, false, TextSize(text, font)};
    if (fit.Size.width() <= box.width() + Hair || text.isEmpty())
        return fit;
    const double floor = std::min(font.Points, minPoints > 0 ? minPoints : font.Points);
    // A word wider than the box at the floor, such as a long code, is set smaller still rather than broken, down
    // to the legible size where the floor is above it.
    const double wordFloor = std::min(floor, LegiblePoints(font));
    for (;; fit.Font.Points = std::max(wordFloor, fit.Font.Points - 0.5)) {
        fit.Wrap = false;
        fit.Size = TextSize(text, fit.Font);
        if (fit.Size.width() <= box.width() + Hair)
            return fit;
        // On lines, a size at which every word stands whole within the box; at the floor, lines of whole words
        // taller than the box; at the least size, whatever it takes.
        fit.Wrap = true;
        const QSizeF whole = Measure(text, fit.Font, box.width(), true);
        const bool wordsFit = whole.width() <= box.width() + Hair;
        if ((wordsFit && whole.height() <= box.height() + Hair) || (wordsFit && fit.Font.Points <= floor))
            return fit.Size = whole, fit;
        if (fit.Font.Points <= wordFloor)
            return fit.Size = TextSize(text, fit.Font, box.width()), fit;
    }
}

SharedRoom ShareRoom(const QString& first, const QString& second, const Font& font, double minPoints,
                     std::array<double, 3> leftSplitRight, double gap)
{
    const auto [left, split, right] = leftSplitRight;
    Font at = font;
    const auto wide = [&](const QString& text) { return text.isEmpty() ? 0.0 : TextSize(text, at).width(); };
    if (wide(first) <= split - gap - left && wide(second) <= right - split)
        return {split, font.Points};
    const double room = right - left - gap;
    while (at.Points > minPoints && wide(first) + wide(second) > room)
        at.Points = std::max(minPoints, at.Points - 0.5);
    const double a = wide(first), b = wide(second);
    if (a + b <= room)
        // The second keeps its place where the first leaves it room, and moves only as far as it must.
        return {std::clamp(split, left + a + gap, right - b), at.Points};
    return {left + gap + room * a / (a + b), at.Points, true};
}

QStringList WrapText(const QString& text, const Font& font, double width, bool wordsWhole)
{
    QTextLayout layout;
    Lay(layout, text, font, width * LayoutPerMm, Qt::AlignLeft, wordsWhole);
    QStringList lines;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        lines << layout.text().mid(line.textStart(), line.textLength());
    }
    return lines;
}

ShapedText ShapeText(const TextMark& mark)
{
    // A turned box is laid out as if upright: its height is the line's length.
    QSizeF box = mark.Box.size();
    if (mark.Angle == 90 || mark.Angle == 270)
        box.transpose();
    const double width = box.width() * LayoutPerMm;
    ShapedText shaped{std::make_unique<QTextLayout>()};
    QTextLayout& layout = *shaped.Layout;
    const double height = Lay(layout, mark.Text, mark.Font, mark.Wrap ? width : 0, mark.Align);
    if (mark.Align & Qt::AlignBottom)
        shaped.Top = box.height() * LayoutPerMm - height;
    else if (mark.Align & Qt::AlignVCenter)
        shaped.Top = (box.height() * LayoutPerMm - height) / 2;
    // Without wrapping the lines are laid out unbounded: align them within the box here.
    for (int index = 0; !mark.Wrap && index < layout.lineCount(); ++index) {
        QTextLine line = layout.lineAt(index);
        const double spare = width - line.naturalTextWidth();
        const double x = mark.Align & Qt::AlignRight ? spare : mark.Align & Qt::AlignHCenter ? spare / 2 : 0;
        line.setPosition(QPointF(x, line.position().y()));
        line.setLineWidth(line.naturalTextWidth() + 1);
    }
    return shaped;
}

std::vector<QRectF> LineInks(const ShapedText& shaped)
{
    const QTextLayout& layout = *shaped.Layout;
    std::vector<QRectF> lines;
    for (int index = 0; index < layout.lineCount(); ++index) {
        QRectF ink;
        for (const QGlyphRun& run : layout.lineAt(index).glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> places = run.positions();
            for (qsizetype glyph = 0; glyph < std::min(glyphs.size(), places.size()); ++glyph) {
                const QRectF box = font.boundingRect(glyphs[glyph]);
                if (!box.isEmpty())
                    ink |= box.translated(places[glyph]);
            }
        }
        if (!ink.isEmpty()) {
            ink.translate(0, shaped.Top);
            lines.emplace_back(ink.topLeft() / LayoutPerMm, ink.size() / LayoutPerMm);
        }
    }
    return lines;
}

std::shared_ptr<const QTextDocument> PrintableDocument(const QTextDocument& document, const Font& base, double width)
{
    auto copy = std::shared_ptr<QTextDocument>(document.clone());
    copy->documentLayout()->setPaintDevice(LayoutDevice());
    copy->setDocumentMargin(0);
    copy->setDefaultFont(LayoutFont(base));

    // Every run of text gets the printed face and size of the face it names. The runs are read first, since
    // changing a run's format can merge it with its neighbours.
    struct Run {
        int Position;
        int Length;
        QTextCharFormat Format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            runs.push_back(
                {fragment.fragment().position(), fragment.fragment().length(), fragment.fragment().charFormat()});
    }
    for (auto& [position, length, format] : runs) {
        Font font = base;
        if (const QStringList families = format.fontFamilies().toStringList(); !families.isEmpty())
            font.Family = families.constFirst();
        if (format.fontPointSize() > 0)
            font.Points = format.fontPointSize();
        font.Bold = format.fontWeight() >= QFont::DemiBold;
        font.Italic = format.fontItalic();
        font.Underline = format.fontUnderline();
        const FontChoice choice = ChooseFont(font.Family);
        format.setFontFamilies(QStringList{choice.Family});
        format.setFontPointSize(font.Points * choice.Scale);
        QTextCursor cursor(copy.get());
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    copy->setTextWidth(width * LayoutPerMm);
    return copy;
}

void DrawRich(QPainter& painter, const RichMark& mark)
{
    if (!mark.Document)
        return;
    painter.save();
    if (mark.Background.isValid())
        painter.fillRect(mark.Box, mark.Background);
    painter.translate(mark.Box.topLeft());
    painter.scale(1 / LayoutPerMm, 1 / LayoutPerMm);
    // A rich text of fixed size shows what fits in its box.
    const QRectF clip(0, 0, mark.Box.width() * LayoutPerMm, mark.Box.height() * LayoutPerMm);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    painter.setClipRect(clip, Qt::IntersectClip);
    mark.Document->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace pelorin
