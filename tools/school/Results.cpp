#include "school/Builder.h"
#include "school/RowWriter.h"

#include "rules/Grades.h"
#include "rules/Scores.h"

#include <set>

namespace pelorin {
namespace {

/// How a teacher lays out the score slots: the counts, the full score of each objective, and the score-grade scale.
struct SetUp {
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
    for (int year = school.FirstYear; year <= school.Options.Year; ++year)
        for (Subject& subject : SubjectsOfYear(year)) {
            subjects.Add({subject.Kind->Curriculum, year, subject.Code, subject.Code, subject.Name, Null,
                          subject.NameEng, subject.Credits, subject.Hours, subject.WeekHours, subject.Kind->Type,
                          subject.Kind->Area, subject.Kind->SubArea, school.Stamp(year), 1});
            school.Subjects.push_back(std::move(subject));
        }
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
        const int classId = subject.Level + (curriculum == 1 ? 3 : curriculum == 2 ? 9 : 12);
        for (const int major : classId >= 13 ? std::vector{1, 2} : std::vector{0})
            if (subject.Kind->Major == 0 || subject.Kind->Major == major)
                details.Add({planIds.at({subject.Year, PlanName(classId, subject.Term, major)}), subject.Id,
                             school.Stamp(subject.Year), 1});
    }
    details.Flush();
}

void WriteResults(School& school)
{
    Random& draw = school.Draw;
    Connection& db = school.Db;
    const int now = school.Options.Year;
    std::vector<ScoreGradeScale> scales;
    for (const Record& row : db.Select("SELECT * FROM RegBScoreGrade"))
        scales.push_back({row["ScoreGradeID"].AsInt(), row["ActiveStatus"].AsInt() == 1, row["Begin4"].AsFloat(),
                          row["Begin3Haft"].AsFloat(), row["Begin3"].AsFloat(), row["Begin2Haft"].AsFloat(),
                          row["Begin2"].AsFloat(), row["Begin1Haft"].AsFloat(), row["Begin1"].AsFloat(),
                          row["Activity"].AsFloat()});

    // The subjects of each year, class and term.
    std::map<std::tuple<int, int, int>, std::vector<const Subject*>> taught;
    for (const Subject& subject : school.Subjects) {
        const int curriculum = subject.Kind->Curriculum;
        taught[{subject.Year,
                subject.Level + (curriculum == 1   ? 3
                                 : curriculum == 2 ? 9
                                                   : 12),
                subject.Term}]
            .push_back(&subject);
    }

    RowWriter teaching(db, "RegTTeach",
                       QStringList{"AcademicYear", "TermID", "SubjectID", "ClassID", "RoomID", "PersonID",
                                   "ScoreGradeID", "Before", "Middle", "After", "Final", "RepairStatus"} +
                           Numbered("SC", 1, SlotColumns) + QStringList{"Version", "UserID"});
    RowWriter results(db, "RegTTranscript",
                      QStringList{"PersonID", "SubjectID", "AcademicYear", "TermID", "GradeID", "ReGradeID", "SGradeID",
                                  "AssessLiteratureID", "AssessQualityID"} +
                          Numbered("SC", 1, SlotColumns) + Numbered("SQ", 1, 8) + Numbered("SL", 1, 5) +
                          QStringList{"SR3", "SR5", "Version", "UserID"});

    std::set<int> failed;
    for (size_t start = 0; start < school.Placements.size();) {
        const Placement& group = school.Placements[start];
        size_t end = start;
        while (end < school.Placements.size() && school.Placements[end].Year == group.Year &&
               school.Placements[end].ClassId == group.ClassId && school.Placements[end].Room == group.Room)
            ++end;
        const int curriculum = CurriculumOfClass(group.ClassId);
        const QString stamp = school.Stamp(group.Year);
        for (const int term : TermsOfCurriculum(curriculum)) {
            // The year that is now has its first term marked; the rest has only its first scores.
            const bool graded = group.Year < now || term == 1;
            for (const Subject* subject : taught[{group.Year, group.ClassId, term}]) {
                const bool activity = subject->Kind->Type == 9;
                const SetUp& setUp = SetUps[activity ? 2 : (subject->Id + group.Room) % 3 == 0 ? 1 : 0];
                const bool remedialOpen = !activity && (subject->Id + group.Room) % 2 == 0;
                const auto& teachers = school.TeachersByArea[subject->Kind->Area];
                const int teacher = teachers.empty()
                                        ? school.Teachers[(group.ClassId * 7 + group.Room) % school.Teachers.size()]
                                        : teachers[(group.ClassId + group.Room) % teachers.size()];
                ScoreSlots full{};
                std::vector<Value> teach = {group.Year,          term,
                                            subject->Id,         group.ClassId,
                                            group.Room,          teacher,
                                            setUp.ScaleId,       setUp.Counts.Before,
                                            setUp.Counts.Middle, setUp.Counts.After,
                                            setUp.Counts.Final,  remedialOpen ? 1 : 0};
                for (int slot = 0; slot < SlotColumns; ++slot) {
                    if (slot < int(setUp.Full.size()))
                        full[slot] = setUp.Full[slot];
                    full[slot] ? teach.emplace_back(*full[slot]) : teach.emplace_back();
                }
                teach.push_back(stamp);
                teach.push_back(1);
                bool anyone = false;
                const FullScores fullSums = SumFullScores(full, setUp.Counts);
                const ScoreGradeScale* scale = ChooseScoreGradeScale(scales, setUp.ScaleId);
                const int objectives = int(setUp.Full.size());
                const int before = setUp.Counts.Before, middle = before + 1;
                for (size_t index = start; index < end; ++index) {
                    const int pupilIndex = school.Placements[index].Pupil;
                    const Pupil& pupil = school.Pupils[pupilIndex];
                    if (subject->Kind->Major != 0 && subject->Kind->Major != pupil.Major)
                        continue;
                    // Who came in the second term has no results of the first.
                    if (pupil.Kind == PupilKind::TermTwoEntrant && group.Year == pupil.FirstYear && term == 1)
                        continue;
                    anyone = true;
                    // The first subject of the year fails, a fifth of every score, and is repaired below.
                    const bool fails =
                        group.Year == pupil.RepairYear && graded && !activity && failed.insert(pupilIndex).second;
                    const double aptitude = pupil.Ability + (draw.Fraction() - 0.5) * 0.3;
                    ScoreSlots scores{};
                    const int entered = graded ? objectives : before;
                    for (int slot = 0; slot < entered; ++slot) {
                        const double share =
                            fails ? 0.2 : std::clamp(aptitude + (draw.Fraction() - 0.5) * 0.2, 0.0, 1.0);
                        scores[slot] = std::round(share * setUp.Full[slot]);
                    }
                    int special = 0;
                    if (graded && !activity && !fails && draw.OneIn(150)) {
                        // มส: not allowed to sit the final exam; ร: work still owed.
                        special = draw.OneIn(2) ? GradeId::NotAllowed : GradeId::Incomplete;
                        scores[objectives - 1 - (special == GradeId::Incomplete ? 1 : 0)].reset();
                    }
                    std::optional<double> retest;
                    if (graded && remedialOpen && scores[middle - 1].value_or(0) < fullSums.HalfMiddle) {
                        retest = double(draw.Between(int(fullSums.HalfMiddle) - 4, int(fullSums.HalfMiddle) + 4));
                        scores[objectives] = retest;
                    }
                    const StudentSums sums = SumStudentScores(scores, setUp.Counts, fullSums, remedialOpen);
                    int grade = graded ? GradeOfTotal(sums.Total, scale, activity) : GradeId::None;
                    if (special != 0)
                        grade = special;
                    int remedial = 0;
                    if (group.Year < now) {
                        if (grade == GradeId::Zero)
                            remedial = GradeId::One;
                        else if (grade == GradeId::NotAllowed || grade == GradeId::Incomplete)
                            remedial = draw.Between(GradeId::One, GradeId::Three);
                        else if (grade == GradeId::NotPass)
                            remedial = GradeId::Pass;
                    }
                    const int level = !graded || activity    ? 0
                                      : pupil.Ability > 0.75 ? 4
                                      : pupil.Ability > 0.55 ? 3
                                      : draw.OneIn(300)      ? 1
                                                             : 2;
                    std::vector<Value> row = {pupil.PersonID, subject->Id, group.Year, term, grade,
                                              remedial,       special,     level,      level};
                    for (int slot = 0; slot < SlotColumns; ++slot)
                        scores[slot] ? row.emplace_back(*scores[slot]) : row.emplace_back();
                    for (int rating = 0; rating < 13; ++rating)
                        row.push_back(level > 0 ? Value(std::clamp(level - 1 + draw.Between(-1, 0), 0, 3)) : Null);
                    row.push_back(retest && middle == 3 ? Value(*retest) : Null);
                    row.push_back(retest && middle == 5 ? Value(*retest) : Null);
                    row.push_back(stamp);
                    row.push_back(1);
                    results.Add(std::move(row));
                    const QString& code = pupil.Code;
                    const auto example = [&](const QString& label) {
                        if (school.Summary.Examples.filter(label).isEmpty())
                            school.Summary.Examples << QString("%1\t%2 วิชา %3 ปีการศึกษา %4 ภาคเรียนที่ %5")
                                                           .arg(label, code, subject->Code)
                                                           .arg(group.Year)
                                                           .arg(term);
                    };
                    if (grade == GradeId::Incomplete && remedial == 0)
                        example("ผลการเรียน ร");
                    if (grade == GradeId::NotAllowed && remedial == 0)
                        example("ผลการเรียน มส");
                    if (remedial != 0 && grade == GradeId::Zero)
                        example("ผลการเรียนแก้ 0");
                    if (fails)
                        school.KindExamples << QString("นักเรียนติด 0 แล้วสอบแก้ผ่าน\t%1 (%2 วิชา %3 ปีการศึกษา %4)")
                                                   .arg(code, PlanName(group.ClassId, 0, 0), subject->Code)
                                                   .arg(group.Year);
                }
                if (anyone)
                    teaching.Add(std::move(teach));
            }
        }
        start = end;
    }
    // The years studied at another school: a grade of each subject, as the former school reported it, and no scores
    // or teaching group here.
    const ScoreGradeScale* scale = ChooseScoreGradeScale(scales, 0);
    for (const YearElsewhere& there : school.Elsewhere) {
        const Pupil& pupil = school.Pupils[there.Pupil];
        const QString stamp = school.Stamp(pupil.FirstYear);
        for (const int term : TermsOfCurriculum(CurriculumOfClass(there.ClassId)))
            for (const Subject* subject : taught[{there.Year, there.ClassId, term}]) {
                if (subject->Kind->Major != 0 && subject->Kind->Major != pupil.Major)
                    continue;
                const bool activity = subject->Kind->Type == 9;
                const double total =
                    std::round(std::clamp(pupil.Ability + (draw.Fraction() - 0.5) * 0.3, 0.0, 1.0) * 100);
                const int level = activity ? 0 : pupil.Ability > 0.55 ? 3 : 2;
                std::vector<Value> row = {
                    pupil.PersonID, subject->Id, there.Year, term, GradeOfTotal(total, scale, activity), 0, 0,
                    level,          level};
                row.resize(row.size() + SlotColumns + 8 + 5 + 2);
                row.push_back(stamp);
                row.push_back(1);
                results.Add(std::move(row));
            }
    }
    teaching.Flush();
    results.Flush();
    school.Summary.Counts << QString("ผลการเรียน\t%1").arg(results.Count())
                          << QString("การสอน\t%1").arg(teaching.Count());
}

} // namespace pelorin
