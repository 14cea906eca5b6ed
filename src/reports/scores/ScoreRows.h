#pragma once

#include "platform/data/Record.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace pelorin {

class Connection;

/// The results of the score reports, and what is asked of them: a year, and where given a term, a class, a room,
/// a study group or a subject. The class and room are those of the student's placement in the year.
struct ScoreScope {
    int AcademicYear = 0;
    std::optional<int> TermID, ClassID, RoomID, StudyGroupID, SubjectID;
};

/// One result that has a set-up, scored or not: its four section sums, as the score screen works them out (the
/// middle one after the remedial rule), and their full scores.
struct ScoreRow {
    int PersonID = 0, SubjectID = 0, TermID = 0, ClassID = 0, RoomID = 0, StudyGroupID = 0;
    /// The effective grade's name.
    QString GradeName;
    /// Before, middle, after and final.
    std::array<double, 4> Sums{};
    std::array<double, 4> Full{};

    double Sum() const { return Sums[0] + Sums[1] + Sums[2] + Sums[3]; }
    double FullSum() const { return Full[0] + Full[1] + Full[2] + Full[3]; }
};

/// The results of the scope in no particular order. A result's set-up is its study group's when the group has one,
/// else its class and room's; a result without a set-up has no sums and is left out.
std::vector<ScoreRow> ReadScoreRows(const ScoreScope& scope, Connection& db);
/// The same results, handed to `each` as they are read and summed, none kept: for a year or a term of the whole
/// school, hundreds of thousands in a large one. ReadScoreRows reads a class's by its students instead.
void ScanScoreRows(const ScoreScope& scope, Connection& db, const std::function<void(const ScoreRow&)>& each);

/// The subject rows that the results name, by their ids: `select` reads them from `RegMSubject s` and whatever it
/// joins, and this adds the condition on `s.SubjectID`. A result may be of a subject row of another year than its
/// own (a subject carried over, a student who repeats the class), and prints all the same.
std::map<int, Record> SubjectsOf(const std::vector<ScoreRow>& rows, const QString& select, Connection& db);

/// Whole ten-thousandths: sums that are equal on paper compare equal, whatever order they were added in.
long long Exact(double value);

} // namespace pelorin
