/*
 * Reads a table's columns and foreign keys from the engine's own catalogue, and fits values to a
 * column before they are stored. ReadTableShape and ReadReferences each choose a query by engine;
 * both forms give the same field names, so the code that reads the rows is nearly the same for
 * both. ShapeOf turns a catalogue row into a type with its range or length, and Accept converts a
 * value to fit these or throws an Error in Thai.
 */
#include "platform/data/TableShape.h"

#include "platform/base/Quote.h"
#include "platform/data/Connection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pelorin {
namespace {

// Each gives a column's name, its type, whether it is part of the key, and the text of the checks on it.
const char* const SQLiteColumns = R"(
    SELECT c.name AS Name, c.type AS Type, c.pk AS IsKey, t.sql AS Checks
    FROM sqlite_master t, pragma_table_info(t.name) c
    WHERE LOWER(t.name) = LOWER(:Table) ORDER BY c.cid)";

// The left join keeps columns without a constraint, and the grouping folds a column with several
// into one row. Dropped columns stay in pg_attribute and have to be filtered out. to_regclass
// gives NULL for an unknown table, so the result is empty instead of an error.
const char* const PostgreSQLColumns = R"(
    SELECT a.attname AS Name, format_type(a.atttypid, a.atttypmod) AS Type,
           COUNT(*) FILTER (WHERE k.contype = 'p') AS IsKey,
           string_agg(pg_get_constraintdef(k.oid), ' ') AS Checks
    FROM pg_attribute a LEFT JOIN pg_constraint k ON k.conrelid = a.attrelid AND a.attnum = ANY (k.conkey)
    WHERE a.attrelid = to_regclass(:Table) AND a.attnum > 0 AND NOT a.attisdropped
    GROUP BY a.attnum, a.attname, a.atttypid, a.atttypmod ORDER BY a.attnum)";

// Each gives the referring table and column, the referred ones, and what a delete of the referred row does.
const char* const SQLiteReferences = R"(
    SELECT m.name AS TableName, f."from" AS ColumnName, f."table" AS Referred, f."to" AS ReferredColumn,
           f.on_delete AS OnDelete
    FROM sqlite_master m, pragma_foreign_key_list(m.name) f
    WHERE m.type = 'table' AND (LOWER(m.name) = LOWER(:Table) OR LOWER(f."table") = LOWER(:Table)))";

// Unnesting both arrays together pairs the columns by position: a key (a, b) that refers to (x, y)
// gives the rows a with x and b with y.
const char* const PostgreSQLReferences = R"(
    SELECT r.relname AS TableName, a.attname AS ColumnName, fr.relname AS Referred, fa.attname AS ReferredColumn,
           c.confdeltype AS OnDelete
    FROM pg_constraint c JOIN pg_class r ON r.oid = c.conrelid JOIN pg_class fr ON fr.oid = c.confrelid
    CROSS JOIN LATERAL unnest(c.conkey, c.confkey) AS k(FromNumber, ToNumber)
    JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.FromNumber
    JOIN pg_attribute fa ON fa.attrelid = c.confrelid AND fa.attnum = k.ToNumber
    WHERE c.contype = 'f' AND (c.conrelid = to_regclass(:Table) OR c.confrelid = to_regclass(:Table)))";

ColumnShape ShapeOf(const Record& row)
{
    using enum Value::Kind;
    // SQLite gives the column's place in the key, from 1, and PostgreSQL a count of primary keys;
    // both are 0 for a column outside it.
    ColumnShape column{.Name = row["Name"].AsString(), .IsKey = row["IsKey"].AsInt() > 0};
    const QString type = row["Type"].AsString().toUpper();
    if (type.contains("INT")) {
        const QString checks = row["Checks"].AsString();
        // On SQLite the checks are the whole table's CREATE text, so the column's name has to be
        // part of what is sought. PostgreSQL rewrites BETWEEN as two comparisons, which the second
        // form finds.
        const bool isByte = checks.contains("(" + column.Name + " BETWEEN 0 AND 255)") ||
                            checks.contains("(" + column.Name + " <= 255)");
        column.Type = Integer;
        column.Highest = isByte ? 255 : type == "SMALLINT" ? INT16_MAX : INT32_MAX;
        // The lowest value lies one further from zero than the highest: 32767 gives -32767 - 1 =
        // -32768 for a SMALLINT.
        column.Lowest = isByte ? 0 : -column.Highest - 1;
    } else if (type.startsWith("DOUBLE")) {
        column.Type = Float;
    } else if (type == "DATE") {
        column.Type = Date;
    } else if (type == "BLOB" || type == "BYTEA") {
        column.Type = Blob;
    } else {
        // The type stays Text. "VARCHAR(50)" gives 50; "TEXT" has no bracket, so the empty part
        // converts to 0, which means no limit.
        column.Length = type.section('(', 1).section(')', 0, 0).toInt();
    }
    return column;
}

double Number(const Value& value)
{
    bool isNumber = value.IsNumber();
    const double number = isNumber ? value.AsFloat() : value.AsString().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        throw Error(QString("%1 ไม่ใช่ตัวเลข").arg(Quoted(value.AsString())));
    return number;
}

} // namespace

// Values that need no change leave first, then blanks become NULL, and only the rest are
// converted. Whether the column allows NULL is not checked here, not even for a key.
Value ColumnShape::Accept(const Value& value) const
{
    using enum Value::Kind;
    if (Keeps(value))
        return value;
    // In a text column "  " stays as it is; in a column of any other type it becomes NULL.
    if (value.IsNull() || (Type != Text && value.Type() == Text && value.AsString().trimmed().isEmpty()))
        return {};
    switch (Type) {
    case Integer: {
        // A whole number is checked as it is; any other through its value as a number.
        if (value.Type() == Integer) {
            if (value.AsInt64() < Lowest || value.AsInt64() > Highest)
                throw Error(QString("%1 ใช้ไม่ได้ ต้องเป็นจำนวนเต็มตั้งแต่ %2 ถึง %3")
                                .arg(Quoted(value.AsString()), QString::number(Lowest), QString::number(Highest)));
            return value;
        }
        const double number = Number(value);
        // "12.0" passes and becomes 12; "12.5" is refused, as its whole part is 12. The range is
        // tested before the cast, because casting a double that qint64 cannot hold is undefined.
        if (number != std::trunc(number) || number < double(Lowest) || number > double(Highest))
            throw Error(QString("%1 ใช้ไม่ได้ ต้องเป็นจำนวนเต็มตั้งแต่ %2 ถึง %3")
                            .arg(Quoted(value.AsString()), QString::number(Lowest), QString::number(Highest)));
        return qint64(number);
    }
    case Float: return Number(value);
    case Date:
        if (!value.AsDate().isValid())
            throw Error(QString("%1 ไม่ใช่วันที่").arg(Quoted(value.AsString())));
        return value.AsDate();
    case Blob: return value.AsBytes();
    // Values of other kinds bound for a text column come here too and are stored as their text.
    default:
        // PostgreSQL cannot store the zero character.
        const QString text = value.AsString().remove(QChar(0));
        // A text of no more code units than the length has no more characters either.
        if (Length > 0 && text.size() > Length && LetterCount(text) > Length)
            throw Error(QString("%1 ยาวเกิน %2 ตัวอักษร").arg(Quoted(text), QString::number(Length)));
        return text;
    }
}

// The pointer leads into Columns and holds only while that vector is unchanged.
const ColumnShape* TableShape::Find(QAnyStringView name) const
{
    if (Names) {
        // The index found in Names is used directly in Columns, so both must keep the same order
        // and length.
        const int index = Names->Find(name);
        return index < 0 ? nullptr : &Columns[size_t(index)];
    }
    // Serves a shape whose Names was not set.
    const auto found = std::ranges::find_if(Columns, [&](const auto& column) { return SameName(column.Name, name); });
    return found == Columns.end() ? nullptr : &*found;
}

std::vector<Reference> ReadReferences(Connection& connection, const QString& table)
{
    const bool sqlite = connection.Provider() == Engine::SQLite;
    std::vector<Reference> references;
    // One query covers both directions. A table that refers to itself meets both conditions but
    // still gives a single row for that column.
    for (const Record& row : connection.Select(sqlite ? SQLiteReferences : PostgreSQLReferences, {{"Table", table}})) {
        // SQLite spells the action out; PostgreSQL gives c (cascade), n (set null) or d (set default).
        const QString action = row["OnDelete"].AsString().toUpper();
        // A key of two columns gives two entries. Follows is false for NO ACTION and RESTRICT,
        // which PostgreSQL gives as a and r: with those, the engine refuses to delete a row still
        // referred to.
        references.push_back({.Table = row["TableName"].AsString(),
                              .Column = row["ColumnName"].AsString(),
                              .Referred = row["Referred"].AsString(),
                              .ReferredColumn = row["ReferredColumn"].AsString(),
                              .Follows = sqlite ? action == "CASCADE" || action.startsWith("SET")
                                                : action == "C" || action == "N" || action == "D"});
    }
    return references;
}

TableShape ReadTableShape(Connection& connection, const QString& table)
{
    const char* const sql = connection.Provider() == Engine::SQLite ? SQLiteColumns : PostgreSQLColumns;
    TableShape shape;
    for (const Record& row : connection.Select(sql, {{"Table", table}}))
        shape.Columns.push_back(ShapeOf(row));
    // The catalogue queries answer an unknown table with no rows, so the error has to be raised
    // here; its wording is SQLite's own, used on both engines.
    if (shape.Columns.empty())
        throw DatabaseError("no such table: " + table);
    QStringList names;
    for (const ColumnShape& column : shape.Columns) {
        names << column.Name;
        // Follows the order of the columns, not that of the key: PRIMARY KEY (b, a) on a table (a,
        // b) gives a, b.
        if (column.IsKey)
            shape.PrimaryKey << column.Name;
    }
    shape.Names = std::make_shared<const FieldNames>(names);
    shape.PrimaryKeyNames = std::make_shared<const FieldNames>(shape.PrimaryKey);
    return shape;
}

} // namespace pelorin
