/*
 * Fits text into the cells of a list's rows by editing the report's detail band. One function
 * settles an item's box at set-up; the other hangs a handler on the band that rebuilds the name
 * boxes, row height and rules as rows print. That handler works from boxes and a height copied at
 * set-up, so the layout must be final before StackLongNames is called.
 */
#include "reports/statistics/FittedRows.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace pelorin {
namespace {

// Widths compare within a hair, so that a name that exactly fills its cell stays on its line.
constexpr double Hair = 1e-6;

bool Fits(const Printing& printing, const Item& item)
{
    return TextSize(printing.TextOf(item), printing.FontOf(item)).width() <= item.Box.width() + Hair;
}

} // namespace

void CentreOnFirstLine(Report& report, QAnyStringView name)
{
    Item& item = report.Detail[name];
    item.Box.setHeight(TextSize("ก", item.Style.Over(report.Font)).height());
    item.Align = (item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

void StackLongNames(Report& report, double minPoints)
{
    Band& detail = report.Detail;
    const double height = detail.Height;
    const QRectF first = detail["FirstName"].Box, last = detail["LastName"].Box;
    // The row's uprights run its whole height and its rule lies along its foot: both follow the row as it grows.
    std::vector<std::size_t> uprights, feet;
    // Positions are kept rather than pointers, because the handler works on the band it is handed.
    for (std::size_t at = 0; at < detail.Items.size(); ++at) {
        const Item& item = detail.Items[at];
        if (item.Type != Item::Kind::Line)
            continue;
        if (item.Box.width() == 0 && item.Box.top() == 0 && std::abs(item.Box.height() - height) < Hair)
            uprights.push_back(at);
        else if (item.Box.height() == 0 && std::abs(item.Box.top() - height) < Hair)
            feet.push_back(at);
    }
    // An earlier handler still runs, after the boxes are reset and before the fit is tested, so
    // the test sees its changes.
    detail.BeforePrint = [=, previous = detail.BeforePrint](Band& band, Printing& p) {
        Item& firstName = band["FirstName"];
        Item& lastName = band["LastName"];
        firstName.Box = first, lastName.Box = last;
        if (previous)
            previous(band, p);
        const auto grow = [&](double to) {
            band.Height = to;
            for (const std::size_t at : uprights)
                band.Items[at].Box.setHeight(to);
            for (const std::size_t at : feet)
                band.Items[at].Box.moveTop(to);
        };
        // Undoes the growth left by an earlier stacked row.
        grow(height);
        if (p.FontOf(firstName).Points >= minPoints && Fits(p, firstName) && Fits(p, lastName))
            return;

        const double left = firstName.Box.left(), width = lastName.Box.right() - left;
        // The copy drops its own size, so the search below starts from the report's size.
        Item unshared = firstName;
        unshared.Style.Points.reset();
        Font font = p.FontOf(unshared);
        const auto wider = [&](const QString& text) { return TextSize(text, font).width() > width + Hair; };
        // Steps down half a point at a time; the clamp keeps 11 from passing a least size of 10.8.
        while (font.Points > minPoints && (wider(p.TextOf(firstName)) || wider(p.TextOf(lastName))))
            font.Points = std::max(minPoints, font.Points - 0.5);
        const double line = TextSize("ก", font).height();
        for (Item* name : {&firstName, &lastName}) {
            name->Style.Points = font.Points;
            name->MinPoints = minPoints;
            name->Box = QRectF(left, first.top() + (name == &lastName ? line : 0), width, line);
        }
        // The gap above the names is repeated below: a top of 1 and lines of 6 need 14.
        grow(std::max(height, 2 * first.top() + 2 * line));
    };
}

} // namespace pelorin
