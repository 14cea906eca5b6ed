#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "reports/lists/CheckLists.h"
#include "reports/lists/RoomLists.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// Three students of ป.1/2 in 2567. Codes 100 and 12 share number 1, so the padded code puts 12 first unless the
/// school sorts by gender (100 is a boy); 12 has no citizen id or birth date and has left; 9 is number 2.
class RoomListValues : public DatabaseTest<Content::New> {
protected:
    RoomListValues()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', DirectorName = 'นายสมชาย ใจดี', "
                   "AcademicPostName = 'รองผู้อำนวยการ'");
        const char* students[][7] = {
            {"1", "100", "สมชาย", "1", "1234567890121", "2010-06-05", "1"},
            {"2", "12", "สมหญิง", "2", "", "", "0"},
            {"3", "9", "สมศรี", "2", "1234567890121", "", "1"},
        };
        for (const auto& s : students) {
            const auto nullable = [](const char* text) { return *text ? Value(QString(text)) : Value(); };
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, GenderID, "
                       "PID, BirthDate, ActiveStatus) "
                       "VALUES (:ID, 0, :Code, :First, 'ใจงาม', :Gender, :PID, :Birth, :Active)",
                       {{"ID", QString(s[0]).toInt()},
                        {"Code", s[1]},
                        {"First", s[2]},
                        {"Gender", QString(s[3]).toInt()},
                        {"PID", nullable(s[4])},
                        {"Birth", *s[5] ? Value(QDate::fromString(s[5], Qt::ISODate)) : Value()},
                        {"Active", QString(s[6]).toInt()}});
        }
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(1, 2567, 4, 2, 1), (2, 2567, 4, 2, 1), (3, 2567, 4, 2, 2)");
    }

    QStringList Codes(const Pages& pages)
    {
        QStringList codes;
        const std::vector<QStringList> texts = PageTexts(pages);
        for (const QString& text : texts[0])
            if (text == "100" || text == "12" || text == "9")
                codes << text;
        return codes;
    }
};

TEST_P(RoomListValues, StudentsComeByNumberThenGenderWhereSortedThenPaddedCode)
{
    EXPECT_EQ(Codes(StudentList({2567, 4, 2}, Db)), QStringList({"12", "100", "9"}));
    Db.Execute("UPDATE ComMSchool SET GenderSorting = 1");
    EXPECT_EQ(Codes(StudentList({2567, 4, 2}, Db)), QStringList({"100", "12", "9"}));
}

TEST_P(RoomListValues, StudentListChecksTheCitizenIdAndWritesTheBirthDate)
{
    const std::vector<QStringList> pages = PageTexts(StudentList({2567, 4, 2}, Db));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& texts = pages[0];
    EXPECT_EQ(texts.mid(0, 5), QStringList({"โรงเรียนบ้านหนองบัว", "รายชื่อของนักเรียนชั้นประถมศึกษาปีที่ 1/2   ปีการศึกษา 2567",
                                            "จำนวนนักเรียน..............", "3", "คน"}));
    // Row 1 is code 12, without an id (so the remark) or a birth date; row 2 is code 100, valid and born 5 June 2010.
    const qsizetype first = texts.indexOf("12");
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, 4), QStringList({"12", "สมหญิง", "ใจงาม", "เลขประชาชนไม่ถูกต้อง"}));
    EXPECT_EQ(texts.mid(first + 4, 6),
              QStringList({"2", "100", "สมชาย", "ใจงาม", "1 2345 67890 12 1", "5  มิถุนายน  2553"}));
    EXPECT_EQ(texts.count("เลขประชาชนไม่ถูกต้อง"), 1);
    EXPECT_TRUE(texts.contains("ลงชื่อ  " + QString(79, '.')));
}

TEST_P(RoomListValues, NameListMarksTheWithdrawnAndNamesTheTerm)
{
    const Pages a4 = StudentClassRoom({2567, 4, 2, 1}, Db);
    const QStringList texts = PageTexts(a4)[0];
    EXPECT_EQ(a4[0].Paper, Paper::A4);
    EXPECT_TRUE(texts.contains("ชั้นประถมศึกษาปีที่ 1/2   ภาคเรียนที่ 1   ปีการศึกษา 2567"));
    EXPECT_EQ(texts.count("จำหน่าย"), 1);
    EXPECT_EQ(texts.indexOf("จำหน่าย") - texts.indexOf("12"), 3);
    EXPECT_FALSE(texts.contains("หน้า"));
    EXPECT_EQ(StudentClassRoom({2567, 4, 2, 1, false}, Db)[0].Paper, Paper::Legal);
}

TEST_P(RoomListValues, LongNamesAndTheCountStayInTheirColumns)
{
    // Names as long as the database holds, a short one kept at its place, on both papers; the name column starts
    // after the number's 12 and the code's 20 mm, at the 10 mm margin.
    const QString first = "ปรียาภรณ์วรรณวิไลลักษณ์", last = "ศรีสุวรรณวิจิตรโชติวัฒนากุลพงษ์ไพบูลย์";
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", first}, {"Last", last}});
    const auto mark = [](const Page& page, const QString& text, int nth = 0) {
        for (const TextMark* m : page.Texts())
            if (m->Text == text && nth-- == 0)
                return *m;
        ADD_FAILURE() << text.toStdString();
        return TextMark{};
    };
    const auto right = [](const TextMark& m) {
        return m.Box.left() + (m.Wrap ? m.Box.width() : TextSize(m.Text, m.Font).width());
    };
    struct Case {
        const char* What;
        Pages Printed;
        double NameColumn;
    };
    const Case cases[] = {
        {"2102", StudentList({2567, 4, 2}, Db), 56},
        {"2103 A4", StudentClassRoom({2567, 4, 2, 1}, Db), 68},
        {"2103 Legal", StudentClassRoom({2567, 4, 2, 1, false}, Db), 68},
        {"2103 Legal scores", StudentClassRoomScore({2567, 4, 2, 1, false}, Db), 62},
    };
    for (const Case& c : cases) {
        const Page& page = c.Printed.at(0);
        const TextMark firstMark = mark(page, first), lastMark = mark(page, last);
        EXPECT_LT(right(firstMark), lastMark.Box.left()) << c.What;
        EXPECT_LE(right(lastMark), 42 + c.NameColumn) << c.What;
        EXPECT_GE(firstMark.Font->Points, 8) << c.What;
        // The others' last names keep their place at 45 % of the column.
        EXPECT_NEAR(mark(page, "ใจงาม").Box.left(), 42 + c.NameColumn * 0.45, 1e-6) << c.What;
        // The count's "คน" ends at the table's right edge, 200 mm, on Legal as on A4.
        EXPECT_LE(right(mark(page, "คน")), 200 + 1e-6) << c.What;
    }
}

TEST_P(RoomListValues, ScoreSheetHeadsItsScoresByTermOrYear)
{
    const QStringList term = PageTexts(StudentClassRoomScore({2567, 4, 2, 2, true, true}, Db))[0];
    EXPECT_TRUE(term.contains("ผลการสอบของนักเรียนชั้นประถมศึกษาปีที่ 1/2   ภาคเรียนที่ 2   ปีการศึกษา 2567"));
    EXPECT_TRUE(term.contains("คะแนน\nระหว่าง\nภาค"));
    EXPECT_TRUE(term.contains("อาจารย์ประจำวิชา"));
    EXPECT_TRUE(term.contains("รองผู้อำนวยการ"));
    EXPECT_TRUE(term.contains("นายสมชาย ใจดี"));
    const QStringList year = PageTexts(StudentClassRoomScore({2567, 4, 2, 0}, Db))[0];
    EXPECT_TRUE(year.contains("ผลการสอบของนักเรียนชั้นประถมศึกษาปีที่ 1/2   ปีการศึกษา 2567"));
    EXPECT_TRUE(year.contains("คะแนน\nปลาย\nปี"));
    EXPECT_TRUE(year.contains("ครูประจำวิชา"));
}

TEST_P(RoomListValues, AnEmptyRoomPrintsItsHeadingsAndACountOfNought)
{
    // The class and room come from the students; a post the school's record names but the list lacks is blank.
    Db.Execute("UPDATE ComMSchool SET DirectorPostID = 99");
    const std::vector<QStringList> pages = PageTexts(StudentClassRoom({2567, 4, 3, 0}, Db));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(0, 6), QStringList({"โรงเรียนบ้านหนองบัว", "บัญชีรายชื่อนักเรียน", "ชั้น/   ปีการศึกษา ",
                                               "จำนวนนักเรียน..............", "0", "คน"}));
    const QStringList sheet = PageTexts(StudentClassRoomScore({2567, 4, 3, 0}, Db))[0];
    EXPECT_EQ(sheet[0], "โรงเรียนบ้านหนองบัว");
}

TEST_P(RoomListValues, CheckListsSpeakThaiOrEnglishOnTheirPaper)
{
    const Pages thai = StudentCheck({2567, 4, 2, 1}, Db);
    const QStringList texts = PageTexts(thai)[0];
    EXPECT_EQ(thai[0].Paper, Paper::A4);
    EXPECT_TRUE(texts.contains("ของนักเรียนชั้นประถมศึกษาปีที่ 1/2   ภาคเรียนที่ 1   ปีการศึกษา 2567"));
    EXPECT_TRUE(texts.contains("ครูประจำวิชา"));
    EXPECT_EQ(Codes(thai), QStringList({"12", "100", "9"}));
    EXPECT_EQ(StudentCheckLan({2567, 4, 2, 0}, Db)[0].Paper, QSizeF(355.6, 215.9));
    EXPECT_EQ(StudentCheck({2567, 4, 2, 0, false}, Db)[0].Paper, Paper::Legal);

    // The English line names the chosen class and room; without English names the rows keep only their codes.
    const Pages english = StudentCheckEng({2567, 4, 2, 1, true, true}, Db);
    const QStringList englishTexts = PageTexts(english)[0];
    EXPECT_TRUE(englishTexts.contains("The List of Students Semester 1 Academic Year 2567; Grade 1/2"));
    EXPECT_TRUE(englishTexts.contains("Lecturer of Course"));
    EXPECT_FALSE(englishTexts.contains("แบบรายงานรายชื่อนักเรียน"));
    EXPECT_EQ(Codes(english), QStringList({"12", "100", "9"}));
    EXPECT_EQ(englishTexts.mid(englishTexts.indexOf("12"), 3), QStringList({"12", "2", "100"}));
    const QStringList empty = PageTexts(StudentCheckLanEng({2567, 4, 3, 0}, Db))[0];
    EXPECT_TRUE(empty.contains("The List of Students Academic Year 2567; Grade 1/3"));
}

TEST_P(RoomListValues, CheckListSetsALongCodeSmallerLevelWithTheNames)
{
    // A code of 13 digits is set smaller to fit its cell, its middle level with the middle of the name's line.
    Db.Execute("UPDATE ComMPerson SET PersonCode = '1234567890123' WHERE PersonID = 1");
    for (const Pages& pages : {StudentCheck({2567, 4, 2, 1}, Db), StudentCheckEng({2567, 4, 2, 1, true, true}, Db)}) {
        const TextMark* code = FindText(pages[0], "1234567890123");
        ASSERT_TRUE(code);
        // The student's number, 2, stands on the row's line at the list's size.
        const TextMark* row = nullptr;
        for (const TextMark* text : pages[0].Texts())
            if (text->Text == "2" && std::abs(text->Box.top() - code->Box.top()) < 0.5)
                row = text;
        ASSERT_TRUE(row);
        EXPECT_TRUE(code->Shrunk);
        const double middle = row->Box.top() + TextSize("ก", row->Font).height() / 2;
        EXPECT_NEAR(code->Box.center().y(), middle, 0.05);
        EXPECT_TRUE(code->Align & Qt::AlignVCenter);
    }
}

ON_BOTH_ENGINES(RoomListValues);

} // namespace
} // namespace pelorin
