#include "reports/framework/FittedTexts.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"

#include <cmath>

namespace pelorin {
namespace {

// Rules and texts compare within this, in millimetres.
constexpr double Near = 0.01;

} // namespace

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
    // The rules as the row lays them out at its own height: an upright through the whole row, or the foot.
    std::vector<std::pair<std::size_t, QRectF>> rules;
    for (std::size_t at = 0; at < band.Items.size(); ++at) {
        const Item& item = band.Items[at];
        if (item.Type != Item::Kind::Line && item.Type != Item::Kind::Rect)
            continue;
        const bool upright = (item.Type == Item::Kind::Rect || std::abs(item.Box.width()) < Near) &&
                             std::abs(item.Box.top()) < Near && std::abs(item.Box.bottom() - height) < Near;
        const bool foot = item.Type == Item::Kind::Line && std::abs(item.Box.height()) < Near &&
                          std::abs(item.Box.top() - height) < Near;
        if (upright || foot)
            rules.emplace_back(at, item.Box);
    }
    band.BeforePrint = [height, rules, reportFont, previous = band.BeforePrint](Band& b, Printing& p) {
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
        b.Height = grown;
        for (const auto& [at, box] : rules) {
            Item& rule = b.Items[at];
            rule.Box = box;
            if (std::abs(box.height()) < Near)
                rule.Box.moveTop(grown);
            else
                rule.Box.setBottom(grown);
        }
    };
}

} // namespace pelorin
