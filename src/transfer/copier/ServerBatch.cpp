#include "transfer/copier/ServerBatch.h"

#include "platform/data/Connection.h"

namespace pelorin {
namespace {

constexpr size_t RowsAStatement = 1000;

QStringList NamesOf(const NamedValues& values)
{
    QStringList names;
    for (const NamedValue& each : values)
        names << each.Name;
    return names;
}

QString KeyText(const Record& key)
{
    QString text;
    for (const Value& value : key.Values())
        text += value.AsString() + QChar(0x1f);
    return text;
}

bool SameNames(const NamedValues& a, const NamedValues& b)
{
    return std::ranges::equal(a, b, [](const NamedValue& x, const NamedValue& y) { return x.Name == y.Name; });
}

/// Whether two changes set the same columns, and the same of them as stamps.
bool SameSet(const ServerBatch::Row& a, const ServerBatch::Row& b)
{
    return a.Stamps == b.Stamps &&
           std::ranges::equal(a.Set, b.Set, [&](size_t x, size_t y) { return a.Values[x].Name == b.Values[y].Name; });
}

} // namespace

ServerBatch::ServerBatch(Connection& db, Alone alone, Unchanged unchanged)
    : Db_(db), Alone_(std::move(alone)), Unchanged_(std::move(unchanged))
{
}

void ServerBatch::Add(Row row)
{
    Adds_.push_back(std::move(row));
}

void ServerBatch::Change(Row row)
{
    const QStringList primary = row.Primary.Names();
    for (size_t place = 0; place < row.Values.size(); ++place)
        if (!std::ranges::any_of(primary, [&](const QString& name) { return SameName(name, row.Values[place].Name); }))
            row.Set.push_back(place);
    // The row keeps its own key; with nothing else to set, or only stamps, there is nothing to write.
    if (std::ranges::all_of(row.Set, [&](size_t place) { return IsStamp(row.Stamps, row.Values[place].Name); })) {
        Unchanged_(1, row.Table);
        return;
    }
    const QString key = KeyText(row.Primary);
    if (!Changes_.empty() &&
        (Changes_.front().Table != row.Table || !SameSet(Changes_.front(), row) || Changing_.contains(key)))
        WriteChanged();
    Changing_.insert(key);
    Changes_.push_back(std::move(row));
    if (Changes_.size() >= RowsAStatement)
        WriteChanged();
}

void ServerBatch::WriteChanged()
{
    // Taken out first: a line logged for a refused row asks for the changes again.
    const std::vector<Row> rows = std::exchange(Changes_, {});
    Changing_.clear();
    if (!rows.empty())
        Write(rows, true);
}

void ServerBatch::Drop()
{
    Adds_.clear();
    Changes_.clear();
    Changing_.clear();
}

void ServerBatch::WriteAdded()
{
    const std::vector<Row> rows = std::exchange(Adds_, {});
    // Rows of one table and one set of columns go in one statement.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first + 1;
        while (end < rows.size() && rows[end].Table == rows[first].Table &&
               SameNames(rows[end].Values, rows[first].Values))
            ++end;
        Write(std::span(rows).subspan(first, end - first), false);
        first = end;
    }
}

void ServerBatch::Write(std::span<const Row> rows, bool change)
{
    if (rows.size() == 1) {
        Alone_(rows.front());
        return;
    }
    const QString& table = rows.front().Table;
    int changed = 0;
    try {
        Db_.Transaction([&] {
            // The server checks each row's references with queries of its own, which the session's planning would
            // plan anew for every row; until the transaction ends they are planned once, as the server would.
            Db_.Scalar("SELECT set_config('plan_cache_mode', 'auto', TRUE)");
            std::vector<std::vector<Value>> values;
            values.reserve(rows.size());
            if (!change) {
                if (rows.front().Values.empty()) {
                    for (size_t count = 0; count < rows.size(); ++count)
                        Db_.Execute(QString("INSERT INTO %1 DEFAULT VALUES").arg(table));
                    return;
                }
                for (const Row& row : rows) {
                    std::vector<Value>& each = values.emplace_back();
                    each.reserve(row.Values.size());
                    for (const NamedValue& value : row.Values)
                        each.push_back(value.Content);
                }
                Db_.InsertRows(table, NamesOf(rows.front().Values), values);
                return;
            }
            for (const Row& row : rows) {
                std::vector<Value>& each = values.emplace_back(row.Primary.Values());
                for (const size_t place : row.Set)
                    each.push_back(row.Values[place].Content);
            }
            QStringList set;
            for (const size_t place : rows.front().Set)
                set << rows.front().Values[place].Name;
            changed = Db_.ChangeByKey(table, set, values, rows.front().Stamps);
        });
    } catch (const DatabaseError&) {
        // The server says what it refused, not which row: halves, until each row refused stands alone.
        const size_t half = rows.size() / 2;
        Write(rows.first(half), change);
        Write(rows.subspan(half), change);
        return;
    }
    // The rows that the statement found holding their values, and left.
    if (change && size_t(changed) < rows.size())
        Unchanged_(int(rows.size()) - changed, table);
}

} // namespace pelorin
