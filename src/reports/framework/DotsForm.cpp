/*
 * Lays out lines of captioned blanks on a band: each line is walked left to right, adding a
 * caption, its dots and the value over them.
 */
#include "reports/framework/DotsForm.h"

#include "platform/print/TextBlock.h"

#include <cmath>

namespace pelorin {
namespace {

/// The dots that fill `width` millimetres in the font.
QString Dots(double width, const Font& font)
{
    // Measured over twenty dots, so that an error in the measure is shared among them.
    const double dot = TextSize(QString(20, '.'), font).width() / 20;
    // Rounded down to stay within the width: 40 mm of 1.5 mm dots gives 26.
    return dot > 0 && width > 0 ? QString(int(std::floor(width / dot)), '.') : QString();
}

bool IsHeading(const DotBlank& blank)
{
    return blank.Content.Field.isEmpty() && !blank.Content.Source;
}

} // namespace

double AddDotLines(Band& band, double x, double y, std::span<const DotLine> lines, const DotLayout& layout)
{
    Font bold = layout.Font;
    bold.Bold = true;
    const double height = TextSize("ก", layout.Font).height();
    for (const DotLine& line : lines) {
        double left = x;
        for (const DotBlank& blank : line) {
            const double start = left + blank.Indent;
            const double caption = TextSize(blank.Caption, bold).width() + 0.5;
            band.Add(Label({start, y, caption, height}, blank.Caption).Bold());
            if (!IsHeading(blank)) {
                // With a Width of 80, an Indent of 5 and a caption of 20 this leaves 54, ending 1
                // mm short of the blank's edge.
                const double dotted = left + blank.Width - start - caption - 1;
                band.Add(Label({start + caption, y, dotted, height}, Dots(dotted, bold)).Bold());
                // The value sits a little above the dots, as a hand would write on them.
                const QRectF box(start + caption + 1, y - 1, dotted - 1, height);
                Item value =
                    blank.Content.Source ? Computed(box, blank.Content.Source) : Field(box, blank.Content.Field);
                band.Add(blank.Centred ? value.Centre() : value);
            }
            // The indent is not added: it shortens the blank's own dots and leaves the next blank
            // in place.
            left += blank.Width;
        }
        y += layout.Pitch;
    }
    return y;
}

} // namespace pelorin
