#include "platform/data/TableWriter.h"

#include "platform/data/SqliteReader.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace pelorin {
namespace {

bool SameNulls(const std::vector<bool>& nulls, const NamedValues& values)
{
    for (size_t index = 0; index < values.size(); ++index)
        if (nulls[index] != values[index].Content.IsNull())
            return false;
    return true;
}

std::vector<bool> NullsOf(const NamedValues& values)
{
    std::vector<bool> nulls;
    nulls.reserve(values.size());
    for (const NamedValue& each : values)
        nulls.push_back(each.Content.IsNull());
    return nulls;
}

} // namespace

TableWriter::TableWriter(sqlite3* link, QString table, QStringList primary, Failure fail)
    : Link_(link), Table_(std::move(table)), Primary_(std::move(primary)),
      PrimaryNames_(std::make_shared<const FieldNames>(Primary_)), Fail_(std::move(fail))
{
    // A column whose declared type names INT keeps a whole number as it is given (SQLite's integer affinity).
    const QByteArray tableName = Table_.toUtf8();
    for (const QString& name : Primary_) {
        const char* declared = nullptr;
        const bool found =
            sqlite3_table_column_metadata(Link_, "main", tableName.constData(), name.toUtf8().constData(), &declared,
                                          nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
        WholeKey_.push_back(found && declared != nullptr && QByteArray(declared).toUpper().contains("INT"));
    }
}

TableWriter::~TableWriter()
{
    for (std::vector<Kept>* kept : {&Adds_, &Finds_, &Changes_})
        for (const Kept& each : *kept)
            sqlite3_finalize(each.Query);
    sqlite3_finalize(Stored_);
}

TableWriter::Kept& TableWriter::Statement(std::vector<Kept>& kept, const NamedValues& values, bool byNulls,
                                          const std::function<QString()>& text, const std::vector<bool>& stamps)
{
    for (Kept& each : kept)
        if (NamesAre(each.Names, values) && (!byNulls || SameNulls(each.Nulls, values)) && each.Stamps == stamps)
            return each;
    const QByteArray sql = text().toUtf8();
    sqlite3_stmt* query = nullptr;
    // No text, no statement: nothing to run for those values.
    if (!sql.isEmpty()) {
        if (const int prepared = sqlite3_prepare_v2(Link_, sql.constData(), int(sql.size()), &query, nullptr);
            prepared != SQLITE_OK) {
            sqlite3_finalize(query);
            Fail_(NativeError(Link_, prepared));
        }
    }
    QStringList names;
    for (const NamedValue& each : values)
        names << each.Name;
    // A statement prepared holds NULL in each of its parameters.
    kept.push_back({names, byNulls ? NullsOf(values) : std::vector<bool>(), stamps, query,
                    std::vector<char>(size_t(query ? sqlite3_bind_parameter_count(query) : 0), true)});
    return kept.back();
}

void TableWriter::Put(Kept& kept, int index, const Value& value)
{
    // A parameter that the statement lacks is for the engine to refuse.
    const bool known = index >= 1 && size_t(index) <= kept.Nulled.size();
    if (known && kept.Nulled[size_t(index) - 1] && value.IsNull())
        return;
    if (const int bound = BindValue(kept.Query, index, value); bound != SQLITE_OK) {
        sqlite3_clear_bindings(kept.Query);
        std::ranges::fill(kept.Nulled, true);
        Fail_(NativeError(Link_, bound));
    }
    if (known)
        kept.Nulled[size_t(index) - 1] = value.IsNull();
}

int TableWriter::Bind(Kept& kept, const NamedValues& values, int first, bool byNulls)
{
    int index = first;
    for (const NamedValue& each : values) {
        // Most of a wide row's values are NULL, and mostly NULL in the row before it too.
        if (each.Content.IsNull()) {
            if (byNulls)
                continue;
            if (index >= 1 && size_t(index) <= kept.Nulled.size() && kept.Nulled[size_t(index) - 1]) {
                ++index;
                continue;
            }
        }
        Put(kept, index++, each.Content);
    }
    return index;
}

void TableWriter::Run(sqlite3_stmt* query, const std::function<void(sqlite3_stmt*)>& row)
{
    // Every run binds each of its statement's parameters anew: the old values need not be cleared.
    const auto done = qScopeGuard([query] { sqlite3_reset(query); });
    for (;;) {
        const int stepped = sqlite3_step(query);
        if (stepped == SQLITE_DONE)
            return;
        if (stepped != SQLITE_ROW) {
            Fail_(NativeError(Link_, stepped));
        }
        if (row)
            row(query);
    }
}

Record TableWriter::PrimaryOf(sqlite3_stmt* query) const
{
    std::vector<Value> values;
    for (int column = 0; query != nullptr && column < int(Primary_.size()); ++column) {
        switch (sqlite3_column_type(query, column)) {
        case SQLITE_NULL: values.emplace_back(); break;
        case SQLITE_INTEGER: values.emplace_back(qint64(sqlite3_column_int64(query, column))); break;
        case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(query, column)); break;
        default:
            values.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, column)),
                                                  sqlite3_column_bytes(query, column)));
        }
    }
    return Record(PrimaryNames_, std::move(values));
}

Record TableWriter::GivenKey(Kept& kept, const NamedValues& values) const
{
    // The statement's values come under the same names each time.
    if (kept.KeyPlaces.empty()) {
        for (const QString& name : Primary_) {
            const auto given = std::ranges::find_if(
                values, [&](const NamedValue& each) { return SameText(each.Name, name) || SameName(each.Name, name); });
            kept.KeyPlaces.push_back(given == values.end() ? -1 : int(given - values.begin()));
        }
    }
    std::vector<Value> key;
    key.reserve(size_t(Primary_.size()));
    for (size_t column = 0; column < kept.KeyPlaces.size(); ++column) {
        const int place = kept.KeyPlaces[column];
        if (place < 0 || values[size_t(place)].Content.Type() != Value::Kind::Integer || !WholeKey_[column])
            return {};
        key.push_back(values[size_t(place)].Content);
    }
    return Record(PrimaryNames_, std::move(key));
}

Record TableWriter::Add(const NamedValues& values)
{
    Kept& kept = Statement(Adds_, values, false, [&] {
        QStringList names, marks;
        for (const NamedValue& each : values) {
            names << each.Name;
            marks << "?";
        }
        const QString content = names.isEmpty() ? QString("DEFAULT VALUES")
                                                : QString("(%1) VALUES (%2)").arg(names.join(", "), marks.join(", "));
        return QString("INSERT INTO %1 %2").arg(Table_, content);
    });
    Bind(kept, values, 1, false);
    Run(kept.Query);
    // Read back by the row's number rather than returned: SQLite makes a RETURNING clause a trigger, whose
    // statement journal costs each row several pages written.
    Record stored = PrimaryOf(nullptr);
    if (Primary_.isEmpty())
        return stored;
    // A key given whole, in whole numbers that its columns keep as they are, is the key as stored.
    if (Record given = GivenKey(kept, values); !given.IsBlank())
        return given;
    if (!Stored_) {
        const QByteArray sql = QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(Primary_.join(", "), Table_).toUtf8();
        if (const int prepared = sqlite3_prepare_v2(Link_, sql.constData(), int(sql.size()), &Stored_, nullptr);
            prepared != SQLITE_OK)
            Fail_(NativeError(Link_, prepared));
    }
    if (const int bound = sqlite3_bind_int64(Stored_, 1, sqlite3_last_insert_rowid(Link_)); bound != SQLITE_OK)
        Fail_(NativeError(Link_, bound));
    Run(Stored_, [&](sqlite3_stmt* row) { stored = PrimaryOf(row); });
    return stored;
}

Record TableWriter::Find(const NamedValues& key)
{
    Kept& kept = Statement(Finds_, key, true, [&] {
        QStringList terms;
        for (const NamedValue& each : key)
            terms << each.Name + (each.Content.IsNull() ? " IS NULL" : " = ?");
        return QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
            .arg(Primary_.join(", "), Table_, terms.join(" AND "));
    });
    Bind(kept, key, 1, true);
    Record found;
    Run(kept.Query, [&](sqlite3_stmt* row) { found = PrimaryOf(row); });
    return found;
}

int TableWriter::Change(const NamedValues& values, const Record& primary, const QStringList& stamps)
{
    // The row keeps its own key: the values of its primary key's columns are left out.
    const auto isPrimary = [&](const NamedValue& each) {
        return std::ranges::any_of(Primary_, [&](const QString& name) {
            return name.size() == each.Name.size() && SameName(name, each.Name);
        });
    };
    // Which values are stamps, for the statement that compares the others.
    std::vector<bool> stamped;
    if (!stamps.isEmpty())
        for (const NamedValue& each : values)
            stamped.push_back(IsStamp(stamps, each.Name));
    Kept& kept = Statement(
        Changes_, values, false,
        [&] {
            // A row that holds those values already is left as it is: written again, each of its indexes would have its
            // entry taken out and put back. A value is the same as the stored one when the column, comparing them by
            // its own affinity as it would convert it, finds them the same byte for byte.
            QStringList changes, differs, terms;
            for (const NamedValue& each : values) {
                if (isPrimary(each))
                    continue;
                const QString parameter = "?" + QString::number(changes.size() + 1);
                changes << each.Name + " = " + parameter;
                if (!IsStamp(stamps, each.Name))
                    differs << each.Name + " COLLATE BINARY IS NOT " + parameter;
            }
            for (const QString& name : Primary_)
                terms << name + " = ?" + QString::number(changes.size() + terms.size() + 1);
            // Stamps alone change nothing.
            return differs.isEmpty() ? QString()
                                     : QString("UPDATE %1 SET %2 WHERE %3 AND (%4)")
                                           .arg(Table_, changes.join(", "), terms.join(" AND "), differs.join(" OR "));
        },
        stamped);
    // Which of the values are left out, worked out once for the statement.
    std::vector<bool>& leftOut = kept.Nulls;
    if (leftOut.empty())
        for (const NamedValue& each : values)
            leftOut.push_back(isPrimary(each));
    sqlite3_stmt* query = kept.Query;
    if (query == nullptr)
        return 0;
    int index = 1;
    for (size_t at = 0; at < values.size(); ++at)
        if (!leftOut[at])
            Put(kept, index++, values[at].Content);
    for (const Value& value : primary.Values())
        Put(kept, index++, value);
    Run(query);
    return sqlite3_changes(Link_);
}

} // namespace pelorin
