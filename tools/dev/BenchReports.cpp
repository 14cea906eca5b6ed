#include "BenchSteps.h"

#include "app/Reports.h"
#include "platform/base/Error.h"
#include "platform/print/Output.h"
#include "reports/framework/ParamsPanel.h"
#include "rules/DateText.h"

#include <QFile>
#include <memory>

namespace pelorin::dev::bench {
namespace {

/// A report's parameter frame as it is shown, its controls then used as given, in order; with the variant they
/// choose. Null when the report is not built.
std::optional<std::pair<std::shared_ptr<ParamsPanel>, const ReportVariant*>> ReportPanel(Session& bench, int id,
                                                                                         const Uses& uses)
{
    const ReportEntry* entry = FindReport(id);
    if (!entry)
        return std::nullopt;
    auto params = std::make_shared<ParamsPanel>(*entry->Params, bench.Dm.Db());
    params->ShowParams();
    for (const auto& [control, value] : uses)
        params->Use(control, value);
    const ReportVariant* variant = entry->Find(params->Form());
    if (!variant)
        throw Error(QString("report %1 has no variant for these choices").arg(id));
    return std::pair{params, variant};
}

} // namespace

/// The row of a query over this year that comes first: the fullest room or group, the busiest class.
Record ThisYearsFirst(Session& bench, const QString& sql, const QString& what)
{
    const Record row = bench.Dm.Db().First(sql, {{"AcademicYear", bench.Dm.State.AcademicYear}});
    if (row.IsBlank())
        throw Error(QString("no %1 in %2").arg(what).arg(bench.Dm.State.AcademicYear));
    return row;
}

/// The fullest room of this year, the highest class among equals.
Record FullestRoom(Session& bench)
{
    return ThisYearsFirst(bench,
                          "SELECT ClassID, RoomID, COUNT(*) AS Students FROM RegTClassRoom WHERE AcademicYear = "
                          ":AcademicYear GROUP BY ClassID, RoomID ORDER BY COUNT(*) DESC, ClassID DESC, RoomID",
                          "room with students");
}

Uses WholeFullestRoom(Session& bench, const char* year, Uses more)
{
    const Record room = FullestRoom(bench);
    Uses uses{{"EditPrintRoom", "1"},
              {year, QString::number(bench.Dm.State.AcademicYear)},
              {"EditClass", room["ClassID"].AsString()},
              {"EditRoom", room["RoomID"].AsString()}};
    uses.insert(uses.end(), more.begin(), more.end());
    return uses;
}

namespace {

/// The choices of the latest approval date's graduates of its highest curriculum: a year's graduates of one level,
/// about 400 in the large school.
Uses LatestGraduates(Session& bench)
{
    const Record latest =
        bench.Dm.Db().First("SELECT PermitDate, MAX(CurriculumID) AS CurriculumID FROM RegTEducation "
                            "WHERE PermitDate IS NOT NULL GROUP BY PermitDate ORDER BY PermitDate DESC");
    if (latest.IsBlank())
        throw Error("no graduates with an approval date");
    return {{"EditDate", DateText(latest["PermitDate"].AsDate())},
            {"EditCurriculumID", latest["CurriculumID"].AsString()}};
}

} // namespace

/// This year's teaching group of a room with the most students and objectives.
Record BiggestTeachingGroup(Session& bench)
{
    return ThisYearsFirst(
        bench,
        "SELECT RegTTeach.TermID, RegTTeach.SubjectID, RegTTeach.ClassID, RegTTeach.RoomID, "
        "RegMSubject.CurriculumID, RegMSubject.SubjectCode FROM RegTTeach "
        "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTeach.SubjectID "
        "INNER JOIN RegTClassRoom ON RegTClassRoom.AcademicYear = RegTTeach.AcademicYear "
        "AND RegTClassRoom.ClassID = RegTTeach.ClassID AND RegTClassRoom.RoomID = RegTTeach.RoomID "
        "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.StudyGroupID = 0 "
        "GROUP BY RegTTeach.TermID, RegTTeach.SubjectID, RegTTeach.ClassID, RegTTeach.RoomID, "
        "RegMSubject.CurriculumID, RegMSubject.SubjectCode, RegTTeach.Before, RegTTeach.Middle, RegTTeach.After, "
        "RegTTeach.Final ORDER BY COUNT(*) DESC, RegTTeach.Before + RegTTeach.Middle + RegTTeach.After + "
        "RegTTeach.Final DESC, RegTTeach.SubjectID",
        "teaching group");
}

/// Preparing a report's pages: querying and laying them out.
std::optional<Timing> PrepareReport(Session& bench, int id, const Uses& uses)
{
    const auto panel = ReportPanel(bench, id, uses);
    if (!panel)
        return std::nullopt;
    return Timing{{}, [&bench, panel] { panel->second->Run(panel->first->Current(), bench.Dm.Db()); }};
}

/// Those pages, prepared once untimed, written to a PDF.
std::optional<Timing> PaintReport(Session& bench, int id, const Uses& uses)
{
    const auto panel = ReportPanel(bench, id, uses);
    if (!panel)
        return std::nullopt;
    auto pages = std::make_shared<Pages>(panel->second->Run(panel->first->Current(), bench.Dm.Db()));
    const QString pdf = bench.Scratch.filePath(QString("%1.pdf").arg(id));
    return Timing{[pdf] { QFile::remove(pdf); }, [pages, pdf] { WritePdf(*pages, pdf); }};
}

/// The record books' choices for the fullest room of this year: its fronts, or its backs.
Uses PP1Room(Session& bench, bool back)
{
    return WholeFullestRoom(bench, "EditAcademicYear", {{back ? "EditBack" : "EditFront", "1"}});
}

/// A room's list of students with their citizen ids, for the fullest room.
std::optional<Timing> ListRoom(Session& bench)
{
    const Record room = FullestRoom(bench);
    return PrepareReport(bench, 2102,
                         {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
                          {"EditClass", room["ClassID"].AsString()},
                          {"EditRoom", room["RoomID"].AsString()}});
}

/// The history records of the fullest room, a page a student.
std::optional<Timing> HistoryRoom(Session& bench)
{
    return PrepareReport(bench, 2101, WholeFullestRoom(bench, "EditYear"));
}

/// The first page of the register for every student code of the school.
std::optional<Timing> RegisterSchool(Session& bench)
{
    return PrepareReport(bench, 2107, {{"EditPersonStart", "0"}, {"EditPersonEnd", "9999999999999"}});
}

/// The registration counts of the fullest room's class in term 1.
std::optional<Timing> CountClass(Session& bench)
{
    const Record room = FullestRoom(bench);
    return PrepareReport(bench, 2501,
                         {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
                          {"EditTerm", "1"},
                          {"EditClass", room["ClassID"].AsString()}});
}

/// The certificates of study results (report 2404) of the fullest room, as graduates, in Thai with the citizen id.
std::optional<Timing> CertificateRoom(Session& bench)
{
    const Record room = FullestRoom(bench);
    return PrepareReport(bench, 2404,
                         {{"EditPrintRoom", "1"},
                          {"EditPrintPerson", "0"},
                          {"EditStatus1", "0"},
                          {"EditStatus2", "1"},
                          {"EditAcademicYear", QString::number(bench.Dm.State.AcademicYear)},
                          {"EditClass", room["ClassID"].AsString()},
                          {"EditRoom", room["RoomID"].AsString()}});
}

/// The certificates (report 2402) of the latest approval date's graduates of its highest curriculum.
std::optional<Timing> DiplomaGraduates(Session& bench)
{
    return PrepareReport(bench, 2402, LatestGraduates(bench));
}

/// The list of graduates (report 2403) of the latest approval date's highest curriculum, drawn whole on Legal
/// paper or printed onto the A3 stock.
std::optional<Timing> GraduateListYear(Session& bench, bool a3)
{
    Uses uses = LatestGraduates(bench);
    uses.insert(uses.end(), {{"EditPrintF4", a3 ? "0" : "1"}, {"EditPrintA3", a3 ? "1" : "0"}});
    return PrepareReport(bench, 2403, uses);
}

/// The check of the records of the latest approval date's graduates of its highest curriculum (report 2409).
std::optional<Timing> GraduateCheckYear(Session& bench)
{
    const Uses latest = LatestGraduates(bench);
    return PrepareReport(bench, 2409, {{"EditCurriculum", latest[1].second}, {"EditDate", latest[0].second}});
}

/// The class level of the latest approval date's graduates, with the most of them, in the year they were placed in
/// it: the choices of the ledgers of the documents handed out to them.
Uses GraduateClass(Session& bench)
{
    const Record latest = bench.Dm.Db().First(
        "SELECT e.PermitDate, c.AcademicYear, c.ClassID FROM RegTEducation e JOIN RegTClassRoom c ON c.PersonID = "
        "e.PersonID WHERE e.PermitDate = (SELECT MAX(PermitDate) FROM RegTEducation) GROUP BY e.PermitDate, "
        "c.AcademicYear, c.ClassID ORDER BY COUNT(*) DESC, c.AcademicYear DESC, c.ClassID DESC");
    if (latest.IsBlank())
        throw Error("no graduates with an approval date");
    return {{"EditDate", DateText(latest["PermitDate"].AsDate())},
            {"EditYear", latest["AcademicYear"].AsString()},
            {"EditClass", latest["ClassID"].AsString()}};
}

/// The records of the desirable characteristics (report 2412) of the fullest room.
std::optional<Timing> CharacterRoom(Session& bench)
{
    const Record room = FullestRoom(bench);
    return PrepareReport(bench, 2412,
                         {{"EditPrintRoom", "1"},
                          {"EditPrintPerson", "0"},
                          {"EditAcademicYear", QString::number(bench.Dm.State.AcademicYear)},
                          {"EditClass", room["ClassID"].AsString()},
                          {"EditRoom", room["RoomID"].AsString()}});
}

/// The receipt list of the study certificates (report 2410) of the fullest room's class level.
std::optional<Timing> StudyReceiptClass(Session& bench)
{
    const Record room = FullestRoom(bench);
    return PrepareReport(
        bench, 2410,
        {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}, {"EditClass", room["ClassID"].AsString()}});
}

/// The subject record of the biggest teaching group: its scores, or their summary.
Uses PP5Group(Session& bench, bool summary)
{
    const Record group = BiggestTeachingGroup(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", group["TermID"].AsString()},
            {"EditCurriculum", group["CurriculumID"].AsString()},
            {"EditSubject", group["SubjectCode"].AsString()},
            {"EditClass", group["ClassID"].AsString()},
            {"EditRoom", group["RoomID"].AsString()},
            {summary ? "EditPrintSum" : "EditPrintScore", "1"}};
}

/// The result sheet (T2K) of the fullest room in term 1: its grades, or its scores.
Uses T2KRoom(Session& bench, bool scores)
{
    const Record room = FullestRoom(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", "1"},
            {"EditClass", room["ClassID"].AsString()},
            {"EditRoom", room["RoomID"].AsString()},
            {scores ? "EditScore" : "EditGrade", "1"}};
}

/// The fullest room in term 1, on a frame of the score reports, with the further choices given.
Uses ScoreRoom(Session& bench, Uses more)
{
    const Record room = FullestRoom(bench);
    Uses uses{{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
              {"EditTerm", "1"},
              {"EditClass", room["ClassID"].AsString()},
              {"EditRoom", room["RoomID"].AsString()}};
    uses.insert(uses.end(), more.begin(), more.end());
    return uses;
}

/// The term result notices of the fullest room in term 1, on a paper and in a form, every option on.
Uses NoticeRoom(Session& bench, const QString& paper, bool extended)
{
    const Record room = FullestRoom(bench);
    return {{"EditPrintRoom", "1"},
            {"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", "1"},
            {"EditClass", room["ClassID"].AsString()},
            {"EditRoom", room["RoomID"].AsString()},
            {paper, "1"},
            {"EditExtend", extended ? "1" : "0"},
            {"EditScore", "1"},
            {"EditActivity", "1"}};
}

/// The failure list of the fullest room's class in term 1 of this year.
Uses FailClass(Session& bench)
{
    const Record room = FullestRoom(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", "1"},
            {"EditClass", room["ClassID"].AsString()}};
}

/// The failure list of the whole school over every year it has results of, leavers included.
Uses FailSchool(Session&)
{
    return {{"BtnReport3", "1"}, {"EditStdAll", "1"}, {"EditStartYear", "2500"}, {"EditEndYear", "2600"}};
}

/// The per-student failure forms of the fullest room, a page group a student.
Uses FailRoomForms(Session& bench)
{
    const Record room = FullestRoom(bench);
    return {{"BtnReport4", "1"},
            {"EditPrintClass", "1"},
            {"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditClass", room["ClassID"].AsString()},
            {"EditRoom", room["RoomID"].AsString()}};
}

/// The remedial requests of the fullest room, a page a student.
Uses RepairRoom(Session& bench)
{
    return WholeFullestRoom(bench, "EditYear");
}

/// The fullest room's class in this year: the graduation-rule failures (2411), the cumulative GPA list (2505) and
/// the GPA summary (2506).
Uses ThisClass(Session& bench)
{
    const Record room = FullestRoom(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}, {"EditClass", room["ClassID"].AsString()}};
}

/// The GPA submission of the last class, by major.
Uses GpaSendClass(Session& bench)
{
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}};
}

/// A level count of the whole school in term 1, a line a room: the GPA bands (2502), the characteristics (2510).
Uses SchoolByRoom(Session& bench)
{
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}, {"EditTerm", "1"}, {"EditPrintRoom", "1"}};
}

/// The reading levels of the whole school in term 1, a line a class.
Uses SchoolByClass(Session& bench)
{
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)}, {"EditTerm", "1"}};
}

/// The grade counts of the fullest room's class in term 1 of this year.
Uses ClassInTerm(Session& bench)
{
    const Record room = FullestRoom(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", "1"},
            {"EditClass", room["ClassID"].AsString()}};
}

/// The grade counts by room of the graded subject with the most results in the fullest room's class in term 1.
Uses SubjectClass(Session& bench)
{
    const Record room = FullestRoom(bench);
    const Record subject = bench.Dm.Db().First(
        "SELECT s.SubjectCode FROM RegTTranscript t INNER JOIN RegTClassRoom c ON c.PersonID = t.PersonID "
        "AND c.AcademicYear = t.AcademicYear INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
        "WHERE t.AcademicYear = :AcademicYear AND t.TermID = 1 AND c.ClassID = :ClassID AND s.SubjectTypeID <> 9 "
        "GROUP BY s.SubjectCode ORDER BY COUNT(*) DESC, s.SubjectCode",
        {{"AcademicYear", bench.Dm.State.AcademicYear}, {"ClassID", room["ClassID"]}});
    if (subject.IsBlank())
        throw Error("no results in the fullest room's class");
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditClass", room["ClassID"].AsString()},
            {"EditTerm", "1"},
            {"EditSubject", subject["SubjectCode"].AsString()}};
}

/// The GPA by learning area of the fullest room over all its years, with the levels.
Uses AreaGpaRoom(Session& bench)
{
    const Record room = FullestRoom(bench);
    return {{"EditYear", QString::number(bench.Dm.State.AcademicYear)},
            {"EditTerm", "1"},
            {"EditClass", room["ClassID"].AsString()},
            {"EditRoom", room["RoomID"].AsString()},
            {"EditExtend", "1"}};
}

/// The English transcripts of the fullest room, with the photographs.
Uses EnglishRoom(Session& bench)
{
    return WholeFullestRoom(bench, "EditAcademicYear", {{"EditPicture", "1"}});
}

} // namespace pelorin::dev::bench
