#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "reports/lists/RegisterCount.h"
#include "reports/lists/StudentRecords.h"
#include "reports/lists/StudentRegister.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

namespace pelorin {
namespace {

/// Seventeen students whose codes differ in length: 1, 2, 10, 15, 100, 150, 998, 999, 1000, 1002, 1003 and 20
/// to 25. Student 1 (code 1) was born on 21 January 2010, lives in Bangkok and studied in curricula 1 and 2;
/// student 2 (code 2) has no address, family or student row. Both are in ป.1 room 1 of 2567, with 3 (code 10)
/// in room 3.
class RecordListValues : public DatabaseTest<Content::New> {
protected:
    RecordListValues()
    {
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว'");
        const QStringList codes{"1",    "2",    "10", "15", "100", "150", "998", "999", "1000",
                                "1002", "1003", "20", "21", "22",  "23",  "24",  "25"};
        for (int n = 0; n < codes.size(); ++n)
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, GenderID) "
                       "VALUES (:ID, 0, :Code, :First, 'ใจงาม', 1)",
                       {{"ID", n + 1}, {"Code", codes[n]}, {"First", "คนที่" + codes[n]}});
        Db.Execute("UPDATE ComMPerson SET BirthDate = :Birth, PID = '1234567890121' WHERE PersonID = 1",
                   {{"Birth", QDate(2010, 1, 21)}});
        Db.Execute("INSERT INTO ComMAddress (PersonID, HomeNo, GroupNo, Road, ProvinceID) "
                   "VALUES (1, '12/3', 4, 'พระราม 4', 10)");
        Db.Execute("INSERT INTO RegMStudent (PersonID, FatherPrefixID, FatherFirstName, FatherLastName, "
                   "MotherFirstName, MotherLastName) VALUES (1, 2, 'สมชาย', 'ใจงาม', 'สมศรี', 'ใจงาม')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, StartDate) VALUES "
                   "(1, 1, :First), (1, 2, :Second)",
                   {{"First", QDate(2016, 5, 16)}, {"Second", QDate(2022, 5, 5)}});
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(1, 2567, 4, 1, 2), (2, 2567, 4, 1, 1), (3, 2567, 4, 3, 1)");
    }

    /// The day blanks of each page: one a row on the first page of the register, two on the second.
    std::vector<int> DayBlanks(const Pages& pages)
    {
        std::vector<int> rows;
        for (const QStringList& texts : PageTexts(pages))
            rows.push_back(int(texts.filter(QRegularExpression("^วันที่ ")).size()));
        return rows;
    }

    QStringList RegisterCodes(const QString& first, const QString& last)
    {
        QStringList codes;
        for (const QStringList& texts : PageTexts(StudentRegisterPage1({first, last}, Db)))
            for (const QString& text : texts)
                if (text.startsWith("คนที่"))
                    codes << text.mid(5);
        return codes;
    }
};

TEST_P(RecordListValues, RegisterRangeComparesPaddedCodes)
{
    EXPECT_EQ(RegisterCodes("1", "2"), QStringList({"1", "2"}));
    EXPECT_EQ(RegisterCodes("998", "1002"), QStringList({"998", "999", "1000", "1002"}));
    EXPECT_EQ(RegisterCodes(" 20", "22 "), QStringList({"20", "21", "22"}));
    EXPECT_EQ(RegisterCodes("", ""), QStringList());
    EXPECT_EQ(RegisterCodes("5", "3"), QStringList());
    EXPECT_EQ(PaddedBound("998"), "0000000000998");
}

TEST_P(RecordListValues, RegisterPagesHoldFifteenRowsAlike)
{
    // 17 students: 15 on the first sheet and 2 on the second, on both pages of the register.
    const Pages first = StudentRegisterPage1({"1", "9999"}, Db);
    EXPECT_EQ(DayBlanks(first), std::vector<int>({15, 2}));
    EXPECT_EQ(first[0].Paper, Paper::A3);
    EXPECT_EQ(DayBlanks(StudentRegisterPage2({"1", "9999"}, Db)), std::vector<int>({30, 4}));
    // With nobody in the range the headings still print.
    const std::vector<QStringList> none = PageTexts(StudentRegisterPage1({"5", "3"}, Db));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].contains("ชาติภูมิ"));
}

TEST_P(RecordListValues, RegisterWritesThaiWordsDigitsAndAddresses)
{
    const QStringList page1 = PageTexts(StudentRegisterPage1({"1", "2"}, Db))[0];
    EXPECT_TRUE(page1.contains("๑"));
    EXPECT_TRUE(page1.contains("๑๒๓๔๕๖๗๘๙๐๑๒๑"));
    EXPECT_TRUE(page1.contains("วันที่ ยี่สิบเอ็ด"));
    EXPECT_TRUE(page1.contains("เดือน มกราคม"));
    EXPECT_TRUE(page1.contains("พ.ศ. สองพันห้าร้อยห้าสิบสาม"));
    // The father's prefix is known; the mother has no prefix, so her name stays empty as a whole.
    EXPECT_EQ(page1.filter("สมชาย ใจงาม").size(), 1);
    EXPECT_TRUE(page1.filter("สมศรี").isEmpty());

    const QStringList page2 = PageTexts(StudentRegisterPage2({"1", "2"}, Db))[0];
    // Bangkok goes without the words of tambon, district and province; the second student has no address.
    EXPECT_TRUE(page2.contains("เลขที่ ๑๒/๓ หมู่ที่๔ ถ.พระราม ๔"));
    EXPECT_TRUE(page2.contains("กรุงเทพมหานคร"));
    EXPECT_TRUE(page2.contains("ต. อ."));
    EXPECT_TRUE(page2.contains("จ."));
    // No education row names a previous school, so the entry date stays blank.
    EXPECT_FALSE(page2.contains("วันที่ ๑๖"));
}

TEST_P(RecordListValues, RegisterRunsLongValuesOnToTheFreeLinesOfTheirRow)
{
    // A last name of 40 letters goes on to the free third line of its cell at the row's size; the rows keep their
    // height, fifteen to a sheet, and nothing meets a rule or another text.
    Db.Execute("UPDATE ComMPerson SET LastName = :Last WHERE PersonID = 1",
               {{"Last", QString("ศักดิ์ภูมิพัฒน์กุลชูศรีสุข").repeated(2).left(40)}});
    const Pages pages = StudentRegisterPage1({"1", "9999"}, Db);
    QStringList findings;
    for (const LayoutFinding& finding : CheckLayout(pages))
        findings << Describe(finding);
    EXPECT_EQ(findings, QStringList());
    EXPECT_EQ(DayBlanks(pages), std::vector<int>({15, 2}));
}

TEST_P(RecordListValues, RegisterRowsTakeTheLinesTheirLongestValuesNeedOnBothPages)
{
    // The first student's parents, or address, need more than the row's three lines at the legible size: that row
    // takes a line more, on both pages, so that the first sheet holds 14 rows of the 361.5 mm between heading and
    // footer (32 + 13 x 24 = 344; a 15th would end at 368) and row n of one page stays the student of the other's.
    const QString father = "นาย" + QString("บุญฤทธิ์ปู่จุ้ยชื่นฤดีณศักดิ์").repeated(2).left(30) + " " +
                           QString("ฤทธิ์ปู่จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์กุลชู").repeated(2).left(40);
    const QString mother = "นาง" + QString("ปู่จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์").repeated(2).left(30) + " " +
                           QString("จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์กุลชูศรีสุข").repeated(2).left(40);
    const struct {
        const char* Long;
        QString Sql;
        NamedValues Values;
        /// Gives the student back the values of the fixture.
        QString Undo;
    } cases[] = {
        {"parents",
         "UPDATE RegMStudent SET FatherFirstName = :FatherFirst, FatherLastName = :FatherLast, MotherPrefixID = 4, "
         "MotherFirstName = :MotherFirst, MotherLastName = :MotherLast WHERE PersonID = 1",
         {{"FatherFirst", father.section(' ', 0, 0).mid(3)},
          {"FatherLast", father.section(' ', 1)},
          {"MotherFirst", mother.section(' ', 0, 0).mid(3)},
          {"MotherLast", mother.section(' ', 1)}},
         "UPDATE RegMStudent SET FatherFirstName = 'สมชาย', FatherLastName = 'ใจงาม', MotherPrefixID = NULL, "
         "MotherFirstName = 'สมศรี', MotherLastName = 'ใจงาม' WHERE PersonID = 1"},
        {"address",
         "UPDATE ComMAddress SET HomeNo = :No, Road = :Road WHERE PersonID = 1",
         {{"No", "787/" + QString("หมู่บ้านสุขุมวิทหนองบัวทุ่ง").repeated(4).left(76)},
          {"Road", QString("ทองชูณหมู่บ้าน").repeated(4).left(50)}},
         "UPDATE ComMAddress SET HomeNo = '12/3', Road = 'พระราม 4' WHERE PersonID = 1"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Long);
        Db.Execute(each.Sql, each.Values);
        const Pages first = StudentRegisterPage1({"1", "9999"}, Db);
        const Pages second = StudentRegisterPage2({"1", "9999"}, Db);
        Db.Execute(each.Undo);
        for (const Pages* pages : {&first, &second}) {
            QStringList findings;
            for (const LayoutFinding& finding : CheckLayout(*pages))
                findings << Describe(finding);
            EXPECT_EQ(findings, QStringList());
        }
        EXPECT_EQ(DayBlanks(first), std::vector<int>({14, 3}));
        EXPECT_EQ(DayBlanks(second), std::vector<int>({28, 6}));
        if (each.Long != std::string_view("parents"))
            continue;
        // Each name whole on two lines of its own at the row's size, the mother's from the row's third line: the
        // column's left is 10 + 34 + 36 + 40 + 34 + 1 mm, and the rows start under the 30 mm heading.
        std::vector<const TextMark*> names;
        for (const TextMark* text : first[0].Texts())
            if (std::abs(text->Box.left() - 155) < 0.01 && text->Box.top() > 40 && text->Box.top() < 40 + 32 &&
                !text->Text.isEmpty())
                names.push_back(text);
        std::ranges::sort(names, {}, [](const TextMark* text) { return text->Box.top(); });
        ASSERT_EQ(names.size(), 4u);
        const auto joined = [](QString text) { return text.remove(' '); };
        EXPECT_EQ(joined(names[0]->Text + names[1]->Text), joined(father));
        EXPECT_EQ(joined(names[2]->Text + names[3]->Text), joined(mother));
        EXPECT_DOUBLE_EQ(names[2]->Box.top(), 40 + 16 + 1);
        for (const TextMark* name : names)
            EXPECT_EQ(name->Font->Points, 12);
    }
}

TEST_P(RecordListValues, HistoryTakesTheHighestCurriculumOrTheRoomsInClassOrder)
{
    const std::vector<QStringList> one = PageTexts(StudentHistory({true, 1}, Db));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].contains("5/5/2565"));
    EXPECT_FALSE(one[0].contains("16/5/2559"));
    EXPECT_EQ(one[0].mid(0, 2), QStringList({"โรงเรียนบ้านหนองบัว", "ประวัตินักเรียน"}));
    for (const char* birth : {"21", "มกราคม", "2553"})
        EXPECT_TRUE(one[0].contains(birth)) << birth;

    // Room 1 of ป.1 in curriculum 1: number 1 (code 2, with no family or address) comes before number 2.
    const std::vector<QStringList> room = PageTexts(StudentHistory({false, -1, 2567, 4, 1, 1}, Db));
    ASSERT_EQ(room.size(), 2u);
    EXPECT_TRUE(room[0].contains("คนที่2"));
    EXPECT_TRUE(room[1].contains("คนที่1"));
    EXPECT_TRUE(room[1].contains("16/5/2559"));

    // Nobody chosen: the heading alone.
    const std::vector<QStringList> none = PageTexts(StudentHistory({true, -1}, Db));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], QStringList({"โรงเรียนบ้านหนองบัว", "ประวัตินักเรียน"}));
}

TEST_P(RecordListValues, AddressesAsLongAsTheirColumnsKeepToTheirLines)
{
    // A house number of 80 letters and a lane and road of 50, in both addresses: each set smaller and, still too
    // long, on a second line under its dots, clear of the next blank and of the paper's edge.
    const QString lane = QString("ซอยถนนทองชูณหมู่บ้าน").repeated(3).left(50);
    Db.Execute("UPDATE ComMAddress SET HomeNo = :No, RHomeNo = :No, Soi = :Lane, RSoi = :Lane, Road = :Lane, "
               "RRoad = :Lane WHERE PersonID = 1",
               {{"No", "787/" + QString("หมู่บ้านสุขุมวิทหนองบัวทุ่ง").repeated(4).left(76)}, {"Lane", lane}});
    for (const Pages& pages : {StudentHistory({true, 1}, Db), StudentFamily({true, 1}, Db)}) {
        QStringList findings;
        for (const LayoutFinding& finding : CheckLayout(pages))
            findings << Describe(finding);
        EXPECT_EQ(findings, QStringList());
    }
}

TEST_P(RecordListValues, FamilyRecordPutsTwoStudentsAPageAndTheListGoesLandscape)
{
    // Three students of curriculum 1 in 2567 are in rooms 1 and 3; room 1 holds two, one page.
    EXPECT_EQ(StudentFamily({false, -1, 2567, 4, 1, 1}, Db).size(), 1u);
    const Pages list = StudentFamilyList({false, -1, 2567, 4, 1, 1}, Db);
    EXPECT_EQ(list[0].Paper, QSizeF(355.6, 215.9));
    const QStringList texts = PageTexts(list)[0];
    EXPECT_EQ(texts.count("คนที่1") + texts.count("คนที่2"), 2);
    EXPECT_TRUE(texts.contains("สมชาย"));

    // A house number that holds a whole address of 80 letters takes four lines of its row at most.
    const QString address = "787/" + QString("หมู่บ้านสุขุมวิทหนองบัวทุ่ง").repeated(4).left(76);
    Db.Execute("UPDATE ComMAddress SET HomeNo = :No WHERE PersonID = 1", {{"No", address}});
    const Pages grown = StudentFamilyList({true, 1}, Db);
    const TextMark* number = FindText(grown[0], address);
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->Wrap);
    EXPECT_LE(number->Box.height(), 4 * TextSize("ก", number->Font).height());
}

TEST_P(RecordListValues, RegistrationCountsCountRoomsAndSizes)
{
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
               "WeekHours, SubjectTypeID) VALUES (1, 1, 2567, 'ท11101', 'ภาษาไทย', 1.5, 3, 1), "
               "(2, 1, 2567, 'ค11101', 'คณิตศาสตร์', 10, 2, 2)");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID) VALUES "
               "(1, 1, 2567, 1), (2, 1, 2567, 1), (3, 1, 2567, 1), (3, 2, 2567, 1), (1, 1, 2567, 2)");
    const Pages pages = RegisterCount({2567, 1, 4, 1, "ประถมศึกษาปีที่ 1"}, Db);
    const QStringList texts = PageTexts(pages)[0];
    EXPECT_TRUE(texts.contains("สรุปผลการเลือกวิชาเรียนชั้นประถมศึกษาปีที่ 1"));
    // Curriculum 1 counts by the year, without the term.
    EXPECT_TRUE(texts.contains("ปีการศึกษา 2567"));
    // Thai: rooms 1 (two students) and 3 (one), three in all, two rooms; mathematics: room 3 alone.
    const qsizetype thai = texts.indexOf("ท11101");
    ASSERT_GE(thai, 0);
    EXPECT_EQ(texts.mid(thai, 7), QStringList({"ท11101", "ภาษาไทย", "1.5/3", "2", "1", "3", "2"}));
    const qsizetype maths = texts.indexOf("ค11101");
    EXPECT_EQ(texts.mid(maths, 6), QStringList({"ค11101", "คณิตศาสตร์", "10./2", "1", "1", "1"}));
    EXPECT_TRUE(texts.contains("รายวิชาพื้นฐาน"));
    EXPECT_TRUE(texts.contains("รายวิชาเพิ่มเติม"));

    // Another curriculum names the term; a term without registrations keeps the room sizes (2, 1 and 3 in all).
    const QStringList other = PageTexts(RegisterCount({2567, 2, 4, 2, "ประถมศึกษาปีที่ 1"}, Db))[0];
    EXPECT_TRUE(other.contains("ภาคเรียนที่ 2    ปีการศึกษา 2567"));
    const QStringList empty = PageTexts(RegisterCount({2567, 0, 4, 1, "ประถมศึกษาปีที่ 1"}, Db))[0];
    EXPECT_FALSE(empty.contains("ท11101"));
    const qsizetype sizes = empty.indexOf("จำนวน");
    ASSERT_GE(sizes, 0);
    EXPECT_EQ(empty.mid(sizes, 5), QStringList({"จำนวน", "2", "1", "นร.", "กลุ่ม"}));
}

ON_BOTH_ENGINES(RecordListValues);

} // namespace
} // namespace pelorin
