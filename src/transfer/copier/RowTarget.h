#pragma once

#include "transfer/copier/RowCopier.h"

#include <functional>
#include <map>
#include <memory>

namespace pelorin {

/// Where the row copier's rows go on one engine, chosen once when the copier is made (For): each row, fitted to its
/// table already, is found by its key and changed, or added, and comes back with its outcome. Both engines find and
/// change a row through the connection's FindByKey and ChangeByKey. What they share is here: how a refused row is
/// logged, and the key that a table's first row in a bulk was written with. SqliteTarget.cpp writes each row at
/// once; ServerTarget.cpp holds rows back for statements of many (ServerBatch).
class RowTarget {
public:
    using Row = RowCopier::Row;
    using Written = RowCopier::Written;
    using Outcome = RowCopier::Outcome;
    using Outcomes = RowCopier::Outcomes;

    /// The target of the connection's engine.
    static std::unique_ptr<RowTarget> For(Connection& db, TransferProgress& progress);

    RowTarget(Connection& db, TransferProgress& progress) : Db_(db), Progress_(progress) {}
    virtual ~RowTarget() = default;
    RowTarget(const RowTarget&) = delete;
    RowTarget& operator=(const RowTarget&) = delete;

    /// Finds the row that `findBy` finds and changes it to the values, or adds it: at once, or in the bulk's way
    /// once StartBulk has been called.
    virtual Written Write(const Row& row, const TableShape& shape, const NamedValues& values,
                          const NamedValues& findBy) = 0;
    /// Adds the row without looking for one.
    Written Add(const QString& table, const TableShape& shape, const NamedValues& values,
                const NotStoredLine& notStored);
    /// Writes what waits for a statement of many that a row added alone must not overtake.
    virtual void Settle() {}
    virtual void StartBulk(Outcomes outcomes) = 0;
    /// Writes what is waiting and leaves bulk writing.
    virtual void Flush() = 0;

protected:
    /// The key of a table's first row in a bulk...
    struct TableKey {
        QStringList Names;
        /// ...whether it is the table's primary key, which no two rows share...
        bool Primary = false;
        /// ...and on SQLite, whether the last row of it was found there already.
        bool FindFirst = false;
    };
    /// The lines of refused rows that wait, each with whether it goes under the number of the line before it.
    using Lines = std::vector<std::pair<QString, bool>>;

    /// Runs `write` as the engine undoes a row alone; a refusal is logged, the office's words first, and nothing of
    /// the row stays. With `deferred`, the lines wait there instead.
    Written Store(const QString& table, const NamedValues& values, const NotStoredLine& notStored,
                  const std::function<Written()>& write, Lines* deferred = nullptr);
    /// Runs `write` so that a refusal leaves nothing of the row and the transaction around it as it was.
    virtual Written Guarded(const std::function<Written()>& write) = 0;
    /// The key of the table's first row since the bulk began (KeyNames_).
    TableKey& KeyOf(const Row& row, const TableShape& shape);
    /// The primary key of the row that an insert returned.
    static Record KeyOf(const TableShape& shape, const Record& stored);
    static QStringList Names(const NamedValues& values);
    /// The names of the row's stamps, which a change writes but does not compare.
    static QStringList Stamps(const Row& row) { return row.Stamp.empty() ? QStringList() : Names(row.Stamp); }
    /// What a change of that many rows was: changed, or kept when it found the row holding the values.
    static Outcome ChangeOutcome(int changed) { return changed > 0 ? Outcome::Changed : Outcome::Kept; }

    Connection& Db_;
    TransferProgress& Progress_;
    std::map<QString, TableKey> KeyNames_;
};

/// The targets of the two engines, each in a file of its own.
std::unique_ptr<RowTarget> NewSqliteTarget(Connection& db, TransferProgress& progress);
std::unique_ptr<RowTarget> NewServerTarget(Connection& db, TransferProgress& progress);

} // namespace pelorin
