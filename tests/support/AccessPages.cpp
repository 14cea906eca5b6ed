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

QList<qsizetype> LongValueLinks(const QByteArray& file)
{
    QList<qsizetype> links;
    for (qsizetype at = 0; at + Size <= file.size(); at += Size)
        if (file[at] == DataPage && file.mid(at + 4, 4) == "LVAL")
            for (const int start : RowStarts(file, int(at / Size)))
                links << at + start;
    return links;
}

void LoopFirstLongChain(QByteArray& file)
{
    // A link holds the next part's page above its row's number on that page, 0 at the chain's end.
    // A part that is a whole value has no link: what stands there is its first bytes, which may point anywhere.
    const auto target = [&](quint32 link) -> qsizetype {
        const qsizetype page = qsizetype(link >> 8) * Size;
        if (page + Size > file.size() || file.mid(page + 4, 4) != "LVAL")
            return -1;
        const QList<int> starts = RowStarts(file, int(link >> 8));
        return int(link & 0xff) < starts.size() ? page + starts[int(link & 0xff)] : -1;
    };
    for (const qsizetype first : LongValueLinks(file)) {
        const quint32 second = Number(file, first, 4);
        qsizetype last = second ? target(second) : -1;
        int parts = 2;
        while (last >= 0 && Number(file, last, 4) != 0 && parts < 1000)
            last = target(Number(file, last, 4)), ++parts;
        if (last >= 0 && parts >= 3) {
            file.replace(last, 4, QByteArray(reinterpret_cast<const char*>(&second), 4));
            return;
        }
    }
}

} // namespace pelorin::AccessPages
