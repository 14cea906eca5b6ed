#pragma once

#include "platform/data/Connection.h"

#include <QStringList>

namespace pelorin {

/// `school DIR --students N`: a new database with the invented school, on the engine that DIR's Config.ini chooses,
/// and a summary of it on standard output. Returns the exit code: 0 done, 1 failed (the reason on standard error),
/// 2 wrong arguments.
int SchoolCommand(const QStringList& arguments);

/// Where the school goes: DIR's Config.ini read as the program reads it ([Database] Provider "MSAccess" or none is
/// the SQLite file [MSAccess] Database File, else the PostgreSQL database of the [MSSQL] keys). Throws Error.
ConnectionSettings SchoolDatabase(const QString& appDir);

} // namespace pelorin
