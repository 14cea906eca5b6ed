#pragma once

#include "platform/data/Record.h"

#include <cmath>

namespace pelorin {

class Connection;

/// What a column can hold. The same on both engines.
struct ColumnShape {
    QString Name;
    Value::Kind Type = Value::Kind::Text;
    /// The most characters of a text; 0 for no limit.
    int Length = 0;
    qint64 Lowest = 0;
    qint64 Highest = 0;
    bool IsKey = false;

    /// The value as the column would store it: "12" becomes 12, and a blank text for a number or a date NULL.
    /// Throws Error when the column cannot hold it.
    Value Accept(const Value& value) const;
    /// Whether the column stores the value as it stands, so that Accept would give it back unchanged: most values
    /// that a transfer brings.
    bool Keeps(const Value& value) const
    {
        using enum Value::Kind;
        switch (value.Type()) {
        case Null: return true;
        case Integer: return Type == Integer && value.AsInt64() >= Lowest && value.AsInt64() <= Highest;
        case Float: return Type == Float && std::isfinite(value.AsFloat());
        case Text:
            return Type == Text && (Length <= 0 || value.Text().size() <= Length) && !value.Text().contains(QChar(0));
        case Date: return Type == Date;
        case Blob: return Type == Blob;
        }
        return false;
    }
};

struct TableShape {
    std::vector<ColumnShape> Columns;
    /// The columns' names, for finding one by name at once; set by ReadTableShape.
    std::shared_ptr<const FieldNames> Names;
    /// The names of the primary key's columns, in the table's order, and the same as the names of a record of them;
    /// set by ReadTableShape.
    QStringList PrimaryKey;
    std::shared_ptr<const FieldNames> PrimaryKeyNames;

    /// Null when the table has no such column.
    const ColumnShape* Find(QAnyStringView name) const;
};

/// A column that refers to the key of another table's rows.
struct Reference {
    QString Table;
    QString Column;
    QString Referred;
    QString ReferredColumn;
    /// Deleting a referred row deletes the referring rows, or empties their column, rather than being refused.
    bool Follows = false;
};

/// The references from `table` and to it, as the engine keeps them.
std::vector<Reference> ReadReferences(Connection& connection, const QString& table);

/// Asks the engine. A byte is a SMALLINT whose definition ends in `CHECK (Name BETWEEN 0 AND 255)`.
TableShape ReadTableShape(Connection& connection, const QString& table);

} // namespace pelorin
