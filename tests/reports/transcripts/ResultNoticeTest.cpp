#include "reports/transcripts/ResultNotice.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/transcripts/NoticeData.h"
#include "reports/transcripts/NoticeParams.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

/// Year 2567, term 1, class ม.1 (curriculum 2). Room 1: 301, 302, 303 (no result this term, a very long name), 304
/// and 306 (an activity alone); room 2: 305. Every figure below is worked out from these rows by hand.
class Notice : public DatabaseTest<Content::New> {
protected:
    Notice()
    {
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว', Spliter = '/', "
                   "ProvinceID = 50, DistrictID = 5001, TambonID = 500101, PostCode = '50200', Tel = '053-123456', "
                   "Picture = :Broken",
                   {{"Broken", QByteArray("not a picture")}});
        const QString longName(30, QChar(u'ฐ'));
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
                   "(301, 0, '301', 0, 'สมชาย', 'ใจดี'), (302, 1, '302', 1, 'สมหญิง', 'รักเรียน'), "
                   "(303, 0, '303', 0, :Long, :Long), (304, 0, '304', 0, 'สมปอง', 'ซ้ำชั้น'), "
                   "(305, 0, '305', 1, 'สมใจ', 'ห้องสอง'), (306, 0, '306', 0, 'สมหมาย', 'กิจกรรม')",
                   {{"Long", longName}});
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(301, 2567, 10, 1, 1), (302, 2567, 10, 1, 2), (303, 2567, 10, 1, 3), (304, 2567, 10, 1, 4), "
                   "(306, 2567, 10, 1, 5), (305, 2567, 10, 2, 1), (301, 2566, 9, 1, 1), (304, 2566, 10, 1, 1)");
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectHours, "
                   "SubjectTypeID, SubjectGroupID) VALUES "
                   "(11, 2, 'ท21101', 'ภาษาไทย 1', 1.5, 60, 1, 1), (12, 2, 'ค21101', 'คณิตศาสตร์ 1', 1.5, 60, 1, 2), "
                   "(13, 2, 'ว21101', 'วิทยาศาสตร์ 1', 1, 40, 1, 3), (14, 2, 'ง20201', 'งานบ้าน', 0.5, 20, 2, 7), "
                   "(15, 2, 'ก21901', 'แนะแนว', 0, 40, 9, 9), (16, 2, 'ส21102', 'สังคมศึกษา 2', 1, 40, 1, 4), "
                   "(1, 1, 'ท16101', 'ภาษาไทย 6', 4, 160, 1, 1)");
        struct Result {
            int Person, Subject, Year, Term, Grade, Remedial, Quality, Literature;
        };
        const Result results[] = {
            // 301: 1.5 × 4 + 1.5 × 2 (0, remedied to 2) + 1 × 0 + 0.5 × 4 = 11 over 4.5 credits: 2.44. The
            // primary row of 2566 and the row of term 2 lie outside the window of the cumulative GPA.
            {301, 11, 2567, 1, 8, 0, 4, 2},
            {301, 12, 2567, 1, 1, 4, 4, 2},
            {301, 13, 2567, 1, 1, 0, 3, 3},
            {301, 14, 2567, 1, 8, 0, 2, 0},
            {301, 15, 2567, 1, 12, 0, 7, 0},
            {301, 16, 2567, 2, 8, 0, 0, 0},
            {301, 1, 2566, 1, 8, 0, 0, 0},
            // 302: all 4, 4.00; 305 the same in the other room; 304 3.00 this term, and 3.00 cumulative: 304
            // repeats ม.1, so 2566's 3.5 counts in no cumulative figure.
            {302, 11, 2567, 1, 8, 0, 0, 0},
            {302, 12, 2567, 1, 8, 0, 0, 0},
            {302, 13, 2567, 1, 8, 0, 0, 0},
            {302, 14, 2567, 1, 8, 0, 0, 0},
            {302, 15, 2567, 1, 11, 0, 0, 0},
            {305, 11, 2567, 1, 8, 0, 0, 0},
            {304, 11, 2567, 1, 6, 0, 0, 0},
            {304, 11, 2566, 1, 7, 0, 0, 0},
            {306, 15, 2567, 1, 11, 0, 0, 0},
        };
        for (const Result& r : results)
            Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, ReGradeID, "
                       "AssessQualityID, AssessLiteratureID) VALUES (:P, :S, :Y, :T, :G, :R, :Q, :L)",
                       {{"P", r.Person},
                        {"S", r.Subject},
                        {"Y", r.Year},
                        {"T", r.Term},
                        {"G", r.Grade},
                        {"R", r.Remedial},
                        {"Q", r.Quality},
                        {"L", r.Literature}});
        // Thai of 302: objectives 1, 2 and 3 before, middle and final, out of 20, 30 and 50.
        Db.Execute("INSERT INTO RegTTeach (AcademicYear, TermID, SubjectID, StudyGroupID, ClassID, RoomID, Before, "
                   "Middle, After, Final, SC1, SC2, SC3) VALUES (2567, 1, 11, 0, 10, 1, 1, 1, 0, 1, 20, 30, 50)");
        Db.Execute("UPDATE RegTTranscript SET SC1 = 18, SC2 = 25.4, SC3 = 40 WHERE PersonID = 302 AND SubjectID = 11");
        Db.Execute("INSERT INTO ComMAddress (PersonID, HomeNo, Soi, Road, ProvinceID, DistrictID, TambonID, PostCode) "
                   "VALUES (301, '12/3', 'สุขุมวิท 5', 'สุขุมวิท', 10, 1001, 100101, '10200')");
        Db.Execute("INSERT INTO ComMAddress (PersonID, HomeNo, GroupNo, ProvinceID, DistrictID, TambonID, PostCode) "
                   "VALUES (302, '45', 4, 50, 5001, 500102, '50200')");
        // 301's guardian is stored with a prefix and blank names; 302 has a mother alone.
        Db.Execute("INSERT INTO RegMStudent (PersonID, GuardianPrefixID, GuardianFirstName, GuardianLastName, "
                   "FatherPrefixID, FatherFirstName, FatherLastName) VALUES (301, 2, '', ' ', 2, 'สมศักดิ์', 'ใจดี')");
        Db.Execute("INSERT INTO RegMStudent (PersonID, MotherPrefixID, MotherFirstName, MotherLastName) VALUES "
                   "(302, 4, 'สมใจ', 'รักเรียน')");
    }

    static NoticeParams Room()
    {
        NoticeParams p;
        p.ByPerson = false;
        p.ClassID = 10;
        p.RoomID = 1;
        p.AcademicYear = 2567;
        p.TermID = 1;
        return p;
    }
    static NoticeParams Person(int id)
    {
        NoticeParams p = Room();
        p.ByPerson = true;
        p.PersonID = id;
        return p;
    }
    static const NoticeStudent& Of(const NoticeData& data, int id)
    {
        for (const NoticeStudent& s : data.Students)
            if (s.PersonID == id)
                return s;
        throw std::runtime_error("student not printed");
    }
    static bool Has(const Page& page, const QString& text)
    {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text)
                return true;
        return false;
    }
};

TEST_P(Notice, ARoomPrintsItsStudentsWithResultsInTheirOrder)
{
    const NoticeData data = ReadNotice(Room(), Db, false);
    std::vector<int> ids;
    for (const NoticeStudent& s : data.Students)
        ids.push_back(s.PersonID);
    EXPECT_THAT(ids, ElementsAre(301, 302, 304, 306));
    EXPECT_EQ(data.SchoolName, "โรงเรียนบ้านหนองบัว");
    EXPECT_EQ(data.YearTerm, "ปีการศึกษา 2567   ภาคเรียนที่ 1");
    EXPECT_TRUE(data.Credits);
    EXPECT_TRUE(data.Picture.isNull());
    const NoticeStudent& s = Of(data, 301);
    EXPECT_EQ(s.Name, "เด็กชายสมชาย ใจดี");
    EXPECT_EQ(s.ClassRoom, "ม.1/1");
    ASSERT_EQ(s.Rows.size(), 5u);
    EXPECT_EQ(s.Rows[1].Code, "ค21101");
    EXPECT_EQ(s.Rows[1].ExamGrade, "0");
    EXPECT_EQ(s.Rows[1].RemedialGrade, "2");
    EXPECT_EQ(s.Rows[0].RemedialGrade, "");
    EXPECT_EQ(s.Rows[3].TypeName, "รายวิชาเพิ่มเติม");
    EXPECT_DOUBLE_EQ(s.Studied[0], 4.0);
    EXPECT_DOUBLE_EQ(s.Earned[0], 3.0);
    EXPECT_DOUBLE_EQ(s.Studied[1], 0.5);
    EXPECT_DOUBLE_EQ(s.Studied[2], 4.5);
    EXPECT_DOUBLE_EQ(s.Earned[2], 3.5);
    EXPECT_EQ(s.TermGpa, "2.44");
    EXPECT_EQ(s.CumulativeGpa, "2.44");
    EXPECT_FALSE(s.ActivityPassed);
    EXPECT_TRUE(Of(data, 302).ActivityPassed);
    EXPECT_EQ(Of(data, 304).CumulativeGpa, "3.00");
}

TEST_P(Notice, RanksAndStatisticsTieAndLeaveOutStudentsWithoutAGpa)
{
    const NoticeData data = ReadNotice(Room(), Db, false);
    EXPECT_EQ(data.RoomCount, 5);
    EXPECT_EQ(data.ClassCount, 6);
    // Class: 302 and 305 4.00, 304 3.00, 301 2.44; room 1 without 305.
    EXPECT_EQ(Of(data, 302).ClassRank, "1");
    EXPECT_EQ(Of(data, 304).ClassRank, "3");
    EXPECT_EQ(Of(data, 301).ClassRank, "4");
    EXPECT_EQ(Of(data, 304).RoomRank, "2");
    EXPECT_EQ(Of(data, 301).RoomRank, "3");
    EXPECT_EQ(Of(data, 306).RoomRank, "-");
    EXPECT_EQ(Of(data, 306).TermGpa, "0.00");
    EXPECT_EQ(Of(data, 306).CumulativeGpa, "0.00");
    // Term 4, 4, 3, 2.44: mean 3.36, deviation sqrt(1.7952 / 4) = 0.6699. Cumulative the same, the repeater's
    // earlier year left out.
    EXPECT_EQ(data.TermMean, "3.36");
    EXPECT_EQ(data.TermDeviation, "0.67");
    EXPECT_EQ(data.CumulativeMean, "3.36");
    EXPECT_EQ(data.CumulativeDeviation, "0.67");
}

TEST_P(Notice, LevelsScoresAndAnIdOutsideTheTable)
{
    NoticeParams p = Room();
    p.Scores = true;
    const NoticeData data = ReadNotice(p, Db, false);
    const NoticeStudent& s = Of(data, 301);
    // Quality ids 4, 4, 3, 2 are the levels 3, 3, 2, 1; id 7 has no row.
    EXPECT_EQ(s.Rows[4].Quality, "-");
    EXPECT_EQ(s.QualityLevel, "ดีเยี่ยม");
    // Reading levels 1, 1, 2 and two "-": most are 1.
    EXPECT_EQ(s.LiteratureLevel, "ผ่าน");
    EXPECT_EQ(Of(data, 306).QualityLevel, "-"); // id 0 is "-" and counts for no level
    // 18 + 25.4 (kept whole: 25) + 40 of 20 + 30 + 50; 301 has no score.
    EXPECT_EQ(Of(data, 302).Rows[0].Score, "83/100");
    EXPECT_EQ(s.Rows[0].Score, "-");
}

TEST_P(Notice, AScoreComesFromItsRoomsTeachingOrItsStudyGroups)
{
    // 302 studies mathematics in study group 3, whose teaching sets two objectives before the middle and two in
    // the final, more than any other teaching of the term. 305 has Thai scores, but only room 1 has a Thai teaching.
    Db.Execute("UPDATE RegTTranscript SET StudyGroupID = 3, SC1 = 7, SC2 = 8, SC3 = 15, SC4 = 12 "
               "WHERE PersonID = 302 AND SubjectID = 12");
    Db.Execute("INSERT INTO RegTTeach (AcademicYear, TermID, SubjectID, StudyGroupID, ClassID, RoomID, Before, "
               "Middle, After, Final, SC1, SC2, SC3, SC4) VALUES (2567, 1, 12, 3, 0, 0, 2, 0, 0, 2, 10, 10, 20, 20)");
    Db.Execute("UPDATE RegTTranscript SET SC1 = 10, SC2 = 20, SC3 = 30 WHERE PersonID = 305 AND SubjectID = 11");
    NoticeParams p = Person(302);
    p.Scores = true;
    const NoticeData data = ReadNotice(p, Db, false);
    EXPECT_EQ(Of(data, 302).Rows[0].Score, "83/100");
    // 7 + 8 before and 15 + 12 in the final, of 10 + 10 + 20 + 20.
    EXPECT_EQ(Of(data, 302).Rows[1].Score, "42/60");
    p.PersonID = 305;
    EXPECT_EQ(Of(ReadNotice(p, Db, false), 305).Rows[0].Score, "-");
    // Without a placement in the year no class's teaching is the student's, not even one stored without a class.
    Db.Execute("INSERT INTO RegTTeach (AcademicYear, TermID, SubjectID, StudyGroupID, ClassID, RoomID, Before, "
               "Middle, After, Final, SC1, SC2, SC3) VALUES (2567, 1, 11, 0, 0, 0, 1, 1, 0, 1, 20, 30, 50)");
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
               "(307, 0, '307', 0, 'สมศรี', 'ไม่มีห้อง')");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, SC1, SC2, SC3) "
               "VALUES (307, 11, 2567, 1, 8, 20, 30, 50)");
    p.PersonID = 307;
    EXPECT_EQ(Of(ReadNotice(p, Db, false), 307).Rows[0].Score, "-");
}

TEST(OverallLevel, TakesTheMostCommonLevelAndTheHigherOnATie)
{
    EXPECT_EQ(OverallLevel({2, 2, 0, 0}), "ผ่าน");
    EXPECT_EQ(OverallLevel({5, 0, 0, 1}), "ไม่ผ่าน");
    EXPECT_EQ(OverallLevel({0, 0, 0, 0}), "-");
}

TEST_P(Notice, MailingLinesForABangkokAndAProvincialHome)
{
    const NoticeData data = ReadNotice(Room(), Db, true);
    // The school's own province chooses the sender's words.
    EXPECT_EQ(data.Sender, "งานทะเบียนวัดผล โรงเรียนบ้านหนองบัว  ตำบลศรีภูมิ  อำเภอเมืองเชียงใหม่  จังหวัดเชียงใหม่   "
                           "50200  โทร.053-123456");
    // The envelope names the addressee and the student without prefixes, two spaces between first and last name.
    const NoticeAddress& bangkok = Of(data, 301).Address;
    EXPECT_EQ(bangkok.Addressee, "สมศักดิ์  ใจดี   (ผู้ปกครองของสมชาย  ใจดี)");
    EXPECT_EQ(bangkok.Line1, "12/3  ซอยสุขุมวิท 5  ถนนสุขุมวิท");
    EXPECT_EQ(bangkok.Line2, "แขวงพระบรมมหาราชวัง  เขตพระนคร");
    EXPECT_EQ(bangkok.Line3, "จังหวัดกรุงเทพมหานคร   10200");
    const NoticeAddress& province = Of(data, 302).Address;
    EXPECT_EQ(province.Addressee, "สมใจ  รักเรียน   (ผู้ปกครองของสมหญิง  รักเรียน)");
    EXPECT_EQ(province.Line1, "45  หมู่ที่ 4");
    EXPECT_EQ(province.Line2, "ตำบลพระสิงห์  อำเภอเมืองเชียงใหม่");
    const NoticeAddress& none = Of(data, 306).Address;
    EXPECT_EQ(none.Addressee, "   (ผู้ปกครองของสมหมาย  กิจกรรม)");
    EXPECT_EQ(none.Line2, "ตำบล  อำเภอ");
}

TEST_P(Notice, EachFormPrintsAPagePerStudentOnItsPaper)
{
    struct Case {
        NoticeForm Form;
        QSizeF Paper;
    };
    for (const Case& c :
         {Case{{NoticePaper::A4, false}, Paper::A4}, Case{{NoticePaper::A4, true}, Paper::A4},
          Case{{NoticePaper::B5, false}, Paper::B5}, Case{{NoticePaper::B5, true}, Paper::B5},
          Case{{NoticePaper::Legal, false}, Paper::Legal}, Case{{NoticePaper::Legal, true}, Paper::Legal}}) {
        NoticeParams p = Room();
        p.Activity = true;
        const Pages pages = ResultNotice(p, Db, c.Form);
        ASSERT_EQ(pages.size(), 4u);
        const Page& first = pages.front();
        EXPECT_EQ(first.Paper, c.Paper);
        EXPECT_TRUE(Has(first, "เด็กชายสมชาย ใจดี"));
        EXPECT_TRUE(Has(first, "2.44"));
        EXPECT_TRUE(Has(first, "ไม่ผ่าน"));
        EXPECT_EQ(Has(first, "ดีเยี่ยม"), c.Form.Extended);
        EXPECT_EQ(Has(first, "หมายเหตุ"), !c.Form.Extended);
        EXPECT_EQ(Has(first, "กรุณาส่ง"), c.Form.Mailing());
        EXPECT_TRUE(Has(first, "แก้ตัว"));
        EXPECT_FALSE(Has(first, "ซ่อม"));
        EXPECT_FALSE(Has(pages[1], "เด็กชายสมชาย ใจดี"));
        // Every paper keeps its margins of 10 mm.
        for (const Page& page : pages)
            for (const TextMark* t : page.Texts()) {
                EXPECT_GE(t->Box.left(), 10 - 1e-6) << t->Text.toStdString();
                EXPECT_LE(t->Box.right(), c.Paper.width() - 10 + 1e-6) << t->Text.toStdString();
            }
    }
}

TEST_P(Notice, ALongNameIsSetLegiblyOnTheLinesItNeeds)
{
    // The name's line runs from 89 units to the code's caption at 415. The longest name of the invented school fits
    // it on one line at the least legible size or larger; a name of 70 letters does not, and goes on onto a second
    // line, the last name under the first, the table and its top rule lower by what that adds. B5 sets the form
    // smaller but not that size, so there the longest name takes two lines as well. No rule strikes the name.
    const QString longFirst = QString(30, QChar(u'ก')), longLast = QString(40, QChar(u'ก'));
    const double least = LegiblePoints(Font{});
    ASSERT_GT(TextSize("เด็กชาย" + longFirst + " " + longLast, Font{.Points = least}).width(), Units(415 - 89));
    for (const auto& [first, last] :
         {std::pair{QString("รัชชานนท์ฐิติมงคลประเสริฐฤทธิ์"), QString("แก้วมณีกุลวรรณสมบูรณ์วรรณมงคลทิพย์")},
          std::pair{longFirst, longLast}}) {
        Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 301",
                   {{"First", first}, {"Last", last}});
        for (const NoticeForm form : {NoticeForm{NoticePaper::A4, false}, NoticeForm{NoticePaper::B5, true},
                                      NoticeForm{NoticePaper::Legal, false}}) {
            const bool b5 = form.Paper == NoticePaper::B5, lines = b5 || first == longFirst;
            SCOPED_TRACE(testing::Message() << int(form.Paper) << ' ' << first.toStdString());
            NoticeParams p = Person(301);
            p.Scores = true;
            const Page page = ResultNotice(p, Db, form).at(0);
            const TextMark* name = nullptr;
            for (const TextMark* mark : page.Texts())
                if (mark->Text.startsWith("เด็กชาย" + first))
                    name = mark;
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->Text, "เด็กชาย" + first + (lines ? "\n" : " ") + last);
            EXPECT_GE(name->Font->Points, least - 1e-9);
            const double scale = b5 ? (Paper::B5.width() - 20) / Units(718) : 1;
            // The table's top rule: the highest rule that starts at the table's left.
            double rule = 1e9;
            for (const Mark& m : page.Marks)
                if (const auto* line = std::get_if<LineMark>(&m);
                    line && line->From.y() == line->To.y() && std::abs(line->From.x() - (10 + Units(1) * scale)) < 1e-6)
                    rule = std::min(rule, line->From.y());
            // The name's lines end as far above the rule as a line of the form's 16 points does on the form.
            const double added = lines ? TextSize(name->Text, name->Font).height() -
                                             TextSize(u"ก"_qs, Font{.Points = 16 * scale}).height()
                                       : 0;
            EXPECT_NEAR(rule, 10 + Units(137) * scale + added, 1e-6);
            for (const LayoutFinding& finding : CheckLayout({page}))
                ADD_FAILURE() << Describe(finding).toStdString();
        }
    }
}

TEST_P(Notice, AGroupsHeadingKeepsClearOfTheMarksOverItsFirstSubject)
{
    // The tails under the activities' bold heading and the marks over a long activity's name below it, on every
    // paper: no ink of one meets the other.
    Db.Execute("UPDATE RegMSubject SET SubjectName = 'แนะแนวทองชูณเพิ่มเติมและเทคโนโลยีการประยุกต์ขั้นสูงศึกษาทองณ' "
               "WHERE SubjectID = 15");
    for (const NoticeForm form : {NoticeForm{NoticePaper::A4, false}, NoticeForm{NoticePaper::B5, true},
                                  NoticeForm{NoticePaper::Legal, true}}) {
        NoticeParams p = Person(301);
        p.Scores = true;
        const Page page = ResultNotice(p, Db, form).at(0);
        ASSERT_NE(FindText(page, "กิจกรรมพัฒนาผู้เรียน"), nullptr);
        for (const LayoutFinding& finding : CheckLayout({page}))
            ADD_FAILURE() << int(form.Paper) << ": " << Describe(finding).toStdString();
    }
}

TEST_P(Notice, TheLegalFormsCutLineStandsWhereTheEnvelopeFoldsIt)
{
    // The summary band of 553 units ends at the foot of the sheet's printable part, 199.3 mm from its top; the
    // dotted line across the band lies 264 units (69.85 mm) below that.
    for (const bool extended : {false, true}) {
        const Page page = ResultNotice(Person(301), Db, {NoticePaper::Legal, extended}).at(0);
        std::vector<const LineMark*> cuts;
        for (const Mark& m : page.Marks)
            if (const auto* line = std::get_if<LineMark>(&m);
                line && line->From.y() == line->To.y() && line->To.x() - line->From.x() > 150)
                if (line->Style != Qt::SolidLine)
                    cuts.push_back(line);
        ASSERT_EQ(cuts.size(), 1u) << extended;
        EXPECT_NEAR(cuts[0]->From.y(), 269.15, 0.05) << extended;
        EXPECT_EQ(cuts[0]->Style, Qt::DotLine);
        EXPECT_NEAR(cuts[0]->From.x(), 10 + 9 * 25.4 / 96, 0.05);
        // The class level's box stands above it, from 158 units into the band.
        for (const Mark& m : page.Marks)
            if (const auto* box = std::get_if<RectMark>(&m)) {
                EXPECT_NEAR(box->Box.top(), 199.3 + 158 * 25.4 / 96, 0.05);
                EXPECT_LT(box->Box.bottom(), cuts[0]->From.y() - 1);
            }
    }
}

TEST_P(Notice, TheTableHeadingsStandClearOfTheirCellsRules)
{
    const QString headings[] = {"รหัสวิชา", "รายวิชา",  "หน่วยกิต",     "คะแนน",  "การประเมินผลสัมฤทธิ์", "สอบ",    "แก้ตัว",
                                "เรียนซ้ำ", "คุณลักษณะ", "อันพึงประสงค์", "อ่าน คิด", "วิเคราะห์ เขียน",     "หมายเหตุ"};
    for (const NoticeForm form : {NoticeForm{NoticePaper::A4, false}, NoticeForm{NoticePaper::A4, true},
                                  NoticeForm{NoticePaper::B5, false}, NoticeForm{NoticePaper::B5, true},
                                  NoticeForm{NoticePaper::Legal, false}, NoticeForm{NoticePaper::Legal, true}}) {
        NoticeParams p = Person(301);
        p.Scores = true;
        const Page page = ResultNotice(p, Db, form).at(0);
        for (const QString& heading : headings) {
            const TextMark* mark = FindText(page, heading);
            if (!mark)
                continue;
            // The ink of a centred heading, across the middle of its line.
            const QSizeF size = TextSize(heading, mark->Font);
            const double left = mark->Box.center().x() - size.width() / 2, right = left + size.width();
            const double top = mark->Box.top() + size.height() / 4, bottom = top + size.height() / 2;
            for (const Mark& m : page.Marks) {
                const auto* line = std::get_if<LineMark>(&m);
                if (!line || line->From.x() != line->To.x() || std::max(line->From.y(), line->To.y()) < top ||
                    std::min(line->From.y(), line->To.y()) > bottom)
                    continue;
                const double x = line->From.x();
                EXPECT_TRUE(x < left - 0.3 || x > right + 0.3)
                    << heading.toStdString() << " touches the rule at " << x << " on paper " << int(form.Paper)
                    << (form.Extended ? " extended" : "");
            }
        }
    }
}

TEST_P(Notice, AStudentWithoutAPlacementInTheYearIsSaidSoAndCountsCreditsByTheResults)
{
    // 302 is not placed in 2567; her results are of curriculum 2, which counts credits.
    Db.Execute("DELETE FROM RegTClassRoom WHERE PersonID = 302 AND AcademicYear = 2567");
    const NoticeData data = ReadNotice(Person(302), Db, false);
    EXPECT_TRUE(data.Credits);
    const NoticeStudent& student = Of(data, 302);
    EXPECT_EQ(student.ClassRoom, "ไม่ได้จัดชั้นเรียน");
    // Her own GPA, all 4s, as the year counts in that curriculum; no standing among a class she is not in.
    EXPECT_EQ(student.TermGpa, "4.00");
    EXPECT_EQ(student.CumulativeGpa, "4.00");
    EXPECT_EQ(student.RoomRank, "-");
    EXPECT_EQ(data.ClassCount, 0);
    EXPECT_TRUE(data.TermMean.isEmpty());
    const Page page = ResultNotice(Person(302), Db, {}).at(0);
    EXPECT_TRUE(Has(page, "หน่วยกิต"));
    EXPECT_FALSE(Has(page, "/"));
    EXPECT_TRUE(Has(page, "1.5"));
}

TEST_P(Notice, OptionsSwitchTheirLinesOff)
{
    NoticeParams p = Person(301);
    p.Ranks = false;
    p.Earned = false;
    p.Advisor = true;
    const Pages pages = ResultNotice(p, Db, {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(Has(pages[0], "อันดับที่"));
    EXPECT_FALSE(Has(pages[0], "ที่ได้"));
    EXPECT_FALSE(Has(pages[0], "ผลการประเมินกิจกรรมพัฒนาผู้เรียน"));
    EXPECT_TRUE(Has(pages[0], "ลายเซ็นอาจารย์ที่ปรึกษา"));
    EXPECT_TRUE(Has(pages[0], "2.44"));
}

TEST_P(Notice, BadChoicesGiveASensiblePageOrAMessage)
{
    // A student printed alone without a result of the term still gets their page.
    const Pages alone = ResultNotice(Person(303), Db, {});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(Has(alone[0], "0.00"));
    // A term without results prints the heading and says so.
    NoticeParams empty = Room();
    empty.TermID = 2;
    empty.RoomID = 2;
    const Pages none = ResultNotice(empty, Db, {});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(Has(none[0], "ไม่มีผลการเรียนของปีการศึกษาและภาคเรียนที่เลือก"));
    EXPECT_THROW(ResultNotice(Person(-1), Db, {}), Error);
    EXPECT_THROW(ResultNotice(Person(999), Db, {}), Error);
    Db.Execute("DELETE FROM ComMSchool");
    EXPECT_EQ(ResultNotice(Room(), Db, {NoticePaper::Legal, true}).size(), 4u);
}

TEST_P(Notice, ManySubjectsContinueOnAPageOfTheirOwnWithTheSummaryAtTheEnd)
{
    for (int n = 0; n < 40; ++n) {
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, "
                   "SubjectTypeID, SubjectGroupID) VALUES (:ID, 2, :Code, 'เพิ่มเติม', 0.5, 2, 8)",
                   {{"ID", 100 + n}, {"Code", QString("อ2020%1").arg(n, 2, 10, QChar('0'))}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(302, :S, 2567, 1, 8)",
                   {{"S", 100 + n}});
    }
    const Pages pages = ResultNotice(Person(302), Db, {});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Has(pages[0], "เด็กหญิงสมหญิง รักเรียน"));
    EXPECT_TRUE(Has(pages[1], "เด็กหญิงสมหญิง รักเรียน"));
    EXPECT_FALSE(Has(pages[0], "สรุปผลการเรียน"));
    EXPECT_TRUE(Has(pages[1], "สรุปผลการเรียน"));
    // Basic 1.5 + 1.5 + 1, additional 0.5 + 40 × 0.5: the totals of all the student's rows.
    EXPECT_TRUE(Has(pages[1], "20.5"));
    EXPECT_TRUE(Has(pages[1], "24.5"));
}

TEST_P(Notice, ADatabaseErrorEndsThePreviewInsteadOfPrintingAnotherStudentsData)
{
    Db.ExecuteScript("DROP VIEW VRegStudentFamily");
    EXPECT_THROW(ResultNotice(Room(), Db, {NoticePaper::Legal, false}), DatabaseError);
}

ON_BOTH_ENGINES(Notice);

TEST(NoticeFrame, ThePaperAndTheExtensionChooseTheForm)
{
    const ParamsFrame& frame = ParamsTranscriptInform();
    const struct {
        const char* Paper;
        bool Extend;
        const char* Form;
    } cases[] = {{"EditSizeA4", false, "A4"},        {"EditSizeF4", true, "F4Extended"}, {"EditSizeB5", false, "B5"},
                 {"EditSizeB5", true, "B5Extended"}, {"EditSizeA4", true, "A4Extended"}, {"EditSizeF4", false, "F4"}};
    for (const auto& c : cases) {
        ParamChoices choices(frame);
        for (const char* paper : {"EditSizeA4", "EditSizeB5", "EditSizeF4"})
            choices.Set(paper, QString(paper) == c.Paper ? 1 : 0);
        choices.Set("EditExtend", c.Extend ? 1 : 0);
        EXPECT_EQ(frame.Form(choices), c.Form) << c.Paper << c.Extend;
        EXPECT_EQ(frame.Forms.indexOf(c.Form) % 2, c.Extend ? 1 : 0);
    }
}

} // namespace
} // namespace pelorin
