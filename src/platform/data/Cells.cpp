#include "platform/data/Cells.h"

#include <cstring>

namespace pelorin {
namespace {

/// Qt makes room for as many characters as the text has bytes, three times what a Thai text takes; a year's rows are
/// hundreds of thousands of texts, and the room left over goes back.
QString Decoded(const char* bytes, qsizetype size)
{
    QString text = QString::fromUtf8(bytes, size);
    if (text.capacity() > text.size())
        text.squeeze();
    return text;
}

} // namespace

QString ColumnTexts::Take(const char* bytes, qsizetype size)
{
    if (size == 0)
        return Empty();
    if (Wild_ || size > LongestPooled)
        return Decoded(bytes, size);
    ++Looked_;
    // Rows in order of their room or class repeat the text of the row before.
    if (size == Last_.size() && std::memcmp(bytes, Last_.constData(), size_t(size)) == 0)
        return LastText_;
    const auto found = Seen_.constFind(QByteArray::fromRawData(bytes, size));
    if (found != Seen_.cend()) {
        Last_ = found.key();
        LastText_ = *found;
        return LastText_;
    }
    QString text = Decoded(bytes, size);
    if (Seen_.size() >= MostPooled || (Seen_.size() >= FewPooled && Seen_.size() * 2 > Looked_)) {
        Wild_ = true;
        Seen_ = {};
    } else {
        Last_ = Seen_.insert(QByteArray(bytes, size), text).key();
        LastText_ = text;
    }
    return text;
}

QDate IsoDate(const char* text, qsizetype size)
{
    if (size != 10)
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    bool plain = text[4] == '-' && text[7] == '-';
    for (int part = 0; plain && part < 3; ++part) {
        for (int at = starts[part]; plain && at < starts[part] + lengths[part]; ++at) {
            plain = text[at] >= '0' && text[at] <= '9';
            parts[part] = parts[part] * 10 + (text[at] - '0');
        }
    }
    const QDate date = plain ? QDate(parts[0], parts[1], parts[2]) : QDate();
    // What the quick reading does not take, Qt's reading of a date decides, as it always has.
    return date.isValid() ? date : QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate);
}

} // namespace pelorin
