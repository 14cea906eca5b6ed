#include "platform/data/TableSource.h"

#include "platform/data/Connection.h"

#include <QScopeGuard>

namespace pelorin {

bool TableSource::Has(const QString& table)
{
    const QStringList tables = Tables();
    return std::ranges::any_of(tables, [&](const QString& each) { return SameName(each, table); });
}

QString TableSource::StoredName(const QString& table)
{
    for (const QString& each : Tables())
        if (SameName(each, table))
            return each;
    throw Error("ไม่พบตาราง " + table + " ในฐานข้อมูลที่อ่าน");
}

Records TableSource::ReadAll(const QString& table)
{
    Records rows;
    Scan(table, [&](const Record& row) { rows.push_back(row); });
    return rows;
}

namespace {

/// Stops a scan after its first row.
struct FirstRowRead {};

} // namespace

Record TableSource::FirstRow(const QString& table)
{
    Record first;
    try {
        Scan(table, [&](const Record& row) {
            first = row;
            throw FirstRowRead();
        });
    } catch (const FirstRowRead&) {
        // The first row was all that was wanted.
    }
    return first;
}

ConnectionTables::ConnectionTables(Connection& connection) : Connection_(connection) {}

ConnectionTables::~ConnectionTables() = default;

Connection& ConnectionTables::Current()
{
    if (Depth_ == 0)
        return Connection_;
    while (Nested_.size() < size_t(Depth_))
        Nested_.push_back(std::make_unique<Connection>(Connection_.Settings()));
    return *Nested_[size_t(Depth_) - 1];
}

QStringList ConnectionTables::Tables()
{
    if (!Tables_) {
        const QString sql = Connection_.Provider() == Engine::SQLite
                                ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"
                                : "SELECT table_name FROM information_schema.tables "
                                  "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'";
        QStringList names;
        for (const Record& row : Connection_.Select(sql))
            names << row.Values().front().AsString();
        Tables_ = names;
    }
    return *Tables_;
}

// The table's name is one of the stored names, never a text from outside.
qint64 ConnectionTables::Count(const QString& table)
{
    return Current().Scalar("SELECT COUNT(*) FROM " + StoredName(table)).AsInt64();
}

void ConnectionTables::Scan(const QString& table, const std::function<void(const Record&)>& row)
{
    const QString sql = "SELECT * FROM " + StoredName(table);
    Connection& connection = Current();
    ++Depth_;
    const auto outer = qScopeGuard([this] { --Depth_; });
    connection.Scan(sql, {}, row);
}

} // namespace pelorin
