#pragma once

#include "platform/print/Printing.h"

#include <vector>

namespace pelorin {

// The score reports work their lines out in code and print rows that only name them: a row holds the index of its
// line under "At", beside the fields its groups break on.

/// The rows of the lines, each with "At" and the keys that `keys` gives of its line.
template <typename Line, typename Keys>
Rows LineRows(const std::vector<Line>& lines, Keys keys)
{
    return Rows(int(lines.size()), [&lines, keys](int at) {
        NamedValues values{{"At", at}};
        for (NamedValue& key : keys(lines[at]))
            values.push_back(std::move(key));
        return Record(values);
    });
}

/// The line that the printing row names; null where there is none, as in the header of a report without rows.
template <typename Line>
const Line* LineAt(const std::vector<Line>& lines, const Printing& p)
{
    const Value& at = p.Row()["At"];
    return at.IsNull() ? nullptr : &lines[at.AsInt()];
}

/// The line that the printing row names, as the texts of a report's items ask for it: null where there is none.
template <typename Line>
struct LineOf {
    const std::vector<Line>* Lines;
    const Line* operator()(const Printing& p) const { return LineAt(*Lines, p); }
};

/// A text of the printing row's line, empty without one.
template <typename Line, typename Text>
Item LineText(const std::vector<Line>& lines, QRectF box, Text text)
{
    return Computed(box, [&lines, text](const Printing& p) {
        const Line* line = LineAt(lines, p);
        return line ? QString(text(*line)) : QString();
    });
}

} // namespace pelorin
