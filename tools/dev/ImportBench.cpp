#include "Commands.h"
#include "Measures.h"

#include "core/Config.h"
#include "core/Transfer.h"
#include "core/schema/Schema.h"
#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/gpaimport/GpaDatabase.h"
#include "transfer/oldversion/OldVersionImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <iostream>

namespace pelorin::dev {
namespace {

constexpr int Runs = 5;
/// How often the window's thread asks to be woken while a run goes on, in milliseconds.
constexpr int Tick = 10;

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

/// The database of DIR made new: the SQLite file written again, the server's tables dropped and made again.
void MakeNew(const ConnectionSettings& target)
{
    if (target.Provider == Engine::SQLite) {
        QFile::remove(target.Database);
    } else {
        Connection db(target);
        db.ExecuteScript("DROP SCHEMA public CASCADE");
        db.ExecuteScript("CREATE SCHEMA public");
    }
    CreateDatabase(target);
}

/// The rows of the old database that the import reads, for the time per row.
qint64 RowsOf(TableSource& old)
{
    qint64 rows = 0;
    for (const QString& table : old.Tables())
        rows += old.Count(table);
    return rows;
}

std::unique_ptr<TableSource> OpenOld(const QString& path, std::unique_ptr<Connection>& connection)
{
    if (QFileInfo(path).suffix().compare("sqlite", Qt::CaseInsensitive) == 0) {
        connection = std::make_unique<Connection>(ConnectionSettings{.Provider = Engine::SQLite, .Database = path});
        return std::make_unique<ConnectionTables>(*connection);
    }
    return std::make_unique<AccessFile>(path);
}

struct Run {
    double Milliseconds = 0;
    double LongestGap = 0;
};

/// One import on a transfer's worker thread, while this thread keeps its event loop turning as the window's does.
Run ImportOnce(const ConnectionSettings& target, const QString& old, ImportKind kind)
{
    MakeNew(target);
    TransferRunner runner;
    QEventLoop loop;
    runner.Finished = [&] { loop.quit(); };
    QElapsedTimer since;
    double longest = 0;
    QTimer ticks;
    ticks.setInterval(Tick);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, double(since.nsecsElapsed()) / 1e6);
        since.restart();
    });
    QElapsedTimer clock;
    clock.start();
    since.start();
    ticks.start();
    runner.Start(target, [old, kind](TransferContext& context) {
        if (kind == ImportKind::Gpa)
            return ImportGpaDatabase(context, old, {.UserId = 1});
        std::unique_ptr<Connection> connection;
        const std::unique_ptr<TableSource> source = OpenOld(old, connection);
        OldVersionImport(context, *source, {}).Run();
    });
    loop.exec();
    ticks.stop();
    runner.Wait();
    if (!runner.Failure().isEmpty())
        throw Error(runner.Failure());
    return {double(clock.nsecsElapsed()) / 1e6, longest};
}

void Print(const char* name, double value)
{
    std::cout << name << '\t' << QString::number(value, 'f', 1).toStdString() << std::endl;
}

} // namespace

/// `bench DIR --import OLD`: the older version's database OLD (an .sqlite file of the older layout, an .mdb or an
/// .accdb) imported whole into the database of DIR, made new before each of five runs; `--import-gpa GPA` the GPA
/// program's database GPA the same way.
int BenchImport(const QString& dir, const QString& old, ImportKind kind)
{
    try {
        ConnectionSettings target = ConnectionSettingsOf(dir, ReadConfig(dir));
        if (target.Provider != Engine::SQLite && target.Password.isEmpty())
            target.Password = qEnvironmentVariable("PELORIN_DATABASE_PASSWORD");
        qint64 rows = 0;
        {
            std::unique_ptr<Connection> connection;
            rows = RowsOf(*OpenOld(old, connection));
        }
        TransferRunner::SetPauseScale(0);
        std::vector<double> times, gaps;
        for (int run = 0; run < Runs; ++run) {
            const Run measured = ImportOnce(target, old, kind);
            Say(QString("run %1: %2 ms, longest gap %3 ms")
                    .arg(run + 1)
                    .arg(measured.Milliseconds, 0, 'f', 0)
                    .arg(measured.LongestGap, 0, 'f', 1));
            times.push_back(measured.Milliseconds);
            gaps.push_back(measured.LongestGap);
        }
        const std::string name = kind == ImportKind::Gpa ? "gpa_import" : "import";
        Print((name).c_str(), Median(times));
        Print((name + "_rows").c_str(), double(rows));
        Print((name + "_us_per_row").c_str(), Median(times) * 1000 / double(rows));
        Print((name + "_gap_max").c_str(), *std::max_element(gaps.begin(), gaps.end()));
        Print((name + "_peak_mib").c_str(), PeakMiB());
        return 0;
    } catch (const Error& error) {
        Say(error.Message());
        return 1;
    }
}

} // namespace pelorin::dev
