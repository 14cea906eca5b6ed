#include "reports/framework/FittedRows.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"

#include <QTextLayout>
#include <cmath>
#include <optional>
#include <tuple>

namespace pelorin {
namespace {

// Rules and texts compare within this, in millimetres.
constexpr double Near = 0.01;
// Widths compare within a hair, so that a name that exactly fills its cell stays on its line.
constexpr double Hair = 1e-6;

bool Fits(const Printing& printing, const Item& item)
{
    return TextSize(printing.TextOf(item), printing.FontOf(item)).width() <= item.Box.width() + Hair;
}

/// Whether the item is a text that GrowWithTexts and GrowTwoLines lay out.
bool Grows(const Item& item)
{
    return item.Type == Item::Kind::Text && item.Visible && item.Angle == 0;
}

/// Lets the text be set smaller to fit its cell down to the legible size of its font, and break into lines below
/// its cell's foot; gives the height of its lines, 0 for no text.
double LinesOf(Item& item, const Printing& p, const Font& reportFont)
{
    item.MinPoints = std::max(item.MinPoints, LegiblePoints(item.Style.Over(reportFont)));
    item.Grow = true;
    const QString text = p.TextOf(item);
    const TextFit fit = p.FitOf(item);
    // One as wide as it reads stands on its line, unless it must take more.
    item.Wrap = !item.AutoSize || fit.Wrap;
    if (text.isEmpty())
        return 0;
    return TextSize(text, fit.Font, item.Box.width()).height();
}

/// The top and foot of a text's ink as it prints in its cell, from the cell's top; nothing for a text of no ink.
std::optional<std::pair<double, double>> InkOf(const Item& item, const Printing& p, double lines)
{
    const QString text = p.TextOf(item);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const TextFit fit = p.FitOf(item);
    QRectF box = item.Box;
    box.setHeight(std::max(box.height(), lines));
    if (item.AutoSize && !fit.Wrap)
        box.setWidth(TextSize(text, fit.Font).width());
    const std::vector<QRectF> inks = LineInks(ShapeText({box, text, fit.Font, item.Align, item.Wrap || fit.Wrap}));
    if (inks.empty())
        return std::nullopt;
    return std::pair{inks.front().top(), inks.back().bottom()};
}

} // namespace

FollowRules::FollowRules(const Band& row, Uprights uprights, double footRule)
    : Height_(row.Height), Uprights_(uprights), FootRule_(footRule)
{
    for (std::size_t at = 0; at < row.Items.size(); ++at) {
        const Item& item = row.Items[at];
        if (item.Type != Item::Kind::Line && item.Type != Item::Kind::Rect)
            continue;
        const bool line = item.Type == Item::Kind::Line;
        const bool upright = item.Type == Item::Kind::Rect || std::abs(item.Box.width()) < Near;
        const bool level = line && std::abs(item.Box.height()) < Near;
        const bool follows =
            uprights == Uprights::Overhanging
                ? line && (upright || (level && item.Box.top() > 0))
                : (upright && std::abs(item.Box.top()) < Near && std::abs(item.Box.bottom() - Height_) < Near) ||
                      (level && std::abs(item.Box.top() - (Height_ - footRule)) < Near);
        if (follows)
            Rules_.emplace_back(at, item.Box);
    }
}

void FollowRules::Stretch(Band& row, double height) const
{
    row.Height = height;
    const double grown = height - Height_;
    for (const auto& [at, box] : Rules_) {
        Item& rule = row.Items[at];
        rule.Box = box;
        // A whole-height rule ends on the row's foot exactly.
        const bool whole = Uprights_ == Uprights::WholeHeight;
        if (std::abs(box.height()) < Near)
            rule.Box.moveTop(whole ? height - FootRule_ : box.top() + grown);
        else
            rule.Box.setBottom(whole ? height : box.bottom() + grown);
    }
}

void FitDotValues(Band& band, std::size_t first, const Font& font)
{
    for (std::size_t at = first; at < band.Items.size(); ++at)
        if (Item& value = band.Items[at]; value.Source) {
            // The dots end short of their box by up to a dot's width: the value keeps within them.
            value.Box.setRight(value.Box.right() - 1);
            value.Fitted(LegiblePoints(font));
        }
}

void GrowWithTexts(Band& band, const Font& reportFont)
{
    const double height = band.Height;
    band.BeforePrint = [height, rules = FollowRules(band), reportFont, previous = band.BeforePrint](Band& b,
                                                                                                    Printing& p) {
        if (previous)
            previous(b, p);
        double grown = height;
        for (Item& item : b.Items) {
            if (!Grows(item))
                continue;
            // The text's lines stand from the top of its cell, and keep the room the row leaves below the cell.
            if (const double lines = LinesOf(item, p, reportFont); lines > 0)
                grown = std::max(grown, item.Box.top() + lines + std::max(0.0, height - item.Box.bottom()));
        }
        rules.Stretch(b, grown);
    };
}

void GrowTwoLines(Band& band, const Font& reportFont, const TwoLines& lines)
{
    const double height = band.Height;
    // Each row starts from the cells as the row was drawn.
    std::vector<std::pair<QRectF, bool>> cells;
    for (const Item& item : band.Items)
        cells.emplace_back(item.Box, item.AutoSize);
    band.BeforePrint = [=, rules = FollowRules(band, Uprights::WholeHeight, lines.FootRule),
                        previous = band.BeforePrint](Band& b, Printing& p) {
        for (std::size_t at = 0; at < b.Items.size(); ++at)
            std::tie(b.Items[at].Box, b.Items[at].AutoSize) = cells[at];
        if (previous)
            previous(b, p);
        rules.Stretch(b, height);

        enum class Line { Upper, Lower, Between, Rest };
        struct Laid {
            Item* Text;
            Line On;
            double Lines;
            std::optional<std::pair<double, double>> Ink;
        };
        std::vector<Laid> texts;
        for (Item& item : b.Items) {
            if (!Grows(item))
                continue;
            const Line on = lines.Upper.contains(item.Name)     ? Line::Upper
                            : lines.Lower.contains(item.Name)   ? Line::Lower
                            : lines.Between.contains(item.Name) ? Line::Between
                                                                : Line::Rest;
            const double taken = LinesOf(item, p, reportFont);
            // A value on lines stands in its cell as wide as the cell, however wide it reads.
            if (taken > 0 && p.FitOf(item).Wrap)
                item.AutoSize = false;
            texts.push_back({&item, on, taken, InkOf(item, p, taken)});
        }

        // The lower line goes down by the lines the upper values take beyond their first, and further where the
        // ink of a value over one of its values would still reach into it by more than a hair.
        constexpr double Touch = 0.05;
        double down = 0;
        for (const Laid& upper : texts) {
            if (upper.On != Line::Upper || upper.Lines <= 0)
                continue;
            down = std::max(down, upper.Lines - TextSize(u"ก"_qs, p.FontOf(*upper.Text)).height());
            for (const Laid& lower : texts) {
                if (lower.On != Line::Lower || !upper.Ink || !lower.Ink)
                    continue;
                const QRectF &above = upper.Text->Box, &below = lower.Text->Box;
                // An opaque text's ground hides whatever its cell covers.
                const double inkTop = lower.Text->Background.isValid() ? 0 : lower.Ink->first;
                if (above.left() < below.right() && below.left() < above.right())
                    down = std::max(down, above.top() + upper.Ink->second - Touch - below.top() - inkTop);
            }
        }
        // The row holds the lower line's values on the lines they take, and the rest as GrowWithTexts does.
        double grown = height + down;
        for (const Laid& each : texts) {
            if (each.Lines <= 0)
                continue;
            const Item& item = *each.Text;
            if (each.On == Line::Lower) {
                const double one = TextSize(u"ก"_qs, p.FontOf(item)).height();
                grown = std::max(grown, height + down + each.Lines - one);
            } else if (each.On == Line::Rest) {
                grown = std::max(grown, item.Box.top() + each.Lines + std::max(0.0, height - item.Box.bottom()));
            }
        }
        if (lines.WholeRows && height > 0)
            grown = height * std::ceil(grown / height - Hair);
        for (const Laid& each : texts) {
            Item& item = *each.Text;
            if (each.On == Line::Lower || each.On == Line::Between) {
                item.Box.translate(0, down);
            } else if (each.On == Line::Rest && lines.CentreTheRest) {
                // As far towards the middle as its own lines leave it room.
                const double needs = item.Box.top() + each.Lines + std::max(0.0, height - item.Box.bottom());
                item.Box.translate(0, std::max(0.0, std::min((grown - height) / 2, grown - needs)));
            }
            if (each.Lines > item.Box.height())
                item.Box.setHeight(each.Lines);
        }
        rules.Stretch(b, grown);
    };
}

void StackLongNames(Report& report, double minPoints, const NameStack& stack)
{
    Band& detail = report.Detail;
    const double height = detail.Height;
    const QRectF first = detail["FirstName"].Box, last = detail["LastName"].Box;
    const double top = stack.Top.value_or(first.top());
    const double room = stack.Height.value_or(height - 2 * first.top());
    detail.BeforePrint = [=, rules = FollowRules(detail, stack.Rules), previous = detail.BeforePrint](Band& band,
                                                                                                      Printing& p) {
        Item& firstName = band["FirstName"];
        Item& lastName = band["LastName"];
        firstName.Box = first, lastName.Box = last;
        if (previous)
            previous(band, p);
        rules.Stretch(band, height);
        if (p.FontOf(firstName).Points >= minPoints && Fits(p, firstName) && Fits(p, lastName))
            return;

        const double left = firstName.Box.left(), width = lastName.Box.right() - left;
        Item unshared = firstName;
        unshared.Style.Points.reset();
        Font font = p.FontOf(unshared);
        const auto wider = [&](const QString& text) { return TextSize(text, font).width() > width + Hair; };
        const auto taller = [&] { return stack.WithinHeight && 2 * TextSize("ก", font).height() > room; };
        while (font.Points > minPoints && (wider(p.TextOf(firstName)) || wider(p.TextOf(lastName)) || taller()))
            font.Points = std::max(minPoints, font.Points - 0.5);
        const double line = TextSize("ก", font).height();
        for (Item* name : {&firstName, &lastName}) {
            name->Style.Points = font.Points;
            name->MinPoints = minPoints;
            name->Box = QRectF(left, top + (name == &lastName ? line : 0), width, line);
        }
        rules.Stretch(band, height + std::max(0.0, 2 * line - room));
    };
}

void CentreOnFirstLine(Report& report, QAnyStringView name)
{
    Item& item = report.Detail[name];
    item.Box.setHeight(TextSize("ก", item.Style.Over(report.Font)).height());
    item.Align = (item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

} // namespace pelorin
