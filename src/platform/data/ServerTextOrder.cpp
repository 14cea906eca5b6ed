// What a server database must have for its texts to go in the order that they go in on SQLite.

#include "platform/data/Session.h"
#include "platform/data/ThaiCollation.h"

namespace pelorin {
namespace {

/// Whether a database's own collation orders texts by their code points, as SQLite orders them without a collation
/// of its own: libc's C, POSIX and C.UTF-8, and those of the provider built into the server. An ICU collation
/// never does.
bool OrdersByCodePoint(const QString& provider, const QString& collation)
{
    if (provider == "b")
        return true;
    if (provider == "i")
        return false;
    const QString name = collation.toUpper();
    return name == "C" || name == "POSIX" || name == "C.UTF-8" || name == "C.UTF8";
}

QString Quoted(const char* name)
{
    return QString("\"%1\"").arg(name);
}

} // namespace

void Connection::Session::PrepareTextOrder()
{
    // Read through the row's JSON, the columns are there on every version: the provider came with PostgreSQL 15,
    // and its ICU locale was renamed in 17.
    const Records found = Fetch({"SELECT datcollate AS Sorting, to_jsonb(d) ->> 'datlocprovider' AS Provider, "
                                 "COALESCE(to_jsonb(d) ->> 'daticulocale', to_jsonb(d) ->> 'datlocale') AS Locale "
                                 "FROM pg_database d WHERE datname = current_database()",
                                 {}})
                              .Rows;
    if (found.empty())
        throw DatabaseError(QString("ไม่พบฐานข้อมูล %1 ในรายการฐานข้อมูลของเซิร์ฟเวอร์").arg(Where_));
    const Record& database = found.front();
    const QString provider = database["Provider"].AsString();
    if (!OrdersByCodePoint(provider, database["Sorting"].AsString())) {
        const QString collation =
            provider == "i" ? "ICU " + database["Locale"].AsString() : database["Sorting"].AsString();
        // Every ORDER BY, MIN and comparison of texts that names no collation would follow it, unlike SQLite.
        throw DatabaseError(
            QString("ฐานข้อมูล %1 เรียงข้อความตามภาษา (%2) ไม่ใช่ตามรหัสตัวอักษรอย่าง SQLite รายงานและรายชื่อจะเรียงผิด "
                    "โปรแกรมจึงไม่ใช้ฐานข้อมูลนี้ ให้สร้างฐานข้อมูลใหม่ด้วย createdb -E UTF8 -T template0 --locale=C "
                    "แล้วย้ายข้อมูลมา")
                .arg(Where_, collation));
    }

    // A database made before the collation was part of its tables gets it now.
    const QString exists = QString("SELECT COUNT(*) FROM pg_collation WHERE collname = '%1' AND "
                                   "pg_collation_is_visible(oid)")
                               .arg(ServerThaiCollation);
    if (Fetch({exists, {}}).Rows.at(0).Values().at(0).AsInt() > 0)
        return;
    const QString create = QString("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = '%2')")
                               .arg(Quoted(ServerThaiCollation), ServerThaiCollation);
    try {
        Command(create);
    } catch (const DatabaseError& error) {
        // Another program that connected at the same moment may have made it first.
        if (Fetch({exists, {}}).Rows.at(0).Values().at(0).AsInt() > 0)
            return;
        throw DatabaseError(QString("ฐานข้อมูล %1 ยังไม่มีลำดับตัวอักษรไทยที่โปรแกรมใช้เรียงรายชื่อ และผู้ใช้นี้สร้างให้ไม่ได้ "
                                    "ให้ผู้ดูแลเซิร์ฟเวอร์สั่ง %2 ในฐานข้อมูลนั้น แล้วเปิดโปรแกรมอีกครั้ง: %3")
                                .arg(Where_, create, error.Message()),
                            error.Code());
    }
}

} // namespace pelorin
