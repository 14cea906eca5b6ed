/*
 * Runs small pieces of work through TransferRunner and checks what they leave behind. Start hands
 * the work to a separate thread together with a context that holds its progress log and its own
 * database connection, and returns false while another run is active. The tests call Wait before
 * they read the failure text, the log or the copied rows. An error inside the work does not reach
 * the caller of Start but is kept as the failure of that run.
 */
#include "core/Transfer.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QSemaphore>

namespace pelorin {
namespace {

using testing::ElementsAre;

class Transfers : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        Db.ExecuteScript("CREATE TABLE Copied (CopiedID INTEGER PRIMARY KEY, Name VARCHAR(20))");
        // The scale is static and outlives the fixture, so TearDown sets it back to 1; otherwise
        // later tests in the same process would keep the 0.
        TransferRunner::SetPauseScale(0);
    }
    void TearDown() override { TransferRunner::SetPauseScale(1); }

    TransferRunner Runner;
};

TEST_P(Transfers, TheWorkRunsOnItsOwnThreadAndConnectionAndLogsInOrder)
{
    const Qt::HANDLE screen = QThread::currentThreadId();
    bool finished = false;
    // Set before Start so that it is in place however quickly the work ends. The flag is a plain
    // bool and is read only after Wait.
    Runner.Finished = [&] { finished = true; };
    ASSERT_TRUE(Runner.Start(Database.Settings(), [&](TransferContext& context) {
        EXPECT_NE(QThread::currentThreadId(), screen);
        context.Progress.StepCount = 27;
        context.Progress.LogUnnumbered("ไม่สามารถเปิดตารางข้อมูล SysMConfig");
        context.Progress.SetStatus("กำลังโอนแฟ้มข้อมูลพื้นฐาน");
        context.Progress.Log(context.Progress.Status());
        context.Pause(1000);
        context.Db.Insert("Copied", {{"CopiedID", 1}, {"Name", "สมชาย"}});
        context.Progress.LogUnnumbered("ไม่สามารถเปิดตารางข้อมูล RegMSubject");
        context.Progress.Log("รหัส 2 จัดเก็บไม่ได้");
        context.Progress.Step = 27;
    }));
    Runner.Wait();
    EXPECT_TRUE(finished);
    EXPECT_EQ(Runner.Failure(), "");
    // Log raises the number and LogUnnumbered repeats the current one: 0 before any Log, 1 for the
    // status line, still 1 for the next table, then 2.
    EXPECT_THAT(Runner.Progress().Lines(), ElementsAre("0: ไม่สามารถเปิดตารางข้อมูล SysMConfig", "1: กำลังโอนแฟ้มข้อมูลพื้นฐาน",
                                                       "1: ไม่สามารถเปิดตารางข้อมูล RegMSubject", "2: รหัส 2 จัดเก็บไม่ได้"));
    EXPECT_EQ(Runner.Progress().Step, 27);
    // Read through the fixture's connection, so the row written on the worker's connection must be
    // visible outside it.
    EXPECT_EQ(Db.Scalar("SELECT Name FROM Copied"), "สมชาย");
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

TEST_P(Transfers, OneTransferAtATimeInTheWholeProgram)
{
    // Starts with no permits, so the work blocks in acquire and the run stays active for as long
    // as the checks below need it.
    QSemaphore release;
    ASSERT_TRUE(Runner.Start(Database.Settings(), [&](TransferContext&) { release.acquire(); }));
    EXPECT_TRUE(TransferRunner::AnyRunning());

    TransferRunner other;
    bool ran = false;
    // Both a second runner and the busy one itself are refused; they share the flag, so one check
    // after the wait covers both.
    EXPECT_FALSE(other.Start(Database.Settings(), [&](TransferContext&) { ran = true; }));
    EXPECT_FALSE(Runner.Start(Database.Settings(), [&](TransferContext&) { ran = true; }));
    EXPECT_THROW(Runner.CheckLeave(), Error);

    // Must come before Wait, which would otherwise wait forever for work that is still blocked.
    release.release();
    Runner.Wait();
    EXPECT_FALSE(ran);
    EXPECT_NO_THROW(Runner.CheckLeave());
    EXPECT_TRUE(other.Start(Database.Settings(), [&](TransferContext&) { ran = true; }));
    other.Wait();
    EXPECT_TRUE(ran);
}

TEST_P(Transfers, AnErrorThatEndsTheRunIsLoggedAndSaidAndTheNextRunStartsAfresh)
{
    ASSERT_TRUE(Runner.Start(Database.Settings(), [&](TransferContext& context) {
        context.Progress.Log("กำลังโอนแฟ้มวิชาเรียน");
        // The table does not exist, so this throws inside the work, after one line has been
        // logged.
        context.Db.Execute("SELECT Nothing FROM Missing");
    }));
    Runner.Wait();
    EXPECT_FALSE(Runner.Failure().isEmpty());
    const QStringList lines = Runner.Progress().Lines();
    // An ASSERT, because lines[1] is read next. The work's own line took number 1, so the closing
    // error line is number 2.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("2: การถ่ายโอนหยุดกลางคัน")) << lines[1].toStdString();
    EXPECT_FALSE(TransferRunner::AnyRunning());

    ASSERT_TRUE(Runner.Start(Database.Settings(), [&](TransferContext& context) { context.Progress.Log("ใหม่"); }));
    Runner.Wait();
    EXPECT_EQ(Runner.Failure(), "");
    // Numbering is back at 1 and the two lines of the failed run are gone.
    EXPECT_THAT(Runner.Progress().Lines(), ElementsAre("1: ใหม่"));
}

TEST_P(Transfers, ATargetThatCannotBeOpenedFailsTheRun)
{
    ConnectionSettings nowhere = Database.Settings();
    nowhere.Database += "-missing";
    // Start still returns true, as the connection is opened within the run; the failure can be
    // read only after Wait.
    ASSERT_TRUE(Runner.Start(nowhere, [&](TransferContext&) { ADD_FAILURE() << "ran without a database"; }));
    Runner.Wait();
    EXPECT_FALSE(Runner.Failure().isEmpty());
}

// The statistics are brought up to date for the tables whose rows a run counted, and for no other; SQLite has none to
// bring up to date, and the same call does nothing there.
TEST_P(Transfers, TheStatisticsOfTheTablesWrittenAreRefreshed)
{
    Db.ExecuteScript("CREATE TABLE Untouched (UntouchedID INTEGER PRIMARY KEY)");
    ASSERT_TRUE(Runner.Start(Database.Settings(), [&](TransferContext& context) {
        context.Progress.StartCount("แฟ้ม a.csv");
        context.Db.Insert("Copied", {{"CopiedID", 1}, {"Name", "ก"}});
        // The table name given here marks Copied as written, which is what RefreshStatistics goes
        // by afterwards.
        context.Progress.Counted(RowOutcome::Added, "Copied");
        context.Progress.EndCount();
        RefreshStatistics(context);
    }));
    Runner.Wait();
    EXPECT_EQ(Runner.Failure(), "");
    if (GetParam() != Engine::PostgreSQL)
        return;
    // PostgreSQL folds unquoted names to lower case, so Copied is listed as copied. Either
    // timestamp counts, since autovacuum may have analysed the table as well.
    const auto analyzed = [&](const char* table) {
        return Db
            .Scalar("SELECT COUNT(*) FROM pg_stat_user_tables WHERE relname = :Table AND "
                    "(last_analyze IS NOT NULL OR last_autoanalyze IS NOT NULL)",
                    {{"Table", QString(table).toLower()}})
            .AsInt();
    };
    EXPECT_EQ(analyzed("Copied"), 1);
    EXPECT_EQ(analyzed("Untouched"), 0);
}

ON_BOTH_ENGINES(Transfers);

} // namespace
} // namespace pelorin
