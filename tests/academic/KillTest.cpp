#include "academic/PlanMatrix.h"
#include "core/DataModule.h"
#include "platform/data/DataSet.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <map>

namespace pelorin {
namespace {

// The same test, run again in a process of its own, plays the registrar whose process is killed: it posts scores
// one by one and, now and then, registers a room for a plan or withdraws it, each in one go. It says on its output
// what has returned; the test ends it at a moment of its own choosing and finds all of that stored, and every
// registration whole.
constexpr const char* KilledDatabase = "PELORIN_KILLED_DATABASE";
constexpr const char* KilledFrom = "PELORIN_KILLED_FROM";
// How many times a test kills it: a few in a run of the suite, more when asked.
constexpr const char* KillRounds = "PELORIN_KILL_ROUNDS";

// Class ม.1 room 1 of the sample's last year is registered and withdrawn; the scores posted are those of ม.2 room 1.
const QString Year = "SELECT MAX(AcademicYear) FROM RegTClassRoom";
const QString Plan = "SELECT MIN(RegTCourseDetail.CourseID) FROM RegTCourseDetail INNER JOIN RegMCourse ON "
                     "RegMCourse.CourseID = RegTCourseDetail.CourseID WHERE RegMCourse.AcademicYear = :Year AND "
                     "RegMCourse.CurriculumID = (SELECT CurriculumID FROM RegBClass WHERE ClassID = 7)";
const QString Room = "SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :Year AND ClassID = :ClassID AND "
                     "RoomID = 1";
const QString Registered = "SELECT COUNT(*) FROM RegTTranscript WHERE AcademicYear = :Year AND TermID = 1 AND "
                           "PersonID IN (" +
                           Room + ")";
const QString Scores = "SELECT * FROM RegTTranscript WHERE AcademicYear = :Year AND PersonID IN (" + Room +
                       ") ORDER BY PersonID, SubjectID, TermID";

PlanChoice Choice(Connection& db)
{
    const int year = db.Scalar(Year).AsInt();
    return {.Year = year, .TermID = 1, .ClassID = 7, .RoomID = 1, .CourseID = db.Scalar(Plan, {{"Year", year}})};
}

/// Registers every student for every column, or withdraws every one.
void Fill(PlanMatrix& matrix, int group)
{
    for (int s = 0; s < matrix.SubjectCount(); ++s)
        for (int p = 0; p < matrix.StudentCount(); ++p)
            matrix.Set(s, p, group);
}

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

[[noreturn]] void WorkUntilKilled(const ConnectionSettings& settings, int from)
{
    Connection db(settings);
    const PlanChoice choice = Choice(db);
    PlanMatrix matrix;
    matrix.Load(db, choice);
    DataSet scores(db, "QueryScore");
    scores.SetSql(Scores);
    scores.SetParameter("Year", choice.Year);
    scores.SetParameter("ClassID", 8);
    scores.SetKeyFields({"PersonID", "SubjectID", "AcademicYear", "TermID"});
    scores.Open();
    Say("ready");
    for (int step = from;; ++step) {
        scores.MoveTo(step % scores.Count());
        scores.Edit();
        scores.Set("SC20", step);
        scores.Post();
        Say(QString("posted %1 %2 %3 %4")
                .arg(scores["PersonID"].AsInt())
                .arg(scores["SubjectID"].AsInt())
                .arg(scores["TermID"].AsInt())
                .arg(step));
        if (step % 7 == 0) {
            const bool registered = matrix.Stored(0, 0) != PlanMatrix::None;
            Fill(matrix, registered ? PlanMatrix::None : 0);
            matrix.Save(db, "20250101000000", 1);
            Say(registered ? "withdrawn" : "registered");
        }
    }
}

class Kill : public DatabaseTest<Content::Sample> {
protected:
    // The grid orders the room as the office's settings say.
    DataModule Module;
};

TEST_P(Kill, AKilledProcessLeavesEveryReturnedPostAndNoHalfRegistration)
{
    if (qEnvironmentVariableIsSet(KilledDatabase)) {
        ConnectionSettings settings = Database.Settings();
        settings.Database = qEnvironmentVariable(KilledDatabase);
        WorkUntilKilled(settings, qEnvironmentVariableIntValue(KilledFrom));
    }

    // The room starts registered for exactly the plan's subjects, so that "whole" has one meaning.
    const PlanChoice choice = Choice(Db);
    ASSERT_FALSE(choice.CourseID.IsNull());
    PlanMatrix matrix;
    matrix.Load(Db, choice);
    ASSERT_GT(matrix.StudentCount(), 0);
    const Value plan = choice.CourseID;
    int planned = 0;
    for (int s = 0; s < matrix.SubjectCount(); ++s) {
        const bool inPlan = Db.Scalar("SELECT COUNT(*) FROM RegTCourseDetail WHERE CourseID = :CourseID AND "
                                      "SubjectID = :SubjectID",
                                      {{"CourseID", plan}, {"SubjectID", matrix.SubjectAt(s).SubjectID}})
                                .AsInt() > 0;
        planned += inPlan;
        for (int p = 0; p < matrix.StudentCount(); ++p)
            matrix.Set(s, p, inPlan ? 0 : PlanMatrix::None);
    }
    matrix.Save(Db, "20250101000000", 1);
    const int whole = planned * matrix.StudentCount();
    ASSERT_GT(whole, 0);
    const NamedValues bulkRoom{{"Year", choice.Year}, {"ClassID", 7}};
    ASSERT_EQ(Db.Scalar(Registered, bulkRoom), whole);
    Db.Close();

    const int rounds = qEnvironmentVariableIsSet(KillRounds) ? qEnvironmentVariableIntValue(KillRounds) : 3;
    // The last value acknowledged for each score row, by "person subject term".
    std::map<QString, int> acknowledged;
    int posts = 0, commands = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(KilledDatabase, Database.Settings().Database);
        // Each round's values are above the last one's, so that a stored value can be told from an older one.
        environment.insert(KilledFrom, QString::number(round * 1000000));
        worker.setProcessEnvironment(environment);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        worker.start(QCoreApplication::applicationFilePath(),
                     {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        QByteArray output;
        while (!output.contains("ready\n") && worker.waitForReadyRead(60000))
            output += worker.readAllStandardOutput();
        ASSERT_TRUE(output.contains("ready\n")) << worker.readAllStandardError().toStdString();
        QDeadlineTimer moment(QRandomGenerator::global()->bounded(20, 600));
        while (!moment.hasExpired() && worker.state() == QProcess::Running) {
            worker.waitForReadyRead(int(std::max<qint64>(1, moment.remainingTime())));
            output += worker.readAllStandardOutput();
        }
        ASSERT_EQ(worker.state(), QProcess::Running) << worker.readAllStandardError().toStdString();
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(60000));
        output += worker.readAllStandardOutput();

        // Only whole lines were said after the call returned.
        const QList<QByteArray> lines = output.left(output.lastIndexOf('\n')).split('\n');
        for (const QByteArray& line : lines) {
            const QStringList words = QString::fromUtf8(line).split(' ');
            if (words[0] == "posted") {
                acknowledged[words.mid(1, 3).join(' ')] = words[4].toInt();
                ++posts;
            } else if (words[0] == "registered" || words[0] == "withdrawn") {
                ++commands;
            }
        }

        Connection reader(Database.Settings());
        if (GetParam() == Engine::SQLite) {
            EXPECT_EQ(reader.Scalar("PRAGMA integrity_check"), "ok");
        }
        const int registered = reader.Scalar(Registered, bulkRoom).AsInt();
        EXPECT_TRUE(registered == 0 || registered == whole) << registered << " of " << whole;
        for (const auto& [row, value] : acknowledged) {
            const QStringList key = row.split(' ');
            const Value stored = reader.Scalar("SELECT SC20 FROM RegTTranscript WHERE PersonID = :PersonID AND "
                                               "SubjectID = :SubjectID AND TermID = :TermID AND AcademicYear = :Year",
                                               {{"PersonID", key[0].toInt()},
                                                {"SubjectID", key[1].toInt()},
                                                {"TermID", key[2].toInt()},
                                                {"Year", choice.Year}});
            // A post that had not yet been said may have landed after it, with a greater value.
            EXPECT_GE(stored.AsInt(), value) << row.toStdString();
        }
    }
    RecordProperty("posts", posts);
    RecordProperty("commands", commands);
    std::printf("%d rounds: %d acknowledged posts and %d bulk commands checked\n", rounds, posts, commands);
}

ON_BOTH_ENGINES(Kill);

} // namespace
} // namespace pelorin
