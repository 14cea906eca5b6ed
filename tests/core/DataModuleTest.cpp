/*
 * Checks how sign-in passwords are hashed and matched, and how DataModule handles permits,
 * parameters, lookups and row stamps on a real database. In the database tests Db prepares rows
 * and reads results back, while Dm works through a connection it opens itself, so its changes are
 * judged by what was stored. Dm.State.UserID stands for the signed-in user and decides what
 * GetPermit answers and Stamp writes.
 */
#include "core/DataModule.h"
#include "core/CoreTables.h"
#include "core/Passwords.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <sodium.h>

namespace pelorin {
namespace {

TEST(Passwords, TheOldDigestIsTheFirstTenHexDigitsOfTheMd5OfTheThaiBytes)
{
    // Worked out with: printf '%s' PASSWORD | iconv -t WINDOWS-874 | md5sum
    EXPECT_EQ(OldPasswordDigest(""), "d41d8cd98f");
    EXPECT_EQ(OldPasswordDigest("sample"), "5e8ff9bf55");
    EXPECT_EQ(OldPasswordDigest("Admin"), "e3afed0047");
    // Only this case tells Windows-874 from UTF-8, since the ASCII passwords have the same bytes
    // in both.
    EXPECT_EQ(OldPasswordDigest("รหัสผ่าน"), "4ff89015c1");
}

TEST(Passwords, EitherFormSignsInItsOwnPasswordAndOnlyTheProgramsHashStays)
{
    const QString hash = PasswordHash("รหัสผ่าน");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_LT(hash.size(), 128);
    // Each hash has its own random salt, so a stored one can only be verified, never compared with
    // a newly made one.
    EXPECT_NE(PasswordHash("รหัสผ่าน"), hash);

    // A hash of the same method at lower costs, as an earlier setting of the program would have written it.
    char weak[crypto_pwhash_STRBYTES];
    // The 6 is the length of "sample". A failure must stop the test here, as weak would hold no
    // string for the cases below.
    ASSERT_EQ(crypto_pwhash_str(weak, "sample", 6, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);

    // A blank at the end of a password counts, an old digest matches only in lower case, a
    // password stored as itself is refused, and an empty stored value matches nothing, not even an
    // empty password.
    const struct {
        QString Stored, Password;
        bool Matches, Upgrade;
    } cases[] = {
        {hash, "รหัสผ่าน", true, false},        {hash, "รหัสผ่าน ", false, false},
        {"4ff89015c1", "รหัสผ่าน", true, true}, {"4ff89015c1", "รหัสผ่าm", false, true},
        {"5e8ff9bf55", "sample", true, true}, {"5E8FF9BF55", "sample", false, false},
        {weak, "sample", true, true},         {"", "", false, false},
        {"sample", "sample", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.Stored + " / " + c.Password).toStdString());
        EXPECT_EQ(PasswordMatches(c.Stored, c.Password), c.Matches);
        // Upgrade is compared only for passwords that match; in the other rows its value is not
        // looked at.
        if (c.Matches) {
            EXPECT_EQ(PasswordNeedsUpgrade(c.Stored), c.Upgrade);
        }
    }
}

class Services : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        // The tables are made through Db before Dm opens its own connection to the same database.
        MakeCoreTables(Db);
        Dm.Db().Open(Database.Settings());
    }

    DataModule Dm{Database.Folder()};
};

TEST_P(Services, PermitIsStoredPerUserAndModuleAndUserOneHasEveryRight)
{
    // User 2 has no row for 1103, which must read as 0 just as the stored 7 and -1 do.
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
    // User 1 gets 2 although the stored row says 0, and gets it even when the table is gone;
    // anyone else then gets 0.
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
    // The whole row is checked because GetParam gives "" both for an empty value and for a missing
    // row. The group is still that of the first call.
    EXPECT_TRUE(Db.First("SELECT * FROM SysMParam")
                    .Matches({{"ParamID", 1}, {"ParamIndex", 1}, {"ParamGroup", "Web Services"}, {"ParamValue", ""}}));
    EXPECT_EQ(Dm.GetParam(1, 2), "");

    // A value the column cannot hold is refused, and the stored one stays.
    EXPECT_THROW(Dm.SetParam(1, 1, QString(256, 'x'), "", ""), Error);
    EXPECT_EQ(Dm.GetParam(1, 1), "");

    Db.ExecuteScript("DROP TABLE SysMParam");
    // A missing table is passed over silently, unlike the value that is too long, which throws.
    EXPECT_NO_THROW(Dm.SetParam(1, 1, "x", "", ""));
    EXPECT_EQ(Dm.GetParam(1, 1), "");
}

TEST_P(Services, LookupGivesTheFirstRowsFieldOrNothing)
{
    EXPECT_EQ(Dm.Lookup("SELECT UserName FROM SysMUser WHERE UserLogin = :Login", "UserName", {{"Login", "teacher"}}),
              "ครูสมศรี");
    // A missing row, an empty field and a query that fails all give the same empty string, so a
    // caller cannot tell them apart.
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
    // Stamp comes between Edit or Append and Post, so that its values are stored together with the
    // row's own.
    users.Edit();
    Dm.Stamp(users);
    users.Post();
    const Record user = Db.First("SELECT * FROM SysMUser WHERE UserID = 1");
    EXPECT_EQ(user["UpdateUserID"], 2);
    // Text of the form yyyyMMddHHmmss sorts in order of time; equal is allowed because both may
    // fall in one second.
    EXPECT_GE(user["Version"].AsString(), before);
    EXPECT_EQ(user["Version"].AsString().size(), 14);
    // A Buddhist year, 543 higher, would pass the two checks above, so the Gregorian year is
    // checked by itself.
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
