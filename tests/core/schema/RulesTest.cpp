/*
 * Probes the rules that a new database keeps by itself, by sending it statements on both engines
 * and looking at what is refused, what disappears along with a deleted row and what is filled in
 * unasked. The tests share the fixture's Db: Takes turns a refusal into a plain false, so that one
 * test can go on past many of them, and AddPerson supplies the parent rows that other tables refer
 * to. Within a test each step builds on the rows left by the ones before, and the expected counts
 * and keys rely on those tables starting out empty. The last test reads limits back through the
 * program's own description of a column.
 */
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

class Rules : public DatabaseTest<Content::New> {
protected:
    int Count(const QString& table) { return Db.Scalar("SELECT COUNT(*) FROM " + table).AsInt(); }

    /// Whether the engine takes the statement; a refused one is undone alone.
    bool Takes(const QString& sql)
    {
        // A transaction for each statement matters most on PostgreSQL, where one error makes the
        // rest of a transaction unusable until it is rolled back. Only a DatabaseError counts as a
        // refusal; another exception ends the test.
        try {
            Db.Transaction([&] { Db.Execute(sql); });
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    }

    // The code is a Value, so that a caller can pass Null as well as text. The generated key is
    // read from the row that Insert returns, without a second query.
    int AddPerson(int type, const Value& code)
    {
        return Db.Insert("ComMPerson", {{"PersonTypeID", type}, {"PersonCode", code}})["PersonID"].AsInt();
    }
};

TEST_P(Rules, BothEnginesRefuseWhatAColumnCannotHold)
{
    // The cases run in this order on one database. Limits are tried from both sides, as with 255
    // and 256. The first name has 3 + 4 + 3 = 10 code points but takes 30 bytes in UTF-8, so a
    // limit counted in bytes would refuse it. The overlong names use ID 9, not the 8 just taken,
    // so that a clash with that row cannot be what refuses them.
    const std::pair<const char*, bool> cases[] = {
        // Ten characters, however many of them are marks above or below a letter.
        {"INSERT INTO ComBBlood (BloodID, BloodName) VALUES (8, 'น้ำผึ้งน้ำ')", true},
        {"INSERT INTO ComBBlood (BloodID, BloodName) VALUES (9, 'น้ำผึ้งน้ำผ')", false},
        {"INSERT INTO ComBBlood (BloodID, BloodName) VALUES (9, '12345678901')", false},
        {"INSERT INTO ComBBlood (BloodName) VALUES ('O')", false},
        {"INSERT INTO RegBRoom (RoomID) VALUES (255)", true},
        {"INSERT INTO RegBRoom (RoomID) VALUES (256)", false},
        {"INSERT INTO RegBRoom (RoomID) VALUES (-1)", false},
        {"INSERT INTO RegBRoom (RoomID) VALUES ('abc')", false},
        {"UPDATE RegBRoom SET ActiveStatus = 256 WHERE RoomID = 1", false},
        {"INSERT INTO ComBPrefix (PrefixID) VALUES (32767)", true},
        {"INSERT INTO ComBPrefix (PrefixID) VALUES (32768)", false},
        {"INSERT INTO ComBPrefix (PrefixID) VALUES (-32769)", false},
        {"INSERT INTO ComBTambon (TambonID) VALUES (2147483647)", true},
        {"INSERT INTO ComBTambon (TambonID) VALUES (2147483648)", false},
        {"INSERT INTO ComBTambon (TambonName) VALUES ('x')", false},
        {"INSERT INTO ComMAddress (HomeNo) VALUES ('1')", false},
        {"INSERT INTO SysMParam (ParamID, ParamValue) VALUES (9, 'x')", false},
        {"INSERT INTO SysMConfig (ConfigID) VALUES (2)", false},
        {"INSERT INTO SysMUser (UserLogin) VALUES ('Admin')", false},
        {"INSERT INTO SysMUser (UserLogin) VALUES ('admin2')", true},
        {"INSERT INTO SysMUser (UserLogin) VALUES (NULL)", true},
        {"INSERT INTO ComMPersonPicture (PersonID) VALUES (999)", false},
        {"INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID) VALUES (999, 999, 2567, 1)", false},
    };
    // An expectation that fails does not stop the loop, and the statement printed with it tells
    // which case it was.
    for (const auto& [sql, taken] : cases)
        EXPECT_EQ(Takes(sql), taken) << sql;
}

TEST_P(Rules, PersonCodesAreUniqueWithinAPersonType)
{
    // The rule covers type and code together, and codes compare as text: "7" is not "007", and
    // type 1 may use "007" again.
    AddPerson(0, "007");
    EXPECT_THROW(AddPerson(0, "007"), DatabaseError);
    EXPECT_NO_THROW(AddPerson(0, "7"));
    EXPECT_NO_THROW(AddPerson(1, "007"));
    // Two persons without a code do not clash, since a unique rule in SQL takes nulls as distinct
    // from each other.
    EXPECT_NO_THROW(AddPerson(0, Null));
    EXPECT_NO_THROW(AddPerson(0, Null));
}

TEST_P(Rules, ResultsAndTeachingKeepTheirPersonAndSubject)
{
    const int student = AddPerson(0, "1");
    const int teacher = AddPerson(1, "1");
    // Two subjects, so that each refusal below has one cause: the first is held by a result alone,
    // the second by a teaching row alone.
    const int subject = Db.Insert("RegMSubject", {{"SubjectCode", "ท21101"}})["SubjectID"].AsInt();
    const int taught = Db.Insert("RegMSubject", {{"SubjectCode", "ค21101"}})["SubjectID"].AsInt();
    Db.Insert("RegTTranscript", {{"PersonID", student}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}});
    Db.Insert("RegTTeach", {{"AcademicYear", 2567}, {"TermID", 1}, {"SubjectID", taught}, {"Person3ID", teacher}});

    EXPECT_FALSE(Takes(QString("DELETE FROM RegMSubject WHERE SubjectID = %1").arg(subject)));
    EXPECT_FALSE(Takes(QString("DELETE FROM RegMSubject WHERE SubjectID = %1").arg(taught)));
    EXPECT_FALSE(Takes(QString("DELETE FROM ComMPerson WHERE PersonID = %1").arg(student)));
    EXPECT_FALSE(Takes(QString("DELETE FROM ComMPerson WHERE PersonID = %1").arg(teacher)));
    // The refused deletes must also have left both subjects and both persons in place.
    EXPECT_EQ(Count("RegMSubject"), 2);
    EXPECT_EQ(Count("ComMPerson"), 2);
}

// Three outcomes are told apart: rows that go with their parent, a user who stays but loses the
// link to the person, and rows of others that must not be touched.
TEST_P(Rules, DeletesTakeTheRowsThatOnlyDescribeTheDeleted)
{
    const int person = AddPerson(0, "1");
    const int other = AddPerson(0, "2");
    const char* const ownedByPerson[] = {"ComMAddress", "ComMPersonPicture", "RegMStudent",  "RegTNameChange",
                                         "PsnMTeacher", "PsnTGraduate",      "PsnTKnowledge"};
    // Both persons get the same rows, so a count of 1 after the delete is telling: 2 would mean
    // that nothing followed the person, 0 that the other's row went too.
    for (const int each : {person, other}) {
        for (const char* table : ownedByPerson)
            Db.Insert(table, {{"PersonID", each}});
        Db.Insert("RegTEducation", {{"PersonID", each}, {"CurriculumID", 2}});
        Db.Insert("RegTClassRoom", {{"PersonID", each}, {"AcademicYear", 2567}});
        // The person's ID doubles as the room, which keeps the two rows apart within one year and
        // class.
        Db.Insert("RegTHeadRoom", {{"PersonID", each}, {"AcademicYear", 2567}, {"ClassID", 10}, {"RoomID", each}});
    }
    const int user = Db.Insert("SysMUser", {{"UserLogin", "teacher"}, {"PersonID", person}})["UserID"].AsInt();
    Db.Insert("SysTUserPermit", {{"UserID", user}, {"ModuleID", 1101}, {"PermitID", 2}});

    Db.Delete("ComMPerson", {{"PersonID", person}});
    for (const char* table : ownedByPerson)
        EXPECT_EQ(Count(table), 1) << table;
    for (const char* table : {"RegTEducation", "RegTClassRoom", "RegTHeadRoom"})
        EXPECT_EQ(Count(table), 1) << table;
    // A count of 1 does not say whose row is left; this does.
    EXPECT_EQ(Db.Scalar(QString("SELECT PersonID FROM RegTEducation")), other);
    // The login outlives its person, with the link set to null.
    EXPECT_TRUE(Db.First(QString("SELECT * FROM SysMUser WHERE UserID = %1").arg(user)).Matches({{"PersonID", Null}}));

    Db.Delete("SysMUser", {{"UserID", user}});
    EXPECT_EQ(Count("SysTUserPermit"), 0);

    const int course = Db.Insert("RegMCourse", {{"CourseName", "ม.1"}})["CourseID"].AsInt();
    const int kept = Db.Insert("RegMCourse", {{"CourseName", "ม.2"}})["CourseID"].AsInt();
    const int subject = Db.Insert("RegMSubject", {{"SubjectCode", "ท21101"}})["SubjectID"].AsInt();
    const int second = Db.Insert("RegMSubject", {{"SubjectCode", "ท21102"}})["SubjectID"].AsInt();
    // Two courses by two subjects make four rows. Deleting the first subject leaves two, and
    // deleting the first course then leaves only the kept course with the second subject.
    for (const int each : {course, kept})
        for (const int part : {subject, second})
            Db.Insert("RegTCourseDetail", {{"CourseID", each}, {"SubjectID", part}});
    Db.Delete("RegMSubject", {{"SubjectID", subject}});
    EXPECT_EQ(Count("RegTCourseDetail"), 2);
    Db.Delete("RegMCourse", {{"CourseID", course}});
    EXPECT_TRUE(Db.First("SELECT * FROM RegTCourseDetail").Matches({{"CourseID", kept}, {"SubjectID", second}}));
    EXPECT_EQ(Count("RegTCourseDetail"), 1);

    const char* const ownedBySchool[] = {"SchTArea", "SchTBuilding", "SchTReward", "SchTRoom"};
    // Nothing here inserts school 1; it has to come with the new database.
    for (const char* table : ownedBySchool)
        Db.Insert(table, {{"SchoolID", 1}});
    Db.Delete("ComMSchool", {{"SchoolID", 1}});
    for (const char* table : ownedBySchool)
        EXPECT_EQ(Count(table), 0) << table;
}

TEST_P(Rules, GeneratedKeysAreNeverGivenOutTwice)
{
    const auto add = [&] { return Db.Insert("RegMSubject", {})["SubjectID"].AsInt(); };
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    // Key 2 is the highest when it is deleted, so a key worked out as the highest plus one would
    // be 2 again. The next must be 3.
    Db.Delete("RegMSubject", {{"SubjectID", 2}});
    EXPECT_EQ(add(), 3);
    // Each table counts for itself: three subject keys are spent, yet the user gets 2, following
    // the one user that a new database already holds.
    EXPECT_EQ(Db.Insert("SysMUser", {{"UserLogin", "second"}})["UserID"], 2);
}

TEST_P(Rules, DefaultsBelongToTheDatabase)
{
    // Insert returns the whole stored row, so columns that the statement left out show what the
    // database put there.
    EXPECT_TRUE(Db.Insert("RegBGrade", {{"GradeID", 13}})
                    .Matches({{"ActiveStatus", 1}, {"PassStatus", 0}, {"XCredit", Null}, {"Version", Null}}));
    const int person = AddPerson(0, "1");
    const int subject = Db.Insert("RegMSubject", {})["SubjectID"].AsInt();
    // Grades not yet given are 0 while the scores are null, so the two kinds of "nothing" must not
    // be swapped.
    EXPECT_TRUE(Db.Insert("RegTTranscript",
                          {{"PersonID", person}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}})
                    .Matches({{"StudyGroupID", 0}, {"GradeID", 0}, {"SGradeID", 0}, {"SQ1", Null}, {"SC1", Null}}));
    EXPECT_TRUE(Db.Insert("RegTTeach", {{"AcademicYear", 2567}, {"TermID", 1}, {"SubjectID", subject}})
                    .Matches({{"StudyGroupID", 0}, {"ClassID", 0}, {"RoomID", 0}, {"ScoreGradeID", 0}}));
}

TEST_P(Rules, TheProgramReadsEachColumnsLimitsBack)
{
    using enum Value::Kind;
    // In order: table, column, kind, length, highest value, part of the key. A 0 for length or
    // highest stands where no such limit is read. The limits match the first test: BloodName holds
    // 10 characters and RoomID ends at 255.
    const std::tuple<const char*, const char*, Value::Kind, int, qint64, bool> columns[] = {
        {"RegBRoom", "RoomID", Integer, 0, 255, true},
        {"RegBRoom", "ActiveStatus", Integer, 0, 255, false},
        {"SysMConfig", "ConfigID", Integer, 0, 255, true},
        {"ComBPrefix", "PrefixID", Integer, 0, 32767, true},
        {"ComBTambon", "TambonID", Integer, 0, 2147483647, true},
        {"SysMUser", "UserID", Integer, 0, 2147483647, true},
        {"ComBBlood", "BloodName", Text, 10, 0, false},
        {"RegTEducation", "Remark", Text, 0, 0, false},
        {"RegBGrade", "XCredit", Float, 0, 0, false},
        {"ComMPerson", "BirthDate", Date, 0, 0, false},
        {"ComMPersonPicture", "Picture", Blob, 0, 0, false},
    };
    for (const auto& [table, name, type, length, highest, isKey] : columns) {
        const ColumnShape* column = Db.Shape(table).Find(name);
        // This one must stop the test, as the lines below go through the pointer.
        ASSERT_NE(column, nullptr) << name;
        EXPECT_EQ(column->Type, type) << name;
        EXPECT_EQ(column->Length, length) << name;
        EXPECT_EQ(column->Highest, highest) << name;
        EXPECT_EQ(column->IsKey, isKey) << name;
    }
}

ON_BOTH_ENGINES(Rules);

} // namespace
} // namespace pelorin
