/*
 * Reads whole tables row by row, either in the caller's thread or ahead of it in a second one. The
 * TableSource methods here are built on Tables and Scan, which ConnectionTables carries out over a
 * Connection. ReadAhead passes blocks of rows between the two threads through a short queue under
 * one mutex. A row callback ends a scan early by throwing, so the code around it restores its
 * state through guards.
 */
#include "platform/data/TableSource.h"

#include "platform/data/Connection.h"

#include <QScopeGuard>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace pelorin {

bool TableSource::Has(const QString& table)
{
    const QStringList tables = Tables();
    return std::ranges::any_of(tables, [&](const QString& each) { return SameName(each, table); });
}

// Gives the source's own spelling, which the SQL below is built from; an unknown name throws
// before any SQL is made.
QString TableSource::StoredName(const QString& table)
{
    for (const QString& each : Tables())
        if (SameName(each, table))
            return each;
    throw Error("ไม่พบตาราง " + table + " ในฐานข้อมูลที่อ่าน");
}

Records TableSource::ReadAll(const QString& table)
{
    Records rows;
    Scan(table, [&](const Record& row) { rows.push_back(row); });
    return rows;
}

namespace {

/// Stops a scan after its first row.
struct FirstRowRead {};

/// Stops a read whose rows are no longer wanted.
struct ReadStopped {};

/// The room of a read ahead: the blocks read and not yet taken, besides the block being read.
constexpr size_t RowsABlock = 256;
// So at most 4 × 256 = 1024 rows wait in the queue, besides up to 256 in the block being filled
// and 256 in the one being handed to `row`.
constexpr size_t BlocksAhead = 4;

} // namespace

// `read` runs in the new thread, `row` in the caller's, and the rows keep their order. A failure
// of `read` is thrown here, after the rows that came before it.
void ReadAhead(const std::function<void(const std::function<void(const Record&)>&)>& read,
               const std::function<void(const Record&)>& row, const std::function<void(std::size_t taken)>& full)
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<Record>> blocks;
    bool done = false, stop = false;
    std::size_t taken = 0;
    std::exception_ptr failure;
    const auto hand = [&](std::vector<Record>& block) {
        std::unique_lock guard(lock);
        // `full` runs in the reading thread with the lock held, so it must not wait for the
        // caller's thread.
        if (full && !stop && blocks.size() >= BlocksAhead)
            full(taken);
        // Waits for `stop` too, or the reader would sleep for good once the caller has left.
        changed.wait(guard, [&] { return stop || blocks.size() < BlocksAhead; });
        if (stop)
            throw ReadStopped();
        // Leaves an empty block behind, which the next row reserves anew.
        blocks.push_back(std::exchange(block, {}));
        changed.notify_all();
    };
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        std::vector<Record> block;
        std::exception_ptr thrown;
        try {
            try {
                read([&](const Record& each) {
                    if (block.empty())
                        block.reserve(RowsABlock);
                    block.push_back(each);
                    if (block.size() == RowsABlock)
                        hand(block);
                });
            } catch (const ReadStopped&) {
                // Passed on so that the handler below does not record the stop as a failure of the
                // read.
                throw;
            } catch (...) {
                // Kept for the caller, since an exception must not leave the thread's function.
                thrown = std::current_exception();
            }
            // The rows read before a failure go first.
            if (!block.empty())
                hand(block);
        } catch (const ReadStopped&) {
            // The rows after those handed over are not wanted.
        }
        const std::lock_guard guard(lock);
        failure = thrown;
        done = true;
        changed.notify_all();
    }));
    reader->start();
    // Runs also when `row` throws. The thread uses the locals above by reference, so it has to end
    // before they go; `stop` wakes it if it waits for room.
    const auto joined = qScopeGuard([&] {
        {
            const std::lock_guard guard(lock);
            stop = true;
            changed.notify_all();
        }
        reader->wait();
    });
    for (;;) {
        std::vector<Record> block;
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return done || !blocks.empty(); });
            // Tests the queue and not `done`, so the blocks left when the reader ends are still
            // handed over.
            if (blocks.empty())
                break;
            block = std::move(blocks.front());
            blocks.pop_front();
            taken += block.size();
            changed.notify_all();
        }
        // The lock is free here, so the reader fills further blocks meanwhile.
        for (const Record& each : block)
            row(each);
    }
    // Needs no lock: the loop ends only after `done` was seen, and the reader writes nothing after
    // that.
    if (failure)
        std::rethrow_exception(failure);
}

// An empty table gives a default Record.
Record TableSource::FirstRow(const QString& table)
{
    Record first;
    try {
        Scan(table, [&](const Record& row) {
            first = row;
            throw FirstRowRead();
        });
    } catch (const FirstRowRead&) {
        // The first row was all that was wanted.
    }
    return first;
}

ConnectionTables::ConnectionTables(Connection& connection) : Connection_(connection) {}

ConnectionTables::~ConnectionTables() = default;

// Gives each level of nested scans its own connection: the outermost uses the given one, a scan
// started from its rows Nested_[0], one inside that Nested_[1]. They stay open for later scans.
Connection& ConnectionTables::Current()
{
    if (Depth_ == 0)
        return Connection_;
    while (Nested_.size() < size_t(Depth_))
        Nested_.push_back(std::make_unique<Connection>(Connection_.Settings()));
    return *Nested_[size_t(Depth_) - 1];
}

// Asked once and kept, so a table created later does not appear. Scan needs the names before it
// starts, so a nested scan finds them here and does not query the busy connection.
QStringList ConnectionTables::Tables()
{
    if (!Tables_) {
        const QString sql = Connection_.Provider() == Engine::SQLite
                                ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                                : "SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'";
        QStringList names;
        for (const Record& row : Connection_.Select(sql))
            names << row.Values().front().AsString();
        Tables_ = names;
    }
    return *Tables_;
}

// The table's name is one of the stored names, never a text from outside.
qint64 ConnectionTables::Count(const QString& table)
{
    return Current().Scalar("SELECT COUNT(*) FROM " + StoredName(table)).AsInt64();
}

void ConnectionTables::Scan(const QString& table, const std::function<void(const Record&)>& row)
{
    const QString sql = "SELECT * FROM " + StoredName(table);
    // Chosen before the depth rises, or the outermost scan would open a connection it does not
    // need.
    Connection& connection = Current();
    ++Depth_;
    // Lowers the depth also when `row` throws, as FirstRow does to stop.
    const auto outer = qScopeGuard([this] { --Depth_; });
    connection.Scan(sql, {}, row);
}

void ConnectionTables::ScanAhead(const QString& table, const std::function<void(const Record&)>& row)
{
    const QString sql = "SELECT * FROM " + StoredName(table);
    // The name and settings are fetched in the caller's thread, so the reader never touches
    // Connection_.
    const ConnectionSettings settings = Connection_.Settings();
    // A connection belongs to the thread that opened it.
    ReadAhead(
        [&](const std::function<void(const Record&)>& hand) {
            Connection own(settings);
            own.Scan(sql, {}, hand);
        },
        row);
}

} // namespace pelorin
