/*
 * Checks on each engine that written rows outlast the connection and process that wrote them. The
 * kill test plays two roles in one body: the parent starts its own executable with an environment
 * variable naming its database, and the child, seeing that variable, posts rows there and kills
 * itself. The parent then counts the rows through a fresh connection. The other test writes from a
 * second thread and reads back through the fixture's connection.
 */
#include "platform/data/DataSet.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace pelorin {
namespace {

// The same test, run again in a process of its own, plays the writer that is killed.
constexpr const char* WriterDatabase = "PELORIN_KILLED_WRITER_DATABASE";

class Durability : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        // The child writes to the parent's table, so it makes none in its own fixture database.
        if (qEnvironmentVariableIsSet(WriterDatabase))
            return;
        Db.ExecuteScript("CREATE TABLE Score (ScoreID INTEGER PRIMARY KEY, Points DOUBLE PRECISION)");
    }
};

TEST_P(Durability, APostThatReturnedSurvivesAKillOfTheProcess)
{
    if (qEnvironmentVariableIsSet(WriterDatabase)) {
        ConnectionSettings settings = Database.Settings();
        settings.Database = qEnvironmentVariable(WriterDatabase);
        Connection writer(settings);
        DataSet scores(writer, "QueryScore");
        scores.SetSql("SELECT * FROM Score");
        scores.Open();
        for (int id = 1; id <= 20; ++id) {
            scores.Append();
            scores.Set("ScoreID", id);
            scores.Set("Points", id / 2.0);
            scores.Post();
        }
        std::printf("posted\n");
        // SIGKILL runs no destructors and flushes no buffers: unflushed, the line would be lost in
        // the pipe, and the writer's connection gets no orderly close.
        std::fflush(stdout);
        std::raise(SIGKILL);
    }

    Db.Close();
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(WriterDatabase, Database.Settings().Database);
    writer.setProcessEnvironment(environment);
    const QString name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const QString suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    // The full name includes the parameter, so the child runs this one test on the same engine.
    writer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + suite + "." + name});
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(writer.readAllStandardOutput().contains("posted\n"));

    Connection reader(Database.Settings());
    EXPECT_EQ(reader.Scalar("SELECT COUNT(*) FROM Score"), 20);
    // (1 + ... + 20) / 2 = 210 / 2 = 105; halves are exact in binary, so equality holds.
    EXPECT_EQ(reader.Scalar("SELECT SUM(Points) FROM Score"), 105.0);
    if (GetParam() == Engine::SQLite) {
        EXPECT_EQ(reader.Scalar("PRAGMA integrity_check"), "ok");
    }
}

TEST_P(Durability, AWorkerThreadWritesThroughAConnectionOfItsOwn)
{
    const ConnectionSettings settings = Db.Settings();
    QString failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // An exception leaving the thread's function would end the whole process, so its message
        // is carried out in `failure`, read only after the wait succeeds.
        try {
            Connection own(settings);
            own.Transaction([&] {
                for (int id = 1; id <= 100; ++id)
                    own.Insert("Score", {{"ScoreID", id}, {"Points", 1}});
            });
        } catch (const Error& error) {
            failure = error.Message();
        }
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Score"), 100);
}

ON_BOTH_ENGINES(Durability);

} // namespace
} // namespace pelorin
