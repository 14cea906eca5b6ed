/*
 * Turns a Spot, one element of a form's description, into a print item: its kind picks the item
 * and box, then its size and flags set the style.
 */
#include "reports/graduation/FormSpots.h"

#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"

namespace pelorin::form {

Font FontOf(const Spot& spot)
{
    return {Face, spot.Points, (spot.Flags & Bold) != 0};
}

// The unit scales the box only; Points stays as given.
Item ItemOf(const Spot& spot, double unit)
{
    const QRectF box{spot.Left * unit, spot.Top * unit, spot.Width * unit, spot.Height * unit};
    Item item;
    switch (spot.Type) {
    case Image: item = Picture(box); break;
    case Frame: item = Rectangle(box); break;
    case Rule: item = HLine(box.left(), box.center().y(), box.width()).Width(3_px); break;
    case Dots: {
        // As many full stops as the line holds in the face that prints, so that it ends where it was drawn to.
        const double stop = TextSize("..........", FontOf(spot)).width() / 10;
        // The count is cut to a whole number: a box 100 wide with stops 0.7 wide gets 142. If the
        // stops measure no width, the spot's Text gives the count.
        item = Label(box, QString(stop > 0 ? int(box.width() / stop) : QString::fromUtf16(spot.Text).toInt(), '.'));
        break;
    }
    case Caption:
        item =
            Label({box.topLeft(), QSizeF(TextSize(QString::fromUtf16(spot.Text), FontOf(spot)).width(), box.height())},
                  QString::fromUtf16(spot.Text));
        break;
    default: item = Label(box, QString::fromUtf16(spot.Text)); break;
    }
    // Each case above replaces the whole item, so name and style must come after the switch.
    item.Named(spot.Name);
    if (spot.Points > 0)
        item.Family(Face).Size(spot.Points).Bold((spot.Flags & Bold) != 0);
    if (spot.Flags & Opaque)
        item.Opaque();
    if (spot.Flags & Centred)
        item.Centre();
    if (spot.Flags & Grows)
        item.Wrapped(true);
    if (spot.Type == Filled || spot.Type == Fixed)
        item.Fitted(spot.Points - 4);
    return item;
}

} // namespace pelorin::form
