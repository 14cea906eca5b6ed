#include "reports/results/FailLists.h"
#include "platform/data/Connection.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/results/RemedialRequest.h"
#include "support/FrameModule.h"
#include "support/NameCells.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QGroupBox>
#include <QLabel>

namespace pelorin {
namespace {

/// ม.1 in 2567 and the year before. สมชาย (200, room 2) failed a subject and an activity in term 1 and was absent
/// from the final of another in term 2; สมหญิง (31, room 1) did not finish one, passed a remedial test in another,
/// and got grade 0 in an activity; สมศรี (5) failed in 2566 and has left, with no placement in 2567.
class FailLists : public DatabaseTest<Content::New> {
protected:
    FailLists()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', DirectorName = 'นายสมชาย ใจดี'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
                   "(1, 0, '200', 0, 'สมชาย', 'ใจงาม'), (2, 0, '31', 1, 'สมหญิง', 'ใจดี'), "
                   "(3, 0, '5', NULL, 'สมศรี', 'มีสุข')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(1, 2567, 10, 2, 1), (2, 2567, 10, 1, 1), (3, 2566, 10, 1, 1)");
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
                   "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
                   "(11, 2, 2567, 'ค21101', 'คณิตศาสตร์ 1', 1.5, 60, 1, 2), "
                   "(12, 2, 2567, 'ท21101', 'ภาษาไทย 1', 1, 40, 1, 1), "
                   "(13, 2, 2567, 'ก21901', 'แนะแนว', 0, 20, 9, 0)");
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, ReGradeID) VALUES "
                   "(1, 11, 2567, 1, 1, NULL), (1, 13, 2567, 1, 12, NULL), (1, 12, 2567, 2, 9, NULL), "
                   "(2, 12, 2567, 1, 10, NULL), (2, 11, 2567, 1, 1, 4), (2, 13, 2567, 1, 1, NULL), "
                   "(3, 11, 2566, 1, 1, NULL)");
    }

    FailParams Params()
    {
        FailParams p;
        p.AcademicYear = 2567;
        p.TermID = 1;
        p.ClassID = 10;
        p.CurriculumID = 2;
        p.ClassName = "มัธยมศึกษาปีที่ 1";
        p.CurrentYear = 2567;
        p.StartYear = 2566;
        p.EndYear = 2567;
        p.Date = QDate(2025, 3, 31);
        return p;
    }

    /// The texts of the first page between its captions' last and the director's signature.
    static QStringList Body(const QStringList& page, const QString& lastCaption)
    {
        const qsizetype from = page.indexOf(lastCaption) + 1;
        return page.mid(from, page.indexOf("นายสมชาย ใจดี") - from);
    }
};

TEST_P(FailLists, ByClassListsTheTermsFailuresByRoomWithTheirEffectiveGrade)
{
    const std::vector<QStringList> pages = PageTexts(FailByClass(Params(), Db, FailKind::Subjects));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(0, 3), QStringList({"โรงเรียนบ้านหนองบัว", "รายชื่อนักเรียนที่ติด '0', 'ร', 'มส'",
                                               "ของนักเรียนชั้นมัธยมศึกษาปีที่ 1   ภาคเรียนที่ 1   ปีการศึกษา 2567"}));
    // The remedial grade 2 and the activities stay out; room 1 comes first.
    EXPECT_EQ(Body(pages[0], "เกรด"), QStringList({"1", "31", "เด็กหญิงสมหญิง", "ใจดี", "ท21101", "ภาษาไทย 1", "ร", "2",
                                                   "200", "เด็กชายสมชาย", "ใจงาม", "ค21101", "คณิตศาสตร์ 1", "0"}));
    // The director signs with the date in the Buddhist era.
    EXPECT_TRUE(pages[0].contains("มีนาคม"));
    EXPECT_TRUE(pages[0].contains("2568"));

    // Activities: only the activity not passed (grade 12), without a grade column.
    const QStringList activities = PageTexts(FailByClass(Params(), Db, FailKind::Activities))[0];
    EXPECT_EQ(activities[1], "รายชื่อนักเรียนที่ไม่ผ่านกิจกรรม");
    EXPECT_FALSE(activities.contains("เกรด"));
    EXPECT_EQ(Body(activities, "ชื่อกิจกรรม"), QStringList({"2", "200", "เด็กชายสมชาย", "ใจงาม", "ก21901", "แนะแนว"}));
    // By activity, the column of the grade stays empty: the director's name follows the row.
    FailParams p = Params();
    p.AllSubjects = true;
    const QStringList byActivity = PageTexts(FailBySubject(p, Db, FailKind::Activities))[0];
    EXPECT_TRUE(byActivity.contains("วิชา ก21901   แนะแนว"));
    EXPECT_FALSE(byActivity.contains("ผลการเรียน"));
    EXPECT_EQ(byActivity.mid(byActivity.indexOf("200") - 1, 5),
              QStringList({"2", "200", "เด็กชายสมชาย", "ใจงาม", "นายสมชาย ใจดี"}));
}

TEST_P(FailLists, AStudentsSeveralFailuresComeBySubjectCodeWithinTheirYearAndTerm)
{
    // สมหญิง's failures of term 1 are stored, kept by grade and numbered against their codes: science (grade 0,
    // the lower id, stored first), then Thai (ร) once more. สมชาย fails guidance in term 2 beside Thai.
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, "
               "SubjectTypeID) VALUES (5, 2, 2567, 'ว21101', 'วิทยาศาสตร์ 1', 1), (6, 2, 2567, 'ก21102', 'แนะแนว 2', 1)");
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = 2 AND SubjectID = 12");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
               "(2, 5, 2567, 1, 1), (2, 12, 2567, 1, 10), (1, 6, 2567, 2, 9)");
    const QStringList byClass = Body(PageTexts(FailByClass(Params(), Db, FailKind::Subjects))[0], "เกรด");
    EXPECT_EQ(byClass, QStringList({"1", "31",  "เด็กหญิงสมหญิง", "ใจดี",   "ท21101", "ภาษาไทย 1",   "ร",
                                    "1", "31",  "เด็กหญิงสมหญิง", "ใจดี",   "ว21101", "วิทยาศาสตร์ 1", "0",
                                    "2", "200", "เด็กชายสมชาย", "ใจงาม", "ค21101", "คณิตศาสตร์ 1",  "0"}));

    // Over the years: each student's terms in turn, and within a term the codes.
    FailParams p = Params();
    p.StartYear = p.EndYear = 2567;
    const QStringList byYear = Body(PageTexts(FailByYear(p, Db, FailKind::Subjects))[0], "เกรด");
    QStringList codes;
    for (qsizetype i = 5; i < byYear.size(); i += 8)
        codes << byYear[i];
    EXPECT_EQ(codes, QStringList({"ท21101", "ว21101", "ค21101", "ก21102", "ท21101"}));
}

TEST_P(FailLists, ALongNameKeepsToItsCellsAndItsRow)
{
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", LongFirstName}, {"Last", LongLastName}});
    FailParams p = Params();
    p.AllSubjects = true;
    for (const Pages& pages : {FailByClass(p, Db, FailKind::Subjects), FailBySubject(p, Db, FailKind::Subjects),
                               FailByYear(p, Db, FailKind::Subjects)})
        ExpectNamesKeepToTheirCells(pages.at(0), "เด็กชาย" + LongFirstName, LongLastName);

    // On a student's own form the name is written smaller on its dots, before the next caption.
    p.PersonID = 1;
    const RepairParams one{.OnePerson = true, .PersonID = 1, .AcademicYear = 2567, .TermID = 1};
    for (const Pages& pages : {FailByPerson(p, Db, FailKind::Subjects), RemedialRequest(one, Db, RequestForm::Plain)}) {
        const Page& page = pages.at(0);
        for (const auto& [name, next] :
             {std::pair("เด็กชาย" + LongFirstName, u"ชื่อสกุล"_qs), std::pair(LongLastName, u"ชั้น"_qs)}) {
            const TextMark* mark = FindText(page, name);
            ASSERT_TRUE(mark && FindText(page, next));
            EXPECT_FALSE(mark->Wrap);
            EXPECT_LT(mark->Box.left() + TextSize(name, mark->Font).width(), FindText(page, next)->Box.left());
        }
    }
}

TEST_P(FailLists, AnEmptyClassNamesNoClassAndTheWholeYearNamesNoTerm)
{
    FailParams p = Params();
    p.TermID = 0;
    const QStringList page = PageTexts(FailByClass(p, Db, FailKind::Subjects))[0];
    EXPECT_EQ(page[2], "ของนักเรียนชั้น   ปีการศึกษา 2567");
    EXPECT_TRUE(Body(page, "เกรด").isEmpty());
}

TEST_P(FailLists, BySubjectKeepsActivitiesAndHeadsEachSubject)
{
    FailParams p = Params();
    p.AllSubjects = true;
    const QStringList page = PageTexts(FailBySubject(p, Db, FailKind::Subjects))[0];
    EXPECT_EQ(page[2], "   ของนักเรียนชั้นมัธยมศึกษาปีที่ 1   ภาคเรียนที่ 1   ปีการศึกษา 2567");
    // No type condition: the activity with grade 0 is listed, under its own heading, in code order.
    const qsizetype guidance = page.indexOf("วิชา ก21901   แนะแนว"), maths = page.indexOf("วิชา ค21101   คณิตศาสตร์ 1"),
                    thai = page.indexOf("วิชา ท21101   ภาษาไทย 1");
    ASSERT_GE(guidance, 0);
    EXPECT_LT(guidance, maths);
    EXPECT_LT(maths, thai);
    EXPECT_EQ(page.mid(guidance + 5, 5), QStringList({"1", "31", "เด็กหญิงสมหญิง", "ใจดี", "0"}));
    EXPECT_EQ(page.count("ผลการเรียน"), 3);

    // One subject by its id; none found (-1) leaves the headings alone.
    p.AllSubjects = false;
    p.SubjectID = 12;
    const QStringList one = PageTexts(FailBySubject(p, Db, FailKind::Subjects))[0];
    EXPECT_TRUE(one.contains("วิชา ท21101   ภาษาไทย 1"));
    EXPECT_FALSE(one.contains("วิชา ค21101   คณิตศาสตร์ 1"));
    p.SubjectID = -1;
    EXPECT_FALSE(PageTexts(FailBySubject(p, Db, FailKind::Subjects))[0].contains("ผลการเรียน"));
}

TEST_P(FailLists, ASubjectRunningOverAPageIsHeadedAgain)
{
    for (int id = 100; id < 160; ++id) {
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) "
                   "VALUES (:ID, 0, :Code, 'นักเรียน', 'ทดสอบ')",
                   {{"ID", id}, {"Code", QString::number(1000 + id)}});
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (:ID, 2567, 10, 3)",
                   {{"ID", id}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "VALUES (:ID, 12, 2567, 1, 1)",
                   {{"ID", id}});
    }
    FailParams p = Params();
    p.AllSubjects = true;
    const std::vector<QStringList> pages = PageTexts(FailBySubject(p, Db, FailKind::Subjects));
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[1].count("วิชา ท21101   ภาษาไทย 1"), 1);
    EXPECT_EQ(pages[1].count("ผลการเรียน"), 1);
    EXPECT_EQ(pages[0].count("วิชา ท21101   ภาษาไทย 1"), 1);
}

TEST_P(FailLists, TheRangeOfYearsListsLeaversOnlyWhenAllStudentsAreAsked)
{
    FailParams p = Params();
    const QStringList current = PageTexts(FailByYear(p, Db, FailKind::Subjects))[0];
    EXPECT_EQ(current[2], "ปีการศึกษา 2566   ถึงปีการศึกษา 2567");
    EXPECT_FALSE(current.contains("สมศรี"));
    p.AllStudents = true;
    // Code 5 before 31 in room 1, padded; each row shows the class and room of its own year.
    const QStringList all = Body(PageTexts(FailByYear(p, Db, FailKind::Subjects))[0], "เกรด");
    EXPECT_EQ(all.mid(0, 4), QStringList({"ม.1", "1", "5", "สมศรี"}));
    EXPECT_EQ(all.indexOf("31"), 10);
    EXPECT_EQ(all.count("200"), 2) << "two failures of 2567";
    EXPECT_EQ(all.count("ม.1"), 4);
    p.StartYear = 2568;
    EXPECT_TRUE(Body(PageTexts(FailByYear(p, Db, FailKind::Subjects))[0], "เกรด").isEmpty());
}

TEST_P(FailLists, APersonsFormListsEveryFailureOfEveryYearByTerm)
{
    FailParams p = Params();
    p.PersonID = 1;
    const std::vector<QStringList> pages = PageTexts(FailByPerson(p, Db, FailKind::Subjects));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    EXPECT_EQ(page.mid(0, 2), QStringList({"โรงเรียนบ้านหนองบัว", "รายงานการติด '0', 'ร', 'มส','มผ'"}));
    EXPECT_TRUE(page.contains("ม.1/2"));
    EXPECT_TRUE(page.contains("ภาคเรียนที่ 1   ปีการศึกษา 2567"));
    // Term 1: the subject before the activity, by type; then term 2. Credits, as curriculum 2 counts them.
    const qsizetype from = page.indexOf("ภาคเรียน") + 1;
    EXPECT_EQ(page.mid(from),
              QStringList({"ค21101", "คณิตศาสตร์ 1", "1.5", "0", "2567", "ภาคเรียนที่ 1", "ก21901", "แนะแนว", "0", "มผ",
                           "2567", "ภาคเรียนที่ 1", "ท21101", "ภาษาไทย 1", "1", "มส", "2567", "ภาคเรียนที่ 2"}));

    // The leaver has no class in 2567: a dash, hours in place of credits, and the term's column left for remarks.
    p.PersonID = 3;
    const QStringList leaver = PageTexts(FailByPerson(p, Db, FailKind::Subjects))[0];
    EXPECT_TRUE(leaver.contains("-"));
    EXPECT_TRUE(leaver.contains("หมายเหตุ"));
    EXPECT_EQ(leaver.mid(leaver.indexOf("หมายเหตุ") + 1), QStringList({"ค21101", "คณิตศาสตร์ 1", "60", "0", "2566"}));

    p.PersonID = -1;
    EXPECT_TRUE(
        PageTexts(FailByPerson(p, Db, FailKind::Subjects))[0].contains("ไม่ได้เลือกนักเรียน กรุณาระบุรหัสนักเรียนแล้วพิมพ์อีกครั้ง"));
}

TEST_P(FailLists, ARoomsFormsGiveAPagePerStudentWithFailures)
{
    FailParams p = Params();
    p.OnePerson = false;
    p.RoomID = 1;
    // Room 1 holds สมหญิง alone: one page, her unfinished subject, then her activity with grade 0 (the form
    // asks no type), but not the subject she passed at the remedial test.
    const std::vector<QStringList> pages = PageTexts(FailByPerson(p, Db, FailKind::Subjects));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(pages[0].indexOf("ภาคเรียน") + 1),
              QStringList({"ท21101", "ภาษาไทย 1", "1", "ร", "2567", "ภาคเรียนที่ 1", "ก21901", "แนะแนว", "0", "0", "2567",
                           "ภาคเรียนที่ 1"}));

    Db.Execute("UPDATE RegTClassRoom SET RoomID = 1 WHERE PersonID = 1");
    const std::vector<QStringList> two = PageTexts(FailByPerson(p, Db, FailKind::Activities));
    ASSERT_EQ(two.size(), 1u) << "only สมชาย did not pass an activity";
    EXPECT_EQ(two[0][1], "รายงานการไม่ผ่านกิจกรรม");
    EXPECT_FALSE(two[0].contains("เกรด"));
    EXPECT_EQ(two[0].mid(two[0].indexOf("ภาคเรียน") + 1), QStringList({"ก21901", "แนะแนว", "2567", "ภาคเรียนที่ 1"}));
    p.RoomID = 1;
    EXPECT_EQ(PageTexts(FailByPerson(p, Db, FailKind::Subjects)).size(), 2u);
}

TEST_P(FailLists, TheRequestFormAsksForEveryFailureOfAnyYearWithoutYearOrTerm)
{
    const RepairParams one{.OnePerson = true, .PersonID = 1, .AcademicYear = 2567, .TermID = 1};
    const std::vector<QStringList> pages = PageTexts(RemedialRequest(one, Db, RequestForm::Plain));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    EXPECT_EQ(page.mid(0, 2), QStringList({"โรงเรียนบ้านหนองบัว", "ภาคเรียนที่ 1   ปีการศึกษา 2567"}));
    EXPECT_TRUE(page.contains("ขอยื่นคำร้องขอสอบแก้ตัวในรายวิชาต่างๆ ต่อไปนี้"));
    // By type, learning area and code: Thai (area 1), then mathematics (area 2), then the activity.
    const qsizetype from = page.indexOf("อาจารย์ทำหน้าที่\nสอบครั้งที่ 2") + 1;
    EXPECT_EQ(page.mid(from),
              QStringList({"ท21101", "ภาษาไทย 1", "1", "มส", "ค21101", "คณิตศาสตร์ 1", "1.5", "0", "ก21901", "แนะแนว",
                           "0", "มผ", "ลงชื่อ  " + QString(60, '.') + "  นักเรียนผู้ยื่นคำร้อง"}));

    // A failure of an earlier year stays on this year's form; the leaver has no class this year.
    const RepairParams leaver{.OnePerson = true, .PersonID = 3, .AcademicYear = 2567};
    const QStringList old = PageTexts(RemedialRequest(leaver, Db, RequestForm::WithResults))[0];
    EXPECT_EQ(old[1], "ปีการศึกษา 2567");
    EXPECT_TRUE(old.contains("-"));
    EXPECT_TRUE(old.contains("ค21101"));
    EXPECT_EQ(old.filter("ผลการ\nสอบแก้ตัว").size(), 2);
    EXPECT_EQ(old.filter("ฝ่ายวัดและประเมินผล/ทะเบียน").size(), 1);

    // A room: a page per student with a failure, in class order (31 before 200 with the same number).
    Db.Execute("UPDATE RegTClassRoom SET RoomID = 1 WHERE PersonID = 1");
    const RepairParams room{.OnePerson = false, .AcademicYear = 2567, .ClassID = 10, .RoomID = 1};
    const std::vector<QStringList> both = PageTexts(RemedialRequest(room, Db, RequestForm::Plain));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0].contains("31"));
    EXPECT_TRUE(both[1].contains("200"));
}

ON_BOTH_ENGINES(FailLists);

class FailListFrame : public FrameModuleTest {};

TEST_P(FailListFrame, ShowsItsGroupsUnderTheirOwnCaptionsAndKeepsTheStudentsAndDateInEveryForm)
{
    ParamsPanel panel(ParamsFailSubject(), Module.Db());
    panel.ShowParams();
    const struct {
        const char* Panel;
        QString Title;
        QStringList Labels;
    } groups[] = {
        {"PanelReport", "เลือกรูปแบบรายงาน", {}},
        {"PanelClass", "กำหนดข้อมูลระดับชั้น", {"ปี", "ชั้น", "ภาคเรียน"}},
        {"PanelSubject", "กำหนดข้อมูลรายวิชา", {"รหัสวิชาเรียน"}},
        {"PanelYears", "กำหนดช่วงปีการศึกษา", {"ปี", "ถึงปี"}},
        {"PanelPerson", "กำหนดข้อมูลรายบุคคล/ห้องเรียน", {"ห้อง", "รหัสนักเรียน"}},
    };
    for (const auto& group : groups) {
        const auto* box = panel.findChild<QGroupBox*>(group.Panel);
        ASSERT_NE(box, nullptr) << group.Panel;
        EXPECT_EQ(box->title(), group.Title);
        QStringList captions;
        for (const QLabel* label : box->findChildren<QLabel*>())
            captions << label->text();
        for (const QString& label : group.Labels)
            EXPECT_TRUE(captions.contains(label)) << group.Panel << ": " << captions.join(", ").toStdString();
    }

    // By person: the student controls are on, and so are the current-students choice and the date.
    panel.Use("BtnReport4", "1");
    EXPECT_EQ(panel.ReportIndex(), 3);
    for (const char* name : {"EditPrintPerson", "EditPrintClass", "EditPerson", "EditStdCur", "EditStdAll", "EditDate"})
        EXPECT_TRUE(panel.findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_FALSE(panel.findChild<QWidget*>("EditRoom")->isEnabled());
}

ON_BOTH_ENGINES(FailListFrame);

} // namespace
} // namespace pelorin
