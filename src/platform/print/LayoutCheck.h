#pragma once

#include "platform/print/Page.h"
#include "platform/print/TextBlock.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace pelorin {

/// What a reader of a prepared page would see as a fault of its layout.
struct LayoutFinding {
    enum class Kind {
        /// Two texts whose inks overlap.
        Overlap,
        /// A rule or a box's edge runs through a text.
        Struck,
        /// A text of several lines runs below its box into what follows.
        Overflow,
        /// A text lies in the paper's unprintable margin, or off the paper.
        Margin,
        /// A text set too small to read, or shrunk to fit below the least size a fitted text may take.
        Small,
        /// A text on lines that breaks a word across two of them.
        Broken,
        /// A text whose glyphs reach past the left or the right edge of its own box: what its box was laid out
        /// to keep clear (a rule, a neighbour, the edge of a cell) it takes.
        Outside,
    };

    /// From 1.
    int Page = 0;
    Kind What = Kind::Overlap;
    /// The text's ink, in millimetres from the paper's top left corner.
    QRectF Where;
    QString Text;
    /// What it meets: the other text, the rule, the edge it passes, the size it is set at.
    QString Detail;
};

/// The limits a page is held to.
struct LayoutRules {
    /// What a printer leaves unprinted along each edge of the paper.
    double PaperMargin = 5;
    /// Smaller printed sizes are not read with ease; a text set on purpose may go down to the first, one the
    /// program shrank to fit its box only to the second.
    double LeastPoints = 6;
    double LeastFittedPoints = pelorin::LeastFittedPoints;
    /// Inks closer than this do not yet touch: the width of the finest line a printer draws.
    double Hair = 0.1;
    /// A rule under a line of text nearer its ink than this, a quarter of a point, meets the letters to the eye: a
    /// line that rests on a rule is struck by it, as one that it runs through.
    double Touch = 0.25 * 25.4 / 72;
    /// How far a glyph may stand out of the side of its text's box: the bearing of a letter that hangs past where
    /// its text starts or ends, as the leading vowels of Thai do. Whatever such a letter meets is found as a text
    /// struck or over another; a text that stands out further has run out of the room laid out for it.
    double Bearing = 0.5;
};

/// The faults of the pages' layout, page by page, each text's by the order of the page's marks. A text is judged
/// by its ink: the glyphs as they are drawn, each line of a text apart, so that the blank end of a short line
/// meets nothing. Marks that the form means to overlap are not faults:
/// - a value written on its dotted leader (a text of dots, bracketed or not): the value's ink within the dots;
/// - a value written on a dotted line (a line of dots drawn under it): the line through or under the lower half of
///   the ink;
/// - a rule drawn before an opaque text, and a leader's dots drawn before one: the text's box covers them;
/// - a rule drawn before a filled box, where the box covers it;
/// - a text drawn on a filled box: a box's fill has no edge.
std::vector<LayoutFinding> CheckLayout(const Pages& pages, const LayoutRules& rules = {});

/// `page 3  12.0, 45.5 mm  overlap  "text"  detail`: a line of a developer's report.
QString Describe(const LayoutFinding& finding);

} // namespace pelorin
