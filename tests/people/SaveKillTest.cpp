#include "people/PeopleTest.h"
#include "people/StudentFrame.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <cstdio>

namespace pelorin {
namespace {

// The same test, run again in a process of its own, plays the registrar who saves a student's record and whose
// process is killed at the step that the test names: before the record is written, between any two of its rows,
// or after its last row and before the transaction ends. Whatever the step, the record is found as it was before
// or as it was saved, never partly.
constexpr const char* KilledDatabase = "PELORIN_KILLED_SAVE_DATABASE";
constexpr const char* KilledAt = "PELORIN_KILLED_SAVE_AT";
constexpr const char* KilledCase = "PELORIN_KILLED_SAVE_CASE";

struct Case {
    /// The student's code; a stored student, as `Before`, rather than a new one.
    QString Code;
    bool Stored;
    QStringList Before;
};

const Case Cases[] = {{"20001", false, {}}, {"20002", true, {"เดิม", "ต้น", "1", "NULL", "0"}}};

/// The record as stored: name, nickname, house number, former school, former names; empty when there is none.
QStringList Stored(Connection& db, const QString& code)
{
    const Records rows = db.Select(
        "SELECT p.FirstName, s.NickName, a.RHomeNo, e.OldSchoolName, "
        "(SELECT COUNT(*) FROM RegTNameChange n WHERE n.PersonID = p.PersonID) AS Names "
        "FROM ComMPerson p LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID "
        "LEFT JOIN ComMAddress a ON a.PersonID = p.PersonID LEFT JOIN RegTEducation e ON e.PersonID = p.PersonID "
        "WHERE p.PersonCode = :Code",
        {{"Code", code}});
    QStringList found;
    for (const Record& row : rows)
        for (const Value& value : row.Values())
            found << (value.IsNull() ? "NULL" : value.AsString());
    return found;
}

const QStringList Saved{"ใหม่", "ปลาย", "2", "วัดเก่า", "1"};

using SaveKill = PeopleTest;

/// Edits every page of the record and saves it, raising SIGKILL at the step named, counting from 1.
void SaveUntilKilled(TestShell& shell, const Case& example, int killAt)
{
    StudentFrame screen(shell);
    screen.ShowFrame(2);
    PersonRecord& record = screen.Record();
    int step = 0;
    const auto count = [&](DataSet&) {
        if (++step == killAt)
            std::raise(SIGKILL);
    };
    record.Person.BeforePost += count;
    for (DataSet* detail : {&screen.Student, &record.Address, &screen.Education, &screen.NameChange}) {
        detail->BeforePost += count;
        detail->AfterPost += count;
    }

    DataSet& person = record.Person;
    if (example.Stored) {
        EXPECT_TRUE(person.Locate({{"PersonCode", example.Code}}));
        person.Edit();
    } else {
        person.Append();
        person.Set("PersonCode", example.Code);
    }
    person.Set("FirstName", "ใหม่");
    screen.Student.Edit();
    screen.Student.Set("NickName", "ปลาย");
    record.Address.Edit();
    record.Address.Set("RHomeNo", "2");
    screen.Education.Edit();
    screen.Education.Set("OldSchoolName", "วัดเก่า");
    screen.NameChange.Append();
    screen.NameChange.Set("FirstName", "ก่อน");
    person.Post();
    EXPECT_FALSE(record.IsPending());
    std::printf("saved after %d steps\n", step);
    std::fflush(stdout);
}

TEST_P(SaveKill, AStudentsRecordIsWholeBeforeOrAfterAKillAtEveryStepOfItsSave)
{
    if (qEnvironmentVariableIsSet(KilledDatabase)) {
        ConnectionSettings settings = Database.Settings();
        settings.Database = qEnvironmentVariable(KilledDatabase);
        Module.Db().Open(settings);
        SaveUntilKilled(Shell, Cases[qEnvironmentVariableIntValue(KilledCase)], qEnvironmentVariableIntValue(KilledAt));
        return;
    }

    const int id = AddPerson(0, Cases[1].Code, "เดิม");
    Db.Insert("RegMStudent", {{"PersonID", id}, {"NickName", "ต้น"}});
    Db.Insert("ComMAddress", {{"PersonID", id}, {"RHomeNo", "1"}});
    Db.Close();
    for (int index = 0; index < 2; ++index) {
        const Case& example = Cases[index];
        SCOPED_TRACE(example.Code.toStdString());
        int killed = 0;
        for (int step = 1; step < 20; ++step) {
            SCOPED_TRACE(step);
            QProcess worker;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(KilledDatabase, Database.Settings().Database);
            environment.insert(KilledCase, QString::number(index));
            environment.insert(KilledAt, QString::number(step));
            worker.setProcessEnvironment(environment);
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            worker.start(QCoreApplication::applicationFilePath(),
                         {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
            ASSERT_TRUE(worker.waitForFinished(60000));
            const QByteArray output = worker.readAllStandardOutput();
            Connection reader(Database.Settings());
            if (GetParam() == Engine::SQLite) {
                EXPECT_EQ(reader.Scalar("PRAGMA integrity_check"), "ok");
            }
            if (worker.exitStatus() == QProcess::NormalExit) {
                ASSERT_EQ(worker.exitCode(), 0) << output.toStdString() << worker.readAllStandardError().toStdString();
                ASSERT_TRUE(output.contains("saved")) << output.toStdString();
                EXPECT_EQ(Stored(reader, example.Code), Saved);
                break;
            }
            ++killed;
            EXPECT_EQ(Stored(reader, example.Code), example.Before);
        }
        // Before the person's row, and before and after each of the four details' rows.
        EXPECT_EQ(killed, 9);
    }
}

ON_BOTH_ENGINES(SaveKill);

} // namespace
} // namespace pelorin
