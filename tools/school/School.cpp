#include "school/Builder.h"

#include "rules/Calendar.h"

#include <QElapsedTimer>
#include <set>

namespace pelorin {
namespace {

constexpr int RoomSize = 40;
// The largest Thai schools have some 5,000 students; the benchmark goes to five times that, 50 rooms a class.
constexpr int MostRooms = 50;
constexpr int YearsOfData = 7;

/// Deals the pupils of a class into rooms and numbers them: boys first, then by code.
void PlaceClass(School& school, int year, int classId, std::vector<int> pupils)
{
    std::vector<std::pair<std::uint64_t, int>> keyed;
    for (const int pupil : pupils)
        keyed.push_back({(std::uint64_t(school.Pupils[pupil].Major) << 60) | (school.Draw.Next() >> 4), pupil});
    std::ranges::sort(keyed);
    const int rooms = std::min<int>(school.Rooms, int(keyed.size()));
    for (int room = 0, start = 0; room < rooms; ++room) {
        const int size = int(keyed.size()) / rooms + (room < int(keyed.size()) % rooms ? 1 : 0);
        std::vector<int> members;
        for (int index = start; index < start + size; ++index)
            members.push_back(keyed[index].second);
        start += size;
        std::ranges::sort(members, [&](int a, int b) {
            const Pupil &x = school.Pupils[a], &y = school.Pupils[b];
            return std::tie(x.Gender, x.Code) < std::tie(y.Gender, y.Code);
        });
        for (int order = 0; order < int(members.size()); ++order)
            school.Placements.push_back({members[order], year, classId, room + 1, order + 1});
    }
}

int NewPupil(School& school, int year, int classId, int entrance)
{
    Random& draw = school.Draw;
    Pupil pupil;
    pupil.Code = QString::number(10001 + school.Pupils.size());
    pupil.Gender = draw.Below(2);
    // A child starts ป.1 in the year of turning seven.
    pupil.BirthDate = school.Day(year - 7 - (classId - 4), 5, 16).addDays(draw.Below(365));
    pupil.Ability = 0.36 + 0.62 * (draw.Fraction() + draw.Fraction() + draw.Fraction()) / 3;
    pupil.Entrance = entrance;
    pupil.FirstYear = pupil.LastYear = year;
    school.Pupils.push_back(pupil);
    return int(school.Pupils.size()) - 1;
}

} // namespace

QString School::Stamp(int year) const
{
    return Day(year, 5, 20).toString("yyyyMMdd") + "083000";
}

QDate School::Day(int year, int month, int day) const
{
    // An academic year runs from May into the next Christian year.
    return QDate(ChristianYear(year) + (month < 5 ? 1 : 0), month, day);
}

QString CitizenId(int first, int district, int serial)
{
    // Spreads the serial numbers over seven digits, each once.
    const qint64 spread = (qint64(serial) * 7919 + 12345) % 10000000;
    const QString digits = QString("%1%2%3").arg(first).arg(district, 4, 10, QChar('0')).arg(spread, 7, 10, QChar('0'));
    int sum = 0;
    for (int index = 0; index < 12; ++index)
        sum += digits[index].digitValue() * (13 - index);
    return digits + QString::number((11 - sum % 11) % 10);
}

int SchoolYearOf(const QDate& day)
{
    return GetYearTerm(day, "15/05", "01/11").Year;
}

namespace {

const char* const ShortNames[] = {"ป.1", "ป.2", "ป.3", "ป.4", "ป.5", "ป.6", "ม.1", "ม.2", "ม.3", "ม.4", "ม.5", "ม.6"};

QString ShortName(int classId)
{
    return QString::fromUtf8(ShortNames[classId - 4]);
}

/// The first pupil of a class who is of no kind yet and, when `since` is given, was placed that year; -1 if none is.
int FirstOrdinary(const School& school, const std::vector<int>& pupils, int since = 0)
{
    for (const int index : pupils) {
        const Pupil& pupil = school.Pupils[index];
        if (pupil.Kind == PupilKind::Ordinary && (since == 0 || pupil.FirstYear <= since))
            return index;
    }
    return -1;
}

/// A year of a student of a kind: in a class here, away, or in a class of another school.
struct Step {
    enum Where { Here, Away, There };
    int Year;
    int ClassId;
    Where Place = Here;
};

/// A student of a kind, from the first year of the steps to this one, where the class of this year is `last`.
struct Course {
    PupilKind Kind;
    std::vector<Step> Steps;
    int Pupil = -1;
};

std::vector<Step> StepsOf(PupilKind kind, int now, int last)
{
    switch (kind) {
    case PupilKind::Repeater: return {{now - 3, last - 2}, {now - 2, last - 2}, {now - 1, last - 1}, {now, last}};
    case PupilKind::Returner: return {{now - 2, last - 1}, {now - 1, 0, Step::Away}, {now, last}};
    case PupilKind::TermTwoEntrant: return {{now - 1, last - 1}, {now, last}};
    case PupilKind::TransferWithResults:
        return {{now - 2, last - 2, Step::There}, {now - 1, last - 1, Step::There}, {now, last}};
    default: return {};
    }
}

bool Arrives(PupilKind kind)
{
    return kind == PupilKind::TermTwoEntrant || kind == PupilKind::TransferWithResults;
}

int FirstClassOfStage(int classId)
{
    constexpr int First[] = {0, 4, 10, 13};
    return First[CurriculumOfClass(classId)];
}

/// The kinds of student that come to a leaving class of their own (one who repaired a subject is found among the
/// roll), with that class.
const std::pair<PupilKind, int> Wanted[] = {
    {PupilKind::Repeater, 12},
    {PupilKind::Repeater, 15},
    {PupilKind::TermTwoEntrant, 12},
    {PupilKind::TermTwoEntrant, 15},
    {PupilKind::Returner, 9},
    {PupilKind::TransferWithResults, 12},
    {PupilKind::TransferWithResults, 15},
};

/// The students of a kind a registrar meets, a few on every size. Each is among this year's leavers of its stage (ป.6,
/// ม.3 or ม.6) where the class has a place for it: the students of a kind take places of the school's size, so that
/// the classes keep theirs, and on a small school a kind goes to a class below, or to another stage. Before each
/// year's promotions they are placed, `settled` gets them, and those away.
class Kinds {
public:
    Kinds(School& school, const int (&sizes)[16]) : School_(school), Now_(school.Options.Year)
    {
        std::map<std::pair<int, int>, int> taken;
        for (const auto& [kind, leaving] : Wanted) {
            std::vector<int> lasts = {leaving};
            for (const int classId : {15, 12, 9, 14, 11, 8, 13, 10, 7, 6, 5, 4})
                if (classId != leaving)
                    lasts.push_back(classId);
            for (const int last : lasts) {
                const std::vector<Step> steps = StepsOf(kind, Now_, last);
                const bool fits = std::ranges::all_of(steps, [&](const Step& step) {
                    if (step.Place == Step::Away)
                        return true;
                    // Within the stage of the last class, and reached from a class below when not arriving.
                    if (step.ClassId < 4 || CurriculumOfClass(step.ClassId) != CurriculumOfClass(last))
                        return false;
                    if (&step == &steps.front() && !Arrives(kind) && step.ClassId == 4)
                        return false;
                    return step.Place == Step::There || taken[{step.Year, step.ClassId}] < sizes[step.ClassId];
                });
                // The second term is a secondary school's.
                if (!fits || (kind == PupilKind::TermTwoEntrant && CurriculumOfClass(last) == 1))
                    continue;
                for (const Step& step : steps)
                    if (step.Place == Step::Here)
                        ++taken[{step.Year, step.ClassId}];
                Courses_.push_back({kind, steps});
                break;
            }
        }
        // A school of two rooms a class or more has a second of each kind in each leaving class where the kind
        // stands, besides its roll: the roll, and the students of a kind above, stay as they would be without them.
        if (school.Rooms >= 2) {
            std::vector<std::pair<PupilKind, int>> added(std::begin(Wanted), std::end(Wanted));
            for (const int leaving : {9, 12, 15})
                added.emplace_back(PupilKind::Repairer, leaving);
            for (const auto& [kind, last] : added)
                Added_.push_back(
                    {kind, FromStageStart(kind, kind == PupilKind::Repairer ? std::vector<Step>{{Now_, last}}
                                                                            : StepsOf(kind, Now_, last))});
        }
    }

    void Place(int year, const std::vector<int> (&roll)[16], std::vector<int> (&next)[16], std::set<int>& settled)
    {
        for (Course& course : Courses_) {
            const auto step = std::ranges::find(course.Steps, year, &Step::Year);
            if (step == course.Steps.end())
                continue;
            // Who arrives is made in the first year here; the years before it are another school's.
            if (course.Pupil < 0 && Arrives(course.Kind) && step->Place != Step::Here)
                continue;
            if (course.Pupil < 0) {
                course.Pupil = Arrives(course.Kind) ? NewPupil(School_, year, step->ClassId, 5)
                                                    : FirstOrdinary(School_, roll[step->ClassId - 1]);
                if (course.Pupil < 0)
                    throw Error(QString("ชั้น %1 ไม่มีนักเรียน").arg(ShortName(step->ClassId - 1)));
                Pupil& pupil = School_.Pupils[course.Pupil];
                pupil.Kind = course.Kind;
                if (step->ClassId >= 13 && pupil.Major == 0)
                    pupil.Major = School_.Draw.Chance(0.55) ? 1 : 2;
            }
            settled.insert(course.Pupil);
            if (step->Place != Step::Here)
                continue;
            School_.Pupils[course.Pupil].LastYear = year;
            next[step->ClassId].push_back(course.Pupil);
            if (year == Now_)
                Describe(course);
        }
    }

    /// The added students of a kind who are in the class this year: each last in the class's last room, which
    /// PlaceClass has just placed. They are made here and join the school's list at the end (AddPupils); till then a
    /// place names one as -1 - its number.
    void PlaceAdded(int year, int classId)
    {
        for (Course& course : Added_) {
            const auto step = std::ranges::find(course.Steps, year, &Step::Year);
            if (step == course.Steps.end() || step->Place != Step::Here || step->ClassId != classId)
                continue;
            if (course.Pupil < 0) {
                course.Pupil = int(Made_.size());
                Made_.push_back(MadePupil(course.Kind, year, classId));
            }
            Made_[course.Pupil].LastYear = year;
            const Placement& last = School_.Placements.back();
            School_.Placements.push_back({-1 - course.Pupil, year, classId, last.Room, last.Order + 1});
        }
    }

    /// After every student of the school's own: the added students take the codes that follow theirs.
    void AddPupils()
    {
        const int first = int(School_.Pupils.size());
        for (Pupil& pupil : Made_) {
            pupil.Code = QString::number(10001 + School_.Pupils.size());
            School_.Pupils.push_back(std::move(pupil));
        }
        for (Placement& placed : School_.Placements)
            if (placed.Pupil < 0)
                placed.Pupil = first - 1 - placed.Pupil;
        for (Course& course : Added_)
            if (course.Pupil >= 0) {
                course.Pupil += first;
                Describe(course);
            }
    }

    /// After the last year: of each leaving class one who failed a subject last year and repaired it.
    void MarkRepairers(const std::vector<int> (&roll)[16])
    {
        for (const int classId : {9, 12, 15}) {
            // Where the class holds students of a kind alone, one of them who was here last year.
            int index = FirstOrdinary(School_, roll[classId], Now_ - 1);
            if (index >= 0) {
                School_.Pupils[index].Kind = PupilKind::Repairer;
            } else {
                const auto here = std::ranges::find_if(roll[classId], [&](int each) {
                    return std::ranges::any_of(School_.Placements, [&](const Placement& placed) {
                        return placed.Pupil == each && placed.Year == Now_ - 1;
                    });
                });
                if (here == roll[classId].end())
                    continue;
                index = *here;
            }
            School_.Pupils[index].RepairYear = Now_ - 1;
        }
    }

private:
    /// A student who does not arrive from another school has been here since the first class of the stage, or
    /// since the school's first year.
    std::vector<Step> FromStageStart(PupilKind kind, std::vector<Step> steps) const
    {
        if (Arrives(kind))
            return steps;
        while (steps.front().ClassId > FirstClassOfStage(steps.front().ClassId) &&
               steps.front().Year > School_.FirstYear)
            steps.insert(steps.begin(), Step{steps.front().Year - 1, steps.front().ClassId - 1});
        return steps;
    }

    Pupil MadePupil(PupilKind kind, int year, int classId)
    {
        Random& draw = School_.AddedDraw;
        Pupil pupil;
        pupil.Added = true;
        pupil.Kind = kind;
        pupil.Gender = draw.Below(2);
        pupil.BirthDate = School_.Day(year - 7 - (classId - 4), 5, 16).addDays(draw.Below(365));
        pupil.Ability = 0.36 + 0.62 * (draw.Fraction() + draw.Fraction() + draw.Fraction()) / 3;
        pupil.Entrance = Arrives(kind) || (classId != FirstClassOfStage(classId) && year != School_.FirstYear) ? 5 : 1;
        pupil.FirstYear = pupil.LastYear = year;
        if (CurriculumOfClass(classId) == 3)
            pupil.Major = draw.Chance(0.55) ? 1 : 2;
        if (kind == PupilKind::Repairer)
            pupil.RepairYear = Now_ - 1;
        return pupil;
    }

    void Describe(const Course& course)
    {
        const std::vector<Step>& steps = course.Steps;
        const QString code = School_.Pupils[course.Pupil].Code;
        const auto in = [](const Step& step) {
            return QString("%1 ปีการศึกษา %2").arg(ShortName(step.ClassId)).arg(step.Year);
        };
        QString line;
        switch (course.Kind) {
        case PupilKind::Repeater: {
            const auto twice = std::ranges::adjacent_find(steps, std::ranges::equal_to{}, &Step::ClassId);
            line = QString("นักเรียนซ้ำชั้น\t%1 (%2 ปีการศึกษา %3 และ %4)")
                       .arg(code, ShortName(twice->ClassId))
                       .arg(twice->Year)
                       .arg(std::next(twice)->Year);
            break;
        }
        case PupilKind::Returner: {
            const auto away = std::ranges::find(steps, Step::Away, &Step::Place);
            line = QString("นักเรียนลาออกแล้วกลับเข้าเรียน\t%1 (%2 แล้วกลับเข้า %3)")
                       .arg(code, in(*std::prev(away)), in(steps.back()));
            break;
        }
        // The results write the line of one who repaired a subject.
        case PupilKind::Repairer: return;
        case PupilKind::TermTwoEntrant:
            line = QString("นักเรียนย้ายเข้าภาคเรียนที่ 2\t%1 (%2)").arg(code, in(steps[0]));
            break;
        default:
            line = QString("นักเรียนย้ายเข้าพร้อมผลการเรียนเดิม\t%1 (%2 ผลการเรียน %3 และ %4 จากโรงเรียนเดิม)")
                       .arg(code, in(steps[2]), ShortName(steps[0].ClassId), ShortName(steps[1].ClassId));
            for (const Step& step : steps)
                if (step.Place == Step::There)
                    School_.Elsewhere.push_back({course.Pupil, step.Year, step.ClassId});
        }
        School_.KindExamples << line;
    }

    School& School_;
    int Now_;
    std::vector<Course> Courses_;
    /// The added students' courses, and the students as they are made.
    std::vector<Course> Added_;
    std::vector<Pupil> Made_;
};

} // namespace

void MakeRoll(School& school)
{
    const int students = school.Options.Students;
    int sizes[16] = {};
    for (int classId = 4; classId <= 15; ++classId)
        sizes[classId] = students / 12 + (classId - 4 < students % 12 ? 1 : 0);
    school.Rooms = (sizes[4] + RoomSize - 1) / RoomSize;

    Kinds kinds(school, sizes);
    std::vector<int> roll[16];
    for (int year = school.FirstYear; year <= school.Options.Year; ++year) {
        std::vector<int> next[16];
        std::set<int> settled;
        kinds.Place(year, roll, next, settled);
        for (int classId = 15; classId >= 4; --classId) {
            if (year > school.FirstYear && classId > 4) {
                for (const int index : roll[classId - 1]) {
                    if (settled.contains(index))
                        continue;
                    Pupil& pupil = school.Pupils[index];
                    const bool finished = classId - 1 == 9 || classId - 1 == 12;
                    // After a stage a few go to another school; within one a few move away or leave.
                    if (int(next[classId].size()) >= sizes[classId] || school.Draw.Chance(finished ? 0.08 : 0.015)) {
                        pupil.LeaveCause = finished ? 0 : 4 + school.Draw.Below(2);
                        continue;
                    }
                    pupil.LastYear = year;
                    if (classId == 13 && pupil.Major == 0)
                        pupil.Major = school.Draw.Chance(0.55) ? 1 : 2;
                    next[classId].push_back(index);
                }
            }
            const bool opens = classId == 4 || classId == 10 || classId == 13;
            while (int(next[classId].size()) < sizes[classId]) {
                const int entrance = year == school.FirstYear || opens ? 1 : 5;
                const int index = NewPupil(school, year, classId, entrance);
                if (classId >= 13)
                    school.Pupils[index].Major = school.Draw.Chance(0.55) ? 1 : 2;
                next[classId].push_back(index);
            }
            PlaceClass(school, year, classId, next[classId]);
            kinds.PlaceAdded(year, classId);
        }
        for (int classId = 4; classId <= 15; ++classId)
            roll[classId] = std::move(next[classId]);
    }
    kinds.MarkRepairers(roll);
    kinds.AddPupils();
}

SchoolSummary MakeSchool(Connection& db, const SchoolOptions& options)
{
    if (options.Students < 12 || options.Students > 12 * RoomSize * MostRooms)
        throw Error(QString("จำนวนนักเรียนต้องอยู่ระหว่าง 12 ถึง %1 คน").arg(12 * RoomSize * MostRooms));
    if (options.Year < 2400 || options.Year > 3000)
        throw Error(QString("ปีการศึกษา %1 ต้องเป็นปีพุทธศักราช").arg(options.Year));
    if (db.Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt() > 0)
        throw Error("ฐานข้อมูลนี้มีข้อมูลบุคคลอยู่แล้ว: ใช้ได้เฉพาะฐานข้อมูลใหม่");

    QElapsedTimer clock;
    clock.start();
    School school{db, options, Random(0x5C4001ull ^ (std::uint64_t(options.Students) << 20) ^ options.Year)};
    school.AddedDraw = Random(0xADDED5ull ^ (std::uint64_t(options.Students) << 20) ^ options.Year);
    school.FirstYear = options.Year - YearsOfData + 1;
    db.Transaction([&] {
        // The connection has PostgreSQL plan each statement for its own values, which suits the program's queries;
        // but it holds for the checks of the foreign keys too, and then every row written plans them anew. Here, for
        // this transaction alone, plans are kept.
        if (db.Provider() == Engine::PostgreSQL)
            db.Scalar("SELECT set_config('plan_cache_mode', 'auto', true)");
        LoadPlaces(school);
        MakeRoll(school);
        // A new database names twenty rooms; a larger school names the rest itself.
        for (int room = 21; room <= school.Rooms; ++room)
            if (db.Scalar("SELECT COUNT(*) FROM RegBRoom WHERE RoomID = :Room", {{"Room", room}}) == 0)
                db.Insert("RegBRoom", {{"RoomID", room}, {"RoomName", QString::number(room)}, {"ActiveStatus", 1}});
        WriteTeachersAndUsers(school);
        WriteSchoolRecord(school);
        WritePupils(school);
        WritePlacements(school);
        WriteCurriculum(school);
        WriteResults(school);
        if (options.Longest)
            LengthenTexts(school);
    });
    // A server plans its queries by the statistics of the tables, which its own background work would take a while
    // to gather for rows written all at once: the results pivot took 13 s instead of 0.2 s in the meantime.
    if (db.Provider() == Engine::PostgreSQL)
        db.ExecuteScript("ANALYZE");
    // The roll as written: a school of two rooms a class or more has the further students of each kind besides the
    // number asked for.
    const int roll =
        db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE AcademicYear = :Year", {{"Year", options.Year}}).AsInt();
    school.Summary.Counts.prepend(
        QString("นักเรียนปีการศึกษา %1\t%2 คน ชั้นละ %3 ห้อง").arg(options.Year).arg(roll).arg(school.Rooms));
    school.Summary.Counts.prepend(
        QString("บุคคล\t%1 นักเรียน %2 ครู").arg(school.Pupils.size()).arg(school.Teachers.size()));
    school.Summary.Examples += school.KindExamples;
    school.Summary.Counts << QString("เวลาที่ใช้\t%1 วินาที").arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    return school.Summary;
}

} // namespace pelorin
