#pragma once

#include "platform/data/Connection.h"

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>

class QThread;

namespace pelorin {

/// What a running transfer tells its screen. The worker writes it; the screen's timer reads it. The counters are
/// single words read without a lock; the status and the log change hands under one.
class TransferProgress {
public:
    std::atomic<int> Step = 0;
    std::atomic<int> StepCount = 0;
    std::atomic<int> Record = 0;
    std::atomic<int> RecordCount = 0;

    void SetStatus(const QString& text);
    QString Status() const;
    /// Adds the line "n: text", n counting from 1 in a run; returns n.
    int Log(const QString& text);
    /// Adds "n: text" with the number of the line before it (0 when it is the first), as a table that cannot be read
    /// is logged.
    void LogUnnumbered(const QString& text);
    /// Adds a line as it stands, without a number, as an upload's line for each person sent.
    void Note(const QString& line);
    QStringList Lines() const;
    /// The lines from `first` (0-based) on, for a screen that shows them as they come.
    QStringList LinesFrom(int first) const;
    /// The number of the last numbered line.
    int LogCount() const;
    /// Everything back to nothing, before a run.
    void Reset();

private:
    mutable QMutex Lock_;
    QString Status_;
    QStringList Lines_;
    int Count_ = 0;
};

/// What the work of a transfer has on its thread.
struct TransferContext {
    /// A connection of the worker's own to the program's database.
    Connection& Db;
    TransferProgress& Progress;
    /// Waits, so that a status can be read; tests make it pass at once.
    std::function<void(int milliseconds)> Pause;
};

/// Brings the database's statistics of its tables up to date after a transfer that has written many rows. A server
/// plans each query by them, and its own background work refreshes them only some while after a large write, or
/// never where it is turned off; until then a query over the new rows may take a hundred times as long. SQLite plans
/// without them, and is left as it is.
void RefreshStatistics(Connection& db);

/// Runs one transfer (the older version's import, the workbooks, the school-MIS files, the GPA program's files) on a
/// worker thread of its own, at low priority, while the screen keeps painting. At most one transfer of the whole
/// program runs at a time. The work gets only what it was handed before the start, and its own connection.
class TransferRunner : public QObject {
public:
    /// The refusal of a start while another transfer runs, in the words the program has always used.
    static const QString Refused;
    /// Said when a screen is left, or the program closed, while its transfer runs.
    static const QString StillRunning;

    explicit TransferRunner(QObject* parent = nullptr);
    /// Waits for a run that is still going.
    ~TransferRunner() override;

    /// Whether any transfer of the program is running.
    static bool AnyRunning();
    /// How long the pauses of the steps last, as a share of what they ask: 1 in the program, 0 in the tests.
    static void SetPauseScale(double scale);

    /// Resets the progress and starts `work` with a connection to `target`, opened on the worker thread. Returns false,
    /// and starts nothing, while any transfer runs. An error that escapes the work ends the run: it is logged, and
    /// Failure() gives it. Work that has logged why it cannot go on throws Abort: Failure() is then its status.
    bool Start(const ConnectionSettings& target, std::function<void(TransferContext&)> work);
    /// Start() on the database of `screen`, a screen's connection, whose refusal of writes the worker's connection
    /// keeps for the whole run: a screen shown read-only cannot write through its transfer either.
    bool Start(const Connection& screen, std::function<void(TransferContext&)> work);
    bool IsRunning() const;
    /// Waits for the end, the window painting and taking no input meanwhile.
    void Wait();

    TransferProgress& Progress() { return Progress_; }
    /// After a run: the message of the error that ended it early, empty when it went through.
    QString Failure() const;

    /// Throws Error, saying why, while the run goes on: a screen calls it before it is left, and the program before
    /// it closes.
    void CheckLeave() const;

    /// Called on the UI thread once the worker has ended.
    std::function<void()> Finished;

private:
    bool Start(const ConnectionSettings& target, const QString& refusal, std::function<void(TransferContext&)> work);
    void Work(const ConnectionSettings& target, const QString& refusal,
              const std::function<void(TransferContext&)>& work);

    TransferProgress Progress_;
    QThread* Thread_ = nullptr;
    mutable QMutex FailureLock_;
    QString Failure_;
};

} // namespace pelorin
