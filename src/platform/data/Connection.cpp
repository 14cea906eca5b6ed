/*
 * Runs SQL for callers on either engine: it checks the statement against the read-only refusal,
 * gets the live session, has the text translated for the engine and hands it to the session to
 * fetch, stream or change. The session holds the link, the transaction depth and the table shapes
 * read so far, while the connection keeps the settings, so a lost session can be made anew. Calls
 * that work by key or by many rows build on the shape of the table, and part ways by engine:
 * SQLite goes row by row through a table writer, the server takes one statement for many rows.
 */
#include "platform/data/Connection.h"

#include "platform/data/Session.h"

#include <QScopeGuard>
#include <limits>

namespace pelorin {
namespace {

/// "A = :prefixA" for each value, with the parameters to match.
QStringList Equations(const NamedValues& values, const QString& prefix, NamedValues& parameters)
{
    // With the prefix "New", a value named Title becomes "Title = :NewTitle" and a parameter
    // NewTitle. The list of parameters is added to, not replaced, so that one statement can gather
    // several sets of equations.
    QStringList equations;
    for (const auto& [name, value] : values) {
        equations << name + " = :" + prefix + name;
        parameters.push_back({prefix + name, value});
    }
    return equations;
}

/// Whether a statement changes rows or tables, by its first word.
bool Writes(const QString& sql)
{
    // The verbs stand in capitals because the word found is raised to capitals before the search.
    // An empty text yields an empty word, which is not among them and so counts as a read.
    static const QStringList verbs{"INSERT", "UPDATE", "DELETE", "REPLACE", "MERGE",   "UPSERT", "TRUNCATE",
                                   "CREATE", "DROP",   "ALTER",  "VACUUM",  "REINDEX", "ATTACH", "COPY"};
    const QString text = sql.trimmed();
    qsizetype start = 0;
    // A statement may open with brackets, as in "((SELECT ...", and its first word starts after
    // them.
    while (start < text.size() && (text[start] == '(' || text[start].isSpace()))
        ++start;
    qsizetype end = start;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return verbs.contains(text.mid(start, end - start).toUpper());
}

} // namespace

// SQLite's SQLITE_CONSTRAINT_FOREIGNKEY, _PRIMARYKEY and _UNIQUE; PostgreSQL's foreign_key_violation and
// unique_violation.
DatabaseError::Refusal DatabaseError::Kind() const
{
    // The codes of both engines can share one test, since SQLite's are numbers of three or four
    // digits here and PostgreSQL's have five characters.
    if (Code_ == "787" || Code_ == "23503")
        return Refusal::Reference;
    if (Code_ == "1555" || Code_ == "2067" || Code_ == "23505")
        return Refusal::Duplicate;
    return Refusal::Other;
}

Connection::Connection() = default;

Connection::Connection(const ConnectionSettings& settings)
{
    Open(settings);
}

Connection::~Connection() = default;

void Connection::Open(const ConnectionSettings& settings)
{
    // The old session goes before the new one is made. Should making it throw, the connection is
    // left closed rather than on the old database.
    Close();
    Settings_ = settings;
    Session_ = std::make_unique<Session>(settings);
}

void Connection::Close()
{
    // The settings stay, but a connection closed on purpose is not opened again by them: Current
    // throws when there is no session, and remakes only one that is lost.
    Session_.reset();
}

bool Connection::IsOpen() const
{
    return Session_ != nullptr;
}

Connection::Session& Connection::Current()
{
    // Within a transaction a lost session is kept, since a new link would know nothing of the work
    // already done in it, and the rest would be written without its first half. Outside one, the
    // replacement ends the old session, so nothing taken from that session may be held across
    // calls.
    if (!Session_)
        throw DatabaseError("ยังไม่ได้เชื่อมต่อฐานข้อมูล");
    // A server that has come back can take the row that it could not take a moment ago.
    if (Session_->IsLost() && Session_->Depth == 0)
        Session_ = std::make_unique<Session>(Settings_);
    return *Session_;
}

void Connection::CheckWrite(const QString& sql) const
{
    // The refusal is both the switch and the message: while it is empty everything passes, and
    // once it is set only reads do.
    if (!Refusal_.isEmpty() && Writes(sql))
        throw DatabaseError(Refusal_);
}

QueryResult Connection::Query(const QString& sql, const NamedValues& parameters, int spare, Breadth breadth)
{
    // The check comes before the session is fetched, so a refused statement does not cause a lost
    // link to be remade.
    CheckWrite(sql);
    Session& session = Current();
    session.Reach(breadth);
    return session.Fetch(Translate(Provider(), sql, parameters), spare);
}

QueryResult Connection::QueryParts(const QString& whole, const QString& part, const NamedValues& parameters,
                                   const std::vector<NamedValues>& parts, int spare, const QString& ordered,
                                   const std::function<void()>& meanwhile)
{
    CheckWrite(whole);
    Session& session = Current();
    // Reading in parts needs rows that other links can see, and the uncommitted changes of a
    // transaction are not among them. A single part gains nothing by itself, but is worth it when
    // there is other work to do meanwhile, which is why the least number falls from 2 to 1.
    if (session.Depth > 0 || session.ReadingAtOnce || parts.size() < (meanwhile ? 1u : 2u)) {
        // The plain way gives the same service in sequence: the whole read first, then the
        // caller's other work, which must be done on either path.
        QueryResult result = Query(whole, parameters, spare, Breadth::School);
        if (meanwhile)
            meanwhile();
        return result;
    }
    std::vector<Statement> statements;
    for (const NamedValues& values : parts)
        statements.push_back(Translate(Provider(), part, parameters + values));
    return session.FetchAtOnce(Settings_, statements, spare, ordered, meanwhile);
}

std::vector<Records> Connection::QueryEach(const std::vector<std::pair<QString, NamedValues>>& reads,
                                           const std::function<void()>& meanwhile)
{
    // The reads are all checked before the first one runs, so a refusal leaves none of them half
    // done.
    for (const auto& [sql, values] : reads)
        CheckWrite(sql);
    std::vector<Records> rows;
    Session& session = Current();
    // A server works a statement out in a process of its own; SQLite on the thread that reads it, with a cache of
    // the file a link, which a further link would fill again.
    if (session.Depth > 0 || session.ReadingAtOnce || reads.size() < (meanwhile ? 1u : 2u) ||
        Provider() != Engine::PostgreSQL) {
        // One after another on the current link, so inside a transaction they see its own changes.
        for (const auto& [sql, values] : reads)
            rows.push_back(Select(sql, values));
        if (meanwhile)
            meanwhile();
        return rows;
    }
    std::vector<Statement> statements;
    for (const auto& [sql, values] : reads)
        statements.push_back(Translate(Provider(), sql, values));
    for (QueryResult& read : session.FetchEach(Settings_, statements, 0, meanwhile))
        rows.push_back(std::move(read.Rows));
    return rows;
}

std::vector<NamedValues> Connection::NumberParts(const QString& numbers, const NamedValues& parameters, int count)
{
    // The numbers must come in ascending order, as the bounds are picked by position.
    std::vector<qint64> found;
    for (const Record& row : Select(numbers, parameters))
        found.push_back(row.Values().at(0).AsInt64());
    std::vector<NamedValues> parts;
    // No more parts than numbers, which also keeps each position picked below within the list.
    count = int(std::min(found.size(), std::size_t(count)));
    // Fewer than two parts are no split; the empty list sends QueryParts down its plain way.
    if (count < 2)
        return parts;
    // The first part is open below and the last open above, so a row whose number was not among
    // those found still falls into one of them. Both bounds belong to their part.
    qint64 from = std::numeric_limits<qint64>::min();
    for (int part = 1; part <= count; ++part) {
        // With 10, 20, 30, 40, 50, 60 and three parts, the cuts fall at positions 2 and 4: up to
        // 29, 30 to 49, and from 50 on.
        const qint64 to = part == count ? std::numeric_limits<qint64>::max() : found[found.size() * part / count] - 1;
        // Repeated numbers can put two cuts at the same place, and the part between them would be
        // empty. For 5, 5, 5, 9 in four parts the second would run from 5 to 4 and is left out.
        if (to >= from)
            parts.push_back({{"PartFrom", from}, {"PartTo", to}});
        // The last part ends at the largest number, which has none after it.
        if (part < count)
            from = to + 1;
    }
    return parts;
}

Records Connection::Select(const QString& sql, const NamedValues& parameters)
{
    return Query(sql, parameters).Rows;
}

void Connection::Scan(const QString& sql, const NamedValues& parameters, const std::function<void(const Record&)>& row)
{
    CheckWrite(sql);
    Session& session = Current();
    session.Reach(Breadth::Narrow);
    // Rows go to the callback instead of being gathered into a result, which suits reads too large
    // to hold.
    session.Stream(Translate(Provider(), sql, parameters), row);
}

Record Connection::First(const QString& sql, const NamedValues& parameters)
{
    // The whole result is read and all but its first row dropped, so a statement that may match
    // many rows should limit itself.
    Records rows = Select(sql, parameters);
    return rows.empty() ? Record() : std::move(rows.front());
}

Value Connection::Scalar(const QString& sql, const NamedValues& parameters)
{
    const Record row = First(sql, parameters);
    // No row and a NULL in the first column both come out as Null; a caller who must tell them
    // apart needs First.
    return row.IsBlank() ? Null : row.Values().front();
}

int Connection::Execute(const QString& sql, const NamedValues& parameters)
{
    CheckWrite(sql);
    Session& session = Current();
    session.Reach(Breadth::Narrow);
    return session.Change(Translate(Provider(), sql, parameters));
}

void Connection::ExecuteScript(const QString& script)
{
    const QStringList statements = SplitScript(script);
    // Checked in full before anything runs, so that a refused statement late in the script does
    // not leave the earlier ones carried out.
    for (const QString& statement : statements)
        CheckWrite(statement);
    Session& session = Current();
    // Done ahead of the first definition, so it holds even when the script stops halfway.
    session.ForgetSchema();
    // A definition that translates to nothing for this engine is passed over.
    for (const QString& statement : statements)
        if (const QString text = TranslateDefinition(Provider(), statement); !text.isEmpty())
            session.Command(text);
}

Record Connection::Insert(const QString& table, const NamedValues& values)
{
    QStringList names;
    for (const NamedValue& each : values)
        names << each.Name;
    // The names serve as columns and as parameters: Code and Title give "(Code, Title) VALUES
    // (:Code, :Title)". Without values an empty pair of brackets would not be valid SQL on these
    // engines, hence DEFAULT VALUES.
    const QString content =
        names.isEmpty() ? "DEFAULT VALUES" : QString("(%1) VALUES (:%2)").arg(names.join(", "), names.join(", :"));
    // RETURNING brings back the row as stored, with the columns that the database filled in
    // itself.
    return First(QString("INSERT INTO %1 %2 RETURNING *").arg(table, content), values);
}

int Connection::Update(const QString& table, const NamedValues& values, const NamedValues& key)
{
    NamedValues parameters;
    // Two prefixes keep the old and new value of one column apart, so a key can be changed: "SET
    // Code = :NewCode WHERE Code = :KeyCode".
    const QString changes = Equations(values, "New", parameters).join(", ");
    const QString condition = Equations(key, "Key", parameters).join(" AND ");
    return Execute(QString("UPDATE %1 SET %2 WHERE %3").arg(table, changes, condition), parameters);
}

void Connection::InsertRows(const QString& table, const QStringList& columns,
                            const std::vector<std::vector<Value>>& rows)
{
    if (rows.empty())
        return;
    const TableShape& shape = Shape(table);
    // The kinds run in step with the columns; one that the shape does not know is sent as text.
    std::vector<Value::Kind> kinds;
    for (const QString& column : columns) {
        const ColumnShape* found = shape.Find(column);
        kinds.push_back(found ? found->Type : Value::Kind::Text);
    }
    const Statement statement = TranslateInsert(Provider(), table, columns, kinds, rows);
    CheckWrite(statement.Text);
    Session& session = Current();
    session.Reach(Breadth::Narrow);
    // On a server past Qt's driver, which would write each array into the text of the statement.
    if (Provider() == Engine::PostgreSQL)
        session.Fetch(statement);
    else
        session.Change(statement);
}

Record Connection::FindByKey(const QString& table, const NamedValues& key)
{
    const TableShape& shape = Shape(table);
    if (Provider() == Engine::SQLite)
        return Current().Writer(table, shape)->Find(key);
    // The server's way. A NULL never equals anything in SQL, so such a column is asked for by IS
    // NULL and takes no parameter.
    NamedValues condition;
    QStringList terms;
    for (const auto& [name, value] : key) {
        if (value.IsNull()) {
            terms << name + " IS NULL";
            continue;
        }
        // Parameters are numbered by those added so far, not by the place in the key: for Room 3,
        // Term NULL, Year 7 the terms are "Room = :Key0", "Term IS NULL" and "Year = :Key1". The
        // name is formed before the value is added, so both lines see the same number.
        terms << QString("%1 = :Key%2").arg(name).arg(condition.size());
        condition.push_back({QString("Key%1").arg(condition.size()), value});
    }
    const QString primary = shape.PrimaryKey.join(", ");
    // Where several rows match, the order makes it the one with the lowest primary key, the same
    // on each call.
    const Record found = First(
        QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1").arg(primary, table, terms.join(" AND ")), condition);
    // The values are put under the shape's own field names, which the records found in this table
    // then share.
    return found.IsBlank() ? found : Record(shape.PrimaryKeyNames, found.Values());
}

std::vector<Record> Connection::FindByKey(const QString& table, const QStringList& keys,
                                          const std::vector<std::vector<Value>>& rows, const QStringList& stored)
{
    // One place for each row asked for, in the same order; a row that is not found keeps its blank
    // record.
    std::vector<Record> found(rows.size());
    const auto alone = [&](size_t at) {
        NamedValues key;
        for (qsizetype column = 0; column < keys.size(); ++column)
            key.push_back({keys[column], rows[at][size_t(column)]});
        found[at] = FindByKey(table, key);
    };
    // The rows that hold a NULL are found one by one, by IS NULL, which a server's search of many cannot say.
    std::vector<std::vector<Value>> whole;
    // Where each row of the joint search came from. If the second of three rows holds a NULL, the
    // places are 0 and 2.
    std::vector<size_t> places;
    for (size_t at = 0; at < rows.size(); ++at) {
        if (Provider() == Engine::SQLite || std::ranges::any_of(rows[at], &Value::IsNull)) {
            alone(at);
            continue;
        }
        whole.push_back(rows[at]);
        places.push_back(at);
    }
    if (whole.empty())
        return found;
    const TableShape& shape = Shape(table);
    std::vector<Value::Kind> kinds;
    for (const QString& column : keys) {
        const ColumnShape* each = shape.Find(column);
        kinds.push_back(each ? each->Type : Value::Kind::Text);
    }
    Session& session = Current();
    session.Reach(Breadth::Narrow);
    const QueryResult result = session.Fetch(TranslateFind(table, keys, kinds, shape.PrimaryKey, whole, stored));
    // The names match the cells after the leading number: the primary key first, then the stored
    // columns asked for.
    const std::shared_ptr<const FieldNames> names =
        stored.isEmpty() ? shape.PrimaryKeyNames : std::make_shared<const FieldNames>(shape.PrimaryKey + stored);
    for (const Record& row : result.Rows) {
        const std::vector<Value>& values = row.Values();
        // The first cell is the row's position in the joint search, counted from 1, so the server
        // may answer in any order. With places 0 and 2, the number 2 leads to the third row. The
        // number itself is cut from the record.
        found.at(places.at(size_t(values.front().AsInt64() - 1))) =
            Record(names, std::vector<Value>(values.begin() + 1, values.end()));
    }
    return found;
}

int Connection::ChangeByKey(const QString& table, const NamedValues& values, const Record& primary,
                            const QStringList& stamps)
{
    const TableShape& shape = Shape(table);
    if (Provider() == Engine::SQLite) {
        // The writer is given no SQL text that CheckWrite could judge, so the refusal is tested
        // directly.
        if (!Refusal_.isEmpty())
            throw DatabaseError(Refusal_);
        return Current().Writer(table, shape)->Change(values, primary, stamps);
    }
    // The row keeps its own key.
    QStringList columns;
    // The cells are laid out as the overload for many rows expects them: the primary key's values
    // first, then those of the columns. When only key columns were given, no column is left and
    // that overload returns 0.
    std::vector<Value> row = primary.Values();
    for (const NamedValue& each : values)
        if (!std::ranges::any_of(shape.PrimaryKey, [&](const QString& key) { return SameName(key, each.Name); })) {
            columns << each.Name;
            row.push_back(each.Content);
        }
    return ChangeByKey(table, columns, {row}, stamps);
}

int Connection::ChangeByKey(const QString& table, const QStringList& columns,
                            const std::vector<std::vector<Value>>& rows, const QStringList& stamps)
{
    if (rows.empty() || columns.isEmpty())
        return 0;
    const TableShape& shape = Shape(table);
    const qsizetype keys = shape.PrimaryKey.size();
    if (Provider() != Engine::PostgreSQL) {
        int changed = 0;
        // One transaction around the rows, so that a failure at one of them undoes those before
        // it. The overload called for each row ends in the writer on SQLite and does not come back
        // here.
        Transaction([&] {
            for (const std::vector<Value>& row : rows) {
                NamedValues values;
                // The column values follow the key: with a key of two columns, the first changed
                // column is the third cell.
                for (qsizetype at = 0; at < columns.size(); ++at)
                    values.push_back({columns[at], row[size_t(keys + at)]});
                changed += ChangeByKey(
                    table, values, Record(shape.PrimaryKeyNames, std::vector<Value>(row.begin(), row.begin() + keys)),
                    stamps);
            }
        });
        return changed;
    }
    // In the order of the cells of a row, key before columns, or the values would be typed as
    // their neighbours.
    std::vector<Value::Kind> kinds;
    for (const QString& column : shape.PrimaryKey + columns) {
        const ColumnShape* found = shape.Find(column);
        kinds.push_back(found ? found->Type : Value::Kind::Text);
    }
    const Statement statement = TranslateUpdate(table, shape.PrimaryKey, columns, kinds, rows, stamps);
    if (statement.Text.isEmpty())
        return 0;
    CheckWrite(statement.Text);
    Session& session = Current();
    session.Reach(Breadth::Narrow);
    // The statement is fetched rather than executed, and the count is that of the rows it gives
    // back.
    return int(session.Fetch(statement).Rows.size());
}

int Connection::Delete(const QString& table, const NamedValues& key)
{
    NamedValues parameters;
    const QString condition = Equations(key, "Key", parameters).join(" AND ");
    return Execute(QString("DELETE FROM %1 WHERE %2").arg(table, condition), parameters);
}

TableWriter* Connection::Writer(const QString& table)
{
    // A writer only writes.
    if (!Refusal_.isEmpty())
        throw DatabaseError(Refusal_);
    const TableShape& shape = Shape(table);
    return Current().Writer(table, shape);
}

void Connection::Transaction(const std::function<void()>& work)
{
    Session& session = Current();
    session.Begin();
    // Set only once Begin has succeeded, so there is a transaction to undo. An exception from the
    // work rolls it back and goes on to the caller.
    auto undo = qScopeGuard([&] { session.RollBack(); });
    work();
    session.Commit();
    // Dismissed after the commit, so a commit that throws is rolled back too.
    undo.dismiss();
}

int Connection::TransactionDepth() const
{
    return Session_ ? Session_->Depth : 0;
}

const TableShape& Connection::Shape(const QString& table)
{
    Session& session = Current();
    // Calls in a row tend to ask for the same table, and this spares them the search in the map.
    if (session.LastShape && SameText(session.LastShaped, table))
        return *session.LastShape;
    auto found = session.Shapes.find(table);
    if (found == session.Shapes.end())
        found = session.Shapes.emplace(table, ReadTableShape(*this, table)).first;
    session.LastShaped = table;
    session.LastShape = &found->second;
    return found->second;
}

void Connection::FollowIdentity(const QString& table)
{
    if (Provider() != Engine::PostgreSQL)
        return;
    // An unknown table makes to_regclass NULL, so no row matches and the result is Null, as for a
    // table without an identity column. The name is lowered because PostgreSQL folds unquoted
    // names so.
    const Value column = Scalar("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(:Table) "
                                "AND attidentity <> '' AND NOT attisdropped",
                                {{"Table", table.toLower()}});
    if (column.IsNull())
        return;
    // The column's name is the catalogue's own.
    const QString name = column.AsString();
    // After rows were stored with numbers of their own, the sequence is set to the highest: with
    // 57 there, the next row gets 58. On an empty table HAVING leaves no row, and the sequence
    // stays as it is.
    Scalar(QString("SELECT setval(pg_get_serial_sequence(:Table, :Column), MAX(%1)) FROM %2 HAVING COUNT(*) > 0")
               .arg(name, table),
           {{"Table", table.toLower()}, {"Column", name}});
}

} // namespace pelorin
