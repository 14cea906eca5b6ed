#include "reports/scores/ScoreRows.h"

#include "assessment/ScoreSetup.h"
#include "platform/data/Connection.h"

#include <cmath>
#include <map>
#include <tuple>

namespace pelorin {
namespace {

/// The conditions of the scope on a table of `alias` that has its year, term and subject; the placement is `c`.
QString Where(const ScoreScope& scope, const QString& alias, bool placed)
{
    QString where = alias + ".AcademicYear = :AcademicYear";
    if (scope.TermID)
        where += " AND " + alias + ".TermID = :TermID";
    if (scope.SubjectID)
        where += " AND " + alias + ".SubjectID = :SubjectID";
    if (placed && scope.ClassID)
        where += " AND c.ClassID = :ClassID";
    if (placed && scope.RoomID)
        where += " AND c.RoomID = :RoomID";
    if (placed && scope.StudyGroupID)
        where += " AND COALESCE(t.StudyGroupID, 0) = :StudyGroupID";
    return where;
}

NamedValues Values(const ScoreScope& scope)
{
    NamedValues values{{"AcademicYear", scope.AcademicYear}};
    const std::pair<const char*, std::optional<int>> optional[] = {{"TermID", scope.TermID},
                                                                   {"SubjectID", scope.SubjectID},
                                                                   {"ClassID", scope.ClassID},
                                                                   {"RoomID", scope.RoomID},
                                                                   {"StudyGroupID", scope.StudyGroupID}};
    for (const auto& [name, value] : optional)
        if (value)
            values.push_back({name, *value});
    return values;
}

} // namespace

long long Exact(double value)
{
    return std::llround(value * 10000);
}

std::vector<ScoreRow> ReadScoreRows(const ScoreScope& scope, Connection& db)
{
    // The set-ups of the year's subjects, the lowest first, so that the first one kept of each key is the one used.
    ScoreScope teachScope{scope.AcademicYear, scope.TermID, {}, {}, {}, scope.SubjectID};
    NamedValues teachValues = Values(teachScope);
    std::map<std::tuple<int, int, int>, ScoreSetup> ofGroup;     // term, subject, study group
    std::map<std::tuple<int, int, int, int>, ScoreSetup> ofRoom; // term, subject, class, room
    for (const Record& row : db.Select("SELECT * FROM RegTTeach h WHERE " + Where(teachScope, "h", false) +
                                           " ORDER BY StudyGroupID, ClassID, RoomID",
                                       teachValues)) {
        const int term = row["TermID"].AsInt(), subject = row["SubjectID"].AsInt();
        const int group = row["StudyGroupID"].AsInt();
        if (group > 0 && ofGroup.contains({term, subject, group}))
            continue;
        const std::tuple<int, int, int, int> room{term, subject, row["ClassID"].AsInt(), row["RoomID"].AsInt()};
        if (group == 0 && ofRoom.contains(room))
            continue;
        ScoreSetup setup = ReadScoreSetup(row, 0, {}, false);
        if (group > 0)
            ofGroup.emplace(std::tuple{term, subject, group}, setup);
        ofRoom.try_emplace(room, std::move(setup));
    }

    QString slots;
    for (int n = 1; n <= ScoreSlotCount; ++n)
        slots += QString(", t.SC%1").arg(n);
    const Records rows =
        db.Select("SELECT t.PersonID, t.SubjectID, t.TermID, COALESCE(t.StudyGroupID, 0) AS StudyGroupID, "
                  "c.ClassID, c.RoomID, g.GradeName" +
                      slots +
                      " FROM (RegTTranscript t LEFT JOIN RegTClassRoom c ON c.PersonID = t.PersonID "
                      "AND c.AcademicYear = t.AcademicYear) "
                      "LEFT JOIN RegBGrade g ON g.GradeID = CASE WHEN t.ReStudyGradeID > 0 THEN t.ReStudyGradeID "
                      "WHEN t.ReGradeID > 0 THEN t.ReGradeID ELSE COALESCE(t.GradeID, 0) END WHERE " +
                      Where(scope, "t", true),
                  Values(scope));
    std::vector<ScoreRow> out;
    out.reserve(rows.size());
    for (const Record& row : rows) {
        ScoreRow score{row["PersonID"].AsInt(),    row["SubjectID"].AsInt(), row["TermID"].AsInt(),
                       row["ClassID"].AsInt(),     row["RoomID"].AsInt(),    row["StudyGroupID"].AsInt(),
                       row["GradeName"].AsString()};
        const ScoreSetup* setup = nullptr;
        if (score.StudyGroupID > 0)
            if (const auto found = ofGroup.find({score.TermID, score.SubjectID, score.StudyGroupID});
                found != ofGroup.end())
                setup = &found->second;
        if (!setup)
            if (const auto found = ofRoom.find({score.TermID, score.SubjectID, score.ClassID, score.RoomID});
                found != ofRoom.end())
                setup = &found->second;
        if (!setup)
            continue;
        const StudentSums sums = SumStudentScores(SlotsOf(row), setup->Counts, setup->Full, setup->RemedialOpen);
        score.Sums = {sums.Sections.Before, sums.Middle, sums.Sections.After, sums.Sections.Final};
        const SectionSums& full = setup->Full.Sections;
        score.Full = {full.Before, full.Middle, full.After, full.Final};
        out.push_back(std::move(score));
    }
    return out;
}

} // namespace pelorin
