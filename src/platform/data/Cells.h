#pragma once

// Reaching an engine's own link, and turning the bytes of its cells into values, for the readers that go past Qt's
// drivers. Private to Connection.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

namespace pelorin {

/// The engine's own link under a Qt connection, whose driver names its type `typeName`; null under any other.
template <typename Link>
Link* DriverLink(const QSqlDatabase& database, const char* typeName)
{
    const QVariant handle = database.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), typeName) == 0
               ? *static_cast<Link* const*>(handle.constData())
               : nullptr;
}

/// The texts met in one column of a read, so that a text that comes again is kept once and shared by its rows. A
/// column of names that hardly repeat, or of long texts, is let go soon and costs no more than a lookup of its first
/// rows.
class ColumnTexts {
public:
    /// The text of `size` bytes of UTF-8.
    QString Take(const char* bytes, qsizetype size);

    /// Empty, but not null: as a stored empty text has always come.
    static QString Empty() { return QString(reinterpret_cast<const QChar*>(u""), 0); }

private:
    static constexpr qsizetype LongestPooled = 96;
    static constexpr qsizetype FewPooled = 256;
    static constexpr qsizetype MostPooled = 4096;

    QHash<QByteArray, QString> Seen_;
    QByteArray Last_;
    QString LastText_;
    qsizetype Looked_ = 0;
    bool Wild_ = false;
};

/// A date of ten characters, YYYY-MM-DD as both engines write one; the invalid date for any other text.
QDate IsoDate(const char* text, qsizetype size);

} // namespace pelorin
