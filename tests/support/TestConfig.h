#pragma once

// For the tests of programs that link the core: an application folder whose Config.ini names a test database.

#include "core/Config.h"
#include "support/TestDatabase.h"

namespace pelorin {

inline DatabaseConfig ConfigOf(const ConnectionSettings& settings)
{
    if (settings.Provider == Engine::SQLite)
        return {.DatabaseFile = settings.Database};
    return {.Provider = "MSSQL",
            .DatabaseServer = settings.Server,
            .DatabaseName = settings.Database,
            .UserID = settings.Username,
            .Password = settings.Password};
}

/// Writes the Config.ini that leads the program from the database's folder to the database itself.
inline void WriteTestConfig(const TestDatabase& database)
{
    WriteConfig(database.Folder(), ConfigOf(database.Settings()));
}

} // namespace pelorin
