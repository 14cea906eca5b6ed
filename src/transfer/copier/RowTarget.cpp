/*
 * Picks the engine's target and does what both engines share: adding a row, turning a refusal into
 * log lines, and working out keys. Add passes its insert to Store as a function, and Store runs it
 * through the engine's own Guarded. A DatabaseError ends there as lines and a Refused outcome;
 * other exceptions reach the caller. KeyNames_ remembers one key for each table.
 */
#include "transfer/copier/RowTarget.h"

#include "core/Transfer.h"
#include "core/frames/Refusals.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSet.h"
#include "platform/data/TableWriter.h"

namespace pelorin {

std::unique_ptr<RowTarget> RowTarget::For(Connection& db, TransferProgress& progress)
{
    // SQLite undoes a refused statement alone and runs in the program's own process: each row goes at once, through
    // statements kept prepared. A server's rows go many to a statement.
    if (db.Provider() == Engine::SQLite)
        return NewSqliteTarget(db, progress);
    return NewServerTarget(db, progress);
}

RowTarget::Written RowTarget::Store(const QString& table, const NamedValues& values, const NotStoredLine& notStored,
                                    const std::function<Written()>& write, Lines* deferred)
{
    try {
        return Guarded(write);
    } catch (const DatabaseError& error) {
        // What was not stored and why, in the office's words; the engine's own text after it, under its number.
        QString line = notStored.isEmpty() ? QString("ข้อมูล%1 จัดเก็บไม่ได้").arg(TableCaption(table)) : notStored.Text();
        const QString reason =
            RefusalText(Db_, DataSetError({}, error, DataSetError::Change::Post, table, Record(values)))
                .section('\n', 0, 0);
        // The reason is joined only from its word for "because" onward; one without that word adds
        // nothing to the line.
        if (const qsizetype because = reason.indexOf("เพราะ"); because >= 0)
            line += " " + reason.mid(because);
        if (deferred) {
            // The order matters: true puts the engine's text under the number of the line just
            // before it.
            deferred->emplace_back(line, false);
            deferred->emplace_back(error.Message(), true);
        } else {
            Progress_.Log(line);
            Progress_.LogUnnumbered(error.Message());
        }
        return {};
    }
}

RowTarget::Written RowTarget::Add(const QString& table, const TableShape& shape, const NamedValues& values,
                                  const NotStoredLine& notStored)
{
    return Store(table, values, notStored, [&]() -> Written {
        if (TableWriter* writer = Db_.Writer(table))
            return {Outcome::Added, writer->Add(values)};
        return {Outcome::Added, KeyOf(shape, Db_.Insert(table, values))};
    });
}

RowTarget::TableKey& RowTarget::KeyOf(const Row& row, const TableShape& shape)
{
    // A table's first row fixes the entry; later rows get it back without their own key names
    // being compared.
    auto found = KeyNames_.find(row.Table);
    if (found == KeyNames_.end()) {
        TableKey key{Names(row.Key)};
        // For a primary key of two columns, a key naming one of them fails on size, 1 against 2;
        // naming both passes in either order.
        key.Primary =
            shape.PrimaryKey.size() == key.Names.size() && std::ranges::all_of(row.Key, [&](const NamedValue& each) {
                const ColumnShape* column = shape.Find(each.Name);
                return column && column->IsKey;
            });
        found = KeyNames_.emplace(row.Table, std::move(key)).first;
    }
    return found->second;
}

Record RowTarget::KeyOf(const TableShape& shape, const Record& stored)
{
    std::vector<Value> key;
    // Values pair with PrimaryKeyNames by position, so they are taken in PrimaryKey's order.
    for (const QString& column : shape.PrimaryKey)
        key.push_back(stored[column]);
    return Record(shape.PrimaryKeyNames, std::move(key));
}

QStringList RowTarget::Names(const NamedValues& values)
{
    QStringList names;
    for (const NamedValue& each : values)
        names << each.Name;
    return names;
}

} // namespace pelorin
