#include "reports/framework/PersonRows.h"

#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"

#include <set>

namespace pelorin {

PersonCondition PersonsIn(const QString& column, const std::vector<int>& personIds)
{
    if (personIds.empty())
        return {"1 = 0", {}};
    BoundList list = BindList("Person", personIds);
    return {QString("%1 IN (%2)").arg(column, list.Marks), std::move(list.Values)};
}

std::vector<int> RoomPersonIds(Connection& db, int year, int classId, int room)
{
    return PersonIds(db.Select("SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :Year AND ClassID = :Class "
                               "AND RoomID = :Room ORDER BY PersonID",
                               {{"Year", year}, {"Class", classId}, {"Room", room}}));
}

std::vector<int> PersonIds(const Records& rows, const char* field)
{
    std::vector<int> ids;
    std::set<int> seen;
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
