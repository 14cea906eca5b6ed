#include "transfer/oldversion/OldVersionTest.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {
namespace {

using testing::Contains;

constexpr ImportGroups SchoolOnly = {false, true, false, false};
constexpr ImportGroups Persons = {false, false, true, true};

class SchoolSteps : public OldVersionTest {
protected:
    void SetUp() override
    {
        OldVersionTest::SetUp();
        Old.Execute("DELETE FROM ComMSchool");
        OldSchool = Old.Insert("ComMSchool", {{"SchoolID", 40},
                                              {"SchoolCode", "1010"},
                                              {"SchoolName", "เก่า"},
                                              {"Spliter", "/"},
                                              {"Version", "20150101000000"}})["SchoolID"];
    }

    Value OldSchool;
};

TEST_P(SchoolSteps, TheSchoolTakesTheOldValuesAndItsRowsFollowItByCode)
{
    const Value school = Db.Scalar("SELECT SchoolID FROM ComMSchool");
    Old.Insert("SchTArea", {{"SchoolID", OldSchool}, {"AreaTypeID", 1}, {"Rai", 2}, {"Ngan", 1}, {"Va", 50}});
    Old.Insert("SchTArea", {{"SchoolID", OldSchool}, {"AreaTypeID", 1}, {"Rai", 2}, {"Ngan", 1}, {"Va", 60}});
    Old.Insert("SchTArea", {{"SchoolID", OldSchool}, {"AreaTypeID", 2}, {"Rai", Null}, {"Ngan", 0}});
    Old.Insert("SchTReward",
               {{"SchoolID", OldSchool}, {"RewardYear", 2560}, {"RewardName", "โรงเรียน 'ดี'"}, {"RewardSource", Null}});
    Old.Insert("SchTRoom", {{"SchoolID", OldSchool}, {"RoomType", "ห้องสมุด"}, {"RoomQuantity", 2}});
    Import(SchoolOnly);

    EXPECT_TRUE(
        Db.First("SELECT * FROM ComMSchool")
            .Matches(
                {{"SchoolID", school}, {"SchoolCode", "1010"}, {"SchoolName", "เก่า"}, {"Version", "20150101000000"}}));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMSchool"), 1);
    // The second row of one key changes what the first one added.
    const Records land = Db.Select("SELECT * FROM SchTArea");
    ASSERT_EQ(land.size(), 1u);
    EXPECT_TRUE(land[0].Matches({{"SchoolID", school}, {"Va", 60}}));
    // Each step ends with its count: the one school changed; of the land, one added, one changing it, and one
    // without its rai.
    EXPECT_THAT(Progress.Lines(), Contains("2: สถานศึกษา: อ่าน 1 แถว เพิ่ม 0 แถว แก้ไข 1 แถว ไม่ได้จัดเก็บ 0 แถว"));
    EXPECT_THAT(Progress.Lines(), Contains("4: รหัส1010 จัดเก็บไม่ได้"));
    EXPECT_THAT(Progress.Lines(), Contains("5: ที่ดิน: อ่าน 3 แถว เพิ่ม 1 แถว แก้ไข 1 แถว ไม่ได้จัดเก็บ 1 แถว"));
    EXPECT_EQ(Db.Scalar("SELECT RoomQuantity FROM SchTRoom WHERE SchoolID = :S", {{"S", school}}), 2);

    Import(SchoolOnly);
    for (const char* table : {"SchTArea", "SchTReward", "SchTRoom"})
        EXPECT_EQ(Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)), 1) << table;
}

// The program keeps one school: a second old school, the rows that belong to it, and a row of a school that the old
// database no longer has are each refused with their line and counted.
TEST_P(SchoolSteps, RowsOfASchoolThatTheProgramLacksAreRefusedWithTheirLines)
{
    Old.Insert("ComMSchool", {{"SchoolID", 41}, {"SchoolCode", "9999"}});
    Old.Insert("SchTBuilding", {{"SchoolID", 41}, {"BuildingType", "อาคารเรียน"}, {"BuildingQuantity", 3}});
    Old.Insert("SchTBuilding", {{"SchoolID", OldSchool}, {"BuildingType", "โรงอาหาร"}, {"BuildingQuantity", 1}});
    // An older version's database kept no references.
    Old.ExecuteScript("PRAGMA foreign_keys = OFF");
    Old.Insert("SchTBuilding", {{"SchoolID", 77}, {"BuildingType", "หอประชุม"}, {"BuildingQuantity", 1}});
    Import(SchoolOnly);
    EXPECT_THAT(Db.Select("SELECT BuildingType FROM SchTBuilding").size(), 1u);
    const QStringList lines = Progress.Lines();
    EXPECT_THAT(lines, Contains("2: ตาราง ComMSchool แถวที่ 2 เป็นสถานศึกษารหัส 9999 ซึ่งโปรแกรมเก็บได้เพียงแห่งเดียว "
                                "(เก็บแห่งแรกแล้ว) จึงไม่ได้นำเข้า"));
    EXPECT_THAT(lines, Contains("3: สถานศึกษา: อ่าน 2 แถว เพิ่ม 0 แถว แก้ไข 1 แถว ไม่ได้จัดเก็บ 1 แถว"));
    EXPECT_THAT(lines, Contains("7: ตาราง SchTBuilding แถวที่ 1 เป็นของสถานศึกษารหัส 9999 ที่ไม่มีในฐานข้อมูลของโปรแกรม "
                                "จึงไม่ได้นำเข้า"));
    EXPECT_THAT(lines, Contains("8: ตาราง SchTBuilding แถวที่ 3 ไม่มีสถานศึกษาเลขที่ 77 ในฐานข้อมูลเดิม จึงไม่ได้นำเข้า"));
    EXPECT_THAT(lines, Contains("9: อาคาร: อ่าน 3 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว"));
}

ON_BOTH_ENGINES(SchoolSteps);

class PersonSteps : public OldVersionTest {
protected:
    Value OldPerson(int type, const QString& code, const QString& name)
    {
        return Old.Insert(
            "ComMPerson",
            {{"PersonTypeID", type}, {"PersonCode", code}, {"FirstName", name}, {"SchoolID", 77}})["PersonID"];
    }
    Value NewPerson(int type, const QString& code)
    {
        return Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonTypeID = :T AND PersonCode = :C",
                         {{"T", type}, {"C", code}});
    }
};

TEST_P(PersonSteps, PersonsAreFoundByTypeAndCodeAndTheirRowsFollowThem)
{
    const Value school = Db.Scalar("SELECT SchoolID FROM ComMSchool");
    const Value kept =
        Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", "O'1"}, {"FirstName", "เดิม"}})["PersonID"];
    const Value student = OldPerson(0, "O'1", "สมชาย");
    const Value teacher = OldPerson(1, "O'1", "ครูสมชาย");
    Old.Insert("ComMPersonPicture", {{"PersonID", student}, {"Picture", QByteArray("\xff\xd8", 2)}});
    Old.Insert("ComMPersonPicture", {{"PersonID", teacher}, {"Picture", QByteArray("\x89P", 2)}});
    Old.Insert("RegMStudent", {{"PersonID", student}, {"FatherFirstName", "พ่อ"}});
    // A teacher's details find no student of that code in the program, but the student has it.
    Old.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2566}, {"ClassID", 4}, {"RoomID", 1}});
    Old.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", 5}, {"RoomID", 2}});
    Import(Persons);

    EXPECT_EQ(NewPerson(0, "O'1"), kept) << "a person keeps its id";
    const Value newTeacher = NewPerson(1, "O'1");
    ASSERT_FALSE(newTeacher.IsNull());
    EXPECT_TRUE(Db.First("SELECT * FROM ComMPerson WHERE PersonID = :P", {{"P", kept}})
                    .Matches({{"FirstName", "สมชาย"}, {"SchoolID", school}}));
    EXPECT_EQ(Db.Scalar("SELECT Picture FROM ComMPersonPicture WHERE PersonID = :P", {{"P", kept}}).AsBytes(),
              QByteArray("\xff\xd8", 2));
    EXPECT_EQ(Db.Scalar("SELECT Picture FROM ComMPersonPicture WHERE PersonID = :P", {{"P", newTeacher}}).AsBytes(),
              QByteArray("\x89P", 2));
    EXPECT_EQ(Db.Scalar("SELECT FatherFirstName FROM RegMStudent WHERE PersonID = :P", {{"P", kept}}), "พ่อ");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE PersonID = :P", {{"P", kept}}), 2);

    const Value persons = Db.Scalar("SELECT COUNT(*) FROM ComMPerson");
    Import(Persons);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), persons);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom"), 2);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture"), 2);
}

// A name longer than its column is cut to it with a line, a citizen id typed with dashes comes as its digits, and an id
// that is too long even so refuses its person, whose rows are then refused with theirs.
TEST_P(PersonSteps, ANameTooLongIsCutWithALineAndAnIdTooLongRefusesItsPerson)
{
    // An older version's file held whatever was typed.
    Old.ExecuteScript("PRAGMA ignore_check_constraints = ON");
    const QString name = QString("สมชาย").repeated(6) + "สมชา";
    const Value first = OldPerson(0, "S1", name);
    Old.Execute("UPDATE ComMPerson SET PID = '1-1007-00001-23-4' WHERE PersonID = :P", {{"P", first}});
    const Value second = OldPerson(0, "S2", "สมหญิง");
    Old.Execute("UPDATE ComMPerson SET PID = '1-1007-00001-23-45' WHERE PersonID = :P", {{"P", second}});
    Old.Insert("RegMStudent", {{"PersonID", second}, {"FatherFirstName", "พ่อ"}});
    Import({false, false, true, false});

    EXPECT_TRUE(Db.First("SELECT * FROM ComMPerson WHERE PersonID = :P", {{"P", NewPerson(0, "S1")}})
                    .Matches({{"FirstName", QString("สมชาย").repeated(6)}, {"PID", "1100700001234"}}));
    EXPECT_TRUE(NewPerson(0, "S2").IsNull());
    const QStringList lines = Progress.Lines();
    EXPECT_THAT(lines, Contains("2: นักเรียน รหัส S1: FirstName ยาวเกิน 30 ตัวอักษร จึงเก็บเพียง \"" +
                                QString("สมชาย").repeated(6) + "\" จาก \"" + name + "\" ตรวจและแก้ค่านี้หลังโอน"));
    EXPECT_THAT(lines, Contains("3: นักเรียน รหัส S2: PID \"1-1007-00001-23-45\" ยาวเกิน 13 ตัวอักษร "
                                "ตัดให้สั้นลงก็จะเป็นรหัสอื่น จึงไม่ได้จัดเก็บ แก้ค่านี้ที่ต้นทางแล้วโอนอีกครั้ง"));
    EXPECT_THAT(lines, Contains("4: รหัสS2 จัดเก็บไม่ได้"));
    EXPECT_THAT(lines, Contains("5: แฟ้มประวัตินักเรียน: อ่าน 2 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว"));
    EXPECT_THAT(Unnumbered(), Contains("ตาราง RegMStudent แถวที่ 1 เป็นของนักเรียนรหัส S2 ที่ไม่มีในฐานข้อมูลของโปรแกรม "
                                       "จึงไม่ได้นำเข้า"));
}

// A code or a login far too long refuses its row, and every row that belongs to it is refused with a line that names
// it by its start: a long code quoted whole on each of them made a log of the code's length times its rows.
TEST_P(PersonSteps, TheRowsOfACodeTooLongNameItByItsStart)
{
    Old.ExecuteScript("PRAGMA ignore_check_constraints = ON");
    const QString code = QString("ก").repeated(1'000'000);
    const QString start = QString("ก").repeated(100) + "…";
    const Value student = OldPerson(0, code, "สมชาย");
    Old.Insert("RegMStudent", {{"PersonID", student}, {"FatherFirstName", "พ่อ"}});
    Old.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", 10}, {"RoomID", 1}});
    const Value subject = Old.Insert(
        "RegMSubject", {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}})["SubjectID"];
    Old.Insert("RegTTranscript",
               {{"PersonID", student}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}, {"GradeID", 8}});
    Old.Insert("SysMUser", {{"UserID", 7}, {"UserLogin", code}});
    Old.Insert("SysTUserPermit", {{"UserID", 7}, {"ModuleID", 1101}, {"PermitID", 2}});
    Import({true, false, true, false});

    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTTranscript"), 0);
    const QStringList lines = Unnumbered();
    // A line names a row and quotes a value, each by at most a hundred letters.
    for (const QString& line : lines)
        EXPECT_LT(line.size(), 500) << line.left(500).toStdString();
    for (const char* table : {"RegMStudent", "RegTClassRoom"})
        EXPECT_THAT(lines, Contains(QString("ตาราง %1 แถวที่ 1 เป็นของนักเรียนรหัส %2 ที่ไม่มีในฐานข้อมูลของโปรแกรม "
                                            "จึงไม่ได้นำเข้า")
                                        .arg(table, start)));
    EXPECT_THAT(lines,
                Contains("ตาราง RegTTranscript แถวที่ 1 ไม่พบนักเรียนรหัส " + start + " ในฐานข้อมูลของโปรแกรม จึงไม่ได้นำเข้า"));
    EXPECT_THAT(lines, Contains("รหัสUserLogin = " + start + " และ ModuleID = 1101 จัดเก็บไม่ได้"));
}

// Two old persons of one code would be one person in the program, the later written over the earlier: the later is
// refused with a line naming both rows, and so are the rows that belong to it, which would go onto the earlier.
TEST_P(PersonSteps, ALaterPersonOfACodeIsRefusedWithItsRows)
{
    // An older version's database kept no rule of one person to a code.
    Old.ExecuteScript("DROP INDEX ComMPerson_Code");
    const Value first = OldPerson(0, "D1", "สมชาย");
    OldPerson(0, "D2", "สมหญิง");
    const Value twin = OldPerson(0, "D1", "สมศักดิ์");
    Old.Insert("RegMStudent", {{"PersonID", twin}, {"FatherFirstName", "พ่อสมศักดิ์"}});
    Old.Insert("RegMStudent", {{"PersonID", first}, {"FatherFirstName", "พ่อสมชาย"}});
    for (int run = 0; run < 2; ++run) {
        Import({false, false, true, false});
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), 2);
        const Value kept = NewPerson(0, "D1");
        EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :P", {{"P", kept}}), "สมชาย");
        EXPECT_EQ(Db.Scalar("SELECT FatherFirstName FROM RegMStudent WHERE PersonID = :P", {{"P", kept}}), "พ่อสมชาย");
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMStudent"), 1);
        const QStringList lines = Unnumbered();
        EXPECT_THAT(lines, Contains("ตาราง ComMPerson แถวที่ 3 มีรหัส D1 ซ้ำกับแถวที่ 1 ของตารางเดียวกัน ซึ่งอ่านไว้ก่อน "
                                    "จึงไม่ได้นำเข้า ให้แก้ในฐานข้อมูลเดิมไม่ให้ซ้ำกันแล้วโอนอีกครั้ง"));
        EXPECT_THAT(lines, Contains(run == 0 ? "แฟ้มประวัตินักเรียน: อ่าน 3 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว"
                                             : "แฟ้มประวัตินักเรียน: อ่าน 3 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 2 แถว "
                                               "ไม่ได้จัดเก็บ 1 แถว"));
        EXPECT_THAT(lines, Contains(QString("ตาราง RegMStudent แถวที่ 1 เป็นของบุคคลเลขที่ %1 ซึ่งไม่ได้นำเข้าเพราะซ้ำกับ"
                                            "แถวก่อนหน้าในตาราง ComMPerson จึงไม่ได้นำเข้า")
                                        .arg(twin.AsString())));
    }
}

// Two old subjects of one curriculum, year and code would be one: the later is refused, and so is its result, which
// would otherwise stand as a second term of the first subject.
TEST_P(PersonSteps, ALaterSubjectOfAKeyIsRefusedWithItsResults)
{
    const Value student = OldPerson(0, "S1", "สมชาย");
    Value subjects[2];
    for (Value& subject : subjects)
        subject = Old.Insert("RegMSubject",
                             {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}})["SubjectID"];
    for (const int term : {1, 2})
        Old.Insert("RegTTranscript", {{"PersonID", student},
                                      {"SubjectID", subjects[term - 1]},
                                      {"AcademicYear", 2567},
                                      {"TermID", term},
                                      {"GradeID", 9 - term}});
    Import({false, false, true, false});
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject"), 1);
    const Records results = Db.Select("SELECT TermID, GradeID FROM RegTTranscript");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Matches({{"TermID", 1}, {"GradeID", 8}}));
    const QStringList lines = Unnumbered();
    EXPECT_THAT(lines, Contains("ตาราง RegMSubject แถวที่ 2 มีวิชา ท31101 ของหลักสูตร 3 ปีการศึกษา 2567 ซ้ำกับแถวที่ 1 "
                                "ของตารางเดียวกัน ซึ่งอ่านไว้ก่อน จึงไม่ได้นำเข้า ให้แก้ในฐานข้อมูลเดิมไม่ให้ซ้ำกันแล้วโอนอีกครั้ง"));
    EXPECT_THAT(lines, Contains(QString("ตาราง RegTTranscript แถวที่ 2 เป็นของวิชาเลขที่ %1 ซึ่งไม่ได้นำเข้าเพราะซ้ำกับ"
                                        "แถวก่อนหน้าในตาราง RegMSubject จึงไม่ได้นำเข้า")
                                    .arg(subjects[1].AsString())));
}

// The older version kept a code as it was typed, blanks around it and all: such a subject is the one that the database
// holds under the code without them, whose code stays as stored, and its result goes to it.
TEST_P(PersonSteps, AnOldCodeWithBlanksAroundItIsTheStoredSubject)
{
    const Value stored =
        Db.Insert("RegMSubject", {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}})["SubjectID"];
    const Value student = OldPerson(0, "S1", "สมชาย");
    const Value subject = Old.Insert(
        "RegMSubject", {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101 "}})["SubjectID"];
    Old.Insert("RegTTranscript",
               {{"PersonID", student}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}, {"GradeID", 8}});
    // Two old subjects whose codes differ by a blank alone, none stored: one subject, under the first one's code,
    // with the results of both.
    Value twins[2];
    for (int term = 1; term <= 2; ++term) {
        twins[term - 1] = Old.Insert("RegMSubject", {{"CurriculumID", 3},
                                                     {"AcademicYear", 2567},
                                                     {"SubjectCode", term == 1 ? "ค31101" : " ค31101"}})["SubjectID"];
        Old.Insert("RegTTranscript", {{"PersonID", student},
                                      {"SubjectID", twins[term - 1]},
                                      {"AcademicYear", 2567},
                                      {"TermID", term},
                                      {"GradeID", 8}});
    }
    Import({false, false, true, false});
    const Records subjects = Db.Select("SELECT SubjectID, SubjectCode FROM RegMSubject ORDER BY SubjectID");
    ASSERT_EQ(subjects.size(), 2u) << Progress.Lines().join('\n').toStdString();
    EXPECT_TRUE(subjects[0].Matches({{"SubjectID", stored}, {"SubjectCode", "ท31101"}}));
    EXPECT_EQ(subjects[1]["SubjectCode"], "ค31101");
    const Records results = Db.Select("SELECT SubjectID, TermID FROM RegTTranscript ORDER BY SubjectID, TermID");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].Matches({{"SubjectID", stored}, {"TermID", 1}}));
    EXPECT_TRUE(results[1].Matches({{"SubjectID", subjects[1]["SubjectID"]}, {"TermID", 1}}));
    EXPECT_TRUE(results[2].Matches({{"SubjectID", subjects[1]["SubjectID"]}, {"TermID", 2}}));
}

// A teacher refused as a later person of his code would be found again by that code as the earlier one: a teaching
// row that names him, as its first, second or third teacher, is refused with its line, and names nobody else.
TEST_P(PersonSteps, ATeachingRowOfARefusedTeacherIsRefusedWhicheverTeacherHeIs)
{
    Old.ExecuteScript("DROP INDEX ComMPerson_Code");
    const Value first = OldPerson(1, "T1", "ครูหนึ่ง");
    const Value other = OldPerson(1, "T2", "ครูสอง");
    const Value twin = OldPerson(1, "T1", "ครูแฝด");
    const Value subject = Old.Insert(
        "RegMSubject", {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}})["SubjectID"];
    // Rooms 1 to 3 name the twin as their first, second and third teacher; room 4 names the two others alone.
    const Value teachers[][3] = {{twin, other, {}}, {other, twin, {}}, {other, first, twin}, {first, other, {}}};
    for (int room = 1; room <= 4; ++room)
        Old.Insert("RegTTeach", {{"AcademicYear", 2567},
                                 {"TermID", 1},
                                 {"SubjectID", subject},
                                 {"ClassID", 10},
                                 {"RoomID", room},
                                 {"PersonID", teachers[room - 1][0]},
                                 {"Person2ID", teachers[room - 1][1]},
                                 {"Person3ID", teachers[room - 1][2]}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Import(Persons);
        const Records stored = Db.Select("SELECT RoomID, PersonID, Person2ID, Person3ID FROM RegTTeach");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_TRUE(stored[0].Matches(
            {{"RoomID", 4}, {"PersonID", NewPerson(1, "T1")}, {"Person2ID", NewPerson(1, "T2")}, {"Person3ID", {}}}));
        const QStringList lines = Unnumbered();
        for (int row = 1; row <= 3; ++row)
            EXPECT_THAT(lines, Contains(QString("ตาราง RegTTeach แถวที่ %1 เป็นของบุคคลเลขที่ %2 ซึ่งไม่ได้นำเข้าเพราะซ้ำกับ"
                                                "แถวก่อนหน้าในตาราง ComMPerson จึงไม่ได้นำเข้า")
                                            .arg(row)
                                            .arg(twin.AsString())));
        EXPECT_THAT(lines, Contains(run == 0 ? "แฟ้มผู้สอน: อ่าน 4 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 3 แถว"
                                             : "แฟ้มผู้สอน: อ่าน 4 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 1 แถว ไม่ได้จัดเก็บ 3 แถว"));
    }
}

// A subject of no curriculum or no year is found by no screen and no result: it is refused with its line, and the
// subjects beside it come over.
TEST_P(PersonSteps, ASubjectOfNoCurriculumOrNoYearIsRefusedWithItsLine)
{
    const Value none;
    const Value subjects[][3] = {
        {3, 2567, "ท31101"}, {3, none, "ท31102"}, {none, 2567, "ท31103"}, {none, none, "ท31104"}};
    for (const auto& [curriculum, year, code] : subjects)
        Old.Insert("RegMSubject", {{"CurriculumID", curriculum}, {"AcademicYear", year}, {"SubjectCode", code}});
    Import({false, false, true, false});
    const Records stored = Db.Select("SELECT CurriculumID, AcademicYear, SubjectCode FROM RegMSubject");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].Matches({{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}}));
    const QStringList lines = Unnumbered();
    for (const char* code : {"ท31102", "ท31103", "ท31104"})
        EXPECT_THAT(lines, Contains(QString("รหัส%1 จัดเก็บไม่ได้").arg(code)));
    EXPECT_THAT(lines, Contains("แฟ้มวิชาเรียน: อ่าน 4 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 3 แถว"));
}

TEST_P(PersonSteps, AFirstImportLinksEachUserToItsTeacherOnceTheTeachersAreThere)
{
    const Value teacher = OldPerson(1, "T100", "ครูใหญ่");
    Old.Insert("SysMUser", {{"UserLogin", "kru"}, {"PersonID", teacher}});
    Import({true, false, false, true});
    const Value linked = Db.Scalar("SELECT PersonID FROM SysMUser WHERE UserLogin = 'kru'");
    EXPECT_FALSE(linked.IsNull());
    EXPECT_EQ(linked, NewPerson(1, "T100"));
}

ON_BOTH_ENGINES(PersonSteps);

TEST(EducationCodes, AreConvertedByTheOldVersion)
{
    struct Case {
        int Version;
        NamedValues Old;
        NamedValues New;
    };
    const Case cases[] = {
        {9,
         {{"AssessActivityID", 3}, {"AssessLiteratureID", 1}, {"AssessQualityID", 4}, {"CauseID", 4}},
         {{"AssessActivityID", 1}, {"AssessLiteratureID", 4}, {"AssessQualityID", 0}, {"CauseID", 1}}},
        {9, {{"AssessActivityID", 0}, {"CauseID", 2}}, {{"AssessActivityID", 0}, {"CauseID", 3}}},
        {10,
         {{"AssessActivityID", 3}, {"AssessQualityID", 2}, {"CauseID", 0}},
         {{"AssessActivityID", 3}, {"AssessQualityID", 3}, {"CauseID", 0}}},
        {11, {{"AssessLiteratureID", 3}, {"CauseID", 5}}, {{"AssessLiteratureID", 3}, {"CauseID", 6}}},
        {23, {{"CauseID", Null}, {"Remark", "x"}}, {{"CauseID", 0}, {"Remark", "x"}}},
        {24, {{"AssessActivityID", 3}, {"CauseID", 4}}, {{"AssessActivityID", 3}, {"CauseID", 4}}},
    };
    for (const Case& each : cases) {
        NamedValues columns = each.Old;
        ConvertEducationCodes(each.Version, columns);
        for (size_t index = 0; index < columns.size(); ++index)
            EXPECT_EQ(columns[index].Content, each.New[index].Content)
                << "version " << each.Version << ", " << columns[index].Name.toStdString();
    }
}

} // namespace
} // namespace pelorin
