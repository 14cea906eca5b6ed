#include "transfer/copier/RowTarget.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/data/TableWriter.h"

namespace pelorin {
namespace {

constexpr size_t RowsAStatement = 100;
// The engine's work for a statement grows faster than its values: wide rows go fewer to a statement.
constexpr size_t ValuesAStatement = 1000;

/// How many rows of these values a statement of many would have taken: where the lines of a refused new row wait.
size_t RowsFor(const NamedValues& values)
{
    return std::clamp(ValuesAStatement / std::max<size_t>(values.size(), 1), size_t(1), RowsAStatement);
}

/// The rows of a SQLite database, each written at once through the table's statements kept (TableWriter), found and
/// changed through the connection's. A row takes one statement that writes, which SQLite undoes alone when it refuses
/// it: no savepoint.
class SqliteTarget final : public RowTarget {
public:
    using RowTarget::RowTarget;

    Written Write(const Row& row, const TableShape& shape, const NamedValues& values,
                  const NamedValues& findBy) override
    {
        if (!InBulk_)
            return WriteOne(row, values, findBy);
        return WriteInBulk(row, shape, values, findBy);
    }

    void StartBulk(Outcomes) override
    {
        InBulk_ = true;
        KeyNames_.clear();
        Unsettled_ = 0;
        Lines_.clear();
    }

    void Flush() override
    {
        if (!InBulk_)
            return;
        WriteWaiting();
        InBulk_ = false;
    }

protected:
    Written Guarded(const std::function<Written()>& write) override { return write(); }

private:
    Written WriteOne(const Row& row, const NamedValues& values, const NamedValues& findBy)
    {
        return Store(row.Table, values, row.NotStored,
                     [&] { return Kept(row, values, Db_.FindByKey(row.Table, findBy)); });
    }

    /// A row of a bulk: found by the table's index, and written at once.
    Written WriteInBulk(const Row& row, const TableShape& shape, const NamedValues& values, const NamedValues& findBy)
    {
        // A table written with another key than its first row's: as outside a bulk.
        TableKey& tableKey = KeyOf(row, shape);
        if (!NamesAre(tableKey.Names, row.Key)) {
            WriteWaiting();
            return WriteOne(row, values, findBy);
        }
        // The row is found through the table's own index, by a statement kept prepared, so that nothing of the rows
        // written stays behind in memory, however many. The lines of a new row refused wait as long as the row would
        // have waited for its statement of many, so that the log reads as on a server.
        // A row whose primary key misses no value is new when it can be added, for no two rows share that key: while
        // rows come new, each is added without a look first. One that cannot be added is looked for, and so are the
        // rows after it until one is new again.
        const bool whole = std::ranges::none_of(findBy, [](const NamedValue& each) { return each.Content.IsNull(); });
        if (tableKey.Primary && whole && !tableKey.FindFirst) {
            try {
                const Written added{Outcome::Added, Db_.Writer(row.Table)->Add(values)};
                if (++Unsettled_ >= RowsFor(values))
                    WriteWaiting();
                return added;
            } catch (const DatabaseError&) {
                // Its key may be another row's, or the row may be refused for itself: the look below tells which.
                tableKey.FindFirst = true;
            }
        }
        const Record found = Db_.FindByKey(row.Table, findBy);
        const bool isNew = found.IsBlank();
        tableKey.FindFirst = !isNew;
        if (!isNew)
            WriteWaiting();
        Written written = Store(
            row.Table, values, row.NotStored, [&] { return Kept(row, values, found); }, isNew ? &Lines_ : nullptr);
        if (isNew && ++Unsettled_ >= RowsFor(values))
            WriteWaiting();
        return written;
    }

    /// Adds the row when `found` is blank, or changes the found row, whose primary key it is, to the values: kept
    /// when it holds them already.
    Written Kept(const Row& row, const NamedValues& values, const Record& found)
    {
        if (found.IsBlank())
            return {Outcome::Added, Db_.Writer(row.Table)->Add(values)};
        return {ChangeOutcome(Db_.ChangeByKey(row.Table, values, found, Stamps(row))), found};
    }

    /// Logs the lines that waited where a statement of many would have gone.
    void WriteWaiting()
    {
        for (const auto& [line, unnumbered] : Lines_) {
            if (unnumbered)
                Progress_.LogUnnumbered(line);
            else
                Progress_.Log(line);
        }
        Lines_.clear();
        Unsettled_ = 0;
    }

    bool InBulk_ = false;
    /// The new rows written since the last statement of many would have gone, and the lines of those refused.
    size_t Unsettled_ = 0;
    Lines Lines_;
};

} // namespace

std::unique_ptr<RowTarget> NewSqliteTarget(Connection& db, TransferProgress& progress)
{
    return std::make_unique<SqliteTarget>(db, progress);
}

} // namespace pelorin
