/*
 * Turns the placements held in memory into rows of room membership, room heads and periods of
 * education. One pass cuts the placements into runs of the same year, class and room, writes them,
 * and notes in `stays` where each student began and ended in each curriculum. A second pass over
 * the students turns those stays into education rows, so it can start only when the first is
 * complete. The first pass relies on placements lying room by room and, for any one student, in
 * rising years.
 */
#include "school/Builder.h"
#include "school/RowWriter.h"

namespace pelorin {
namespace {

const char* const FormerSchools[] = {"โรงเรียนบ้านป่าตาล",  "โรงเรียนบ้านหนองหอย",   "โรงเรียนวัดสันติธรรม",
                                     "โรงเรียนบ้านแม่เหียะ", "โรงเรียนอนุบาลเชียงใหม่", "โรงเรียนบ้านดอนจั่น"};

// Both tables are indexed by curriculum, 1 to 3, and entry 0 only fills the place. Curriculum 2,
// for example, runs from class 10 to class 12.
constexpr int FinalClass[] = {0, 9, 12, 15};
constexpr int FirstClass[] = {0, 4, 10, 13};

// The span of one student in one curriculum. A FirstYear of 0 means that no placement has been
// seen yet.
struct Stay {
    int FirstYear = 0, FirstClass = 0, LastYear = 0, LastClass = 0;
};

} // namespace

void WritePlacements(School& school)
{
    Random& draw = school.Draw;
    const int now = school.Options.Year;
    RowWriter placements(
        school.Db, "RegTClassRoom",
        {"PersonID", "AcademicYear", "ClassID", "RoomID", "OrderNumber", "Version", "UserID", "ActiveStatus"});
    RowWriter heads(school.Db, "RegTHeadRoom", {"PersonID", "AcademicYear", "ClassID", "RoomID", "Version", "UserID"});
    std::vector<std::map<int, Stay>> stays(school.Pupils.size());
    for (size_t start = 0; start < school.Placements.size();) {
        size_t end = start;
        const Placement& first = school.Placements[start];
        while (end < school.Placements.size() && school.Placements[end].Year == first.Year &&
               school.Placements[end].ClassId == first.ClassId && school.Placements[end].Room == first.Room)
            ++end;
        // The added students stand last in their room and are not drawn for its head.
        const auto own = std::count_if(school.Placements.begin() + start, school.Placements.begin() + end,
                                       [&](const Placement& placed) { return !school.Pupils[placed.Pupil].Added; });
        // The offset counts from the start of the run, which works because the school's own
        // students come first. With 28 of them and 2 added, the draw covers offsets 0 to 27.
        const Placement& head = school.Placements[start + draw.Below(int(own))];
        heads.Add({school.Pupils[head.Pupil].PersonID, head.Year, head.ClassId, head.Room, school.Stamp(head.Year), 1});
        for (; start < end; ++start) {
            const Placement& each = school.Placements[start];
            placements.Add({school.Pupils[each.Pupil].PersonID, each.Year, each.ClassId, each.Room, each.Order,
                            school.Stamp(each.Year), 1, 1});
            Stay& stay = stays[each.Pupil][CurriculumOfClass(each.ClassId)];
            // The first placement seen fixes the beginning and each one moves the end, which is
            // why the order of years matters.
            if (stay.FirstYear == 0)
                stay.FirstYear = each.Year, stay.FirstClass = each.ClassId;
            stay.LastYear = each.Year, stay.LastClass = each.ClassId;
        }
    }
    placements.Flush();
    heads.Flush();

    RowWriter educations(school.Db, "RegTEducation",
                         {"PersonID",
                          "CurriculumID",
                          "MajorID",
                          "PP1SET",
                          "PP1NO",
                          "StartDate",
                          "EntranceID",
                          "PermitDate",
                          "EndDate",
                          "CauseID",
                          "OldSchoolName",
                          "OldSchoolProvinceID",
                          "OldSchoolClassID",
                          "OldGPA",
                          "AssessLiteratureID",
                          "AssessQualityID",
                          "AssessActivityID",
                          "DecisionSubjectNormalID",
                          "DecisionSubjectExtendID",
                          "DecisionLiteratureID",
                          "DecisionQualityID",
                          "DecisionActivityID",
                          "Version",
                          "UserID"});
    std::map<int, int> certificates;
    for (size_t index = 0; index < school.Pupils.size(); ++index) {
        const Pupil& pupil = school.Pupils[index];
        Random& draw = school.DrawFor(pupil);
        // The map yields the curricula in rising order; a student without placements gets no row.
        for (const auto& [curriculum, stay] : stays[index]) {
            const bool firstHere = stay.FirstYear == pupil.FirstYear;
            const bool fromStart = stay.FirstClass == FirstClass[curriculum];
            // A student already in a higher class when the school's records begin is dated back to
            // the curriculum's first class. Records from 2564 and a first placement in class 6
            // give 2564 - (6 - 4) = 2562.
            const int startYear = fromStart || !firstHere || stay.FirstYear > school.FirstYear
                                      ? stay.FirstYear
                                      : stay.FirstYear - (stay.FirstClass - FirstClass[curriculum]);
            const int entrance = firstHere ? pupil.Entrance : 4;
            // Former-school details are given just for a student's first curriculum here, and not
            // for the school's first year, whose students count as having been here before.
            const bool cameFromElsewhere = firstHere &&
                                           (curriculum > 1 || pupil.Kind == PupilKind::TransferWithResults) &&
                                           stay.FirstYear > school.FirstYear;
            // Both outcomes need a year that is over: a student of the current year is neither
            // graduated nor gone, and keeps a null end date.
            const bool graduated = stay.LastClass == FinalClass[curriculum] && stay.LastYear < now;
            const bool left = !graduated && stay.LastYear < now && pupil.LastYear == stay.LastYear;
            // The draw is taken only for those who left, and puts their end 0 to 89 days before 31
            // March.
            const QDate end = school.Day(stay.LastYear, 3, 31).addDays(graduated || !left ? 0 : -draw.Below(90));
            const int level = 3 + (pupil.PersonID % 2);
            // Numbers run from 1 within each year and curriculum. The key joins the two, 2566 and
            // 3 making 25663, and the row pads number 1 to "000001".
            const int number = graduated ? ++certificates[stay.LastYear * 10 + curriculum] : 0;
            const Value decided = graduated ? Value(1) : Value(0);
            // Keeps at most two examples from here: the first graduate, and the first of
            // curriculum 3 if that was someone else.
            if (graduated && (school.Summary.Examples.filter("สำเร็จ").isEmpty() || curriculum == 3) &&
                school.Summary.Examples.filter("สำเร็จการศึกษา ม.6").isEmpty())
                school.Summary.Examples << QString("ผู้สำเร็จการศึกษา%1\t%2 (ปีการศึกษา %3)")
                                               .arg(curriculum == 3 ? " ม.6" : "", pupil.Code)
                                               .arg(stay.LastYear);
            if (left && school.Summary.Examples.filter("ย้าย").isEmpty())
                school.Summary.Examples << QString("ผู้ย้ายหรือลาออก\t%1 (ปีการศึกษา %2)").arg(pupil.Code).arg(stay.LastYear);
            // A braced list is evaluated from left to right, so the former school is drawn before
            // the grade average; moving these values would change what a seed gives.
            educations.Add(
                {pupil.PersonID, curriculum, curriculum == 3 ? Value(pupil.Major) : Null,
                 graduated ? Value(QString::number(stay.LastYear - 2500)) : Null,
                 graduated ? Value(QString("%1").arg(number, 6, 10, QChar('0'))) : Null,
                 pupil.Kind == PupilKind::TermTwoEntrant && firstHere ? school.Day(startYear, 11, 1)
                                                                      : school.Day(startYear, 5, 16),
                 entrance, graduated ? Value(end) : Null, graduated || left ? Value(end) : Null,
                 graduated ? curriculum
                 : left    ? pupil.LeaveCause
                           : 0,
                 cameFromElsewhere ? Value(QString::fromUtf8(draw.Pick(FormerSchools))) : Null,
                 cameFromElsewhere ? Value(school.Places.front().Province) : Null,
                 // The class that the student left the former school in: the one below, or in the
                 // second term the same class.
                 cameFromElsewhere ? Value(stay.FirstClass - (pupil.Kind == PupilKind::TermTwoEntrant ? 0 : 1)) : Null,
                 cameFromElsewhere ? Value(QString::number(2 + draw.Between(0, 200) / 100.0, 'f', 2)) : Null,
                 graduated ? level : 0, graduated ? level : 0, decided, decided, decided, decided, decided, decided,
                 school.Stamp(stay.LastYear), 1});
        }
    }
    educations.Flush();
}

} // namespace pelorin
