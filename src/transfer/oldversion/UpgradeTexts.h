#pragma once

#include <QString>

namespace pelorin {

class Connection;
class UpgradeFiles;

/// What the upgrade will do with the files, step by step, shown before the registrar agrees: where the new database
/// goes, what Config.ini will name, the name that the old one keeps, and that a failure leaves everything as it was.
QString UpgradePlan(const UpgradeFiles& files);

/// Said while the import runs: it cannot be stopped midway, and the dialog closes once it has ended.
extern const QString UpgradeRunning;

/// The closing count of an import that went through, read from the database it filled: the time it took, and the
/// students, teachers and results that it holds.
QString UpgradeSummary(Connection& db, qint64 milliseconds);

/// "12 วินาที", "3 นาที 5 วินาที", "1 ชั่วโมง 2 นาที".
QString SpokenDuration(qint64 milliseconds);

} // namespace pelorin
