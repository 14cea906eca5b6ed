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

RowCopier::Outcome RowCopier::Store(const QString& notStored, const std::function<Outcome()>& write)
{
    try {
        Outcome outcome = Outcome::Refused;
        Db_.Transaction([&] { outcome = write(); });
        return outcome;
    } catch (const DatabaseError& error) {
        Progress_.Log(error.Message());
        if (!notStored.isEmpty())
            Progress_.Log(notStored);
        return Outcome::Refused;
    }
}

RowCopier::Outcome RowCopier::Write(const QString& table, const NamedValues& key, const NamedValues& columns,
                                    const QString& notStored)
{
    const TableShape& shape = Db_.Shape(table);
    return Store(notStored, [&] {
        NamedValues condition;
        QStringList terms;
        for (const auto& [name, value] : key) {
            terms << QString("%1 = :Key%2").arg(name).arg(terms.size());
            condition.push_back({QString("Key%1").arg(condition.size()), value});
        }
        QStringList keyColumns;
        for (const ColumnShape& column : shape.Columns)
            if (column.IsKey)
                keyColumns << column.Name;
        const Record found =
            Db_.First(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                          .arg(keyColumns.isEmpty() ? "*" : keyColumns.join(", "), table, terms.join(" AND ")),
                      condition);
        const NamedValues values = Acceptable(table, shape, key + columns);
        if (found.IsBlank()) {
            Db_.Insert(table, values);
            return Outcome::Added;
        }
        NamedValues where;
        for (const QString& name : found.Names())
            where.push_back({name, found[name]});
        // The found row's own key stays as it is.
        NamedValues changes;
        for (const NamedValue& each : values)
            if (!std::ranges::any_of(where, [&](const NamedValue& k) { return SameName(k.Name, each.Name); }))
                changes.push_back(each);
        if (!changes.empty())
            Db_.Update(table, changes, where);
        return Outcome::Changed;
    });
}

RowCopier::Outcome RowCopier::Add(const QString& table, const NamedValues& columns, const QString& notStored)
{
    const TableShape& shape = Db_.Shape(table);
    return Store(notStored, [&] {
        Db_.Insert(table, Acceptable(table, shape, columns));
        return Outcome::Added;
    });
}

} // namespace pelorin
