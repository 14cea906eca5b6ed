/*
 * Runs SQL statements on a SQLite link through the C API and hands each result row on as a Record.
 * Read takes a statement from the kept map or prepares it, binds its values, steps it to the end
 * and turns the cells into Values, while a guard resets or finalises the statement however that
 * ends. A SQLite error code becomes a QSqlError in NativeError and goes to the handler given at
 * construction, which has to throw. Binding and error building are free functions, so they need no
 * reader.
 */
#include "platform/data/SqliteReader.h"

#include "platform/data/Cells.h"

#include <QSet>
#include <cstdlib>
#include <sqlite3.h>

namespace pelorin {
namespace {

// A new text that comes when the map already holds this many empties the whole map first, so no
// order of use has to be tracked.
constexpr size_t MostPrepared = 200;

/// Resets a statement however its read ends, so that it holds no lock and can run again; one that is not kept is
/// finalised.
class Running {
public:
    Running(sqlite3_stmt* query, bool kept) : Query_(query), Kept_(kept) {}
    ~Running()
    {
        if (Kept_) {
            // After a failed step the reset gives the same error code again, which Read has
            // already reported, so it is ignored here. Bindings outlive a reset; clearing them
            // frees the copied texts and blobs instead of holding them until the next run.
            sqlite3_reset(Query_);
            sqlite3_clear_bindings(Query_);
        } else {
            sqlite3_finalize(Query_);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    sqlite3_stmt* Query_;
    bool Kept_;
};

} // namespace

sqlite3* NativeLink(const QSqlDatabase& database)
{
    return DriverLink<sqlite3>(database, "sqlite3*");
}

SqliteReader::SqliteReader(sqlite3* link, Failure fail) : Link_(link), Fail_(std::move(fail)) {}

SqliteReader::~SqliteReader()
{
    Forget();
}

// No kept statement may be under way here, since the guard in Read would then reset one that is
// already finalised. The map is cleared as well, or the next Read of the same text would find a
// dead pointer.
void SqliteReader::Forget()
{
    for (const auto& [text, query] : Prepared_)
        sqlite3_finalize(query);
    Prepared_.clear();
}

sqlite3_stmt* SqliteReader::Prepare(const QString& text)
{
    const QByteArray sql = text.toUtf8();
    sqlite3_stmt* query = nullptr;
    const char* rest = nullptr;
    if (const int prepared = sqlite3_prepare_v2(Link_, sql.constData(), int(sql.size()), &query, &rest);
        prepared != SQLITE_OK) {
        sqlite3_finalize(query);
        Fail(prepared);
    }
    // SQLite accepts an empty text or a lone comment and gives a null statement. `rest` points
    // past the first statement: "SELECT 1; " passes because only a blank is left, "SELECT 1;
    // SELECT 2" is refused rather than run in part.
    if (query == nullptr || !QByteArrayView(rest, sql.constData() + sql.size() - rest).trimmed().isEmpty()) {
        sqlite3_finalize(query);
        Throw(QSqlError("Unable to execute statement", "a query is one statement", QSqlError::StatementError));
    }
    return query;
}

// The texts and blobs bound here are local copies that die on return, so SQLITE_TRANSIENT has
// SQLite take its own. A date is bound as its text, along the same path as a text.
int BindValue(sqlite3_stmt* query, int index, const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Null: return sqlite3_bind_null(query, index);
    case Value::Kind::Integer: return sqlite3_bind_int64(query, index, value.AsInt64());
    case Value::Kind::Float: return sqlite3_bind_double(query, index, value.AsFloat());
    case Value::Kind::Blob: {
        // An empty value is an empty blob, never NULL.
        const QByteArray bytes = value.AsBytes();
        return bytes.isEmpty()
                   ? sqlite3_bind_zeroblob(query, index, 0)
                   : sqlite3_bind_blob(query, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case Value::Kind::Text:
    case Value::Kind::Date: break;
    }
    const QByteArray text = value.AsString().toUtf8();
    // A null pointer would bind NULL, and an empty text has to stay a text.
    return sqlite3_bind_text(query, index, text.isNull() ? "" : text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Call it right after the failure: SQLite's message describes the latest call on the link.
QSqlError NativeError(sqlite3* link, int code)
{
    // The link's own code is the extended one of the same error.
    const int last = sqlite3_extended_errcode(link);
    // The low byte of an extended code is the plain one: 2067 & 0xff is 19, so a failure 19 is
    // reported as 2067. If the two do not match, the link is speaking of another error and the
    // given code stands.
    const int extended = (last & 0xff) == (code & 0xff) ? last : code;
    return QSqlError("Unable to fetch row", QString::fromUtf8(sqlite3_errmsg(link)), QSqlError::StatementError,
                     QString::number(extended));
}

void SqliteReader::Bind(sqlite3_stmt* query, const Statement& statement)
{
    // SQLite treats an unbound parameter as NULL, so a missing value would change the result
    // without an error.
    if (sqlite3_bind_parameter_count(query) != int(statement.Values.size()))
        Throw(QSqlError("Parameter count mismatch", {}, QSqlError::StatementError));
    for (int index = 1; const Value& value : statement.Values)
        if (const int done = BindValue(query, index++, value); done != SQLITE_OK)
            Fail(done);
}

QStringList SqliteReader::Read(const Statement& statement, const QSet<QString>& dateColumns, bool keep, int spare,
                               const std::function<void(Record)>& row)
{
    sqlite3_stmt* query = nullptr;
    if (keep) {
        auto found = Prepared_.find(statement.Text);
        if (found == Prepared_.end()) {
            if (Prepared_.size() >= MostPrepared)
                Forget();
            // Prepare throws before anything is added, so a text that does not compile leaves no
            // entry.
            found = Prepared_.emplace(statement.Text, Prepare(statement.Text)).first;
        }
        query = found->second;
    } else {
        query = Prepare(statement.Text);
    }
    // Made before Bind, so that a refused value still finalises the statement or clears the
    // bindings already made.
    const Running running(query, keep);
    Bind(query, statement);

    const int columns = sqlite3_column_count(query);
    QStringList names;
    std::vector<bool> mayBeDate;
    for (int column = 0; column < columns; ++column) {
        names << QString::fromUtf8(sqlite3_column_name(query, column)).remove('"');
        // The set has to hold its names in lower case.
        mayBeDate.push_back(dateColumns.contains(names.last().toLower()));
    }
    const auto shared = std::make_shared<const FieldNames>(names);
    std::vector<ColumnTexts> texts(static_cast<size_t>(columns));

    for (;;) {
        const int stepped = sqlite3_step(query);
        if (stepped == SQLITE_DONE)
            break;
        // A busy or interrupted database ends the read as well; the rows already handed over are
        // not taken back.
        if (stepped != SQLITE_ROW)
            Fail(stepped);
        std::vector<Value> values;
        values.reserve(size_t(columns + spare));
        for (int column = 0; column < columns; ++column) {
            // The cell's value is found once and read through the calls on a value: each call on the statement finds
            // the column and checks the statement again, a twentieth of the time of an import of a wide table.
            sqlite3_value* cell = sqlite3_column_value(query, column);
            // The kind is the cell's own, not the column's declared one, since one SQLite column
            // can hold several kinds.
            switch (sqlite3_value_type(cell)) {
            case SQLITE_NULL: values.emplace_back(); break;
            case SQLITE_INTEGER: values.emplace_back(qint64(sqlite3_value_int64(cell))); break;
            case SQLITE_FLOAT: values.emplace_back(sqlite3_value_double(cell)); break;
            case SQLITE_BLOB: {
                const void* bytes = sqlite3_value_blob(cell);
                // Copies the bytes, which SQLite keeps only until the next step.
                values.emplace_back(QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(cell)));
                break;
            }
            default: {
                // Asked for before the size: this call may convert the cell to UTF-8, and the size
                // then counts the converted bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
                const int size = sqlite3_value_bytes(cell);
                if (mayBeDate[size_t(column)]) {
                    // The column's name is only a hint; a text that is no valid date falls through
                    // and stays a text.
                    if (const QDate date = IsoDate(text, size); date.isValid()) {
                        values.emplace_back(date);
                        break;
                    }
                }
                values.emplace_back(texts[size_t(column)].Take(text, size));
            }
            }
        }
        row(Record(shared, std::move(values)));
    }
    return names;
}

void SqliteReader::Fail(int code)
{
    Throw(NativeError(Link_, code));
}

void SqliteReader::Throw(const QSqlError& error)
{
    Fail_(error);
    // The failure throws; a handler that returned would leave the read with nothing to go on.
    std::abort();
}

} // namespace pelorin
