#include "MisTest.h"

#include "support/SmallDisk.h"
#include "support/StoredTables.h"

#include <QFileInfo>

namespace pelorin {
namespace {

// Two students of ม.1 in 2567 (the lower secondary curriculum, 2) and the year's subjects of that curriculum; the
// same code of another curriculum, which no column of these files means.
class Results : public MisTest {
protected:
    void SetUp() override
    {
        First = AddStudent("00501");
        Second = AddStudent("502");
        AddStudent("X1");
        for (const qint64 student : {First, Second})
            Db.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", 10}, {"RoomID", 1}});
        Thai1 = Subject("ท21101", 2);
        Math = Subject("ค21101", 2);
        Thai2 = Subject("ท21102", 2);
        Subject("ท21101", 3);
    }

    qint64 Subject(const QString& code, int curriculum)
    {
        return Db
            .Insert("RegMSubject",
                    {{"CurriculumID", curriculum}, {"AcademicYear", 2567}, {"SubjectCode", code}})["SubjectID"]
            .AsInt64();
    }
    void Grade(qint64 student, qint64 subject, int term, int grade)
    {
        Db.Insert("RegTTranscript", {{"PersonID", student},
                                     {"SubjectID", subject},
                                     {"AcademicYear", 2567},
                                     {"TermID", term},
                                     {"GradeID", grade}});
    }
    std::vector<NamedValues> Transcript(std::initializer_list<std::tuple<qint64, qint64, int, int>> rows)
    {
        std::vector<NamedValues> expected;
        for (const auto& [student, subject, term, grade] : rows)
            expected.push_back({{"PersonID", student},
                                {"SubjectID", subject},
                                {"AcademicYear", 2567},
                                {"TermID", term},
                                {"GradeID", grade}});
        return expected;
    }
    static constexpr const char* Ordered = "SELECT * FROM RegTTranscript ORDER BY PersonID, TermID, SubjectID";

    static inline const QStringList Header = {"ที่",
                                              "รหัส",
                                              "ชื่อ",
                                              "2567 ภาคเรียนที่ 1",
                                              "ท21101 ภาษาไทย",
                                              "ค21101 คณิตศาสตร์",
                                              "2567 ภาคเรียนที่ 2",
                                              "ท21102 ภาษาไทย",
                                              "ว99999 ไม่มีวิชานี้"};
    qint64 First = 0, Second = 0, Thai1 = 0, Math = 0, Thai2 = 0;
};

TEST_P(Results, RegistrationAddsTheMissingRowsAndResultsWriteTheGrades)
{
    Grade(Second, Math, 1, 6);
    Grade(Second, Thai2, 2, 5);
    const QString file = WriteRows("results.csv", {Header,
                                                   {"1", "'00501", "สมชาย", "", "4", "3.5", "", "2", "4"},
                                                   {"2", "502", "มานี", "", "ร ", "3.50", "", "", ""},
                                                   {"3", "12a", "ผิด", "", "4", "", "", "", ""},
                                                   {"4", "777", "ไม่มีตัว", "", "4", "", "", "", ""}});

    const auto registered = Run(MisMode::Registration, {file});
    EXPECT_EQ(registered.Failure, "");
    EXPECT_EQ(registered.Status, "การโอนสิ้นสุด");
    EXPECT_EQ(registered.Log.value(0), "1: กำลังโอนแฟ้มผลการเรียน");
    // The lines and the rows that they give are counted apart: 00501 and 502 give three subjects each (ว99999 is
    // none), 12a and 777 none.
    EXPECT_TRUE(HasLine(registered.Log, "แฟ้ม results.csv (การลงทะเบียนและผลการเรียน): อ่าน 4 แถว ไม่ได้นำเข้า 2 แถว "
                                        "ได้ผลการเรียน 6 แถว (นักเรียนละแถวต่อวิชาในแฟ้ม): เพิ่ม 4 แถว"))
        << registered.Log.join('\n').toStdString();
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 0},
                                             {First, Math, 1, 0},
                                             {First, Thai2, 2, 0},
                                             {Second, Thai1, 1, 0},
                                             {Second, Math, 1, 6},
                                             {Second, Thai2, 2, 5}})))
        << "a registration keeps the grades stored";
    // A row added takes the run's user; one registered already is left as stored, its stamp with it.
    const auto userOf = [&](qint64 person, qint64 subject) {
        return Db.Scalar("SELECT UserID FROM RegTTranscript WHERE PersonID = :P AND SubjectID = :S",
                         {{"P", person}, {"S", subject}});
    };
    EXPECT_EQ(userOf(First, Math), 7);
    EXPECT_TRUE(userOf(Second, Math).IsNull());

    const auto graded = Run(MisMode::Results, {file});
    EXPECT_EQ(graded.Failure, "");
    // 4, 3.5 and 2 are grades 8, 7 and 4; ร, with a blank after it, is 10. "3.50" names no grade: the stored one
    // stays. An empty cell keeps the grade stored too (502's ท21102, 5), and the log counts the one cell that did.
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 8},
                                             {First, Math, 1, 7},
                                             {First, Thai2, 2, 4},
                                             {Second, Thai1, 1, 10},
                                             {Second, Math, 1, 6},
                                             {Second, Thai2, 2, 5}})));
    // Every row that is not stored whole is told, with its code and why.
    for (const QString& line :
         {u"รหัส 502 วิชา ค21101 ผลการเรียน \"3.50\" ไม่ใช่ผลการเรียนที่โปรแกรมรู้จัก จึงคงผลการเรียนเดิมไว้"_qs,
          u"1 ช่อง (ช่องแรกคือรหัส 502 วิชา ท21102) เว้นช่องผลการเรียนไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น"_qs, u"รหัส 12a ไม่ใช่รหัสนักเรียน"_qs,
          u"รหัส 777 ไม่มีนักเรียนรหัสนี้ในโปรแกรม จึงข้ามแถวนี้"_qs, u"วิชา ว99999 ของปีการศึกษา 2567 ไม่มีในหลักสูตร"_qs})
        EXPECT_TRUE(HasLine(graded.Log, line)) << line.toStdString() << "\n" << graded.Log.join('\n').toStdString();
    EXPECT_EQ(Run(MisMode::Results, {file}).Failure, "");
    EXPECT_EQ(Count("RegTTranscript"), 6) << "a second run adds nothing";
}

// The same file again, registration and results alike, as another user: no row is written, no stamp or user moves,
// and each step's count line says that its six rows were kept.
TEST_P(Results, TheSameFileAgainWritesNothing)
{
    Grade(Second, Thai2, 2, 5);
    const QString file = WriteRows(
        "results.csv",
        {Header, {"1", "'00501", "สมชาย", "", "4", "3.5", "", "2", "4"}, {"2", "502", "มานี", "", "ร", "", "", "", ""}});
    ASSERT_EQ(Run(MisMode::Results, {file}).Failure, "");
    const QStringList before = StoredTables(Db, {"RegTTranscript"});
    for (const MisMode mode : {MisMode::Registration, MisMode::Results}) {
        MisChoices choices;
        choices.Mode = mode;
        choices.Files = {file};
        choices.UserId = 8;
        const auto ran = Run(choices);
        EXPECT_EQ(ran.Failure, "");
        EXPECT_EQ(StoredTables(Db, {"RegTTranscript"}), before);
        const QStringList counts = CountLines(ran.Log);
        ASSERT_EQ(counts.size(), 1) << ran.Log.join('\n').toStdString();
        EXPECT_TRUE(counts[0].endsWith("อ่าน 2 แถว ไม่ได้นำเข้า 0 แถว ได้ผลการเรียน 6 แถว (นักเรียนละแถวต่อวิชาในแฟ้ม): "
                                       "เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 6 แถว ไม่ได้จัดเก็บ 0 แถว"))
            << counts[0].toStdString();
    }
}

// A subject stored with a blank after its code (as the older version kept what was typed) is the one the file's
// column names: its grade is written to it, and no column is left without its subject.
TEST_P(Results, AStoredCodeWithABlankAfterItIsTheColumnsSubject)
{
    const qint64 social = Subject("ส21101 ", 2);
    const QString file = WriteRows(
        "results.csv", {{"ที่", "รหัส", "ชื่อ", "2567 ภาคเรียนที่ 1", "ส21101 สังคมศึกษา"}, {"1", "'00501", "สมชาย", "", "4"}});
    const auto graded = Run(MisMode::Results, {file});
    EXPECT_EQ(graded.Failure, "");
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, social, 1, 8}}))) << graded.Log.join('\n').toStdString();
}

// The program's own export, imported back, changes no grade: each cell holds the grade stored, and one left empty
// (no grade, "-") finds none stored to keep.
TEST_P(Results, TheExportImportedBackChangesNoGrade)
{
    Grade(First, Thai1, 1, 8);
    Grade(First, Math, 1, 10);
    Grade(First, Thai2, 2, 0);
    Grade(Second, Thai1, 1, 7);
    const QString file = WriteRows(
        "round.csv",
        {Header, {"1", "00501", "สมชาย", "", "", "", "", "", ""}, {"2", "502", "มานี", "", "", "", "", "", ""}});
    ASSERT_EQ(Run(MisMode::Export, {file}).Failure, "");
    const auto ran = Run(MisMode::Results, {file});
    EXPECT_EQ(ran.Failure, "");
    // 8, 10 and 7 are 4, ร and 3.5 in the file, and read back as they were; 502's two other subjects get their rows.
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 8},
                                             {First, Math, 1, 10},
                                             {First, Thai2, 2, 0},
                                             {Second, Thai1, 1, 7},
                                             {Second, Math, 1, 0},
                                             {Second, Thai2, 2, 0}})));
    EXPECT_FALSE(HasLine(ran.Log, "เว้นช่องผลการเรียน")) << ran.Log.join('\n').toStdString();
}

// A student given twice in a results file takes the grades of his first line; the second is named and writes nothing.
// A subject that two columns name takes the grades of its first column alike.
TEST_P(Results, AStudentOrSubjectGivenTwiceTakesItsFirstLineOrColumn)
{
    const QString file = WriteRows(
        "twice.csv",
        {Header, {"1", "501", "สมชาย", "", "4", "", "", "", ""}, {"2", "00501", "สมชาย", "", "1", "2", "", "", ""}});
    const auto ran = Run(MisMode::Results, {file});
    EXPECT_EQ(ran.Failure, "");
    // 4 is grade 8; the first line leaves ค21101 and ท21102 empty, new rows of no grade.
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 8}, {First, Math, 1, 0}, {First, Thai2, 2, 0}})));
    EXPECT_TRUE(HasLine(ran.Log, "รหัส 501 อยู่ในแฟ้ม twice.csv 2 แถว (แถวที่ 2 และ 3) จึงโอนแถวที่ 2 แถวเดียว "
                                 "ส่วนแถวที่ 3 ไม่ได้โอน"))
        << ran.Log.join('\n').toStdString();
    // The line left out is counted among the lines that gave no row, and not told again.
    EXPECT_TRUE(HasLine(ran.Log, "อ่าน 2 แถว ไม่ได้นำเข้า 1 แถว ได้ผลการเรียน 3 แถว")) << ran.Log.join('\n').toStdString();
    EXPECT_FALSE(HasLine(ran.Log, "แถวที่ 3 ไม่ได้นำเข้า")) << ran.Log.join('\n').toStdString();

    // ท21101 in the fifth column and again in the seventh: 4 is grade 8, 1 would be 2.
    const QString columns =
        WriteRows("columns.csv",
                  {{"ที่", "รหัส", "ชื่อ", "2567 ภาคเรียนที่ 1", "ท21101 ภาษาไทย", "ค21101 คณิตศาสตร์", "ท21101 ภาษาไทย อีกช่อง"},
                   {"1", "502", "มานี", "", "4", "", "1"}});
    const auto read = Run(MisMode::Results, {columns});
    EXPECT_EQ(read.Failure, "");
    EXPECT_EQ(Db.Scalar("SELECT GradeID FROM RegTTranscript WHERE PersonID = :P AND SubjectID = :S",
                        {{"P", Second}, {"S", Thai1}}),
              8);
    EXPECT_TRUE(HasLine(read.Log, "วิชา ท21101 ปีการศึกษา 2567 ภาคเรียนที่ 1 อยู่ในแฟ้ม columns.csv 2 คอลัมน์ "
                                  "(คอลัมน์ที่ 5 และ 7) จึงโอนคอลัมน์ที่ 5 คอลัมน์เดียว ส่วนคอลัมน์ที่ 7 ไม่ได้โอน"))
        << read.Log.join('\n').toStdString();
}

// A file of two curricula: each student takes the subjects of his own class room's curriculum in the file's year,
// the ม.4 student those of the upper secondary (3), which has no ค21101. A student without a class room that year
// is told and passed over. The export reads the grades back by the same placement.
TEST_P(Results, EachStudentTakesTheSubjectsOfHisOwnCurriculum)
{
    const qint64 upper = AddStudent("601");
    Db.Insert("RegTClassRoom", {{"PersonID", upper}, {"AcademicYear", 2567}, {"ClassID", 13}, {"RoomID", 1}});
    const qint64 upperThai = Db.Scalar("SELECT SubjectID FROM RegMSubject WHERE CurriculumID = 3").AsInt64();
    AddStudent("602");
    const QString file = WriteRows("results.csv", {Header,
                                                   {"1", "00501", "สมชาย", "", "4", "3", "", "", ""},
                                                   {"2", "601", "ปิติ", "", "2.5", "3", "", "", ""},
                                                   {"3", "602", "ชูใจ", "", "1", "", "", "", ""},
                                                   {"4", " ", "ไม่มีรหัส", "", "1", "", "", "", ""}});
    const auto ran = Run(MisMode::Results, {file});
    EXPECT_EQ(ran.Failure, "");
    EXPECT_TRUE(RowsAre(
        Ordered,
        Transcript({{First, Thai1, 1, 8}, {First, Math, 1, 6}, {First, Thai2, 2, 0}, {upper, upperThai, 1, 5}})));
    for (const QString& line : {u"วิชา ค21101 ของปีการศึกษา 2567 ไม่มีในหลักสูตร"_qs,
                                u"รหัส 602 ไม่ได้จัดห้องเรียนในปีการศึกษา 2567 จึงไม่รู้หลักสูตรของนักเรียน และข้ามแถวนี้"_qs,
                                u"แถวที่ 5 ของแฟ้มไม่มีรหัสนักเรียน จึงข้ามแถวนี้"_qs})
        EXPECT_TRUE(HasLine(ran.Log, line)) << line.toStdString() << "\n" << ran.Log.join('\n').toStdString();

    Db.Execute("UPDATE RegTTranscript SET GradeID = 3 WHERE PersonID = :P", {{"P", upper}});
    EXPECT_EQ(Run(MisMode::Export, {file}).Failure, "");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\n2,601,ปิติ,,1.5,3,,,\n"));
}

// A stored code that begins with an apostrophe is no number: 503 finds nobody, and its class room in the upper
// secondary curriculum (3) gives no row its subjects.
TEST_P(Results, AStoredCodeWithAnApostropheFindsNobody)
{
    const qint64 quoted = AddStudent("'503");
    Db.Insert("RegTClassRoom", {{"PersonID", quoted}, {"AcademicYear", 2567}, {"ClassID", 13}, {"RoomID", 1}});
    const QString file = WriteRows(
        "results.csv",
        {Header, {"1", "503", "ไม่มีตัว", "", "4", "", "", "", ""}, {"2", "501", "สมชาย", "", "4", "", "", "", ""}});
    EXPECT_EQ(Run(MisMode::Results, {file}).Failure, "");
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 8}, {First, Math, 1, 0}, {First, Thai2, 2, 0}})));
}

// A lookup of the grades that fails writes no grade over a stored one: the run stops, says why, and keeps what was
// stored.
TEST_P(Results, AGradeLookupThatFailsLeavesTheStoredGrades)
{
    Grade(First, Thai1, 1, 8);
    const QString file = WriteRows("results.csv", {Header, {"1", "00501", "สมชาย", "", "2", "", "", "", ""}});
    Db.ExecuteScript("ALTER TABLE RegBGrade RENAME TO RegBGradeGone");
    const auto ran = Run(MisMode::Results, {file});
    EXPECT_NE(ran.Failure, "");
    EXPECT_TRUE(HasLine(ran.Log, "การถ่ายโอนหยุดกลางคัน")) << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(RowsAre(Ordered, Transcript({{First, Thai1, 1, 8}})));
}

TEST_P(Results, TheExportFillsTheGradesIntoTheFileAndKeepsWhatItCannotFill)
{
    Grade(First, Thai1, 1, 8);
    Grade(First, Math, 1, 0);
    Grade(First, Thai2, 2, 7);
    const QString file = Write("export.csv", "ที่,รหัส,ชื่อ,2567 ภาคเรียนที่ 1,ท21101 ภาษาไทย,ค21101 คณิตศาสตร์,"
                                             "2567 ภาคเรียนที่ 2,ท21102 ภาษาไทย,หมายเหตุ,2567\r\n"
                                             "1,'00501,\"ใจดี, สมชาย\",ม.1/1,,เดิม,,,\"ย้าย \"\"ด่วน\"\"\",\r\n"
                                             "2,502,มานี,ม.1/1,,,,,ก𝑥,\r\n"
                                             "3,12a,ผิด,,,,,,,\r\n");
    const auto ran = Run(MisMode::Export, {file});
    EXPECT_EQ(ran.Failure, "");
    EXPECT_EQ(ran.Log.value(0), "1: กำลังส่งออกแฟ้มผลการเรียน");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Grade 0 is "-", which leaves the cell as the file had it; the fourth column's texts, and the header's words
    // from the fifth on, stand between quotes, and so does whatever holds a comma or a quote.
    EXPECT_EQ(written.readAll(),
              QByteArray("\xef\xbb\xbf") +
                  "ที่,รหัส,ชื่อ,2567 ภาคเรียนที่ 1,\"ท21101 ภาษาไทย\",\"ค21101 คณิตศาสตร์\",\"2567 ภาคเรียนที่ 2\","
                  "\"ท21102 ภาษาไทย\",\"หมายเหตุ\",2567\n"
                  "1,'00501,\"ใจดี, สมชาย\",\"ม.1/1\",4,เดิม,,3.5,\"ย้าย \"\"ด่วน\"\"\",\n"
                  "2,502,มานี,\"ม.1/1\",,,,,ก𝑥,\n"
                  "3,12a,ผิด,,,,,,,\n"
                  "\r\n");
    EXPECT_EQ(Count("RegTTranscript"), 3) << "the export writes nothing into the database";
}

// A file that cannot be written again, on a disk that is full: the run says so in Thai, where and why, and fails, and
// the file is as it was.
TEST_P(Results, AnExportThatCannotBeSavedFailsAndLeavesTheFile)
{
    ON_SMALL_DISK(disk, 64);
    const QByteArray content = "ที่,รหัส,ชื่อ,2567 ภาคเรียนที่ 1,ท21101 ภาษาไทย\n1,00501,สมชาย,,\n" + QByteArray(5000, ' ');
    const QString file = disk + "/ผลการเรียน.csv";
    {
        QFile school(file);
        ASSERT_TRUE(school.open(QIODevice::WriteOnly));
        ASSERT_EQ(school.write(content), content.size());
    }
    test::FillDisk(disk, 0);
    const auto ran = Run(MisMode::Export, {file});
    EXPECT_NE(ran.Failure, "");
    EXPECT_TRUE(HasLine(ran.Log, "บันทึกผลการเรียนลงแฟ้ม ผลการเรียน.csv ในโฟลเดอร์ " + disk + " ไม่ได้ แฟ้มเดิมยังอยู่ครบ"))
        << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(HasLine(ran.Log, "(No space left on device)")) << ran.Log.join('\n').toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), content);
    EXPECT_NE(ran.Status, "การโอนสิ้นสุด");
}

ON_BOTH_ENGINES(Results);

} // namespace
} // namespace pelorin
