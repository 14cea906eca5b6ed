/*
 * Writes the subjects and study plans of each year, then the results and teaching groups that rest
 * on them. WriteCurriculum fills school.Subjects and gives each subject the identifier the
 * database assigned, so it has to run before WriteResults. ResultsWriter then sorts those subjects
 * by year, class and term, walks the rooms, and has Group mark one subject for one room and Result
 * mark one student in it. Years spent at another school follow in a separate walk that writes
 * grades without scores. The marks come from each student's own generator, so the order of the
 * draws is part of the outcome.
 */
#include "school/Builder.h"
#include "school/RowWriter.h"

#include "rules/Grades.h"
#include "rules/Scores.h"

#include <set>
#include <span>

namespace pelorin {
namespace {

/// How a teacher lays out the score slots: the counts, the full score of each objective, and the score-grade scale.
struct SetUp {
    // Full has one entry for each slot counted here, in the order before, middle, after, final,
    // and its entries add up to 100. The first layout has 2 + 1 + 2 + 1 = 6 slots.
    SectionCounts Counts;
    std::vector<double> Full;
    int ScaleId;
};

// 70 : 30 and 80 : 20 for subjects, and one final score for an activity.
const SetUp SetUps[] = {
    {{2, 1, 2, 1}, {15, 15, 20, 10, 10, 30}, 0},
    {{4, 1, 4, 1}, {10, 5, 10, 5, 20, 5, 10, 5, 10, 20}, 1},
    {{0, 0, 0, 1}, {100}, 0},
};

// The largest layout has ten slots, and a retest score goes in the slot after the last, so eleven
// columns are the least that hold both.
constexpr int SlotColumns = 11;

QStringList Numbered(const QString& prefix, int first, int last)
{
    QStringList names;
    for (int index = first; index <= last; ++index)
        names << prefix + QString::number(index);
    return names;
}

} // namespace

void WriteCurriculum(School& school)
{
    Connection& db = school.Db;
    RowWriter subjects(db, "RegMSubject",
                       {"CurriculumID", "AcademicYear", "SubjectCode", "ReportSubjectCode", "SubjectName",
                        "SubjectCodeEng", "SubjectNameEng", "Credits", "SubjectHours", "WeekHours", "SubjectTypeID",
                        "SubjectGroupID", "SubjectSubGroupID", "Version", "UserID"});
    // The row is built before the subject is moved into school.Subjects; after the move its code
    // and names could no longer be relied on.
    for (int year = school.FirstYear; year <= school.Options.Year; ++year)
        for (Subject& subject : SubjectsOfYear(year)) {
            subjects.Add({subject.Kind->Curriculum, year, subject.Code, subject.Code, subject.Name, Null,
                          subject.NameEng, subject.Credits, subject.Hours, subject.WeekHours, subject.Kind->Type,
                          subject.Kind->Area, subject.Kind->SubArea, school.Stamp(year), 1});
            school.Subjects.push_back(std::move(subject));
        }
    // Rows still waiting in the writer would be missing from the query below, and the lookup by
    // `at` would then throw.
    subjects.Flush();
    // The database numbers the rows; the same code may stand in two curricula or years.
    std::map<std::tuple<int, int, QString>, int> ids;
    for (const Record& row : db.Select("SELECT SubjectID, AcademicYear, CurriculumID, SubjectCode FROM RegMSubject"))
        ids[{row["AcademicYear"].AsInt(), row["CurriculumID"].AsInt(), row["SubjectCode"].AsString()}] =
            row["SubjectID"].AsInt();
    for (Subject& subject : school.Subjects)
        subject.Id = ids.at({subject.Year, subject.Kind->Curriculum, subject.Code});

    // A plan for each class, term and major.
    RowWriter plans(db, "RegMCourse",
                    {"AcademicYear", "CurriculumID", "CourseName", "Version", "UserID", "ActiveStatus"});
    // Classes 13 to 15 get a plan for each of the majors 1 and 2, lower classes a single one with
    // major 0. Plans are found again by year and name, so PlanName must differ for each class,
    // term and major.
    for (int year = school.FirstYear; year <= school.Options.Year; ++year)
        for (int classId = 4; classId <= 15; ++classId)
            for (const int term : TermsOfCurriculum(CurriculumOfClass(classId)))
                for (const int major : classId >= 13 ? std::vector{1, 2} : std::vector{0})
                    plans.Add(
                        {year, CurriculumOfClass(classId), PlanName(classId, term, major), school.Stamp(year), 1, 1});
    plans.Flush();
    std::map<std::tuple<int, QString>, int> planIds;
    for (const Record& row : db.Select("SELECT CourseID, AcademicYear, CourseName FROM RegMCourse"))
        planIds[{row["AcademicYear"].AsInt(), row["CourseName"].AsString()}] = row["CourseID"].AsInt();
    RowWriter details(db, "RegTCourseDetail", {"CourseID", "SubjectID", "Version", "UserID"});
    for (const Subject& subject : school.Subjects) {
        const int curriculum = subject.Kind->Curriculum;
        // Levels count from the start of a curriculum, classes run on through all three: level 1
        // is class 4, 10 or 13.
        const int classId = subject.Level + (curriculum == 1 ? 3 : curriculum == 2 ? 9 : 12);
        // A subject with major 0 goes into both plans of an upper class, one with a major only
        // into the plan of that major.
        for (const int major : classId >= 13 ? std::vector{1, 2} : std::vector{0})
            if (subject.Kind->Major == 0 || subject.Kind->Major == major)
                details.Add({planIds.at({subject.Year, PlanName(classId, subject.Term, major)}), subject.Id,
                             school.Stamp(subject.Year), 1});
    }
    details.Flush();
}

namespace {

/// The results of every room and of the years studied elsewhere, with the teaching groups they were marked in. The
/// draws follow the rooms, terms, subjects and students in that order, so that the same options give the same rows.
class ResultsWriter {
public:
    // The column lists fix the order in which Group, Result and Elsewhere must append their
    // values: 25 for a teaching group and 37 for a result. RowWriter::Add throws when the number
    // differs, but cannot notice two values swapped.
    explicit ResultsWriter(School& school)
        : School_(school), Teaching_(school.Db, "RegTTeach",
                                     QStringList{"AcademicYear", "TermID", "SubjectID", "ClassID", "RoomID", "PersonID",
                                                 "ScoreGradeID", "Before", "Middle", "After", "Final", "RepairStatus"} +
                                         Numbered("SC", 1, SlotColumns) + QStringList{"Version", "UserID"}),
          Results_(school.Db, "RegTTranscript",
                   QStringList{"PersonID", "SubjectID", "AcademicYear", "TermID", "GradeID", "ReGradeID", "SGradeID",
                               "AssessLiteratureID", "AssessQualityID"} +
                       Numbered("SC", 1, SlotColumns) + Numbered("SQ", 1, 8) + Numbered("SL", 1, 5) +
                       QStringList{"SR3", "SR5", "Version", "UserID"})
    {
        for (const Record& row : school.Db.Select("SELECT * FROM RegBScoreGrade"))
            Scales_.push_back({row["ScoreGradeID"].AsInt(), row["ActiveStatus"].AsInt() == 1, row["Begin4"].AsFloat(),
                               row["Begin3Haft"].AsFloat(), row["Begin3"].AsFloat(), row["Begin2Haft"].AsFloat(),
                               row["Begin2"].AsFloat(), row["Begin1Haft"].AsFloat(), row["Begin1"].AsFloat(),
                               row["Activity"].AsFloat()});
        // The lists hold pointers into school.Subjects, so that container must not grow or be
        // reordered while this writer lives.
        for (const Subject& subject : school.Subjects) {
            const int curriculum = subject.Kind->Curriculum;
            Taught_[{subject.Year,
                     subject.Level + (curriculum == 1   ? 3
                                      : curriculum == 2 ? 9
                                                        : 12),
                     subject.Term}]
                .push_back(&subject);
        }
    }

    /// Each room's run of placements, a room of one year and class after another.
    void Rooms()
    {
        const std::vector<Placement>& placements = School_.Placements;
        for (size_t start = 0; start < placements.size();) {
            const Placement& group = placements[start];
            size_t end = start;
            while (end < placements.size() && placements[end].Year == group.Year &&
                   placements[end].ClassId == group.ClassId && placements[end].Room == group.Room)
                ++end;
            // A class and term without subjects gets an empty list from the map, and the inner
            // loop does nothing.
            for (const int term : TermsOfCurriculum(CurriculumOfClass(group.ClassId)))
                for (const Subject* subject : Taught_[{group.Year, group.ClassId, term}])
                    Group(group, term, *subject, {placements.begin() + start, placements.begin() + end});
            start = end;
        }
    }

    /// The years studied at another school: a grade of each subject, as the former school reported it, and no
    /// scores or teaching group here.
    void Elsewhere()
    {
        // Layout scale 0 is used for all grades from elsewhere, as there is no teacher's set-up to
        // choose another.
        const ScoreGradeScale* scale = ChooseScoreGradeScale(Scales_, 0);
        for (const YearElsewhere& there : School_.Elsewhere) {
            const Pupil& pupil = School_.Pupils[there.Pupil];
            Random& draw = School_.DrawFor(pupil);
            const QString stamp = School_.Stamp(pupil.FirstYear);
            for (const int term : TermsOfCurriculum(CurriculumOfClass(there.ClassId)))
                for (const Subject* subject : Taught_[{there.Year, there.ClassId, term}]) {
                    // Skipped before anything is drawn, so subjects of the other major do not
                    // shift the student's later draws.
                    if (subject->Kind->Major != 0 && subject->Kind->Major != pupil.Major)
                        continue;
                    const bool activity = subject->Kind->Type == 9;
                    // Ability moves by up to 0.15 either way before it becomes a total out of 100.
                    // An ability of 0.9 with a fraction of 0.9 gives 1.02, held at 1, hence 100.
                    const double total =
                        std::round(std::clamp(pupil.Ability + (draw.Fraction() - 0.5) * 0.3, 0.0, 1.0) * 100);
                    const int level = activity ? 0 : pupil.Ability > 0.55 ? 3 : 2;
                    std::vector<Value> row = {
                        pupil.PersonID, subject->Id, there.Year, term, GradeOfTotal(total, scale, activity), 0, 0,
                        level,          level};
                    // Leaves the 11 score, 8 SQ, 5 SL and 2 retest columns without a value, so
                    // that the stamp and user land in the last two.
                    row.resize(row.size() + SlotColumns + 8 + 5 + 2);
                    row.push_back(stamp);
                    row.push_back(1);
                    Results_.Add(std::move(row));
                }
        }
    }

    void Flush()
    {
        // RowWriter counts rows only as they are flushed, so the totals below must be read
        // afterwards.
        Teaching_.Flush();
        Results_.Flush();
        School_.Summary.Counts << QString("ผลการเรียน\t%1").arg(Results_.Count())
                               << QString("การสอน\t%1").arg(Teaching_.Count());
    }

private:
    /// A subject's teaching group in one room and term: how its teacher set the score slots out, and the results
    /// of the room's students who study it.
    struct Marking {
        // The references are not owned; a Marking is made in Group and lives only while that call
        // marks its students.
        const Placement& Group;
        int Term;
        const Subject& Studied;
        const SetUp& Slots;
        bool Activity;
        bool RemedialOpen;
        /// The year that is now has its first term marked; the rest has only its first scores.
        bool Graded;
        FullScores FullSums;
        const ScoreGradeScale* Scale;
    };

    void Group(const Placement& group, int term, const Subject& subject, std::span<const Placement> room)
    {
        const bool activity = subject.Kind->Type == 9;
        // Layout and remedial setting follow from the subject and room without a draw, so they
        // stay put when other draws change. Subject 10 in room 2 gives 12: divisible by 3, so 80 :
        // 20, and even, so remedial is open. A sum of 13 gives 70 : 30 and no remedial.
        const SetUp& setUp = SetUps[activity ? 2 : (subject.Id + group.Room) % 3 == 0 ? 1 : 0];
        const bool remedialOpen = !activity && (subject.Id + group.Room) % 2 == 0;
        const auto& teachers = School_.TeachersByArea[subject.Kind->Area];
        // The choice depends on class, room and area alone, so a room keeps one teacher for an
        // area's subjects. An area without teachers falls back on the whole staff, which must then
        // not be empty.
        const int teacher = teachers.empty()
                                ? School_.Teachers[(group.ClassId * 7 + group.Room) % School_.Teachers.size()]
                                : teachers[(group.ClassId + group.Room) % teachers.size()];
        ScoreSlots full{};
        std::vector<Value> teach = {group.Year,          term,
                                    subject.Id,          group.ClassId,
                                    group.Room,          teacher,
                                    setUp.ScaleId,       setUp.Counts.Before,
                                    setUp.Counts.Middle, setUp.Counts.After,
                                    setUp.Counts.Final,  remedialOpen ? 1 : 0};
        for (int slot = 0; slot < SlotColumns; ++slot) {
            if (slot < int(setUp.Full.size()))
                full[slot] = setUp.Full[slot];
            // Unused slots still add an empty value, which keeps the columns after them in place.
            full[slot] ? teach.emplace_back(*full[slot]) : teach.emplace_back();
        }
        teach.push_back(School_.Stamp(group.Year));
        teach.push_back(1);
        const Marking marking{group,
                              term,
                              subject,
                              setUp,
                              activity,
                              remedialOpen,
                              group.Year < School_.Options.Year || term == 1,
                              SumFullScores(full, setUp.Counts),
                              ChooseScoreGradeScale(Scales_, setUp.ScaleId)};
        // The group's row is written only if a student was marked, so a subject of major 2 leaves
        // no teaching group in a room where all have major 1.
        bool anyone = false;
        for (const Placement& placed : room) {
            const Pupil& pupil = School_.Pupils[placed.Pupil];
            if (subject.Kind->Major != 0 && subject.Kind->Major != pupil.Major)
                continue;
            // Who came in the second term has no results of the first.
            if (pupil.Kind == PupilKind::TermTwoEntrant && group.Year == pupil.FirstYear && term == 1)
                continue;
            anyone = true;
            Result(marking, placed.Pupil);
        }
        if (anyone)
            Teaching_.Add(std::move(teach));
    }

    /// A student's scores, grade, remedial grade and ratings in one subject and term.
    void Result(const Marking& m, int pupilIndex)
    {
        const Pupil& pupil = School_.Pupils[pupilIndex];
        Random& draw = School_.DrawFor(pupil);
        const int now = School_.Options.Year, year = m.Group.Year;
        // The first subject of the year fails, a fifth of every score, and is repaired below.
        const bool fails = year == pupil.RepairYear && m.Graded && !m.Activity && Failed_.insert(pupilIndex).second;
        // One shift for the whole subject, up to 0.15, keeps a student's scores in it alike; each
        // slot below then varies by up to 0.1 more.
        const double aptitude = pupil.Ability + (draw.Fraction() - 0.5) * 0.3;
        const int objectives = int(m.Slots.Full.size());
        // `before` is also the index of the midterm slot, and `middle` the number of slots up to
        // and including it: 3 or 5 for the two subject layouts.
        const int before = m.Slots.Counts.Before, middle = before + 1;
        ScoreSlots scores{};
        // An unmarked term has only the slots before the midterm filled, which for an activity is
        // none.
        const int entered = m.Graded ? objectives : before;
        for (int slot = 0; slot < entered; ++slot) {
            // A failing student gets a fifth without a draw: full scores of 15, 15, 20, 10, 10 and
            // 30 become 3, 3, 4, 2, 2 and 6, a total of 20.
            const double share = fails ? 0.2 : std::clamp(aptitude + (draw.Fraction() - 0.5) * 0.2, 0.0, 1.0);
            scores[slot] = std::round(share * m.Slots.Full[slot]);
        }
        int special = 0;
        if (m.Graded && !m.Activity && !fails && draw.OneIn(150)) {
            // มส: not allowed to sit the final exam; ร: work still owed.
            special = draw.OneIn(2) ? GradeId::NotAllowed : GradeId::Incomplete;
            // Clears the final exam for NotAllowed and the slot before it for Incomplete: with six
            // slots, index 5 or index 4. This has to precede the summing.
            scores[objectives - 1 - (special == GradeId::Incomplete ? 1 : 0)].reset();
        }
        std::optional<double> retest;
        if (m.Graded && m.RemedialOpen && scores[middle - 1].value_or(0) < m.FullSums.HalfMiddle) {
            // The retest lies within 4 points of HalfMiddle, so it may fail too: a HalfMiddle of
            // 10 gives 6 to 14. It is stored just past the layout's slots, in SC7 or SC11, before
            // the sums are taken.
            retest = double(draw.Between(int(m.FullSums.HalfMiddle) - 4, int(m.FullSums.HalfMiddle) + 4));
            scores[objectives] = retest;
        }
        const StudentSums sums = SumStudentScores(scores, m.Slots.Counts, m.FullSums, m.RemedialOpen);
        int grade = m.Graded ? GradeOfTotal(sums.Total, m.Scale, m.Activity) : GradeId::None;
        if (special != 0)
            grade = special;
        int remedial = 0;
        // Only past years are repaired. In the current year the remedial grade stays 0, and the
        // examples of open cases below depend on that.
        if (year < now) {
            if (grade == GradeId::Zero)
                remedial = GradeId::One;
            else if (grade == GradeId::NotAllowed || grade == GradeId::Incomplete)
                remedial = draw.Between(GradeId::One, GradeId::Three);
            else if (grade == GradeId::NotPass)
                remedial = GradeId::Pass;
        }
        // The conditions are tried in order, so the rare level 1 is drawn only for an ability of
        // 0.55 or less. Level 0 means not rated.
        const int level = !m.Graded || m.Activity ? 0
                          : pupil.Ability > 0.75  ? 4
                          : pupil.Ability > 0.55  ? 3
                          : draw.OneIn(300)       ? 1
                                                  : 2;
        std::vector<Value> row = {pupil.PersonID, m.Studied.Id, year, m.Term, grade, remedial, special, level, level};
        for (int slot = 0; slot < SlotColumns; ++slot)
            scores[slot] ? row.emplace_back(*scores[slot]) : row.emplace_back();
        // Thirteen ratings fill SQ1 to SQ8 and then SL1 to SL5. Each is one or two below the
        // level, but not under 0: level 4 gives 2 or 3, level 1 always 0.
        for (int rating = 0; rating < 13; ++rating)
            row.push_back(level > 0 ? Value(std::clamp(level - 1 + draw.Between(-1, 0), 0, 3)) : Null);
        // The retest is repeated in the column that matches the midterm's position, SR3 or SR5;
        // the other stays null.
        row.push_back(retest && middle == 3 ? Value(*retest) : Null);
        row.push_back(retest && middle == 5 ? Value(*retest) : Null);
        row.push_back(School_.Stamp(year));
        row.push_back(1);
        Results_.Add(std::move(row));

        // The examples are the school's own students.
        if (!pupil.Added) {
            if (grade == GradeId::Incomplete && remedial == 0)
                Example(m, pupil, "ผลการเรียน ร");
            if (grade == GradeId::NotAllowed && remedial == 0)
                Example(m, pupil, "ผลการเรียน มส");
            if (remedial != 0 && grade == GradeId::Zero)
                Example(m, pupil, "ผลการเรียนแก้ 0");
        }
        if (fails)
            School_.KindExamples << QString("นักเรียนติด 0 แล้วสอบแก้ผ่าน\t%1 (%2 วิชา %3 ปีการศึกษา %4)")
                                        .arg(pupil.Code, PlanName(m.Group.ClassId, 0, 0), m.Studied.Code)
                                        .arg(year);
    }

    /// The first result of a kind worth looking at, among the tool's examples.
    void Example(const Marking& m, const Pupil& pupil, const QString& label)
    {
        // The label doubles as the key: one earlier example containing it blocks the rest, so no
        // label may be part of another.
        if (School_.Summary.Examples.filter(label).isEmpty())
            School_.Summary.Examples << QString("%1\t%2 วิชา %3 ปีการศึกษา %4 ภาคเรียนที่ %5")
                                            .arg(label, pupil.Code, m.Studied.Code)
                                            .arg(m.Group.Year)
                                            .arg(m.Term);
    }

    School& School_;
    std::vector<ScoreGradeScale> Scales_;
    /// The subjects of each year, class and term.
    std::map<std::tuple<int, int, int>, std::vector<const Subject*>> Taught_;
    RowWriter Teaching_, Results_;
    /// The students whose failed subject has been drawn.
    std::set<int> Failed_;
};

} // namespace

void WriteResults(School& school)
{
    ResultsWriter writer(school);
    // Rooms and Elsewhere draw from the same student generators, so swapping them would change the
    // marks of students who have years elsewhere.
    writer.Rooms();
    writer.Elsewhere();
    writer.Flush();
}

} // namespace pelorin
