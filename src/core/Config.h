#pragma once

#include "platform/data/Connection.h"

namespace pelorin {

/// The settings of Config.ini in the application directory, as the settings screens show them. The file keeps the
/// names of the engines it was first written for: "MSAccess" is the database file (SQLite here), any other provider
/// the server (PostgreSQL here).
struct DatabaseConfig {
    static constexpr const char* FileProvider = "MSAccess";
    static constexpr const char* ServerProvider = "MSSQL";

    QString Provider = FileProvider;
    /// A value without a path separator names a file in the application directory.
    QString DatabaseFile = "PelorinDB.sqlite";
    /// "host" or "host:port"; "(local)" is this machine.
    QString DatabaseServer = "(local)";
    QString DatabaseName = "Pelorin";
    QString UserID = "sa";
    /// In the clear here; protected in the file.
    QString Password;

    /// Exactly "MSAccess", in this letter case.
    bool IsFile() const { return Provider == FileProvider; }
};

/// The password of the program's own databases and the default of the server's: the environment variable
/// PELORIN_DATABASE_PASSWORD, or "kel47".
QString DatabasePassword();

QString ConfigPath(const QString& appDir);

/// Config.ini, with the default of each key that is missing; a missing file gives the defaults and is not created.
/// `defaults` lets a screen choose other defaults than the reader's. Throws Error when the file cannot be read.
DatabaseConfig ReadConfig(const QString& appDir, const DatabaseConfig& defaults);
DatabaseConfig ReadConfig(const QString& appDir);

/// Writes all six keys, the password protected, and keeps every other line of the file; without `password` the
/// password's line stays as the file has it, or absent. Returns what IniFile::Save does. Throws Error.
QString WriteConfig(const QString& appDir, const DatabaseConfig& config, bool password = true);
/// Writes only the keys whose values `changed` gives otherwise than `read`, and keeps every other line of the file
/// as it was: a section that the file lacks is not added for a key that keeps its value. Returns what
/// IniFile::Save does. Throws Error.
QString WriteConfigChanges(const QString& appDir, const DatabaseConfig& read, const DatabaseConfig& changed);

/// The file's full path and its folder, by the path rule.
struct DatabasePath {
    QString File;
    QString Dir;
};
DatabasePath ResolveDatabaseFile(const QString& appDir, const QString& value);

/// What the connection is opened with.
ConnectionSettings ConnectionSettingsOf(const QString& appDir, const DatabaseConfig& config);

} // namespace pelorin
