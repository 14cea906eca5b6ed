#pragma once

#include "platform/data/Record.h"

namespace pelorin {

/// The rows of a school's file whose empty cells kept what the school holds: counted, the first of them named, for one
/// line of the step's log. An empty cell is no value to write over a stored one.
class KeptCells {
public:
    /// A row that left a stored value as it was; `row` names it as the log does ("แถว 5", "รหัส501 วิชา ท21101").
    void Note(const QString& row)
    {
        if (Count_++ == 0)
            First_ = row;
    }
    int Count() const { return Count_; }

    /// The log's line, empty when no row kept anything: `unit` counts the rows ("แถว", "ช่อง"), `what` says which
    /// cells were left empty ("ช่องคำนำหน้า ชื่อ หรือสกุล"), `again` how the import is run again ("โอน").
    QString Line(const QString& unit, const QString& what, const QString& again) const;

    /// The line of `count` rows, the first named `first`, as Line words it.
    static QString Line(int count, const QString& unit, const QString& first, const QString& what,
                        const QString& again);

private:
    int Count_ = 0;
    QString First_;
};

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
