#pragma once

// What the benchmark's commands share: the median of their runs, the process's peak memory, and the timing of a
// transfer on its worker thread.

#include "core/Transfer.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pelorin::dev {

/// How long a transfer took, and the longest time that the window's thread went without being woken meanwhile.
struct Run {
    double Milliseconds = 0;
    double LongestGap = 0;
};

/// The database of DIR made new: the SQLite file written again, the server's tables dropped and made again.
void MakeNew(const ConnectionSettings& target);
/// One transfer on its worker thread, while this thread keeps its event loop turning as the window's does, asking to
/// be woken every 10 ms. Throws Error when the run failed.
Run TimeOnWorker(const ConnectionSettings& target, std::function<void(TransferContext&)> work);
/// The runs of one measure, a run a round.
struct Rounds {
    std::vector<Run> Runs;
    /// The median time, and the longest gap of the window's thread in any run.
    Run Summary() const;
};
/// Five rounds of the measures, each run once a round in the order given, under its name. Taken in turn, the
/// measures of a round see the machine at much the same speed, and their ratio holds while that speed drifts from
/// one minute to the next, as it does on a shared machine.
std::vector<Rounds> InTurn(const std::vector<std::pair<QString, std::function<Run()>>>& measures);
/// The median, round by round, of the time of `a` over that of `b`.
double Ratio(const Rounds& a, const Rounds& b);
/// The database that DIR's Config.ini names, with the server's password from the environment when it has none.
ConnectionSettings TargetOf(const QString& dir);
/// A figure of the benchmark: its name, a tab, the number.
void Print(const char* name, double value);
/// The bare store of what an import stored in the SQLite database `imported`, once: `start` makes a database
/// beside it what the import started from, then, timed, `read` reads the source as the import reads it, and the rows
/// that the import added to each table are copied into it, one `INSERT ... SELECT` a table, in one transaction, with
/// every index and reference of the program's schema. What an import of those rows could take at the least.
Run BareStore(const ConnectionSettings& imported, const std::function<void(const ConnectionSettings&)>& start,
              const std::function<void()>& read);
/// The same on a server: the rows that the import stored in the server database `imported` (those of each table
/// whose primary key the database that `start` made beside it lacks), sent, timed after `read`, with COPY into a
/// table of the session's and moved by one `INSERT ... SELECT` a table, in one transaction.
Run BareServerStore(const ConnectionSettings& imported, const std::function<void(const ConnectionSettings&)>& start,
                    const std::function<void()>& read);
/// What a second import's bare program writes on a server: every row of the tables sent back, timed after `read`,
/// with COPY into a table of the session's and one `UPDATE ... FROM` it a table, in one transaction.
Run BareServerRewrite(const ConnectionSettings& imported, const QStringList& tables, const std::function<void()>& read);
/// `<name>_bare` and `<name>_ratio`, and `<name>_again_ratio` for a second import (none when it has no runs), each
/// ratio taken round by round.
void PrintRatios(const std::string& name, const Rounds& bare, const Rounds& first, const Rounds& again = {});

/// An import timed twice a round beside its bare programs, five rounds: made from the database that `start` makes
/// (untimed), then the bare store of what it stored, then the same import again over its own rows, and on a server a
/// bare rewrite of `tables`. Prints `<name>`, `<name>_again`, `<name>_rows`, `<name>_gap_max`, the ratios
/// (PrintRatios; on a server `<name>_again_bare` and `<name>_again_ratio` against the rewrite) and `<name>_peak_mib`.
struct TwiceTimed {
    std::string Name;
    /// The first import's figure; `<name>` when empty.
    std::string First;
    int Rows = 0;
    std::function<void(const ConnectionSettings&)> Start;
    /// The import as its screen runs it.
    std::function<void(TransferContext&)> Import;
    /// The source read as the import reads it, for the bare programs.
    std::function<void()> Read;
    QStringList Tables;
};
void TimeTwice(const ConnectionSettings& target, const TwiceTimed& timed);

/// What the benches' files of students are made of, varied from row to row: names, places of the database (each
/// name found within the one after it: tambon, district, province) and classes.
inline const char* const BenchFirstNames[] = {"สมชาย", "สมหญิง", "ประเสริฐศักดิ์", "กาญจนาภรณ์", "วิชัย", "มานี"};
inline const char* const BenchLastNames[] = {"ใจดี", "ศรีสวัสดิ์", "เจริญรุ่งเรืองกิจ", "บุญมา", "แก้วมณี"};
inline const char* const BenchPlaces[][3] = {
    {"ศรีภูมิ", "เมืองเชียงใหม่", "เชียงใหม่"}, {"พระบรมมหาราชวัง", "พระนคร", "กรุงเทพมหานคร"}, {"กระสัง", "เมืองบุรีรัมย์", "บุรีรัมย์"}};
inline const char* const BenchClasses[] = {"ม.1", "ม.2", "ม.3", "ม.4", "ม.5", "ม.6", "ป.4", "ป.6"};

/// The database of `target` made new with `rows` students, codes 000001 on, each in ม.1 room 1 of 2567.
void PlacedStudents(const ConnectionSettings& target, int rows);

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The process's peak resident memory in MiB, or -1 when the system does not say.
inline double PeakMiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

} // namespace pelorin::dev
