#include "reports/framework/AreaGpa.h"

#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Credits.h"

#include <algorithm>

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
    return "SELECT r.PersonID, r.SubjectGroupID, SUM(r.Weight) AS Weight, SUM(r.Weight * r.Points) AS Points "
           "FROM VBaseSubjectResult r WHERE r.CurriculumID = :CurriculumID AND r.InCurriculum <> 0 "
           "AND r.CalGPAStatus = 1 AND " +
           students + sql.Window + years + " GROUP BY r.PersonID, r.SubjectGroupID";
}

/// The sums (SumsSql's) of those of `repeaters` in `repeated` without their replaced years.
Records CountedSums(Connection& db, const ScopeSql& sql, const RepeatedYears& repeated,
                    const std::vector<int>& repeaters)
{
    if (repeaters.empty())
        return {};
    const SelectedYears left = LeaveOutRepeated(repeated);
    return ReadForPersons(
        db, "r.PersonID", repeaters, [&](const QString& students) { return SumsSql(sql, students, left.Sql); },
        sql.Values + left.Values);
}

/// Adds to `gpas` the sums of `rows`, those of the students with replaced years taken from `counted` in place of
/// theirs: an area is the student's while a result is left in it.
void AddSums(const Records& rows, const RepeatedYears& repeated, const Records& counted, std::map<int, AreaGpa>& gpas)
{
    // A class's thousands of rows: each field found by its place.
    FieldPlaces fields{"PersonID", "SubjectGroupID", "Weight", "Points"};
    const auto add = [&](const Record& row, int person) {
        gpas[person].Add(fields.Of(row, 1).AsInt(), fields.Of(row, 2).AsInt64(), fields.Of(row, 3).AsInt64());
    };
    const std::vector<int> repeaters = Repeaters(repeated);
    for (const Record& row : rows)
        if (const int person = fields.Of(row, 0).AsInt();
            repeaters.empty() || !std::ranges::binary_search(repeaters, person))
            add(row, person);
    for (const Record& row : counted)
        add(row, fields.Of(row, 0).AsInt());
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
        // years are read while the sums are, and those students summed again without them, in place of theirs.
        // Years that the caller has read already leave only those sums to read, after.
        RepeatedYears read;
        Records counted;
        const Records rows = ReadForPersons(
            db, "r.PersonID", part, [&](const QString& students) { return SumsSql(sql, students, {}); }, sql.Values,
            scope.Repeated ? std::function<void()>() : [&] {
                read = ReadRepeatedYears(db, part, scope.Window ? std::optional(scope.ToYear) : std::nullopt);
                counted = CountedSums(db, sql, read, Repeaters(read));
            });
        if (scope.Repeated) {
            read = *scope.Repeated;
            counted = CountedSums(db, sql, read, Repeaters(read, &rows));
        }
        AddSums(rows, read, counted, gpas);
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
    AddSums(read, *scope.Repeated, CountedSums(db, SqlOf(scope), *scope.Repeated, Repeaters(*scope.Repeated, &read)),
            gpas);
    return gpas;
}

} // namespace pelorin
