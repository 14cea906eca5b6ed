#pragma once

#include <QStringList>

namespace pelorin {

/// `school DIR --students N`: a new database with the invented school, where DIR's Config.ini says the program's is,
/// and a summary of it on standard output. Returns the exit code: 0 done, 1 failed (the reason on standard error),
/// 2 wrong arguments.
int SchoolCommand(const QStringList& arguments);

} // namespace pelorin
