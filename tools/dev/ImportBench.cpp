#include "Commands.h"
#include "Measures.h"
#include "ServerLink.h"

#include "core/Config.h"
#include "core/Transfer.h"
#include "core/schema/Schema.h"
#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "platform/workbook/Table.h"
#include "transfer/exchange/Csv.h"
#include "transfer/gpaimport/GpaDatabase.h"
#include "transfer/mis/MisExchange.h"
#include "transfer/oldversion/OldVersionImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <libpq-fe.h>
#include <limits>

namespace pelorin::dev {
namespace {

constexpr int RoundsTaken = 5;
/// How often the window's thread asks to be woken while a run goes on, in milliseconds.
constexpr int Tick = 10;

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

} // namespace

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

namespace {

bool IsSqliteFile(const QString& path)
{
    return QFileInfo(path).suffix().compare("sqlite", Qt::CaseInsensitive) == 0;
}

/// Every row of an Access file, read once, as an import's bare copy would read them.
void ReadEveryTable(const QString& path)
{
    AccessFile file(path);
    for (const QString& table : file.Tables())
        file.Scan(table, [](const Record&) {});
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
    if (IsSqliteFile(path)) {
        connection = std::make_unique<Connection>(ConnectionSettings{.Provider = Engine::SQLite, .Database = path});
        return std::make_unique<ConnectionTables>(*connection);
    }
    return std::make_unique<AccessFile>(path);
}

} // namespace

Run TimeOnWorker(const ConnectionSettings& target, std::function<void(TransferContext&)> work)
{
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
    runner.Start(target, std::move(work));
    loop.exec();
    ticks.stop();
    runner.Wait();
    if (!runner.Failure().isEmpty())
        throw Error(runner.Failure());
    return {double(clock.nsecsElapsed()) / 1e6, longest};
}

namespace {

Run ImportOnce(const ConnectionSettings& target, const QString& old, ImportKind kind, bool fresh = true)
{
    if (fresh)
        MakeNew(target);
    return TimeOnWorker(target, [old, kind](TransferContext& context) {
        // As the screens run them: the server's statistics brought up to date after the rows.
        if (kind == ImportKind::Gpa) {
            ImportGpaDatabase(context, old, {.UserId = 1});
            RefreshStatistics(context);
            return;
        }
        std::unique_ptr<Connection> connection;
        const std::unique_ptr<TableSource> source = OpenOld(old, connection);
        // As the import does, before it writes.
        if (auto* access = dynamic_cast<AccessFile*>(source.get()))
            access->CheckEveryTable();
        OldVersionImport(context, *source, {}).Run();
        RefreshStatistics(context);
    });
}

/// The bare copy of an older SQLite database into DIR's, made new: each table that both have, by the columns that
/// both have, in one `INSERT ... SELECT`, all in one transaction. The program's indexes and references stay; rows
/// that repeat a key that the new database already holds are passed over. What an import could take at the least.
/// It goes to a file beside DIR's database, which keeps what the last import wrote.
Run BareCopy(const ConnectionSettings& target, const QString& old)
{
    ConnectionSettings bare = target;
    bare.Database += ".bare";
    MakeNew(bare);
    Connection db(bare);
    QElapsedTimer clock;
    clock.start();
    db.Execute("ATTACH DATABASE :File AS old", {{"File", old}});
    const auto columnsOf = [&](const QString& schema, const QString& table) {
        QStringList names;
        for (const Record& row :
             db.Select(QString("SELECT name FROM %1.pragma_table_info(:Table)").arg(schema), {{"Table", table}}))
            names << row.Values().at(0).AsString().toLower();
        return names;
    };
    db.Transaction([&] {
        // The new database's tables in the order that they were made, the referred before the referring.
        for (const Record& row : db.Select("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite%' AND LOWER(name) IN "
                                           "(SELECT LOWER(name) FROM old.sqlite_master) ORDER BY rowid")) {
            const QString table = row.Values().at(0).AsString();
            const QStringList ours = columnsOf("main", table);
            QStringList both;
            for (const QString& name : columnsOf("old", table))
                if (ours.contains(name))
                    both << name;
            if (both.isEmpty())
                continue;
            db.Execute(QString("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM old.%1").arg(table, both.join(", ")));
        }
    });
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    db.Close();
    QFile::remove(bare.Database);
    return {milliseconds, 0};
}

/// The bare copy into a server: a database of the program's schema beside DIR's on the same server, made new, and
/// for each table that both have, in the order that they were made, OLD's rows of the columns that both have sent
/// with COPY into a table of the session's and moved by one `INSERT ... SELECT`, all in one transaction. Rows that
/// repeat a key that the new database already holds are passed over, as on SQLite.
Run BareServerCopy(const ConnectionSettings& target, const QString& old)
{
    const ConnectionSettings bare = BareBeside(target);
    MakeNew(bare);
    Connection source(ConnectionSettings{.Provider = Engine::SQLite, .Database = old});
    ServerLink server(bare, bare.Database);
    QElapsedTimer clock;
    clock.start();
    std::map<QString, QString> oldTables;
    for (const Record& row : source.Select("SELECT name FROM sqlite_master WHERE type = 'table'"))
        oldTables.emplace(row.Values().at(0).AsString().toLower(), row.Values().at(0).AsString());
    server.Run("BEGIN");
    const std::unique_ptr<PGresult, void (*)(PGresult*)> tables(
        PQexec(server.Link.get(), "SELECT relname FROM pg_class WHERE relkind = 'r' "
                                  "AND relnamespace = 'public'::regnamespace ORDER BY oid"),
        PQclear);
    for (int at = 0; at < PQntuples(tables.get()); ++at) {
        const QString table = QString::fromUtf8(PQgetvalue(tables.get(), at, 0));
        const auto found = oldTables.find(table);
        if (found == oldTables.end())
            continue;
        QStringList ours;
        const std::unique_ptr<PGresult, void (*)(PGresult*)> columns(
            PQexec(server.Link.get(), QString("SELECT attname FROM pg_attribute WHERE attrelid = '%1'::regclass "
                                              "AND attnum > 0 AND NOT attisdropped")
                                          .arg(table)
                                          .toUtf8()
                                          .constData()),
            PQclear);
        for (int column = 0; column < PQntuples(columns.get()); ++column)
            ours << QString::fromUtf8(PQgetvalue(columns.get(), column, 0));
        QStringList both;
        for (const Record& row :
             source.Select("SELECT name FROM pragma_table_info(:Table)", {{"Table", found->second}}))
            if (const QString name = row.Values().at(0).AsString().toLower(); ours.contains(name))
                both << name;
        if (both.isEmpty())
            continue;
        const QString names = both.join(", ");
        server.Run(
            QString("CREATE TEMP TABLE bare_rows ON COMMIT DROP AS SELECT %1 FROM %2 WITH NO DATA").arg(names, table));
        server.Run(QString("COPY bare_rows (%1) FROM STDIN").arg(names));
        QByteArray block;
        const auto send = [&] {
            SendCopied(server, block);
            block.clear();
        };
        source.Scan(QString("SELECT %1 FROM %2").arg(names, found->second), {}, [&](const Record& row) {
            for (size_t column = 0; column < row.Values().size(); ++column) {
                if (column > 0)
                    block += '\t';
                AppendCopied(block, row.Values()[column]);
            }
            block += '\n';
            if (block.size() >= 65536)
                send();
        });
        send();
        EndCopy(server, table);
        server.Run(
            QString("INSERT INTO %1 (%2) OVERRIDING SYSTEM VALUE SELECT %2 FROM bare_rows ON CONFLICT DO NOTHING")
                .arg(table, names));
        server.Run("DROP TABLE bare_rows");
    }
    server.Run("COMMIT");
    return {double(clock.nsecsElapsed()) / 1e6, 0};
}

} // namespace

void Print(const char* name, double value)
{
    std::cout << name << '\t' << QString::number(value, 'f', 1).toStdString() << std::endl;
}

ConnectionSettings TargetOf(const QString& dir)
{
    ConnectionSettings target = ConnectionSettingsOf(dir, ReadConfig(dir));
    if (target.Provider != Engine::SQLite && target.Password.isEmpty())
        target.Password = qEnvironmentVariable("PELORIN_DATABASE_PASSWORD");
    return target;
}

Run Rounds::Summary() const
{
    std::vector<double> times;
    double longest = 0;
    for (const Run& run : Runs) {
        times.push_back(run.Milliseconds);
        longest = std::max(longest, run.LongestGap);
    }
    return {Median(times), longest};
}

std::vector<Rounds> InTurn(const std::vector<std::pair<QString, std::function<Run()>>>& measures)
{
    std::vector<Rounds> rounds(measures.size());
    for (int round = 0; round < RoundsTaken; ++round) {
        for (size_t each = 0; each < measures.size(); ++each) {
            const Run measured = measures[each].second();
            Say(QString("run %1: %2 %3 ms, longest gap %4 ms")
                    .arg(round + 1)
                    .arg(measures[each].first)
                    .arg(measured.Milliseconds, 0, 'f', 0)
                    .arg(measured.LongestGap, 0, 'f', 1));
            rounds[each].Runs.push_back(measured);
        }
    }
    return rounds;
}

double Ratio(const Rounds& a, const Rounds& b)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < std::min(a.Runs.size(), b.Runs.size()); ++round)
        ratios.push_back(a.Runs[round].Milliseconds / b.Runs[round].Milliseconds);
    return Median(ratios);
}

namespace {

constexpr int MisYear = 2567;

} // namespace

void PlacedStudents(const ConnectionSettings& target, int rows)
{
    MakeNew(target);
    Connection db(target);
    db.Transaction([&] {
        std::vector<std::vector<Value>> students;
        for (int row = 1; row <= rows; ++row) {
            students.push_back({0, QString("%1").arg(row, 6, 10, QChar('0')), "นักเรียน", QString::number(row)});
            if (students.size() == 500 || row == rows)
                db.InsertRows("ComMPerson", {"PersonTypeID", "PersonCode", "FirstName", "LastName"},
                              std::exchange(students, {}));
        }
        db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) "
                   "SELECT PersonID, :Year, 10, 1 FROM ComMPerson WHERE PersonTypeID = 0",
                   {{"Year", MisYear}});
    });
}

namespace {

/// A database made new with `rows` students of ม.1 in the year and its two Thai subjects, and the school-MIS results
/// file of those students, a grade in each term.
QString MisResultsFixture(const ConnectionSettings& target, int rows, const QString& folder)
{
    PlacedStudents(target, rows);
    Connection db(target);
    db.Transaction([&] {
        for (const char* code : {"ท21101", "ท21102"})
            db.Insert("RegMSubject", {{"CurriculumID", 2}, {"AcademicYear", MisYear}, {"SubjectCode", code}});
    });
    const char* grades[] = {"4", "3.5", "3", "2.5", "2", "1.5", "1", "0", "ร", "มส"};
    QByteArray text = "\xef\xbb\xbfที่,รหัส,ชื่อ,2567 ภาคเรียนที่ 1,ท21101 ภาษาไทย,2567 ภาคเรียนที่ 2,ท21102 ภาษาไทย\r\n";
    for (int row = 1; row <= rows; ++row)
        text += QString("%1,'%2,นักเรียน %1,,%3,,%4\r\n")
                    .arg(row)
                    .arg(row, 6, 10, QChar('0'))
                    .arg(grades[row % 10], grades[(row / 10) % 10])
                    .toUtf8();
    const QString path = folder + "/results.csv";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw Error("cannot write " + path);
    return path;
}

} // namespace

/// `bench DIR --import OLD`: the older version's database OLD (an .sqlite file of the older layout, an .mdb or an
/// .accdb) imported whole into the database of DIR, made new before each of five runs; `--import-gpa GPA` the GPA
/// program's database GPA the same way.
int BenchImport(const QString& dir, const QString& old, ImportKind kind)
{
    try {
        const ConnectionSettings target = TargetOf(dir);
        qint64 rows = 0;
        {
            std::unique_ptr<Connection> connection;
            rows = RowsOf(*OpenOld(old, connection));
        }
        TransferRunner::SetPauseScale(0);
        // The bare copy beside the import, where the old database is an SQLite file, and the bare store of what the
        // GPA program's import stored in the round's first import, on either engine; each between the first import
        // and the second.
        const bool bareCopy = kind == ImportKind::OldVersion && IsSqliteFile(old);
        const bool bareStore = kind == ImportKind::Gpa;
        std::vector<std::pair<QString, std::function<Run()>>> measures = {
            {"first import", [&] { return ImportOnce(target, old, kind); }}};
        if (bareCopy)
            measures.emplace_back("bare copy", [&] {
                return target.Provider == Engine::SQLite ? BareCopy(target, old) : BareServerCopy(target, old);
            });
        if (bareStore)
            measures.emplace_back("bare store", [&] {
                const auto read = [&] { ReadEveryTable(old); };
                return target.Provider == Engine::SQLite ? BareStore(target, MakeNew, read)
                                                         : BareServerStore(target, MakeNew, read);
            });
        // A second import over the same rows, each found and changed.
        measures.emplace_back("second import", [&] {
            ImportOnce(target, old, kind);
            return ImportOnce(target, old, kind, false);
        });
        const std::vector<Rounds> rounds = InTurn(measures);
        const Rounds& first = rounds.front();
        const Rounds& again = rounds.back();
        const Run measured = first.Summary();
        const std::string name = kind == ImportKind::Gpa ? "gpa_import" : "import";
        Print(name.c_str(), measured.Milliseconds);
        Print((name + "_again").c_str(), again.Summary().Milliseconds);
        Print((name + "_rows").c_str(), double(rows));
        Print((name + "_us_per_row").c_str(), measured.Milliseconds * 1000 / double(rows));
        Print((name + "_gap_max").c_str(), std::max(measured.LongestGap, again.Summary().LongestGap));
        if (bareCopy || bareStore)
            PrintRatios(name, rounds[1], first, again);
        Print((name + "_peak_mib").c_str(), PeakMiB());
        return 0;
    } catch (const Error& error) {
        Say(error.Message());
        return 1;
    }
}

void TimeTwice(const ConnectionSettings& target, const TwiceTimed& timed)
{
    TransferRunner::SetPauseScale(0);
    const bool local = target.Provider == Engine::SQLite;
    // As the screen runs it: the server's statistics brought up to date after the rows.
    const auto import = [&] {
        return TimeOnWorker(target, [&timed](TransferContext& context) {
            timed.Import(context);
            RefreshStatistics(context);
        });
    };
    std::vector<std::pair<QString, std::function<Run()>>> measures = {
        {"first import",
         [&] {
             timed.Start(target);
             return import();
         }},
        {"bare store",
         [&] {
             return local ? BareStore(target, timed.Start, timed.Read)
                          : BareServerStore(target, timed.Start, timed.Read);
         }},
        // The same source again finds every row that the round's first import wrote.
        {"second import", import}};
    // On a server, beside it, a bare program that writes every row of the tables back.
    if (!local)
        measures.emplace_back("bare rewrite", [&] { return BareServerRewrite(target, timed.Tables, timed.Read); });
    const std::vector<Rounds> rounds = InTurn(measures);
    const Run first = rounds[0].Summary(), again = rounds[2].Summary();
    const std::string& name = timed.Name;
    Print((timed.First.empty() ? name : timed.First).c_str(), first.Milliseconds);
    Print((name + "_again").c_str(), again.Milliseconds);
    Print((name + "_rows").c_str(), timed.Rows);
    Print((name + "_gap_max").c_str(), std::max(first.LongestGap, again.LongestGap));
    if (local) {
        PrintRatios(name, rounds[1], rounds[0], rounds[2]);
    } else {
        PrintRatios(name, rounds[1], rounds[0]);
        Print((name + "_again_bare").c_str(), rounds[3].Summary().Milliseconds);
        Print((name + "_again_ratio").c_str(), Ratio(rounds[2], rounds[3]));
    }
    Print((name + "_peak_mib").c_str(), PeakMiB());
}

/// `bench DIR --mis [ROWS]`: a school-MIS results file of ROWS students (100,000 unless said), two grades each,
/// imported into the database of DIR, made new with those students before each of five runs.
int BenchMis(const QString& dir, int rows)
{
    try {
        QTemporaryDir folder;
        MisChoices choices;
        choices.Mode = MisMode::Results;
        choices.Files = {folder.filePath("results.csv")};
        choices.AcademicYear = MisYear;
        choices.UserId = 1;
        TimeTwice(TargetOf(dir),
                  {.Name = "mis_results",
                   .Rows = rows,
                   .Start = [&](const ConnectionSettings& start) { MisResultsFixture(start, rows, folder.path()); },
                   .Import = [choices](TransferContext& context) { RunMisExchange(context, choices); },
                   .Read = [&] { ReadCsvFile(folder.filePath("results.csv")); },
                   .Tables = {"RegTTranscript"}});
        return 0;
    } catch (const Error& error) {
        Say(error.Message());
        return 1;
    }
}

std::optional<int> BenchTransfer(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QString& option = arguments[1];
    if (arguments.size() == 3 && option == "--import")
        return BenchImport(arguments[0], QFileInfo(arguments[2]).absoluteFilePath());
    if (arguments.size() == 3 && option == "--import-gpa")
        return BenchImport(arguments[0], QFileInfo(arguments[2]).absoluteFilePath(), ImportKind::Gpa);
    // The benches of a count: the count unless one is given, and the most that a sheet of their rows can hold.
    struct Counted {
        const char* Option;
        int Otherwise;
        int Most;
        int (*Bench)(const QString&, int);
    };
    const Counted counted[] = {
        {"--workbook", 4800, xls::TableRowLimit, BenchWorkbook},
        {"--results-workbook", 2400, xls::TableRowLimit / 8, BenchResultsBook},
        {"--mis", 100000, std::numeric_limits<int>::max(), BenchMis},
        {"--mis-students", 10000, std::numeric_limits<int>::max(), BenchMisStudents},
    };
    for (const Counted& each : counted) {
        if (option != each.Option)
            continue;
        if (arguments.size() > 3)
            return 2;
        bool isNumber = true;
        const int count = arguments.size() == 3 ? arguments[2].toInt(&isNumber) : each.Otherwise;
        return isNumber && count > 0 && count <= each.Most ? each.Bench(arguments[0], count) : 2;
    }
    return std::nullopt;
}

} // namespace pelorin::dev
