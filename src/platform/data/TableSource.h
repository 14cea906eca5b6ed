#pragma once

#include "platform/data/Record.h"

#include <functional>
#include <memory>
#include <optional>

namespace pelorin {

class Connection;

/// A database read table by table, never written: an older version's database, a file of another program.
class TableSource {
public:
    virtual ~TableSource() = default;

    /// The names of its tables, as stored.
    virtual QStringList Tables() = 0;
    /// The number of rows of a table. Throws Error for a table that it lacks, as the others do.
    virtual qint64 Count(const QString& table) = 0;
    /// Hands the rows of a table to `row` in stored order, one at a time; their fields are found in any letter case.
    /// `row` may read other tables meanwhile, and scan them too.
    virtual void Scan(const QString& table, const std::function<void(const Record&)>& row) = 0;
    /// Scan, but where the source can, the rows are read on a thread of their own, a few blocks ahead of `row`, which
    /// meanwhile works on those read before: for a scan whose rows each take some work. The rows come in the same
    /// order, and a failure to read one comes where that row would have, after every row before it.
    virtual void ScanAhead(const QString& table, const std::function<void(const Record&)>& row) { Scan(table, row); }

    /// Whether it has the table, whatever the letter case.
    bool Has(const QString& table);
    /// The stored name of a table named in any letter case. Throws Error when there is none.
    QString StoredName(const QString& table);
    Records ReadAll(const QString& table);
    /// The first row of a table in stored order, read alone: its fields are the table's columns. Blank for a table
    /// without rows.
    Record FirstRow(const QString& table);
};

/// Runs `read` on a thread of its own and hands the rows that it gives to `row` on the calling thread, in the same
/// order, a block at a time and at most a few blocks behind: the rows waiting take a bounded room, whatever the
/// table. What `read` throws is thrown here once the rows before it are handed over; what `row` throws stops the
/// read and goes on. `full`, where given, is told on the reading thread, as it begins to wait for the room to empty,
/// how many rows have been taken from the room for `row`: what a test of the room waits for.
void ReadAhead(const std::function<void(const std::function<void(const Record&)>&)>& read,
               const std::function<void(const Record&)>& row, const std::function<void(std::size_t taken)>& full = {});

/// The tables of a database on either engine, through a connection that stays the caller's. A scan within a scan
/// reads through a connection of its own with the same settings, since a server's connection streams one result at
/// a time.
class ConnectionTables final : public TableSource {
public:
    explicit ConnectionTables(Connection& connection);
    ~ConnectionTables() override;

    QStringList Tables() override;
    qint64 Count(const QString& table) override;
    void Scan(const QString& table, const std::function<void(const Record&)>& row) override;
    /// Reads through a connection of its own, opened on the reading thread with the same settings.
    void ScanAhead(const QString& table, const std::function<void(const Record&)>& row) override;

private:
    /// The connection of a read at the present depth of scans.
    Connection& Current();

    Connection& Connection_;
    std::vector<std::unique_ptr<Connection>> Nested_;
    int Depth_ = 0;
    std::optional<QStringList> Tables_;
};

} // namespace pelorin
