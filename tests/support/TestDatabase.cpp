/*
 * Gives each test a private database by copying a template that is filled once and then shared
 * between test processes. A lock file lets one process build the template while the others wait,
 * and a `.ready` file tells them that it is complete. On SQLite a copy is a file in the object's
 * temporary folder; on PostgreSQL it is a database with a random name, which the destructor drops.
 */
#include "support/TestDatabase.h"

#include "core/schema/Schema.h"
#include "platform/base/Files.h"
#include "school/School.h"

#include <QFile>
#include <QLockFile>
#include <QUuid>

namespace pelorin {
namespace {

// A variable that is set but empty passes; only a missing one throws.
QString Setting(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        throw Error(QString("%1 is not set: run the tests through ./test.sh").arg(name));
    return qEnvironmentVariable(name);
}

ConnectionSettings OnServer(const QString& database)
{
    return {Engine::PostgreSQL, database, "127.0.0.1:" + Setting("PELORIN_TEST_PORT"), "pelorin",
            Setting("PELORIN_TEST_PASSWORD")};
}

void Administer(const QString& command)
{
    // Connects to the `postgres` database, because a session cannot drop the database that it is
    // connected to.
    Connection(OnServer("postgres")).ExecuteScript(command);
}

void Fill(Connection& connection, Content content)
{
    switch (content) {
    case Content::Blank: break;
    case Content::New: FillDatabase(connection); break;
    case Content::Sample:
        FillDatabase(connection);
        // A fixed year, so that the tests' expected dates and classes hold whenever they run.
        MakeSchool(connection, {.Students = 480, .Year = 2568});
        break;
    case Content::Longest:
        FillDatabase(connection);
        MakeSchool(connection, {.Students = 480, .Year = 2568, .Longest = true});
        break;
    }
}

/// The database that the tests copy. The first test of a run that needs it makes it, while the others wait.
QString Template(Engine engine, Content content)
{
    // The numbers are the enum values, so a template of `Content::Sample` ends in `_2`. Reordering
    // either enum changes which name stands for which content.
    const QString name = QString("template_%1_%2").arg(int(engine)).arg(int(content));
    const QString path = Setting("PELORIN_TEST_DIR") + "/" + name;
    QLockFile lock(path + ".lock");
    // Zero turns off expiry by age. With Qt's default of 30 seconds, a waiting process could take
    // the lock from one that is still filling the template.
    lock.setStaleLockTime(0);
    while (!lock.tryLock(50))
        continue;

    // The `.ready` file is written last, so a build that broke off leaves none, and the next
    // process empties or drops the remains and starts again.
    if (!QFile::exists(path + ".ready")) {
        if (engine == Engine::SQLite)
            WriteFile(path, {});
        else
            Administer(QString("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(name));
        Connection connection(engine == Engine::SQLite ? ConnectionSettings{.Database = path} : OnServer(name));
        Fill(connection, content);
        // PostgreSQL refuses to copy a template while another session is connected to it, so the
        // connection must close before the lock is released.
        connection.Close();
        WriteFile(path + ".ready", {});
    }
    return engine == Engine::SQLite ? path : name;
}

} // namespace

TestDatabase::TestDatabase(Engine engine, Content content)
{
    const QString source = Template(engine, content);
    if (engine == Engine::SQLite) {
        Settings_.Database = Folder_.filePath("PelorinDB.sqlite");
        QFile::copy(source, Settings_.Database);
    } else {
        // `Id128` gives 32 hex digits without braces or hyphens, so the name can stand unquoted in
        // the SQL.
        Settings_ = OnServer("test_" + QUuid::createUuid().toString(QUuid::Id128));
        Administer(QString("CREATE DATABASE %1 TEMPLATE %2 STRATEGY file_copy").arg(Settings_.Database, source));
    }
}

ServerDatabase::ServerDatabase(const QString& options)
    : Settings_(OnServer("test_" + QUuid::createUuid().toString(QUuid::Id128)))
{
    // `options` goes into the statement as it stands, so it must be valid SQL after the database's
    // name.
    Administer(QString("CREATE DATABASE %1 %2").arg(Settings_.Database, options));
}

ServerDatabase::~ServerDatabase()
{
    Administer(QString("DROP DATABASE %1 WITH (FORCE)").arg(Settings_.Database));
}

QString ServerThaiLocale()
{
    return Setting("PELORIN_TEST_THAI_LOCALE");
}

TestDatabase::~TestDatabase()
{
    // FORCE ends sessions that are still open, which would otherwise make the drop fail. A SQLite
    // file goes with `Folder_`.
    if (Settings_.Provider == Engine::PostgreSQL)
        Administer(QString("DROP DATABASE %1 WITH (FORCE)").arg(Settings_.Database));
}

} // namespace pelorin
