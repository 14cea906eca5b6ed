/*
 * Builds the items of a band: each function fills in the members its kind needs and leaves the
 * rest at their defaults, for the caller to chain further settings on. Field goes through
 * Computed, so its text is read from the current row at print time.
 */
#include "platform/print/Item.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"

namespace pelorin {

Font FontChange::Over(Font font) const
{
    // An unset member keeps the report's value; a Bold set to false is set, and turns off a bold
    // report font.
    font.Family = Family.value_or(font.Family);
    font.Points = Points.value_or(font.Points);
    font.Bold = Bold.value_or(font.Bold);
    font.Italic = Italic.value_or(font.Italic);
    font.Underline = Underline.value_or(font.Underline);
    font.Color = Color.value_or(font.Color);
    font.Stretch = Stretch.value_or(font.Stretch);
    return font;
}

Item Label(QRectF box, QString text)
{
    return {.Box = box, .Text = std::move(text)};
}

Item Field(QRectF box, QString field, QString mask)
{
    // The rows of a read share their field names: the field's place is found once for them, not again for every row.
    return Computed(box, [field = std::move(field), mask = std::move(mask), names = std::shared_ptr<const FieldNames>(),
                          place = -1](const Printing& printing) mutable {
        const Record& row = printing.Row();
        if (row.IsBlank())
            return QString();
        // Holding the shared names keeps them alive, so another list cannot take their address and
        // pass for them with a stale place.
        if (row.Fields() != names) {
            place = row.Fields()->IndexOf(field);
            names = row.Fields();
        }
        return FormatValue(row.Values()[size_t(place)], mask);
    });
}

Item Computed(QRectF box, TextSource source)
{
    return {.Box = box, .Source = std::move(source)};
}

Item HLine(double x, double y, double length)
{
    return Line({x, y}, {x + length, y});
}

Item VLine(double x, double y, double length)
{
    return Line({x, y}, {x, y + length});
}

Item Line(QPointF from, QPointF to)
{
    // The box is not normalized: from (0, 5) to (10, 0) its height is -5, which keeps the line's
    // slope.
    return {.Type = Item::Kind::Line, .Box = QRectF(from, to)};
}

Item Rectangle(QRectF box)
{
    return {.Type = Item::Kind::Rect, .Box = box};
}

Item Picture(QRectF box, QImage picture)
{
    return {.Type = Item::Kind::Picture, .Box = box, .Picture = std::move(picture)};
}

Item Rich(QRectF box, std::shared_ptr<const QTextDocument> document)
{
    return {.Type = Item::Kind::Rich, .Box = box, .Document = std::move(document)};
}

} // namespace pelorin
