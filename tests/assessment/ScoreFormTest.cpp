#include "assessment/ScoreForm.h"
#include "assessment/ScoreFormNames.h"
#include "assessment/ScoreFormReader.h"
#include "platform/base/Error.h"

#include "platform/workbook/Peer.h"

#include <QTemporaryDir>

namespace pelorin {
namespace {

using xls::Convert;
using xls::ParseCsv;

const ScoreGradeScale Scale{0, true, 80, 75, 70, 65, 60, 55, 50, 50};

Record Student(const QString& code, NamedValues scores)
{
    scores.insert(scores.begin(), {{"PersonCode", code}, {"FirstName", "ชื่อ" + code}, {"LastName", "สกุล"}});
    return Record(scores);
}

ScoreFormContent Content(SectionCounts counts, bool remedial, std::vector<double> full, bool qualityByMode)
{
    ScoreFormContent content;
    content.Title = "ท11101: ภาษาไทย";
    content.Key = {2567, 1, 7, 0, 4, 1};
    content.Setup.Counts = counts;
    content.Setup.RemedialOpen = remedial;
    content.Setup.Scale = &Scale;
    content.Setup.QualityByMode = qualityByMode;
    for (size_t slot = 0; slot < full.size(); ++slot)
        content.FullScores[slot] = full[slot];
    content.Setup.Full = SumFullScores(content.FullScores, counts);
    content.GradeNames = {{9, "มส"}, {10, "ร"}};
    return content;
}

/// The form as a spreadsheet program we did not write works it out: written, opened, recalculated, as CSV.
std::vector<QStringList> Recalculated(const ScoreFormContent& content)
{
    QTemporaryDir dir;
    const QString form = dir.filePath("form.xls");
    MakeScoreForm(content).Save(form);
    Convert(form, dir.filePath("form.csv"), {"--recalc"});
    QFile csv(dir.filePath("form.csv"));
    EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
    return ParseCsv(QString::fromUtf8(csv.readAll()));
}

QString At(const std::vector<QStringList>& rows, const QString& cell)
{
    int column = 0;
    int letters = 0;
    while (cell[letters].isLetter())
        column = column * 26 + (cell[letters++].unicode() - 'A' + 1);
    const int row = cell.mid(letters).toInt() - 1;
    if (row >= int(rows.size()) || column - 1 >= rows[row].size())
        return {};
    return rows[row][column - 1];
}

TEST(ScoreForm, ASpreadsheetWorksOutTheSumsGradesAndRatingsOfEachStudent)
{
    // Two objectives before the mid-term (10 each), two mid-term (10 each) with remedial work open, one after (20)
    // and one final (40); the remedial scores of the mid-term objectives stand in slots 7 and 8.
    ScoreFormContent content = Content({2, 2, 1, 1}, true, {10, 10, 10, 10, 20, 40}, false);
    content.Students = {
        Student("101", {{"SC1", 8}, {"SC2", 7.5}, {"SC3", 3}, {"SC4", 4}, {"SC7", 6}, {"SC5", 14.5}, {"SC6", 33},
                        {"SL1", 3}, {"SL2", 3},   {"SL3", 2}, {"SL4", 2}, {"SL5", 1}, {"SQ1", 3},    {"SQ2", 3},
                        {"SQ3", 3}, {"SQ4", 3},   {"SQ5", 3}, {"SQ6", 1}, {"SQ7", 2}, {"SQ8", 2}}),
        Student("102", {{"SC1", 10},
                        {"SC2", 10},
                        {"SC3", 9},
                        {"SC4", 9},
                        {"SC6", 30.4},
                        {"SGradeID", 9},
                        {"SQ1", 3},
                        {"SQ2", 3},
                        {"SQ3", 3},
                        {"SQ4", 3},
                        {"SQ5", 3},
                        {"SQ6", 2},
                        {"SQ7", 2},
                        {"SQ8", 2}}),
        Student("103", {{"SC3", 2}, {"SC4", 1}, {"SC7", 9}, {"SC8", 8}, {"Comment", "ย้ายเข้า"}}),
    };
    const auto rows = Recalculated(content);
    // E F | G sum | H I J K (score, remedial) | L scores' sum | M remedial sum | N | O | P | Q | R total | S grade
    // | T special | U..Y reading | Z | AA..AH characteristics | AI | AJ note.
    EXPECT_EQ(At(rows, "A1"), "ผลการประเมินวิชา ท11101: ภาษาไทย");
    EXPECT_EQ(At(rows, "D3"), "2567,1,7,0,4,1");
    EXPECT_EQ(At(rows, "E3"), "คะแนนก่อนกลางภาค/ปี");
    EXPECT_EQ(At(rows, "H3"), "คะแนนกลางภาค/ปี");
    EXPECT_EQ(At(rows, "R3"), "ผลการประเมิน");
    const std::pair<const char*, const char*> headings[] = {
        {"A4", "รหัส"},     {"E4", "1\n10"},  {"F4", "2\n10"},     {"G4", "รวม\n20"},  {"H4", "ส1\n10"},
        {"I4", "ซ1\n"},    {"J4", "ส2\n10"}, {"L4", "รวม.ส\n20"}, {"M4", "รวม.ซ\n"},  {"N4", "1\n20"},
        {"O4", "รวม\n20"}, {"P4", "1\n40"},  {"R4", "รวม\n100"},  {"S4", "เกรด"},     {"T4", "พิเศษ"},
        {"U4", "1\n3"},    {"Z4", "ผล"},     {"AH4", "8\n3"},     {"AJ4", "หมายเหตุ"},
    };
    for (const auto& [cell, text] : headings)
        EXPECT_EQ(At(rows, cell), text) << cell;

    // 8 + 7.5; the mid-term scores 3 + 4, their remedial sum the greater of each pair, 6 + 4, at most half of 20;
    // 14.5 after, 33 final: 15.5 + 10 + 14.5 + 33 = 73, a 3. Reading: two 3s tie with two 2s, the higher wins.
    // Characteristics: the 1 rules the 3 out, but the 3s and 2s together reach five: 2.
    const std::pair<const char*, const char*> first[] = {
        {"A5", "101"}, {"G5", "15.5"}, {"L5", "7"}, {"M5", "10"}, {"O5", "14.5"}, {"Q5", "33"},
        {"R5", "73"},  {"S5", "3"},    {"T5", ""},  {"Z5", "3"},  {"AI5", "2"},
    };
    // No remedial score: the scores' sum 18 counts. 30.4 rounds to 30: 20 + 18 + 0 + 30 = 68, a 2.5. No reading
    // items: "-". Five 3s and no 1 or 0: 3.
    const std::pair<const char*, const char*> second[] = {
        {"G6", "20"},  {"L6", "18"}, {"M6", ""},  {"Q6", "30"}, {"R6", "68"},
        {"S6", "2.5"}, {"T6", "มส"}, {"Z6", "-"}, {"AI6", "3"},
    };
    // Remedial 9 + 8 passes the cap of 10: 10 in all, above 0 and below every bound, a 0.
    const std::pair<const char*, const char*> third[] = {
        {"G7", "0"}, {"L7", "3"}, {"M7", "10"}, {"R7", "10"}, {"S7", "0"}, {"Z7", "-"}, {"AI7", "-"}, {"AJ7", "ย้ายเข้า"},
    };
    using Cells = std::span<const std::pair<const char*, const char*>>;
    for (const Cells cases : {Cells(first), Cells(second), Cells(third)})
        for (const auto& [cell, text] : cases)
            EXPECT_EQ(At(rows, cell), text) << cell;
    EXPECT_EQ(rows.size(), 7u);
}

TEST(ScoreForm, SectionsWithoutObjectivesKeepTheirZeroSumAndTheModeRulesTheCharacteristics)
{
    // E sum before | F mid-term | G its sum | H sum after | I final | J its sum | K total | L grade | M special |
    // N..R reading | S | T..AA characteristics | AB | AC note.
    ScoreFormContent content = Content({0, 1, 0, 1}, false, {20, 80}, true);
    content.Students = {Student("101", {{"SC1", 12.5},
                                        {"SC2", 50},
                                        {"SQ1", 2},
                                        {"SQ2", 2},
                                        {"SQ3", 2},
                                        {"SQ4", 3},
                                        {"SQ5", 3},
                                        {"SQ6", 1},
                                        {"SQ7", 0},
                                        {"SL1", 1}})};
    const auto rows = Recalculated(content);
    // 12.5 is kept to a whole 13 (halves away from zero); 13 + 50 = 63, a 2. The most frequent level is 2.
    const std::pair<const char*, const char*> cells[] = {
        {"E4", "รวม\n0"}, {"F4", "1\n20"}, {"E5", "0"}, {"G5", "13"}, {"H5", "0"},
        {"J5", "50"},     {"K5", "63"},    {"L5", "2"}, {"S5", "1"},  {"AB5", "2"},
    };
    for (const auto& [cell, text] : cells)
        EXPECT_EQ(At(rows, cell), text) << cell;
}

TEST(ScoreForm, TheReaderTakesEachCellIntoItsSlotAndLeavesEmptyOnesAlone)
{
    // One objective before (E), two mid-term with remedial work open: G and H, I and J, the remedial scores in slots
    // 5 and 6 after the one final objective (N); R the special grade, S to W reading, Y to AF characteristics.
    xls::Workbook book;
    xls::Sheet& sheet = book.AddSheet("ผลการประเมิน");
    for (int row : {4, 5})
        sheet.Set(0, row, row == 4 ? "00101" : "102");
    sheet.SetFormula(4, 4, "2+3", 5.0); // typed as a formula: its stored result counts
    sheet.Set(6, 4, 7.0);               // a score whose remedial cell is empty: the remedial score is cleared
    sheet.Set(9, 4, 9.0);               // a remedial score beside an empty score is not read
    sheet.Set(13, 4, " 8.5 ");          // a number kept as text
    sheet.Set(17, 4, "ร");
    sheet.Set(18, 4, 3.0);
    sheet.Set(24, 4, 0.0);
    sheet.Set(17, 5, "-");
    sheet.Set(6, 5, 4.0);
    sheet.Set(7, 5, 6.0);
    sheet.Set(8, 6, 1.0); // a row beyond the students
    const auto grades = [](const QString& name) { return name == "ร" ? std::optional(10) : std::nullopt; };
    const ScoreFormReading reading = ReadScoreForm(sheet, {1, 2, 0, 1}, true, {"00101", "102"}, grades);
    ASSERT_TRUE(reading.Refusal.isEmpty()) << reading.Refusal.toStdString();
    EXPECT_TRUE(reading.Refused.isEmpty());
    ASSERT_EQ(reading.Rows.size(), 2u);
    EXPECT_EQ(
        reading.Rows[0],
        (FormChanges{
            {"SC1", 5.0}, {"SC2", 7.0}, {"SC5", Value()}, {"SC4", 8.5}, {"SGradeID", 10}, {"SL1", 3}, {"SQ1", 0}}));
    EXPECT_EQ(reading.Rows[1], (FormChanges{{"SC2", 4.0}, {"SC5", 6.0}}));
    // A code that the spreadsheet turned into a number is still its student's.
    sheet.Set(0, 4, 101.0);
    EXPECT_TRUE(ReadScoreForm(sheet, {1, 2, 0, 1}, true, {"00101", "102"}, grades).Refusal.isEmpty());
}

TEST(ScoreForm, RefusesASetUpWhoseObjectivesPassTheScoreSlots)
{
    // 10 + 2 x 10 + 5 + 1 = 36 slots.
    EXPECT_THROW(MakeScoreForm(Content({10, 10, 5, 1}, true, {}, false)), Error);
}

TEST(ScoreForm, FileNamesFromTheDatabaseStayInTheirFolder)
{
    FormNaming naming{
        .SubjectCode = "ท11101", .CurriculumID = 1, .ClassName = "ป.1", .RoomName = "1", .Teacher = "ครูเอ สกุล"};
    EXPECT_EQ(FormFileName(naming), "ท11101.1_ป.1.1(ครูเอ สกุล) คะแนน.xls");
    naming.RoomName = "../../etc";
    naming.Teacher = "a\\b";
    EXPECT_EQ(FormFileName(naming), "ท11101.1_ป.1...-..-etc(a-b) คะแนน.xls");
    naming.ByGroup = true;
    naming.StudyGroupName = "ก/ข";
    naming.Teacher.clear();
    EXPECT_EQ(FormFileName(naming), "ท11101.1_ก-ข() คะแนน.xls");

    // A group of fifty Thai letters still gives a name that a file system takes, one for each teacher.
    naming.StudyGroupName = QString("ห้อง").repeated(25);
    naming.Teacher = "ครูเอ สกุล";
    const QString first = FormFileName(naming);
    naming.Teacher = "ครูบี สกุล";
    const QString second = FormFileName(naming);
    EXPECT_LE(first.toUtf8().size(), 255);
    EXPECT_TRUE(first.startsWith("ท11101.1_ห้องห้อง")) << first.toStdString();
    EXPECT_TRUE(first.endsWith(".xls"));
    EXPECT_NE(first, second);
}

} // namespace
} // namespace pelorin
