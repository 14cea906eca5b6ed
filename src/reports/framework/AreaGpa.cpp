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

namespace {

/// The values and the window of a scope's reads of results.
struct ScopeSql {
    NamedValues Values;
    QString Window;
};

ScopeSql SqlOf(const AreaGpaScope& scope)
{
    ScopeSql sql{{{"CurriculumID", scope.CurriculumID}}, {}};
    if (scope.Window) {
        // Year and term as one number, so that the window may start and end within a year.
        sql.Window = " AND r.AcademicYear * 10 + r.TermID >= :From AND r.AcademicYear * 10 + r.TermID <= :To";
        sql.Values.push_back({"From", scope.FromYear * 10 + scope.FromTerm});
        sql.Values.push_back({"To", scope.ToYear * 10 + scope.ToTerm});
    }
    return sql;
}

// The results without their placements, which the sums do not read. InCurriculum is 0 or 1: a worked-out column has
// no statistics, and the server, taking "= 1" for one row in two hundred, would look up the class's results subject
// by subject instead of student by student.
QString SumsSql(const ScopeSql& sql, const QString& students, const QString& years)
{
    return "SELECT r.PersonID, r.SubjectGroupID, COUNT(*) AS Results, SUM(r.Weight) AS Weight, "
           "SUM(r.Weight * r.Points) AS Points "
           "FROM VBaseSubjectResult r WHERE r.CurriculumID = :CurriculumID AND r.InCurriculum <> 0 "
           "AND r.CalGPAStatus = 1 AND " +
           students + sql.Window + years + " GROUP BY r.PersonID, r.SubjectGroupID";
}

/// Adds to `gpas` the sums of `rows` (SumsSql's), less those of the students' replaced years, which are read here;
/// an area is the student's while a result is left in it.
void AddSums(Connection& db, const ScopeSql& sql, const Records& rows, const RepeatedYears& repeated,
             std::map<int, AreaGpa>& gpas)
{
    struct Sum {
        qint64 Results = 0, Weight = 0, Points = 0;
    };
    std::map<std::pair<int, int>, Sum> sums;
    const auto add = [&](const Records& read, int sign) {
        for (const Record& row : read) {
            Sum& sum = sums[{row["PersonID"].AsInt(), row["SubjectGroupID"].AsInt()}];
            sum.Results += sign * row["Results"].AsInt64();
            sum.Weight += sign * row["Weight"].AsInt64();
            sum.Points += sign * row["Points"].AsInt64();
        }
    };
    add(rows, 1);
    if (!repeated.empty()) {
        const SelectedYears only = OnlyRepeated(repeated);
        std::vector<int> repeaters;
        for (const auto& [person, year] : repeated)
            if (repeaters.empty() || repeaters.back() != person)
                repeaters.push_back(person);
        add(ReadForPersons(
                db, "r.PersonID", repeaters, [&](const QString& students) { return SumsSql(sql, students, only.Sql); },
                sql.Values + only.Values),
            -1);
    }
    for (const auto& [key, sum] : sums)
        if (sum.Results > 0)
            gpas[key.first].Add(key.second, sum.Weight, sum.Points);
}

} // namespace

std::map<int, AreaGpa> AreaGpas(Connection& db, const AreaGpaScope& scope, const std::vector<Value>& persons)
{
    std::map<int, AreaGpa> gpas;
    const ScopeSql sql = SqlOf(scope);
    // A few hundred students a statement keeps the bound list within what both engines take.
    constexpr size_t Chunk = 500;
    for (size_t from = 0; from < persons.size(); from += Chunk) {
        std::vector<int> part;
        for (std::size_t at = from; at < std::min(persons.size(), from + Chunk); ++at)
            part.push_back(persons[at].AsInt());
        // A repeated class's earlier year counts in none, as it stood by the window's end: the students' replaced
        // years are read while the sums are, and their sums, read after, are taken away.
        // Years that the caller has read already leave nothing to read meanwhile.
        RepeatedYears read;
        const Records rows = ReadForPersons(
            db, "r.PersonID", part, [&](const QString& students) { return SumsSql(sql, students, {}); }, sql.Values,
            scope.Repeated
                ? std::function<void()>()
                : [&] { read = ReadRepeatedYears(db, part, scope.Window ? std::optional(scope.ToYear) : std::nullopt); });
        AddSums(db, sql, rows, scope.Repeated ? *scope.Repeated : read, gpas);
    }
    return gpas;
}

std::pair<QString, NamedValues> AreaGpaRead(const Connection& db, const AreaGpaScope& scope,
                                            const std::vector<int>& persons)
{
    const ScopeSql sql = SqlOf(scope);
    const PersonCondition students = PersonsIn(db, "r.PersonID", persons);
    return {SumsSql(sql, students.Sql, {}), sql.Values + students.Values};
}

std::map<int, AreaGpa> AreaGpasOf(Connection& db, const AreaGpaScope& scope, const Records& read)
{
    std::map<int, AreaGpa> gpas;
    AddSums(db, SqlOf(scope), read, *scope.Repeated, gpas);
    return gpas;
}

} // namespace pelorin
