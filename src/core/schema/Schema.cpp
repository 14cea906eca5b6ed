#include "core/schema/Schema.h"

#include "platform/base/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace pelorin {
namespace {

// In the order they run: the first rows, views and places need the tables.
const char* const Scripts[] = {"tables", "rows", "views", "places"};

/// Removes what an interrupted build may have left. A journal left beside a new file would otherwise be played
/// back into it.
void RemoveBuilding(const QString& path)
{
    for (const QString& each : {path, path + "-journal"})
        if (QFileInfo::exists(each) && !QFile::remove(each))
            throw Error(QString("ไม่สามารถลบแฟ้ม %1").arg(QDir::toNativeSeparators(each)));
}

void CreateFile(const QString& path, const QString& script)
{
    if (QFileInfo::exists(path))
        throw Error(QString("ไม่สามารถสร้างฐานข้อมูลใหม่ เพราะมีแฟ้ม %1 อยู่แล้ว").arg(QDir::toNativeSeparators(path)));
    const QString building = path + ".new";
    RemoveBuilding(building);
    auto cleanUp = qScopeGuard([&] {
        try {
            RemoveBuilding(building);
        } catch (const Error& error) {
            // The failure that brought us here is the one to report; this one only leaves a spare file.
            qWarning("%s", qPrintable(error.Message()));
        }
    });
    // The file holds the users' password digests and every student's record.
    CreateOwnerOnlyFile(building);
    {
        Connection connection({.Database = building});
        FillDatabase(connection, script);
    }
    MoveIntoPlace(building, path);
    cleanUp.dismiss();
}

void CreateOnServer(const ConnectionSettings& settings, const QString& script)
{
    Connection connection(settings);
    const Value tables =
        connection.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()");
    if (tables.AsInt() > 0)
        throw Error(QString("ไม่สามารถสร้างฐานข้อมูลใหม่ เพราะฐานข้อมูล %1 มีตารางอยู่แล้ว").arg(settings.Database));
    FillDatabase(connection, script);
}

} // namespace

QString NewDatabaseScript()
{
    QString script;
    for (const char* name : Scripts)
        script += QString::fromUtf8(ReadFile(QString(":/database/%1.sql").arg(name))) + ";\n";
    return script;
}

void CreateDatabase(const ConnectionSettings& settings, const QString& script)
{
    if (settings.Provider == Engine::SQLite)
        CreateFile(settings.Database, script);
    else
        CreateOnServer(settings, script);
}

void FillDatabase(Connection& connection, const QString& script)
{
    connection.Transaction([&] { connection.ExecuteScript(script); });
}

std::optional<int> ReadDatabaseVersion(Connection& connection)
{
    try {
        return connection.Scalar("SELECT DatabaseVersion FROM SysMConfig").AsInt();
    } catch (const DatabaseError&) {
        // No such table: this is no database of ours, or one too old to say, and the caller treats it as neither.
        return std::nullopt;
    }
}

} // namespace pelorin
