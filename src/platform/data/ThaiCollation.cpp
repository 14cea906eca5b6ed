#include "platform/data/ThaiCollation.h"

#include "platform/data/Connection.h"
#include "platform/data/SqliteReader.h"

#include <QCollator>
#include <sqlite3.h>

namespace pelorin {
namespace {

int Compare(void* collator, int leftBytes, const void* left, int rightBytes, const void* right)
{
    // SQLite hands the texts over in UTF-16 of the machine's byte order, as QString keeps them.
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    const int order = static_cast<const QCollator*>(collator)->compare(a, b);
    return order != 0 ? order : a.compare(b);
}

void Forget(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

} // namespace

void AddThaiCollation(QSqlDatabase& database)
{
    sqlite3* link = NativeLink(database);
    if (link == nullptr)
        throw DatabaseError("ตั้งลำดับตัวอักษรไทยให้ฐานข้อมูลไม่ได้");
    AddThaiCollation(link);
}

void AddThaiCollation(sqlite3* link)
{
    // A link belongs to one thread, and so does its collator.
    auto* collator = new QCollator(QLocale(QLocale::Thai, QLocale::Thailand));
    if (sqlite3_create_collation_v2(link, "Thai", SQLITE_UTF16, collator, Compare, Forget) != SQLITE_OK) {
        delete collator;
        throw DatabaseError(QString("ตั้งลำดับตัวอักษรไทยให้ฐานข้อมูลไม่ได้ (%1)").arg(sqlite3_errmsg(link)));
    }
}

} // namespace pelorin
