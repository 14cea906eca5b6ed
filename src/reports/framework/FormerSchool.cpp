/*
 * Reads once which pairs of student and year have a class placement, so that each result can then
 * be tested, and its heading marked, without another query.
 */
#include "reports/framework/FormerSchool.h"

#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"

namespace pelorin {

PlacedYears ReadPlacedYears(Connection& db, const std::vector<int>& personIds)
{
    PlacedYears years;
    const PersonCondition in = PersonsIn(db, "PersonID", personIds);
    for (const Record& row :
         db.Select("SELECT DISTINCT PersonID, AcademicYear FROM RegTClassRoom WHERE " + in.Sql, in.Values))
        years.emplace(row["PersonID"].AsInt(), row["AcademicYear"].AsInt());
    return years;
}

bool FromFormerSchool(const PlacedYears& placed, const Record& result)
{
    // The key is student first, then year, as ReadPlacedYears stores it.
    return !placed.contains({result["PersonID"].AsInt(), result["AcademicYear"].AsInt()});
}

QString FormerSchoolMark(bool former, bool brief)
{
    if (!former)
        return {};
    // Both marks begin with a space, so they join onto a heading as they are.
    return brief ? u" (รร.เดิม)"_qs : u" (โรงเรียนเดิม)"_qs;
}

} // namespace pelorin
