#include "platform/data/TableSource.h"

#include "platform/data/Connection.h"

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
    return Connection_.Scalar("SELECT COUNT(*) FROM " + StoredName(table)).AsInt64();
}

void ConnectionTables::Scan(const QString& table, const std::function<void(const Record&)>& row)
{
    Connection_.Scan("SELECT * FROM " + StoredName(table), {}, row);
}

} // namespace pelorin
