#include "school/School.h"
#include "support/TestDatabase.h"

#include "rules/CitizenId.h"
#include "rules/Grades.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace pelorin {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

/// The content of a few tables, row by row in the order of their keys.
QByteArray Digest(Connection& db)
{
    const char* const queries[] = {
        "SELECT * FROM ComMPerson ORDER BY PersonID",
        "SELECT * FROM ComMAddress ORDER BY PersonID",
        "SELECT * FROM RegMStudent ORDER BY PersonID",
        "SELECT * FROM RegTClassRoom ORDER BY PersonID, AcademicYear",
        "SELECT * FROM RegTEducation ORDER BY PersonID, CurriculumID",
        "SELECT * FROM RegTTranscript ORDER BY PersonID, SubjectID, AcademicYear, TermID",
        "SELECT * FROM SysMUser ORDER BY UserID",
    };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* query : queries)
        for (const Record& row : db.Select(query))
            for (const Value& value : row.Values())
                hash.addData((QString::number(int(value.Type())) + value.AsString() + '\x1f').toUtf8());
    return hash.result().toHex();
}

class MadeSchool : public DatabaseTest<Content::New> {};

TEST_P(MadeSchool, TheSameOptionsGiveTheSameRows)
{
    const SchoolOptions options{.Students = 36, .Year = 2568};
    MakeSchool(Db, options);
    TestDatabase second(GetParam(), Content::New);
    Connection secondDb(second.Settings());
    MakeSchool(secondDb, options);
    TestDatabase other(GetParam(), Content::New);
    Connection otherDb(other.Settings());
    MakeSchool(otherDb, {.Students = 48, .Year = 2568});

    const QByteArray digest = Digest(Db);
    EXPECT_EQ(Digest(secondDb), digest);
    EXPECT_NE(Digest(otherDb), digest);
}

TEST_P(MadeSchool, OptionsOutOfRangeAreRefusedAndWriteNothing)
{
    const SchoolOptions refused[] = {
        {.Students = 11, .Year = 2568}, {.Students = 24001, .Year = 2568}, {.Students = 480, .Year = 2025}};
    for (const SchoolOptions& options : refused)
        EXPECT_THROW(MakeSchool(Db, options), Error) << options.Students << " " << options.Year;
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson").AsInt(), 0);
}

// A server plans by the statistics of its tables; rows written in one go would be planned as empty tables until
// its background work caught up.
TEST_P(MadeSchool, AServerKnowsHowManyRowsTheNewSchoolHas)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite plans without statistics";
    MakeSchool(Db, {.Students = 36, .Year = 2568});
    for (const char* table : {"RegTTranscript", "RegTClassRoom", "ComMPerson"})
        EXPECT_EQ(Db.Scalar("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE oid = to_regclass(:Table)",
                            {{"Table", QString(table).toLower()}})
                      .AsInt64(),
                  Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt64())
            << table;
}

/// The repeaters of the classes %1 to %2 among the students that {AMONG} names: a class of two years.
const QString Repeaters = "SELECT COUNT(*) FROM (SELECT PersonID AS P, ClassID FROM RegTClassRoom GROUP BY PersonID, "
                          "ClassID HAVING COUNT(*) > 1) x WHERE ClassID BETWEEN %1 AND %2 AND {AMONG}";

/// Each kind of student that the school holds a few of besides the ordinary ones, by what the rows show of it: as many
/// as `least` of each (a repeater of each stage) among the students that `among` names (a condition on the column P),
/// and as many students on the roll of this year (2568) as asked for.
void ExpectEveryKind(Connection& db, int students, int least = 1, const QString& among = "1 = 1")
{
    const auto count = [&](QString sql) { return db.Scalar(sql.replace("{AMONG}", among)).AsInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM RegTClassRoom WHERE AcademicYear = 2568"), students);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0 AND ActiveStatus = 1"), students);
    // A repeater of a lower- and of an upper-secondary class: a class of two years.
    EXPECT_GE(count(Repeaters.arg(10).arg(12)), 1) << "lower secondary";
    EXPECT_GE(count(Repeaters.arg(13).arg(15)), 1) << "upper secondary";
    // An entrant of the second term: the first year here has results of the second term and none of the first.
    EXPECT_GE(count("SELECT COUNT(*) FROM (SELECT r.PersonID AS P FROM RegTClassRoom r WHERE r.AcademicYear > 2562 "
                    "AND r.AcademicYear = (SELECT MIN(f.AcademicYear) FROM RegTClassRoom f WHERE f.PersonID = "
                    "r.PersonID) AND EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = r.PersonID AND "
                    "t.AcademicYear = r.AcademicYear AND t.TermID = 2 AND t.GradeID <> 0) AND NOT EXISTS (SELECT 1 "
                    "FROM RegTTranscript t WHERE t.PersonID = r.PersonID AND t.AcademicYear = r.AcademicYear AND "
                    "t.TermID = 1)) x WHERE {AMONG}"),
              least)
        << "second term";
    // Who left and came back: a year away between two here.
    EXPECT_GE(
        count("SELECT COUNT(DISTINCT a.PersonID) FROM RegTClassRoom a CROSS JOIN (SELECT a2.PersonID AS P FROM "
              "RegTClassRoom a2) x WHERE x.P = a.PersonID AND NOT EXISTS (SELECT 1 FROM RegTClassRoom b WHERE "
              "b.PersonID = a.PersonID AND b.AcademicYear = a.AcademicYear + 1) AND EXISTS (SELECT 1 FROM "
              "RegTClassRoom c WHERE c.PersonID = a.PersonID AND c.AcademicYear > a.AcademicYear + 1) AND {AMONG}"),
        std::min(least, 1))
        << "came back";
    // A transfer with the former school's results: results of a year without a room here, by a student who moved in.
    EXPECT_GE(count("SELECT COUNT(DISTINCT P) FROM (SELECT t.PersonID AS P FROM RegTTranscript t JOIN RegTEducation e "
                    "ON e.PersonID = t.PersonID WHERE e.EntranceID = 5 AND e.OldSchoolName IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM RegTClassRoom r WHERE r.PersonID = t.PersonID AND r.AcademicYear = "
                    "t.AcademicYear)) x WHERE {AMONG}"),
              least)
        << "transfer";
    // Last year's 0 repaired, by students on this year's roll.
    EXPECT_GE(count("SELECT COUNT(DISTINCT P) FROM (SELECT t.PersonID AS P FROM RegTTranscript t JOIN RegTClassRoom r "
                    "ON r.PersonID = t.PersonID AND r.AcademicYear = 2568 WHERE t.AcademicYear = 2567 AND t.GradeID = "
                    "1 AND t.ReGradeID > 1) x WHERE {AMONG}"),
              2)
        << "repaired";
}

// The smallest school has a class of one student a year, and a student of each kind all the same.
TEST_P(MadeSchool, TheSmallestSchoolHasAStudentOfEachKind)
{
    MakeSchool(Db, {.Students = 12, .Year = 2568});
    ExpectEveryKind(Db, 12);
}

// The codes that the tool prints are the ones a user types to find the students: on the school of longest texts, as
// stored there, padded to thirteen digits. A student who came in the second term left the former school in the
// class that they go on in here.
TEST_P(MadeSchool, TheCodesItPrintsFindTheirPersonsAndAnEntrantOfTheSecondTermLeftTheSameClass)
{
    const SchoolSummary summary = MakeSchool(Db, {.Students = 12, .Year = 2568, .Longest = true});
    static const QRegularExpression code(R"((?:^|\t|ครู )([0-9A-Z]{5,})\b)");
    int found = 0;
    for (const QString& line : summary.Examples)
        for (const QRegularExpressionMatch& match : code.globalMatch(line)) {
            EXPECT_EQ(
                Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonCode = :Code", {{"Code", match.captured(1)}})
                    .AsInt(),
                1)
                << line.toStdString();
            ++found;
        }
    // The photographed, the graduate, the leaver, three results, the teacher and the eight students of a kind.
    EXPECT_GE(found, 15);

    int entrants = 0;
    for (const Record& row :
         Db.Select("SELECT e.StartDate, e.OldSchoolClassID, (SELECT MIN(r.ClassID) FROM RegTClassRoom r WHERE "
                   "r.PersonID = e.PersonID AND r.AcademicYear = (SELECT MIN(f.AcademicYear) FROM RegTClassRoom f "
                   "WHERE f.PersonID = e.PersonID)) AS FirstClass FROM RegTEducation e WHERE e.OldSchoolName IS NOT "
                   "NULL")) {
        if (row["StartDate"].AsDate().month() != 11)
            continue;
        ++entrants;
        EXPECT_EQ(row["OldSchoolClassID"].AsInt(), row["FirstClass"].AsInt());
    }
    EXPECT_EQ(entrants, 2);
}

// A school of two rooms a class has a second student of each kind in each leaving class where the kind stands, besides
// its roll: on this year's roll the 960 and the ten added (a repeater of ม.3 and of ม.6, a second-term entrant and a
// transfer of each, a returner of ป.6, and one who repaired a subject in each of ป.6, ม.3 and ม.6).
TEST_P(MadeSchool, ASchoolOfTwoRoomsAClassHasTwoOfEachKindInEachLeavingClass)
{
    const SchoolSummary summary = MakeSchool(Db, {.Students = 960, .Year = 2568});
    // The summary counts the roll as written, the ten added with the 960.
    EXPECT_THAT(summary.Counts, Contains(QString("นักเรียนปีการศึกษา 2568\t970 คน ชั้นละ 2 ห้อง")));
    const QString leavers =
        "P IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = 2568 AND ClassID IN (9, 12, 15))";
    ExpectEveryKind(Db, 970, 4, leavers);
    const auto count = [&](const QString& sql) { return Db.Scalar(QString(sql).replace("{AMONG}", leavers)).AsInt(); };
    EXPECT_EQ(count(Repeaters.arg(10).arg(12)), 2) << "lower secondary";
    EXPECT_EQ(count(Repeaters.arg(13).arg(15)), 2) << "upper secondary";
    EXPECT_EQ(count("SELECT COUNT(DISTINCT a.PersonID) FROM RegTClassRoom a WHERE a.PersonID IN (SELECT PersonID "
                    "FROM RegTClassRoom WHERE AcademicYear = 2568 AND ClassID = 9) AND NOT EXISTS (SELECT 1 FROM "
                    "RegTClassRoom b WHERE b.PersonID = a.PersonID AND b.AcademicYear = a.AcademicYear + 1) AND "
                    "a.AcademicYear < 2567"),
              2)
        << "came back to ป.6";
    // Last year's 0 repaired, by the two made to and by any other who failed a subject.
    for (const int classId : {9, 12, 15})
        EXPECT_GE(Db.Scalar("SELECT COUNT(DISTINCT t.PersonID) FROM RegTTranscript t JOIN RegTClassRoom r ON "
                            "r.PersonID = t.PersonID AND r.AcademicYear = 2568 AND r.ClassID = :Class WHERE "
                            "t.AcademicYear = 2567 AND t.GradeID = 1 AND t.ReGradeID > 1",
                            {{"Class", classId}})
                      .AsInt(),
                  2)
            << classId;
}

class SampleSchool : public DatabaseTest<Content::Sample> {
protected:
    int Count(const QString& sql) { return Db.Scalar(sql).AsInt(); }
};

// Where the sweeps of the leavers' documents see them: among this year's ป.6, ม.3 and ม.6, two of each kind (one in
// each secondary stage), the one who came back in ป.6.
TEST_P(SampleSchool, TheStudentsOfEachKindAreAmongThisYearsLeavers)
{
    ExpectEveryKind(Db, 480, 2,
                    "P IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = 2568 AND ClassID IN (9, 12, 15))");
}

TEST_P(SampleSchool, EachClassOfEachYearIsOneRoomOfForty)
{
    // 480 students in twelve classes: 40 a class, one room each, in this year and the six before it.
    const Records rooms = Db.Select("SELECT AcademicYear, ClassID, RoomID, COUNT(*) AS Students, "
                                    "MIN(OrderNumber) AS First, MAX(OrderNumber) AS Last FROM RegTClassRoom "
                                    "GROUP BY AcademicYear, ClassID, RoomID ORDER BY AcademicYear, ClassID, RoomID");
    ASSERT_EQ(rooms.size(), 7u * 12u);
    for (size_t index = 0; index < rooms.size(); ++index)
        EXPECT_TRUE(rooms[index].Matches({{"AcademicYear", 2562 + int(index) / 12},
                                          {"ClassID", 4 + int(index) % 12},
                                          {"RoomID", 1},
                                          {"Students", 40},
                                          {"First", 1},
                                          {"Last", 40}}))
            << index;

    // On the roll now: the 480 of this year, and no one else.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0 AND ActiveStatus = 1"), 480);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComMPerson p JOIN RegTClassRoom c ON c.PersonID = p.PersonID "
                    "WHERE c.AcademicYear = 2568 AND p.ActiveStatus = 1"),
              480);
    // Some finished ม.6 or left, and the teachers teach.
    EXPECT_GT(Count("SELECT COUNT(*) FROM RegTEducation WHERE CurriculumID = 3 AND CauseID = 3"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM RegTEducation WHERE CauseID IN (4, 5)"), 0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 1"), 12);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RegTTeach t LEFT JOIN ComMPerson p ON p.PersonID = t.PersonID "
                    "WHERE p.PersonTypeID IS NULL OR p.PersonTypeID <> 1"),
              0);
}

TEST_P(SampleSchool, EveryCitizenIdIsValidAndNoTwoPeopleShareOne)
{
    std::set<QString> seen;
    const char* const queries[] = {"SELECT PID FROM ComMPerson", "SELECT FatherPID FROM RegMStudent",
                                   "SELECT MotherPID FROM RegMStudent"};
    for (const char* query : queries)
        for (const Record& row : Db.Select(query)) {
            const QString id = row.Values().front().AsString();
            EXPECT_TRUE(CheckCitizenID(id) && id.trimmed().size() == 13) << id.toStdString();
            EXPECT_TRUE(seen.insert(id).second) << id.toStdString();
        }
    EXPECT_GT(seen.size(), 2000u);
}

TEST_P(SampleSchool, EveryPlacedClassHasAPlanOfItsOwnSubjects)
{
    const char* const shortNames[] = {"ป.1", "ป.2", "ป.3", "ป.4", "ป.5", "ป.6",
                                      "ม.1", "ม.2", "ม.3", "ม.4", "ม.5", "ม.6"};
    // ท21101: the stage and the class within it are the code's second and third characters.
    const char* const stageAndLevel[] = {"11", "12", "13", "14", "15", "16", "21", "22", "23", "31", "32", "33"};
    for (const Record& placed : Db.Select("SELECT DISTINCT AcademicYear, ClassID FROM RegTClassRoom")) {
        const int year = placed["AcademicYear"].AsInt(), classId = placed["ClassID"].AsInt();
        const Records plans = Db.Select(
            "SELECT c.CourseID, COUNT(d.SubjectID) AS Subjects, "
            "SUM(CASE WHEN SUBSTR(s.SubjectCode, 2, 2) = :Level AND s.AcademicYear = c.AcademicYear THEN 0 ELSE 1 "
            "END) AS Strangers FROM RegMCourse c LEFT JOIN RegTCourseDetail d ON d.CourseID = c.CourseID "
            "LEFT JOIN RegMSubject s ON s.SubjectID = d.SubjectID "
            "WHERE c.AcademicYear = :Year AND c.CourseName LIKE :Name GROUP BY c.CourseID",
            {{"Year", year}, {"Name", QString(shortNames[classId - 4]) + "%"}, {"Level", stageAndLevel[classId - 4]}});
        // Primary school has a plan a year; secondary one a term, and from ม.4 one for each of two majors.
        const size_t expected = classId <= 9 ? 1 : classId <= 12 ? 2 : 4;
        ASSERT_EQ(plans.size(), expected) << year << " " << classId;
        for (const Record& plan : plans) {
            EXPECT_GE(plan["Subjects"].AsInt(), 8) << year << " " << classId;
            EXPECT_EQ(plan["Strangers"].AsInt(), 0) << year << " " << classId;
        }
    }
}

TEST_P(SampleSchool, GradesIncludeTheFailedTheUnfinishedAndTheRemedied)
{
    std::vector<int> grades;
    for (const Record& row : Db.Select("SELECT DISTINCT GradeID FROM RegTTranscript"))
        grades.push_back(row["GradeID"].AsInt());
    EXPECT_THAT(grades, IsSupersetOf({GradeId::Zero, GradeId::NotAllowed, GradeId::Incomplete, GradeId::Pass,
                                      GradeId::NotPass, GradeId::Four}));
    EXPECT_GT(Count("SELECT COUNT(*) FROM RegTTranscript WHERE GradeID = 1 AND ReGradeID > 0"), 0);
    // This year's second term is not marked yet.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RegTTranscript WHERE AcademicYear = 2568 AND TermID = 2 AND GradeID <> 0"),
              0);
    EXPECT_GT(Count("SELECT COUNT(*) FROM RegTTranscript WHERE AcademicYear = 2568 AND TermID = 2"), 0);
}

TEST_P(SampleSchool, EveryUserSignsInWithTheSamplePassword)
{
    // The first ten hexadecimal digits of the MD5 of "sample".
    const Records users = Db.Select("SELECT UserLogin, UserPassword FROM SysMUser ORDER BY UserID");
    ASSERT_EQ(users.size(), 5u);
    EXPECT_EQ(users[0]["UserLogin"], "admin");
    for (const Record& user : users)
        EXPECT_EQ(user["UserPassword"], "5e8ff9bf55") << user["UserLogin"].AsString().toStdString();
}

TEST_P(SampleSchool, ADatabaseWithPeopleIsRefusedAndKept)
{
    const int people = Count("SELECT COUNT(*) FROM ComMPerson");
    EXPECT_THROW(MakeSchool(Db, {.Students = 12, .Year = 2568}), Error);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComMPerson"), people);
}

class LongestSchool : public DatabaseTest<Content::Longest> {
protected:
    int Count(const QString& sql) { return Db.Scalar(sql).AsInt(); }
};

// The school to look at layouts on: each text that the reports print fills its column, in whole Thai words with
// marks above and below, and the codes stay apart.
TEST_P(LongestSchool, EveryPrintedTextFillsItsColumn)
{
    const std::tuple<const char*, const char*, int> columns[] = {
        {"ComMPerson", "FirstName", 30},
        {"ComMPerson", "LastName", 40},
        {"ComMPerson", "PersonCode", 13},
        {"RegMStudent", "GuardianFirstName", 30},
        {"RegMStudent", "GuardianLastName", 40},
        {"RegMStudent", "FatherNameEng", 100},
        {"RegMStudent", "GuardianNameEng", 100},
        {"ComMAddress", "HomeNo", 80},
        {"ComMAddress", "Road", 50},
        {"RegTEducation", "PP1SET", 10},
        {"RegTEducation", "PP4NO", 10},
        {"RegMSubject", "SubjectName", 60},
        {"ComMSchool", "SchoolName", 100},
        {"ComMSchool", "AcademicArea", 100},
        {"ComMSchool", "DirectorName", 80},
        // The English forms print these.
        {"RegMStudent", "FirstNameEng", 50},
        {"RegMStudent", "LastNameEng", 50},
        {"RegMStudent", "BirthPlaceEng", 100},
        {"RegMStudent", "AddressEng", 255},
        {"RegTEducation", "OldSchoolNameEng", 100},
        {"RegMSubject", "SubjectNameEng", 100},
        {"ComMSchool", "SchoolNameEng", 150},
        {"ComMSchool", "SchoolAddressEng", 255},
        {"ComMSchool", "RegisterNameEng", 80},
        {"ComMSchool", "DirectorNameEng", 80},
    };
    for (const auto& [table, column, length] : columns) {
        const Record row =
            Db.First(QString("SELECT MIN(LENGTH(%1)) AS Least, MAX(LENGTH(%1)) AS Most FROM %2").arg(column, table));
        EXPECT_EQ(row["Least"].AsInt(), length) << column;
        EXPECT_EQ(row["Most"].AsInt(), length) << column;
    }
    for (const char* post : {"DirectorPostName", "DirectorPostNameEng"})
        EXPECT_EQ(Count(QString("SELECT LENGTH(%1) FROM ComBDirectorPost p JOIN ComMSchool s ON "
                                "s.DirectorPostID = p.DirectorPostID")
                            .arg(post)),
                  150)
            << post;
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT PersonCode) FROM ComMPerson"), Count("SELECT COUNT(*) FROM ComMPerson"));
    const QString name = Db.Scalar("SELECT FirstName FROM ComMPerson ORDER BY PersonID").AsString();
    EXPECT_TRUE(name.contains(QChar(0x0E38)) || name.contains(QChar(0x0E39))) << "a vowel below";
    EXPECT_TRUE(name.contains(QChar(0x0E48)) || name.contains(QChar(0x0E4C))) << "a mark above";
}

ON_BOTH_ENGINES(MadeSchool);
ON_BOTH_ENGINES(SampleSchool);
ON_BOTH_ENGINES(LongestSchool);

} // namespace
} // namespace pelorin
