/*
 * Reads report rows for lists of students and sorts them out by student. The ids become a bound
 * condition on a column, which goes into the caller's statement; a long list is split, either into
 * separate conditions or into equal parts read at once. Rows that come back can be reduced to
 * their distinct ids, for use in the next statement, or grouped by id.
 */
#include "reports/framework/PersonRows.h"

#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"

#include <algorithm>
#include <set>

namespace pelorin {

PersonCondition PersonsIn(const Connection& db, const QString& column, const std::vector<int>& personIds)
{
    return BindList(db.Provider(), column, "Person", personIds);
}

std::vector<PersonCondition> PersonsInParts(const Connection& db, const QString& column,
                                            const std::vector<int>& personIds)
{
    constexpr size_t Part = 500;
    std::vector<PersonCondition> parts;
    // 1200 students give parts of 500, 500 and 200.
    for (size_t from = 0; from < personIds.size(); from += Part)
        parts.push_back(PersonsIn(
            db, column,
            std::vector<int>(personIds.begin() + from, personIds.begin() + std::min(personIds.size(), from + Part))));
    // The loop adds nothing for an empty list; this one condition lets callers run their statement
    // as usual and get no rows.
    if (parts.empty())
        parts.push_back(PersonsIn(db, column, {}));
    return parts;
}

Records ReadForPersons(Connection& db, const QString& column, const std::vector<int>& personIds,
                       const std::function<QString(const QString& condition)>& statement, const NamedValues& parameters,
                       const std::function<void()>& meanwhile)
{
    // At most as many parts as the connection reads at once, and no part of fewer students than pay for a link.
    // Every part names as many students, the last repeating its last one, so that the parts are one statement.
    constexpr std::size_t Parts = 4, Fewest = 50;
    const PersonCondition whole = PersonsIn(db, column, personIds);
    // The division rounds down: 99 students give 1 and one plain read, 120 give 2, and 1000 give
    // 20, held to 4.
    const std::size_t count = std::clamp(personIds.size() / Fewest, std::size_t(1), Parts);
    if (count < 2)
        return ReadBeside(db, statement(whole.Sql), parameters + whole.Values, meanwhile);
    // Rounded up so that the parts cover everyone: 101 students in 2 parts make 51 each, the
    // second filled up with one repeat. An id named twice in a condition does not return its rows
    // twice.
    const std::size_t each = (personIds.size() + count - 1) / count;
    std::vector<NamedValues> parts;
    for (std::size_t from = 0; from < personIds.size(); from += each) {
        std::vector<int> part(personIds.begin() + from, personIds.begin() + std::min(personIds.size(), from + each));
        part.resize(each, part.back());
        parts.push_back(BindList(db.Provider(), column, "Part", part).Values);
    }
    // Just the text is wanted, so zeros stand in for the ids; the name and length match those of
    // the parts' values.
    const QString part = BindList(db.Provider(), column, "Part", std::vector<int>(each)).Sql;
    return db.QueryParts(statement(whole.Sql), statement(part), parameters + whole.Values, parts, 0, {}, meanwhile)
        .Rows;
}

Records ReadBeside(Connection& db, const QString& sql, const NamedValues& values,
                   const std::function<void()>& meanwhile)
{
    if (!meanwhile)
        return db.Select(sql, values);
    return std::move(db.QueryEach({{sql, values}}, meanwhile).front());
}

std::vector<int> PlacedPersons(Connection& db, int academicYear, int classId, std::optional<int> roomId)
{
    QString sql = "SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID";
    NamedValues values{{"AcademicYear", academicYear}, {"ClassID", classId}};
    if (roomId) {
        sql += " AND RoomID = :RoomID";
        values.push_back({"RoomID", *roomId});
    }
    return PersonIds(db.Select(sql, values));
}

std::vector<int> PersonIds(const Records& rows, const char* field)
{
    std::vector<int> ids;
    std::set<int> seen;
    // The insertion succeeds the first time an id is seen: 7, 3, 7 gives 7, 3.
    for (const Record& row : rows)
        if (const int id = row[field].AsInt(); seen.insert(id).second)
            ids.push_back(id);
    return ids;
}

std::map<int, Records> ByPerson(Records rows, const char* field)
{
    std::map<int, Records> groups;
    for (Record& row : rows) {
        const int id = row[field].AsInt();
        groups[id].push_back(std::move(row));
    }
    return groups;
}

} // namespace pelorin
