#pragma once

#include "platform/data/Record.h"

namespace pelorin {

/// The names on a person's line of a school's list: a stored person keeps each one that the line leaves empty, and a
/// new person has them as the line gives them, empty ones too, so that no name is NULL. Counts the lines that keep
/// one, for the step's one line of the log.
class KeptNames {
public:
    /// Puts the first and the last name into `columns`. Returns whether the prefix is kept: empty on a stored person's
    /// line, it is then looked up in no list. `row` is the line's number as the log names it.
    bool Put(NamedValues& columns, bool stored, const QString& prefix, const QString& first, const QString& last,
             int row);

    /// The log's line, empty when no line kept anything: `row` says how the import names a row by its number ("แถว
    /// %1"), `again` how it says to run the import again.
    QString Line(const QString& row, const QString& again) const;

private:
    int Lines_ = 0;
    int FirstRow_ = 0;
};

} // namespace pelorin
