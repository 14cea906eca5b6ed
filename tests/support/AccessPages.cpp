#include "support/AccessPages.h"

#include <cstring>

namespace pelorin::AccessPages {
namespace {

constexpr char DataPage = 1;
constexpr char DefinitionPage = 2;

quint32 Number(const QByteArray& file, qsizetype at, int size)
{
    quint32 value = 0;
    std::memcpy(&value, file.constData() + at, size_t(size));
    return value;
}

} // namespace

QList<int> DataPagesOf(const QByteArray& file, const QString& column)
{
    const QByteArray name(reinterpret_cast<const char*>(column.utf16()), column.size() * 2);
    QList<quint32> definitions;
    for (qsizetype at = 0; at + Size <= file.size(); at += Size)
        if (file[at] == DefinitionPage && file.mid(at, Size).contains(name))
            definitions << quint32(at / Size);
    QList<int> pages;
    for (qsizetype at = 0; at + Size <= file.size(); at += Size)
        if (file[at] == DataPage && definitions.contains(Number(file, at + 4, 4)))
            pages << int(at / Size);
    return pages;
}

QList<int> RowStarts(const QByteArray& file, int page)
{
    const qsizetype at = qsizetype(page) * Size;
    QList<int> starts;
    const quint32 rows = Number(file, at + 12, 2);
    // The high bits of an entry mark a deleted row or one that lies elsewhere.
    for (quint32 row = 0; row < rows; ++row)
        starts << int(Number(file, at + 14 + 2 * row, 2) & 0x1fff);
    return starts;
}

} // namespace pelorin::AccessPages
