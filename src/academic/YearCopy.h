#pragma once

namespace pelorin {

class Connection;

// Copying a curriculum's subjects and plans from one year into another. What the target year has already is
// recognised by its code (a subject) or its name (a plan) and left as it is; copied rows keep the stamp of the row
// they come from.

/// Copies the subjects whose code the target year lacks. Returns the rows added.
int CopySubjects(Connection& db, int curriculumId, int fromYear, int toYear);

/// Copies the plans whose name the target year lacks, then gives every target plan of a source plan's name the
/// target year's subjects of the same codes, but for a subject that any plan of the target year holds already.
/// Returns the plan subjects added.
int CopyCourses(Connection& db, int curriculumId, int fromYear, int toYear);

} // namespace pelorin
