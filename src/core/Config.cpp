#include "core/Config.h"

#include "core/IniFile.h"
#include "core/Secret.h"

#include <QDebug>

namespace pelorin {
namespace {

// Sections and keys in the order in which the settings screens write them.
constexpr const char* Database = "Database";
constexpr const char* FileSection = "MSAccess";
constexpr const char* ServerSection = "MSSQL";

struct Key {
    const char* Section;
    const char* Name;
    QString DatabaseConfig::*Field;
};

const Key Keys[] = {
    {Database, "Provider", &DatabaseConfig::Provider},
    {FileSection, "Database File", &DatabaseConfig::DatabaseFile},
    {ServerSection, "Database Server", &DatabaseConfig::DatabaseServer},
    {ServerSection, "Database Name", &DatabaseConfig::DatabaseName},
    {ServerSection, "User ID", &DatabaseConfig::UserID},
    {ServerSection, "Password", &DatabaseConfig::Password},
};

bool IsPassword(const Key& key)
{
    return key.Field == &DatabaseConfig::Password;
}

/// A password that cannot be opened (its key was lost) is as good as none: the connection fails, and the settings
/// screen asks for it again. Only a school on the server is warned: one on its database file never uses it.
QString Revealed(const QString& stored, bool used)
{
    try {
        return RevealSecret(stored);
    } catch (const Error& error) {
        if (used)
            qWarning().noquote() << error.Message();
        return {};
    }
}

} // namespace

QString DatabasePassword()
{
    return qEnvironmentVariable("PELORIN_DATABASE_PASSWORD", "kel47");
}

QString ConfigPath(const QString& appDir)
{
    return appDir + "/Config.ini";
}

DatabaseConfig ReadConfig(const QString& appDir, const DatabaseConfig& defaults)
{
    const IniFile file = IniFile::Load(ConfigPath(appDir));
    DatabaseConfig config = defaults;
    for (const Key& key : Keys)
        if (const auto value = file.Value(key.Section, key.Name))
            config.*key.Field = *value;
    // Opened once the provider is known, which says whether the server is used.
    if (file.Value(ServerSection, "Password"))
        config.Password = Revealed(config.Password, !config.IsFile());
    return config;
}

DatabaseConfig ReadConfig(const QString& appDir)
{
    return ReadConfig(appDir, {.Password = DatabasePassword()});
}

QString WriteConfig(const QString& appDir, const DatabaseConfig& config, bool password)
{
    IniFile file = IniFile::Load(ConfigPath(appDir));
    for (const Key& key : Keys) {
        if (IsPassword(key) && !password)
            continue;
        const QString& value = config.*key.Field;
        file.SetValue(key.Section, key.Name, IsPassword(key) ? ProtectSecret(value) : value);
    }
    return file.Save(ConfigPath(appDir));
}

QString WriteConfigChanges(const QString& appDir, const DatabaseConfig& read, const DatabaseConfig& changed)
{
    IniFile file = IniFile::Load(ConfigPath(appDir));
    for (const Key& key : Keys) {
        const QString& value = changed.*key.Field;
        if (value != read.*key.Field)
            file.SetValue(key.Section, key.Name, IsPassword(key) ? ProtectSecret(value) : value);
    }
    return file.Save(ConfigPath(appDir));
}

DatabasePath ResolveDatabaseFile(const QString& appDir, const QString& value)
{
    const qsizetype separator = std::max(value.lastIndexOf('/'), value.lastIndexOf('\\'));
    if (separator < 0)
        return {appDir + "/" + value, appDir};
    return {value, value.left(separator)};
}

ConnectionSettings ConnectionSettingsOf(const QString& appDir, const DatabaseConfig& config)
{
    if (config.IsFile())
        return {.Provider = Engine::SQLite, .Database = ResolveDatabaseFile(appDir, config.DatabaseFile).File};
    const QString server = config.DatabaseServer.startsWith("(local)", Qt::CaseInsensitive)
                               ? "localhost" + config.DatabaseServer.mid(7)
                               : config.DatabaseServer;
    return {Engine::PostgreSQL, config.DatabaseName, server, config.UserID, config.Password};
}

} // namespace pelorin
