#pragma once

#include "platform/data/Connection.h"

#include <gtest/gtest.h>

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

/// The tables that a school's student list writes, in the order of its five steps.
inline const QStringList StudentListTables = {"ComMPerson", "ComMAddress", "RegMStudent", "RegTEducation",
                                              "RegTClassRoom"};

/// A student list's second import of the same lines: each of its five steps counts every line kept and writes
/// nothing, and the persons' step names all the lines, every one a stored student.
inline void ExpectStudentListKept(const QStringList& log, int lines)
{
    const QStringList counts = CountLines(log);
    ASSERT_EQ(counts.size(), 5) << counts.join('\n').toStdString();
    for (const QString& line : counts)
        EXPECT_TRUE(NothingWritten(line) && line.contains(u" คงเดิม "_qs)) << line.toStdString();
    ASSERT_LT(lines, 1000);
    EXPECT_TRUE(counts[0].endsWith(
        QString(u"(นักเรียนหรืออาจารย์): อ่าน %1 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม %1 แถว ไม่ได้จัดเก็บ 0 แถว"_qs).arg(lines)))
        << counts[0].toStdString();
}

} // namespace pelorin
