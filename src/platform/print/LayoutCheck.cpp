#include "platform/print/LayoutCheck.h"

#include "platform/print/TextBlock.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace pelorin {
namespace {

/// A text as drawn: the ink of each of its lines, upright from its box's top left corner and in millimetres.
struct Shape {
    std::vector<QRectF> Lines;
    /// The run of dots that a value is written on, when the text holds one; empty otherwise.
    QRectF Dots;
    /// Its lines break a word that is longer than the line.
    bool Broken = false;
};

/// A run of three dots or more, or of ellipses: a writing line.
const QRegularExpression DotRun(R"([.]{3,}|…+[.…]*)");

Shape ShapeOf(const TextMark& mark)
{
    const ShapedText shaped = ShapeText(mark);
    const QTextLayout& layout = *shaped.Layout;
    Shape shape;
    shape.Lines = LineInks(shaped);
    if (mark.Wrap && layout.lineCount() > 1) {
        const double width = mark.Angle == 90 || mark.Angle == 270 ? mark.Box.height() : mark.Box.width();
        shape.Broken = WrapText(mark.Text, mark.Font, width) != WrapText(mark.Text, mark.Font, width, true);
    }
    if (mark.Angle == 0 && layout.lineCount() == 1 && !shape.Lines.empty()) {
        const QRegularExpressionMatch dots = DotRun.match(layout.text());
        if (dots.hasMatch()) {
            const QTextLine line = layout.lineAt(0);
            const double left = line.cursorToX(int(dots.capturedStart())) / LayoutPerMm;
            const double right = line.cursorToX(int(dots.capturedEnd())) / LayoutPerMm;
            shape.Dots = QRectF(left, shape.Lines[0].top(), right - left, shape.Lines[0].height());
        }
    }
    return shape;
}

/// Each distinct text is shaped once: a list repeats its captions and rules page after page.
Shape Shaped(const TextMark& mark)
{
    static QHash<QString, Shape> shapes;
    QString key = mark.Text;
    key += QChar(0x1F) + QString::number(quintptr(&*mark.Font), 16) + QChar(mark.Wrap ? 'w' : '-') +
           QString::number(mark.Angle) + QChar(0x1F) + QString::number(int(mark.Align)) + QChar(0x1F) +
           QString::number(mark.Box.width()) + QChar(0x1F) + QString::number(mark.Box.height());
    if (const auto found = shapes.constFind(key); found != shapes.constEnd())
        return *found;
    if (shapes.size() > 20000)
        shapes.clear();
    return *shapes.insert(key, ShapeOf(mark));
}

/// `upright`, a part of the mark's upright box, where it lies on the page.
QRectF OnPage(const TextMark& mark, const QRectF& upright)
{
    const QRectF& box = mark.Box;
    // Turned as the painter turns it: 90 reads upwards from the box's bottom left, 270 downwards from its top right.
    if (mark.Angle == 90)
        return {QPointF(box.left() + upright.top(), box.bottom() - upright.right()), upright.size().transposed()};
    if (mark.Angle == 270)
        return {QPointF(box.right() - upright.bottom(), box.top() + upright.left()), upright.size().transposed()};
    return upright.translated(box.topLeft());
}

struct Text {
    const TextMark* Mark;
    std::size_t Order;
    Shape Form;
    std::vector<QRectF> Lines;
    QRectF Ink;
    QRectF Dots;
};

struct Rule {
    QPointF From;
    QPointF To;
    std::size_t Order;
    Qt::PenStyle Style;
    /// Half the pen's width: the rule's ink on either side of its line.
    double Half;
};

QString Mm(double value)
{
    return QString::number(value, 'f', 1);
}

/// The part of the segment that passes through `box`, by the clipping of Liang and Barsky: its ends as fractions of
/// the way from `from` to `to`; none when it misses the box.
std::optional<std::pair<double, double>> Clipped(QPointF from, QPointF to, const QRectF& box)
{
    double enter = 0, leave = 1;
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x() - box.left(), box.right() - from.x(), from.y() - box.top(), box.bottom() - from.y()};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0) {
            if (q[side] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter >= leave)
        return std::nullopt;
    return std::pair{enter, leave};
}

/// Whether `ink` lies within the run of dots `dots` from side to side: a value written on its leader.
bool OnDots(const QRectF& ink, const QRectF& dots, double hair)
{
    return !dots.isEmpty() && ink.left() >= dots.left() - hair && ink.right() <= dots.right() + hair;
}

class PageCheck {
public:
    PageCheck(const Page& page, int number, const LayoutRules& rules, std::vector<LayoutFinding>& out)
        : Page_(page), Number_(number), Rules_(rules), Out_(out)
    {
    }

    void Run()
    {
        Gather();
        for (const Text& text : Texts_) {
            Size(text);
            Margin(text);
            Overflow(text);
            Outside(text);
            if (text.Form.Broken)
                Add(text, LayoutFinding::Kind::Broken, "a word broken across its lines");
            Struck(text);
        }
        Overlaps();
    }

private:
    void Add(const Text& text, LayoutFinding::Kind kind, QString detail)
    {
        Out_.push_back({Number_, kind, text.Ink, text.Mark->Text, std::move(detail)});
    }

    void Gather()
    {
        for (std::size_t order = 0; order < Page_.Marks.size(); ++order) {
            const Mark& mark = Page_.Marks[order];
            if (const auto* text = std::get_if<TextMark>(&mark)) {
                if (text->Text.trimmed().isEmpty() || text->Font->Color.alpha() == 0)
                    continue;
                Shape shape = Shaped(*text);
                if (shape.Lines.empty())
                    continue;
                Text each{text, order, std::move(shape), {}, {}, {}};
                for (const QRectF& line : each.Form.Lines) {
                    each.Lines.push_back(OnPage(*text, line));
                    each.Ink |= each.Lines.back();
                }
                if (!each.Form.Dots.isEmpty())
                    each.Dots = OnPage(*text, each.Form.Dots);
                Texts_.push_back(std::move(each));
            } else if (const auto* line = std::get_if<LineMark>(&mark)) {
                if (line->Style != Qt::NoPen && line->Color.alpha() > 0)
                    Marked_.push_back({line->From, line->To, order, line->Style, line->Width / 2});
            } else if (const auto* rect = std::get_if<RectMark>(&mark)) {
                if (rect->Fill.isValid() && rect->Fill.alpha() == 255)
                    Fills_.push_back({rect->Box, order});
                if (rect->Style == Qt::NoPen || rect->Color.alpha() == 0)
                    continue;
                const QRectF& box = rect->Box;
                const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
                for (int side = 0; side < 4; ++side)
                    Marked_.push_back({corners[side], corners[(side + 1) % 4], order, rect->Style, rect->Width / 2});
            }
        }
    }

    void Size(const Text& text)
    {
        const Font& font = *text.Mark->Font;
        const double printed = font.Points * ChooseFont(font.Family).Scale;
        constexpr double Rounding = 1e-6;
        if (printed < Rules_.LeastPoints - Rounding)
            Add(text, LayoutFinding::Kind::Small, QString("set at %1 pt").arg(printed, 0, 'f', 1));
        else if (text.Mark->Shrunk && printed < Rules_.LeastFittedPoints - Rounding)
            Add(text, LayoutFinding::Kind::Small, QString("shrunk to %1 pt").arg(printed, 0, 'f', 1));
    }

    void Margin(const Text& text)
    {
        const QRectF paper(QPointF(), Page_.Paper);
        const double m = Rules_.PaperMargin, hair = Rules_.Hair;
        const QRectF& ink = text.Ink;
        const double beyond =
            std::max({-ink.left(), ink.right() - paper.width(), -ink.top(), ink.bottom() - paper.height()});
        if (beyond > hair) {
            Add(text, LayoutFinding::Kind::Margin, QString("off the paper by %1 mm").arg(Mm(beyond)));
            return;
        }
        const double into = std::max(
            {m - ink.left(), ink.right() - (paper.width() - m), m - ink.top(), ink.bottom() - (paper.height() - m)});
        if (into > hair)
            Add(text, LayoutFinding::Kind::Margin, QString("%1 mm into the paper's margin").arg(Mm(into)));
    }

    void Overflow(const Text& text)
    {
        // One line may stand a little out of a tight box; a text of lines must keep them within it.
        const std::vector<QRectF>& lines = text.Form.Lines;
        if (lines.size() < 2 || text.Mark->Angle != 0)
            return;
        const double height = text.Mark->Box.height(), hair = Rules_.Hair;
        const double below = lines.back().bottom() - height, above = -lines.front().top();
        if (below > hair)
            Add(text, LayoutFinding::Kind::Overflow,
                QString("%1 lines, %2 mm below its box").arg(lines.size()).arg(Mm(below)));
        else if (above > hair)
            Add(text, LayoutFinding::Kind::Overflow,
                QString("%1 lines, %2 mm above its box").arg(lines.size()).arg(Mm(above)));
    }

    void Outside(const Text& text)
    {
        const TextMark& mark = *text.Mark;
        const double width = mark.Angle == 90 || mark.Angle == 270 ? mark.Box.height() : mark.Box.width();
        double left = 0, right = 0;
        for (const QRectF& line : text.Form.Lines) {
            left = std::max(left, -line.left());
            right = std::max(right, line.right() - width);
        }
        if (left > Rules_.Bearing)
            Add(text, LayoutFinding::Kind::Outside, QString("%1 mm past its box's left edge").arg(Mm(left)));
        else if (right > Rules_.Bearing)
            Add(text, LayoutFinding::Kind::Outside, QString("%1 mm past its box's right edge").arg(Mm(right)));
    }

    void Struck(const Text& text)
    {
        const double hair = Rules_.Hair;
        const bool opaque = text.Mark->Background.isValid();
        for (const Rule& rule : Marked_) {
            // An opaque text covers the rules drawn before it.
            if (opaque && rule.Order < text.Order)
                continue;
            // A rule meets a line whose ink it reaches, at any edge; and one whose ink comes within a touch under the
            // line's is one that the line rests on.
            const double under = Rules_.Touch + rule.Half;
            for (const QRectF& line : text.Lines) {
                const auto part = Clipped(rule.From, rule.To, line.adjusted(-rule.Half, -rule.Half, rule.Half, under));
                if (!part || Covered(rule, *part))
                    continue;
                const bool level = std::abs(rule.From.y() - rule.To.y()) < hair;
                const double left = std::min(rule.From.x(), rule.To.x()), right = std::max(rule.From.x(), rule.To.x());
                // A value written on its dotted line: the dots run under the lower half of its ink.
                if (rule.Style == Qt::DotLine && level && rule.From.y() >= line.center().y() &&
                    line.left() >= left - hair && line.right() <= right + hair)
                    continue;
                Add(text, LayoutFinding::Kind::Struck,
                    QString("by the %1 from %2, %3 to %4, %5 mm")
                        .arg(level                                          ? "rule"
                             : std::abs(rule.From.x() - rule.To.x()) < hair ? "upright"
                                                                            : "line")
                        .arg(Mm(rule.From.x()), Mm(rule.From.y()), Mm(rule.To.x()), Mm(rule.To.y())));
                return;
            }
        }
    }

    /// Whether a box filled after the rule was drawn covers the part of it from `part.first` to `part.second` of its
    /// length: a band painted over the rules of the page under it hides them there.
    bool Covered(const Rule& rule, std::pair<double, double> part) const
    {
        const QPointF along = rule.To - rule.From;
        const QPointF a = rule.From + along * part.first, b = rule.From + along * part.second;
        const double hair = Rules_.Hair;
        return std::ranges::any_of(Fills_, [&](const std::pair<QRectF, std::size_t>& fill) {
            const QRectF box = fill.first.adjusted(-hair, -hair, hair, hair);
            return fill.second > rule.Order && box.contains(a) && box.contains(b);
        });
    }

    void Overlaps()
    {
        struct Piece {
            std::size_t Text;
            QRectF Ink;
        };
        std::vector<Piece> pieces;
        for (std::size_t index = 0; index < Texts_.size(); ++index)
            for (const QRectF& line : Texts_[index].Lines)
                pieces.push_back({index, line});
        std::ranges::sort(pieces, {}, [](const Piece& piece) { return piece.Ink.top(); });
        const double hair = Rules_.Hair;
        std::set<std::pair<std::size_t, std::size_t>> met;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && pieces[j].Ink.top() < pieces[i].Ink.bottom() - hair; ++j) {
                const Piece &a = pieces[i], &b = pieces[j];
                if (a.Text == b.Text)
                    continue;
                const QRectF both = a.Ink & b.Ink;
                if (both.width() <= hair || both.height() <= hair)
                    continue;
                const Text &first = Texts_[std::min(a.Text, b.Text)], &second = Texts_[std::max(a.Text, b.Text)];
                const QRectF& firstInk = a.Text < b.Text ? a.Ink : b.Ink;
                const QRectF& secondInk = a.Text < b.Text ? b.Ink : a.Ink;
                if (OnDots(secondInk, first.Dots, hair) || OnDots(firstInk, second.Dots, hair))
                    continue;
                // A caption laid opaque over the start of its dots hides them there.
                if (!first.Dots.isEmpty() && second.Mark->Background.isValid())
                    continue;
                if (met.emplace(std::min(a.Text, b.Text), std::max(a.Text, b.Text)).second)
                    Add(first, LayoutFinding::Kind::Overlap, QString("under \"%1\"").arg(second.Mark->Text));
            }
        }
    }

    const Page& Page_;
    int Number_;
    const LayoutRules& Rules_;
    std::vector<LayoutFinding>& Out_;
    std::vector<Text> Texts_;
    std::vector<Rule> Marked_;
    std::vector<std::pair<QRectF, std::size_t>> Fills_;
};

} // namespace

std::vector<LayoutFinding> CheckLayout(const Pages& pages, const LayoutRules& rules)
{
    std::vector<LayoutFinding> findings;
    for (std::size_t index = 0; index < pages.size(); ++index)
        PageCheck(pages[index], int(index + 1), rules, findings).Run();
    return findings;
}

QString Describe(const LayoutFinding& finding)
{
    static const char* const Kinds[] = {"overlap", "struck", "overflow", "margin", "small", "broken", "outside"};
    QString text = finding.Text;
    text.replace('\n', ' ');
    return QString("page %1\t%2, %3 mm\t%4\t\"%5\"\t%6")
        .arg(finding.Page)
        .arg(Mm(finding.Where.left()), Mm(finding.Where.top()), Kinds[int(finding.What)], text, finding.Detail);
}

} // namespace pelorin
