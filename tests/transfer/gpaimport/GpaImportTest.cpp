#include "core/Transfer.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "support/AccessPages.h"
#include "support/StoredTables.h"
#include "support/TestDatabase.h"
#include "transfer/gpaimport/GpaDatabase.h"

#include <QDate>
#include <QFile>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::HasSubstr;

// The GPA program's database of the tests (tools/gpa/gpalayout.py fixture): three students, 1000000000001 with every
// value filled in, 1000000000002 and 1000000000003 with the gaps and oddities that the import must bear; three
// subjects of 2557 and six results, one without its year and one of a student the GPA program does not have; the
// school. The program's database holds a teacher with the third student's code.
QString FixturePath(const char* file)
{
    return QString(GPA_FIXTURES) + "/" + file;
}

constexpr const char* First = "1000000000001";
constexpr const char* Second = "1000000000002";
constexpr const char* Third = "1000000000003";

class GpaImportTest : public DatabaseTest<Content::New> {
protected:
    void SetUp() override
    {
        Db.Execute("INSERT INTO ComMPerson (PersonTypeID, PersonCode, FirstName) VALUES (1, :Code, 'ครูสมใจ')",
                   {{"Code", Third}});
    }

    /// Imports a file as the screen's run does; false when the run ended on what it could not read.
    bool Import(const QString& path)
    {
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        try {
            ImportGpaDatabase(context, path, {.UserId = 1, .AcademicYear = 2568, .TermId = 1});
            return true;
        } catch (const Abort&) {
            return false;
        }
    }

    /// The log's lines without the numbers that lead them.
    QStringList Unnumbered() const
    {
        QStringList lines = Progress.Lines();
        for (QString& line : lines)
            line = line.section(": ", 1);
        return lines;
    }

    Record Student(const char* code, const QString& table, const QString& more = {})
    {
        return Db.First(QString("SELECT t.* FROM %1 t JOIN ComMPerson p ON p.PersonID = t.PersonID "
                                "WHERE p.PersonTypeID = 0 AND p.PersonCode = :Code %2")
                            .arg(table, more),
                        {{"Code", code}});
    }
    Value StudentId(const char* code)
    {
        return Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonCode = :Code",
                         {{"Code", code}});
    }
    /// The student's class rooms, the latest year first: "2557 15 3", "-" for no room.
    QStringList Rooms(const char* code)
    {
        QStringList texts;
        for (const Record& row : Db.Select("SELECT AcademicYear, ClassID, RoomID FROM RegTClassRoom "
                                           "WHERE PersonID = :Id ORDER BY AcademicYear DESC",
                                           {{"Id", StudentId(code)}}))
            texts << QString("%1 %2 %3")
                         .arg(row["AcademicYear"].AsString(), row["ClassID"].AsString(),
                              row["RoomID"].IsNull() ? "-" : row["RoomID"].AsString());
        return texts;
    }
    std::map<QString, qint64> Counts()
    {
        std::map<QString, qint64> counts;
        for (const char* table : {"ComMPerson", "ComMAddress", "RegMStudent", "RegTEducation", "RegTClassRoom",
                                  "RegMSubject", "RegTTranscript", "ComMSchool", "RegBCause", "RegBMajor"})
            counts[table] = Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt64();
        return counts;
    }

    TransferProgress Progress;
};

TEST_P(GpaImportTest, WritesEachStudentsPersonAddressAndFamily)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb"))) << Progress.Lines().join('\n').toStdString();
    EXPECT_EQ(Progress.Status(), "การโอนสิ้นสุด");
    EXPECT_EQ(Progress.Step, 200);

    const Record first = Student(First, "ComMPerson");
    EXPECT_EQ(first["PrefixID"], 2);
    EXPECT_EQ(first["FirstName"], "สมชาย");
    EXPECT_EQ(first["LastName"], "ใจดีมาก");
    EXPECT_EQ(first["GenderID"], 0);
    EXPECT_EQ(first["PID"], "1101700012345");
    EXPECT_EQ(first["BirthDate"].AsDate(), QDate(2008, 2, 29));
    EXPECT_EQ(first["NationID"], 1);
    EXPECT_EQ(first["LineageID"], 1);
    EXPECT_EQ(first["ReligionID"], 1);
    EXPECT_EQ(first["ActiveStatus"], 1);
    EXPECT_EQ(first["UserID"], 1);
    EXPECT_EQ(first["Version"].AsString().size(), 14);

    // No citizen id: one made of the run's time and a counter, 000 for the first student without one, 001 for the
    // next. A title with an apostrophe and a nationality that the lists lack leave their columns empty; a missing
    // birth date stays missing.
    const Record second = Student(Second, "ComMPerson");
    EXPECT_TRUE(second["PrefixID"].IsNull());
    EXPECT_EQ(second["GenderID"], 1);
    EXPECT_EQ(second["PID"].AsString().size(), 13);
    EXPECT_TRUE(second["PID"].AsString().endsWith("000"));
    EXPECT_TRUE(second["BirthDate"].IsNull());
    EXPECT_TRUE(second["NationID"].IsNull());
    const Record third = Student(Third, "ComMPerson");
    EXPECT_EQ(third["GenderID"], 0);
    EXPECT_TRUE(third["PID"].AsString().endsWith("001"));
    // The teacher with the third student's code is left alone.
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonTypeID = 1"), "ครูสมใจ");

    // The student's own address is the registered house, the parent's the current address; a post code longer than its
    // column would be another's once cut, and is left out with a line. Without the student's province there is no
    // address. The parent's district, Bangkok's Dusit, is none of Samut Prakan's: that address gets no place, and a
    // line says why.
    const Record address = Student(First, "ComMAddress");
    EXPECT_EQ(address["RHomeNo"], "12/3 หมู่ 4");
    EXPECT_EQ(address["RTambonID"], 100106);
    EXPECT_EQ(address["RDistrictID"], 1001);
    EXPECT_EQ(address["RProvinceID"], 10);
    EXPECT_EQ(address["RPostCode"], "10200");
    EXPECT_EQ(address["HomeNo"], "99 ถนนสุขุมวิท");
    for (const char* place : {"TambonID", "DistrictID", "ProvinceID"})
        EXPECT_TRUE(address[place].IsNull()) << place;
    EXPECT_THAT(Unnumbered(), testing::Contains(QString("นักเรียนรหัส %1 ที่อยู่ปัจจุบัน: อำเภอ (PARENT_AMP) \"ดุสิต\" ไม่อยู่ในจังหวัด "
                                                        "\"สมุทรปราการ\" จึงคงตำบล อำเภอ และจังหวัดของที่อยู่ปัจจุบันไว้ตามเดิม "
                                                        "ให้แก้ในโปรแกรม GPA แล้วถ่ายโอนอีกครั้ง")
                                                    .arg(First)));
    EXPECT_TRUE(address["PostCode"].IsNull());
    EXPECT_EQ(address["Tel"], "081-234-5678");
    EXPECT_TRUE(Student(Second, "ComMAddress").IsBlank());
    EXPECT_TRUE(Student(Third, "ComMAddress").IsBlank());

    const Record family = Student(First, "RegMStudent");
    EXPECT_EQ(family["FatherPrefixID"], 2);
    EXPECT_EQ(family["FatherFirstName"], "สมศักดิ์");
    EXPECT_EQ(family["MotherPrefixID"], 4);
    EXPECT_EQ(family["MotherLastName"], "ใจดีมาก");
    EXPECT_EQ(family["GuardianPrefixID"], 4);
    EXPECT_EQ(family["GuardianFirstName"], "สมศรี");
    // Titles that name no prefix: the father's and the mother's default ones, none for the guardian.
    const Record unnamed = Student(Second, "RegMStudent");
    EXPECT_EQ(unnamed["FatherPrefixID"], 2);
    EXPECT_EQ(unnamed["FatherFirstName"], "สมหมาย");
    EXPECT_EQ(unnamed["MotherPrefixID"], 4);
    EXPECT_TRUE(unnamed["GuardianPrefixID"].IsNull());
}

TEST_P(GpaImportTest, WritesEachStudentsEducationAndClassRooms)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const Record first = Student(First, "RegTEducation", "AND t.CurriculumID = 3");
    EXPECT_EQ(first["MajorID"], 1);
    EXPECT_EQ(first["PP1SET"], "ชุด 12");
    EXPECT_EQ(first["PP1NO"], "0457");
    EXPECT_EQ(first["Remark"], "ย้ายมาจากต่างจังหวัด");
    EXPECT_EQ(first["ThaiScore"], 45.5);
    EXPECT_EQ(first["ScienceScore"], 28.25);
    EXPECT_EQ(first["EngScore"], 33);
    EXPECT_EQ(first["ONetGPA"], 2.75);
    EXPECT_EQ(first["StartDate"].AsDate(), QDate(2012, 5, 16));
    EXPECT_EQ(first["PermitDate"].AsDate(), QDate(2015, 3, 31));
    EXPECT_TRUE(first["EndDate"].IsNull());
    EXPECT_EQ(first["CauseID"], 3);
    EXPECT_EQ(first["OldSchoolName"], "โรงเรียนวัดสุทธิวราราม");
    EXPECT_EQ(first["OldSchoolProvinceID"], 11);
    // "ม.3/4": 9 and its last digit.
    EXPECT_EQ(first["OldSchoolClassID"], 13);
    EXPECT_EQ(first["OldGPA"], "3.45");
    EXPECT_EQ(first["CreditEarned"], "40.5");

    // A branch and a cause that the program's lists lack join them once, for both students who name them.
    const Record second = Student(Second, "RegTEducation");
    const Record third = Student(Third, "RegTEducation");
    EXPECT_EQ(Db.Scalar("SELECT MajorSName FROM RegBMajor WHERE MajorID = 7 AND MajorName = 'ศิลป์-ภาษา'"), "-");
    EXPECT_EQ(Db.Scalar("SELECT CauseName FROM RegBCause WHERE CauseID = 7"), "ย้ายตามผู้ปกครอง");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBMajor"), 7);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBCause"), 8);
    for (const Record& row : {second, third}) {
        EXPECT_EQ(row["MajorID"], 7);
        EXPECT_EQ(row["CauseID"], 7);
    }
    EXPECT_TRUE(second["MathScore"].IsNull());
    EXPECT_TRUE(second["OldSchoolProvinceID"].IsNull());
    EXPECT_EQ(second["OldSchoolClassID"], 12);
    EXPECT_EQ(second["OldGPA"], "4");
    EXPECT_EQ(third["OldSchoolClassID"], 15);

    // The year finished in class 15 and the two years before in 14 and 13; no year given is this year.
    EXPECT_EQ(Rooms(First), (QStringList{"2557 15 3", "2556 14 3", "2555 13 3"}));
    const int year = QDate::currentDate().year() + 543;
    // Rooms 3A and 300 fit no room number.
    EXPECT_EQ(Rooms(Second), (QStringList{QString("%1 15 -").arg(year), QString("%1 14 -").arg(year - 1),
                                          QString("%1 13 -").arg(year - 2)}));
    EXPECT_EQ(Rooms(Third), (QStringList{"2557 15 -", "2556 14 -", "2555 13 -"}));
}

TEST_P(GpaImportTest, WritesTheSubjectsAndEachStudentsGrades)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const auto subject = [&](const char* code) {
        return Db.First("SELECT * FROM RegMSubject WHERE CurriculumID = 3 AND AcademicYear = 2557 AND "
                        "SubjectCode = :Code",
                        {{"Code", code}});
    };
    const Record thai = subject("ท31101");
    EXPECT_EQ(thai["ReportSubjectCode"], "ท31101");
    EXPECT_EQ(thai["SubjectName"], "ภาษาไทย 1");
    EXPECT_EQ(thai["SubjectCodeEng"], "TH31101");
    EXPECT_EQ(thai["SubjectNameEng"], "Thai 1");
    struct Expected {
        const char* Code;
        double Credits;
        int Hours;
        int Type;
        int Group;
        int SubGroup;
    };
    // Credits from the hours over 40 and hours from 40 an credit; the type from the second digit of the GPA
    // program's code and its course; activities are of the ninth group.
    for (const Expected& each : {Expected{"ท31101", 1, 40, 1, 1, 10}, Expected{"ค31201", 1.5, 60, 9, 9, 90},
                                 Expected{"ก31901123456789", 0.5, 20, 9, 9, 90}}) {
        SCOPED_TRACE(each.Code);
        const Record row = subject(each.Code);
        ASSERT_FALSE(row.IsBlank());
        EXPECT_EQ(row["Credits"], each.Credits);
        EXPECT_EQ(row["SubjectHours"], each.Hours);
        EXPECT_EQ(row["WeekHours"], 0);
        EXPECT_EQ(row["SubjectTypeID"], each.Type);
        EXPECT_EQ(row["SubjectGroupID"], each.Group);
        EXPECT_EQ(row["SubjectSubGroupID"], each.SubGroup);
    }
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject"), 3);

    QStringList grades;
    for (const Record& row :
         Db.Select("SELECT p.PersonTypeID, p.PersonCode, s.SubjectCode, t.AcademicYear, t.TermID, t.GradeID, "
                   "t.ReGradeID, t.AssessQualityID, t.AssessLiteratureID FROM RegTTranscript t "
                   "JOIN ComMPerson p ON p.PersonID = t.PersonID JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                   "ORDER BY p.PersonCode, t.TermID, s.SubjectCode"))
        grades << QStringList{row["PersonTypeID"].AsString(),
                              row["PersonCode"].AsString(),
                              row["SubjectCode"].AsString(),
                              row["AcademicYear"].AsString(),
                              row["TermID"].AsString(),
                              row["GradeID"].AsString(),
                              row["ReGradeID"].AsString(),
                              row["AssessQualityID"].AsString(),
                              row["AssessLiteratureID"].AsString()}
                      .join(' ');
    // Grades by their names (4 is 8, 1 is 2, ผ is 11, 3.5 is 7); a rating's second digit 1 to 3 is 2 to 4, any other
    // is 0. The third student's grade is his, not the teacher's of the same code.
    EXPECT_EQ(grades, (QStringList{"0 1000000000001 ค31201 2557 1 2 4 0 0", "0 1000000000001 ท31101 2557 1 8 0 2 3",
                                   "0 1000000000001 ก31901123456789 2557 2 11 0 0 4",
                                   "0 1000000000003 ท31101 2557 2 7 0 4 4"}));
    // The result without a year is named in the log and left out.
    EXPECT_THAT(Progress.Lines().join('\n').toStdString(),
                HasSubstr("ผลการเรียนวิชา ท31101 ของนักเรียนรหัส 1000000000002 ไม่มีปีการศึกษา"));
    // Each stretch ends with its count: a student without a province of his own has no address; the result of a
    // student the GPA program lacks is the sixth.
    const QStringList lines = Unnumbered();
    // The rooms of the student who gave no year stand in this year and the two before it.
    const int year = QDate::currentDate().year() + 543;
    const auto badRoom = [](int year) {
        return QString("ห้องเรียน รหัส 1000000000002 มาลี ศรีสุข ปีการศึกษา %1: RoomID \"3A\" ใช้ไม่ได้ จึงเว้นว่างไว้ "
                       "ตรวจและแก้ค่านี้หลังโอน (\"3A\" ไม่ใช่ตัวเลข)")
            .arg(year);
    };
    EXPECT_EQ(
        lines,
        (QStringList{
            "แฟ้มประวัตินักเรียน (นักเรียนหรืออาจารย์): อ่าน 3 แถว เพิ่ม 3 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
            "นักเรียนรหัส 1000000000001 ที่อยู่ปัจจุบัน: อำเภอ (PARENT_AMP) \"ดุสิต\" ไม่อยู่ในจังหวัด \"สมุทรปราการ\" "
            "จึงคงตำบล อำเภอ และจังหวัดของที่อยู่ปัจจุบันไว้ตามเดิม ให้แก้ในโปรแกรม GPA แล้วถ่ายโอนอีกครั้ง",
            "ที่อยู่ รหัส 1000000000001 สมชาย ใจดีมาก: PostCode \"10270123\" ยาวเกิน 5 ตัวอักษร ตัดให้สั้นลงก็จะเป็นรหัสอื่น "
            "จึงไม่ได้จัดเก็บค่านี้ ส่วนอื่นของแถวจัดเก็บแล้ว แก้ค่านี้ที่ต้นทางหรือหลังโอน",
            "แฟ้มประวัตินักเรียน (ที่อยู่): อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
            "แฟ้มประวัตินักเรียน (ข้อมูลนักเรียน): อ่าน 3 แถว เพิ่ม 3 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
            "ข้อมูลการศึกษา รหัส 1000000000001 สมชาย ใจดีมาก หลักสูตรมัธยมศึกษาตอนปลาย: OldGPA ยาวเกิน 4 ตัวอักษร "
            "จึงเก็บเพียง \"3.45\" จาก \"3.456\" ตรวจและแก้ค่านี้หลังโอน",
            "แฟ้มประวัตินักเรียน (ข้อมูลการศึกษา): อ่าน 3 แถว เพิ่ม 3 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
            // A room that is no number, or past the last, is left empty on each of the three years' rows,
            // and said.
            badRoom(year),
            badRoom(year - 1),
            badRoom(year - 2),
            "ห้องเรียน รหัส 1000000000003 ปกรณ์ ทองดี ปีการศึกษา 2557: RoomID \"300\" ใช้ไม่ได้ จึงเว้นว่างไว้ "
            "ตรวจและแก้ค่านี้หลังโอน (\"300\" ใช้ไม่ได้ ต้องเป็นจำนวนเต็มตั้งแต่ 0 ถึง 255)",
            "ห้องเรียน รหัส 1000000000003 ปกรณ์ ทองดี ปีการศึกษา 2556: RoomID \"300\" ใช้ไม่ได้ จึงเว้นว่างไว้ "
            "ตรวจและแก้ค่านี้หลังโอน (\"300\" ใช้ไม่ได้ ต้องเป็นจำนวนเต็มตั้งแต่ 0 ถึง 255)",
            "ห้องเรียน รหัส 1000000000003 ปกรณ์ ทองดี ปีการศึกษา 2555: RoomID \"300\" ใช้ไม่ได้ จึงเว้นว่างไว้ "
            "ตรวจและแก้ค่านี้หลังโอน (\"300\" ใช้ไม่ได้ ต้องเป็นจำนวนเต็มตั้งแต่ 0 ถึง 255)",
            // Each student is placed in three years: the students and their rooms are counted apart.
            "แฟ้มประวัตินักเรียน (ห้องเรียน): อ่าน 3 แถว ไม่ได้นำเข้า 0 แถว ได้ห้องเรียน 9 แถว (นักเรียนละ 3 ปีการศึกษา): "
            "เพิ่ม 9 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
            // The two years before each student's last, none of them stored.
            "ห้องเรียนของปีการศึกษาก่อนปีที่จบ: เพิ่มปีที่ยังไม่มีห้องเรียน 6 แถว คงห้องเรียนที่บันทึกไว้ 0 แถว ไม่เพิ่ม 0 "
            "ปีก่อนนักเรียนเข้าเรียนที่นี่ (ก่อนวันเข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) และไม่เพิ่ม 0 "
            "ปีที่ชั้นนั้นบันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)",
            // The code of 17 letters is stored as its first 15, and said as the subject is added.
            "รหัสวิชา (SUJ_ID) \"ก3190112345678901\" ยาวเกิน 15 ตัวอักษร จึงเก็บเพียง \"ก31901123456789\" "
            "ตรวจและแก้ค่านี้หลังโอน",
            "ผลการเรียนวิชา ท31101 ของนักเรียนรหัส 1000000000002 ไม่มีปีการศึกษาหรือภาคเรียน จึงไม่ได้นำเข้า "
            "ให้แก้ไขในโปรแกรม GPA แล้วนำเข้าอีกครั้ง",
            // A result of a student that the file does not have names him.
            "ผลการเรียนวิชา ท31101 ของนักเรียนรหัส 9999999999999 ไม่มีนักเรียนรหัสนี้ในแฟ้มประวัตินักเรียนที่นำเข้า "
            "จึงไม่ได้นำเข้า ให้แก้ไขในโปรแกรม GPA แล้วนำเข้าอีกครั้ง",
            "แฟ้มผลการเรียน (การลงทะเบียนและผลการเรียน): อ่าน 6 แถว เพิ่ม 4 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว",
            "แฟ้มสถานศึกษา (ข้อมูลสถานศึกษา): อ่าน 1 แถว เพิ่ม 0 แถว แก้ไข 1 แถว ไม่ได้จัดเก็บ 0 แถว",
        }));
}

TEST_P(GpaImportTest, ASubjectStoredWithBlanksAroundItsCodeTakesTheFilesResults)
{
    // ท31101 of 2557 stored as the older version's import left it, "ท31101 ": the file's ท31101 is that subject, which
    // keeps its code and takes the two results of the file, where another ท31101 would have been added beside it.
    Db.Execute("INSERT INTO RegMSubject (CurriculumID, AcademicYear, SubjectCode, ReportSubjectCode, SubjectName, "
               "Credits, SubjectHours, SubjectTypeID, SubjectGroupID) "
               "VALUES (3, 2557, ' ท31101 ', ' ท31101 ', 'ภาษาไทย 1', 1, 40, 1, 1)");
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject WHERE TRIM(SubjectCode) = 'ท31101'"), 1);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTTranscript t JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                        "WHERE s.SubjectCode = ' ท31101 '"),
              2);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject"), 3);
}

TEST_P(GpaImportTest, WritesTheSchoolWithoutTheWordForSchool)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const Record school = Db.First("SELECT * FROM ComMSchool ORDER BY SchoolID");
    EXPECT_EQ(school["SchoolCode"], "1010720001");
    EXPECT_EQ(school["Department"], "สำนักงานเขตพื้นที่การศึกษามัธยมศึกษา เขต 1");
    EXPECT_EQ(school["SchoolName"], "บ้านหนองบัว");
    EXPECT_EQ(school["TambonID"], 100107);
    EXPECT_EQ(school["DistrictID"], 1001);
    EXPECT_EQ(school["ProvinceID"], 10);
    EXPECT_EQ(school["PostCode"], "10200");
    EXPECT_EQ(school["Tel"], "02-123-4567");
    EXPECT_EQ(school["Fax"], "02-123-4568");
    EXPECT_EQ(school["RegisterName"], "นางสาวมาลี ศรีสุข");
    EXPECT_EQ(school["DirectorName"], "นายประเสริฐ วงศ์ดี");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMSchool"), 1);
}

// A second import finds every row the first wrote: no table grows, and what the program already held of a student
// stays where the GPA program gives nothing: a citizen id, a father's prefix, a major. Left as the first wrote
// them, no row is written again and no stamp moves: every step counts its rows kept.
TEST_P(GpaImportTest, ASecondImportChangesRowsAndAddsNone)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const std::map<QString, qint64> before = Counts();
    const QStringList tables = {"ComMPerson",    "ComMAddress",    "RegMStudent", "RegTEducation",
                                "RegTClassRoom", "RegTTranscript", "RegMSubject", "ComMSchool"};
    const QStringList stored = StoredTables(Db, tables);
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(StoredTables(Db, tables), stored);
    const QStringList counts = CountLines(Progress.Lines());
    EXPECT_GE(counts.size(), 6);
    for (const QString& line : counts)
        EXPECT_TRUE(NothingWritten(line)) << line.toStdString();

    const Value generated = Student(Second, "ComMPerson")["PID"];
    Db.Execute("UPDATE RegMStudent SET FatherPrefixID = 200, FatherFirstName = 'แก้แล้ว' WHERE PersonID = :Id",
               {{"Id", StudentId(Second)}});
    Db.Execute("UPDATE ComMAddress SET RHomeNo = 'แก้แล้ว', Email = 'a@b.th' WHERE PersonID = :Id",
               {{"Id", StudentId(First)}});
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Student(Second, "ComMPerson")["PID"], generated);
    const Record family = Student(Second, "RegMStudent");
    EXPECT_EQ(family["FatherPrefixID"], 200);
    EXPECT_EQ(family["FatherFirstName"], "สมหมาย");
    const Record address = Student(First, "ComMAddress");
    EXPECT_EQ(address["RHomeNo"], "12/3 หมู่ 4");
    EXPECT_EQ(address["Email"], "a@b.th");
}

// A GPA program whose registered house number, post code, gender, former class and ratings of character are empty
// leaves the ones stored: an empty field is no value to write over a stored one, and the log counts the row that kept
// them.
TEST_P(GpaImportTest, AnEmptyFieldKeepsTheStoredValue)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    ASSERT_TRUE(Import(FixturePath("gpa-empty-cells.mdb")));
    const Record address = Student(First, "ComMAddress");
    EXPECT_EQ(address["RHomeNo"], "12/3 หมู่ 4");
    EXPECT_EQ(address["RPostCode"], "10200");
    EXPECT_EQ(address["HomeNo"], "99 ถนนสุขุมวิท");
    // Three students kept their gender and former class (the first his day of leaving too); four results their rating
    // (the first's three and the third's one; the second's has no year). The second student is a girl (SEX 2); the
    // first's former class "ม.3/4" is 9 and its last digit; his rating of character "31" in ท31101 is 2, its second
    // digit and one.
    EXPECT_EQ(Student(Second, "ComMPerson")["GenderID"], 1);
    EXPECT_EQ(Student(First, "RegTEducation")["OldSchoolClassID"], 13);
    EXPECT_EQ(
        Student(
            First, "RegTTranscript",
            "AND t.SubjectID = (SELECT SubjectID FROM RegMSubject WHERE SubjectCode = 'ท31101')")["AssessQualityID"],
        2);
    for (const QString& line : {QString("3 แถว (แถวแรกคือนักเรียนรหัส %1 (SEX)) เว้นช่องไว้").arg(First),
                                QString("3 แถว (แถวแรกคือนักเรียนรหัส %1 (DATE_OUT, ROOM_PRE)) เว้นช่องไว้").arg(First),
                                QString("4 แถว (แถวแรกคือนักเรียนรหัส %1 วิชา ท31101 (คุณลักษณะ)) เว้นช่องไว้").arg(First)})
        EXPECT_TRUE(std::ranges::any_of(Unnumbered(), [&](const QString& each) { return each.startsWith(line); }))
            << line.toStdString() << "\n"
            << Unnumbered().join('\n').toStdString();
    // Only the first student has an address of his own.
    EXPECT_THAT(Unnumbered(), testing::Contains(QString("1 แถว (แถวแรกคือนักเรียนรหัส %1 (STUDENT_ADDRESS, STUDENT_ZIP)) "
                                                        "เว้นช่องไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น: ใส่ค่าในแฟ้มถ้าจะแก้ "
                                                        "แล้วถ่ายโอนอีกครั้ง")
                                                    .arg(First)))
        << Unnumbered().join('\n').toStdString();
}

// A code longer than the program keeps is refused, never cut: its first 13 digits are the first student's code, and
// cut it would write another student's names over his. Its results find no student.
TEST_P(GpaImportTest, ACodeTooLongIsRefusedNotTakenForAnotherStudentsCode)
{
    ASSERT_TRUE(Import(FixturePath("gpa-long-code.mdb")));
    EXPECT_EQ(Student(First, "ComMPerson")["FirstName"], "สมชาย");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 3);
    const QStringList lines = Unnumbered();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const QString& line) {
        return line.contains("PersonCode \"10000000000019\" ยาวเกิน 13 ตัวอักษร ตัดให้สั้นลงก็จะเป็นรหัสอื่น จึงไม่ได้จัดเก็บ");
    })) << lines.join('\n').toStdString();
    EXPECT_THAT(lines, testing::Contains("แฟ้มประวัตินักเรียน (นักเรียนหรืออาจารย์): อ่าน 4 แถว เพิ่ม 3 แถว แก้ไข 0 แถว "
                                         "ไม่ได้จัดเก็บ 1 แถว"))
        << lines.join('\n').toStdString();
    // The steps after it name his row by its place, the fourth, though the address step passed two rows over before.
    EXPECT_EQ(lines.count("แฟ้มประวัตินักเรียน แถวที่ 4 ไม่ได้นำเข้า: ตรวจแถวนี้ในต้นทางแล้วโอนอีกครั้ง"), 4)
        << lines.join('\n').toStdString();
}

// The GPA program of another school (another school code) would put that school's name and code in place of this
// one's: its school row is refused, naming both schools, and this school's record stays. The students still come.
TEST_P(GpaImportTest, RefusesTheSchoolOfAnotherSchool)
{
    Db.Execute("UPDATE ComMSchool SET SchoolCode = '1010720099', SchoolName = 'วัดใหม่'");
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const Record school = Db.First("SELECT SchoolCode, SchoolName FROM ComMSchool");
    EXPECT_EQ(school["SchoolCode"], "1010720099");
    EXPECT_EQ(school["SchoolName"], "วัดใหม่");
    const QStringList lines = Unnumbered();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const QString& line) {
        return line.startsWith("แฟ้มสถานศึกษาเป็นของโรงเรียนบ้านหนองบัว รหัส 1010720001 ไม่ใช่โรงเรียนวัดใหม่ รหัส 1010720099 "
                               "ที่โปรแกรมนี้บันทึกไว้ จึงไม่ได้นำเข้าข้อมูลสถานศึกษา");
    })) << lines.join('\n').toStdString();
    EXPECT_THAT(lines, testing::Contains("แฟ้มสถานศึกษา: อ่าน 1 แถว เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว"));
    EXPECT_FALSE(StudentId(First).IsNull());

    // The same school's file, its code the one stored, is taken.
    Db.Execute("UPDATE ComMSchool SET SchoolCode = '1010720001'");
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(Db.Scalar("SELECT SchoolName FROM ComMSchool"), "บ้านหนองบัว");
}

// The year that a graduate finished is the program's to say; of the two before it the school keeps what it holds. The
// first student repeated ม.5 here (2555 and 2556, room 2): his ม.6 of 2557 is written, and neither ม.5 becomes ม.4.
TEST_P(GpaImportTest, AGraduatesEarlierYearsAreFilledOnlyWhereTheSchoolHoldsNone)
{
    const Value first = Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", First}})["PersonID"];
    for (const int year : {2555, 2556})
        Db.Insert("RegTClassRoom", {{"PersonID", first}, {"AcademicYear", year}, {"ClassID", 14}, {"RoomID", 2}});
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(Rooms(First), (QStringList{"2557 15 3", "2556 14 2", "2555 14 2"}));
    EXPECT_EQ(Rooms(Third), (QStringList{"2557 15 -", "2556 14 -", "2555 13 -"}));
    const QStringList lines = Unnumbered();
    // The second and the third student's two years each are filled, the first's two kept.
    EXPECT_TRUE(lines.contains("แฟ้มประวัตินักเรียน (ห้องเรียน): อ่าน 3 แถว ไม่ได้นำเข้า 0 แถว ได้ห้องเรียน 9 แถว "
                               "(นักเรียนละ 3 ปีการศึกษา): เพิ่ม 7 แถว แก้ไข 0 แถว คงเดิม 2 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(
        "ห้องเรียนของปีการศึกษาก่อนปีที่จบ: เพิ่มปีที่ยังไม่มีห้องเรียน 4 แถว คงห้องเรียนที่บันทึกไว้ 2 แถว "
        "ไม่เพิ่ม 0 ปีก่อนนักเรียนเข้าเรียนที่นี่ (ก่อนวันเข้าเรียนที่บันทึกไว้ ชั้นที่เรียนที่โรงเรียนเดิม หรือปีที่มีผลการเรียนของโรงเรียนเดิม) "
        "และไม่เพิ่ม 0 ปีที่ชั้นนั้นบันทึกไว้ในปีอื่นแล้ว หรือปีก่อนนั้น (ซ้ำชั้นหรือพักการเรียน)"))
        << lines.join('\n').toStdString();
}

// A cause of leaving and a study branch longer than their lists keep are stored cut, and found cut: every student who
// names them, and every later import, takes the one row. Each cut is said once a run, though three students name it.
TEST_P(GpaImportTest, FindsACauseAndABranchLongerThanTheirListsUnderTheNameCut)
{
    const QString cause = "ย้ายตามผู้ปกครองซึ่งไปรับราชการต่างจังหวัดและย้ายที่อยู่ใหม่";
    const QString branch = "แผนการเรียนวิทยาศาสตร์และคณิตศาสตร์สำหรับห้องเรียน";
    ASSERT_EQ(cause.size(), 60);
    ASSERT_EQ(branch.size(), 50);
    // The texts of the fixture, 83 and 62 letters.
    const QString causeWhole = cause + "ทั้งครอบครัวตั้งแต่ภาคเรียนแรก";
    const QString branchWhole = branch + "พิเศษโครงการ";
    ASSERT_EQ(branchWhole.size(), 62);
    const QStringList said = {
        QString("สาเหตุที่ออก (RESON_OUT) \"%1\" ยาวเกิน 60 ตัวอักษร จึงเก็บเพียง \"%2\" ตรวจและแก้ค่านี้หลังโอน")
            .arg(causeWhole, cause),
        QString("แผนการเรียน (สาขา) ของนักเรียน \"%1\" ยาวเกิน 50 ตัวอักษร จึงเก็บเพียง \"%2\" ตรวจและแก้ค่านี้หลังโอน")
            .arg(branchWhole, branch)};
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(Import(FixturePath("gpa-long-names.mdb"))) << run;
        for (const QString& line : said)
            EXPECT_EQ(Unnumbered().count(line), 1) << run << line.toStdString() << "\n"
                                                   << Unnumbered().join('\n').toStdString();
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBCause"), 8) << run;
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBMajor"), 7) << run;
        EXPECT_EQ(Db.Scalar("SELECT CauseName FROM RegBCause WHERE CauseID = 7"), cause);
        EXPECT_EQ(Db.Scalar("SELECT MajorName FROM RegBMajor WHERE MajorID = 7"), branch);
        for (const char* code : {First, Second, Third}) {
            const Record education = Student(code, "RegTEducation");
            EXPECT_EQ(education["CauseID"], 7) << code;
            EXPECT_EQ(education["MajorID"], 7) << code;
        }
    }
}

// A list full to its last id (255) takes no new cause or study plan: each name is said once, though three students
// give it, and the students are written without it.
TEST_P(GpaImportTest, SaysANameThatAFullListCannotTake)
{
    for (const char* table : {"RegBCause", "RegBMajor"}) {
        const QString id = table == QString("RegBCause") ? "CauseID" : "MajorID";
        const int highest = Db.Scalar(QString("SELECT MAX(%1) FROM %2").arg(id, table)).AsInt();
        for (int next = highest + 1; next <= 255; ++next)
            Db.Insert(table,
                      {{id, next},
                       {table == QString("RegBCause") ? "CauseName" : "MajorName", QString("รายการที่ %1").arg(next)}});
    }
    ASSERT_TRUE(Import(FixturePath("gpa-long-names.mdb")));
    const QStringList lines = Unnumbered();
    for (const QString& start : {u"เพิ่มสาเหตุที่ออก \"ย้ายตามผู้ปกครองซึ่งไปรับราชการต่างจังหวัดและย้ายที่อยู่ใหม่\" ในข้อมูลพื้นฐานไม่ได้ "
                                 u"เพราะมีครบ 255 รายการแล้ว จึงไม่ได้บันทึกสาเหตุที่ออกนี้ให้นักเรียนที่มีสาเหตุที่ออกนี้"_qs,
                                 u"เพิ่มแผนการเรียน \"แผนการเรียนวิทยาศาสตร์และคณิตศาสตร์สำหรับห้องเรียน\" ในข้อมูลพื้นฐานไม่ได้ "
                                 u"เพราะมีครบ 255 รายการแล้ว"_qs})
        EXPECT_EQ(std::ranges::count_if(lines, [&](const QString& line) { return line.startsWith(start); }), 1)
            << start.toStdString() << "\n"
            << lines.join('\n').toStdString();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBCause WHERE CauseID > 255"), 0);
    const Record education = Student(First, "RegTEducation");
    EXPECT_EQ(education["CauseID"], 0);
    EXPECT_TRUE(education["MajorID"].IsNull());
}

// A student the program holds already: a citizen id stored is not replaced by a made one, and a leaver whose cause
// the list lacks gets it, not "no cause".
TEST_P(GpaImportTest, KeepsAStoredCitizenIdAndTakesANewCause)
{
    const Value second =
        Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", Second}, {"PID", "3100000000001"}})["PersonID"];
    const Value third = Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", Third}})["PersonID"];
    Db.Insert("RegTEducation", {{"PersonID", third}, {"CurriculumID", 3}, {"CauseID", 0}});
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    EXPECT_EQ(Db.Scalar("SELECT PID FROM ComMPerson WHERE PersonID = :Id", {{"Id", second}}), "3100000000001");
    // The third student now makes the first citizen id of the run.
    EXPECT_TRUE(
        Db.Scalar("SELECT PID FROM ComMPerson WHERE PersonID = :Id", {{"Id", third}}).AsString().endsWith("000"));
    EXPECT_EQ(Db.Scalar("SELECT CauseID FROM RegTEducation WHERE PersonID = :Id", {{"Id", third}}), 7);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 3);
}

// A row that the database refuses is logged with the student's code before the engine's text, and the rest goes on:
// a person refused takes the student's other rows with it; a class room refused in one year leaves the other two.
TEST_P(GpaImportTest, LogsARefusedRowAndGoesOn)
{
    const Value teacher = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 1");
    Db.Execute("UPDATE ComMPerson SET LastName = 'ศรีสุข' WHERE PersonID = :Id", {{"Id", teacher}});
    Db.ExecuteScript("CREATE UNIQUE INDEX OneLastName ON ComMPerson (LastName)");
    Db.Insert("RegTClassRoom", {{"PersonID", teacher}, {"AcademicYear", 2556}, {"ClassID", 15}, {"RoomID", 3}});
    Db.ExecuteScript("CREATE UNIQUE INDEX OneRoomAYear ON RegTClassRoom (AcademicYear, RoomID)");
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    const QStringList lines = Progress.Lines();
    const auto refused = [&](const QString& line) {
        const auto at =
            std::ranges::find_if(lines, [&](const QString& each) { return each.section(": ", 1).startsWith(line); });
        // The engine's text after it, under its number.
        return at != lines.end() && at + 1 != lines.end() && (at + 1)->startsWith(at->section(' ', 0, 0));
    };
    EXPECT_TRUE(refused("ประวัตินักเรียนรหัส 1000000000002 จัดเก็บไม่ได้")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.front().startsWith("1: ประวัตินักเรียนรหัส 1000000000002 จัดเก็บไม่ได้")) << "the first line";
    EXPECT_TRUE(refused("ข้อมูลห้องเรียนนักเรียนรหัส 1000000000001 จัดเก็บไม่ได้")) << lines.join('\n').toStdString();
    EXPECT_TRUE(StudentId(Second).IsNull());
    EXPECT_TRUE(Student(Second, "RegMStudent").IsBlank());
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 2);
    QStringList years;
    for (const Record& row :
         Db.Select("SELECT AcademicYear FROM RegTClassRoom WHERE PersonID = :Id ORDER BY AcademicYear",
                   {{"Id", StudentId(First)}}))
        years << row["AcademicYear"].AsString();
    EXPECT_EQ(years, (QStringList{"2555", "2557"}));
    EXPECT_FALSE(Student(Third, "RegTEducation").IsBlank());
    // The student not stored gets no room; of the six rooms of the other two, one is refused.
    EXPECT_TRUE(lines.join('\n').contains("แฟ้มประวัตินักเรียน (ห้องเรียน): อ่าน 3 แถว ไม่ได้นำเข้า 1 แถว ได้ห้องเรียน 6 แถว "
                                          "(นักเรียนละ 3 ปีการศึกษา): เพิ่ม 5 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว"))
        << lines.join('\n').toStdString();
}

// The GPA program's file holding two rows of one subject, year and course (the second with other credits and name):
// each result is written once, under the subject of the first row, and the second row is named.
TEST_P(GpaImportTest, ASubjectOfTwoRowsTakesItsFirstAndItsResultsAreWrittenOnce)
{
    ASSERT_TRUE(Import(FixturePath("gpa-subject-twice.mdb"))) << Progress.Lines().join('\n').toStdString();
    const Record thai = Db.First("SELECT * FROM RegMSubject WHERE SubjectCode = 'ท31101'");
    EXPECT_EQ(thai["SubjectName"], "ภาษาไทย 1");
    EXPECT_EQ(thai["Credits"], 1.0);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject"), 3);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTTranscript"), 4);
    const QStringList lines = Unnumbered();
    EXPECT_EQ(lines.count("แฟ้มรายวิชามีวิชา ท31101 ของปีการศึกษา 2557 หลักสูตร 01 ซ้ำกัน 2 แถว ผลการเรียนของวิชานี้จึงใช้แถวแรก "
                          "(ภาษาไทย 1) ส่วนแถวอื่นไม่ได้นำเข้า ให้ลบแถวที่ซ้ำในโปรแกรม GPA แล้วนำเข้าอีกครั้งหากแถวแรกไม่ถูกต้อง"),
              1);
    // Six results read: four added, the one without a year and the one of a student the file lacks each named once.
    EXPECT_EQ(lines.filter("ของนักเรียนรหัส 1000000000002 ไม่มีปีการศึกษา").size(), 1);
    EXPECT_EQ(lines.filter("ของนักเรียนรหัส 9999999999999 ไม่มีนักเรียนรหัสนี้").size(), 1);
    EXPECT_TRUE(
        lines.contains("แฟ้มผลการเรียน (การลงทะเบียนและผลการเรียน): อ่าน 6 แถว เพิ่ม 4 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว"))
        << lines.join('\n').toStdString();
}

// The branch of the second and third students borne by two rows of SBRANCH, "ศิลป์-ภาษา" and then "ศิลป์-คำนวณ".
TEST_P(GpaImportTest, ABranchOfTwoRowsTakesItsFirstAndItsStudentsAreWrittenOnce)
{
    ASSERT_TRUE(Import(FixturePath("gpa-branch-twice.mdb"))) << Progress.Lines().join('\n').toStdString();
    for (const char* code : {Second, Third})
        EXPECT_EQ(Student(code, "RegTEducation")["MajorID"], 7) << code;
    EXPECT_EQ(Db.Scalar("SELECT MajorName FROM RegBMajor WHERE MajorID = 7"), "ศิลป์-ภาษา");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBMajor"), 7);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0"), 3);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom"), 9);
    const QStringList lines = Unnumbered();
    EXPECT_EQ(lines.count("แฟ้มแผนการเรียนมีแผน 2 สาขา 1 หลักสูตร 01 ซ้ำกัน 2 แถว นักเรียนของแผนนี้จึงใช้แถวแรก (ศิลป์-ภาษา) "
                          "ส่วนแถวอื่นไม่ได้นำเข้า ให้ลบแถวที่ซ้ำในโปรแกรม GPA แล้วนำเข้าอีกครั้งหากแถวแรกไม่ถูกต้อง"),
              1);
    // Into an empty database every student is added once, and none changed by a second reading of himself.
    EXPECT_TRUE(lines.contains("แฟ้มประวัตินักเรียน (นักเรียนหรืออาจารย์): อ่าน 3 แถว เพิ่ม 3 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("แฟ้มประวัตินักเรียน (ห้องเรียน): อ่าน 3 แถว ไม่ได้นำเข้า 0 แถว ได้ห้องเรียน 9 แถว "
                               "(นักเรียนละ 3 ปีการศึกษา): เพิ่ม 9 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"));
    for (const QString& line : lines.filter(QRegularExpression("^แฟ้มประวัตินักเรียน \\(")))
        EXPECT_TRUE(line.contains("แก้ไข 0 แถว")) << line.toStdString();
}

// A district is the named province's and a tambon the named district's, though other provinces have places of those
// names: บ้านหลวง of จอมทอง of เชียงใหม่ is 500203 of 5002, never the first บ้านหลวง (141216) or the first จอมทอง
// (Bangkok's 1035). Where a tambon is not of its district, the address keeps the place it has and the line says why.
TEST_P(GpaImportTest, FindsADistrictWithinItsProvinceAndATambonWithinItsDistrict)
{
    ASSERT_TRUE(Import(FixturePath("gpa.mdb")));
    ASSERT_TRUE(Import(FixturePath("gpa-places.mdb"))) << Progress.Lines().join('\n').toStdString();
    EXPECT_EQ(Progress.Status(), "การโอนสิ้นสุด");
    const QStringList lines = Unnumbered();
    for (const char* code : {First, Second}) {
        SCOPED_TRACE(code);
        const Record address = Student(code, "ComMAddress");
        EXPECT_EQ(address["TambonID"], 500203);
        EXPECT_EQ(address["DistrictID"], 5002);
        EXPECT_EQ(address["ProvinceID"], 50);
        EXPECT_THAT(lines, testing::Contains(QString("นักเรียนรหัส %1 ที่อยู่ตามทะเบียนบ้าน: ตำบล (STUDENT_TBO) \"เสาชิงช้า\" "
                                                     "ไม่อยู่ในอำเภอ \"จอมทอง\" จึงคงตำบล อำเภอ และจังหวัดของที่อยู่ตามทะเบียนบ้าน"
                                                     "ไว้ตามเดิม ให้แก้ในโปรแกรม GPA แล้วถ่ายโอนอีกครั้ง")
                                                 .arg(code)));
    }
    // The first student's registered address, stored by the first import, stays whole; the second had none.
    const Record first = Student(First, "ComMAddress");
    EXPECT_EQ(first["RTambonID"], 100106);
    EXPECT_EQ(first["RDistrictID"], 1001);
    EXPECT_EQ(first["RProvinceID"], 10);
    const Record second = Student(Second, "ComMAddress");
    for (const char* place : {"RTambonID", "RDistrictID", "RProvinceID"})
        EXPECT_TRUE(second[place].IsNull()) << place;
}

// Values that name nothing the program keeps: every student's citizen id typed with dashes, gender 0 and the year of
// finishing 57.
TEST_P(GpaImportTest, ACitizenIdWithDashesComesWholeAndAGenderOrYearOfNothingIsLogged)
{
    ASSERT_TRUE(Import(FixturePath("gpa-odd-values.mdb"))) << Progress.Lines().join('\n').toStdString();
    EXPECT_EQ(Progress.Status(), "การโอนสิ้นสุด");
    const QString lines = Progress.Lines().join('\n');
    for (const char* code : {First, Second}) {
        SCOPED_TRACE(code);
        const Record person = Student(code, "ComMPerson");
        EXPECT_EQ(person["PID"], "1100700001234");
        EXPECT_TRUE(person["GenderID"].IsNull());
        EXPECT_TRUE(Student(code, "RegTClassRoom").IsBlank());
        EXPECT_TRUE(
            lines.contains(QString("นักเรียนรหัส %1 เพศ (SEX) \"0\" ไม่ใช่ 1 (ชาย) หรือ 2 (หญิง) จึงไม่ได้บันทึกเพศ").arg(code)))
            << lines.toStdString();
        EXPECT_TRUE(lines.contains(
            QString("นักเรียนรหัส %1 ปีที่จบ (FINYEAR) \"57\" ไม่ใช่ปีการศึกษา (พ.ศ.) ของโรงเรียน จึงไม่ได้บันทึกห้องเรียน").arg(code)))
            << lines.toStdString();
    }
    // The rest of each student is there all the same.
    EXPECT_FALSE(Student(First, "RegTEducation").IsBlank());
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom"), 0);
    // Three students read, none placed: no room was written, so none was refused (and the line names no table).
    EXPECT_TRUE(lines.contains("แฟ้มประวัตินักเรียน: อ่าน 3 แถว ไม่ได้นำเข้า 3 แถว ได้ห้องเรียน 0 แถว "
                               "(นักเรียนละ 3 ปีการศึกษา): เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << lines.toStdString();
}

// What is no complete GPA database is refused before anything is written, saying why.
TEST_P(GpaImportTest, RefusesWhatIsNoCompleteGpaDatabase)
{
    const QString folder = Database.Folder();
    QFile text(folder + "/notes.mdb");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("นักเรียน ม.6\n");
    text.close();
    // The first page of an Access file that says which engine wrote it, and nothing readable after.
    QFile damaged(folder + "/damaged.mde");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x00'));
    damaged.close();
    // The GPA program's own file damaged: four bytes of its catalogue, on which libmdb faults, and every page of its
    // results, which libmdb skips without a word.
    QByteArray bytes = ReadFile(FixturePath("gpa.mdb"));
    const QString catalogue = folder + "/catalogue.mdb";
    WriteFile(catalogue, QByteArray(bytes).replace(2 * AccessPages::Size + 52, 4, QByteArray("\0\0\0\x80", 4)));
    for (const int page : AccessPages::DataPagesOf(bytes, "GRADE_ID"))
        bytes.replace(qsizetype(page) * AccessPages::Size, AccessPages::Size, QByteArray(AccessPages::Size, '\xff'));
    const QString results = folder + "/results.mdb";
    WriteFile(results, bytes);
    const std::pair<QString, const char*> cases[] = {
        {text.fileName(), "ไม่ใช่ฐานข้อมูล Access"},
        {damaged.fileName(), "อ่านแฟ้ม Access"},
        {folder + "/missing.mde", "ไม่พบแฟ้ม"},
        {QString(OLDVERSION_FIXTURES) + "/version24.mdb", "ไม่ใช่ฐานข้อมูลของโปรแกรม GPA"},
        {catalogue, "แฟ้มเสียหาย"},
        {results, "ตาราง MASTER ในแฟ้ม Access"},
        {FixturePath("gpa-without-finyear.mdb"), "ตาราง STUDENT ในแฟ้ม"},
    };
    const std::map<QString, qint64> before = Counts();
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(Import(file));
        EXPECT_EQ(Progress.Status(), CannotOpenGpaDatabase);
        ASSERT_EQ(Progress.Lines().size(), 1);
        EXPECT_THAT(Progress.Lines()[0].toStdString(), HasSubstr(reason));
        EXPECT_EQ(Counts(), before);
    }
    EXPECT_THAT(Progress.Lines()[0].toStdString(), HasSubstr("ไม่มีคอลัมน์ FINYEAR"));
}

ON_BOTH_ENGINES(GpaImportTest);

} // namespace
} // namespace pelorin
