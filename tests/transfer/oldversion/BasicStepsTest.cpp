#include "platform/base/Error.h"
#include "transfer/oldversion/OldDatabase.h"
#include "transfer/oldversion/OldVersionTest.h"
#include "transfer/oldversion/RequirementText.h"

#include <QCryptographicHash>

namespace pelorin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class BasicSteps : public OldVersionTest {};

TEST_P(BasicSteps, ALookupRowIsChangedOrAddedWithItsIdAndTheProgramKeepsItsVersion)
{
    Old.Execute("UPDATE ComBBlood SET BloodName = 'เอ' WHERE BloodID = 1");
    Old.Insert("ComBBlood", {{"BloodID", 77}, {"BloodName", "ใหม่"}});
    Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 24, Before = 3");

    Import();
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 1"), "เอ");
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 77"), "ใหม่");
    EXPECT_EQ(Db.Scalar("SELECT Before FROM SysMConfig"), 3);
    EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 24);
    EXPECT_EQ(Progress.Status(), OldVersionImport::Finished);
    EXPECT_EQ(Progress.Step, 27);
    const QStringList lines = Progress.Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "1: กำลังโอนแฟ้มข้อมูลพื้นฐาน");

    // A second run finds every row again.
    const Value bloods = Db.Scalar("SELECT COUNT(*) FROM ComBBlood");
    const Value params = Db.Scalar("SELECT COUNT(*) FROM SysMParam");
    Import();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComBBlood"), bloods);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMParam"), params);
}

// Older layouts put another column first: the one configuration row takes the old values whatever it is, and keeps
// the program's version.
TEST_P(BasicSteps, AConfigurationOfAnOlderLayoutGoesOntoTheOneRow)
{
    const Value version = Db.Scalar("SELECT DatabaseVersion FROM SysMConfig");
    Old.ExecuteScript(
        "DROP TABLE SysMConfig; "
        "CREATE TABLE SysMConfig (Before SMALLINT, DatabaseVersion INTEGER, CreditT1All1 DOUBLE PRECISION)");
    Old.Insert("SysMConfig", {{"Before", 9}, {"DatabaseVersion", 24}, {"CreditT1All1", 77.5}});
    Old.Insert("SysMConfig", {{"Before", 8}, {"DatabaseVersion", 24}, {"CreditT1All1", 1}});
    Import();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMConfig"), 1);
    EXPECT_TRUE(Db.First("SELECT * FROM SysMConfig")
                    .Matches({{"Before", 9}, {"CreditT1All1", 77.5}, {"DatabaseVersion", version}}));
    const QStringList lines = Progress.Lines();
    EXPECT_THAT(Unnumbered(), Contains("ตาราง SysMConfig แถวที่ 2 เป็นการตั้งค่าระบบแถวที่สอง ซึ่งมีได้เพียงแถวเดียว จึงไม่ได้นำเข้า"));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("SysMConfig จัดเก็บไม่ได้") || line.contains("UNIQUE")) << line.toStdString();
}

// A lookup row is found by the old table's first column. A name that is none of the program's table's columns, as a
// damaged or a made-up file can have, finds nothing: its rows are refused, and the program's rows stay as they were.
TEST_P(BasicSteps, ALookupTableWhoseFirstColumnTheProgramLacksIsRefusedRowByRow)
{
    const Value blood = Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 1");
    const Value bloods = Db.Scalar("SELECT COUNT(*) FROM ComBBlood");
    Old.ExecuteScript(
        "DROP TABLE ComBBlood; CREATE TABLE ComBBlood (\"1 = 1 OR BloodID\" INTEGER, BloodName VARCHAR(50)); "
        "INSERT INTO ComBBlood VALUES (1, 'เอ'), (77, 'ใหม่')");
    Import();
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 1"), blood);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComBBlood"), bloods);
    EXPECT_THAT(Unnumbered(), Contains("ตาราง ComBBlood แถวที่ 2 ขึ้นต้นด้วยคอลัมน์ \"1 = 1 OR BloodID\" ซึ่งตารางนี้ของโปรแกรมไม่มี "
                                       "จึงไม่รู้ว่าเป็นแถวใด จึงไม่ได้นำเข้า"));
    EXPECT_EQ(Progress.Status(), OldVersionImport::Finished);
}

// A table without a column that its step reads stops the run at that table, in the office's words first.
TEST_P(BasicSteps, ATableWithoutAColumnThatItsStepReadsStopsTheRunWithItsName)
{
    Old.ExecuteScript("DROP TABLE SysTUserPermit; CREATE TABLE SysTUserPermit (ModuleID INTEGER, PermitID INTEGER); "
                      "INSERT INTO SysTUserPermit VALUES (1101, 2)");
    try {
        Import();
        ADD_FAILURE() << "the run went on";
    } catch (const Error& error) {
        EXPECT_TRUE(error.Message().startsWith("อ่านแถวที่ 1 ของตาราง SysTUserPermit ในฐานข้อมูลเดิมไม่ได้ "))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().endsWith("\nField 'UserID' not found")) << error.Message().toStdString();
    }
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysTUserPermit WHERE ModuleID = 1101 AND PermitID = 2"), 0);
}

/// Every table of a database with its rows, value by value, to show that nothing in it changed.
QByteArray Fingerprint(Connection& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ConnectionTables tables(db);
    QStringList names = tables.Tables();
    names.sort();
    for (const QString& table : names) {
        hash.addData(table.toUtf8() + '\n');
        tables.Scan(table, [&](const Record& row) {
            for (const Value& value : row.Values())
                hash.addData(value.IsNull() ? QByteArray("\0", 1) : value.AsString().toUtf8() + '\x1f');
            hash.addData("\n");
        });
    }
    return hash.result();
}

// A table of a later step without a column that the step reads (renamed by hand) under a result of a student and a
// subject that the old database has: the whole file is refused through the import's entry, naming the table and the
// column, before the first step writes; the groups that do not read that table still come.
TEST_P(BasicSteps, ATableOfALaterStepWithoutAColumnItReadsIsRefusedBeforeAnythingIsWritten)
{
    Old.Insert("ComBBlood", {{"BloodID", 77}, {"BloodName", "ใหม่"}});
    const Value student =
        Old.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", "65001"}, {"FirstName", "สมชาย"}})["PersonID"];
    const Value subject = Old.Insert(
        "RegMSubject", {{"CurriculumID", 3}, {"AcademicYear", 2567}, {"SubjectCode", "ท31101"}})["SubjectID"];
    Old.ExecuteScript("DROP TABLE RegTTranscript; CREATE TABLE RegTTranscript (PersonID INTEGER, SubjectID INTEGER, "
                      "AcademicYear INTEGER, Term INTEGER, GradeID INTEGER)");
    Old.Insert("RegTTranscript",
               {{"PersonID", student}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"Term", 1}, {"GradeID", 8}});
    const QByteArray before = Fingerprint(Db);
    TransferContext context{Db, Progress, [](int) {}};
    const OldDatabaseSource file = OldDatabaseSource::OfFile(OldDatabase.Settings().Database);
    EXPECT_THROW(ImportOldVersion(context, file, {}), Abort);
    EXPECT_EQ(Fingerprint(Db), before);
    ASSERT_EQ(Progress.Lines().size(), 1) << Progress.Lines().join('\n').toStdString();
    const std::string line = Progress.Lines()[0].toStdString();
    EXPECT_THAT(line, HasSubstr("ตาราง RegTTranscript ไม่มีคอลัมน์ TermID"));
    EXPECT_THAT(line, HasSubstr("ยังไม่ได้คัดลอกข้อมูลใด ๆ ฐานข้อมูลปัจจุบันไม่เปลี่ยนแปลง"));
    EXPECT_EQ(Progress.Status(), CannotOpenOldDatabase);

    Progress.Reset();
    ImportOldVersion(context, file, {.Basic = true, .School = true, .Student = false, .Teacher = true});
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 77"), "ใหม่");
    EXPECT_EQ(Progress.Status(), OldVersionImport::Finished);
}

TEST_P(BasicSteps, ASettingThatTheProgramLacksComesWithItsKey)
{
    Old.Insert("SysMParam", {{"ParamID", 90}, {"ParamIndex", 2}, {"ParamName", "เพิ่ม"}, {"ParamValue", "ค่า"}});
    Import();
    EXPECT_EQ(Db.Scalar("SELECT ParamValue FROM SysMParam WHERE ParamID = 90 AND ParamIndex = 2"), "ค่า");
}

TEST_P(BasicSteps, ACardLayoutKeepsItsNumberSoThatItsDetailsStillBelongToIt)
{
    Old.Insert("CrdMCardDesign", {{"CardID", 5}, {"Version", "20200101000000"}});
    Old.Insert("CrdTCardDesignDetail", {{"CardID", 5}, {"SideID", 1}, {"LabelIndex", 3}, {"Version", "x"}});
    Import();
    EXPECT_EQ(Db.Scalar("SELECT CardID FROM CrdMCardDesign WHERE Version = '20200101000000'"), 5);
    EXPECT_EQ(Db.Scalar("SELECT CardID FROM CrdTCardDesignDetail WHERE LabelIndex = 3"), 5);
    Import();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM CrdMCardDesign"), 1);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM CrdTCardDesignDetail"), 1);
    // The numbers that the database gives afterwards go on past the kept ones.
    EXPECT_NE(Db.Insert("CrdMCardDesign", {{"Version", "ใหม่"}})["CardID"], 5);
}

TEST_P(BasicSteps, APrintLayoutIsFoundAgainByItsNumber)
{
    const Value layouts = Db.Scalar("SELECT COUNT(*) FROM RegTPP2Design");
    Old.Insert("RegTPP2Design", {{"PP2ID", 40}, {"PP2Name", "แบบของโรงเรียน"}});
    Import();
    Import();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTPP2Design").AsInt(), layouts.AsInt() + 1);
    EXPECT_EQ(Db.Scalar("SELECT PP2Name FROM RegTPP2Design WHERE PP2ID = 40"), "แบบของโรงเรียน");
    EXPECT_GT(Db.Insert("RegTPP2Design", {{"PP2Name", "สำเนา"}})["PP2ID"].AsInt(), 40);
}

TEST_P(BasicSteps, CurriculumTextsOfAVersionBefore17BecomeOneDocument)
{
    Old.ExecuteScript("ALTER TABLE RegBCurriculum ADD Grading TEXT");
    Old.Execute("UPDATE RegBCurriculum SET Requirments = 'ab', Grading = 'c', RequirmentsEng = 'eng' "
                "WHERE CurriculumID = 2");
    Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 16");
    Import();
    const QString document = Db.Scalar("SELECT Requirments FROM RegBCurriculum WHERE CurriculumID = 2").AsString();
    EXPECT_THAT(document.toStdString(), HasSubstr("\\b0\\par\n\\'61\\'62\\par\n\\b"));
    EXPECT_THAT(document.toStdString(), HasSubstr("\\b0\\par\n\\'63\\lang1054\\par\n}"));
    EXPECT_TRUE(Db.Scalar("SELECT RequirmentsEng FROM RegBCurriculum WHERE CurriculumID = 2").IsNull());

    Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 17");
    Import();
    EXPECT_EQ(Db.Scalar("SELECT Requirments FROM RegBCurriculum WHERE CurriculumID = 2"), "ab");
    EXPECT_EQ(Db.Scalar("SELECT RequirmentsEng FROM RegBCurriculum WHERE CurriculumID = 2"), "eng");
}

TEST_P(BasicSteps, TablesOfLaterVersionsArePassedOverAndAMissingOneIsLogged)
{
    Old.Execute("UPDATE RegBGrade SET GradeName = 'เก่า' WHERE GradeID = 9");
    Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 17");
    Old.ExecuteScript("DROP TABLE RegBSubjectType");
    Import();
    EXPECT_NE(Db.Scalar("SELECT GradeName FROM RegBGrade WHERE GradeID = 9"), "เก่า");
    EXPECT_THAT(Progress.Lines(), Contains("1: ไม่สามารถเปิดตารางข้อมูล SELECT * FROM RegBSubjectType"));
}

TEST_P(BasicSteps, UsersAreFoundByLoginAndTheirRightsFollowThem)
{
    Db.Insert("SysMUser", {{"UserLogin", "somsri"}, {"UserName", "เดิม"}});
    Old.Insert("SysMUser", {{"UserID", 5}, {"UserLogin", "o'neil"}, {"UserName", "ใหม่"}});
    Old.Insert("SysMUser", {{"UserID", 6}, {"UserLogin", "somsri"}, {"UserName", "สมศรี"}});
    Old.Insert("SysTUserPermit", {{"UserID", 5}, {"ModuleID", 1101}, {"PermitID", 2}});
    Old.Insert("SysTUserPermit", {{"UserID", 6}, {"ModuleID", 1304}, {"PermitID", 3}});
    Import();

    const Value oneil = Db.Scalar("SELECT UserID FROM SysMUser WHERE UserLogin = 'o''neil'");
    ASSERT_FALSE(oneil.IsNull());
    EXPECT_NE(oneil, 5) << "the program numbers the users it receives";
    EXPECT_EQ(Db.Scalar("SELECT PermitID FROM SysTUserPermit WHERE UserID = :U AND ModuleID = 1101", {{"U", oneil}}),
              2);
    EXPECT_EQ(Db.Scalar("SELECT UserName FROM SysMUser WHERE UserLogin = 'somsri'"), "สมศรี");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMUser WHERE UserLogin = 'somsri'"), 1);
    // admin found as the new database holds him, somsri found and changed, o'neil added.
    EXPECT_THAT(Progress.Lines(),
                Contains("4: แฟ้มผู้ใช้งานระบบ: อ่าน 3 แถว เพิ่ม 1 แถว แก้ไข 1 แถว คงเดิม 1 แถว ไม่ได้จัดเก็บ 0 แถว"));
    EXPECT_THAT(Progress.Lines(), Contains("5: กำลังโอนแฟ้มสิทธิ์การใช้งานระบบ"));
}

// The bar of records stands empty as each step starts, whatever the step before it copied, and fills as its rows go.
TEST_P(BasicSteps, TheBarOfRecordsStartsEachStepEmpty)
{
    std::vector<std::pair<int, int>> atStart;
    TransferContext context{Db, Progress, [&](int) { atStart.emplace_back(Progress.Record, Progress.RecordCount); }};
    ConnectionTables tables(Old);
    OldVersionImport(context, tables, {true, true, true, true}).Run();
    // Each of the 26 steps waits once as it starts; the users and their rights share step 2.
    ASSERT_EQ(atStart.size(), 27u);
    for (size_t step = 0; step < atStart.size(); ++step)
        EXPECT_EQ(atStart[step], std::pair(0, 0)) << "step " << step + 1;
}

ON_BOTH_ENGINES(BasicSteps);

TEST(RequirementText, EscapesEachByteAndBreaksParagraphsAtLineFeeds)
{
    EXPECT_EQ(EscapeForRtf("abc"), "\\'61\\'62\\'63");
    EXPECT_EQ(EscapeForRtf("a\r\nb"), "\\'61\\par\\n\\'62");
    EXPECT_EQ(EscapeForRtf("{\\}"), "\\'7b\\'5c\\'7d");
    EXPECT_EQ(EscapeForRtf("\xe0\xa1"), "\\'e0\\'a1");
    const QString empty = RequirementDocument("", "");
    EXPECT_TRUE(empty.startsWith("{\\rtf1\\ansi\\ansicpg874\\deff0{\\fonttbl{\\f0\\fnil\\fcharset222 EucrosiaUPC;}}\n"
                                 "\\viewkind4\\uc1\\pard\\lang1033\\b\\f0\\fs20\\'e0\\'a1"));
    // The two headings escape to 124 and 120 characters, and the fixed pieces hold the rest.
    EXPECT_EQ(empty.size(), 112 + 124 + 8 + 7 + 120 + 8 + 15);
}

} // namespace
} // namespace pelorin
