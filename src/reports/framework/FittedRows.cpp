#include "reports/framework/FittedRows.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"

#include <cmath>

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

} // namespace

FollowRules::FollowRules(const Band& row, Uprights uprights) : Height_(row.Height), Uprights_(uprights)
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
                      (level && std::abs(item.Box.top() - Height_) < Near);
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
            rule.Box.moveTop(whole ? height : box.top() + grown);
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
            if (item.Type != Item::Kind::Text || !item.Visible || item.Angle != 0)
                continue;
            const Font font = item.Style.Over(reportFont);
            item.MinPoints = std::max(item.MinPoints, LegiblePoints(font));
            item.Wrap = item.Grow = true;
            const QString text = p.TextOf(item);
            if (text.isEmpty())
                continue;
            // The text's lines stand from the top of its cell, and keep the room the row leaves below the cell.
            const TextFit fit = p.FitOf(item);
            const double lines = TextSize(text, fit.Font, item.Box.width()).height();
            grown = std::max(grown, item.Box.top() + lines + std::max(0.0, height - item.Box.bottom()));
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
