#pragma once

#include "reports/scores/SubjectRecord.h"

namespace pelorin {

// What the pages of a subject's record share: its figures, its heading and its signatures.

/// The width inside the margins of the landscape legal page that the record and its summary print on.
constexpr double RecordWidth = 335.6;

/// A figure rounded as the score screen rounds it, without the zeros after its last digit.
QString Trimmed(double value, int decimals);

/// A stored score to four decimals at most; blank for none.
QString ScoreText(const Value& value);

/// The two heading lines of every page of the group's records, in the report's font; returns their bottom.
double AddHeading(Band& band, const PP5Group& group, const PP5Params& params, const Font& font);

/// The first name, after its prefix, and the last name of the student of the row that prints, in a band `height`
/// tall: from `left`, the first in a box `first` wide and the last after it up to `right`, sharing that room.
void AddStudentNames(Band& detail, const PP5Group& group, double left, double first, double right, double height,
                     const Font& font);

/// The signatures under a subject's record, boxed.
Band SignatureBlock(const PP5Params& params, Connection& db, double width);

/// The signatures do not stand alone on a page of their own under the table's heading: where they would not fit
/// under the last row, that row goes on with them to the next page. Runs after the row's own hooks, which give
/// it its height.
void KeepLastRowWithSignatures(Report& report);

} // namespace pelorin
