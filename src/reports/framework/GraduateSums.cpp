#include "reports/framework/GraduateSums.h"

#include "platform/data/Connection.h"
#include "reports/framework/Params.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"

namespace pelorin {

std::map<int, GraduateSums> ReadGraduateSums(Connection& db, const std::vector<int>& personIds, int curriculumId,
                                             GraduateSumsRead read)
{
    // The views' sums, on the given students only: a filter through the views would work them out for the school.
    // Grouped by the student and year alone, with the curriculum a condition, SQLite sums the results as the index
    // gives them; grouped by student and curriculum, as the views are, it sorts them all first. Each sum costs as much
    // again over a class's results, so that the GPA alone is read alone.
    const bool all = read == GraduateSumsRead::All;
    const auto statement = [&](const QString& students) {
        return QString("SELECT r.PersonID, r.AcademicYear, ") +
               "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points ELSE 0 END) "
               "AS Points, "
               "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight ELSE 0 END) AS Weight" +
               (all ? ", SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStudyStatus = 1 THEN r.Weight ELSE 0 END) "
                      "AS Studied, "
                      "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStatus = 1 THEN r.Weight ELSE 0 END) AS "
                      "Earned, "
                      "SUM(CASE WHEN r.SubjectTypeID = 9 THEN 1 ELSE 0 END) AS ActivityAll, "
                      "SUM(CASE WHEN r.SubjectTypeID = 9 AND r.PassStatus = 1 THEN 1 ELSE 0 END) AS ActivityTrue "
                    : " ") +
               // The results without their placements, which no sum reads.
               "FROM VBaseSubjectResult r WHERE r.CurriculumID = :Curriculum AND " + students +
               " GROUP BY r.PersonID, r.AcademicYear";
    };
    // A repeated class's earlier year counts in none of the sums: the students' replaced years are read while the
    // sums are, and left out of them year by year.
    RepeatedYears repeated;
    const Records rows = ReadForPersons(db, "r.PersonID", personIds, statement, {{"Curriculum", curriculumId}},
                                        [&] { repeated = ReadRepeatedYears(db, personIds); });
    struct Whole {
        qint64 Points = 0, Weight = 0, Studied = 0, Earned = 0;
        int ActivityAll = 0, ActivityTrue = 0;
    };
    std::map<int, Whole> wholes;
    for (const Record& row : rows) {
        if (IsRepeated(repeated, row))
            continue;
        Whole& whole = wholes[row["PersonID"].AsInt()];
        whole.Points += row["Points"].AsInt64();
        whole.Weight += row["Weight"].AsInt64();
        if (all) {
            whole.Studied += row["Studied"].AsInt64();
            whole.Earned += row["Earned"].AsInt64();
            whole.ActivityAll += row["ActivityAll"].AsInt();
            whole.ActivityTrue += row["ActivityTrue"].AsInt();
        }
    }
    std::map<int, GraduateSums> sums;
    for (const auto& [person, whole] : wholes) {
        GraduateSums& sum = sums[person];
        sum.Gpa = HundredthsText(whole.Weight == 0 ? 0 : whole.Points / whole.Weight);
        if (all) {
            sum.CreditAll = double(whole.Studied) / 10000;
            sum.CreditTrue = double(whole.Earned) / 10000;
            sum.ActivityAll = whole.ActivityAll;
            sum.ActivityTrue = whole.ActivityTrue;
        }
    }
    return sums;
}

void ChooseGraduatesDate(ParamChoices& choices, Connection& db)
{
    const Value curriculum = choices["EditCurriculumID"];
    const Value shown = choices["EditDate"];
    if (!shown.IsNull() &&
        db.Scalar("SELECT COUNT(*) FROM RegTEducation WHERE CurriculumID = :Curriculum AND PermitDate = :Permit",
                  {{"Curriculum", curriculum}, {"Permit", shown}})
                .AsInt() > 0)
        return;
    const Value last = db.Scalar("SELECT MAX(PermitDate) FROM RegTEducation WHERE CurriculumID = :Curriculum",
                                 {{"Curriculum", curriculum}});
    if (!last.IsNull())
        choices.Set("EditDate", last.AsDate());
}

} // namespace pelorin
