#include "reports/framework/AreaGpa.h"

#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Credits.h"

namespace pelorin {

void AreaGpa::Add(int area, long long weight, long long weightedPoints)
{
    // The whole lies apart from the areas: a subject may carry area 0.
    for (auto* sum : {&Sums_[area], &All_}) {
        sum->first += weight;
        sum->second += weightedPoints;
    }
}

long long AreaGpa::Hundredths(int area) const
{
    if (area == 0)
        return CutAverage(All_.second, All_.first);
    const auto found = Sums_.find(area);
    return found == Sums_.end() ? 0 : CutAverage(found->second.second, found->second.first);
}

QString AreaGpa::Text(int area) const
{
    return HundredthsText(Hundredths(area));
}

std::map<int, AreaGpa> AreaGpas(Connection& db, const AreaGpaScope& scope, const std::vector<Value>& persons)
{
    std::map<int, AreaGpa> gpas;
    // A few hundred students a statement keeps the bound list within what both engines take.
    constexpr size_t Chunk = 500;
    for (size_t from = 0; from < persons.size(); from += Chunk) {
        std::vector<int> part;
        for (std::size_t at = from; at < std::min(persons.size(), from + Chunk); ++at)
            part.push_back(persons[at].AsInt());
        NamedValues values{{"CurriculumID", scope.CurriculumID}};
        QString window;
        if (scope.Window) {
            // Year and term as one number, so that the window may start and end within a year.
            window = " AND r.AcademicYear * 10 + r.TermID >= :From AND r.AcademicYear * 10 + r.TermID <= :To";
            values.push_back({"From", scope.FromYear * 10 + scope.FromTerm});
            values.push_back({"To", scope.ToYear * 10 + scope.ToTerm});
        } else if (scope.UpTo) {
            window = " AND r.AcademicYear <= :UpTo";
            values.push_back({"UpTo", *scope.UpTo});
        }
        // The results without their placements, which the sums do not read. InCurriculum is 0 or 1: a worked-out
        // column has no statistics, and the server, taking "= 1" for one row in two hundred, would look up the
        // class's results subject by subject instead of student by student.
        const auto statement = [&](const QString& students) {
            return "SELECT r.PersonID, r.AcademicYear, r.SubjectGroupID, SUM(r.Weight) AS Weight, "
                   "SUM(r.Weight * r.Points) AS Points "
                   "FROM VBaseSubjectResult r WHERE r.CurriculumID = :CurriculumID AND r.InCurriculum <> 0 "
                   "AND r.CalGPAStatus = 1 AND " +
                   students + window + " GROUP BY r.PersonID, r.AcademicYear, r.SubjectGroupID";
        };
        // A repeated class's earlier year counts in none, as it stood by the window's end: the students' replaced
        // years are read while the sums are, and left out of them year by year.
        RepeatedYears repeated;
        const Records rows = ReadForPersons(db, "r.PersonID", part, statement, values, [&] {
            repeated = ReadRepeatedYears(db, part, scope.Window ? std::optional(scope.ToYear) : scope.UpTo);
        });
        for (const Record& row : rows)
            if (!IsRepeated(repeated, row))
                gpas[row["PersonID"].AsInt()].Add(row["SubjectGroupID"].AsInt(), row["Weight"].AsInt64(),
                                                  row["Points"].AsInt64());
    }
    return gpas;
}

} // namespace pelorin
