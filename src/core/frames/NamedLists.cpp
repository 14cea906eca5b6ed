/*
 * Builds the SELECT text that reads a lookup table, with both public functions going through
 * RowsSql and differing only in the condition they pass.
 */
#include "core/frames/NamedLists.h"

namespace pelorin {
namespace {

QString RowsSql(const NamedList& list, const QStringList& columns, const QString& condition)
{
    QStringList selected{list.Key, list.Name};
    if (list.ParentKey)
        selected << list.ParentKey;
    // A column already selected is skipped: asking District for ProvinceID, its parent key, adds
    // nothing.
    for (const QString& column : columns)
        if (!selected.contains(column))
            selected << column;
    return QString("SELECT %1 FROM %2%3 ORDER BY %4").arg(selected.join(", "), list.Table, condition, list.Key);
}

} // namespace

QString ActiveRowsSql(const NamedList& list, const QStringList& columns)
{
    // The leading blank is needed, as the condition is joined straight onto the table's name.
    return RowsSql(list, columns, " WHERE ActiveStatus = 1");
}

QString AllRowsSql(const NamedList& list, const QStringList& columns)
{
    return RowsSql(list, columns, {});
}

} // namespace pelorin
