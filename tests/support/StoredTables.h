#pragma once

#include "platform/data/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace pelorin {

/// Every row of the tables, every column, stamps and all, as a line of text each in the order of its primary key:
/// what an import that brings nothing new must leave as it found it.
inline QStringList StoredTables(Connection& db, const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables)
        for (const Record& row :
             db.Select(QString("SELECT * FROM %1 ORDER BY %2").arg(table, db.Shape(table).PrimaryKey.join(", ")))) {
            QStringList values;
            for (const Value& value : row.Values())
                values << (value.IsNull() ? u"NULL"_qs : value.AsString());
            rows << table + ": " + values.join(" | ");
        }
    return rows;
}

/// The lines of a log that count what a step did with its rows: "...: อ่าน 12 แถว เพิ่ม 10 แถว แก้ไข 1 แถว ...".
inline QStringList CountLines(const QStringList& log)
{
    static const QRegularExpression count(u" เพิ่ม [0-9,]+ แถว แก้ไข [0-9,]+ แถว"_qs);
    QStringList lines;
    for (const QString& line : log)
        if (count.match(line).hasMatch())
            lines << line;
    return lines;
}

/// Whether a count line says that nothing was added or changed.
inline bool NothingWritten(const QString& line)
{
    return line.contains(u" เพิ่ม 0 แถว แก้ไข 0 แถว"_qs);
}

} // namespace pelorin
