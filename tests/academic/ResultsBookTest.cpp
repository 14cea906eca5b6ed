#include "academic/ResultsBook.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The sheet of a file with rows of code and five result texts.
ResultsSheet SheetOf(std::vector<std::pair<xls::Value, std::array<QString, 5>>> rows)
{
    ResultsSheet sheet;
    for (auto& [code, results] : rows)
        sheet.Rows.push_back({code, results, true});
    return sheet;
}

const NameIds Grades{{"-", 0}, {"0", 1}, {"1", 2}, {"2", 4}, {"3", 6}, {"3.5", 7}, {"4", 8}, {"มส", 9}};
const NameIds Assesses{{"-", 0}, {"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}};

TEST(ResultsPlans, MatchRowsToTheirStudentsAndKeepWhatTheFileDoesNotName)
{
    const std::vector<ListedStudent> list{
        {"101", {8, 0, 0, 4, 4}}, {"00102", {6, 2, 0, 3, 3}}, {"103", {4, 0, 0, 2, 2}}};
    // Ann's code as text; Ben's turned into a number by a spreadsheet; Cat's row not in the file.
    const ResultsPlan plan =
        PlanResults(SheetOf({{QString("101"), {"3.5", "", "", "2", "ดี"}}, {102.0, {"", "4", "", "3", "3"}}}), list,
                    Grades, Assesses);
    EXPECT_EQ(plan.Refusal, "");
    ASSERT_EQ(plan.Results.size(), 3u);
    // Ann: 3.5 is grade 7, an empty remedial stays none, "2" is assessment 3; "ดี" names no assessment and keeps 4.
    EXPECT_THAT(plan.Results[0], ElementsAre(7, 0, 0, 3, 4));
    // Ben: the empty examination grade of a present row clears it.
    EXPECT_THAT(plan.Results[1], ElementsAre(0, 8, 0, 4, 4));
    // Cat keeps everything.
    EXPECT_THAT(plan.Results[2], ElementsAre(4, 0, 0, 2, 2));
    ASSERT_EQ(plan.Kept.size(), 2);
    EXPECT_THAT(plan.Kept[0].toStdString(), HasSubstr("H4"));
    EXPECT_THAT(plan.Kept[0].toStdString(), HasSubstr("ดี"));
    EXPECT_THAT(plan.Kept[1].toStdString(), HasSubstr("แถวที่ 6"));
}

TEST(ResultsPlans, RefuseAFileWhoseRowsAreNotTheListsStudents)
{
    const std::vector<ListedStudent> list{{"101", {}}, {"102", {}}};
    const struct {
        xls::Value First, Second;
        const char* Row;
    } cases[] = {
        // Sorted by another column: the rows swapped.
        {QString("102"), QString("101"), "แถวที่ 4"},
        // A code that the list does not hold in that place, as a number.
        {QString("101"), 103.0, "แถวที่ 5"},
    };
    for (const auto& c : cases) {
        const ResultsPlan plan = PlanResults(SheetOf({{c.First, {"4"}}, {c.Second, {"4"}}}), list, Grades, Assesses);
        EXPECT_THAT(plan.Refusal.toStdString(), HasSubstr(c.Row));
        EXPECT_TRUE(plan.Results.empty());
    }
    // An empty code is not checked: the row is matched by its place.
    EXPECT_EQ(PlanResults(SheetOf({{xls::Value{}, {"4"}}, {QString("102"), {"4"}}}), list, Grades, Assesses).Refusal,
              "");
}

TEST(ResultsFileNames, ALongTeachersNameGivesWayAndTheNameKeepsItsEnding)
{
    // A teacher's name of 70 letters, as its suffix comes from the screen.
    const QString first = QString("สมชาย").repeated(7);
    const QString last = QString("ใจดีมาก").repeated(5);
    const QString teacher = " (" + first + "  " + last + ")";
    const struct {
        QString group, named;
    } cases[] = {
        // 240 bytes leave 175 to the name within "(…)": the first name, a space and 23 letters of the last.
        {"ม.1.1", "(" + first + " " + QString("ใจดีมาก").repeated(3) + "ใจ…)"},
        // One byte less leaves 22 letters, the last of them "ใ", whose consonant the cut would leave out.
        {"ม.1.10", "(" + first + " " + QString("ใจดีมาก").repeated(3) + "…)"},
    };
    for (const auto& c : cases) {
        const QString name = ResultsFileName("ท21101", "2", c.group, teacher);
        EXPECT_EQ(name, "ท21101.2_" + c.group + " " + c.named + " แบบกรอกคะแนน.xls");
        EXPECT_LE(name.toUtf8().size(), 240);
    }
    // A name that fits stays whole.
    EXPECT_EQ(ResultsFileName("ท21101", "2", "ม.1/1", " (สมใจ  ใจดี)"), "ท21101.2_ม.1-1 (สมใจ ใจดี) แบบกรอกคะแนน.xls");
}

} // namespace
} // namespace pelorin
