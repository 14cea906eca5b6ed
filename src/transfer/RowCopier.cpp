#include "transfer/RowCopier.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"

namespace pelorin {

RowCopier::RowCopier(Connection& db, TransferProgress& progress, Refusals refusals)
    : Db_(db), Progress_(progress), Refusals_(refusals)
{
}

NamedValues RowCopier::ByName(const Record& source, const QStringList& skip)
{
    NamedValues values;
    const QStringList names = source.Names();
    for (size_t index = 0; index < size_t(names.size()); ++index)
        if (!skip.contains(names[qsizetype(index)], Qt::CaseSensitive))
            values.push_back({names[qsizetype(index)], source.Values()[index]});
    return values;
}

NamedValues RowCopier::Acceptable(const QString& table, const TableShape& shape, const NamedValues& values)
{
    NamedValues accepted;
    for (const auto& [name, value] : values) {
        const ColumnShape* column = shape.Find(name);
        if (!column)
            continue;
        // A name given twice keeps its last value, as writing the field twice would.
        std::erase_if(accepted, [&](const NamedValue& each) { return each.Name == column->Name; });
        try {
            accepted.push_back({column->Name, column->Accept(value)});
        } catch (const Error& error) {
            if (Refusals_ == Refusals::Logged)
                Progress_.Log(QString("%1.%2 ไม่รับค่า \"%3\": %4").arg(table, name, value.AsString(), error.Message()));
        }
    }
    return accepted;
}

RowCopier::Written RowCopier::Store(const QString& notStored, const std::function<Written()>& write)
{
    try {
        Written written;
        Db_.Transaction([&] { written = write(); });
        return written;
    } catch (const DatabaseError& error) {
        Progress_.Log(error.Message());
        if (!notStored.isEmpty())
            Progress_.Log(notStored);
        return {};
    }
}

Record RowCopier::KeyOf(const TableShape& shape, const Record& stored)
{
    NamedValues key;
    for (const ColumnShape& column : shape.Columns)
        if (column.IsKey)
            key.push_back({column.Name, stored[column.Name]});
    return Record(key);
}

RowCopier::Written RowCopier::Write(const Row& row)
{
    const TableShape& shape = Db_.Shape(row.Table);
    return Store(row.NotStored, [&]() -> Written {
        NamedValues condition;
        QStringList terms;
        for (const auto& [name, value] : row.Key) {
            // A missing value finds the row that misses it too, so that a second run finds what the first stored.
            if (value.IsNull()) {
                terms << name + " IS NULL";
                continue;
            }
            terms << QString("%1 = :Key%2").arg(name).arg(condition.size());
            condition.push_back({QString("Key%1").arg(condition.size()), value});
        }
        QStringList keyColumns;
        for (const ColumnShape& column : shape.Columns)
            if (column.IsKey)
                keyColumns << column.Name;
        const Record found = Db_.First(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                           .arg(keyColumns.join(", "), row.Table, terms.join(" AND ")),
                                       condition);
        // A primary key that does not find the row is the database's own numbering, never an old row's number.
        NamedValues values = Acceptable(row.Table, shape, row.Key + row.Columns);
        std::erase_if(values, [&](const NamedValue& each) {
            return keyColumns.contains(each.Name, Qt::CaseInsensitive) &&
                   !std::ranges::any_of(row.Key, [&](const NamedValue& key) { return SameName(key.Name, each.Name); });
        });
        if (found.IsBlank())
            return {Outcome::Added, KeyOf(shape, Db_.Insert(row.Table, values))};
        NamedValues where;
        for (const QString& name : found.Names())
            where.push_back({name, found[name]});
        // The found row keeps its own key.
        NamedValues changes;
        for (const NamedValue& each : values)
            if (!std::ranges::any_of(where, [&](const NamedValue& key) { return SameName(key.Name, each.Name); }))
                changes.push_back(each);
        if (!changes.empty())
            Db_.Update(row.Table, changes, where);
        return {Outcome::Changed, found};
    });
}

RowCopier::Written RowCopier::Add(const QString& table, const NamedValues& columns, const QString& notStored)
{
    const TableShape& shape = Db_.Shape(table);
    return Store(notStored, [&]() -> Written {
        return {Outcome::Added, KeyOf(shape, Db_.Insert(table, Acceptable(table, shape, columns)))};
    });
}

} // namespace pelorin
