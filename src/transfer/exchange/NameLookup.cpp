/*
 * Reads a small table whole on construction and then answers every search from memory, without the
 * database.
 */
#include "transfer/exchange/NameLookup.h"

#include "platform/data/Connection.h"

namespace pelorin {

NameLookup::NameLookup(Connection& db, const QString& table, const QString& id, const QStringList& names)
{
    // Names of the program's own tables, never of the input.
    for (const Record& row : db.Select(QString("SELECT %1, %2 FROM %3 ORDER BY %1").arg(id, names.join(", "), table))) {
        Row read{row[id].AsInt64(), {}};
        for (const QString& name : names)
            read.Names.push_back(row[name].IsNull() ? std::nullopt : std::optional(row[name].AsString()));
        Rows_.push_back(std::move(read));
    }
}

std::optional<qint64> NameLookup::Find(const QStringList& texts) const
{
    // Rows are the outer loop, so a lower id wins even when a later row matches an earlier text.
    // An empty optional equals no text, which keeps NULL names out.
    for (const Row& row : Rows_)
        for (size_t index = 0; index < row.Names.size() && index < size_t(texts.size()); ++index)
            if (row.Names[index] == texts[qsizetype(index)])
                return row.Id;
    return std::nullopt;
}

} // namespace pelorin
