#include "platform/data/ThaiCollation.h"

#include "platform/data/Connection.h"
#include "platform/data/SqliteReader.h"

#include <QCollator>
#include <algorithm>
#include <sqlite3.h>

namespace pelorin {
namespace {

/// The order of the code points, as UTF-8's bytes give it: a letter beyond U+FFFF, two UTF-16 units from U+D800
/// on, comes after U+E000 to U+FFFF, which UTF-16's own order of units would put after it.
int CodePointOrder(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        char32_t x = a[at].unicode(), y = b[at].unicode();
        if (x == y)
            continue;
        if (x >= 0xD800 && y >= 0xD800) {
            x = x >= 0xE000 ? x - 0x800 : x + 0x2000;
            y = y >= 0xE000 ? y - 0x800 : y + 0x2000;
        }
        return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Order(const QCollator& collator, QStringView a, QStringView b)
{
    const int order = collator.compare(a, b);
    return order != 0 ? order : CodePointOrder(a, b);
}

int Compare(void* collator, int leftBytes, const void* left, int rightBytes, const void* right)
{
    // SQLite hands the texts over in UTF-16 of the machine's byte order, as QString keeps them.
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    return Order(*static_cast<const QCollator*>(collator), a, b);
}

/// Blanks and punctuation count, as in the server's collation: a list of names goes by the first name, then the
/// last ("สม ใจดี" before "สมชาย"), and "ม.4 ทั่วไป" stays with the other rooms of ม.4.
QCollator NewThaiCollator()
{
    QCollator collator(QLocale(QLocale::Thai, QLocale::Thailand));
    collator.setIgnorePunctuation(false);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    return collator;
}

const QCollator& ThaiCollator()
{
    // A collator belongs to one thread.
    static thread_local const QCollator collator = NewThaiCollator();
    return collator;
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
    auto* collator = new QCollator(NewThaiCollator());
    if (sqlite3_create_collation_v2(link, "Thai", SQLITE_UTF16, collator, Compare, Forget) != SQLITE_OK) {
        delete collator;
        throw DatabaseError(QString("ตั้งลำดับตัวอักษรไทยให้ฐานข้อมูลไม่ได้ (%1)").arg(sqlite3_errmsg(link)));
    }
}

int CompareThai(QStringView a, QStringView b)
{
    return Order(ThaiCollator(), a, b);
}

} // namespace pelorin
