#pragma once

#include "platform/print/Report.h"

#include <optional>

namespace pelorin {

/// Sets the values that AddDotLines wrote on their dots, the band's items from `first` on, smaller down to the
/// legible size of `font`, so that each keeps within its dots rather than run over the caption that follows.
void FitDotValues(Band& band, std::size_t first, const Font& font);

/// Lets a ruled row grow with its texts. Every text of the band is set smaller to fit its cell, down to the
/// legible size of its font, and what is still too wide breaks into lines; the row takes the height of its most
/// lines, keeping the room it leaves below each cell, and its rules go with it (see FollowRules). Runs after the
/// band's hook, so that it sees the cells as that hook leaves them.
void GrowWithTexts(Band& band, const Font& reportFont);

/// A ruled row whose columns print one value over another (a code over an id, a father over a mother): each value
/// is set smaller to fit its cell, down to the legible size of its font, and what is still too wide breaks into
/// lines, as GrowWithTexts does. Where a value of the upper line takes more lines, or would meet one of the lower
/// line below it, the whole lower line moves down, with the marks between the two lines, by those lines and just so
/// far that no two inks meet; it stays one line across the row. The row grows by what the lower line moved and by
/// the lines its own values took, its rules with it (see FollowRules). A row whose values fit keeps its height.
struct TwoLines {
    QStringList Upper;
    QStringList Lower;
    /// The marks between the two lines, such as the dots that the upper values are written on: they go with the
    /// lower line.
    QStringList Between;
    /// The texts that stand for the whole row keep to its middle as it grows, as far as their own lines leave them
    /// room; otherwise they stay where they are.
    bool CentreTheRest = false;
    /// The row grows by whole rows of its height, as on a stock that is printed with its rows.
    bool WholeRows = false;
    /// A rule along the row this far above its foot goes with the foot (see FollowRules).
    double FootRule = 0;
};
void GrowTwoLines(Band& band, const Font& reportFont, const TwoLines& lines);

/// How the rules of a ruled row go with it as it grows.
enum class Uprights {
    /// The uprights and boxes run the row's whole height, and a rule runs along its foot.
    WholeHeight,
    /// The uprights stand above and below the row, to join those of the rows before and after: each runs on down by
    /// what the row grows, and every level rule below the row's top moves down by as much.
    Overhanging,
};

/// Where StackLongNames stands the two names of a row one over the other, and how large.
struct NameStack {
    /// The room of the two lines: from `Top`, below the row's top, `Height` high. By default from the first name's
    /// top as drawn, as far above the row's foot as that is below its top.
    std::optional<double> Top, Height;
    /// The names take the largest size at which their two lines fit the room's height as well as its width, and the
    /// row grows only at the least size; otherwise only the width counts, and the row grows to hold the two lines.
    bool WithinHeight = false;
    Uprights Rules = Uprights::WholeHeight;
};

/// The first and last names of a list's detail band, once ShareNames or ShareNameColumns has shared their cells:
/// where the two do not stand side by side whole at `minPoints` or more, they stand one over the other across both
/// cells, the first name above, as large as the cells' width lets them up to the report's size; the row grows by
/// what the two lines need beyond their room, and its rules with it (see FollowRules). Rows whose names fit keep
/// their height and the names their cells as drawn.
void StackLongNames(Report& report, double minPoints, const NameStack& stack = {});

/// The detail band's item of that name, a value that may be set smaller to fit its cell, stands in the middle of
/// the row's first line: level with the row's other values at any size.
void CentreOnFirstLine(Report& report, QAnyStringView name);

/// The rules of a ruled row as it is laid out at its own height: the uprights and boxes that run its whole height,
/// and the rule along its foot, or `footRule` above it where the form draws it there; or, for a row whose uprights
/// overhang it, every upright and every level rule below its top. Stretch gives the row a new height, those rules
/// going with it: the uprights run the new height, or on down by what the row grew (or shrank), and the level rules
/// move down by as much.
class FollowRules {
public:
    explicit FollowRules(const Band& row, Uprights uprights = Uprights::WholeHeight, double footRule = 0);
    void Stretch(Band& row, double height) const;

private:
    double Height_;
    Uprights Uprights_;
    double FootRule_;
    std::vector<std::pair<std::size_t, QRectF>> Rules_;
};

} // namespace pelorin
