/*
 * Runs a statement over a libpq link and hands its rows on as records. Read gets the server's name
 * for the statement from Prepare, sends the values apart from the text, and turns each cell from
 * text into a value by a reading chosen from its column's type. Prepared statements are kept by
 * their text until Forget deallocates them, either when Prepare finds too many or when the reader
 * is destroyed. The link is not closed here and has to outlive the reader, whose destructor still
 * uses it. Errors end in Fail, which leaves by the exception that the given handler throws.
 */
#include "platform/data/PostgresReader.h"

#include "platform/data/Cells.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>

namespace pelorin {
namespace {

// With this many kept, the next new text makes Prepare drop them all, not just the oldest: after
// the 201st text the map holds that one alone.
constexpr size_t MostPrepared = 200;

// The types of pg_type that are not read as text.
enum : Oid {
    BoolType = 16,
    BytesType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    DateType = 1082,
    NumericType = 1700,
};

enum class Reading { Text, Integer, Truth, Float, Date, Bytes };

// Depends on the result column's type alone, so Read asks once a column and not once a cell. A
// type not listed, such as a timestamp, stays as the server spells it.
Reading ReadingOf(Oid type)
{
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type:
    case OidType: return Reading::Integer;
    case BoolType: return Reading::Truth;
    case Float4Type:
    case Float8Type:
    case NumericType: return Reading::Float;
    case DateType: return Reading::Date;
    case BytesType: return Reading::Bytes;
    default: return Reading::Text;
    }
}

// A plain number is tried first, then the server's words for the special values, in any letter
// case. Text that is neither becomes NULL, not 0.
Value FloatOf(const char* text, int size)
{
    bool read = false;
    const double number = QByteArrayView(text, size).toDouble(&read);
    if (read)
        return number;
    const QByteArrayView word(text, size);
    if (word.compare("NaN", Qt::CaseInsensitive) == 0)
        return std::nan("");
    if (word.compare("Infinity", Qt::CaseInsensitive) == 0)
        return HUGE_VAL;
    if (word.compare("-Infinity", Qt::CaseInsensitive) == 0)
        return -HUGE_VAL;
    return {};
}

/// Each "?" outside quotes as "$1", "$2" and so on, the server's own placeholders.
QByteArray Numbered(const QString& text)
{
    QString numbered;
    numbered.reserve(text.size() + 16);
    // Null outside quotes, otherwise the quote that will end the current stretch. A doubled quote
    // closes and at once reopens, so A = ? AND B = 'it''s ?' becomes A = $1 AND B = 'it''s ?'.
    QChar closing;
    int count = 0;
    for (const QChar character : text) {
        if (!closing.isNull()) {
            if (character == closing)
                closing = QChar();
            numbered += character;
        } else if (character == '?') {
            numbered += '$' + QString::number(++count);
        } else {
            if (character == '\'' || character == '"')
                closing = character;
            numbered += character;
        }
    }
    return numbered.toUtf8();
}

// Lets a result be freed on each way out of a method, the exception from Fail included.
struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

} // namespace

pg_conn* NativeServerLink(const QSqlDatabase& database)
{
    return DriverLink<pg_conn>(database, "pg_conn*");
}

PostgresReader::PostgresReader(pg_conn* link, Failure fail) : Link_(link), Fail_(std::move(fail)) {}

PostgresReader::~PostgresReader()
{
    Forget();
}

void PostgresReader::Forget()
{
    // A statement that the server could not let go of, in a transaction that it has refused or on a link that is
    // lost, goes with the session; its name is never used again.
    for (const auto& [text, name] : Prepared_)
        PQclear(PQexec(Link_, ("DEALLOCATE " + name).constData()));
    Prepared_.clear();
}

// The number of values is not part of the key, since the text already fixes how many placeholders
// it has. The returned reference points into the map and holds until the next Forget.
const QByteArray& PostgresReader::Prepare(const QString& text, int values)
{
    auto found = Prepared_.find(text);
    if (found != Prepared_.end())
        return found->second;
    if (Prepared_.size() >= MostPrepared)
        Forget();
    // The counter moves on even when the server refuses the statement, so another try gets a fresh
    // name: pelorin_read_1, then pelorin_read_2.
    const QByteArray name = "pelorin_read_" + QByteArray::number(++Named_);
    // The null pointer gives no parameter types: the server infers each from its place in the
    // statement or from a cast there.
    const Result prepared(PQprepare(Link_, name.constData(), Numbered(text).constData(), values, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        Fail(prepared.get());
    return Prepared_.emplace(text, name).first->second;
}

QStringList PostgresReader::Read(const Statement& statement, int spare, const std::function<void(Record)>& row)
{
    const QByteArray& name = Prepare(statement.Text, int(statement.Values.size()));

    // Owns the bytes that the pointers in values refer to, so it must live until PQexecPrepared
    // returns. A NULL has no entry here, only a null pointer in values.
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(statement.Values.size());
    for (const Value& value : statement.Values) {
        switch (value.Type()) {
        case Value::Kind::Null: values.push_back(nullptr); continue;
        case Value::Kind::Float:
            // The shortest digits that read back as the same double: 0.1 goes as 0.1, without a
            // tail of rounding digits.
            texts.push_back(QByteArray::number(value.AsFloat(), 'g', QLocale::FloatingPointShortest));
            break;
        // The server's hex form of bytes: the two bytes 1 and 255 go as \x01ff.
        case Value::Kind::Blob: texts.push_back("\\x" + value.AsBytes().toHex()); break;
        default: texts.push_back(value.AsString().toUtf8()); break;
        }
        values.push_back(texts.back().constData());
    }
    // Without lengths and formats each value counts as zero-terminated text. The last 0 asks for
    // the result as text too, which the cell readings below depend on.
    const Result result(
        PQexecPrepared(Link_, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0));
    // A statement that yields no result set ends in PGRES_COMMAND_OK. It has no columns, so no row
    // is handed on and the returned list is empty.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail(result.get());

    const int columns = PQnfields(result.get());
    QStringList names;
    std::vector<Reading> readings;
    for (int column = 0; column < columns; ++column) {
        names << QString::fromUtf8(PQfname(result.get(), column));
        readings.push_back(ReadingOf(PQftype(result.get(), column)));
    }
    // One object for all rows of this read: FieldPlaces and FieldsByName tell by its pointer
    // whether the places they found still hold.
    const auto shared = std::make_shared<const FieldNames>(names);
    std::vector<ColumnTexts> pools(static_cast<size_t>(columns));

    const int rows = PQntuples(result.get());
    for (int at = 0; at < rows; ++at) {
        std::vector<Value> cells;
        cells.reserve(size_t(columns + spare));
        for (int column = 0; column < columns; ++column) {
            // Asked first, because PQgetvalue gives an empty string for NULL, which would pass for
            // an empty text.
            if (PQgetisnull(result.get(), at, column)) {
                cells.emplace_back();
                continue;
            }
            const char* text = PQgetvalue(result.get(), at, column);
            const int size = PQgetlength(result.get(), at, column);
            switch (readings[size_t(column)]) {
            case Reading::Integer: cells.emplace_back(QByteArrayView(text, size).toLongLong()); break;
            case Reading::Truth: cells.emplace_back(text[0] == 't' ? 1 : 0); break;
            case Reading::Float: cells.emplace_back(FloatOf(text, size)); break;
            case Reading::Date: cells.emplace_back(IsoDate(text, size)); break;
            case Reading::Bytes: {
                size_t length = 0;
                // libpq allocates the decoded bytes. QByteArray copies them by their length, so
                // zero bytes inside survive, and libpq's own copy is then released.
                unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
                cells.emplace_back(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length)));
                PQfreemem(bytes);
                break;
            }
            case Reading::Text: cells.emplace_back(pools[size_t(column)].Take(text, size)); break;
            }
        }
        row(Record(shared, std::move(cells)));
    }
    return names;
}

void PostgresReader::Fail(pg_result* result)
{
    // Without a result there is no SQLSTATE, and the message has to come from the link.
    const QString code = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(Link_));
    const auto type = PQstatus(Link_) == CONNECTION_OK ? QSqlError::StatementError : QSqlError::ConnectionError;
    Fail_(QSqlError("Unable to fetch rows", message.isEmpty() ? QString::fromUtf8(PQerrorMessage(Link_)) : message,
                    type, code));
    // The failure throws; a handler that returned would leave the read with nothing to go on.
    std::abort();
}

} // namespace pelorin
