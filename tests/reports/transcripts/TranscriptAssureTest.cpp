#include "reports/transcripts/TranscriptAssure.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QTextLayout>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

/// 401 studied ป.4 to ป.6 in 2564 to 2566 and ม.1 to ม.4 in 2567 to 2570, a subject a year, term 1 (the primary
/// years as term 0) with grade 4 and credits 1, and one activity a year.
class Assure : public DatabaseTest<Content::New> {
protected:
    Assure()
    {
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว', Spliter = '/', "
                   "RegisterName = 'นางทะเบียน ดีมาก', DirectorName = 'นายผู้อำนวย การดี', DirectorPostID = NULL");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
                   "(401, 0, '401', 0, 'สมชาย', 'ใจดี')");
        const int classes[] = {7, 8, 9, 10, 11, 12, 13};
        for (int i = 0; i < 7; ++i) {
            const int year = 2564 + i, cls = classes[i], curriculum = cls >= 13 ? 3 : cls >= 10 ? 2 : 1;
            Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                       "(401, :Y, :C, 1, 1)",
                       {{"Y", year}, {"C", cls}});
            Db.Execute(
                "INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, "
                "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:ID, :Cur, :Code, 'ภาษาไทย', 1, 40, 1, 1), "
                "(:Act, :Cur, :ActCode, 'แนะแนว', 0, 40, 9, 9)",
                {{"ID", 10 + i},
                 {"Cur", curriculum},
                 {"Code", QString("ท%1").arg(year)},
                 {"Act", 30 + i},
                 {"ActCode", QString("ก%1").arg(year)}});
            Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                       "(401, :S, :Y, :T, 8), (401, :A, :Y, :T, 11)",
                       {{"S", 10 + i}, {"A", 30 + i}, {"Y", year}, {"T", curriculum == 1 ? 0 : 1}});
        }
        // A second lower secondary subject in 2568, term 2, graded 2 over 3 credits: with the 4 over 1 credit of
        // 2567, 2568 and 2569 the cumulative is (4 + 4 + 6 + 4) / 6 = 3.00.
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectTypeID, "
            "SubjectGroupID) VALUES (50, 2, 'ค22102', 'คณิตศาสตร์', 3, 1, 2)");
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(401, 50, 2568, 2, 4)");
    }

    static AssureParams Person()
    {
        AssureParams p;
        p.PersonID = 401;
        return p;
    }
    static std::vector<QString> Texts(const Page& page) { return DrawnTexts(page); }
};

using ::testing::Contains;
using ::testing::Not;

TEST_P(Assure, ACurriculumPrintsItsYearsByTermWithTheCutAverage)
{
    AssureParams p = Person();
    p.HighestCurriculum = false;
    p.CurriculumID = 2;
    const Pages pages = TranscriptAssure(p, Db);
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = Texts(pages[0]);
    for (const char* text : {"ใบรับรองผลการเรียนนักเรียน", "รหัสประจำตัว 401   ชื่อ เด็กชายสมชาย  ใจดี", "ห้อง ม.3/1",
                             "ปีการศึกษาที่ 2568", "ภาคเรียนที่ 2"})
        EXPECT_THAT(texts, Contains(text)) << text;
    EXPECT_THAT(texts, Not(Contains("ปีการศึกษาที่ 2566")));
    EXPECT_THAT(texts, Not(Contains("แนะแนว")));
    // 2568: 4 × 1 + 2 × 3 over 4 credits is 2.50; all three years (4 + 4 + 6 + 4) / 6 = 3.00 over 6 credits.
    for (const char* text : {"2.50", "3.00", "6.0"})
        EXPECT_THAT(texts, Contains(text)) << text;
    // Both sign: the registrar on the left, the director on the right.
    EXPECT_THAT(texts, Contains("นางทะเบียน ดีมาก"));
    EXPECT_THAT(texts, Contains("นายผู้อำนวย การดี"));
}

TEST_P(Assure, PrimaryYearsShareAColumnAndAWindowEndsTheRows)
{
    AssureParams p = Person();
    p.HighestCurriculum = false;
    p.CurriculumID = 1;
    const Pages pages = TranscriptAssure(p, Db);
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = Texts(pages[0]);
    EXPECT_THAT(texts, Contains("ปีการศึกษาที่ 2566"));
    EXPECT_THAT(texts, Not(Contains("ภาคเรียนที่ 1")));
    p.Primary46 = true;
    p.UpTo = true;
    p.Year = 2565;
    p.TermID = 2;
    const auto upTo = Texts(TranscriptAssure(p, Db)[0]);
    EXPECT_THAT(upTo, Contains("ปีการศึกษาที่ 2565"));
    EXPECT_THAT(upTo, Not(Contains("ปีการศึกษาที่ 2566")));
    // Two primary years of one credit each.
    EXPECT_THAT(upTo, Contains("2.0"));
}

TEST_P(Assure, AGradeIsOfTheBodysSizeOnItsLineAndClearOfItsRules)
{
    // The grade cells are 3.17 mm wide; a grade of three letters ("3.5", "2.5") at the form's size filled one, its
    // first digit on the rule at its left. A quarter of a millimetre is a dot of the screen at 100 %. Set a point
    // smaller to clear the rules, the grades read as small raised figures beside the credits: their digits stand as
    // tall as the credits' and on the same line.
    Db.Execute("UPDATE RegTTranscript SET GradeID = 5 WHERE SubjectID < 30 OR SubjectID = 50");
    AssureParams p = Person();
    p.HighestCurriculum = false;
    p.CurriculumID = 2;
    const Pages pages = TranscriptAssure(p, Db);
    ASSERT_EQ(pages.size(), 1u);
    const auto inkOf = [](const TextMark* mark) {
        const std::vector<QRectF> inks = LineInks(ShapeText(*mark));
        return inks.size() == 1 ? inks.front().translated(mark->Box.topLeft()) : QRectF();
    };
    int grades = 0;
    for (const TextMark* mark : pages[0].Texts()) {
        if (mark->Text != "2.5")
            continue;
        ++grades;
        const QRectF ink = inkOf(mark);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left() - mark->Box.left(), 0.25);
        EXPECT_LE(ink.right() - mark->Box.left(), mark->Box.width() - 0.25);
        // The credits of the row, in the cell at the grade's left.
        const TextMark* credits = nullptr;
        for (const TextMark* other : pages[0].Texts())
            if ((other->Text == "1.0" || other->Text == "3.0") && std::abs(other->Box.top() - mark->Box.top()) < 0.01 &&
                std::abs(other->Box.right() - mark->Box.left()) < 0.01)
                credits = other;
        ASSERT_TRUE(credits);
        const QRectF beside = inkOf(credits);
        EXPECT_EQ(mark->Font->Points, 10);
        EXPECT_NEAR(ink.height(), beside.height(), 0.05);
        EXPECT_NEAR(ink.bottom(), beside.bottom(), 0.05);
    }
    EXPECT_EQ(grades, 4);
}

TEST_P(Assure, AStudentsTotalsPrintOnceOnTheLastPage)
{
    // Eight lower secondary years of curriculum 2 take three columns and then a second page: the later three each
    // with ม.3's subject of curriculum 2 (ท2569, one credit) graded 4.
    for (int i = 0; i < 3; ++i) {
        const int year = 2571 + i;
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(401, :Y, 12, 1, 1)",
                   {{"Y", year}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(401, 15, :Y, 1, 8)",
                   {{"Y", year}});
    }
    AssureParams p = Person();
    p.HighestCurriculum = false;
    p.CurriculumID = 2;
    p.DirectorSigns = false;
    const Pages pages = TranscriptAssure(p, Db);
    ASSERT_EQ(pages.size(), 2u);
    // The later years repeat ม.3, so that of 2569, 2571, 2572 and 2573 only the last counts in the student's
    // totals. Page one holds 2567, 2568 and 2569 and says that the results go on, with no total of its own; page two
    // holds 2571 to 2573 and the whole: 2567, 2568 and 2573, 1 + 4 + 1 credits, (4 + 4 + 6 + 4) / 6 = 3.00.
    for (const char* text : {"5.0", "6.0", "รวมหน่วยกิตที่เรียน", "ระดับคะแนนเฉลี่ยสะสม"})
        EXPECT_THAT(Texts(pages[0]), Not(Contains(text))) << text;
    EXPECT_THAT(Texts(pages[0]), Contains("ผลการเรียนมีต่อหน้าถัดไป"));
    for (const char* text : {"6.0", "3.00", "รวมหน่วยกิตที่เรียน", "ปีการศึกษาที่ 2571 (ซ้ำชั้น ไม่นับรวม)"})
        EXPECT_THAT(Texts(pages[1]), Contains(text)) << text;
    EXPECT_THAT(Texts(pages[1]), Not(Contains("ผลการเรียนมีต่อหน้าถัดไป")));
    EXPECT_THAT(Texts(pages[0]), Contains("นายทะเบียน"));
    EXPECT_THAT(Texts(pages[1]), Contains("รหัสประจำตัว 401   ชื่อ เด็กชายสมชาย  ใจดี"));
    EXPECT_THAT(Texts(pages[1]), Not(Contains("นายผู้อำนวย การดี")));
    EXPECT_THAT(Texts(pages[1]), Contains("นายทะเบียน"));
}

TEST_P(Assure, TheHighestCurriculumIsTheStudentsLatest)
{
    const auto texts = Texts(TranscriptAssure(Person(), Db)[0]);
    EXPECT_THAT(texts, Contains("ห้อง ม.4/1"));
    EXPECT_THAT(texts, Contains("ปีการศึกษาที่ 2570"));
    EXPECT_THAT(texts, Not(Contains("ปีการศึกษาที่ 2569")));
}

TEST_P(Assure, ALongSubjectNameAndDirectorTakeTheLinesTheyNeed)
{
    // A subject of 60 letters, and a director and post far longer than their places in the foot.
    const QString subject = QString("ภาษาไทยและเทคโนโลยีการประยุกต์ขั้นสูงเชิงวิเคราะห์ศึกษาพัฒนา").left(60);
    const QString director = "นายกุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ ชูศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรืองทองณ";
    const QString post = "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่เชี่ยวชาญมัธยมศึกษาสำนักงาน"
                         "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่";
    Db.Execute("UPDATE RegMSubject SET SubjectName = :Name WHERE SubjectID = 10", {{"Name", subject}});
    Db.Execute("INSERT INTO ComBDirectorPost (DirectorPostID, DirectorPostName) VALUES (9, :Post)", {{"Post", post}});
    Db.Execute("UPDATE ComMSchool SET DirectorName = :Name, DirectorPostID = 9", {{"Name", director}});
    AssureParams p = Person();
    p.CurriculumID = 1;
    p.HighestCurriculum = false;
    p.DirectorSigns = p.RegistrarSigns = true;
    const Page page = TranscriptAssure(p, Db).at(0);
    const auto find = [&](const QString& text) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text)
                return mark;
        return static_cast<const TextMark*>(nullptr);
    };
    const auto lines = [](const TextMark* mark) { return WrapText(mark->Text, mark->Font, mark->Box.width()); };
    const auto bottom = [](const TextMark* mark) {
        return mark->Box.top() + TextSize(mark->Text, mark->Font, mark->Box.width()).height();
    };
    const TextMark *name = find(subject), *next = find("รวมปลายปี"), *head = find(director), *under = find(post);
    ASSERT_TRUE(name && next && head && under);
    // The name at the form's size on two lines, and the year's total below both.
    EXPECT_EQ(name->Font->Points, 10);
    EXPECT_EQ(lines(name).size(), 2);
    EXPECT_GE(next->Box.top(), bottom(name) - 0.5);
    // The director's name and post, each whole at a legible size, one under the other, and on the paper.
    for (const TextMark* mark : {head, under})
        EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01);
    EXPECT_GE(under->Box.top(), bottom(head) - 0.5);
    EXPECT_LE(bottom(under), page.Paper.height() - 5);
}

TEST_P(Assure, BadChoicesGiveAPageOrAMessage)
{
    EXPECT_THROW(TranscriptAssure(AssureParams{}, Db), Error);
    AssureParams room;
    room.ByPerson = false;
    room.AcademicYear = 2567;
    room.ClassID = 14;
    room.ClassCurriculumID = 3;
    room.RoomID = 5;
    const Pages empty = TranscriptAssure(room, Db);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_THAT(Texts(empty[0]), Contains("0.00"));
}

ON_BOTH_ENGINES(Assure);

} // namespace
} // namespace pelorin
