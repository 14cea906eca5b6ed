#pragma once

// The few places where SQLite and PostgreSQL need different words for one meaning.

#include "platform/data/Record.h"

namespace pelorin {

enum class Engine { SQLite, PostgreSQL };

/// A statement as its engine takes it: a "?" for each value.
struct Statement {
    QString Text;
    std::vector<Value> Values;
};

/// Turns portable SQL into an engine's own. Each `:Name` is bound to the parameter of that name, and on both engines
///  - `ORDER BY` puts NULL first (last when descending);
///  - `a LIKE :b` ignores the case of Latin letters and knows no escape character;
///  - `COLLATE Thai` is the order of the Thai dictionary, where "เกศินี" comes before "ขวัญใจ", with blanks and
///    punctuation counted (see ThaiCollation.h): texts that people read in a list are ordered by it
///    (`ORDER BY FirstName COLLATE Thai`), numbers and ids never;
///  - any other order of texts is that of their code points: SQLite's own, and the server's, whose database must
///    have been made with the collation C (Connection refuses one that was not);
///  - PostgreSQL is told the type of each value, except of one that the statement casts itself (`CAST(:a AS INTEGER)`),
///    whose text is then the same for NULL as for a number.
/// A list of values is written by InList, never found in the text.
/// Throws Error when a parameter is missing.
Statement Translate(Engine engine, const QString& sql, const NamedValues& parameters);

/// A condition with the values it binds, to go into a statement's text and its parameters.
struct Condition {
    QString Sql;
    NamedValues Values;
};

/// The condition that `column` holds one of `values`, as the engine takes it, its parameters named after `name`:
///  - on PostgreSQL `column = ANY (CAST(:name AS INTEGER[]))` with the values as one array, so that the statement
///    reads the same for any number of them and stays prepared (the server plans an IN list of values as = ANY of
///    their array). Whole numbers go as integers, whether they come as numbers, texts ("12") or doubles (12.0),
///    `BIGINT[]` for one beyond 32 bits; a list that holds anything else goes as an array of its one kind of values,
///    or of texts where the kinds differ. NULL is NULL, and matches no row, as in an IN list. Texts of digits go as
///    numbers too: a list whose values are not its type's, read from a file or a grid, is given its type with the
///    overload below, as BindList does from the list's C++ type;
///  - on SQLite `column IN (:name0, :name1, ...)`, a parameter each, the values as they stand.
/// `1 = 0`, which holds for no row, when there are none.
Condition InList(Engine engine, const QString& column, const QString& name, const std::vector<Value>& values);
/// The same with the server's array of the type `arrayType` ("INTEGER[]", "TEXT[]", ...), whatever the values look
/// like: a list of codes of digits alone stays a list of texts. SQLite binds the values as they stand.
Condition InList(Engine engine, const QString& column, const QString& name, const std::vector<Value>& values,
                 const char* arrayType);

/// One INSERT of many rows of the same columns, without the parsing that Translate does: for a transfer that adds
/// rows a hundred at a time. The names come from the program; `kinds` are the columns' own types. SQLite binds each
/// value. PostgreSQL takes each column's values as one array, which it unnests: a statement of a thousand rows then
/// binds as many values as it has columns, and its text, the same for any number of rows, stays prepared.
Statement TranslateInsert(Engine engine, const QString& table, const QStringList& columns,
                          const std::vector<Value::Kind>& kinds, const std::vector<std::vector<Value>>& rows);

/// One SELECT on a server that finds, for many rows of values of `keys` at once (`kinds` their types), the first row
/// of the table, in the order of its `primary` columns, whose columns hold them: each result row gives the place of
/// its given row among them (from 1), then the found row's primary key, then its values of the `stored` columns. No
/// value may be NULL.
Statement TranslateFind(const QString& table, const QStringList& keys, const std::vector<Value::Kind>& kinds,
                        const QStringList& primary, const std::vector<std::vector<Value>>& rows,
                        const QStringList& stored = {});

/// One UPDATE of many rows on a server, each found by its values of `keys`: each row holds its keys' values first,
/// then those of `columns`, and `kinds` are the types of both, in that order. The values go as one array a column,
/// like TranslateInsert's, joined to the table by the keys; a row that holds them already is not written again. It
/// returns a row for each row changed. The columns named among `stamps` (the run's version and user) are written
/// with a row that changes, and do not make one change: a row that differs in them alone is left as it is. An empty
/// text when nothing but stamps would be set.
Statement TranslateUpdate(const QString& table, const QStringList& keys, const QStringList& columns,
                          const std::vector<Value::Kind>& kinds, const std::vector<std::vector<Value>>& rows,
                          const QStringList& stamps = {});

/// The statements of a script, without its comments.
QStringList SplitScript(const QString& script);

/// A statement of a schema script, written for PostgreSQL, as its engine takes it. For SQLite, in CREATE TABLE:
///  - an identity column becomes INTEGER PRIMARY KEY AUTOINCREMENT, so that no key is given out twice;
///  - any other INTEGER key becomes INT, because an INTEGER PRIMARY KEY would number a missing key instead of
///    refusing it;
///  - BYTEA becomes BLOB;
///  - a VARCHAR(n) gets CHECK (length(Name) <= n), and a SMALLINT or INTEGER without a check of its own the range of
///    its type, so that SQLite refuses what PostgreSQL's types refuse.
/// A CREATE COLLATION is the server's alone: for SQLite it is empty.
/// In CREATE VIEW, which SQLite otherwise takes as it stands, EXTRACT(YEAR FROM date), which it lacks, becomes
/// CAST(strftime('%Y', date) AS INTEGER).
QString TranslateDefinition(Engine engine, const QString& statement);

} // namespace pelorin
