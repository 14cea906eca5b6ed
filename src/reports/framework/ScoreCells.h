#pragma once

#include "platform/data/Record.h"
#include "rules/Scores.h"

#include <optional>

namespace pelorin {

// A statement that reads a result's scores joins its teaching's set-up (RegTTeach h) to the result (RegTTranscript
// t) and selects, side by side, the teaching's four section counts and each slot's score and full score.

/// ", t.SC1, h.SC1 AS FC1, ..., t.SCn, h.SCn AS FCn": the first `slots` slots of the result beside the teaching's
/// full scores, for a select list.
QString ScoreSlotColumns(int slots = ScoreSlotCount);

/// A result's scores and the set-up they are summed by.
struct ResultScores {
    SectionCounts Counts;
    ScoreSlots Own{}, Full{};
};

/// The scores of a row whose cells hold h.Before, h.Middle, h.After and h.Final from `countsAt` and the columns of
/// ScoreSlotColumns(`slots`) from `slotsAt`; none when no teaching was joined. The cells are read by their places:
/// by name, a class's or a school's rows took longer than their statement.
std::optional<ResultScores> ReadResultScores(const Record& row, size_t countsAt, size_t slotsAt,
                                             int slots = ScoreSlotCount);

} // namespace pelorin
