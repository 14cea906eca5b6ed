#pragma once

#include <QString>

namespace pelorin {

/// The teaching group a workbook handed out to the teachers belongs to, as its key cell names it: the academic
/// year, TermID, SubjectID, StudyGroupID (0 for a class room), ClassID and RoomID, joined by commas, as in
/// "2567,1,345,0,7,2". The all-groups imports read it to put each file into its own group.
struct GroupKey {
    int Year = -1;
    int TermID = -1;
    int SubjectID = -1;
    int StudyGroupID = -1;
    int ClassID = -1;
    int RoomID = -1;
    bool operator==(const GroupKey&) const = default;

    QString Text() const;
    /// Reads what Text writes. Each of the first five numbers ends at its comma and the sixth takes all that follows
    /// the fifth; a piece that is missing or is no whole number reads -1. A key cut short names no group: "2567,1"
    /// reads as year 2567 and room 1, the rest -1.
    static GroupKey Parse(const QString& text);
};

} // namespace pelorin
