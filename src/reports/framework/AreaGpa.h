#pragma once

#include "platform/data/Record.h"
#include "platform/data/Value.h"

#include <QString>
#include <map>
#include <set>
#include <vector>

namespace pelorin {

class Connection;

/// A student's grade averages over the subjects of one curriculum, by learning area, from the same weights and
/// points as the views' GPA: results of subjects in the curriculum's sums (not activities, not area 9) whose grade
/// counts for the GPA. Area 0 is all areas together, so that its GPA is the one the screens and records show.
class AreaGpa {
public:
    void Add(int area, long long weight, long long weightedPoints);
    /// The average in hundredths, cut; 0 without weight.
    long long Hundredths(int area = 0) const;
    /// "0.00" without weight.
    QString Text(int area = 0) const;
    bool HasResults() const { return !Sums_.empty(); }

private:
    // Weight and weighted points, by area and of all areas.
    std::map<int, std::pair<long long, long long>> Sums_;
    std::pair<long long, long long> All_;
};

/// Which results a GPA by area counts: the curriculum's, and optionally only those from one year and term to another.
/// A class repeated after the window's end counts as it stood then.
struct AreaGpaScope {
    int CurriculumID = 0;
    bool Window = false;
    int FromYear = 0, FromTerm = 0, ToYear = 0, ToTerm = 0;
    /// The students' replaced years up to the window's end (ReadRepeatedYears), when the caller has read them
    /// already; read here otherwise.
    const std::set<std::pair<int, int>>* Repeated = nullptr;
};

/// The averages of the students by their PersonID; a student without a counted result has no entry.
std::map<int, AreaGpa> AreaGpas(Connection& db, const AreaGpaScope& scope, const std::vector<Value>& persons);

/// AreaGpas in two steps, for a caller that reads the results beside other reads: the read of a room's students'
/// results (a few hundred students at most), and the averages from its rows, the replaced years given
/// (scope.Repeated must name them).
std::pair<QString, NamedValues> AreaGpaRead(const Connection& db, const AreaGpaScope& scope,
                                            const std::vector<int>& persons);
std::map<int, AreaGpa> AreaGpasOf(Connection& db, const AreaGpaScope& scope, const Records& read);

} // namespace pelorin
