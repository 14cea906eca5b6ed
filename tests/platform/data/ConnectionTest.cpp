#include "platform/base/Files.h"
#include "platform/data/BoundList.h"
#include "platform/data/TableWriter.h"
#include "support/TestDatabase.h"

#include <csignal>
#include <sys/resource.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

class Connections : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        Db.ExecuteScript(QString(R"(
            CREATE TABLE Pet ( -- a comment; with a semicolon
                PetID INTEGER PRIMARY KEY, Name VARCHAR(8), Legs SMALLINT DEFAULT 4 CHECK (Legs BETWEEN 0 AND 255),
                Litter SMALLINT, Weight DOUBLE PRECISION, Born DATE, Photo %1);
            INSERT INTO Pet (PetID, Name, Litter) VALUES (1, 'Rex;', 2), (2, 'a\b', NULL), (3, 'O''Brien', 1))")
                             .arg(GetParam() == Engine::SQLite ? "BLOB" : "BYTEA"));
    }

    std::vector<int> Ids(const QString& clauses, const NamedValues& parameters = {})
    {
        std::vector<int> ids;
        for (const Record& row : Db.Select("SELECT PetID FROM Pet " + clauses, parameters))
            ids.push_back(row["petid"].AsInt());
        return ids;
    }
};

TEST_P(Connections, ValuesComeBackAsTheyWent)
{
    const NamedValues values = {{"PetID", 4},    {"Name", "ด่าง'?:x"},          {"Litter", Null},
                                {"Weight", 0.1}, {"Born", QDate(2020, 2, 29)}, {"Photo", QByteArray("\0\xff\\'", 4)}};
    EXPECT_EQ(Db.Insert("Pet", values)["Legs"], 4);
    EXPECT_TRUE(Db.First("SELECT * FROM Pet WHERE PetID = 4").Matches(values));

    Db.Update("Pet", {{"Name", QString()}, {"Litter", 0}}, {{"PetID", 4}});
    EXPECT_TRUE(Db.First("SELECT * FROM Pet WHERE PetID = 4").Matches({{"Name", ""}, {"Litter", 0}}));
}

// A Thai letter is three bytes as the engines hand it over and one character in memory: a text read keeps room for
// its characters only, whether it is one that repeats down its column or one too long to be looked for again.
TEST_P(Connections, ATextReadHoldsNoMoreRoomThanItsCharacters)
{
    Db.Execute("UPDATE Pet SET Name = 'ด่างดำ' WHERE PetID < 3");
    const QString note = QString("สมชาย ใจดี ").repeated(10);
    for (const Record& row : Db.Select("SELECT Name, :Long AS Note FROM Pet ORDER BY PetID", {{"Long", note}}))
        for (const QString& text : {row["Name"].AsString(), row["Note"].AsString()})
            EXPECT_EQ(text.capacity(), text.size()) << text.toStdString();
}

// Many rows in one statement: on the server each column goes as one array, whose text must carry every value.
TEST_P(Connections, RowsAddedInBulkComeBackAsTheyWent)
{
    const QStringList columns = {"PetID", "Name", "Litter", "Weight", "Born", "Photo"};
    const std::vector<std::vector<Value>> rows = {
        {4, "a\"b\\c", Null, 0.1, QDate(2020, 2, 29), QByteArray("\0\xff\\'\"", 5)},
        {5, "{x,y}", 255, 1e-300, Null, Null},
        {6, "NULL", 0, Null, QDate(2443, 1, 1), QByteArray("")},
        {7, "", Null, -2.5, Null, Null},
        {8, Null, Null, Null, Null, Null},
        {9, "ด่าง'?:x", 3, 3.0, Null, QByteArray("{\"}")},
    };
    Db.InsertRows("Pet", columns, rows);
    for (const std::vector<Value>& row : rows) {
        NamedValues expected;
        for (int column = 0; column < columns.size(); ++column)
            expected.push_back({columns[column], row[size_t(column)]});
        const Record stored = Db.First("SELECT * FROM Pet WHERE PetID = :Id", {{"Id", row[0]}});
        EXPECT_TRUE(stored.Matches(expected)) << row[0].AsString().toStdString();
        EXPECT_EQ(stored["Legs"], 4);
    }
    // A value that the table refuses refuses the statement, and nothing of it is kept.
    EXPECT_THROW(Db.InsertRows("Pet", {"PetID", "Name"}, {{10, "short"}, {11, "far too long"}}), DatabaseError);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pet"), 9);
}

// Many rows changed in one statement, each found by its key: values to NULL and back, a row that already holds its
// values, texts that an array's text must quote; a value refused refuses the statement whole.
TEST_P(Connections, RowsChangedInBulkComeBackAsTheyWent)
{
    const QStringList columns = {"Name", "Litter", "Weight", "Born", "Photo"};
    const std::vector<std::vector<Value>> rows = {
        {1, "a\"b\\c", Null, 0.1, QDate(2020, 2, 29), QByteArray("\0\xff\\'\"", 5)},
        {2, Null, 255, Null, Null, QByteArray("")},
        {3, "O'Brien", 1, Null, Null, Null},
    };
    EXPECT_EQ(Db.ChangeByKey("Pet", columns, rows), 2) << "the third holds its values already";
    for (const std::vector<Value>& row : rows) {
        NamedValues expected{{"PetID", row[0]}};
        for (int column = 0; column < columns.size(); ++column)
            expected.push_back({columns[column], row[size_t(column) + 1]});
        EXPECT_TRUE(Db.First("SELECT * FROM Pet WHERE PetID = :Id", {{"Id", row[0]}}).Matches(expected))
            << row[0].AsString().toStdString();
    }
    EXPECT_THROW(Db.ChangeByKey("Pet", {"Name"}, {{1, "short"}, {3, "far too long"}}), DatabaseError);
    EXPECT_EQ(Db.Scalar("SELECT Name FROM Pet WHERE PetID = 1"), "a\"b\\c");
}

// A row is found by its key, NULL finding NULL, the first of its key in the primary key's order, one at a time or
// many at once; and changed by its primary key only where it differs, keeping its own key. A row written again with
// the values it holds would cost a server a new version of it (its xmin tells) and SQLite its indexes' entries.
TEST_P(Connections, ARowIsFoundByItsKeyAndChangedOnlyWhereItDiffers)
{
    Db.Insert("Pet", {{"PetID", 4}, {"Name", "Rex;"}, {"Litter", 2}});
    EXPECT_EQ(Db.FindByKey("Pet", {{"Name", "Rex;"}, {"Litter", 2}})["PetID"], 1);
    EXPECT_EQ(Db.FindByKey("Pet", {{"Name", "a\\b"}, {"Litter", Null}})["PetID"], 2);
    EXPECT_TRUE(Db.FindByKey("Pet", {{"Name", "a\\b"}, {"Litter", 2}}).IsBlank());
    const std::vector<Record> found = Db.FindByKey(
        "Pet", {"Name", "Litter"}, {{"O'Brien", 1}, {"a\\b", Null}, {"ไม่มี", 5}, {"Rex;", 2}, {Null, Null}});
    std::vector<Value> ids;
    for (const Record& each : found)
        ids.push_back(each.IsBlank() ? Value() : each["PetID"]);
    EXPECT_THAT(ids, ElementsAre(3, 2, Null, 1, Null));

    const auto version = [&](int id) {
        return GetParam() == Engine::PostgreSQL
                   ? Db.Scalar("SELECT xmin::text FROM Pet WHERE PetID = :Id", {{"Id", id}}).AsString()
                   : QString();
    };
    const QString before = version(1);
    const Record rex = found[3];
    EXPECT_EQ(Db.ChangeByKey("Pet", {{"PetID", 1}, {"Name", "Rex;"}, {"Litter", 2}, {"Weight", Null}}, rex), 0);
    EXPECT_EQ(version(1), before) << "a row that holds its values is not written again";
    EXPECT_EQ(Db.ChangeByKey("Pet", {{"PetID", 9}, {"Litter", 3}}, rex), 1);
    EXPECT_EQ(Db.ChangeByKey("Pet", {"Litter"}, {{1, 3}, {3, 1}, {2, 7}}), 1);
    EXPECT_THAT(Ids("ORDER BY PetID"), ElementsAre(1, 2, 3, 4));
    const Records rows = Db.Select("SELECT Litter FROM Pet ORDER BY PetID");
    std::vector<Value> litters;
    for (const Record& each : rows)
        litters.push_back(each["Litter"]);
    EXPECT_THAT(litters, ElementsAre(3, 7, 1, 2));
}

TEST_P(Connections, QueriesMeanTheSameOnBothEngines)
{
    EXPECT_THAT(Ids("ORDER BY Litter"), ElementsAre(2, 3, 1));
    EXPECT_THAT(Ids("ORDER BY COALESCE(Weight, Litter) DESC, PetID LIMIT 2"), ElementsAre(1, 3));
    EXPECT_THAT(Ids("WHERE Name LIKE :Text", {{"Text", "o'b%"}}), ElementsAre(3));
    EXPECT_THAT(Ids("WHERE Name LIKE :Text", {{"Text", "_\\"}}), ElementsAre());
    EXPECT_THAT(Ids("WHERE Name LIKE :Text", {{"Text", "_\\%"}}), ElementsAre(2));
    EXPECT_THAT(Ids("WHERE Litter = :Id OR PetID = :id", {{"ID", 40000}}), ElementsAre());
    EXPECT_THROW(Ids("WHERE PetID = :Missing"), Error);
}

// Reads stay prepared between runs: however one ends, it must hold nothing that stops the next statement.
TEST_P(Connections, AReadThatEndsHalfWayLeavesTheConnectionFree)
{
    const QString names = "SELECT Name, Born FROM Pet ORDER BY PetID";
    Db.Execute("UPDATE Pet SET Born = '2020-02-29' WHERE PetID = 1");
    std::vector<QString> seen;
    EXPECT_THROW(Db.Scan(names, {},
                         [&](const Record& row) {
                             seen.push_back(row["Name"].AsString());
                             throw Error("stop");
                         }),
                 Error);
    EXPECT_THAT(seen, ElementsAre("Rex;"));
    const Records rows = Db.Select(names);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["Born"].Type(), Value::Kind::Date);
    EXPECT_EQ(rows[0]["Born"].AsDate(), QDate(2020, 2, 29));
    EXPECT_EQ(rows[1]["Born"].Type(), Value::Kind::Null);

    // A read that the engine refuses names what it could not do, and leaves the rest as it was.
    EXPECT_THROW(Db.Select("SELECT Nothing FROM Pet"), DatabaseError);
    EXPECT_THROW(Db.Select("SELECT 1; SELECT 2"), DatabaseError);
    Db.Transaction([&] { Db.ExecuteScript("DROP TABLE Pet"); });
    EXPECT_THROW(Db.Select(names), DatabaseError);
}

// A read of the whole school may be planned for several of the server's processes; the reads after it are planned
// by the server's own settings again, whatever those were.
TEST_P(Connections, AReadOfTheSchoolLetsTheServerShareItOutAndOnlyThatRead)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite reads with one process";
    const QString workers = "SELECT current_setting('max_parallel_workers_per_gather') AS Workers, "
                            "current_setting('min_parallel_table_scan_size') AS Smallest";
    Db.Execute("SELECT set_config('max_parallel_workers_per_gather', '1', FALSE)");
    const Record own = Db.First(workers);
    ASSERT_EQ(own["Workers"].AsString(), "1");

    for (int twice = 0; twice < 2; ++twice) {
        const Records wide = Db.Query(workers, {}, 0, Breadth::School).Rows;
        EXPECT_EQ(wide.at(0)["Workers"].AsString(), "4");
        EXPECT_EQ(wide.at(0)["Smallest"].AsString(), "512kB");
        const Record after = Db.First(workers);
        EXPECT_EQ(after["Workers"].AsString(), "1");
        EXPECT_EQ(after["Smallest"].AsString(), own["Smallest"].AsString());
    }
    // A transaction that was undone would take the setting back with it: inside one the planning stays as it was.
    Db.Transaction([&] { EXPECT_EQ(Db.Query(workers, {}, 0, Breadth::School).Rows.at(0)["Workers"].AsString(), "1"); });
    EXPECT_EQ(Db.Query(workers, {}, 0, Breadth::School).Rows.at(0)["Workers"].AsString(), "4");
}

// A record's statement is planned once and the plan kept for the keys after; every other read is planned for its
// own values each time, inside a transaction too.
TEST_P(Connections, ARecordKeepsItsPlanAndOnlyARecord)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite plans a statement once";
    const QString byKey = "SELECT Name FROM Pet WHERE PetID = :PetID";
    const QString byLegs = "SELECT Name FROM Pet WHERE Legs = :Legs ORDER BY PetID";
    const auto plans = [&](const QString& from) {
        const Record row = Db.First("SELECT generic_plans, custom_plans FROM pg_prepared_statements "
                                    "WHERE statement LIKE :Text",
                                    {{"Text", "%" + from + "%"}});
        return std::pair(row["generic_plans"].AsInt(), row["custom_plans"].AsInt());
    };
    for (const auto& [id, name] : std::vector<std::pair<int, QString>>{{1, "Rex;"}, {3, "O'Brien"}, {2, "a\\b"}}) {
        const Records rows = Db.Query(byKey, {{"PetID", id}}, 0, Breadth::Record).Rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["Name"].AsString(), name);
        EXPECT_EQ(Db.Select(byLegs, {{"Legs", 4}}).size(), 3u);
    }
    EXPECT_EQ(plans("Name FROM Pet WHERE PetID"), std::pair(3, 0));
    EXPECT_EQ(plans("Name FROM Pet WHERE Legs"), std::pair(0, 3));
    // After a record, a plain read, a read of the school and reads at once on further links plan for their values.
    const QString mode = "SELECT current_setting('plan_cache_mode') AS Mode";
    Db.Query(byKey, {{"PetID", 1}}, 0, Breadth::Record);
    EXPECT_EQ(Db.Query(mode, {}, 0, Breadth::School).Rows.at(0)["Mode"].AsString(), "force_custom_plan");
    Db.Query(byKey, {{"PetID", 1}}, 0, Breadth::Record);
    for (const Records& rows : Db.QueryEach({{mode, {}}, {mode, {}}}))
        EXPECT_EQ(rows.at(0)["Mode"].AsString(), "force_custom_plan");
    Db.Query(byKey, {{"PetID", 1}}, 0, Breadth::Record);
    EXPECT_EQ(Db.Scalar(mode).AsString(), "force_custom_plan");

    Db.Transaction([&] { EXPECT_EQ(Db.Query(byKey, {{"PetID", 3}}, 0, Breadth::Record).Rows.size(), 1u); });
    EXPECT_EQ(plans("Name FROM Pet WHERE PetID"), std::pair(6, 1));
    Db.Query(byKey, {{"PetID", 1}}, 0, Breadth::Record);
    Db.Transaction([&] { EXPECT_EQ(Db.Select(byLegs, {{"Legs", 4}}).size(), 3u); });
    EXPECT_EQ(plans("Name FROM Pet WHERE Legs"), std::pair(0, 4));
}

// A list of keys finds their rows, a NULL among them none, keys read as texts or doubles as numbers, and on a server
// is one statement for any number of keys: looked up by keys alone, it keeps its plan from one list to the next. A
// list of texts finds its texts whole, quotes, backslashes and all, and digits as texts.
TEST_P(Connections, AListOfKeysIsOneStatementForAnyNumberOfThem)
{
    const auto ids = [&](const char* column, const std::vector<Value>& keys) {
        const BoundList among = BindList(GetParam(), column, "K", keys);
        std::vector<int> found;
        for (const Record& row :
             Db.Query("SELECT PetID FROM Pet WHERE " + among.Sql + " ORDER BY PetID", among.Values, 0, Breadth::Record)
                 .Rows)
            found.push_back(row["PetID"].AsInt());
        return found;
    };
    EXPECT_THAT(ids("PetID", {3, 1}), ElementsAre(1, 3));
    EXPECT_THAT(ids("PetID", {2, Null}), ElementsAre(2));
    EXPECT_THAT(ids("PetID", {1, 2, 3, 9}), ElementsAre(1, 2, 3));
    EXPECT_THAT(ids("PetID", {9}), ElementsAre());
    EXPECT_THAT(ids("PetID", {QString("3"), 2.0}), ElementsAre(2, 3));
    EXPECT_THAT(ids("PetID", {}), ElementsAre());
    EXPECT_THAT(ids("Name", {QString("O'Brien"), QString("a\\b"), QString("Rex")}), ElementsAre(2, 3));
    // A list of texts is a list of texts, whatever they hold: codes of digits alone find their own texts, where typed
    // by their values they went to the server as numbers, which it refused to compare with a text.
    Db.Execute("INSERT INTO Pet (PetID, Name) VALUES (4, '007')");
    const BoundList codes = BindList(GetParam(), "Name", "N", std::vector<QString>{"007", "7"});
    const Records named = Db.Select("SELECT PetID FROM Pet WHERE " + codes.Sql, codes.Values);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0]["PetID"].AsInt(), 4);
    if (GetParam() != Engine::PostgreSQL)
        return;
    const Records prepared = Db.Select("SELECT generic_plans, custom_plans FROM pg_prepared_statements "
                                       "WHERE statement LIKE :Text",
                                       {{"Text", "%PetID FROM Pet WHERE PetID%"}});
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0]["generic_plans"].AsInt(), 5);
    EXPECT_EQ(prepared[0]["custom_plans"].AsInt(), 0);
}

// The parts are read on links of their own, which must know what the connection's own link knows: the Thai order,
// the dates, a server's session settings.
TEST_P(Connections, AReadInPartsGivesTheRowsOfTheWholePartAfterPart)
{
    Db.Execute("UPDATE Pet SET Born = '2020-02-29' WHERE PetID = 3");
    Db.Insert("Pet", {{"PetID", 4}, {"Name", "เกศ"}});
    Db.Insert("Pet", {{"PetID", 5}, {"Name", "ขวัญ"}});
    const QString whole = "SELECT PetID, Born FROM Pet WHERE Legs = :Legs ORDER BY Name COLLATE Thai";
    const QString part =
        "SELECT PetID, Born FROM Pet WHERE Legs = :Legs AND PetID BETWEEN :From AND :To ORDER BY Name COLLATE Thai";
    const std::vector<NamedValues> parts{{{"From", 3}, {"To", 99}}, {{"From", 0}, {"To", 2}}};
    const auto ids = [](const QueryResult& result) {
        std::vector<int> found;
        for (const Record& row : result.Rows)
            found.push_back(row["PetID"].AsInt());
        return found;
    };
    if (GetParam() == Engine::PostgreSQL) {
        // A server's other links plan and write their values as the connection's own session does.
        Db.Execute("SELECT set_config('work_mem', '7MB', FALSE)");
        const QString memory = "SELECT current_setting('work_mem') AS Memory FROM Pet";
        for (const Record& row : Db.QueryParts(memory, memory + " WHERE PetID BETWEEN :From AND :To", {}, parts).Rows)
            EXPECT_EQ(row["Memory"].AsString(), "7MB");
    }
    const QueryResult read = Db.QueryParts(whole, part, {{"Legs", 4}}, parts);
    EXPECT_EQ(read.Names.join(',').toLower(), "petid,born");
    // The parts in their order, each in the Thai order: Thai before Latin, เกศ before ขวัญ, a before R.
    EXPECT_THAT(ids(read), ElementsAre(4, 5, 3, 2, 1));
    EXPECT_EQ(read.Rows[2]["Born"].AsDate(), QDate(2020, 2, 29));

    // Inside a transaction the parts see what it has written and not yet kept.
    Db.Transaction([&] {
        Db.Insert("Pet", {{"PetID", 6}, {"Name", "ไก่"}});
        EXPECT_EQ(Db.QueryParts(whole, part, {{"Legs", 4}}, parts).Rows.size(), 6u);
    });

    // Parts in the order of a column come merged in that order, a NULL first, as the whole would come: ไก่ sorts
    // by its ก, before ขวัญ.
    Db.Insert("Pet", {{"PetID", 7}});
    const QString names = "SELECT PetID, Name FROM Pet ORDER BY Name COLLATE Thai";
    const QString someNames =
        "SELECT PetID, Name FROM Pet WHERE PetID BETWEEN :From AND :To ORDER BY Name COLLATE Thai";
    EXPECT_THAT(ids(Db.QueryParts(names, someNames, {}, parts, 0, "Name")), ElementsAre(7, 4, 6, 5, 2, 3, 1));
    EXPECT_THROW(Db.QueryParts(names, someNames, {}, parts, 0, "Nothing"), DatabaseError);

    // A part that the engine refuses refuses the whole, and leaves the connection as it was.
    EXPECT_THROW(
        Db.QueryParts(whole, "SELECT Nothing FROM Pet WHERE PetID BETWEEN :From AND :To", {{"Legs", 4}}, parts),
        DatabaseError);
    EXPECT_EQ(Db.QueryParts(whole, part, {{"Legs", 4}}, parts).Rows.size(), 7u);
}

// What a caller reads while the parts are read goes on the connection's own link, in the caller's thread; a read in
// parts that it asks for is read whole, and its failure is told once the parts have ended.
TEST_P(Connections, WhatIsReadWhileThePartsAreReadGoesOnTheConnectionsOwnLink)
{
    const QString whole = "SELECT PetID FROM Pet";
    const QString part = "SELECT PetID FROM Pet WHERE PetID BETWEEN :From AND :To";
    const std::vector<NamedValues> parts{{{"From", 0}, {"To", 1}}, {{"From", 2}, {"To", 99}}};
    const bool server = GetParam() == Engine::PostgreSQL;
    const QString link = "SELECT pg_backend_pid() AS Link";
    const qint64 own = server ? Db.Scalar(link).AsInt64() : 0;
    qint64 meanwhileLink = 0;
    std::size_t nested = 0;
    const QueryResult read = Db.QueryParts(whole, part, {}, parts, 0, {}, [&] {
        if (server)
            meanwhileLink = Db.Scalar(link).AsInt64();
        nested = Db.QueryParts(whole, part, {}, parts).Rows.size();
    });
    EXPECT_EQ(read.Rows.size(), 3u);
    EXPECT_EQ(nested, 3u);
    if (server) {
        EXPECT_EQ(meanwhileLink, own);
        for (const Record& row : Db.QueryParts(link + " FROM Pet", link + " FROM Pet WHERE PetID BETWEEN :From AND :To",
                                               {}, parts, 0, {}, [] {})
                                     .Rows)
            EXPECT_NE(row["Link"].AsInt64(), own);
        // A single part, too, goes on a further link while something is read meanwhile.
        const Records one =
            Db.QueryParts(link + " FROM Pet", link + " FROM Pet", {}, {NamedValues{}}, 0, {}, [] {}).Rows;
        ASSERT_EQ(one.size(), 3u);
        EXPECT_NE(one.front()["Link"].AsInt64(), own);
    }

    // A failure meanwhile, or of a part, is told once every part has ended; the connection reads on.
    EXPECT_THROW(Db.QueryParts(whole, part, {}, parts, 0, {}, [&] { Db.Select("SELECT Nothing FROM Pet"); }),
                 DatabaseError);
    EXPECT_THROW(Db.QueryParts(whole, "SELECT Nothing FROM Pet WHERE PetID BETWEEN :From AND :To", {}, parts, 0, {},
                               [&] { Db.Select(whole); }),
                 DatabaseError);
    EXPECT_EQ(Db.QueryParts(whole, part, {}, parts, 0, {}, [] {}).Rows.size(), 3u);
}

TEST_P(Connections, ReadsReadTogetherGiveEachItsRowsAndInsideATransactionSeeItsWrites)
{
    const bool server = GetParam() == Engine::PostgreSQL;
    const QString link = "SELECT pg_backend_pid() AS Link";
    const qint64 own = server ? Db.Scalar(link).AsInt64() : 0;
    const auto petIds = [](const Records& rows) {
        std::vector<int> ids;
        for (const Record& row : rows)
            ids.push_back(row["PetID"].AsInt());
        return ids;
    };
    const std::vector<Records> read =
        Db.QueryEach({{"SELECT PetID FROM Pet WHERE PetID < :Below ORDER BY PetID", {{"Below", 3}}},
                      {"SELECT COUNT(*) AS Pets FROM Pet", {}},
                      {"SELECT PetID FROM Pet WHERE PetID = :Id", {{"Id", 2}}}});
    ASSERT_EQ(read.size(), 3u);
    EXPECT_THAT(petIds(read[0]), ElementsAre(1, 2));
    EXPECT_EQ(read[1].front()["Pets"].AsInt(), 3);
    EXPECT_THAT(petIds(read[2]), ElementsAre(2));
    if (server) {
        for (const Records& rows : Db.QueryEach({{link, {}}, {link, {}}}))
            EXPECT_NE(rows.front()["Link"].AsInt64(), own);
    }
    // What reads meanwhile reads on the connection's own link, beside even a single read on a further one.
    qint64 meanwhile = -1;
    const std::vector<Records> beside = Db.QueryEach({{server ? link : "SELECT 1 AS Link", {}}},
                                                     [&] { meanwhile = server ? Db.Scalar(link).AsInt64() : 0; });
    EXPECT_EQ(meanwhile, own);
    EXPECT_NE(beside.at(0).front()["Link"].AsInt64(), own);
    // Inside a transaction the reads are its own link's, and see what it wrote.
    Db.Transaction([&] {
        Db.Insert("Pet", {{"PetID", 9}});
        const std::vector<Records> inside =
            Db.QueryEach({{"SELECT COUNT(*) AS Pets FROM Pet", {}}, {server ? link : "SELECT 0 AS Link", {}}});
        EXPECT_EQ(inside[0].front()["Pets"].AsInt(), 4);
        if (server) {
            EXPECT_EQ(inside[1].front()["Link"].AsInt64(), own);
        }
    });
    EXPECT_THROW(Db.QueryEach({{"SELECT PetID FROM Pet", {}}, {"SELECT Nothing FROM Pet", {}}}), DatabaseError);
    EXPECT_EQ(Db.QueryEach({{"SELECT PetID FROM Pet", {}}, {"SELECT PetID FROM Pet", {}}})[1].size(), 4u);
}

TEST_P(Connections, AFailedTransactionLeavesNothingAndANestedOneOnlyUndoesItself)
{
    const auto add = [&](int id) { Db.Insert("Pet", {{"PetID", id}}); };
    EXPECT_THROW(Db.Transaction([&] { add(4), add(1); }), DatabaseError);
    // A swallowed refusal must not pass for success.
    EXPECT_THROW(Db.Transaction([&] {
        add(5);
        EXPECT_THROW(add(1), DatabaseError);
    }),
                 DatabaseError);
    Db.Transaction([&] {
        add(6);
        EXPECT_THROW(Db.Transaction([&] { add(7), add(1); }), DatabaseError);
        add(8);
    });
    EXPECT_THAT(Ids("WHERE PetID > 3 ORDER BY PetID"), ElementsAre(6, 8));
}

// On SQLite a transfer's rows go through the table's kept statements: a refused row is undone alone, without a
// savepoint, and the transaction around it goes on; a row is found by its key, NULL finding NULL, and changed
// without its own key.
TEST_P(Connections, ATableWriterRefusesARowAloneAndFindsAndChangesByKey)
{
    if (GetParam() != Engine::SQLite) {
        EXPECT_EQ(Db.Writer("Pet"), nullptr);
        return;
    }
    const auto writer = [&]() -> TableWriter& { return *Db.Writer("Pet"); };
    Db.Transaction([&] {
        EXPECT_EQ(writer().Add({{"PetID", 4}, {"Name", "ด่าง"}})["PetID"], 4);
        try {
            writer().Add({{"PetID", 1}});
            ADD_FAILURE() << "a repeated key was stored";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Kind(), DatabaseError::Refusal::Duplicate);
        }
        EXPECT_THROW(writer().Add({{"PetID", 5}, {"Legs", 300}}), DatabaseError);
        const Record found = writer().Find({{"Name", "a\\b"}, {"Litter", Null}});
        EXPECT_EQ(found["PetID"], 2);
        EXPECT_EQ(writer().Change({{"PetID", 9}, {"Litter", 5}}, found), 1);
    });
    EXPECT_THAT(Ids("ORDER BY PetID"), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(Db.Scalar("SELECT Litter FROM Pet WHERE PetID = 2"), 5);
    EXPECT_TRUE(writer().Find({{"Name", "ด่าง"}, {"Litter", 2}}).IsBlank());
}

TEST_P(Connections, ATableWriterStoresEachRowsOwnValuesThroughTheStatementsItKeeps)
{
    if (GetParam() != Engine::SQLite)
        return;
    const auto writer = [&]() -> TableWriter& { return *Db.Writer("Pet"); };
    Db.Transaction([&] {
        // One statement for each set of names: a row that gives NULL where the row before gave a value.
        EXPECT_EQ(writer().Add({{"PetID", 4}, {"Name", "ด่าง"}, {"Litter", 3}})["PetID"], 4);
        EXPECT_EQ(writer().Add({{"PetID", 5}, {"Name", Null}, {"Litter", Null}})["PetID"], 5);
        EXPECT_EQ(writer().Add({{"PetID", 6}, {"Name", "ขาว"}, {"Litter", Null}})["PetID"], 6);
        // A key given as a text is stored as a number, and returned as stored.
        EXPECT_EQ(writer().Add({{"PetID", "7"}, {"Name", Null}, {"Litter", 1}})["PetID"].Type(), Value::Kind::Integer);
        writer().Change({{"Name", Null}, {"Litter", 1}}, writer().Find({{"Name", "ขาว"}}));
        writer().Change({{"Name", "ดำ"}, {"Litter", Null}}, writer().Find({{"PetID", 5}}));
    });
    QStringList rows;
    for (const Record& row : Db.Select("SELECT PetID, Name, Litter FROM Pet WHERE PetID > 3 ORDER BY PetID"))
        rows << QString("%1 %2 %3")
                    .arg(row["PetID"].AsString(), row["Name"].IsNull() ? "-" : row["Name"].AsString(),
                         row["Litter"].IsNull() ? "-" : row["Litter"].AsString());
    EXPECT_EQ(rows, QStringList({"4 ด่าง 3", "5 ดำ -", "6 - 1", "7 - 1"}));
}

TEST_P(Connections, WhileWritesAreRefusedNothingThatChangesTheDatabaseReachesIt)
{
    Db.RefuseWrites("อ่านอย่างเดียว");
    const auto refused = [&](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Message(), "อ่านอย่างเดียว");
        }
    };
    refused([&] { Db.Insert("Pet", {{"PetID", 4}}); });
    refused([&] { Db.Update("Pet", {{"Litter", 9}}, {{"PetID", 1}}); });
    refused([&] { Db.Delete("Pet", {{"PetID", 1}}); });
    refused([&] { Db.Execute("  update Pet SET Litter = 9"); });
    refused([&] { Db.Select("DELETE FROM Pet RETURNING PetID"); });
    // A script is refused whole, its reading statement before the writing one included.
    refused([&] { Db.ExecuteScript("SELECT 1; DROP TABLE Pet"); });
    refused([&] { Db.Transaction([&] { Db.Execute("INSERT INTO Pet (PetID) VALUES (5)"); }); });
    // Reading goes on, a reconnection keeps the refusal, and lifting it lets writes through again.
    EXPECT_THAT(Ids("ORDER BY PetID"), ElementsAre(1, 2, 3));
    Db.Open(Db.Settings());
    refused([&] { Db.Execute("DELETE FROM Pet"); });
    Db.RefuseWrites({});
    Db.Insert("Pet", {{"PetID", 4}});
    EXPECT_THAT(Ids("ORDER BY PetID"), ElementsAre(1, 2, 3, 4));
}

// The error that a write gives, as the user reads it.
QString Refusal(Connection& db)
{
    try {
        db.Insert("Pet", {{"PetID", 9}});
    } catch (const DatabaseError& error) {
        return error.Message();
    }
    return "no error";
}

TEST_P(Connections, AWriteThatTheMachineRefusesSaysInThaiWhatAndWhereThenTheEnginesText)
{
    const bool file = GetParam() == Engine::SQLite;
    const std::string where = (file ? Database.Settings().Database : Database.Settings().Database + " ที่").toStdString();

    // A database open for reading only: a file without the right to write it, a server's read-only database.
    Db.ExecuteScript(file ? "PRAGMA query_only = ON" : "SET default_transaction_read_only = on");
    const std::string readOnly = Refusal(Db).toStdString();
    EXPECT_THAT(readOnly, testing::HasSubstr("อ่านได้อย่างเดียว"));
    EXPECT_THAT(readOnly, testing::HasSubstr(where));
    EXPECT_THAT(readOnly, testing::HasSubstr("ยังไม่ถูกบันทึก"));
    EXPECT_THAT(readOnly, testing::HasSubstr(file ? "(attempt to write a readonly database)" : "read-only"));
    Db.ExecuteScript(file ? "PRAGMA query_only = OFF" : "SET default_transaction_read_only = off");
    if (!file)
        return;

    // A full disk: no file may grow, not even the journal that every write begins with.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{0, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const std::string diskFull = Refusal(Db).toStdString();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_THAT(diskFull, testing::HasSubstr("ดิสก์"));
    EXPECT_THAT(diskFull, testing::HasSubstr(where));
    EXPECT_THAT(diskFull, testing::HasSubstr("ยังไม่ถูกบันทึก"));
    EXPECT_EQ(Ids("WHERE PetID = 9").size(), 0u);
}

TEST_P(Connections, AColumnAcceptsOnlyWhatItCanHold)
{
    const TableShape& shape = Db.Shape("Pet");
    const std::tuple<const char*, Value, std::optional<Value>> cases[] = {
        {"Legs", "255", 255},
        {"Legs", 256, {}},
        {"Legs", -1, {}},
        {"Legs", 1.5, {}},
        {"Legs", " ", Null},
        {"Litter", -32768, -32768},
        {"Litter", 32768, {}},
        {"PetID", 40000, 40000},
        {"Weight", "2.5", 2.5},
        {"Weight", "x", {}},
        {"Weight", "inf", {}},
        {"Name", 7, "7"},
        {"Name", "น้ำผึ้งๆ", "น้ำผึ้งๆ"},
        {"Name", "123456789", {}},
        {"Born", "2021-02-29", {}},
        {"Legs", 255, 255},
        {"Legs", 4.0, 4},
        {"Weight", 2.5, 2.5},
        {"Weight", 3, 3.0},
        {"Weight", qInf(), {}},
        {"Weight", qQNaN(), {}},
        {"Name", QString("a") + QChar(0) + "b", "ab"},
        {"Name", 12345678, "12345678"},
        {"Name", 123456789, {}},
        {"Born", QDate(2021, 2, 28), QDate(2021, 2, 28)},
        {"Born", "2021-02-28", QDate(2021, 2, 28)},
        {"Photo", QByteArray("\x01", 1), QByteArray("\x01", 1)},
        {"Name", Null, Null},
    };
    for (const auto& [column, given, stored] : cases) {
        SCOPED_TRACE(column + (" " + given.AsString().toStdString()));
        const ColumnShape& into = *shape.Find(column);
        if (stored) {
            const Value taken = into.Accept(given);
            EXPECT_EQ(taken, *stored);
            EXPECT_EQ(taken.Type(), stored->Type());
        } else {
            EXPECT_THROW(into.Accept(given), Error);
        }
        // What the column keeps as it stands is what it stores unchanged.
        EXPECT_EQ(into.Keeps(given), stored && stored->Type() == given.Type() && *stored == given);
    }
    EXPECT_TRUE(shape.Find("PetID")->IsKey);
    EXPECT_FALSE(shape.Find("Legs")->IsKey);
}

ON_BOTH_ENGINES(Connections);

TEST(DatabaseFile, OpeningNeitherCreatesNorChangesAFile)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("notes.txt");
    EXPECT_THROW(Connection({.Database = path}), DatabaseError);
    EXPECT_FALSE(QFile::exists(path));

    const QByteArray text(2000, 'x');
    WriteFile(path, text);
    EXPECT_THROW(Connection({.Database = path}), DatabaseError);
    EXPECT_EQ(ReadFile(path), text);
}

} // namespace
} // namespace pelorin
