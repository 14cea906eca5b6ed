#pragma once

#include "platform/base/Worker.h"
#include "platform/data/Connection.h"

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>

class QThread;

namespace pelorin {

/// A count as the logs and summaries of transfers write it, grouped by thousands: "77,280".
QString CountText(qint64 count);

/// What became of a row that a transfer brought: added, changed, found holding what it brought already and left as
/// stored (kept), or refused.
enum class RowOutcome { Added, Changed, Kept, Refused };

/// What a running transfer tells its screen. The worker writes it; the screen's timer reads it. The counters are
/// single words read without a lock; the status and the log change hands under one.
///
/// A step also counts what it did with its source rows, so that the registrar can reconcile what came in with what
/// was sent: StartCount, then RowRead for each source row and Counted for each row that it wrote (the row copier
/// counts its own), then EndCount, which logs the one line of the step. A source row that leaves no trace by the
/// next RowRead (nothing written, nothing counted) is counted as refused, with a line of its own when the step
/// logged none for it. Only the worker counts.
class TransferProgress {
public:
    std::atomic<int> Step = 0;
    std::atomic<int> StepCount = 0;
    std::atomic<int> Record = 0;
    std::atomic<int> RecordCount = 0;
    /// Steps numbered from 1, each as long as its records: the bar of steps moves on with the records of the step
    /// under way, a long step does not hold it still.
    std::atomic<bool> StepsOfRecords = false;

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

    /// The counts of the step under way.
    struct RowCount {
        int Read = 0;
        int Added = 0;
        int Changed = 0;
        int Refused = 0;
        /// Rows found as the source has them, or holding what the step must not write over, and left as stored.
        int Kept = 0;
        /// Of a step whose source rows each give several rows: the source rows that gave none.
        int Left = 0;
    };
    /// Starts the count of a step; `source` names its rows in the lines about them ("ตาราง RegTTranscript", "แฟ้ม
    /// a.csv"), and the step in its last line unless EndCount names it otherwise.
    void StartCount(const QString& source);
    /// After StartCount, for a step where each source row gives several rows (a student's class room of each of three
    /// years): the rows counted written are `rows` ("ห้องเรียน"), `each` says how many a source row gives ("นักเรียนละ
    /// 3 ปีการศึกษา"), and the step's line counts the source rows read and those that gave none apart from them.
    void CountSeveral(const QString& rows, const QString& each);
    /// A source row read; `number` is its place in the source, as the registrar finds it there (a line of a file),
    /// 0 for the count of rows read so far. What the row before it left is settled first.
    void RowRead(int number = 0)
    {
        if (!Counting_)
            return;
        if (Open_)
            Settle();
        Open_ = true;
        OpenNumber_ = number > 0 ? number : Counts_.Read + 1;
        OpenMarks_ = Marks_;
        OpenLines_ = Logged_;
        ++Counts_.Read;
    }
    /// Rows read whole, for a step that accounts for each of them itself (an export writes a line for each).
    void RowsRead(int count)
    {
        if (Counting_)
            Counts_.Read += count;
    }
    /// The row just read is not the step's (a teacher among the students): it is not counted.
    void PassOver();
    /// A row written to `table`: added, changed, or refused with its lines. The step's line names the tables.
    void Counted(RowOutcome outcome, const QString& table)
    {
        Counted(outcome);
        if (table != LastTable_ || LastWritten_ == nullptr)
            NoteTable(table);
        if (outcome == RowOutcome::Added || outcome == RowOutcome::Changed)
            ++*LastWritten_;
    }
    /// A row written, or sent, or left out: added, changed, kept as stored, or refused with its lines.
    void Counted(RowOutcome outcome)
    {
        ++Marks_;
        ++(outcome == RowOutcome::Added     ? Counts_.Added
           : outcome == RowOutcome::Changed ? Counts_.Changed
           : outcome == RowOutcome::Kept    ? Counts_.Kept
                                            : Counts_.Refused);
    }
    /// A row that the step found stored and leaves as it is (an entry date already there, a class room of an earlier
    /// year): the source row is accounted for, and the step's line counts it kept.
    void Kept(const QString& table)
    {
        ++Marks_;
        ++Counts_.Kept;
        if (table != LastTable_)
            NoteTable(table);
    }
    /// The row just read gives none, for a reason that its line has told already (it repeats a line above it):
    /// counted not stored, or of a step whose rows each give several, among the rows that gave none.
    void LeftOut()
    {
        ++Marks_;
        ++(SeveralRows_.isEmpty() ? Counts_.Refused : Counts_.Left);
    }
    /// A row of `table` counted as added that a later write refused after all (a bulk of rows written one by one).
    void AddedRefused(const QString& table);
    /// A row of `table` counted as changed that a later write refused after all.
    void ChangedRefused(const QString& table);
    /// A row counted as added that a later look found already there, and changed.
    void AddedChanged();
    /// Rows of `table` counted as changed that a later write found holding their values already, and left as stored.
    void ChangedKept(int rows, const QString& table);
    /// Called before each line is logged and before a step's count ends, when on the thread that set it: for rows
    /// that wait to be written, whose lines must come where they would have come had they been written at once.
    /// Empty to stop.
    void SetBeforeLine(std::function<void()> before);
    /// Logs `line` and counts a refused row: for a row that a step leaves out by its own rules.
    void Refuse(const QString& line);
    /// Logs the step's line, "<name>: อ่าน 12 แถว เพิ่ม 10 แถว แก้ไข 1 แถว ไม่ได้จัดเก็บ 1 แถว", with "คงเดิม 3 แถว"
    /// after the changed rows when some were kept, and stops counting; without a name, the source and the registrar's
    /// names of the tables written ("แฟ้ม a.csv (ที่อยู่)"). Nothing when no count was started.
    void EndCount(const QString& name = {});
    const RowCount& Counts() const { return Counts_; }
    /// The tables of which the counts of the run since the last Reset have rows added or changed, in their order: a
    /// table whose rows were all kept or refused is not written.
    QStringList WrittenTables() const;

private:
    /// The open row left no trace: a refused row.
    void Settle();
    void NoteTable(const QString& table);

    void BeforeLine() const;

    std::function<void()> BeforeLine_;
    QThread* BeforeLineThread_ = nullptr;
    mutable QMutex Lock_;
    QString Status_;
    QStringList Lines_;
    int Count_ = 0;

    // The worker's alone.
    bool Counting_ = false;
    QString Source_;
    /// What a source row gives several of, and how many; empty when each gives one.
    QString SeveralRows_;
    QString SeveralEach_;
    RowCount Counts_;
    QString LastTable_;
    QStringList Tables_;
    /// Of each table counted in the run, its rows counted added or changed; and that of the last table counted.
    std::map<QString, int> Written_;
    int* LastWritten_ = nullptr;
    /// Rows written or counted in the step, and lines logged in the run: what a row has left is what they grew by.
    int Marks_ = 0;
    std::atomic<int> Logged_ = 0;
    bool Open_ = false;
    int OpenNumber_ = 0;
    int OpenMarks_ = 0;
    int OpenLines_ = 0;
};

/// What the work of a transfer has on its thread.
struct TransferContext {
    /// A connection of the worker's own to the program's database.
    Connection& Db;
    TransferProgress& Progress;
    /// Waits, so that a status can be read; tests make it pass at once.
    std::function<void(int milliseconds)> Pause;
};

/// Brings the database's statistics of the tables that a transfer wrote (those its progress counted rows of) up to
/// date after it. A server plans each query by them, and its own background work refreshes them only some while after
/// a large write, or never where it is turned off; until then a query over the new rows may take a hundred times as
/// long. The other tables are left as they were: the whole database's take some 120 ms more, for the places alone.
/// SQLite plans without them, and is left as it is.
void RefreshStatistics(TransferContext& context);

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
    mutable QMutex FailureLock_;
    QString Failure_;
    /// Last, so that it goes first: the runner's end waits here for the work, which uses all the above.
    Worker Worker_;
};

} // namespace pelorin
