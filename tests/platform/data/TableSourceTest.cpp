#include "platform/data/TableSource.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <condition_variable>
#include <mutex>
#include <numeric>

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

/// More rows than the reading thread keeps ahead, so that it waits for the rows to be taken.
class ReadAhead : public ConnectionSources {
protected:
    static constexpr int Rows = 3000;

    void SetUp() override
    {
        ConnectionSources::SetUp();
        Db.ExecuteScript("CREATE TABLE Many (N INTEGER PRIMARY KEY, Half INTEGER)");
        Db.Transaction([&] {
            for (int n = 1; n <= Rows; ++n)
                Db.Insert("Many", {{"N", n}, {"Half", n / 2}});
        });
    }
};

TEST_P(ReadAhead, HandsEveryRowOverInOrderWhileTheRowsReadOthers)
{
    std::vector<qint64> seen;
    int nested = 0;
    Source.ScanAhead("many", [&](const Record& row) {
        seen.push_back(row["N"].AsInt64());
        EXPECT_EQ(row["half"], row["N"].AsInt64() / 2);
        // A row's work reads the same database meanwhile, by a scan of its own too.
        if (seen.size() == 700) {
            EXPECT_EQ(Source.Count("OldPerson"), 300);
            Source.Scan("OldPerson", [&](const Record&) { ++nested; });
        }
    });
    std::vector<qint64> expected(Rows);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(nested, 300);
}

// The first row's work holds the rest back until the reading thread waits for room, which it must do with the
// first block taken: four blocks of 256 rows wait and a fifth is read, 1,280 rows ahead, and not one row more is
// read once what the rows throw stops it. A reader that never waits reads the whole table meanwhile, which ends
// the hold as surely.
TEST_P(ReadAhead, WhatTheRowsThrowStopsTheRead)
{
    struct Enough {};
    std::mutex lock;
    std::condition_variable waits;
    std::size_t read = 0;
    std::optional<std::size_t> ahead;
    bool readWhole = false;
    int seen = 0;
    const ConnectionSettings settings = Db.Settings();
    EXPECT_THROW(pelorin::ReadAhead(
                     [&](const std::function<void(const Record&)>& hand) {
                         Connection own(settings);
                         own.Scan("SELECT * FROM Many ORDER BY N", {}, [&](const Record& row) {
                             {
                                 const std::lock_guard guard(lock);
                                 ++read;
                             }
                             hand(row);
                         });
                         const std::lock_guard guard(lock);
                         readWhole = true;
                         waits.notify_all();
                     },
                     [&](const Record&) {
                         if (++seen == 1) {
                             std::unique_lock guard(lock);
                             waits.wait_for(guard, std::chrono::minutes(1),
                                            [&] { return ahead.has_value() || readWhole; });
                             EXPECT_TRUE(ahead.has_value())
                                 << "the reader never waited for room: " << read << " rows read ahead of the first";
                         }
                         if (seen == 10)
                             throw Enough();
                     },
                     [&](std::size_t taken) {
                         const std::lock_guard guard(lock);
                         if (taken > 0 && !ahead) {
                             ahead = read - taken;
                             waits.notify_all();
                         }
                     }),
                 Enough);
    EXPECT_EQ(seen, 10);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(*ahead, 1280u);
    EXPECT_EQ(read, 1536u);

    EXPECT_THROW(Source.ScanAhead("Missing", [](const Record&) {}), Error);
    // The database reads on as before, ahead or not.
    seen = 0;
    Source.ScanAhead("Many", [&](const Record&) { ++seen; });
    EXPECT_EQ(seen, Rows);
    EXPECT_EQ(Source.FirstRow("Many")["N"], 1);
}

ON_BOTH_ENGINES(ConnectionSources);
ON_BOTH_ENGINES(ReadAhead);

/// A table that cannot be read whole: a page deep in it overwritten, each row on a page of its own.
TEST(ReadAheadOnSqlite, AFailedReadComesAfterTheRowsBeforeIt)
{
    const TestDatabase database(Engine::SQLite, Content::Blank);
    const QString file = database.Settings().Database;
    {
        Connection db(database.Settings());
        db.ExecuteScript("CREATE TABLE Damaged (N INTEGER PRIMARY KEY, Filler VARCHAR(3000))");
        db.Transaction([&] {
            for (int n = 1; n <= 1500; ++n)
                db.Insert("Damaged", {{"N", n}, {"Filler", QString(3000, 'x')}});
        });
    }
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_GT(damaged.size(), 1400 * 4096);
    damaged.seek(1300 * 4096);
    damaged.write(QByteArray(4096, '\xff'));
    damaged.close();

    Connection db(database.Settings());
    ConnectionTables source(db);
    // The rows that a read at once hands over before it fails: more than the reading thread keeps ahead.
    int before = 0;
    EXPECT_THROW(source.Scan("Damaged", [&](const Record&) { ++before; }), DatabaseError);
    ASSERT_GT(before, 1100);
    int seen = 0;
    EXPECT_THROW(source.ScanAhead("Damaged", [&](const Record& row) { EXPECT_EQ(row["N"], ++seen); }), DatabaseError);
    EXPECT_EQ(seen, before);
}

} // namespace
} // namespace pelorin
