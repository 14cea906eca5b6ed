#include "assessment/ScoreEntry.h"

#include "platform/print/LayoutCheck.h"
#include "reports/scores/AreaResults.h"
#include "reports/scores/SectionSheet.h"
#include "reports/scores/SubjectSheet.h"
#include "reports/scores/TopScores.h"
#include "support/NameCells.h"
#include "support/PageTexts.h"

namespace pelorin {
namespace {

/// The texts of the line that begins with `first` on page `page`.
QStringList LineFrom(const Pages& pages, int page, const QString& first)
{
    for (const QStringList& line : PageLines(pages[page]))
        if (!line.isEmpty() && line.front() == first)
            return line;
    return {};
}

/// ScoreEntry's room with maths set up in four sections of one objective each (full 20, 30, 20, 30), a fourth
/// student 104 in room 2 of the same class, and an activity:
///          before  middle      after  final   before+middle  all four
///   101    15.25   20          10     25      35.3           70.3
///   102    15.3    20.5 -> 21  12     30      36.3           78.3
///   103    18      10.5 -> 11  20     20      29             69
///   104    19      16.5 -> 17  5      10      36             51
/// The before sums are kept to one decimal, halves away from zero (15.25 is 15.3); the middle ones to whole numbers.
class ScoreSheets : public ScoreEntry {
protected:
    ScoreSheets()
    {
        Db.Execute("UPDATE RegMSubject SET Credits = 1.5, SubjectHours = 40 WHERE SubjectID = :S", {{"S", Maths}});
        Activity = Subject("ก11901", "ลูกเสือ", 9);
        Students.push_back(Person("104", "นักเรียน104", 0));
        Db.Insert("RegTClassRoom", {{"PersonID", Students[3]},
                                    {"AcademicYear", 2567},
                                    {"ClassID", 4},
                                    {"RoomID", 2},
                                    {"OrderNumber", 1},
                                    {"ActiveStatus", 1}});
        Db.Insert("RegTTranscript",
                  {{"PersonID", Students[3]}, {"SubjectID", Maths}, {"AcademicYear", 2567}, {"TermID", 1}});
        for (int room : {1, 2})
            Teach(Maths, room, {20, 30, 20, 30});
        Teach(Activity, 1, {10, 10, 10, 10});
        const double scores[4][4] = {{15.25, 20, 10, 25}, {15.3, 20.5, 12, 30}, {18, 10.5, 20, 20}, {19, 16.5, 5, 10}};
        for (int s = 0; s < 4; ++s)
            Scores(Students[s], Maths,
                   {{"SC1", scores[s][0]}, {"SC2", scores[s][1]}, {"SC3", scores[s][2]}, {"SC4", scores[s][3]}});
        // 102's remedial grade is the one that counts.
        Scores(Students[0], Maths, {{"GradeID", 5}});
        Scores(Students[1], Maths, {{"GradeID", 1}, {"ReGradeID", 2}});
        Db.Insert("RegTTranscript", {{"PersonID", Students[0]},
                                     {"SubjectID", Activity},
                                     {"AcademicYear", 2567},
                                     {"TermID", 1},
                                     {"GradeID", 11},
                                     {"SC1", 8}});
    }

    /// A set-up of one objective a section, with these full scores, for room `room` of class 4.
    void Teach(int subject, int room, std::array<double, 4> full)
    {
        Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                                {"TermID", 1},
                                {"SubjectID", subject},
                                {"StudyGroupID", 0},
                                {"ClassID", 4},
                                {"RoomID", room},
                                {"Before", 1},
                                {"Middle", 1},
                                {"After", 1},
                                {"Final", 1},
                                {"SC1", full[0]},
                                {"SC2", full[1]},
                                {"SC3", full[2]},
                                {"SC4", full[3]},
                                {"RepairStatus", 0}});
    }

    SectionSheetParams Room(int mode = 0) const { return {2567, 1, 4, 1, mode, true, false}; }

    int Activity = 0;
};

TEST_P(ScoreSheets, EachSheetPrintsItsSectionsWithTheClassFiguresAndCompetitionRanksOnExactSums)
{
    // Before the mid-term: 15.3, 15.3 and 18 in the room; 19 in the other room tops the class. The mean of the
    // four is 16.9; their deviations from it squared add up to 10.74, a quarter of which is 2.685, whose root is
    // 1.6386.
    const Pages before = SectionSheet(Room(), Db, SheetSection::Before);
    ASSERT_EQ(before.size(), 3u); // a page a student of the room; Thai has no set-up and prints nowhere
    const QStringList figures{"19.0", "15.3", "16.90", "1.64"};
    EXPECT_EQ(LineFrom(before, 0, "ค11101"),
              QStringList({"ค11101", "คณิตศาสตร์", "1.5", "20", "15.3"}) + figures + QStringList({"2/3", "3/4"}));
    EXPECT_EQ(LineFrom(before, 1, "ค11101"),
              QStringList({"ค11101", "คณิตศาสตร์", "1.5", "20", "15.3"}) + figures + QStringList({"2/3", "3/4"}));
    EXPECT_EQ(LineFrom(before, 2, "ค11101").mid(4), QStringList({"18.0"}) + figures + QStringList({"1/3", "2/4"}));
    const QStringList texts = PageTexts(before)[0];
    for (const char* text :
         {"เลขประจำตัว 101  ชื่อ นักเรียน101   สกุล   ชั้น ป.1/1", "รายงานผลการสอบก่อนกลางภาค ภาคเรียนที่ 1   ปีการศึกษา 2567",
          "รายวิชาพื้นฐาน", "ลายเซ็นครูประจำชั้น", "ลายเซ็นผู้บริหารสถานศึกษา", "ลายเซ็นผู้ปกครอง"})
        EXPECT_TRUE(texts.contains(text)) << text;

    // Mid-term: 102's 36.3 and 104's 36 both print 36 but rank 1 and 2 in the class. Mean 136.6 / 4 = 34.15;
    // squares 1.3225 + 4.6225 + 26.5225 + 3.4225 = 35.89, over 4 is 8.9725, root 2.9954.
    const Pages middle = SectionSheet(Room(), Db, SheetSection::Middle);
    EXPECT_EQ(LineFrom(middle, 1, "ค11101"), QStringList({"ค11101", "คณิตศาสตร์", "1.5", "20", "15.3", "30", "21", "50",
                                                          "36", "36.3", "29.0", "34.15", "3.00", "1/3", "1/4"}));
    EXPECT_EQ(LineFrom(middle, 0, "ค11101").mid(7, 2), QStringList({"50", "35"}));

    // Final: the in-term sum and the total are rounded from the exact sums (45.3 and 70.3), the grade is the
    // effective one, and the mean and S.D. print without a mask: (70.3 + 78.3 + 69 + 51) / 4 = 67.15.
    const Pages final = SectionSheet(Room(), Db, SheetSection::Final);
    const QStringList first = LineFrom(final, 0, "ค11101");
    EXPECT_EQ(first.mid(2, 8), QStringList({"1.5", "70", "45", "30", "25", "100", "70", "2.5"}));
    EXPECT_EQ(first.mid(10, 3), QStringList({"78", "51", "67.15"}));
    EXPECT_EQ(first.mid(14), QStringList({"2/3", "2/4"}));
    EXPECT_EQ(LineFrom(final, 1, "ค11101").mid(9, 1), QStringList({"1"}));
}

TEST_P(ScoreSheets, ActivitiesPrintBlankedOrUnderTheBarAndTheRanksAtWill)
{
    const auto activity = [this](int mode, SheetSection section) {
        return LineFrom(SectionSheet(Room(mode), Db, section), 0, "ก11901");
    };
    EXPECT_EQ(activity(0, SheetSection::Before).mid(2, 3), QStringList({"0.0", "10", "8.0"}));
    for (int mode : {1, 2}) {
        EXPECT_EQ(activity(mode, SheetSection::Before), QStringList({"ก11901", "ลูกเสือ"})) << mode;
        // The grade stays readable on the final sheet.
        EXPECT_EQ(activity(mode, SheetSection::Final), QStringList({"ก11901", "ลูกเสือ", "ผ"})) << mode;
    }
    // Other subjects never take the cover.
    EXPECT_EQ(LineFrom(SectionSheet(Room(1), Db, SheetSection::Before), 0, "ค11101").size(), 11);

    SectionSheetParams noRanks = Room();
    noRanks.Ranks = false;
    noRanks.Consultant = true;
    const Pages plain = SectionSheet(noRanks, Db, SheetSection::Before);
    EXPECT_EQ(LineFrom(plain, 0, "ค11101").size(), 9);
    EXPECT_TRUE(PageTexts(plain)[0].contains("ลายเซ็นอาจารย์ที่ปรึกษา"));
}

TEST_P(ScoreSheets, ARoomWithoutScoresPrintsItsHeadingAndTheYearFormItsWordsAndHours)
{
    SectionSheetParams empty = Room();
    empty.RoomID = 3;
    const Pages pages = SectionSheet(empty, Db, SheetSection::After);
    ASSERT_EQ(pages.size(), 1u);
    // The student line keeps its fixed words and the class and room.
    EXPECT_TRUE(PageTexts(pages)[0].contains(QString("เลขประจำตัว ") + "  ชื่อ " + "   " + "   ชั้น ป.1/3"));

    SectionSheetParams year = empty;
    year.TermID = 0;
    const QStringList texts = PageTexts(SectionSheet(year, Db, SheetSection::Before))[0];
    EXPECT_TRUE(texts.contains("รายงานผลการสอบก่อนกลางปี   ปีการศึกษา 2567"));
    EXPECT_TRUE(texts.contains("เวลา\nชั่วโมง"));
    EXPECT_TRUE(texts.contains("คะแนน\nก่อน\nกลางปี"));
    const QStringList final = PageTexts(SectionSheet(year, Db, SheetSection::Final))[0];
    EXPECT_TRUE(final.contains("คะแนน\nรวม\nระหว่างปี"));
    EXPECT_TRUE(final.contains("รายงานผลการสอบปลายปี   ปีการศึกษา 2567"));
}

TEST_P(ScoreSheets, TheSubjectSheetListsARoomsOrAGroupsStudentsWithTheirTotalsAndGrade)
{
    // In-term 15.3 + 20 + 10 = 45.3 and the total 70.3 are rounded from their exact sums.
    const SubjectSheetParams room{2567, 1, Maths, false, false, 4, 1, 0, false};
    const Pages pages = SubjectSheet(room, Db);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineFrom(pages, 0, "1"), QStringList({"1", "101", "นักเรียน101", "สกุล", "45", "25", "70", "2.5"}));
    EXPECT_EQ(LineFrom(pages, 0, "2"), QStringList({"2", "102", "นักเรียน102", "สกุล", "48", "30", "78", "1"}));
    EXPECT_EQ(LineFrom(pages, 0, "3"), QStringList({"3", "103", "นักเรียน103", "สกุล", "49", "20", "69", "-"}));
    const QStringList texts = PageTexts(pages)[0];
    for (const char* text : {"ผลการสอบของนักเรียนชั้นประถมศึกษาปีที่ 1/1   ภาคเรียนที่ 1   ปีการศึกษา 2567", "หน่วยกิต", "70", "30",
                             "100", "ครูประจำวิชา", "ผู้ทานการกรอกคะแนนและระดับคะแนน"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // The values on the dots of the subject line: the subject, its credits and its students.
    EXPECT_EQ(LineFrom(pages, 0, "ค11101  คณิตศาสตร์"), QStringList({"ค11101  คณิตศาสตร์", "1.5", "3"}));

    // Every subject of the room: a page each in code order, each counting the room's registrations of it.
    SubjectSheetParams all = room;
    all.AllSubjects = true;
    const Pages each = SubjectSheet(all, Db);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(LineFrom(each, 0, "1").mid(1, 1), QStringList({"101"}));
    EXPECT_EQ(LineFrom(each, 0, "ก11901  ลูกเสือ"), QStringList({"ก11901  ลูกเสือ", "1"}));
    EXPECT_EQ(LineFrom(each, 1, "ค11101  คณิตศาสตร์"), QStringList({"ค11101  คณิตศาสตร์", "1.5", "3"}));

    // A study group of two rooms takes its own set-up, and its students follow their numbers in their rooms.
    Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                            {"TermID", 1},
                            {"SubjectID", Maths},
                            {"StudyGroupID", 1},
                            {"Before", 1},
                            {"Middle", 1},
                            {"After", 1},
                            {"Final", 1},
                            {"SC1", 10},
                            {"SC2", 10},
                            {"SC3", 10},
                            {"SC4", 10}});
    for (int student : {Students[0], Students[3]})
        Scores(student, Maths, {{"StudyGroupID", 1}});
    const Pages group = SubjectSheet({2567, 1, Maths, false, true, 0, 0, 1, true}, Db);
    EXPECT_EQ(LineFrom(group, 0, "1").mid(1, 1), QStringList({"101"}));
    EXPECT_EQ(LineFrom(group, 0, "2"), QStringList({"2", "104", "นักเรียน104", "สกุล", "41", "10", "51", "-"}));
    const QStringList groupTexts = PageTexts(group)[0];
    for (const char* text : {"ผลการสอบของนักเรียนกลุ่ม 1   ภาคเรียนที่ 1   ปีการศึกษา 2567", "30", "10", "40", "อาจารย์ประจำวิชา"})
        EXPECT_TRUE(groupTexts.contains(text)) << text;
}

TEST_P(ScoreSheets, ARoomsSheetTakesItsStudyGroupsSetUpWhereverThatIsKept)
{
    // 101 studies maths in a group whose set-up is kept under no class: one objective before and one in the middle,
    // none after, two at the final. In-term 15.25 + 20 = 35.25, final 10 + 25 = 35, total 70.25; 102 keeps the
    // room's set-up (48, 30, 78).
    Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                            {"TermID", 1},
                            {"SubjectID", Maths},
                            {"StudyGroupID", 1},
                            {"Before", 1},
                            {"Middle", 1},
                            {"After", 0},
                            {"Final", 2},
                            {"SC1", 10},
                            {"SC2", 10},
                            {"SC3", 10},
                            {"SC4", 10}});
    Scores(Students[0], Maths, {{"StudyGroupID", 1}});
    const Pages pages = SubjectSheet({2567, 1, Maths, false, false, 4, 1, 0, false}, Db);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineFrom(pages, 0, "1"), QStringList({"1", "101", "นักเรียน101", "สกุล", "35", "35", "70", "2.5"}));
    EXPECT_EQ(LineFrom(pages, 0, "2"), QStringList({"2", "102", "นักเรียน102", "สกุล", "48", "30", "78", "1"}));
}

TEST_P(ScoreSheets, TheSubjectSheetWithoutASubjectPrintsItsHeadingWithTheChosenYear)
{
    // A subject that has no set-up has no scores to print, and no other subject's come in its place.
    const Pages thai = SubjectSheet({2567, 1, Thai, false, false, 4, 1, 0, false}, Db);
    ASSERT_EQ(thai.size(), 1u);
    EXPECT_TRUE(LineFrom(thai, 0, "1").isEmpty());
    EXPECT_FALSE(PageTexts(thai)[0].contains("ค11101  คณิตศาสตร์"));

    const Pages pages = SubjectSheet({2567, 0, -1, false, false, 4, 1, 0, false}, Db);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = PageTexts(pages)[0];
    EXPECT_TRUE(texts.contains("ผลการสอบของนักเรียนชั้นประถมศึกษาปีที่ 1/1   ปีการศึกษา 2567"));
    EXPECT_TRUE(texts.contains("ชั่วโมง"));
    EXPECT_TRUE(texts.contains("คะแนน\nระหว่าง\nปี"));
    // The count stands alone on its dots, above the captions.
    const std::vector<QStringList> lines = PageLines(pages[0]);
    const auto dots = std::ranges::find_if(lines, [](const QStringList& l) { return l.front() == "วิชา"; });
    ASSERT_NE(dots, lines.begin());
    EXPECT_EQ(*(dots - 1), QStringList({"0"}));
}

TEST_P(ScoreSheets, TheTopScoresCutAfterTheLimitButGoOnThroughATieWithDenseRanks)
{
    // 103's total becomes 18 + 11 + 20 + 21 = 70, level with 101's 70.3 once rounded; 102 has 78, 104 51.
    Scores(Students[2], Maths, {{"SC4", 21}});
    const auto listed = [this](int limit) {
        const Pages pages = TopScores({2567, 1, 4, Maths, false, limit}, Db);
        std::vector<QStringList> rows;
        for (const QStringList& line : PageLines(pages.back()))
            if (line.size() == 6)
                rows.push_back(line);
        return rows;
    };
    const QStringList first{"1", "102", "นักเรียน102", "สกุล", "1", "78"};
    const QStringList tied101{"2", "101", "นักเรียน101", "สกุล", "1", "70"};
    const QStringList tied103{"2", "103", "นักเรียน103", "สกุล", "1", "70"};
    EXPECT_EQ(listed(2), (std::vector<QStringList>{first, tied101, tied103}));
    EXPECT_EQ(listed(1), (std::vector<QStringList>{first}));
    EXPECT_EQ(listed(5),
              (std::vector<QStringList>{first, tied101, tied103, {"3", "104", "นักเรียน104", "สกุล", "2", "51"}}));
    EXPECT_TRUE(listed(0).empty());

    // Every subject of the class, in code order, a page each.
    const Pages all = TopScores({2567, 1, 4, -1, true, 3}, Db);
    ASSERT_EQ(all.size(), 2u);
    const QStringList texts = PageTexts(all)[0];
    for (const char* text : {"ของนักเรียนชั้นประถมศึกษาปีที่ 1   ภาคเรียนที่ 1   ปีการศึกษา 2567", "รายวิชา ก11901   ลูกเสือ", "8"})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(PageTexts(all)[1].contains("รายวิชา ค11101   คณิตศาสตร์"));
    // No subject chosen: the headings alone.
    EXPECT_TRUE(PageTexts(TopScores({2567, 0, 4, -1, false, 3}, Db))[0].contains("รายวิชา "));
}

TEST_P(ScoreSheets, TheTopScoresKeepALongNameAndCodeWholeInTheirCells)
{
    Db.Execute("UPDATE ComMPerson SET PrefixID = 0, PersonCode = '1234567890123', FirstName = :First, "
               "LastName = :Last WHERE PersonID = :ID",
               {{"First", LongFirstName}, {"Last", LongLastName}, {"ID", Students[1]}});
    const Pages pages = TopScores({2567, 1, 4, Maths, false, 5}, Db);
    for (const LayoutFinding& finding : CheckLayout(pages))
        ADD_FAILURE() << Describe(finding).toStdString();
    const QString first = "เด็กชาย" + LongFirstName;
    ExpectNamesKeepToTheirCells(pages.at(0), first, LongLastName);
    // The two names take 105.3 mm at 14 points; the 87.1 mm of their cell holds them with their gap at 11.
    EXPECT_EQ(FindText(pages.at(0), first)->Font->Points, 11);
    EXPECT_EQ(FindText(pages.at(0), LongLastName)->Font->Points, 11);
}

TEST_P(ScoreSheets, TheAreaResultsAverageEachClasssPercentagesByLearningArea)
{
    // Maths is of area 2: (70.3 + 78.3 + 69 + 51) / 4 = 67.15 per cent. Thai, of area 1, is set up with no full
    // score and counts nowhere. The activity, of no area of the eight, is 8 of 40, 20 per cent, and counts in
    // the mean of the areas alone: (67.15 + 20) / 2 = 43.575.
    Db.Execute("UPDATE RegMSubject SET SubjectGroupID = 2 WHERE SubjectID = :S", {{"S", Maths}});
    Db.Execute("UPDATE RegMSubject SET SubjectGroupID = 1 WHERE SubjectID = :S", {{"S", Thai}});
    Teach(Thai, 1, {0, 0, 0, 0});
    const Pages pages = AreaResults({2567}, Db);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineFrom(pages, 0, "ประถมศึกษาปีที่ 1"),
              QStringList({"ประถมศึกษาปีที่ 1", "0.00", "67.15", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "43.58"}));
    EXPECT_TRUE(PageTexts(AreaResults({2566}, Db))[0].contains("   ปีการศึกษา 2566"));
}

TEST_P(ScoreSheets, AResultWhoseSubjectRowIsOfAnotherYearPrintsOnEverySheet)
{
    // Maths carried over from 2566: its row keeps that year, its results are of 2567.
    Db.Execute("UPDATE RegMSubject SET AcademicYear = 2566, SubjectGroupID = 2 WHERE SubjectID = :S", {{"S", Maths}});
    EXPECT_EQ(LineFrom(SectionSheet(Room(), Db, SheetSection::Before), 0, "ค11101").mid(0, 5),
              QStringList({"ค11101", "คณิตศาสตร์", "1.5", "20", "15.3"}));
    EXPECT_EQ(LineFrom(SubjectSheet({2567, 1, Maths, false, false, 4, 1, 0, false}, Db), 0, "1"),
              QStringList({"1", "101", "นักเรียน101", "สกุล", "45", "25", "70", "2.5"}));
    const Pages top = TopScores({2567, 1, 4, Maths, false, 1}, Db);
    EXPECT_EQ(std::ranges::count(PageLines(top.back()), QStringList({"1", "102", "นักเรียน102", "สกุล", "1", "78"})), 1);
    // The four students' 67.15 per cent, as in the year's own subject row.
    EXPECT_EQ(LineFrom(AreaResults({2567}, Db), 0, "ประถมศึกษาปีที่ 1").mid(1, 2), QStringList({"0.00", "67.15"}));
}

ON_BOTH_ENGINES(ScoreSheets);

} // namespace
} // namespace pelorin
