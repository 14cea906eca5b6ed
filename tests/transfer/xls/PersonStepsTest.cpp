#include "WorkbookTest.h"

#include "support/HeldYears.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::Contains;
using testing::HasSubstr;

class PersonSteps : public WorkbookTest {
protected:
    static constexpr WorkbookKind S = WorkbookKind::Student;

    /// Whether the query's rows, each its values joined by blanks, are the lines given.
    testing::AssertionResult RowsOf(const QString& sql, const QStringList& expected)
    {
        QStringList rows;
        for (const Record& row : Db.Select(sql)) {
            QStringList values;
            for (const QString& name : row.Names())
                values << row[name].AsString();
            rows << values.join(' ');
        }
        if (rows == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << rows.join(" | ").toStdString();
    }

    std::vector<QStringList> Students()
    {
        return {
            SheetRow(S, {{0, "65001"},
                         {1, "ด.ช."},
                         {2, "สมชาย"},
                         {3, "ใจดี"},
                         {4, "1-1037-00012-34-5"},
                         {5, "ช."},
                         {6, "ไทย"},
                         {7, "จีน"},
                         {8, "พุทธ"},
                         {9, "15/6/2553"},
                         {10, "ab"},
                         {11, "50010012345"},
                         {12, "99/1"},
                         {13, "5"},
                         {16, "ศรีภูมิ"},
                         {17, "เมืองเชียงใหม่"},
                         {18, "เชียงใหม่"},
                         {19, "50200"},
                         {21, "5/1"}, // no village number: only this cell is refused
                         {28, "053-123456"},
                         {30, "somchai@example.org"},
                         {31, "16/5/2566"},
                         {32, "โรงเรียนวัดเดิม"},
                         {33, "เชียงใหม่"},
                         {34, "ป.6"},
                         {35, "3.25"},
                         {36, "ม.2"},
                         {37, "3"},
                         {38, "นาย"},
                         {39, "สมศักดิ์"},
                         {40, "ใจดี"},
                         {41, "3100500123456"},
                         {42, "น.ส."},
                         {45, "310050012345"}, // twelve characters: no citizen id
                         {50, "12"},
                         {51, "345"},
                         {52, "678"}}),
            SheetRow(S, {{0, "65002"}, {2, "มานี"}, {5, "หญิง"}, {9, "31/02/2567"}, {31, "1/5/ปีนี้"}, {36, "ป.4"}}),
            SheetRow(S, {{2, "ไม่มีรหัส"}, {36, "ม.1"}}),
            SheetRow(S, {{0, "65003"}, {1, "ด.ช"}, {2, "ปิติ"}, {4, "1-1037-00012-34"}, {5, "x"}, {8, "พุทธศาสนา"}}),
        };
    }
};

TEST_P(PersonSteps, AStudentSheetWritesThePersonAddressEducationClassesAndFamily)
{
    const qint64 teacher =
        Db.Insert("ComMPerson", {{"PersonTypeID", 1}, {"PersonCode", "65002"}, {"FirstName", "ครู"}})["PersonID"]
            .AsInt64();
    Import(S, Book(S, Students()));

    const Record a = Db.First("SELECT * FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '65001'");
    EXPECT_EQ(a["PrefixID"], 0);
    EXPECT_EQ(a["FirstName"], "สมชาย");
    EXPECT_EQ(a["PID"], "1103700012345");
    EXPECT_EQ(a["GenderID"], 0);
    EXPECT_EQ(a["NationID"], 1);
    EXPECT_EQ(a["LineageID"], 2);
    EXPECT_EQ(a["ReligionID"], 1);
    EXPECT_EQ(a["BirthDate"].AsDate(), QDate(2010, 6, 15));
    EXPECT_EQ(a["BloodID"], 3);
    EXPECT_EQ(a["UserID"], 1);
    EXPECT_EQ(a["Version"].AsString().size(), 14);
    const Value id = a["PersonID"];

    const Record address = Db.First("SELECT * FROM ComMAddress WHERE PersonID = :Id", {{"Id", id}});
    EXPECT_EQ(address["RHomeCode"], "50010012345");
    EXPECT_EQ(address["RHomeNo"], "99/1");
    EXPECT_EQ(address["RGroupNo"], 5);
    EXPECT_TRUE(address["GroupNo"].IsNull());
    // The sub-district of that name in the district named, of the province named; two others bear it.
    EXPECT_EQ(address["RProvinceID"], 50);
    EXPECT_EQ(address["RDistrictID"], 5001);
    EXPECT_EQ(address["RTambonID"], 500101);
    EXPECT_EQ(address["RPostCode"], "50200");
    EXPECT_EQ(address["Tel"], "053-123456");
    EXPECT_EQ(address["Email"], "somchai@example.org");

    const Record education = Db.First("SELECT * FROM RegTEducation WHERE PersonID = :Id", {{"Id", id}});
    EXPECT_EQ(education["CurriculumID"], 2);
    EXPECT_EQ(education["StartDate"].AsDate(), QDate(2023, 5, 16));
    EXPECT_EQ(education["OldSchoolName"], "โรงเรียนวัดเดิม");
    EXPECT_EQ(education["OldSchoolProvinceID"], 50);
    EXPECT_EQ(education["OldSchoolClassID"], 9);
    EXPECT_EQ(education["OldGPA"], "3.25");
    EXPECT_EQ(education["PP1SET"], "12");
    EXPECT_EQ(education["PP4NO"], "678");

    // ม.2 in 2567: ม.2 then ม.1 the year before, in the room of the sheet.
    const Records rooms =
        Db.Select("SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE PersonID = :Id ORDER BY AcademicYear",
                  {{"Id", id}});
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]["AcademicYear"], 2566);
    EXPECT_EQ(rooms[0]["ClassID"], 10);
    EXPECT_EQ(rooms[1]["ClassID"], 11);
    EXPECT_EQ(rooms[1]["RoomID"], 3);

    const Record family = Db.First("SELECT * FROM RegMStudent WHERE PersonID = :Id", {{"Id", id}});
    EXPECT_EQ(family["FatherPrefixID"], 2);
    EXPECT_EQ(family["FatherFirstName"], "สมศักดิ์");
    EXPECT_EQ(family["FatherPID"], "3100500123456");
    EXPECT_EQ(family["MotherPrefixID"], 3);
    EXPECT_TRUE(family["MotherPID"].IsNull());

    // The second student: no birth date from a day that February lacks, no entry date from a year that is no number,
    // ป.4 with ป.3, ป.2 and ป.1 before it in room 1; the teacher of that code is left alone.
    const Record b = Db.First("SELECT * FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = '65002'");
    EXPECT_EQ(b["GenderID"], 1);
    EXPECT_TRUE(b["BirthDate"].IsNull());
    EXPECT_TRUE(
        Db.Scalar("SELECT StartDate FROM RegTEducation WHERE PersonID = :Id", {{"Id", b["PersonID"]}}).IsNull());
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE PersonID = :Id AND RoomID = 1 AND ClassID "
                        "BETWEEN 4 AND 7",
                        {{"Id", b["PersonID"]}}),
              4);
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :Id", {{"Id", teacher}}), "ครู");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 3);

    std::vector<std::string> lines;
    for (const QString& line : Progress.Lines())
        lines.push_back(line.toStdString());
    EXPECT_EQ(lines.front(), "1: กำลังโอนแฟ้มประวัติ");
    EXPECT_THAT(lines, Contains(HasSubstr("รหัส65002 วันเกิด \"31/02/2567\" ไม่ใช่วันที่")));
    EXPECT_THAT(lines, Contains(HasSubstr("รหัส65002 วันเข้าศึกษา \"1/5/ปีนี้\" ไม่ใช่วันที่")));
    EXPECT_THAT(lines, Contains(HasSubstr("GroupNo \"5/1\" ใช้ไม่ได้ จึงเว้นว่างไว้")));
    // Each row that is not all stored is named: the row without a code, and what could not be read or found.
    for (const char* line :
         {"แถว 4 ไม่มีรหัส จึงข้ามแถวนี้", "แถว 5 รหัส65003 คำนำหน้า \"ด.ช\" ไม่มีในข้อมูลพื้นฐาน บันทึกประวัตินักเรียนแล้ว",
          "แถว 5 รหัส65003 เลขประจำตัวประชาชน \"1-1037-00012-34\" ไม่ใช่เลข 13 หลัก",
          "แถว 5 รหัส65003 เพศ \"x\" ไม่ใช่เพศที่อ่านได้", "แถว 5 รหัส65003 ศาสนา \"พุทธศาสนา\" ไม่มีในข้อมูลพื้นฐาน"})
        EXPECT_THAT(lines, Contains(HasSubstr(line)));
    EXPECT_EQ(Progress.Status(), WorkbookImport::Finished);
    EXPECT_EQ(Progress.Step, 100);

    // A second run finds every row again, and an empty cell leaves what is stored.
    const std::vector<const char*> tables{"ComMPerson", "ComMAddress", "RegTEducation", "RegTClassRoom", "RegMStudent"};
    std::vector<int> counts;
    for (const char* table : tables)
        counts.push_back(Count(table));
    std::vector<QStringList> again = Students();
    again[0][2].clear();
    again[0][18].clear(); // no province: the district and sub-district are found within the one stored
    again[0][17] = "เมืองเชียงใหม่";
    again[0][16] = "สุเทพ";
    Import(S, Book(S, again, "again.xls"));
    for (size_t at = 0; at < tables.size(); ++at)
        EXPECT_EQ(Count(tables[at]), counts[at]) << tables[at];
    EXPECT_EQ(Db.Scalar("SELECT RTambonID FROM ComMAddress WHERE PersonID = :Id", {{"Id", id}}), 500108);
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :Id", {{"Id", id}}), "สมชาย")
        << "an empty name cell keeps the stored name";
}

TEST_P(PersonSteps, ATeacherSheetWritesPersonsAndAddressesOnly)
{
    const qint64 student = Student("T01");
    Import(WorkbookKind::Teacher,
           Book(WorkbookKind::Teacher,
                {SheetRow(WorkbookKind::Teacher,
                          {{0, "T01"}, {1, "นาง"}, {2, "สุดา"}, {9, "15/06/ปีนี้"}, {29, "0812345678"}})}));
    const Record teacher = Db.First("SELECT * FROM ComMPerson WHERE PersonTypeID = 1");
    EXPECT_EQ(teacher["PersonCode"], "T01");
    EXPECT_EQ(teacher["PrefixID"], 4);
    // A year that is no number gives no birth date, never one in the year 0.
    EXPECT_TRUE(teacher["BirthDate"].IsNull());
    EXPECT_EQ(Db.Scalar("SELECT Mobile FROM ComMAddress WHERE PersonID = :Id", {{"Id", teacher["PersonID"]}}),
              "0812345678");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMAddress WHERE PersonID = :Id", {{"Id", student}}), 0);
    EXPECT_EQ(Count("RegTEducation"), 0);
    EXPECT_EQ(
        Progress.Lines(),
        (QStringList{"1: กำลังโอนแฟ้มประวัติ",
                     "2: แถว 2 รหัสT01 วันเกิด \"15/06/ปีนี้\" ไม่ใช่วันที่ (วัน/เดือน/ปี) บันทึกประวัติอาจารย์แล้ว แต่วันเกิดคงเดิม "
                     "(ว่างไว้ถ้ายังไม่มี) ให้แก้วันที่ในแฟ้มแล้วถ่ายโอนอีกครั้ง",
                     "3: แฟ้ม book.xls (นักเรียนหรืออาจารย์): อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
                     "4: กำลังโอนแฟ้มที่อยู่", "5: แฟ้ม book.xls (ที่อยู่): อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"}));
}

// A code typed with blanks around it is the same student's, in every step.
TEST_P(PersonSteps, ACodeWithBlanksAroundItFindsTheSameStudent)
{
    Import(S, Book(S, {SheetRow(S, {{0, "65010"}, {2, "เดิม"}, {36, "ม.1"}})}));
    Import(S, Book(S, {SheetRow(S, {{0, " 65010 "}, {2, "ใหม่"}, {28, "053-000000"}, {36, "ม.2"}})}, "again.xls"));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), 1);
    const Record student = Db.First("SELECT * FROM ComMPerson");
    EXPECT_EQ(student["PersonCode"], "65010");
    EXPECT_EQ(student["FirstName"], "ใหม่");
    EXPECT_EQ(Db.Scalar("SELECT Tel FROM ComMAddress WHERE PersonID = :Id", {{"Id", student["PersonID"]}}),
              "053-000000");
    EXPECT_EQ(Db.Scalar("SELECT ClassID FROM RegTClassRoom WHERE PersonID = :Id AND AcademicYear = 2567",
                        {{"Id", student["PersonID"]}}),
              11);
}

// A sheet of students refuses a code that is no number, as a teacher's (T001) is, and a code that two rows give takes
// its first row: each is named once, the sheet's titles being row 1, and no step reads those rows.
TEST_P(PersonSteps, ATeachersCodeIsNoStudentAndACodeGivenTwiceTakesItsFirstRow)
{
    Db.Insert("ComMPerson", {{"PersonTypeID", 1}, {"PersonCode", "T001"}, {"FirstName", "ครูสมใจ"}});
    Import(S, Book(S, {SheetRow(S, {{0, "65020"}, {2, "สมชาย"}, {36, "ม.1"}}),
                       SheetRow(S, {{0, "T001"}, {2, "สมใจ"}, {36, "ม.1"}}),
                       SheetRow(S, {{0, "65021"}, {2, "มานี"}, {36, "ม.1"}}),
                       SheetRow(S, {{0, "65020"}, {2, "สมหมาย"}, {36, "ม.2"}})}));
    EXPECT_TRUE(RowsOf("SELECT PersonTypeID, PersonCode, FirstName FROM ComMPerson ORDER BY PersonTypeID, PersonCode",
                       {"0 65020 สมชาย", "0 65021 มานี", "1 T001 ครูสมใจ"}));
    EXPECT_EQ(Db.Scalar("SELECT ClassID FROM RegTClassRoom r JOIN ComMPerson p ON p.PersonID = r.PersonID "
                        "WHERE p.PersonCode = '65020' AND r.AcademicYear = 2567"),
              10);
    const QStringList lines = Progress.Lines();
    for (const QString& line : {u"แถว 3 รหัสT001 ไม่ใช่รหัสนักเรียนที่เป็นตัวเลข (เป็นรหัสของอาจารย์) จึงข้ามแถวนี้"_qs,
                                u"รหัส65020 อยู่ในแฟ้ม book.xls 2 แถว (แถว 2 และ 5) จึงโอนแถว 2 แถวเดียว ส่วนแถว 5 ไม่ได้โอน"_qs,
                                u"แฟ้ม book.xls (นักเรียนหรืออาจารย์): อ่าน 4 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว"_qs})
        EXPECT_EQ(lines.filter(line).size(), 1) << line.toStdString() << "\n" << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter("ไม่ได้นำเข้า").size(), 0) << lines.join('\n').toStdString();
}

// A newcomer's line that gives his last class at his former school and no day of entry: his years up to that class
// were the former school's, and none of them is placed here. ม.6 of 2569 after ม.5 there is 2569 alone; after ม.3
// there, ม.4 and ม.5 of 2567 and 2568 are this school's.
TEST_P(PersonSteps, ANewcomersFormerClassBoundsHisEarlierYears)
{
    Import(
        S,
        Book(S, {SheetRow(S, {{0, "65030"}, {2, "มาใหม่"}, {32, "โรงเรียนเดิม"}, {34, "ม.5"}, {36, "ม.6"}, {37, "1"}}),
                 SheetRow(S, {{0, "65031"}, {2, "มาก่อน"}, {32, "โรงเรียนเดิม"}, {34, "ม.3"}, {36, "ม.6"}, {37, "1"}})}),
        2569);
    EXPECT_TRUE(RowsOf("SELECT p.PersonCode, r.AcademicYear, r.ClassID FROM RegTClassRoom r JOIN ComMPerson p ON "
                       "p.PersonID = r.PersonID ORDER BY p.PersonCode, r.AcademicYear",
                       {"65030 2569 15", "65031 2567 13", "65031 2568 14", "65031 2569 15"}));
    EXPECT_EQ(Db.Scalar("SELECT e.OldSchoolClassID FROM RegTEducation e JOIN ComMPerson p ON p.PersonID = e.PersonID "
                        "WHERE p.PersonCode = '65030'"),
              14);
    EXPECT_EQ(Progress.Lines()
                  .filter("ห้องเรียนของปีการศึกษาก่อน 2569: เพิ่มปีที่ยังไม่มีห้องเรียน 2 แถว "
                          "คงห้องเรียนที่บันทึกไว้ 0 แถว ไม่เพิ่ม 2 ปีก่อนนักเรียนเข้าเรียนที่นี่")
                  .size(),
              1)
        << Progress.Lines().join('\n').toStdString();
}

TEST_P(PersonSteps, AFileThatIsNoWorkbookEndsTheRunWithAMessageAndWritesNothing)
{
    const QString path = Folder.filePath("list.xls");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("รหัส,ชื่อ\n65001,สมชาย\n");
    file.close();
    EXPECT_THROW(Import(S, path), Abort);
    EXPECT_EQ(Progress.Status(), WorkbookImport::Unreadable);
    ASSERT_EQ(Progress.Lines().size(), 1);
    EXPECT_THAT(Progress.Lines()[0].toStdString(), HasSubstr("1: อ่านแฟ้ม list.xls ไม่ได้"));
    EXPECT_EQ(Count("ComMPerson"), 0);
}

TEST_P(PersonSteps, AClassWithItsRoomPlacesTheStudentAndAClassTheSchoolLacksPlacesNobodyWithALine)
{
    struct Case {
        const char* Code;
        const char* Class;
        const char* Room;
        std::vector<int> Classes; // from the year chosen back, all in one room
        int RoomId;
        std::optional<int> Curriculum;
        const char* Line; // what the log says of the row's sheet row, if anything
    };
    const Case cases[] = {
        {"71", "ม.6/1", "", {15, 14, 13}, 1, 3, nullptr},
        {"72", "ม.5 / 2", "2", {14, 13}, 2, 3, nullptr},
        {"73", "ม.4 ", "", {13}, 1, 3, nullptr},
        {"74", "ม.5/2", "3", {}, 0, 3, "แถว 5 รหัส74 ชั้น \"ม.5/2\" บอกห้อง 2 แต่คอลัมน์ห้องบอก \"3\" จึงไม่ได้บันทึกห้องเรียน"},
        {"75", "ม.7", "", {}, 0, std::nullopt, "แถว 6 รหัส75 ชั้น \"ม.7\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกห้องเรียน"},
        {"76", "มัธยม 7", "", {}, 0, std::nullopt, "แถว 7 รหัส76 ชั้น \"มัธยม 7\" ไม่มีในชั้นเรียนของโรงเรียน"},
        {"77", "ป.7", "1", {}, 0, std::nullopt, "แถว 8 รหัส77 ชั้น \"ป.7\" ไม่มีในชั้นเรียนของโรงเรียน จึงไม่ได้บันทึกประวัติการศึกษา"},
        {"78", "ม.9/1", "", {}, 0, std::nullopt, "แถว 9 รหัส78 ชั้น \"ม.9/1\" ไม่มีในชั้นเรียนของโรงเรียน"},
        {"79", "ม.2/ก", "", {}, 0, 2, "แถว 10 รหัส79 ชั้น \"ม.2/ก\" ห้อง \"ก\" ไม่ใช่เลขห้อง"},
        // Only the last digit is a class: ม.12 is none, never ม.2.
        {"80", "ม.12", "", {}, 0, std::nullopt, "แถว 11 รหัส80 ชั้น \"ม.12\" ไม่มีในชั้นเรียนของโรงเรียน"},
        // Thai digits are the digits they are; a room is a number, blanks around it allowed, or the row places nobody.
        {"81", "ม.๖/๒", "", {15, 14, 13}, 2, 3, nullptr},
        {"82", "ม.2", "2 ", {11, 10}, 2, 2, nullptr},
        // The room is what to mend, and the line says so.
        {"83",
         "ม.2",
         "ห้อง 2",
         {},
         0,
         2,
         "แถว 14 รหัส83 ชั้น \"ม.2\" ห้อง \"ห้อง 2\" ไม่ใช่เลขห้อง จึงไม่ได้บันทึกห้องเรียน ให้แก้ห้องในแฟ้ม"},
    };
    std::vector<QStringList> rows;
    for (const Case& each : cases)
        rows.push_back(SheetRow(S, {{0, each.Code}, {2, "ชื่อ"}, {36, each.Class}, {37, each.Room}}));
    Import(S, Book(S, rows));

    std::vector<std::string> lines;
    for (const QString& line : Progress.Lines())
        lines.push_back(line.toStdString());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Class);
        const Value id = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = :Code", {{"Code", each.Code}});
        ASSERT_FALSE(id.IsNull());
        const Records rooms = Db.Select("SELECT ClassID, RoomID FROM RegTClassRoom WHERE PersonID = :Id ORDER BY "
                                        "AcademicYear DESC",
                                        {{"Id", id}});
        ASSERT_EQ(rooms.size(), each.Classes.size());
        for (size_t at = 0; at < rooms.size(); ++at) {
            EXPECT_EQ(rooms[at]["ClassID"], each.Classes[at]);
            EXPECT_EQ(rooms[at]["RoomID"], each.RoomId);
        }
        const Records education =
            Db.Select("SELECT CurriculumID FROM RegTEducation WHERE PersonID = :Id", {{"Id", id}});
        ASSERT_EQ(education.size(), each.Curriculum ? 1u : 0u);
        if (each.Curriculum) {
            EXPECT_EQ(education[0]["CurriculumID"], *each.Curriculum);
        }
        if (each.Line) {
            EXPECT_THAT(lines, Contains(HasSubstr(each.Line)));
        }
    }
    EXPECT_EQ(Progress.Status(), WorkbookImport::Finished);
}

// A sheet of code, class and room alone, this year's, into a school that holds the years before: this year is
// written as the sheet says, the earlier years only where the school lacks them, and the names stay.
TEST_P(PersonSteps, ASheetOfClassesKeepsTheEarlierYearsAndTheNamesThatTheSchoolHolds)
{
    const HeldYears held(Db);
    // A prefix without a short name is what an empty prefix cell would name.
    Db.Insert("ComBPrefix", {{"PrefixID", 203}, {"PrefixName", "ดร."}, {"PrefixSName", ""}});
    const HeldYears::Rows before = HeldYears::Read(Db);
    const auto line = [](const char* code, const char* classText, const char* room) {
        return SheetRow(S, {{0, code}, {36, classText}, {37, room}});
    };
    Import(S,
           Book(S, {line("10101", "ป.6", "1"), line("10102", "ม.3", "2"), line("10103", "ป.4", "1"),
                    line("10104", "ป.3", ""), line("10105", "ป.2", ""), line("10106", "ป.6", "1")}),
           HeldYears::Year);

    const QString none = "NULL";
    EXPECT_TRUE(HeldYears::Changed(
        before, HeldYears::Read(Db),
        {HeldYears::Placement(held.Away, 2569, 9, 1), HeldYears::Placement(held.Transfer, 2569, 12, 2),
         HeldYears::Placement(held.Repeater, 2569, 7, 1),
         // A line without a room keeps the room stored this year; a new row is in room 1.
         HeldYears::Placement(held.Mover, 2569, 6, 4, "7"), HeldYears::Placement(held.Newcomer, 2569, 5, 1),
         HeldYears::Placement(held.Newcomer, 2568, 4, 1), HeldYears::Placement(held.Entrant, 2569, 9, 1),
         // The class's curriculum gets its row, with no date that the sheet does not give.
         HeldYears::Education(held.Mover, 1, {}), HeldYears::Education(held.Newcomer, 1, {}),
         // An empty prefix cell names the prefix without a short name only where no prefix is stored.
         HeldYears::Family(held.Away, {"200", "สมศักดิ์", "ใจดี", "3", "สมศรี", "มีสุข", "203", none, none}),
         HeldYears::Family(held.Transfer, {"203", none, none, "203", none, none, "203", none, none}),
         HeldYears::Family(held.Repeater, {"203", none, none, "203", none, none, "203", none, none}),
         HeldYears::Family(held.Mover, {"203", "ประยุทธ", "รักดี", "203", none, none, "203", none, none}),
         HeldYears::Family(held.Newcomer, {"203", none, none, "203", none, none, "203", none, none}),
         HeldYears::Family(held.Entrant, {"203", none, none, "203", none, none, "203", none, none})}));

    std::vector<std::string> lines;
    for (const QString& each : Progress.Lines())
        lines.push_back(each.toStdString());
    EXPECT_THAT(lines, Contains(HasSubstr("6 แถว (แถวแรกคือแถว 2) เว้นช่องคำนำหน้า ชื่อ หรือสกุลไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น")));
    EXPECT_THAT(lines, Contains(HasSubstr(
                           "แฟ้ม book.xls (ห้องเรียน): อ่าน 6 แถว เพิ่ม 6 แถว แก้ไข 1 แถว คงเดิม 10 แถว ไม่ได้จัดเก็บ 0 แถว")));
    EXPECT_THAT(lines, Contains(HasSubstr("ห้องเรียนของปีการศึกษาก่อน 2569: เพิ่มปีที่ยังไม่มีห้องเรียน 1 แถว "
                                          "คงห้องเรียนที่บันทึกไว้ 10 แถว ไม่เพิ่ม 6 ปีก่อนนักเรียนเข้าเรียนที่นี่")));
    EXPECT_THAT(lines, testing::Not(Contains(HasSubstr("ไม่ได้นำเข้า"))));
}

// A sheet that mends addresses gives no class: the education and class-room steps pass its lines over, and refuse
// nothing; a line whose entry date cannot be stored without a class is named.
TEST_P(PersonSteps, ASheetWithoutClassesIsPassedOverByTheClassStepsAndRefusesNothing)
{
    const HeldYears held(Db);
    const int placements = Count("RegTClassRoom");
    Import(S,
           Book(S, {SheetRow(S, {{0, "10101"}, {28, "053-111111"}}), SheetRow(S, {{0, "10103"}, {28, "053-222222"}})}),
           HeldYears::Year);
    const QStringList log = Progress.Lines();
    EXPECT_EQ(log.filter("ไม่ได้จัดเก็บ 0 แถว").size(), 5) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("ไม่ได้นำเข้า").size(), 0) << log.join('\n').toStdString();
    EXPECT_EQ(Count("RegTClassRoom"), placements);
    EXPECT_EQ(Db.Scalar("SELECT Tel FROM ComMAddress WHERE PersonID = :Id", {{"Id", held.Repeater}}), "053-222222");

    Import(S, Book(S, {SheetRow(S, {{0, "10103"}, {31, "16/5/2565"}})}, "dated.xls"), HeldYears::Year);
    EXPECT_THAT(Progress.Lines().join('\n').toStdString(), HasSubstr("แถว 2 รหัส10103 ไม่มีชั้น จึงไม่ได้บันทึกประวัติการศึกษา"));
    EXPECT_EQ(Db.Scalar("SELECT StartDate FROM RegTEducation WHERE PersonID = :Id", {{"Id", held.Repeater}}).AsDate(),
              QDate(2022, 5, 16));
}

ON_BOTH_ENGINES(PersonSteps);

} // namespace
} // namespace pelorin
