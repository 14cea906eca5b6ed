#include "platform/data/Dialect.h"

#include "platform/base/Error.h"
#include "platform/data/ThaiCollation.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

namespace pelorin {
namespace {

bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == '_';
}

/// Cuts SQL into words, `:parameters`, quoted texts and single other characters, and drops the comments.
std::vector<QStringView> Tokens(QStringView sql)
{
    std::vector<QStringView> tokens;
    for (qsizetype start = 0, end = 0; start < sql.size(); start = end) {
        const QChar first = sql[start];
        const auto through = [&](QChar last) {
            const qsizetype found = sql.indexOf(last, start + 1);
            return found < 0 ? sql.size() : found + 1;
        };
        const QChar second = start + 1 < sql.size() ? sql[start + 1] : QChar();
        if (first == '-' && second == '-') {
            end = through('\n');
            tokens.push_back(u"\n");
            continue;
        }
        end = first == '\'' || first == '"' ? through(first) : start + 1;
        if (first == ':' && second == ':')
            ++end;
        else if (first == ':' || IsWordCharacter(first))
            while (end < sql.size() && IsWordCharacter(sql[end]))
                ++end;
        tokens.push_back(sql.sliced(start, end - start));
    }
    return tokens;
}

bool Is(QStringView token, QStringView word)
{
    // Qt folds case a code unit at a time, so texts of different lengths never match; the test of the length spares
    // the comparison, which a long statement would otherwise make a dozen times for each of its tokens.
    return token.size() == word.size() && token.compare(word, Qt::CaseInsensitive) == 0;
}

/// Finds parameters by name. A long list, as a statement that inserts many rows has, gets an index, so that its
/// translation does not take time in the square of its length.
class Parameters {
public:
    explicit Parameters(const NamedValues& values) : Values_(values)
    {
        if (values.size() > 16)
            for (int index = int(values.size()) - 1; index >= 0; --index)
                Index_.insert(values[index].Name.toLower(), index);
    }

    const Value& Find(QStringView name) const
    {
        if (!Index_.isEmpty()) {
            const auto found = Index_.constFind(name.toString().toLower());
            if (found != Index_.constEnd())
                return Values_[*found].Content;
        } else {
            const auto found =
                std::ranges::find_if(Values_, [&](const auto& each) { return SameName(each.Name, name); });
            if (found != Values_.end())
                return found->Content;
        }
        throw Error(QString("Parameter '%1' not found").arg(name));
    }

private:
    const NamedValues& Values_;
    QHash<QString, int> Index_;
};

// Left to guess, PostgreSQL gives a parameter the type of the column beside it, and then refuses to so much as
// compare a SMALLINT column with 40000.
QString TypedPlaceholder(const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Integer: return value.AsInt64() == value.AsInt() ? "CAST(? AS INTEGER)" : "CAST(? AS BIGINT)";
    case Value::Kind::Float: return "CAST(? AS DOUBLE PRECISION)";
    case Value::Kind::Date: return "CAST(? AS DATE)";
    default: return "?";
    }
}

/// Follows the tokens of a statement, and says where a term of an ORDER BY ends.
class NullOrder {
public:
    /// What to write before this token; the empty token stands for the end of the statement.
    QStringView Before(QStringView token)
    {
        // Blanks and parameters, most of a long statement, neither end a term nor start one.
        if (!token.isEmpty() && (token[0].isSpace() || token[0] == ':')) {
            if (token[0] == ':')
                Previous_ = token;
            return {};
        }
        QStringView clause;
        Level& level = Levels_.back();
        const bool endsList = token.isEmpty() || Is(token, u")") || Is(token, u";") || Is(token, u"LIMIT") ||
                              Is(token, u"OFFSET") || Is(token, u"ROWS") || Is(token, u"RANGE");
        if (level.InList && (endsList || Is(token, u","))) {
            clause = level.Clause;
            level = {.InList = !endsList};
        } else if (Is(token, u"BY") && Is(Previous_, u"ORDER")) {
            level = {.InList = true};
        } else if (Is(token, u"DESC")) {
            level.Clause = u" NULLS LAST ";
        } else if (Is(token, u"NULLS")) {
            level.Clause = {};
        }

        if (Is(token, u"("))
            Levels_.emplace_back();
        else if (Is(token, u")") && Levels_.size() > 1)
            Levels_.pop_back();
        if (!token.trimmed().isEmpty())
            Previous_ = token;
        return clause;
    }

private:
    struct Level {
        bool InList = false;
        QStringView Clause = u" NULLS FIRST ";
    };

    std::vector<Level> Levels_ = std::vector<Level>(1);
    QStringView Previous_;
};

bool IsAnyOf(QStringView token, std::initializer_list<QStringView> words)
{
    return std::ranges::any_of(words, [&](QStringView word) { return Is(token, word); });
}

bool Has(const std::vector<QStringView>& words, QStringView word)
{
    return std::ranges::any_of(words, [&](QStringView each) { return Is(each, word); });
}

/// The words of a piece of SQL, without the blanks between them.
std::vector<QStringView> Words(std::span<const QStringView> tokens)
{
    std::vector<QStringView> words;
    std::ranges::copy_if(tokens, std::back_inserter(words), [](QStringView token) { return !token[0].isSpace(); });
    return words;
}

/// What SQLite must be told of a column that PostgreSQL's types say alone.
QString RangeCheck(QStringView name, const std::vector<QStringView>& words)
{
    const QStringView type = words[1];
    if (Is(type, u"VARCHAR") && words.size() > 3 && Is(words[2], u"("))
        return QString(" CHECK (length(%1) <= %2)").arg(name, words[3]);
    if (Has(words, u"CHECK"))
        return {};
    if (Is(type, u"SMALLINT"))
        return QString(" CHECK (%1 BETWEEN -32768 AND 32767)").arg(name);
    if (IsAnyOf(type, {u"INT", u"INTEGER"}))
        return QString(" CHECK (%1 BETWEEN -2147483648 AND 2147483647)").arg(name);
    return {};
}

/// One column definition, or table constraint, of a CREATE TABLE as SQLite takes it.
QString SQLiteColumn(std::span<const QStringView> tokens)
{
    const std::vector<QStringView> words = Words(tokens);
    QString text;
    if (words.size() < 2 || IsAnyOf(words[0], {u"CONSTRAINT", u"PRIMARY", u"FOREIGN", u"UNIQUE", u"CHECK"})) {
        for (const QStringView token : tokens)
            text += token;
        return text;
    }

    const bool identity = Has(words, u"IDENTITY");
    const bool isKey = Has(words, u"PRIMARY");
    int wordCount = 0;
    bool skipping = false, skipped = false;
    for (const QStringView token : tokens) {
        // GENERATED BY DEFAULT AS IDENTITY, and the blank after it, give way to AUTOINCREMENT.
        if (Is(token, u"GENERATED") || skipping) {
            skipping = !Is(token, u"IDENTITY");
            skipped = !skipping;
            continue;
        }
        if (std::exchange(skipped, false) && token[0].isSpace())
            continue;
        const bool isType = !token[0].isSpace() && ++wordCount == 2;
        if (isType && isKey && !identity && Is(token, u"INTEGER"))
            text += u"INT";
        else if (isType && Is(token, u"BYTEA"))
            text += u"BLOB";
        else if (identity && Is(token, u"KEY"))
            text += u"KEY AUTOINCREMENT";
        else
            text += token;
    }
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.insert(end, RangeCheck(words[0], words));
}

/// The tokens of a CREATE VIEW as SQLite takes them: it has no EXTRACT, and takes a date's year as
/// CAST(strftime('%Y', date) AS INTEGER) instead.
QString SQLiteView(const std::vector<QStringView>& tokens)
{
    QString text;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const std::vector<QStringView> next =
            Is(tokens[at], u"EXTRACT")
                ? Words(std::span(tokens).subspan(at, std::min<std::size_t>(8, tokens.size() - at)))
                : std::vector<QStringView>();
        if (next.size() < 4 || !Is(next[1], u"(") || !Is(next[2], u"YEAR") || !Is(next[3], u"FROM")) {
            text += tokens[at];
            continue;
        }
        while (!Is(tokens[at], u"FROM"))
            ++at;
        text += u"CAST(strftime('%Y',";
        for (int depth = 0; ++at < tokens.size() && (depth > 0 || !Is(tokens[at], u")"));) {
            depth += Is(tokens[at], u"(") - Is(tokens[at], u")");
            text += tokens[at];
        }
        text += u") AS INTEGER)";
    }
    return text;
}

} // namespace

Statement Translate(Engine engine, const QString& sql, const NamedValues& parameters)
{
    const bool server = engine == Engine::PostgreSQL;
    Statement statement;
    statement.Text.reserve(sql.size() + (server ? 20 : 0) * parameters.size());
    statement.Values.reserve(parameters.size());
    NullOrder nullOrder;
    bool afterLike = false;
    // The two words before the token: a parameter right after "CAST (" has its type from the statement.
    QStringView before[2];
    const Parameters named(parameters);
    for (const QStringView token : Tokens(sql)) {
        if (server)
            statement.Text += nullOrder.Before(token);
        if (token.size() > 1 && token[0] == ':' && token[1] != ':') {
            statement.Values.push_back(named.Find(token.sliced(1)));
            // A statement that casts its parameters reads the same whatever the values, NULL or not, and stays
            // prepared: one that inserts many rows would otherwise be prepared anew for each pattern of NULLs.
            const bool cast = Is(before[0], u"CAST") && Is(before[1], u"(");
            statement.Text += server && !cast ? TypedPlaceholder(statement.Values.back()) : "?";
            if (afterLike)
                statement.Text += " ESCAPE ''";
        } else if (server && Is(token, u"Thai") && Is(before[1], u"COLLATE")) {
            statement.Text += u'"' + QLatin1String(ServerThaiCollation) + u'"';
        } else {
            statement.Text += server && Is(token, u"LIKE") ? u"ILIKE" : token;
        }
        if (!token[0].isSpace()) {
            afterLike = server && Is(token, u"LIKE");
            before[0] = std::exchange(before[1], token);
        }
    }
    if (server)
        statement.Text += nullOrder.Before({});
    return statement;
}

namespace {

const char* ArrayType(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Integer: return "BIGINT[]";
    case Value::Kind::Float: return "DOUBLE PRECISION[]";
    case Value::Kind::Date: return "DATE[]";
    case Value::Kind::Blob: return "BYTEA[]";
    default: return "TEXT[]";
    }
}

/// Appends a value as an element of a PostgreSQL array's text: quoted, so that no text can end an element, and NULL
/// bare. Written straight into the array's text: a statement of a thousand rows has a hundred thousand of them.
void AppendArrayElement(QString& text, const Value& value)
{
    if (value.IsNull()) {
        text += u"NULL";
        return;
    }
    text += u'"';
    switch (value.Type()) {
    case Value::Kind::Integer: {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value.AsInt64()).ptr;
        text += QLatin1StringView(digits, end - digits);
        break;
    }
    case Value::Kind::Float: text += QString::number(value.AsFloat(), 'g', QLocale::FloatingPointShortest); break;
    case Value::Kind::Blob:
        text += u"\\\\x";
        text += QLatin1StringView(value.AsBytes().toHex());
        break;
    default: {
        const QString element = value.AsString();
        if (!element.contains(u'\\') && !element.contains(u'"')) {
            text += element;
            break;
        }
        for (const QChar each : element) {
            if (each == u'\\' || each == u'"')
                text += u'\\';
            text += each;
        }
    }
    }
    text += u'"';
}

/// A PostgreSQL array of one column's values, as its text.
QString ArrayText(const std::vector<std::vector<Value>>& rows, size_t column)
{
    QString text;
    text.reserve(qsizetype(rows.size()) * 5 + 2);
    text += u'{';
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row > 0)
            text += u',';
        AppendArrayElement(text, rows[row][column]);
    }
    return text += u'}';
}

/// The whole number that a value holds, as a number, a text ("12") or a double (12.0); none for anything else.
std::optional<qint64> WholeNumber(const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Integer: return value.AsInt64();
    case Value::Kind::Float: {
        const double number = value.AsFloat();
        // Beyond 2^63 a double is whole but no qint64; 2^63 itself is the first of those.
        if (std::trunc(number) == number && std::abs(number) < 9223372036854775808.0)
            return qint64(number);
        return std::nullopt;
    }
    case Value::Kind::Text: {
        bool whole = false;
        const qint64 number = value.AsString().toLongLong(&whole);
        return whole ? std::optional(number) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

/// The values as the text of one PostgreSQL array, and its type: see InList.
std::pair<QString, QString> ListArray(const std::vector<Value>& values)
{
    QStringList elements;
    elements.reserve(qsizetype(values.size()));
    bool wide = false;
    for (const Value& value : values) {
        const std::optional<qint64> number = WholeNumber(value);
        if (!number && !value.IsNull())
            break;
        elements << (number ? QString::number(*number) : QString("NULL"));
        wide = wide || (number && *number != qint64(qint32(*number)));
    }
    if (elements.size() == qsizetype(values.size()))
        return {'{' + elements.join(',') + '}', wide ? "BIGINT[]" : "INTEGER[]"};

    // Not all whole numbers: an array of the values' one kind, or of texts where they differ.
    QString text = "{";
    std::optional<Value::Kind> kind;
    for (const Value& value : values) {
        if (text.size() > 1)
            text += u',';
        AppendArrayElement(text, value);
        if (!value.IsNull())
            kind = !kind || *kind == value.Type() ? value.Type() : Value::Kind::Text;
    }
    return {text + u'}', ArrayType(kind.value_or(Value::Kind::Text))};
}

} // namespace

Condition InList(Engine engine, const QString& column, const QString& name, const std::vector<Value>& values)
{
    if (engine == Engine::PostgreSQL && !values.empty()) {
        auto [array, type] = ListArray(values);
        return {QString("%1 = ANY (CAST(:%2 AS %3))").arg(column, name, type), {{name, std::move(array)}}};
    }
    return InList(engine, column, name, values, "TEXT[]");
}

Condition InList(Engine engine, const QString& column, const QString& name, const std::vector<Value>& values,
                 const char* arrayType)
{
    if (values.empty())
        return {"1 = 0", {}};
    if (engine == Engine::PostgreSQL) {
        QString array = "{";
        for (const Value& value : values) {
            if (array.size() > 1)
                array += u',';
            if (value.Type() == Value::Kind::Integer)
                array += QString::number(value.AsInt64());
            else
                AppendArrayElement(array, value);
        }
        array += u'}';
        return {QString("%1 = ANY (CAST(:%2 AS %3))").arg(column, name, arrayType), {{name, array}}};
    }
    Condition condition;
    QStringList marks;
    marks.reserve(qsizetype(values.size()));
    for (const Value& value : values) {
        const QString each = name + QString::number(marks.size());
        marks << ':' + each;
        condition.Values.push_back({each, value});
    }
    condition.Sql = QString("%1 IN (%2)").arg(column, marks.join(", "));
    return condition;
}

Statement TranslateInsert(Engine engine, const QString& table, const QStringList& columns,
                          const std::vector<Value::Kind>& kinds, const std::vector<std::vector<Value>>& rows)
{
    Statement statement;
    statement.Text = QString("INSERT INTO %1 (%2) ").arg(table, columns.join(", "));
    if (engine == Engine::PostgreSQL) {
        QStringList arrays;
        for (size_t column = 0; column < size_t(columns.size()); ++column) {
            arrays << QString("CAST(? AS %1)").arg(ArrayType(kinds[column]));
            statement.Values.push_back(ArrayText(rows, column));
        }
        statement.Text += QString("SELECT * FROM unnest(%1)").arg(arrays.join(", "));
        return statement;
    }
    statement.Text += "VALUES ";
    statement.Values.reserve(rows.size() * size_t(columns.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        statement.Text += row == 0 ? "(" : ", (";
        for (size_t column = 0; column < rows[row].size(); ++column) {
            if (column > 0)
                statement.Text += ", ";
            statement.Text += "?";
            statement.Values.push_back(rows[row][column]);
        }
        statement.Text += ")";
    }
    return statement;
}

Statement TranslateFind(const QString& table, const QStringList& keys, const std::vector<Value::Kind>& kinds,
                        const QStringList& primary, const std::vector<std::vector<Value>>& rows,
                        const QStringList& stored)
{
    Statement statement;
    QStringList arrays, places, terms;
    for (qsizetype column = 0; column < keys.size(); ++column) {
        const QString place = QString("v%1").arg(column);
        arrays << QString("CAST(? AS %1)").arg(ArrayType(kinds[size_t(column)]));
        places << place;
        statement.Values.push_back(ArrayText(rows, size_t(column)));
        terms << QString("%1 = given.%2").arg(keys[column], place);
    }
    // Each given row's search is a statement of its own, its first row in the primary key's order: a table that is
    // being filled has no statistics yet, and a plain join lets the planner take any index that holds some of the
    // key's columns, and read its thousands of rows for each given row.
    statement.Text = QString("SELECT given.n, kept.* FROM unnest(%1) WITH ORDINALITY AS given(%2, n) "
                             "CROSS JOIN LATERAL (SELECT %3 FROM %4 WHERE %5 ORDER BY %6 LIMIT 1) AS kept")
                         .arg(arrays.join(", "), places.join(", "), (primary + stored).join(", "), table,
                              terms.join(" AND "), primary.join(", "));
    return statement;
}

Statement TranslateUpdate(const QString& table, const QStringList& keys, const QStringList& columns,
                          const std::vector<Value::Kind>& kinds, const std::vector<std::vector<Value>>& rows,
                          const QStringList& stamps)
{
    Statement statement;
    QStringList arrays, places, changes, terms, differences;
    const QStringList names = keys + columns;
    for (qsizetype column = 0; column < names.size(); ++column) {
        const QString place = QString("v%1").arg(column);
        arrays << QString("CAST(? AS %1)").arg(ArrayType(kinds[size_t(column)]));
        places << place;
        statement.Values.push_back(ArrayText(rows, size_t(column)));
        if (column < keys.size()) {
            terms << QString("kept.%1 = given.%2").arg(names[column], place);
            continue;
        }
        changes << QString("%1 = given.%2").arg(names[column], place);
        if (IsStamp(stamps, names[column]))
            continue;
        // A number compares -0 equal to 0: compared by its bytes, a change of one to the other is kept.
        differences << (kinds[size_t(column)] == Value::Kind::Float
                            ? QString("float8send(kept.%1) IS DISTINCT FROM float8send(given.%2)")
                            : QString("kept.%1 IS DISTINCT FROM given.%2"))
                           .arg(names[column], place);
    }
    // A row that already holds the values is left as it is, which stores the same, and costs the server no new
    // version of the row and of its indexes' entries.
    if (differences.isEmpty())
        return {};
    statement.Text = QString("UPDATE %1 AS kept SET %2 FROM unnest(%3) AS given(%4) WHERE %5 AND (%6) RETURNING 1")
                         .arg(table, changes.join(", "), arrays.join(", "), places.join(", "), terms.join(" AND "),
                              differences.join(" OR "));
    return statement;
}

QStringList SplitScript(const QString& script)
{
    QStringList statements{QString()};
    for (const QStringView token : Tokens(script)) {
        if (Is(token, u";"))
            statements << QString();
        else
            statements.last() += token;
    }
    statements.removeIf([](const QString& statement) { return statement.trimmed().isEmpty(); });
    return statements;
}

QString TranslateDefinition(Engine engine, const QString& statement)
{
    if (engine != Engine::SQLite)
        return statement;
    const std::vector<QStringView> tokens = Tokens(statement);
    const std::vector<QStringView> words = Words(tokens);
    if (words.size() < 2 || !Is(words[0], u"CREATE"))
        return statement;
    if (Is(words[1], u"VIEW"))
        return SQLiteView(tokens);
    // SQLite's collations come from the program.
    if (Is(words[1], u"COLLATION"))
        return {};
    if (!Is(words[1], u"TABLE"))
        return statement;

    // The columns are the pieces between the commas of the outer parentheses.
    QString text;
    std::vector<QStringView> column;
    int depth = 0;
    for (const QStringView token : tokens) {
        const bool opens = Is(token, u"("), closes = Is(token, u")");
        if (depth == 1 && (closes || Is(token, u","))) {
            text += SQLiteColumn(column);
            text += token;
            column.clear();
            depth -= closes;
            continue;
        }
        depth += opens - closes;
        if (depth > 1 || (depth == 1 && !opens))
            column.push_back(token);
        else
            text += token;
    }
    return text;
}

} // namespace pelorin
