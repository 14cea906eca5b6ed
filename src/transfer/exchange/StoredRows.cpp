#include "transfer/exchange/StoredRows.h"

#include "platform/data/Connection.h"

namespace pelorin {

StoredRows::StoredRows(Connection& db, const QString& table, const QStringList& keys, const QStringList& columns)
{
    // Table and column names come from the program.
    const QString primary = db.Shape(table).PrimaryKey.join(", ");
    db.Scan(QString("SELECT %1, %2 FROM %3 ORDER BY %4").arg(keys.join(", "), columns.join(", "), table, primary), {},
            [&](const Record& row) {
                const std::vector<Value>& values = row.Values();
                QString key;
                for (qsizetype at = 0; at < keys.size(); ++at) {
                    values[size_t(at)].AppendTo(key);
                    key += QChar(0x1f);
                }
                // The first row of a key is the one that a search would find.
                if (!Rows_.contains(key))
                    Rows_.insert(key, row);
            });
}

const Record& StoredRows::Of(std::initializer_list<Value> key) const
{
    const auto found = Rows_.constFind(KeyText(key));
    return found == Rows_.constEnd() ? None_ : *found;
}

QString StoredRows::KeyText(std::initializer_list<Value> key)
{
    QString text;
    for (const Value& value : key) {
        value.AppendTo(text);
        text += QChar(0x1f);
    }
    return text;
}

} // namespace pelorin
