#include "assessment/ScoreEntry.h"

#include "assessment/ScoreForm.h"
#include "assessment/ScoreGroup.h"
#include "platform/workbook/Peer.h"
#include "reports/scores/SubjectRecord.h"
#include "support/PageTexts.h"

#include <QTemporaryDir>
#include <cmath>

namespace pelorin {
namespace {

/// The texts printed on the line of `first` (a text of that line) of the first page that has it, left to right.
QStringList LineOf(const Pages& pages, const QString& first, int nth = 0)
{
    for (const Page& page : pages) {
        const std::vector<const TextMark*> texts = page.Texts();
        for (const TextMark* mark : texts) {
            if (mark->Text != first || nth-- > 0)
                continue;
            std::vector<const TextMark*> line;
            for (const TextMark* other : texts)
                if (std::abs(other->Box.top() - mark->Box.top()) < 0.5 && !other->Text.isEmpty())
                    line.push_back(other);
            std::ranges::sort(line, [](auto* a, auto* b) { return a->Box.left() < b->Box.left(); });
            QStringList out;
            for (const TextMark* text : line)
                out << text->Text;
            return out;
        }
    }
    return {};
}

/// The text that stands right of `label` (the first from `from` to 45 millimetres further, when given) on its line,
/// within `reach`.
QString RightOf(const Pages& pages, const QString& label, double reach = 60, double from = 0)
{
    for (const Page& page : pages)
        for (const TextMark* mark : page.Texts()) {
            if (mark->Text != label || mark->Box.left() < from || (from > 0 && mark->Box.left() > from + 45))
                continue;
            const TextMark* nearest = nullptr;
            for (const TextMark* other : page.Texts())
                if (std::abs(other->Box.center().y() - mark->Box.center().y()) < 1 &&
                    other->Box.left() > mark->Box.left() + 0.1 && other->Box.left() < mark->Box.left() + reach &&
                    (!nearest || other->Box.left() < nearest->Box.left()))
                    nearest = other;
            return nearest ? nearest->Text : QString("(none)");
        }
    return "(no label)";
}

/// ScoreEntry's room with the Thai subject set up in four sections (2, 2, 1 and 1 objectives of 5, 5, 10, 10, 20
/// and 50) on scale 0 (80 a 4, 75, 70 a 3, 65, 60 a 2, 55, 50 a 1), and three students:
///  101: 4.5 + 3.25 before, 4 and 5 in the middle with a remedial 6 for the first, 15.5 after, 40 final; reading
///       1, 1, 3, 3, 2 and every characteristic at 2;
///  102: 2.25 before and nothing for the second objective, 4.5 + 5 in the middle, 10 after, 39.5 final: halves
///       that round away from zero;
///  103: nothing entered, and not allowed to sit the exam.
class SubjectRecords : public ScoreEntry {
protected:
    SubjectRecords()
    {
        SetUp(Thai, {2, 2, 1, 1}, {5, 5, 10, 10, 20, 50}, true, Teacher);
        Scores(Students[0], Thai,
               {{"SC1", 4.5},
                {"SC2", 3.25},
                {"SC3", 4},
                {"SC4", 5},
                {"SC5", 15.5},
                {"SC6", 40},
                {"SC7", 6},
                {"SL1", 1},
                {"SL2", 1},
                {"SL3", 3},
                {"SL4", 3},
                {"SL5", 2}});
        for (int item = 1; item <= 8; ++item)
            Scores(Students[0], Thai, {{"SQ" + QString::number(item), 2}});
        Scores(Students[1], Thai, {{"SC1", 2.25}, {"SC3", 4.5}, {"SC4", 5}, {"SC5", 10}, {"SC6", 39.5}});
        Scores(Students[2], Thai, {{"SGradeID", 9}});
    }

    PP5Params Room(int subject) const { return {2567, 1, subject, false, 4, 1, 0, false}; }
};

TEST_P(SubjectRecords, EachRowPrintsItsScoresSumsAndGradeWithRemedialWorkOnAndOff)
{
    struct Case {
        int RepairStatus;
        QStringList First, Second;
    };
    const Case cases[] = {
        // 7.75 is 7.8; the middle 9 is below half of 20, so the remedial sum takes 6 over 4 and 5 for the empty
        // slot 8: 11, capped at 10. In term 7.8 + 10 + 15.5 = 33.3, a whole 33; with 40, 73: a 3.
        // 2.25 is 2.3 and 9.5 is 10, not below half: no remedial sum. 2.3 + 10 + 10 = 22 in term, 62 in all: a 2.
        {1,
         {"1", "นักเรียน101", "สกุล", "4.5", "3.25", "7.8", "4", "6", "5", "9", "10", "15.5", "15.5", "40", "33", "40",
          "73", "3", "1"},
         {"2", "นักเรียน102", "สกุล", "2.25", "2.3", "4.5", "5", "10", "10", "10", "39.5", "22", "40", "62", "2", "2"}},
        // Without remedial work the columns of the remedial scores go, and the middle 9 counts: 32 in term, 72.
        {0,
         {"1", "นักเรียน101", "สกุล", "4.5", "3.25", "7.8", "4", "5", "9", "15.5", "15.5", "40", "32", "40", "72", "3",
          "1"},
         {"2", "นักเรียน102", "สกุล", "2.25", "2.3", "4.5", "5", "10", "10", "10", "39.5", "22", "40", "62", "2", "2"}},
    };
    for (const Case& c : cases) {
        Db.Execute("UPDATE RegTTeach SET RepairStatus = :Status", {{"Status", c.RepairStatus}});
        const Pages pages = PP5Record(Room(Thai), Db);
        EXPECT_EQ(LineOf(pages, "นักเรียน101"), c.First) << c.RepairStatus;
        EXPECT_EQ(LineOf(pages, "นักเรียน102"), c.Second) << c.RepairStatus;
        // Nothing entered: sums of 0, and the stored special grade in place of a grade.
        EXPECT_EQ(LineOf(pages, "นักเรียน103").mid(3), QStringList({"0", "0", "0", "0", "0", "0", "มส", "3"}))
            << c.RepairStatus;
    }
    const Pages pages = PP5Record(Room(Thai), Db);
    EXPECT_EQ(LineOf(pages, "ข้อที่"), QStringList({"ข้อที่", "1", "2", "1", "2", "1", "1"}));
    EXPECT_EQ(LineOf(pages, "คะแนนเต็ม"), QStringList({"คะแนนเต็ม", "5", "5", "10", "10", "20", "50"}));
    EXPECT_TRUE(
        std::ranges::any_of(pages[0].Texts(), [](const TextMark* mark) { return mark->Text == "ท11101  ภาษาไทย"; }));
    EXPECT_EQ(RightOf(pages, "ลงชื่อ  " + QString(79, '.'), 80), "ครูประจำวิชา");

    // Twenty objectives before the mid-term and ten in it, with remedial work: 20 + 1 + 10 + 3 remedial (the
    // slots up to 35) + 2 sums + 2 after + 1 final are 39 columns, one more than the grid holds, and the page says
    // so instead of dropping it unseen.
    Db.Execute("UPDATE RegTTeach SET Before = 20, Middle = 10, RepairStatus = 1");
    const Pages wide = PP5Record(Room(Thai), Db);
    EXPECT_TRUE(std::ranges::any_of(wide[0].Texts(), [](const TextMark* mark) {
        return mark->Text == "แสดงได้ 38 ช่อง ไม่ได้พิมพ์อีก 1 ช่องของการตั้งค่าคะแนน";
    }));
}

TEST_P(SubjectRecords, TheSummaryCountsGradesSpecialResultsRatingsAndTheHighestAndLowestTotal)
{
    const Pages pages = PP5Summary(Room(Thai), Db);
    ASSERT_EQ(pages.size(), 1u);
    const std::pair<const char*, const char*> counts[] = {
        {"4", "0"}, {"3.5", "0"}, {"3", "1"}, {"2.5", "0"}, {"2", "1"}, {"1.5", "0"}, {"1", "0"}, {"0", "0"},
    };
    for (const auto& [level, count] : counts)
        EXPECT_EQ(RightOf(pages, level, 50, 100), count) << level;
    EXPECT_EQ(RightOf(pages, "ร", 50, 190), "0");
    EXPECT_EQ(RightOf(pages, "มส", 50, 190), "1");
    // Reading 1, 1, 3, 3, 2: the tie goes to 3, excellent; the school's criterion makes eight 2s good.
    EXPECT_EQ(LineOf(pages, "ดีเยี่ยม", 0).last(), "1");
    EXPECT_EQ(LineOf(pages, "ดี", 1).last(), "1");
    EXPECT_EQ(LineOf(pages, "ไม่ผ่าน", 1).last(), "0");
    EXPECT_EQ(RightOf(pages, "คะแนนสูงสุด"), "73");
    EXPECT_EQ(RightOf(pages, "คะแนนต่ำสุด"), "0");
    // The counts stand left of "คน": three students, of whom 101 and 102 sat the final exam (a score in slot 6, the
    // first of the final section; slot 2, after the after-midterm count, would have counted 101 alone).
    QStringList before;
    for (const Page& page : pages)
        for (const TextMark* mark : page.Texts())
            if (mark->Text == "คน")
                for (const TextMark* other : page.Texts())
                    if (std::abs(other->Box.top() - mark->Box.top()) < 0.5 && other->Box.right() <= mark->Box.left() &&
                        other->Box.left() >= mark->Box.left() - 40)
                        before << other->Text;
    EXPECT_EQ(before, QStringList({"3", "2"}));
}

TEST_P(SubjectRecords, AGroupWithoutSetUpStudentsOrSubjectPrintsASensiblePage)
{
    // Without a set-up there are no bounds: nobody is graded (not everybody a 4) and no grade is counted. The three
    // section sums, the in-term, final and whole totals are 0.
    Db.Execute("DELETE FROM RegTTeach");
    const Pages record = PP5Record(Room(Thai), Db);
    EXPECT_EQ(LineOf(record, "นักเรียน101").mid(3), QStringList({"0", "0", "0", "0", "0", "0", "-", "1"}));
    const Pages summary = PP5Summary(Room(Thai), Db);
    EXPECT_EQ(RightOf(summary, "4", 50, 100), "0");
    EXPECT_EQ(RightOf(summary, "0", 50, 100), "0");
    EXPECT_EQ(RightOf(summary, "มส", 50, 190), "1");
    // The three students, of whom 101 and 102 have scores entered and so sat; 103 has none.
    const auto under = [&summary](const QString& caption) {
        const TextMark* label = FindText(summary.at(0), caption);
        for (const TextMark* mark : summary.at(0).Texts())
            if (label && mark->Box.top() > label->Box.top() + 1 && mark->Box.top() < label->Box.bottom() + 2 &&
                std::abs(mark->Box.left() - label->Box.left()) < 1)
                return mark->Text;
        return QString("(none)");
    };
    EXPECT_EQ(under("เต็ม"), "3");
    EXPECT_EQ(under("เข้าสอบ"), "2");

    // No student in the group: the lowest total is 0, as the highest, not a sentinel.
    const PP5Params empty{2567, 1, Maths, true, 0, 0, 5, false};
    const Pages none = PP5Summary(empty, Db);
    EXPECT_EQ(RightOf(none, "คะแนนสูงสุด"), "0");
    EXPECT_EQ(RightOf(none, "คะแนนต่ำสุด"), "0");
    // Study group: 39 dots and no class word before the group's name.
    EXPECT_EQ(LineOf(none, "รายวิชา").contains("ชั้น"), false);

    // No subject chosen: the heading and the signatures, no row, and never another group's students.
    const Pages blank = PP5Record({2567, 1, -1, false, 4, 1, 0, true}, Db);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(LineOf(blank, "นักเรียน101").isEmpty());
    EXPECT_EQ(RightOf(blank, "ลงชื่อ  " + QString(79, '.'), 80), "อาจารย์ประจำวิชา");
}

TEST_P(SubjectRecords, TheRatingsSheetPrintsEachItemAndBothResults)
{
    for (int item = 1; item <= 8; ++item)
        Scores(Students[2], Thai, {{"SQ" + QString::number(item), 0}});
    const QStringList eights = QStringList(8, "2");
    // 101: eight 2s are good by the school's criterion; reading 1, 1, 3, 3, 2 ties to 3. The landscape sheet
    // numbers the line again at its right.
    const Pages landscape = PP5Quality(Room(Thai), Db, Paper5::Landscape);
    EXPECT_EQ(LineOf(landscape, "นักเรียน101"),
              QStringList({"1", "นักเรียน101", "สกุล"}) + eights + QStringList({"2", "1", "1", "3", "3", "2", "3", "1"}));
    // Nothing rated: no results. 103's characteristics all at 0: level 0, which the sheet prints as "-".
    EXPECT_EQ(LineOf(landscape, "นักเรียน102"), QStringList({"2", "นักเรียน102", "สกุล", "-", "-", "2"}));
    EXPECT_EQ(LineOf(landscape, "นักเรียน103"),
              QStringList({"3", "นักเรียน103", "สกุล"}) + QStringList(8, "0") + QStringList({"-", "-", "3"}));
    const Pages portrait = PP5Quality(Room(Thai), Db, Paper5::Portrait);
    EXPECT_EQ(LineOf(portrait, "นักเรียน101").last(), "3");
    EXPECT_EQ(RightOf(portrait, "ลงชื่อ  " + QString(79, '.'), 80), "ครูประจำวิชา");
}

TEST_P(SubjectRecords, TheSignaturesNeverStandAloneUnderTheTablesHeading)
{
    // The room grows a student at a time, to 45: at some size the last row fills a page and the signatures would
    // go on alone to the next. Its last row goes there with them.
    for (int code = 104; code <= 145; ++code) {
        AddStudent(QString::number(code), {Thai});
        const QString last = "นักเรียน" + QString::number(code);
        for (const Pages& pages : {PP5Record(Room(Thai), Db), PP5Quality(Room(Thai), Db, Paper5::Landscape),
                                   PP5Quality(Room(Thai), Db, Paper5::Portrait)}) {
            const QStringList page = PageTexts(pages).back();
            ASSERT_TRUE(page.contains("ผู้อนุมัติผลการสอบ")) << code;
            EXPECT_TRUE(page.contains(last)) << "students to " << code << ": page " << pages.size() << " signs alone";
        }
    }
}

/// The score screen's group, the score form a spreadsheet works out, and the record: one set of sums and grades.
TEST_P(SubjectRecords, TheScreenTheScoreFormAndTheRecordAgree)
{
    ScoreGroup group;
    group.Rights.Level = 2;
    group.Open();
    ASSERT_TRUE(group.Load({2567, 1, 1, Thai, false, 4, 1, 0}).Problem.isEmpty());
    ASSERT_EQ(group.QueryTranscript.Count(), 3);

    ScoreFormContent content;
    content.Title = "ท11101: ภาษาไทย";
    content.Key = {2567, 1, Thai, 0, 4, 1};
    content.Setup = group.Setup();
    content.FullScores = SlotsOf(group.QueryTeach.Current());
    for (int row = 0; row < group.QueryTranscript.Count(); ++row) {
        NamedValues values;
        for (const char* field : {"PersonCode", "FirstName", "LastName", "SGradeID", "Comment"})
            values.push_back({field, group.QueryTranscript.ValueAt(row, field)});
        for (int slot = 1; slot <= 8; ++slot)
            values.push_back(
                {"SC" + QString::number(slot), group.QueryTranscript.ValueAt(row, "SC" + QString::number(slot))});
        content.Students.emplace_back(values);
    }
    content.GradeNames = {{9, "มส"}, {10, "ร"}};
    QTemporaryDir dir;
    MakeScoreForm(content).Save(dir.filePath("form.xls"));
    xls::Convert(dir.filePath("form.xls"), dir.filePath("form.csv"), {"--recalc"});
    QFile csv(dir.filePath("form.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::vector<QStringList> form = xls::ParseCsv(QString::fromUtf8(csv.readAll()));

    const Pages record = PP5Record(Room(Thai), Db);
    // The form's total stands in column R and its grade in S, from row 5 (index 4) on; the record ends a row with
    // the total, the grade and the number.
    const char* expected[][2] = {{"73", "3"}, {"62", "2"}};
    for (int row = 0; row < 2; ++row) {
        const StudentResult screen = group.ResultAt(row);
        const QStringList line = LineOf(record, "นักเรียน10" + QString::number(row + 1));
        ASSERT_GE(line.size(), 3);
        EXPECT_EQ(QString::number(screen.Sums.Total), expected[row][0]);
        EXPECT_EQ(GradeText(screen.Grade), expected[row][1]);
        EXPECT_EQ(line[line.size() - 3], expected[row][0]);
        EXPECT_EQ(line[line.size() - 2], expected[row][1]);
        EXPECT_EQ(form[4 + row][17], expected[row][0]) << row;
        EXPECT_EQ(form[4 + row][18], expected[row][1]) << row;
    }
}

ON_BOTH_ENGINES(SubjectRecords);

} // namespace
} // namespace pelorin
