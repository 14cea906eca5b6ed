#include "support/StoredTables.h"
#include "transfer/oldversion/OldVersionTest.h"

namespace pelorin {
namespace {

// The invented school, as an older version of the program kept it, brought whole into a new database on each engine.
// Its first 60 students keep it quick; the benchmark brings over a whole school.
class WholeSchool : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        const QString others = "SELECT PersonID FROM ComMPerson WHERE PersonTypeID = 0 AND PersonID > "
                               "(SELECT MIN(PersonID) + 59 FROM ComMPerson WHERE PersonTypeID = 0)";
        Old.Execute("DELETE FROM RegTTranscript WHERE PersonID IN (" + others + ")");
        Old.Execute("DELETE FROM ComMPerson WHERE PersonID IN (" + others + ")");
    }

    void Import()
    {
        Progress.Reset();
        TransferContext context{Db, Progress, [](int) {}};
        ConnectionTables tables(Old);
        OldVersionImport(context, tables, {}).Run();
    }

    qint64 Count(Connection& db, const QString& table) { return db.Scalar("SELECT COUNT(*) FROM " + table).AsInt64(); }

    TestDatabase OldDatabase{Engine::SQLite, Content::Sample};
    Connection Old{OldDatabase.Settings()};
    TestDatabase Database{GetParam(), Content::New};
    Connection Db{Database.Settings()};
    TransferProgress Progress;
};

TEST_P(WholeSchool, EveryRowComesOverOnceAndTheFiguresStayTheSame)
{
    Import();
    for (const QString& line : Progress.Lines())
        EXPECT_FALSE(line.contains("จัดเก็บไม่ได้")) << line.toStdString();
    const QStringList tables = {"ComMPerson",       "ComMAddress",  "RegMStudent",    "RegTEducation",
                                "RegTClassRoom",    "RegMSubject",  "RegTTranscript", "RegMCourse",
                                "RegTCourseDetail", "RegTHeadRoom", "PsnMTeacher",    "RegTTeach"};
    std::map<QString, qint64> counts;
    for (const QString& table : tables) {
        counts[table] = Count(Db, table);
        EXPECT_EQ(counts[table], Count(Old, table)) << table.toStdString();
    }
    EXPECT_EQ(counts["ComMPerson"], Count(Old, "ComMPerson"));
    EXPECT_GT(counts["RegTTranscript"], 2000);

    // A second run brings nothing new: no row is written, no stamp moves, and every step counts its rows kept.
    const QStringList before = StoredTables(Db, tables);
    Import();
    for (const QString& table : tables)
        EXPECT_EQ(Count(Db, table), counts[table]) << "a second run, " << table.toStdString();
    EXPECT_EQ(StoredTables(Db, tables), before);
    const QStringList lines = CountLines(Progress.Lines());
    EXPECT_GT(lines.size(), 20);
    for (const QString& line : lines)
        EXPECT_TRUE(NothingWritten(line)) << line.toStdString();
}

ON_BOTH_ENGINES(WholeSchool);

} // namespace
} // namespace pelorin
