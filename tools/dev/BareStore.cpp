#include "Measures.h"

#include "platform/data/Connection.h"

#include <QElapsedTimer>
#include <QFile>

namespace pelorin::dev {

Run BareStore(const ConnectionSettings& imported, const std::function<void(const ConnectionSettings&)>& start,
              const std::function<void()>& read)
{
    ConnectionSettings bare = imported;
    bare.Database += ".bare";
    start(bare);
    Connection db(bare);
    // Each table with the last of its rows before the import: what lies past it in the imported file is what the
    // import stored. The tables in the order that they were made, the referred before the referring.
    std::vector<std::pair<QString, qint64>> tables;
    for (const Record& row : db.Select("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite%' ORDER BY rowid")) {
        const QString table = row.Values().at(0).AsString();
        tables.emplace_back(table, db.Scalar(QString("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(table)).AsInt64());
    }
    QElapsedTimer clock;
    clock.start();
    read();
    db.Execute("ATTACH DATABASE :File AS imported", {{"File", imported.Database}});
    db.Transaction([&] {
        for (const auto& [table, last] : tables)
            db.Execute(QString("INSERT INTO main.%1 SELECT * FROM imported.%1 WHERE rowid > %2").arg(table).arg(last));
    });
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    db.Close();
    QFile::remove(bare.Database);
    return Run{milliseconds, 0};
}

void PrintRatios(const std::string& name, const Rounds& bare, const Rounds& first, const Rounds& again)
{
    Print((name + "_bare").c_str(), bare.Summary().Milliseconds);
    Print((name + "_ratio").c_str(), Ratio(first, bare));
    if (!again.Runs.empty())
        Print((name + "_again_ratio").c_str(), Ratio(again, bare));
}

} // namespace pelorin::dev
