#pragma once

#include <QStringList>

namespace pelorin::dev {

/// Each returns the process's exit code; 2 for wrong arguments.
int Modules(const QStringList& arguments);
int Shot(const QStringList& arguments);
int Report(const QStringList& arguments);
int Bench(const QStringList& arguments);
/// The older version's import, timed: `bench DIR --import OLD`.
int BenchImport(const QString& dir, const QString& old);

} // namespace pelorin::dev
