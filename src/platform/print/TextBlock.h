#pragma once

#include "platform/print/Page.h"

#include <QRectF>
#include <QSizeF>
#include <array>
#include <vector>

class QPainter;
class QTextDocument;
class QTextLayout;

namespace pelorin {

/// The size in millimetres that `text` takes: on its lines as they stand, or broken to `wrapWidth` when that is
/// above 0. Lines break between words, Thai words as the dictionary finds them, and within a word only where it
/// is longer than the line.
QSizeF TextSize(const QString& text, const Font& font, double wrapWidth = 0);

/// Lets go of the sizes that TextSize remembers, for when pages are prepared.
void ForgetMeasures();

/// The lines that `text` breaks into at `width` millimetres; with `wordsWhole`, a word longer than the line stays
/// whole on a line of its own.
QStringList WrapText(const QString& text, const Font& font, double width, bool wordsWhole = false);

/// How a text is set in its box.
struct TextFit {
    pelorin::Font Font;
    bool Wrap = false;
    /// What the text takes at that size: its width on one line, or its lines' height when wrapped.
    QSizeF Size;
};

/// Smaller printed sizes are not read with ease: a text that may take more lines, as in a row that grows, is not
/// set smaller than this to fit.
constexpr double LeastFittedPoints = 7;

/// The least size of the font's family, in half points, that prints at `printed` points in the face that stands in
/// for it: by default the least size a text set smaller to fit its box may take; a text set small on purpose may go
/// down to the layout check's least size.
double LegiblePoints(const Font& font, double printed = LeastFittedPoints);

/// The rule of every field on a form: a text that fits its box keeps its size; one too wide takes the largest size,
/// by half points down to `minPoints`, at which it stands within the box, on one line or on lines broken between
/// whole words within the box's height; one that nowhere does is broken into lines at the floor, and stands below
/// its box unless its band grows. A word wider than the box there goes smaller still, down to the legible size
/// (or the floor, if that is lower), before it is broken. It never runs over its neighbour to the right.
TextFit FitText(const QString& text, const Font& font, double minPoints, QSizeF box);

/// Two texts that share one room from `left` to `right`, such as a first and a last name: the second starts at
/// `split` while both fit their places at the font's size; otherwise where the first ends, `gap` after it, both at
/// the largest size down to `minPoints` at which the room holds them; past that they share it by their lengths,
/// and FitText sets each in its part.
struct SharedRoom {
    /// Where the second text starts; the first ends `gap` before.
    double Split;
    double Points;
    /// Even at the floor the room does not hold them side by side.
    bool Crowded = false;
};
SharedRoom ShareRoom(const QString& first, const QString& second, const Font& font, double minPoints,
                     std::array<double, 3> leftSplitRight, double gap);

/// A text mark laid out for drawing: its lines placed within its box as upright, in layout units from the box's top
/// left corner.
struct ShapedText {
    std::unique_ptr<QTextLayout> Layout;
    /// Where the first line stands below the box's top.
    double Top = 0;
};
ShapedText ShapeText(const TextMark& mark);

/// The ink of each line of a shaped text that draws any: its glyphs' bounds as they are drawn, upright, in
/// millimetres from the box's top left corner.
std::vector<QRectF> LineInks(const ShapedText& shaped);

/// A copy of `document` laid out for printing: its faces substituted, its width `width` millimetres.
std::shared_ptr<const QTextDocument> PrintableDocument(const QTextDocument& document, const Font& base, double width);

/// Draws a rich text mark; the painter's units are millimetres.
void DrawRich(QPainter& painter, const RichMark& mark);

} // namespace pelorin
