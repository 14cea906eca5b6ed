#include "MisTest.h"

#include "platform/base/Windows874.h"
#include "support/HeldYears.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

// A line of the system's student file: its 36 columns, the cells given by their number and the rest empty.
QStringList Student(std::initializer_list<std::pair<int, QString>> cells)
{
    QStringList line(36);
    for (const auto& [column, text] : cells)
        line[column] = text;
    return line;
}

QStringList Header()
{
    QStringList header;
    for (int column = 0; column < 36; ++column)
        header << QString("ช่อง %1").arg(column);
    return header;
}

using RecordSteps = MisTest;

TEST_P(RecordSteps, AStudentFileGivesEachStudentHisRecordsAndASecondRunChangesNoRowCount)
{
    const QString file =
        WriteRows("students.csv", {Header(),
                                   Student({{0, "1"},
                                            {1, "'123"},
                                            {2, "ด.ช."},
                                            {3, "สมชาย"},
                                            {4, "ใจดี"},
                                            {5, "ม.5"},
                                            {6, "3"},
                                            {7, "1-2345-67890-12-3"},
                                            {8, "ช"},
                                            {9, "15/5/2553"},
                                            {12, "พุทธ"},
                                            {13, "ไทย"},
                                            {14, "ab"},
                                            {16, "12/3"},
                                            {17, "4"},
                                            {18, "ราชดำเนิน"},
                                            {19, "เสาชิงช้า"},
                                            {20, "พระนคร"},
                                            {21, "กรุงเทพมหานคร"},
                                            {22, "10200"},
                                            {23, "021234567"},
                                            {25, "99"},
                                            {28, "ไม่มีตำบลนี้"},
                                            {29, "ดุสิต"},
                                            {30, "กรุงเทพมหานคร"},
                                            {33, "สมศักดิ์ ใจดี"},
                                            {34, "สมศรี"},
                                            {35, "สมศักดิ์ ใจดี"}}),
                                   Student({{0, "2"},
                                            {1, "124"},
                                            {2, "เด็กหญิง"},
                                            {3, "มาลี"},
                                            {4, "ดีมาก"},
                                            {5, "ป.2"},
                                            {8, "F."},
                                            {9, "31/02/2567"},
                                            {34, "มาลัย ดีมาก ยิ่ง"},
                                            {35, "ป้า ใจดี"}}),
                                   Student({{0, "3"}, {3, "ไม่มีรหัส"}}), Student({{0, "4"}, {1, "12a"}, {3, "รหัสผิด"}})});

    const auto ran = Run(MisMode::Records, {file});
    EXPECT_EQ(ran.Failure, "");
    EXPECT_EQ(ran.Status, "การโอนสิ้นสุด");
    ASSERT_EQ(ran.Log.size(), 22) << ran.Log.join('\n').toStdString();
    EXPECT_EQ(ran.Log[0], "1: กำลังโอนแฟ้มประวัติ");
    EXPECT_TRUE(ran.Log[1].startsWith("2: รหัส124 วันเกิด \"31/02/2567\" ไม่ใช่วันที่")) << ran.Log[1].toStdString();
    // The line without a code (the file's fourth) and the one whose code is no number (its fifth) are named in the
    // step of persons and traced in every later step, and each step ends with its count.
    const QString left = "แฟ้ม students.csv แถวที่ %1 ไม่ได้นำเข้า: ตรวจแถวนี้ในต้นทางแล้วโอนอีกครั้ง";
    EXPECT_EQ(ran.Log[2], "3: แถวที่ 4 ของแฟ้มไม่มีรหัสนักเรียน จึงข้ามแถวนี้: ใส่รหัสในแฟ้มแล้วโอนอีกครั้ง");
    EXPECT_EQ(ran.Log[3], "4: รหัส12a ไม่ใช่รหัสนักเรียนที่เป็นตัวเลข จึงข้ามแถวนี้: แก้รหัสในแฟ้มแล้วโอนอีกครั้ง");
    EXPECT_EQ(ran.Log[4], "5: แฟ้ม students.csv (นักเรียนหรืออาจารย์): อ่าน 4 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว");
    int number = 5;
    for (const auto& [status, table, added] :
         {std::tuple("กำลังโอนแฟ้มที่อยู่", "ที่อยู่", 2), std::tuple("กำลังโอนแฟ้มการศึกษา", "ข้อมูลการศึกษา", 2),
          std::tuple("กำลังโอนแฟ้มห้องเรียน", "ห้องเรียน", 4), std::tuple("กำลังโอนแฟ้มรายละเอียดนักเรียน", "ข้อมูลนักเรียน", 2)}) {
        const QStringList step = {QString("%1: %2").arg(number + 1).arg(status),
                                  QString("%1: %2").arg(number + 2).arg(left.arg(4)),
                                  QString("%1: %2").arg(number + 3).arg(left.arg(5)),
                                  QString("%1: แฟ้ม students.csv (%2): อ่าน 4 แถว เพิ่ม %3 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว")
                                      .arg(number + 4)
                                      .arg(table)
                                      .arg(added)};
        EXPECT_EQ(ran.Log.mid(number, 4), step);
        number += 4;
        if (QString(table) == "ห้องเรียน") {
            // Each student's year before: neither has a class room, a result or that class anywhere.
            EXPECT_EQ(ran.Log[number],
                      QString("%1: ห้องเรียนของปีการศึกษาก่อน 2567: เพิ่มปีที่ยังไม่มีห้องเรียน 2 แถว "
                              "คงห้องเรียนที่บันทึกไว้ 0 แถว ไม่เพิ่ม 0 ปีก่อนนักเรียนเข้าเรียนที่นี่ (ก่อนวัน"
                              "เข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) และไม่เพิ่ม 0 ปีที่"
                              "ชั้นนั้นบันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)")
                          .arg(number + 1));
            ++number;
        }
    }

    const Records persons = Db.Select("SELECT * FROM ComMPerson ORDER BY PersonCode");
    ASSERT_EQ(persons.size(), 2u) << "no row without a code, none whose code is no number";
    EXPECT_TRUE(persons[0].Matches({{"PersonCode", "00123"},
                                    {"PersonTypeID", 0},
                                    {"PrefixID", 0},
                                    {"FirstName", "สมชาย"},
                                    {"LastName", "ใจดี"},
                                    {"PID", "1234567890123"},
                                    {"GenderID", 0},
                                    {"BirthDate", QDate(2010, 5, 15)},
                                    {"ReligionID", 1},
                                    {"NationID", 1},
                                    {"BloodID", 3},
                                    {"LineageID", Null},
                                    {"UserID", 7}}));
    EXPECT_EQ(persons[0]["Version"].AsString().size(), 14);
    EXPECT_TRUE(persons[1].Matches({{"PersonCode", "00124"},
                                    {"PrefixID", 1},
                                    {"GenderID", 1},
                                    {"BirthDate", Null},
                                    {"NationID", Null},
                                    {"PID", Null}}));
    const Value boy = persons[0]["PersonID"], girl = persons[1]["PersonID"];

    const Record address = Db.First("SELECT * FROM ComMAddress WHERE PersonID = :P", {{"P", boy}});
    EXPECT_TRUE(address.Matches({{"HomeNo", "12/3"},
                                 {"GroupNo", 4},
                                 {"Road", "ราชดำเนิน"},
                                 {"ProvinceID", 10},
                                 {"DistrictID", 1001},
                                 {"TambonID", 100106},
                                 {"PostCode", "10200"},
                                 {"Tel", "021234567"},
                                 {"RHomeNo", "99"},
                                 {"RProvinceID", 10},
                                 {"RDistrictID", 1002},
                                 {"RTambonID", Null},
                                 {"Soi", Null},
                                 {"Mobile", Null},
                                 {"UserID", 7}}));
    const Record girlsAddress = Db.First("SELECT * FROM ComMAddress WHERE PersonID = :P", {{"P", girl}});
    EXPECT_TRUE(girlsAddress.Matches({{"HomeNo", Null}, {"ProvinceID", Null}})) << "empty cells write nothing";

    EXPECT_TRUE(RowsAre("SELECT * FROM RegTEducation ORDER BY PersonID",
                        {{{"PersonID", boy}, {"CurriculumID", 3}, {"StartDate", QDate(2024, 5, 16)}},
                         {{"PersonID", girl}, {"CurriculumID", 1}, {"StartDate", QDate(2024, 5, 16)}}}));
    // ม.5 is the second year of the upper secondary level, ป.2 the second of the primary.
    EXPECT_TRUE(RowsAre("SELECT * FROM RegTClassRoom ORDER BY PersonID, AcademicYear",
                        {{{"PersonID", boy}, {"AcademicYear", 2566}, {"ClassID", 13}, {"RoomID", 3}},
                         {{"PersonID", boy}, {"AcademicYear", 2567}, {"ClassID", 14}, {"RoomID", 3}},
                         {{"PersonID", girl}, {"AcademicYear", 2566}, {"ClassID", 4}, {"RoomID", 1}},
                         {{"PersonID", girl}, {"AcademicYear", 2567}, {"ClassID", 5}, {"RoomID", 1}}}));

    const Record family = Db.First("SELECT * FROM RegMStudent WHERE PersonID = :P", {{"P", boy}});
    EXPECT_TRUE(family.Matches({{"FatherPrefixID", 2},
                                {"FatherFirstName", "สมศักดิ์"},
                                {"FatherLastName", "ใจดี"},
                                {"MotherPrefixID", 4},
                                {"MotherFirstName", "สมศรี"},
                                {"MotherLastName", "ใจดี"},
                                {"GuardianPrefixID", 2},
                                {"GuardianFirstName", "สมศักดิ์"}}));
    const Record girlsFamily = Db.First("SELECT * FROM RegMStudent WHERE PersonID = :P", {{"P", girl}});
    EXPECT_TRUE(girlsFamily.Matches({{"FatherFirstName", Null},
                                     {"MotherFirstName", "มาลัย"},
                                     {"MotherLastName", "ดีมาก ยิ่ง"},
                                     {"GuardianFirstName", "ป้า"},
                                     {"GuardianLastName", "ใจดี"},
                                     {"GuardianPrefixID", 4}}));

    const QStringList tables = {"ComMPerson", "ComMAddress", "RegTEducation", "RegTClassRoom", "RegMStudent"};
    std::vector<int> counts;
    for (const QString& table : tables)
        counts.push_back(Count(table));
    EXPECT_EQ(Run(MisMode::Records, {file}).Status, "การโอนสิ้นสุด");
    for (size_t index = 0; index < counts.size(); ++index)
        EXPECT_EQ(Count(tables[qsizetype(index)]), counts[index]) << tables[qsizetype(index)].toStdString();
}

TEST_P(RecordSteps, PersonsAreFoundByTheNumberOfTheirCodeAndKeepWhatTheFileLeavesOut)
{
    // A prefix without a short name is what an empty prefix cell would name.
    Db.Insert("ComBPrefix", {{"PrefixID", 203}, {"PrefixName", "ดร."}, {"PrefixSName", ""}});
    const qint64 padded = Db.Insert("ComMPerson", {{"PersonTypeID", 0},
                                                   {"PersonCode", "00123"},
                                                   {"PrefixID", 1},
                                                   {"NationID", 2},
                                                   {"FirstName", "เดิม"},
                                                   {"PID", "3100100000001"}})["PersonID"]
                              .AsInt64();
    const qint64 teacher = AddStudent("00555", 1);
    // The fourth line is the first student's again, which no step reads; the fifth a new student's.
    const QString file =
        WriteRows("persons.csv", {Header(), Student({{1, "123"}, {3, ""}, {4, "ใหม่"}, {13, "ไม่มี"}}),
                                  Student({{1, "555"}, {3, "นักเรียน"}}), Student({{1, "0123"}, {3, " "}}),
                                  Student({{1, "556"}, {4, "มาใหม่"}})});

    MisChoices padding;
    padding.Files = {file};
    padding.Year = 2567;
    padding.EntryDate = QDate(2024, 5, 16);
    const auto ran = Run(padding);
    EXPECT_EQ(ran.Failure, "");
    const Record kept = Db.First("SELECT * FROM ComMPerson WHERE PersonID = :P", {{"P", padded}});
    EXPECT_TRUE(kept.Matches(
        {{"PrefixID", 1}, {"FirstName", "เดิม"}, {"LastName", "ใหม่"}, {"NationID", 2}, {"PID", "3100100000001"}}))
        << "an empty prefix or name cell keeps the stored one, a nation not found the stored nation";
    EXPECT_EQ(ran.Log.filter("เว้นช่อง").size(), 1) << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(HasLine(ran.Log, "1 แถว (แถวแรกคือแถวที่ 2 ของแฟ้ม) เว้นช่องคำนำหน้า ชื่อ หรือสกุลไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น: "
                                 "ใส่ค่าในแฟ้มถ้าจะแก้ แล้วโอนอีกครั้ง"))
        << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(Db.First("SELECT FirstName, LastName FROM ComMPerson WHERE PersonCode = '00556'")
                    .Matches({{"FirstName", ""}, {"LastName", "มาใหม่"}}))
        << "a new student has his names as the file gives them";
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonCode = '00555'").AsInt(), 2)
        << "a teacher's code is no student's";
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :P", {{"P", teacher}}), "เดิม");

    // Without padding the same students are found by the number of their codes, and keep the codes stored.
    MisChoices bare = padding;
    bare.Pad = false;
    const int before = Count("ComMPerson");
    EXPECT_EQ(Run(bare).Failure, "");
    EXPECT_EQ(Count("ComMPerson"), before);
    EXPECT_EQ(Db.Scalar("SELECT PersonCode FROM ComMPerson WHERE PersonID = :P", {{"P", padded}}), "00123");
}

// The steps after the persons find a student by the number of his code; a code that is no number, stored or written,
// finds nobody and stops nobody else from being found.
TEST_P(RecordSteps, LaterStepsMatchCodesAsNumbers)
{
    AddStudent("ABC");
    AddStudent("0");
    const qint64 student = AddStudent("0123");
    const qint64 other = AddStudent("124");
    Db.Insert("ComMAddress", {{"PersonID", other}, {"HomeNo", "เดิม"}, {"ProvinceID", 10}, {"DistrictID", 1001}});
    const QString file =
        WriteRows("codes.csv", {Header(), Student({{1, "'00123"}, {5, "ม.1"}, {16, "1"}}),
                                Student({{1, "124"}, {5, "ม"}, {16, ""}, {20, "ไม่มีอำเภอนี้"}, {19, "เสาชิงช้า"}}),
                                Student({{1, "0"}, {5, "ม.1"}, {16, "2"}})});
    MisChoices choices;
    choices.Mode = MisMode::Records;
    choices.Files = {file};
    choices.Year = 2567;
    choices.EntryDate = QDate(2024, 5, 16);
    choices.Pad = false;
    const auto ran = Run(choices);
    EXPECT_EQ(ran.Failure, "");
    EXPECT_EQ(Db.Scalar("SELECT HomeNo FROM ComMAddress WHERE PersonID = :P", {{"P", student}}), "1");
    EXPECT_EQ(Db.Scalar("SELECT ClassID FROM RegTClassRoom WHERE PersonID = :P", {{"P", student}}), 10);
    const Record kept = Db.First("SELECT * FROM ComMAddress WHERE PersonID = :P", {{"P", other}});
    EXPECT_TRUE(kept.Matches({{"HomeNo", "เดิม"}, {"ProvinceID", 10}, {"DistrictID", 1001}, {"TambonID", 100106}}))
        << "a district not found within the stored province keeps the stored one, and the tambon is found in it";
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE PersonID = :P", {{"P", other}}), 0);
    EXPECT_TRUE(HasLine(ran.Log, "รหัส124 ชั้น \"ม\" ไม่ได้ลงท้ายด้วยเลขชั้น")) << ran.Log.join('\n').toStdString();
    EXPECT_EQ(Count("ComMAddress"), 2) << "a code of zeros finds nobody";
}

// A code that several lines give ("'0301" is 301 too) is one student: the first line is stored, the others are read by
// no step, and the log names them once with every line, the header being line 1.
TEST_P(RecordSteps, ACodeGivenTwiceTakesItsFirstLineAndNamesTheOthers)
{
    const QString file = WriteRows("twice.csv", {Header(), Student({{1, "301"}, {3, "สมชาย"}, {5, "ม.1"}, {6, "1"}}),
                                                 Student({{1, "302"}, {3, "มานี"}, {5, "ม.1"}, {6, "1"}}),
                                                 Student({{1, "301"}, {3, "สมหมาย"}, {5, "ม.2"}, {6, "2"}}),
                                                 Student({{1, "'0301"}, {3, "สมปอง"}, {5, "ม.3"}, {6, "3"}})});
    const auto ran = Run(MisMode::Records, {file});
    EXPECT_EQ(ran.Failure, "");
    EXPECT_TRUE(RowsAre("SELECT PersonCode, FirstName FROM ComMPerson ORDER BY PersonCode",
                        {{{"PersonCode", "00301"}, {"FirstName", "สมชาย"}}, {{"PersonCode", "00302"}}}));
    const Value first = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '00301'");
    EXPECT_TRUE(RowsAre("SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE PersonID = " + first.AsString(),
                        {{{"AcademicYear", 2567}, {"ClassID", 10}, {"RoomID", 1}}}));
    EXPECT_EQ(ran.Log.filter("อยู่ในแฟ้ม").size(), 1) << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(HasLine(ran.Log, "รหัส301 อยู่ในแฟ้ม twice.csv 3 แถว (แถวที่ 2, 4 และ 5) จึงโอนแถวที่ 2 แถวเดียว "
                                 "ส่วนแถวที่ 4 และ 5 ไม่ได้โอน"))
        << ran.Log.join('\n').toStdString();
    // Each step reads the four lines and stores two; the repeated ones are counted without a line of their own.
    EXPECT_TRUE(HasLine(ran.Log, "อ่าน 4 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว")) << ran.Log.join('\n').toStdString();
    EXPECT_FALSE(HasLine(ran.Log, "ไม่ได้นำเข้า: ตรวจแถวนี้")) << ran.Log.join('\n').toStdString();
}

// Classes as schools write them, and as they mistype them: a class the school has, with its room after a "/", is
// placed; a class it has not (ม.7 would be class 16, ป.7 is no primary class, ม.12 is no class of one digit) places
// nobody, and its line says so in each step. A line of more cells than the header has its cells moved along, the
// cell it pushed out empty, and is read by no step; values that cannot be read are named, the rest of the line stored.
TEST_P(RecordSteps, ALineThatCannotBePlacedIsToldAndPlacesNobody)
{
    QStringList overlong = Student({{1, "205"}, {3, "สมศรี"}, {4, "ใจดี"}, {5, "ม.1"}, {6, "1"}});
    overlong[3] = "สมศรี, ใจดี";
    QString text = Header().join(',') + "\r\n";
    for (const QStringList& line :
         {Student({{1, "201"}, {3, "เจ็ด"}, {5, "ม.7"}, {6, "1"}}), Student({{1, "202"}, {3, "ประถมเจ็ด"}, {5, "ป.7"}}),
          Student({{1, "203"}, {3, "หกสอง"}, {5, "ม.6/2"}}),
          Student({{1, "204"}, {2, "ด.ช"}, {3, "สิบสอง"}, {5, "ม.12"}, {7, "1-2345-67890-12"}, {8, "x"}, {14, "C"}}),
          Student({{1, "206"}, {3, "สี่"}, {5, "ม.๔"}, {6, "๒"}}),
          Student({{1, "207"}, {3, "ห้อง"}, {5, "ม.2"}, {6, "ห้อง 2"}})})
        text += line.join(',') + "\r\n";
    text += overlong.join(',') + "\r\n";
    const auto ran = Run(MisMode::Records, {Write("classes.csv", text.toUtf8())});
    EXPECT_EQ(ran.Failure, "");
    const QString log = ran.Log.join('\n');
    for (const QString& line :
         {u"รหัส201 ชั้น \"ม.7\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกประวัติการศึกษา"_qs,
          u"รหัส201 ชั้น \"ม.7\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกห้องเรียน"_qs,
          u"รหัส202 ชั้น \"ป.7\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกห้องเรียน"_qs,
          u"รหัส204 ชั้น \"ม.12\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกห้องเรียน: ใช้ เช่น ป.6 หรือ ม.3"_qs,
          // A room that is no number is the room to mend, and the line says so.
          u"รหัส207 ชั้น \"ม.2\" ห้อง \"ห้อง 2\" ไม่ใช่เลขห้อง จึงไม่ได้บันทึกห้องเรียน: ใส่เลขห้อง เช่น 1 หรือ 2"_qs,
          u"รหัส204 เลขประจำตัวประชาชน \"1-2345-67890-12\" ไม่ใช่เลข 13 หลัก จึงไม่ได้บันทึกเลขประจำตัวประชาชน"_qs,
          u"รหัส204 เพศ \"x\" ไม่ใช่เพศที่อ่านได้ จึงไม่ได้บันทึกเพศ"_qs,
          u"รหัส204 คำนำหน้า \"ด.ช\" ไม่มีในข้อมูลพื้นฐาน จึงไม่ได้บันทึกคำนำหน้า"_qs,
          u"รหัส204 หมู่เลือด \"C\" ไม่มีในข้อมูลพื้นฐาน จึงไม่ได้บันทึกหมู่เลือด"_qs,
          u"แถวที่ 8 ของแฟ้ม classes.csv (รหัส205) มี 37 ช่อง มากกว่า 36 ช่องของหัวตาราง"_qs})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_TRUE(RowsAre("SELECT * FROM ComMPerson ORDER BY PersonCode", {{{"PersonCode", "00201"}},
                                                                         {{"PersonCode", "00202"}},
                                                                         {{"PersonCode", "00203"}},
                                                                         {{"PersonCode", "00204"},
                                                                          {"FirstName", "สิบสอง"},
                                                                          {"PrefixID", Null},
                                                                          {"PID", Null},
                                                                          {"GenderID", Null},
                                                                          {"BloodID", Null}},
                                                                         {{"PersonCode", "00206"}},
                                                                         {{"PersonCode", "00207"}}}))
        << "the line of 37 cells adds nobody";
    // ม.6 is the third year of the upper secondary level, in room 2 as the class cell says.
    const Value six = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '00203'");
    // ม.๔ in room ๒ is ม.4, the first year of its level, in room 2.
    const Value four = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '00206'");
    EXPECT_TRUE(
        RowsAre("SELECT PersonID, AcademicYear, ClassID, RoomID FROM RegTClassRoom ORDER BY AcademicYear, PersonID",
                {{{"PersonID", six}, {"AcademicYear", 2565}, {"ClassID", 13}, {"RoomID", 2}},
                 {{"PersonID", six}, {"AcademicYear", 2566}, {"ClassID", 14}, {"RoomID", 2}},
                 {{"PersonID", six}, {"AcademicYear", 2567}, {"ClassID", 15}, {"RoomID", 2}},
                 {{"PersonID", four}, {"AcademicYear", 2567}, {"ClassID", 13}, {"RoomID", 2}}}));
    // A room that is no number still says the curriculum of the class.
    const Value room = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '00207'");
    EXPECT_TRUE(RowsAre("SELECT PersonID, CurriculumID FROM RegTEducation ORDER BY PersonID",
                        {{{"PersonID", six}, {"CurriculumID", 3}},
                         {{"PersonID", four}, {"CurriculumID", 3}},
                         {{"PersonID", room}, {"CurriculumID", 2}}}));
}

// A file saved without its header: the first line is read as the header, and the log names the student on it.
TEST_P(RecordSteps, AFileWithoutItsHeaderNamesTheStudentOfItsFirstLine)
{
    const QString file =
        WriteRows("noheader.csv", {Student({{1, "301"}, {3, "แรก"}}), Student({{1, "302"}, {3, "สอง"}})});
    const auto ran = Run(MisMode::Records, {file});
    EXPECT_TRUE(HasLine(ran.Log, "บรรทัดแรกของแฟ้ม noheader.csv เป็นนักเรียนรหัส301 ไม่ใช่หัวตาราง จึงไม่ได้โอนบรรทัดนั้น"))
        << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(
        RowsAre("SELECT PersonCode, FirstName FROM ComMPerson", {{{"PersonCode", "00302"}, {"FirstName", "สอง"}}}));
}

// A file as schools keep them: codes with and without their zeros and with blanks around them, lines ended with
// CRLF, saved as UTF-8 with and without its mark and as Windows-874. Each line lands on one student in every step:
// 310 on the stored 0310, the codes with blanks on new students whose codes have no blank in them; and a file saved
// again in another form finds the same students and adds nobody.
TEST_P(RecordSteps, EachLineLandsOnOneStudentWhateverTheFileWritesAroundItsCode)
{
    const qint64 stored = AddStudent("0310");
    QString text = Header().join(',') + "\r\n";
    const auto line = [&](const QString& code, const QString& name, const QString& room, const QString& home) {
        QStringList cells(36);
        cells[1] = code;
        cells[3] = name;
        cells[5] = "ม.1";
        cells[6] = room;
        cells[16] = home;
        cells[33] = "พ่อ" + name + " ใจดี";
        text += cells.join(',') + "\r\n";
    };
    line("310", "สมชาย", "2", "10/1");
    line(" 742", "มานี", "3", "11/2");
    line("'743 ", "ปิติ", "4", "12/3");

    const QList<std::pair<const char*, QByteArray>> forms = {
        {"utf8-mark.csv", "\xef\xbb\xbf" + text.toUtf8()},
        {"utf8.csv", text.toUtf8()},
        {"thai.csv", ToWindows874(text)},
    };
    for (const auto& [name, bytes] : forms) {
        SCOPED_TRACE(name);
        MisChoices choices;
        choices.Files = {Write(name, bytes)};
        choices.Year = 2567;
        choices.EntryDate = QDate(2024, 5, 16);
        const auto ran = Run(choices);
        EXPECT_EQ(ran.Failure, "") << ran.Log.join('\n').toStdString();
        EXPECT_TRUE(RowsAre("SELECT p.PersonCode, p.FirstName, a.HomeNo, c.ClassID, c.RoomID, s.FatherFirstName "
                            "FROM ComMPerson p LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID "
                            "LEFT JOIN RegTClassRoom c ON c.PersonID = p.PersonID "
                            "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID ORDER BY p.PersonCode",
                            {{{"PersonCode", "00742"},
                              {"FirstName", "มานี"},
                              {"HomeNo", "11/2"},
                              {"ClassID", 10},
                              {"RoomID", 3},
                              {"FatherFirstName", "พ่อมานี"}},
                             {{"PersonCode", "00743"},
                              {"FirstName", "ปิติ"},
                              {"HomeNo", "12/3"},
                              {"ClassID", 10},
                              {"RoomID", 4},
                              {"FatherFirstName", "พ่อปิติ"}},
                             {{"PersonCode", "0310"},
                              {"FirstName", "สมชาย"},
                              {"HomeNo", "10/1"},
                              {"ClassID", 10},
                              {"RoomID", 2},
                              {"FatherFirstName", "พ่อสมชาย"}}}));
        EXPECT_EQ(Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '0310'"), stored);
    }
}

// Of two students whose codes stand for one number, every step takes the one stored first, and the log names both.
TEST_P(RecordSteps, ACodeThatTwoStudentsShareLandsOnTheFirstAndIsTold)
{
    const qint64 first = AddStudent("123");
    const qint64 second = AddStudent("00123");
    const QString file =
        WriteRows("shared.csv", {Header(), Student({{1, "00123"}, {3, "สมชาย"}, {5, "ม.1"}, {16, "7"}})});
    const auto ran = Run(MisMode::Records, {file});
    EXPECT_EQ(ran.Failure, "");
    EXPECT_TRUE(HasLine(ran.Log, "รหัส00123 ตรงกับนักเรียน 2 คน (รหัส 123, 00123) จึงโอนลงคนที่บันทึกไว้ก่อน รหัส 123"))
        << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(RowsAre("SELECT p.PersonID, p.FirstName, a.HomeNo, c.ClassID FROM ComMPerson p "
                        "LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID "
                        "LEFT JOIN RegTClassRoom c ON c.PersonID = p.PersonID ORDER BY p.PersonID",
                        {{{"PersonID", first}, {"FirstName", "สมชาย"}, {"HomeNo", "7"}, {"ClassID", 10}},
                         {{"PersonID", second}, {"FirstName", "เดิม"}, {"HomeNo", Null}, {"ClassID", Null}}}));
}

// This year's file writes this year as it says, and of the years before only what the school lacks: the student who
// was away keeps his classes, the transfer his former school's years, the repeater both his years of ป.3 and the
// student who moved rooms his rooms. Entry dates that are stored stay; stored family names and prefixes stay where
// the file gives none, and the file's names lose the blanks around them.
TEST_P(RecordSteps, ThisYearsFileKeepsTheEarlierYearsEntryDatesAndFamilyThatTheSchoolHolds)
{
    const HeldYears held(Db);
    const HeldYears::Rows before = HeldYears::Read(Db);
    const QString file = WriteRows(
        "held.csv",
        {Header(),
         Student({{1, "10101"},
                  {2, "เด็กชาย"},
                  {3, "สมชาย"},
                  {4, "ใจดี"},
                  {5, "ป.6"},
                  {6, "1"},
                  {33, "สมศักดิ์"},
                  {34, "สมศรี"},
                  {35, " สมศักดิ์  ใจดี "}}),
         Student({{1, "10102"}, {2, "เด็กชาย"}, {3, "ปิติ"}, {4, "ย้ายมา"}, {5, "ม.3"}, {6, "2"}, {33, "มานพ ดีงาม"}}),
         Student({{1, "10103"}, {2, "เด็กหญิง"}, {3, "มานี"}, {4, "ซ้ำชั้น"}, {5, "ป.4"}, {6, "1"}}),
         Student({{1, "10104"}, {2, "เด็กชาย"}, {3, "ชูใจ"}, {4, "ย้ายห้อง"}, {5, "ป.3"}, {6, "2"}, {33, "ประยุทธ  รักดี"}}),
         Student({{1, "10105"}, {2, "เด็กหญิง"}, {3, "วีณา"}, {4, "มาใหม่"}, {5, "ป.2"}, {6, "1"}}),
         Student({{1, "10106"}, {2, "เด็กชาย"}, {3, "ก้อง"}, {4, "ย้ายเข้า"}, {5, "ป.6"}, {6, "1"}})});
    MisChoices choices;
    choices.Files = {file};
    choices.Year = HeldYears::Year;
    const QDate entry(2026, 5, 16);
    choices.EntryDate = entry;
    const auto ran = Run(choices);
    ASSERT_EQ(ran.Failure, "") << ran.Log.join('\n').toStdString();

    EXPECT_TRUE(HeldYears::Changed(
        before, HeldYears::Read(Db),
        {// The away student's ป.5 is 2567's; 2568 is no class of his, and nothing before it changes.
         HeldYears::Placement(held.Away, 2569, 9, 1),
         // The transfer's ม.1 and ม.2 are his former school's, whose results stand in 2567 and 2568.
         HeldYears::Placement(held.Transfer, 2569, 12, 2), HeldYears::Placement(held.Repeater, 2569, 7, 1),
         // This year's room is the file's, the number in it kept.
         HeldYears::Placement(held.Mover, 2569, 6, 2, "7"), HeldYears::Placement(held.Newcomer, 2569, 5, 1),
         HeldYears::Placement(held.Newcomer, 2568, 4, 1),
         // The entrant was elsewhere before his day of entry in 2568.
         HeldYears::Placement(held.Entrant, 2569, 9, 1),
         // The day of entry goes only where none is: the transfer's empty one, and the new rows.
         HeldYears::Education(held.Transfer, 2, entry, "โรงเรียนวัดเดิม"), HeldYears::Education(held.Mover, 1, entry),
         HeldYears::Education(held.Newcomer, 1, entry),
         // One word keeps the stored family name, a stored prefix stays, and the guardian who is the father has his.
         HeldYears::Family(held.Away, {"200", "สมศักดิ์", "ใจดี", "3", "สมศรี", "มีสุข", "200", "สมศักดิ์", "ใจดี"}),
         HeldYears::Family(held.Transfer, {"2", "มานพ", "ดีงาม", "4", "NULL", "NULL", "4", "NULL", "NULL"}),
         HeldYears::Family(held.Repeater, {"2", "NULL", "NULL", "4", "NULL", "NULL", "2", "NULL", "NULL"}),
         HeldYears::Family(held.Mover, {"2", "ประยุทธ", "รักดี", "4", "NULL", "NULL", "4", "NULL", "NULL"}),
         HeldYears::Family(held.Newcomer, {"2", "NULL", "NULL", "4", "NULL", "NULL", "2", "NULL", "NULL"}),
         HeldYears::Family(held.Entrant, {"2", "NULL", "NULL", "4", "NULL", "NULL", "2", "NULL", "NULL"})}));

    const QString log = ran.Log.join('\n');
    for (const QString& line :
         {u"แฟ้ม held.csv (ข้อมูลการศึกษา): อ่าน 6 แถว เพิ่ม 2 แถว แก้ไข 1 แถว คงเดิม 3 แถว ไม่ได้จัดเก็บ 0 แถว"_qs,
          u"แฟ้ม held.csv (ห้องเรียน): อ่าน 6 แถว เพิ่ม 6 แถว แก้ไข 1 แถว คงเดิม 10 แถว ไม่ได้จัดเก็บ 0 แถว"_qs,
          // Kept: the away student's 2564 to 2567, the repeater's three years, the mover's two, the entrant's 2568.
          // Before entering: the transfer's 2568 and 2567, the entrant's 2567 to 2564.
          u"ห้องเรียนของปีการศึกษาก่อน 2569: เพิ่มปีที่ยังไม่มีห้องเรียน 1 แถว คงห้องเรียนที่บันทึกไว้ 10 แถว ไม่เพิ่ม 6 ปีก่อน"
          "นักเรียนเข้าเรียนที่นี่ (ก่อนวันเข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) และไม่เพิ่ม 1 ปีที่ชั้นนั้น"
          "บันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)"_qs})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains("ไม่ได้นำเข้า")) << log.toStdString();

    // The same file again changes nothing more, the newcomer's ป.1 now kept too.
    const HeldYears::Rows once = HeldYears::Read(Db);
    EXPECT_EQ(Run(choices).Failure, "");
    EXPECT_TRUE(HeldYears::Changed(once, HeldYears::Read(Db), {}));
}

// A school that holds a student's last years only: once a stored year shows that he was away or repeated a class, the
// years before it are no longer the classes that this year's class implies, and none of them is filled. The one who
// was away in 2568 was ป.4 in 2566, so 2565 and 2564 are not ป.3 and ป.2; the repeater was ป.2 in 2566, not ป.1.
TEST_P(RecordSteps, AStoredYearThatShowsARepeatOrAnAbsenceFillsNoYearBeforeIt)
{
    const qint64 away = AddStudent("201");
    Db.Insert("RegTClassRoom", {{"PersonID", away}, {"AcademicYear", 2566}, {"ClassID", 7}, {"RoomID", 1}});
    Db.Insert("RegTClassRoom", {{"PersonID", away}, {"AcademicYear", 2567}, {"ClassID", 8}, {"RoomID", 1}});
    Db.Insert("RegTEducation", {{"PersonID", away}, {"CurriculumID", 1}, {"StartDate", QDate(2020, 5, 16)}});
    const qint64 repeater = AddStudent("202");
    Db.Insert("RegTClassRoom", {{"PersonID", repeater}, {"AcademicYear", 2567}, {"ClassID", 6}, {"RoomID", 1}});
    Db.Insert("RegTClassRoom", {{"PersonID", repeater}, {"AcademicYear", 2568}, {"ClassID", 6}, {"RoomID", 2}});
    Db.Insert("RegTEducation", {{"PersonID", repeater}, {"CurriculumID", 1}, {"StartDate", QDate(2022, 5, 16)}});
    const QString file = WriteRows("last.csv", {Header(), Student({{1, "201"}, {5, "ป.6"}, {6, "1"}}),
                                                Student({{1, "202"}, {5, "ป.4"}, {6, "2"}})});
    MisChoices choices;
    choices.Files = {file};
    choices.Year = 2569;
    choices.EntryDate = QDate(2026, 5, 16);
    const auto ran = Run(choices);
    ASSERT_EQ(ran.Failure, "") << ran.Log.join('\n').toStdString();

    EXPECT_TRUE(
        RowsAre("SELECT PersonID, AcademicYear, ClassID, RoomID FROM RegTClassRoom ORDER BY PersonID, AcademicYear",
                {{{"PersonID", away}, {"AcademicYear", 2566}, {"ClassID", 7}, {"RoomID", 1}},
                 {{"PersonID", away}, {"AcademicYear", 2567}, {"ClassID", 8}, {"RoomID", 1}},
                 {{"PersonID", away}, {"AcademicYear", 2569}, {"ClassID", 9}, {"RoomID", 1}},
                 {{"PersonID", repeater}, {"AcademicYear", 2567}, {"ClassID", 6}, {"RoomID", 1}},
                 {{"PersonID", repeater}, {"AcademicYear", 2568}, {"ClassID", 6}, {"RoomID", 2}},
                 {{"PersonID", repeater}, {"AcademicYear", 2569}, {"ClassID", 7}, {"RoomID", 2}}}));
    // Not filled: the away student's 2568, 2565 and 2564, the repeater's 2566.
    EXPECT_TRUE(HasLine(
        ran.Log, "ห้องเรียนของปีการศึกษาก่อน 2569: เพิ่มปีที่ยังไม่มีห้องเรียน 0 แถว คงห้องเรียนที่บันทึกไว้ 4 แถว "
                 "ไม่เพิ่ม 0 ปีก่อนนักเรียนเข้าเรียนที่นี่ (ก่อนวันเข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) "
                 "และไม่เพิ่ม 4 ปีที่ชั้นนั้นบันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)"))
        << ran.Log.join('\n').toStdString();
}

ON_BOTH_ENGINES(RecordSteps);

} // namespace
} // namespace pelorin
