#include "reports/framework/GraduateSums.h"

#include "platform/data/Connection.h"
#include "reports/framework/Params.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"

#include <algorithm>
#include <iterator>

namespace pelorin {

std::map<int, GraduateSums> ReadGraduateSums(Connection& db, const std::vector<int>& personIds, int curriculumId,
                                             GraduateSumsRead read)
{
    // The views' sums, on the given students only: a filter through the views would work them out for the school.
    // Grouped by the student alone, with the curriculum a condition, SQLite sums the results as the index gives
    // them; grouped by student and curriculum, as the views are, it sorts them all first. Each sum costs as much
    // again over a class's results, so that the GPA alone is read alone.
    const bool all = read == GraduateSumsRead::All;
    // The GPA alone sums the counted results alone, each row's test made once in the condition, where each sum's
    // CASE made it again. A student whose results of the curriculum count in no GPA is then read apart, below.
    const auto statement = [&](const QString& students, const QString& years) {
        return QString("SELECT r.PersonID, ") +
               (all ? "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight * r.Points ELSE 0 END) "
                      "AS Points, "
                      "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalGPAStatus = 1 THEN r.Weight ELSE 0 END) AS Weight"
                    : "SUM(r.Weight * r.Points) AS Points, SUM(r.Weight) AS Weight") +
               (all ? ", SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStudyStatus = 1 THEN r.Weight ELSE 0 END) "
                      "AS Studied, "
                      "SUM(CASE WHEN r.InCurriculum = 1 AND r.CalCreditStatus = 1 THEN r.Weight ELSE 0 END) AS "
                      "Earned, "
                      "SUM(CASE WHEN r.SubjectTypeID = 9 THEN 1 ELSE 0 END) AS ActivityAll, "
                      "SUM(CASE WHEN r.SubjectTypeID = 9 AND r.PassStatus = 1 THEN 1 ELSE 0 END) AS ActivityTrue "
                    : " ") +
               // The results without their placements, which no sum reads.
               "FROM VBaseSubjectResult r WHERE r.CurriculumID = :Curriculum AND " + students + years +
               // InCurriculum is 0 or 1: the server, taking "= 1" of a worked-out column for one row in two
               // hundred, would look the class's results up subject by subject instead of student by student.
               (all ? QString() : QString(" AND r.InCurriculum <> 0 AND r.CalGPAStatus = 1")) + " GROUP BY r.PersonID";
    };
    // A repeated class's earlier year counts in none of the sums: the students' replaced years are read while the
    // sums are, and the few students who have one summed again without them, in place of their rows: by student and
    // year, a class's sums came to three times the rows.
    RepeatedYears repeated;
    std::vector<int> repeaters;
    Records counted;
    Records rows = ReadForPersons(
        db, "r.PersonID", personIds, [&](const QString& students) { return statement(students, {}); },
        {{"Curriculum", curriculumId}},
        [&] {
            repeated = ReadRepeatedYears(db, personIds);
            repeaters = Repeaters(repeated);
            if (repeaters.empty())
                return;
            const SelectedYears left = LeaveOutRepeated(repeated);
            counted = ReadForPersons(
                db, "r.PersonID", repeaters, [&](const QString& students) { return statement(students, left.Sql); },
                NamedValues{{"Curriculum", curriculumId}} + left.Values);
        });
    FieldPlaces fields{"PersonID", "Points", "Weight", "Studied", "Earned", "ActivityAll", "ActivityTrue"};
    if (!repeaters.empty()) {
        std::erase_if(
            rows, [&](const Record& row) { return std::ranges::binary_search(repeaters, fields.Of(row, 0).AsInt()); });
        std::ranges::move(counted, std::back_inserter(rows));
    }
    std::map<int, GraduateSums> sums;
    for (const Record& row : rows) {
        const qint64 weight = fields.Of(row, 2).AsInt64();
        GraduateSums& sum = sums[fields.Of(row, 0).AsInt()];
        sum.Gpa = HundredthsText(weight == 0 ? 0 : fields.Of(row, 1).AsInt64() / weight);
        if (all) {
            sum.CreditAll = double(fields.Of(row, 3).AsInt64()) / 10000;
            sum.CreditTrue = double(fields.Of(row, 4).AsInt64()) / 10000;
            sum.ActivityAll = fields.Of(row, 5).AsInt();
            sum.ActivityTrue = fields.Of(row, 6).AsInt();
        }
    }
    if (!all) {
        // The GPA read only the counted results: a student with results in the curriculum, none of which counts,
        // has a GPA of 0.00 all the same. Few students lack a row, and a class mostly none.
        std::vector<int> unread;
        std::ranges::copy_if(personIds, std::back_inserter(unread), [&](int person) { return !sums.contains(person); });
        if (!unread.empty()) {
            const SelectedYears left = LeaveOutRepeated(repeated);
            const Records found = ReadForPersons(
                db, "r.PersonID", unread,
                [&](const QString& students) {
                    return QString("SELECT DISTINCT r.PersonID FROM VBaseSubjectResult r ") +
                           "WHERE r.CurriculumID = :Curriculum AND " + students + left.Sql;
                },
                NamedValues{{"Curriculum", curriculumId}} + left.Values);
            for (const int person : PersonIds(found))
                sums[person].Gpa = HundredthsText(0);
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
