/*
 * Sums each student's credits and weighted points in one grouped query, then turns each row into a
 * GraduateSums. Weights are counted in ten-thousandths of a credit, so 15000 is 1.5. The average
 * stays in whole hundredths until HundredthsText writes it.
 */
#include "reports/graduation/GraduateSums.h"

#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"

namespace pelorin {

QString HundredthsText(qint64 hundredths)
{
    // The remainder is padded to two digits: 305 gives "3.05", not "3.5".
    return QString("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar('0'));
}

std::map<int, GraduateSums> ReadGraduateSums(Connection& db, const std::vector<int>& personIds, int curriculumId)
{
    // The views' sums, on the given students only: a filter through the views would work them out for the school.
    const PersonCondition in = PersonsIn("r.PersonID", personIds);
    std::map<int, GraduateSums> sums;
    for (const Record& row : db.Select(
             "SELECT r.PersonID, "
             "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStudyStatus = 1 THEN r.Weight ELSE 0 END) AS Studied, "
             "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStatus = 1 THEN r.Weight ELSE 0 END) AS Earned, "
             "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points ELSE 0 END) AS Points, "
             "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight ELSE 0 END) AS Weight "
             "FROM VBaseResult r WHERE r.CurriculumID = :Curriculum AND " +
                 in.Sql + " GROUP BY r.PersonID",
             in.Values + NamedValues{{"Curriculum", curriculumId}})) {
        // Whole numbers keep the average exact, and the division drops the rest: 11000000 / 30000
        // is 366, written "3.66". No counted weight gives "0.00" instead of a division by zero.
        const qint64 weight = row["Weight"].AsInt64();
        sums[row["PersonID"].AsInt()] = {row["Studied"].AsFloat() / 10000, row["Earned"].AsFloat() / 10000,
                                         HundredthsText(weight == 0 ? 0 : row["Points"].AsInt64() / weight)};
    }
    return sums;
}

} // namespace pelorin
