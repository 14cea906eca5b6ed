#include "platform/data/TableSource.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

using testing::Contains;

class ConnectionSources : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        Db.ExecuteScript("CREATE TABLE OldPerson (PersonID INTEGER PRIMARY KEY, FirstName VARCHAR(20), Born DATE);"
                         "CREATE TABLE Blank (A INTEGER PRIMARY KEY)");
        for (int id = 1; id <= 300; ++id)
            Db.Insert("OldPerson", {{"PersonID", id},
                                    {"FirstName", "ชื่อ" + QString::number(id)},
                                    {"Born", id == 2 ? Value() : Value(QDate(2010, 1, 1).addDays(id))}});
    }

    ConnectionTables Source{Db};
};

TEST_P(ConnectionSources, ReadTablesByNameInAnyCase)
{
    EXPECT_THAT(Source.Tables(),
                Contains(testing::Truly([](const QString& name) { return SameName(name, "OldPerson"); })));
    EXPECT_TRUE(Source.Has("OLDPERSON"));
    EXPECT_FALSE(Source.Has("Missing"));
    EXPECT_EQ(Source.Count("oldperson"), 300);
    EXPECT_EQ(Source.Count("Blank"), 0);
    EXPECT_THROW(Source.Count("Missing"), Error);
    // A name from outside never reaches the SQL text.
    EXPECT_THROW(Source.Count("OldPerson; DROP TABLE OldPerson"), Error);
    EXPECT_EQ(Source.Count("OldPerson"), 300);
}

TEST_P(ConnectionSources, ScanHandsEveryRowOverInOrderWithItsTypes)
{
    int seen = 0;
    Source.Scan("OldPerson", [&](const Record& row) {
        ++seen;
        EXPECT_EQ(row["firstname"], "ชื่อ" + row["PERSONID"].AsString());
        if (row["PersonID"] == 2)
            EXPECT_TRUE(row["Born"].IsNull());
        else
            EXPECT_EQ(row["Born"], QDate(2010, 1, 1).addDays(row["PersonID"].AsInt()));
    });
    EXPECT_EQ(seen, 300);
    // The connection takes statements again afterwards.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM OldPerson"), 300);
}

ON_BOTH_ENGINES(ConnectionSources);

} // namespace
} // namespace pelorin
