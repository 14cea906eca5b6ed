#pragma once

#include "platform/data/Record.h"
#include "reports/framework/CommonFrames.h"
#include "reports/framework/Params.h"
#include "rules/Credits.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace pelorin {

/// Whose results a record prints, and of which years: what the transcript assurance, the English transcript and the
/// record of the desirable characteristics choose alike.
struct TranscriptSelection : StudentOrRoom {
    /// The student's highest curriculum; otherwise CurriculumID.
    bool HighestCurriculum = true;
    int CurriculumID = 0;
    /// The curriculum of the chosen class.
    int ClassCurriculumID = 0;
    /// Up to Year and TermID; otherwise every year.
    bool UpTo = false;
    int Year = 0;
    int TermID = 0;
};

/// The controls that choose the students: one or a room, and the curriculum of one.
std::vector<Control> SelectionControls();
/// The controls that choose the years: all, or up to a year and term.
std::vector<Control> RangeControls();
/// A room's controls while a room prints, a student's while a student prints.
std::vector<Enabling> SelectionEnablings();
/// Choosing a year or term chooses "up to"; choosing a curriculum chooses it for the student; HighestShown.
std::vector<Reaction> SelectionReactions();
/// While "หลักสูตรสูงสุด" is chosen, the curriculum list shows the student's highest one, which the record prints
/// and its proposed file name names, not a curriculum that the list happened to stand on.
std::vector<Reaction> HighestShown();

/// The controls of several lists, in their order.
std::vector<Control> Join(std::initializer_list<std::vector<Control>> parts);

/// Reads the selection's controls, which both frames name alike.
TranscriptSelection ReadTranscriptSelection(const ParamChoices& choices);

/// The highest curriculum of the classes a student was ever placed in; -1 (none) for a student never placed.
int HighestCurriculum(int personId, Connection& db);

/// Why a student chosen alone has nothing to print, as the registrar is told it (an Error): a code that names nobody,
/// a student never placed in a class (a `curriculum` below 0), else the code followed by `missing`, what the student
/// lacks and what to do. Nobody chosen yet (a `personId` below 0) is no Error: the empty form prints.
void ExplainNothingToPrint(int personId, int curriculum, Connection& db, const QString& missing);

/// The curriculum whose years the selection prints: a room's class's; for one student the one chosen, or the highest
/// of the classes they were ever placed in. A student never placed is refused with ExplainNothingToPrint's notice;
/// -1 (none) while nobody is chosen.
int SelectedCurriculum(const TranscriptSelection& selection, Connection& db);

/// The students the selection prints: the one chosen, or the room's in its order. No student chosen is an Error
/// that says what to do.
std::vector<int> SelectedPersons(const TranscriptSelection& selection, Connection& db);

/// The condition on the year and term of the results `alias` that keeps those up to the chosen term, " AND ...", with
/// its values; nothing when every year prints.
struct SelectedYears {
    QString Sql;
    NamedValues Values;
};
SelectedYears SelectedYearsOf(const TranscriptSelection& selection, const QString& alias = "r");

/// A result row of the views (its subject's area, type, credits and hours, and its grade's points and counts) as the
/// credit sums take it.
CreditRow ResultCredit(const Record& result, int curriculum);

/// The years of a repeated class that a later year replaces (VBaseRepeatedYear, the rule's one form, up to a year),
/// as student and year: their results stay on a record as the student's history, outside its totals.
using RepeatedYears = std::set<std::pair<int, int>>;
/// Those of the students, read once for them all: a test on every result row would cost more than the rows. A
/// document up to `upTo` takes only the years replaced by then: up to 2565, ม.4 of 2565 repeated in 2566 counts.
/// This is how every statement and record of some students asks whether a result counts: with IsRepeated on its
/// rows, or with LeaveOutRepeated in its statement.
RepeatedYears ReadRepeatedYears(Connection& db, const std::vector<int>& personIds, std::optional<int> upTo = {});
/// The class of a former school's year (a year of results without a placement here), as its basic subjects' codes
/// name it (VBaseFormerClass), with its level, by student and year; a year whose codes settle no class is not among
/// them.
struct FormerClass {
    int ClassID = 0;
    Value ClassLevel;
};
using FormerClasses = std::map<std::pair<int, int>, FormerClass>;
/// The same, and the classes of the students' years without a placement in `former`: read with the replaced years,
/// for the students who may have one (every student with a year without a placement is one), on the same link.
RepeatedYears ReadRepeatedYears(Connection& db, const std::vector<int>& personIds, std::optional<int> upTo,
                                FormerClasses& former);
/// The class of a result's year as a registrar reads it: its placement's (`classColumn`), else the former school's
/// year's; none when neither tells it.
std::optional<int> ClassOfYear(const Record& result, const FormerClasses& former,
                               const QString& classColumn = "ClassID");
bool IsRepeated(const RepeatedYears& repeated, const Record& result);
/// The students that have a year of `repeated`, in order; only those with a row among `rows`, when given.
std::vector<int> Repeaters(const RepeatedYears& repeated, const Records* rows = nullptr);
/// The condition that leaves the years out of the results `alias`, " AND NOT (...)", with its values; nothing when
/// there are none, as for most classes, so that the statement is the one without the rule.
SelectedYears LeaveOutRepeated(const RepeatedYears& repeated, const QString& alias = "r");
/// The year a selection's record runs up to, for ReadRepeatedYears; none when it prints every year.
std::optional<int> UpToYear(const TranscriptSelection& selection);

/// Whether a result row of the views (with its InCurriculum) enters the student's totals over the curriculum: no
/// activity, no subject of learning area 9, and no result of a repeated class's earlier year.
bool InTotals(const Record& result, const RepeatedYears& repeated);

/// What follows the heading of a repeated class's earlier year, so that a reader sees why its lines are not in the
/// totals: "(ซ้ำชั้น ไม่นับรวม)", or in English "(repeated)", which the course cell of a year holds; empty for any
/// other year. `brief`: "(ซ้ำชั้น)", as the English says it, for a heading too narrow for the whole mark.
QString RepeatedYearMark(bool repeated, bool english = false, bool brief = false);

} // namespace pelorin
