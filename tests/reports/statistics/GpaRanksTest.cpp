#include "reports/statistics/GpaRanks.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "reports/statistics/StackedNames.h"
#include "support/NameCells.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// ม.6 of 2567: one subject of a credit each, GPAs 4.00 (code 4), 3.00 (codes 10 and 9) and 2.00 (code 2); code 5
/// has no result, and code 6, at 1.00, has left the class (not active).
class GpaRanksTest : public DatabaseTest<Content::New> {
protected:
    GpaRanksTest()
    {
        const int grades[] = {8, 6, 6, 4, 0, 2};
        const char* codes[] = {"4", "10", "9", "2", "5", "6"};
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
            "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (21, 3, 2567, 'ท31101', 'ภาษาไทย 1', 1, 40, 1, 1)");
        for (int at = 0; at < 6; ++at) {
            const int id = at + 1;
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) "
                       "VALUES (:ID, 0, :Code, :First, 'ทดสอบ')",
                       {{"ID", id}, {"Code", codes[at]}, {"First", QString("นักเรียน%1").arg(codes[at])}});
            Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, ActiveStatus) "
                       "VALUES (:ID, 2567, 15, :Room, :Active)",
                       {{"ID", id}, {"Room", at % 2 + 1}, {"Active", id == 6 ? 0 : 1}});
            Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, MajorID) VALUES (:ID, 3, :Major)",
                       {{"ID", id}, {"Major", id == 1 ? Value(1) : Value()}});
            if (grades[at] > 0)
                Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                           "VALUES (:ID, 21, 2567, 1, :Grade)",
                           {{"ID", id}, {"Grade", grades[at]}});
        }
    }
};

TEST_P(GpaRanksTest, TiesShareARankAndStudentsWithoutResultsStillCount)
{
    const QStringList page = PageTexts(GpaAbstract({2567, 0, 15}, Db)).at(0);
    // Five active students: 2.00 is 100 / 5 x 0.5, 3.00 is 100 / 5 x (1 + 1), 4.00 is 100 / 5 x (3 + 0.5).
    const qsizetype from = page.indexOf("สาระการเรียนรู้\nที่ได้") + 1;
    EXPECT_EQ(page.mid(from, 9), QStringList({"4", "นักเรียน4", "ทดสอบ", "1", "1", "0", "0", "4.00", "70.00"}));
    QStringList ranks;
    for (const QString& text : page.mid(from))
        if (text.size() == 5 && text[2] == '.')
            ranks << text;
    EXPECT_EQ(ranks, QStringList({"70.00", "40.00", "40.00", "10.00"}));
    EXPECT_FALSE(page.contains("นักเรียน5"));
    EXPECT_FALSE(page.contains("นักเรียน6"));
}

TEST_P(GpaRanksTest, TheGpaListRunsFromTheHighestAndTiesGoByPaddedCode)
{
    GpaListParams p{.AcademicYear = 2567, .ClassID = 15, .ClassName = "มัธยมศึกษาปีที่ 6"};
    const QStringList page = PageTexts(GpaList(p, Db)).at(0);
    EXPECT_EQ(page.value(2), "ของนักเรียนชั้นมัธยมศึกษาปีที่ 6");
    const qsizetype from = page.indexOf("GPA") + 1;
    EXPECT_EQ(page.mid(from, 18), QStringList({"1", "4", "นักเรียน4", "ทดสอบ", "1", "4.00", "2", "9", "นักเรียน9", "ทดสอบ",
                                               "1", "3.00", "3", "10", "นักเรียน10", "ทดสอบ", "2", "3.00"}));
    p.OneMajor = true;
    p.MajorID = 1;
    const QStringList one = PageTexts(GpaList(p, Db)).at(0);
    EXPECT_EQ(one.value(2), "ของนักเรียนชั้นมัธยมศึกษาปีที่ 6   กลุ่มการเรียน วิทย์-คณิต");
    EXPECT_EQ(one.mid(one.indexOf("GPA") + 1, 6), QStringList({"1", "4", "นักเรียน4", "ทดสอบ", "1", "4.00"}));
    EXPECT_FALSE(one.contains("นักเรียน9"));
    p.ByTerm = true;
    p.TermID = 1;
    EXPECT_EQ(PageTexts(GpaList(p, Db)).at(0).value(2),
              "   ภาคเรียนที่ 1  ปีการศึกษา 2567  ชั้นมัธยมศึกษาปีที่ 6   กลุ่มการเรียน วิทย์-คณิต");
}

TEST_P(GpaRanksTest, ALongNameIsSetSmallerOrOnTwoLinesRatherThanRunOverItsNeighbours)
{
    Db.Execute("UPDATE ComMPerson SET PersonCode = '1234567890123', FirstName = :First, LastName = :Last "
               "WHERE PersonID = 1",
               {{"First", LongFirstName}, {"Last", LongLastName}});
    const GpaListParams list{.AcademicYear = 2567, .ClassID = 15, .ClassName = "มัธยมศึกษาปีที่ 6"};
    ExpectNamesKeepToTheirCells(GpaList(list, Db).at(0), LongFirstName, LongLastName);
    // Names that just share the line, set smaller to fill it: each stays on its one line, none losing its last
    // letter to a second.
    const QString sharing = "เกียรติสิทธิ์ประเสริฐวงศ์รุ่งณ", lastSharing = "บุญฤทธิ์ปู่จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์ชู";
    Db.Execute("UPDATE ComMPerson SET PrefixID = 0, FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", sharing}, {"Last", lastSharing}});
    const Page shared = GpaList(list, Db).at(0);
    for (const QString& name : {"เด็กชาย" + sharing, lastSharing}) {
        const TextMark* mark = FindText(shared, name);
        ASSERT_TRUE(mark) << name.toStdString();
        EXPECT_EQ(WrapText(mark->Text, mark->Font, mark->Box.width()).size(), 1) << name.toStdString();
    }
    Db.Execute("UPDATE ComMPerson SET PrefixID = NULL, FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", LongFirstName}, {"Last", LongLastName}});

    // The summary's two name cells, 63.9 mm between them, hold the names side by side at no size of 10.5 points
    // or more, and each on a line of its own at the list's 14. The row grows by a line; the next keeps its one.
    const Pages summary = GpaAbstract({2567, 0, 15}, Db);
    EXPECT_EQ(ExpectNamesStacked(summary, LongFirstName, LongLastName), 14);
    const TextMark* stacked = FindText(summary.at(0), LongFirstName);
    const TextMark* next = FindText(summary.at(0), "นักเรียน9");
    ASSERT_TRUE(stacked && next);
    EXPECT_NEAR(next->Box.top() - stacked->Box.top(), 6.3 + stacked->Box.height(), 1e-9);
    EXPECT_TRUE(std::ranges::any_of(summary.at(0).Texts(), [next](const TextMark* mark) {
        return mark->Text == u"ทดสอบ" && mark->Box.top() == next->Box.top();
    }));
    // A code of 13 characters has the room of its 14 points.
    EXPECT_EQ(FindText(summary.at(0), "1234567890123")->Font->Points, 14);
}

ON_BOTH_ENGINES(GpaRanksTest);

} // namespace
} // namespace pelorin
