#include "app/StartUp.h"

#include "core/DataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace pelorin {
namespace {

/// The values of Config.ini as "Section/Key"; an absent file gives none.
QHash<QString, QString> ReadConfig(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf('='); equals > 0 && !line.startsWith(';'))
            values.insert(section + "/" + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

ConnectionSettings Settings(const QString& appDir)
{
    const QHash<QString, QString> config = ReadConfig(appDir + "/Config.ini");
    ConnectionSettings settings;
    if (config.value("Database/Provider", "MSAccess") == "MSAccess") {
        const QString file = config.value("MSAccess/Database File", "PelorinDB.sqlite");
        settings.Database = QFileInfo(QDir(appDir), file).absoluteFilePath();
    } else {
        settings.Provider = Engine::PostgreSQL;
        settings.Server = config.value("MSSQL/Database Server", "localhost");
        settings.Database = config.value("MSSQL/Database Name", "Pelorin");
        settings.Username = config.value("MSSQL/User ID");
        settings.Password = config.value("MSSQL/Password");
    }
    return settings;
}

} // namespace

void OpenDatabase()
{
    DataModule& dm = Dm();
    RunState& state = dm.State;
    state.AppDir = QDir::currentPath();
    const ConnectionSettings settings = Settings(state.AppDir);
    state.ServerEngine = settings.Provider == Engine::PostgreSQL;
    if (!state.ServerEngine) {
        state.DatabaseFile = settings.Database;
        state.DatabaseDir = QFileInfo(settings.Database).absolutePath();
    }
    if (!QFileInfo::exists(settings.Database) && !state.ServerEngine)
        throw Error(QString("ไม่พบแฟ้มฐานข้อมูล %1").arg(settings.Database));
    dm.Db().Open(settings);
}

void SignInAs(const QString& login)
{
    DataModule& dm = Dm();
    RunState& state = dm.State;

    const Record user = dm.Db().First("SELECT UserID, UserLogin, PersonID FROM SysMUser WHERE LOWER(UserLogin) = "
                                      "LOWER(:Login)",
                                      {{"Login", login}});
    if (user.IsBlank())
        throw Error(QString("ไม่มีผู้ใช้ %1").arg(login));
    state.UserID = user["UserID"].AsInt();
    state.UserLogin = user["UserLogin"].AsString();
    state.PersonID = user["PersonID"].IsNull() ? -1 : user["PersonID"].AsInt();
}

} // namespace pelorin
