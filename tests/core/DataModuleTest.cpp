#include "core/DataModule.h"
#include "core/CoreTables.h"
#include "support/TestDatabase.h"

#include <QDateTime>

namespace pelorin {
namespace {

TEST(PasswordDigest, IsTheFirstTenHexDigitsOfTheMd5OfTheThaiBytes)
{
    // Worked out with: printf '%s' PASSWORD | iconv -t WINDOWS-874 | md5sum
    EXPECT_EQ(DataModule::PasswordDigest(""), "d41d8cd98f");
    EXPECT_EQ(DataModule::PasswordDigest("sample"), "5e8ff9bf55");
    EXPECT_EQ(DataModule::PasswordDigest("Admin"), "e3afed0047");
    EXPECT_EQ(DataModule::PasswordDigest("รหัสผ่าน"), "4ff89015c1");
}

class Services : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        MakeCoreTables(Db);
        Dm.Db().Open(Database.Settings());
    }

    DataModule Dm{Database.Folder()};
};

TEST_P(Services, PermitIsStoredPerUserAndModuleAndUserOneHasEveryRight)
{
    Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (2, 1101, 1), (2, 1102, 7), "
               "(2, 1104, 3), (2, 1105, -1), (1, 1101, 0)");
    Dm.State.UserID = 2;
    EXPECT_EQ(Dm.GetPermit(1101), 1);
    // A number that is no level gives nothing.
    EXPECT_EQ(Dm.GetPermit(1102), 0);
    EXPECT_EQ(Dm.GetPermit(1103), 0);
    EXPECT_EQ(Dm.GetPermit(1104), 3);
    EXPECT_EQ(Dm.GetPermit(1105), 0);
    Dm.State.UserID = 0;
    EXPECT_EQ(Dm.GetPermit(1101), 0);
    Dm.State.UserID = 1;
    EXPECT_EQ(Dm.GetPermit(1101), 2);

    Db.ExecuteScript("DROP TABLE SysTUserPermit");
    EXPECT_EQ(Dm.GetPermit(1101), 2);
    Dm.State.UserID = 2;
    EXPECT_EQ(Dm.GetPermit(1101), 0);
}

TEST_P(Services, SetParamCreatesTheRowOnceAndThenChangesOnlyItsValue)
{
    EXPECT_EQ(Dm.GetParam(1, 1), "");
    Dm.SetParam(1, 1, "http://ws.school/", "Web Services", "Web Services Parth");
    EXPECT_EQ(Dm.GetParam(1, 1), "http://ws.school/");
    Dm.SetParam(1, 1, "", "Other", "Other");
    EXPECT_TRUE(Db.First("SELECT * FROM SysMParam")
                    .Matches({{"ParamID", 1}, {"ParamIndex", 1}, {"ParamGroup", "Web Services"}, {"ParamValue", ""}}));
    EXPECT_EQ(Dm.GetParam(1, 2), "");

    // A value the column cannot hold is refused, and the stored one stays.
    EXPECT_THROW(Dm.SetParam(1, 1, QString(256, 'x'), "", ""), Error);
    EXPECT_EQ(Dm.GetParam(1, 1), "");

    Db.ExecuteScript("DROP TABLE SysMParam");
    EXPECT_NO_THROW(Dm.SetParam(1, 1, "x", "", ""));
    EXPECT_EQ(Dm.GetParam(1, 1), "");
}

TEST_P(Services, LookupGivesTheFirstRowsFieldOrNothing)
{
    EXPECT_EQ(Dm.Lookup("SELECT UserName FROM SysMUser WHERE UserLogin = :Login", "UserName", {{"Login", "teacher"}}),
              "ครูสมศรี");
    EXPECT_EQ(Dm.Lookup("SELECT UserName FROM SysMUser WHERE UserID = 9", "UserName"), "");
    EXPECT_EQ(Dm.Lookup("SELECT PersonID FROM SysMUser", "PersonID"), "");
    EXPECT_EQ(Dm.Lookup("SELECT Nothing FROM Nowhere", "Nothing"), "");
}

TEST_P(Services, StampSetsTheVersionAndTheUserColumnOfTheTable)
{
    Dm.State.UserID = 2;
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");

    // SysMUser's UserID is its key: the one who changed the row goes into UpdateUserID.
    DataSet users(Dm.Db(), "QueryUser");
    users.SetSql("SELECT * FROM SysMUser WHERE UserID = 1");
    users.Open();
    users.Edit();
    Dm.Stamp(users);
    users.Post();
    const Record user = Db.First("SELECT * FROM SysMUser WHERE UserID = 1");
    EXPECT_EQ(user["UpdateUserID"], 2);
    EXPECT_GE(user["Version"].AsString(), before);
    EXPECT_EQ(user["Version"].AsString().size(), 14);
    EXPECT_TRUE(user["Version"].AsString().startsWith(QString::number(QDate::currentDate().year())));

    DataSet pictures(Dm.Db(), "QueryPicture");
    pictures.SetSql("SELECT * FROM ComMPersonPicture");
    pictures.Open();
    pictures.Append();
    pictures.Set("PersonID", 5);
    Dm.Stamp(pictures);
    pictures.Post();
    EXPECT_EQ(Db.Scalar("SELECT UserID FROM ComMPersonPicture WHERE PersonID = 5"), 2);
}

ON_BOTH_ENGINES(Services);

} // namespace
} // namespace pelorin
