/*
 * Turns the choices of a report form into the students, curriculum and years a record prints, and
 * tells which of their results count. The control, enabling and reaction lists describe the form
 * by control names, and ReadTranscriptSelection reads the same names into one selection, so a name
 * changed in one place must change in the others. The person list, the curriculum and the SQL year
 * condition are derived from that selection. Replaced years are read into a set keyed by student
 * and year, after the students have been narrowed to those who may have any; the later tests and
 * conditions work from that set.
 */
#include "reports/framework/TranscriptSelection.h"

#include "core/frames/RoomOrder.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"

#include <algorithm>

namespace pelorin {

std::vector<Control> SelectionControls()
{
    return {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
            Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
            Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
            Param::Radio("PanelPerson", "EditCurrentClass", "หลักสูตรสูงสุด", true),
            Param::Radio("PanelPerson", "EditCurriculumAll", "ในหลักสูตร"),
            Param::List("PanelPerson", "EditCurriculumID", "", Lists::Curriculum),
            Param::Year("PanelClassRoom", "EditAcademicYear", "ปีการศึกษา"),
            Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
            Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)};
}

std::vector<Control> RangeControls()
{
    return {Param::Radio("PanelReport", "EditYearAll", "ทุกปีการศึกษา", true),
            Param::Radio("PanelReport", "EditYearEnd", "ถึงปี"), Param::Year("PanelReport", "EditYear", ""),
            Param::List("PanelReport", "EditTermID", "ภาคเรียน", Lists::Term)};
}

std::vector<Control> Join(std::initializer_list<std::vector<Control>> parts)
{
    std::vector<Control> joined;
    for (const std::vector<Control>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::vector<Enabling> SelectionEnablings()
{
    // Both conditions test the same radio, one negated, so exactly one of the two sets of controls
    // is open at a time, even before either radio is touched.
    return {
        {{"EditAcademicYear", "EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
        {{"EditPerson", "EditCurrentClass", "EditCurriculumAll", "EditCurriculumID"},
         [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }},
    };
}

std::vector<Reaction> SelectionReactions()
{
    // Writes both radios of the pair, so that "all years" is off whenever "up to" is on;
    // ReadTranscriptSelection looks at EditYearEnd alone.
    const auto upTo = [](ParamChoices& c, Connection&) {
        c.Set("EditYearAll", 0);
        c.Set("EditYearEnd", 1);
    };
    std::vector<Reaction> reactions{
        {"EditTermID", upTo}, {"EditYear", upTo}, {"EditCurriculumID", [](ParamChoices& c, Connection&) {
                                                       c.Set("EditCurrentClass", 0);
                                                       c.Set("EditCurriculumAll", 1);
                                                   }}};
    // The temporary vector lives until the loop ends, so its elements can be moved out of it.
    for (Reaction& shown : HighestShown())
        reactions.push_back(std::move(shown));
    return reactions;
}

std::vector<Reaction> HighestShown()
{
    // Runs when the student changes and when the highest curriculum is chosen again. It leaves the
    // list as it stands when a curriculum was picked by hand, when no student is set, or when the
    // student was never placed.
    const auto show = [](ParamChoices& c, Connection& db) {
        if (c.On("EditCurriculumAll") || c.Int("EditPerson") <= 0)
            return;
        if (const int highest = HighestCurriculum(c.Int("EditPerson"), db); highest >= 0)
            c.Set("EditCurriculumID", highest);
    };
    return {{"EditPerson", show}, {"EditCurrentClass", show}};
}

TranscriptSelection ReadTranscriptSelection(const ParamChoices& c)
{
    // The shared student-or-room part fills the base; the members after it start from their
    // defaults and are then set from the controls.
    TranscriptSelection p{ReadStudentOrRoom(c)};
    // Read from the opposite radio: anything but an explicit "in curriculum" counts as the
    // highest.
    p.HighestCurriculum = !c.On("EditCurriculumAll");
    p.CurriculumID = c.Int("EditCurriculumID");
    p.ClassCurriculumID = c.Int("EditClass.CurriculumID");
    p.UpTo = c.On("EditYearEnd");
    p.Year = c.Int("EditYear");
    p.TermID = c.Int("EditTermID");
    return p;
}

int HighestCurriculum(int personId, Connection& db)
{
    // MAX over no rows still gives one row, holding NULL, which becomes -1. Callers therefore test
    // for below 0, and a curriculum numbered 0 remains a valid answer.
    const Value highest = db.Scalar("SELECT MAX(c.CurriculumID) FROM RegTClassRoom r INNER JOIN RegBClass c ON "
                                    "c.ClassID = r.ClassID WHERE r.PersonID = :PersonID",
                                    {{"PersonID", personId}});
    return highest.IsNull() ? -1 : highest.AsInt();
}

// Returns normally only for a personId below 0; every other path throws. The code is looked up
// first, so that an unknown student is reported as such and not as one without a class.
void ExplainNothingToPrint(int personId, int curriculum, Connection& db, const QString& missing)
{
    if (personId < 0)
        return;
    const Value code = db.Scalar("SELECT PersonCode FROM ComMPerson WHERE PersonID = :Person", {{"Person", personId}});
    if (code.IsNull())
        throw Error("ไม่พบนักเรียนที่เลือกในฐานข้อมูล: ค้นหานักเรียนอีกครั้ง");
    if (curriculum < 0)
        throw Error(QString("นักเรียนรหัส %1 ยังไม่มีชั้นเรียนในปีการศึกษาใด: จัดชั้นเรียนให้นักเรียนก่อน "
                            "แล้วสั่งแสดงรายงานอีกครั้ง")
                        .arg(code.AsString()));
    throw Error(QString("นักเรียนรหัส %1 %2").arg(code.AsString(), missing));
}

int SelectedCurriculum(const TranscriptSelection& p, Connection& db)
{
    if (!p.ByPerson)
        return p.ClassCurriculumID;
    if (!p.HighestCurriculum)
        return p.CurriculumID;
    // A student never placed has no class to read a curriculum from: a record of nothing, or of 0.00, is no record.
    const int highest = HighestCurriculum(p.PersonID, db);
    // The empty text is never shown: with `highest` below 0 the call throws before it reaches
    // `missing`. It comes back only when nobody is chosen, and then -1 is returned.
    if (highest < 0)
        ExplainNothingToPrint(p.PersonID, highest, db, {});
    return highest;
}

std::vector<int> SelectedPersons(const TranscriptSelection& p, Connection& db)
{
    if (p.ByPerson) {
        if (p.PersonID < 0)
            throw Error("ยังไม่ได้เลือกนักเรียน: พิมพ์รหัสนักเรียนหรือกดปุ่มค้นหา แล้วสั่งแสดงรายงานอีกครั้ง");
        return {p.PersonID};
    }
    // The order of these rows is the order of the returned ids, so the sort by room order, with or
    // without gender, has to be part of the statement.
    return PersonIds(db.Select("SELECT c.PersonID FROM RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = "
                               "c.PersonID WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND "
                               "c.RoomID = :RoomID " +
                                   RoomOrder("c", "p", SortsByGender(db)),
                               {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}, {"RoomID", p.RoomID}}));
}

SelectedYears SelectedYearsOf(const TranscriptSelection& p, const QString& alias)
{
    if (!p.UpTo)
        return {};
    // Year 2566 and term 1 keep every term of 2565 and earlier, and term 1 of 2566. The outer
    // brackets hold the OR together when the text is appended to other conditions. Values must be
    // bound along with Sql.
    return {QString(" AND (%1.AcademicYear < :Year OR (%1.AcademicYear = :Year AND %1.TermID <= :TermID))").arg(alias),
            {{"Year", p.Year}, {"TermID", p.TermID}}};
}

CreditRow ResultCredit(const Record& r, int curriculum)
{
    // The fields are given by position, so their order must follow CreditRow's. A status counts
    // only when it is exactly 1, and the weight depends on the curriculum as well as on the
    // credits and hours.
    return {r["SubjectGroupID"].AsInt(),
            r["SubjectTypeID"].AsInt(),
            ResultWeight(curriculum, r["Credits"].AsFloat(), r["SubjectHours"].AsFloat()),
            r["XCredit"].AsFloat(),
            r["CalCreditStudyStatus"].AsInt() == 1,
            r["CalCreditStatus"].AsInt() == 1,
            r["CalGPAStatus"].AsInt() == 1};
}

namespace {

/// Those of the students whose results may hold a replaced year: a class placed twice, or a result in a year
/// outside their placements (before the first, after the last, in a gap, or without any), which the placements and
/// one look each way into the results tell. A replaced year is one of a class placed again, or the student has a
/// year without a placement: any other student has none, and VBaseRepeatedYear need not work its two kinds out for
/// them, which for a class was most of the statement.
std::vector<int> MayHaveReplacedYears(Connection& db, const std::vector<int>& personIds)
{
    const PersonCondition in = PersonsIn(db, "k.PersonID", personIds);
    // The inner aggregate has no GROUP BY, so it gives one row even for a student without
    // placements; Placed = 0 catches that row, whose first and last years are NULL. Three
    // placements in three classes from 2563 to 2566 give 3 < 2566 - 2563 + 1 = 4, which is a gap.
    // Two placements in one class give Classes 1 < Placed 2.
    const QString sql =
        "SELECT k.PersonID FROM ComMPerson k WHERE " + in.Sql +
        " AND EXISTS (SELECT 1 FROM (SELECT COUNT(*) AS Placed, COUNT(DISTINCT p.ClassID) AS Classes,"
        " MIN(p.AcademicYear) AS FirstYear, MAX(p.AcademicYear) AS LastYear FROM RegTClassRoom p"
        " WHERE p.PersonID = k.PersonID) g"
        " WHERE g.Placed = 0 OR g.Classes < g.Placed OR g.Placed < g.LastYear - g.FirstYear + 1"
        " OR EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = k.PersonID AND t.AcademicYear < g.FirstYear)"
        " OR EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = k.PersonID AND t.AcademicYear > g.LastYear))";
    return PersonIds(db.Query(sql, in.Values, 0, Breadth::Record).Rows);
}

} // namespace

namespace {

RepeatedYears ReadRepeatedYearsOf(Connection& db, const std::vector<int>& doubtful, std::optional<int> upTo)
{
    RepeatedYears years;
    // With no student left there is nothing to ask the view, and no condition is built from an
    // empty list.
    if (doubtful.empty())
        return years;
    const PersonCondition in = PersonsIn(db, "PersonID", doubtful);
    QString sql = "SELECT PersonID, AcademicYear FROM VBaseRepeatedYear WHERE " + in.Sql;
    NamedValues values = in.Values;
    if (upTo) {
        // The limit is on the year that replaces, not on the replaced year, because a year still
        // counts until its repetition falls within the document's range.
        sql += " AND ReplacedIn <= :UpTo";
        values.push_back({"UpTo", *upTo});
    }
    // Looked up by the students' keys alone, whose number and values do not change the plan: the server keeps the
    // one it made at the first read, for every room and class after.
    for (const Record& row : db.Query(sql, values, 0, Breadth::Record).Rows)
        years.emplace(row["PersonID"].AsInt(), row["AcademicYear"].AsInt());
    return years;
}

} // namespace

RepeatedYears ReadRepeatedYears(Connection& db, const std::vector<int>& personIds, std::optional<int> upTo)
{
    return ReadRepeatedYearsOf(db, MayHaveReplacedYears(db, personIds), upTo);
}

RepeatedYears ReadRepeatedYears(Connection& db, const std::vector<int>& personIds, std::optional<int> upTo,
                                FormerClasses& former)
{
    // Narrowed once and used for both reads below, so the former classes and the replaced years
    // cover the same students.
    const std::vector<int> doubtful = MayHaveReplacedYears(db, personIds);
    // Emptied before the test, so that a map used for an earlier call keeps no entries when none
    // of these students is doubtful.
    former.clear();
    if (!doubtful.empty()) {
        const PersonCondition of = PersonsIn(db, "f.PersonID", doubtful);
        // The level is looked up for each year found: joined, the server would work the year's class out again for
        // each of the year's results.
        for (const Record& row :
             db.Query("SELECT f.PersonID, f.AcademicYear, f.ClassID, (SELECT c.ClassLevel FROM RegBClass c "
                      "WHERE c.ClassID = f.ClassID) AS ClassLevel FROM VBaseFormerClass f WHERE " +
                          of.Sql,
                      of.Values, 0, Breadth::Record)
                 .Rows)
            former[{row["PersonID"].AsInt(), row["AcademicYear"].AsInt()}] = {row["ClassID"].AsInt(),
                                                                              row["ClassLevel"]};
    }
    return ReadRepeatedYearsOf(db, doubtful, upTo);
}

std::optional<int> ClassOfYear(const Record& result, const FormerClasses& former, const QString& classColumn)
{
    // The placement wins over the former school's class. The lookup below needs PersonID and
    // AcademicYear in the row only when the placement is NULL.
    if (const Value& placed = result[classColumn]; !placed.IsNull())
        return placed.AsInt();
    const auto found = former.find({result["PersonID"].AsInt(), result["AcademicYear"].AsInt()});
    return found == former.end() ? std::nullopt : std::optional(found->second.ClassID);
}

std::optional<int> UpToYear(const TranscriptSelection& selection)
{
    return selection.UpTo ? std::optional(selection.Year) : std::nullopt;
}

namespace {

SelectedYears RepeatedCondition(const RepeatedYears& repeated, const QString& alias, const QString& how)
{
    SelectedYears out;
    QStringList years;
    int at = 0;
    for (const auto& [person, year] : repeated) {
        // The number is raised only in the second name, so both names of a pair share it: the
        // first pair gets RepeatedP0 and RepeatedY0, the next RepeatedP1 and RepeatedY1.
        const QString p = QString("RepeatedP%1").arg(at), y = QString("RepeatedY%1").arg(at++);
        years << QString("(%1.PersonID = :%2 AND %1.AcademicYear = :%3)").arg(alias, p, y);
        out.Values.push_back({p, person});
        out.Values.push_back({y, year});
    }
    // An empty set matches no row, hence 1 = 0 instead of empty brackets, which SQL would not
    // accept. The brackets let a NOT in `how` cover the whole OR chain.
    out.Sql = " AND " + how + "(" + (years.isEmpty() ? QString("1 = 0") : years.join(" OR ")) + ")";
    return out;
}

} // namespace

SelectedYears LeaveOutRepeated(const RepeatedYears& repeated, const QString& alias)
{
    // Tested here so that an empty set adds neither text nor values to the caller's statement.
    return repeated.empty() ? SelectedYears{} : RepeatedCondition(repeated, alias, "NOT ");
}

bool IsRepeated(const RepeatedYears& repeated, const Record& result)
{
    return repeated.contains({result["PersonID"].AsInt(), result["AcademicYear"].AsInt()});
}

std::vector<int> Repeaters(const RepeatedYears& repeated, const Records* rows)
{
    std::vector<int> repeaters;
    // The set is ordered by student and then year, so one student's years are adjacent and
    // comparing with the last entry is enough. Years (7, 2564), (7, 2565) and (9, 2565) give 7 and
    // 9.
    for (const auto& [person, year] : repeated)
        if (repeaters.empty() || repeaters.back() != person)
            repeaters.push_back(person);
    // A null pointer means no filter, while an empty set of rows leaves nobody. The ids are
    // gathered first so that each repeater is looked up without going through the rows again.
    if (rows) {
        std::set<int> read;
        for (const Record& row : *rows)
            read.insert(row["PersonID"].AsInt());
        std::erase_if(repeaters, [&](int person) { return !read.contains(person); });
    }
    return repeaters;
}

bool InTotals(const Record& result, const RepeatedYears& repeated)
{
    // The row must carry InCurriculum, PersonID and AcademicYear, and `repeated` must have been
    // read for its student, since a student missing from it counts as having no replaced year.
    return result["InCurriculum"].AsInt() == 1 && !IsRepeated(repeated, result);
}

QString RepeatedYearMark(bool repeated, bool english, bool brief)
{
    if (!repeated)
        return {};
    // English is decided first, so `brief` changes only the Thai mark. Each mark begins with its
    // own blank, and a caller can append the result to a heading whether or not it is empty.
    return english ? u" (repeated)"_qs : brief ? u" (ซ้ำชั้น)"_qs : u" (ซ้ำชั้น ไม่นับรวม)"_qs;
}

} // namespace pelorin
