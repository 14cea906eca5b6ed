#pragma once

#include <optional>
#include <span>

namespace pelorin {

// A rated assessment is several items, each at a level from 0 to 3 or unrated; its result is an assessment id,
// the level + 1, or 0 for none. Any value outside 0 to 3 counts as unrated.

/// The most frequent level, a tie going to the higher one; 0 when no item is rated. Reading, thinking and writing
/// (five items) always take this rule, the desirable characteristics (eight) when the school chooses it.
int RatingByMode(std::span<const std::optional<int>> items);

/// The school's criterion for the desirable characteristics: every item must be rated, else 0. Any item at 0
/// gives level 0; five at 3 with none below 2 give 3; one at 3 with none below 2, all eight at 2, or five at 2 or 3
/// give 2; otherwise 1.
int QualityByCriterion(std::span<const std::optional<int>> items);

} // namespace pelorin
