/*
 * Turns dates into day-first text with the Buddhist year and back. ShowDate and ReadDate both go
 * through a replaceable function held in a static, so UseDateText affects every later call to
 * either.
 */
#include "platform/widgets/DateEntry.h"

#include <QRegularExpression>

namespace pelorin {
namespace {

constexpr int BuddhistEra = 543;

QString PlainShow(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString("%1/%2/%3")
        .arg(date.day(), 2, 10, QChar('0'))
        .arg(date.month(), 2, 10, QChar('0'))
        .arg(date.year() + BuddhistEra);
}

DateEntry PlainRead(const QString& text)
{
    // A mask's separators alone are no date.
    static const QRegularExpression separators(R"([\s/.-])");
    if (QString(text).remove(separators).isEmpty())
        return {};
    static const QRegularExpression pattern(R"(^\s*(\d{1,2})\s*[/.-]\s*(\d{1,2})\s*[/.-]\s*(\d{4})\s*$)");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {.Problem = QString("\"%1\" ไม่ใช่วันที่ พิมพ์เป็น วว/ดด/ปปปป เช่น 28/12/2569").arg(text.trimmed())};
    // 28/12/2569 gives 28 December 2026, since 2569 - 543 = 2026. 30/02/2569 fits the pattern too,
    // but makes an invalid QDate and ends in the calendar message.
    const QDate date(match.captured(3).toInt() - BuddhistEra, match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return {.Problem = QString("ไม่มีวันที่ %1 ในปฏิทิน").arg(text.trimmed())};
    return {.Date = date};
}

std::function<QString(const QDate&)>& Shower()
{
    static std::function<QString(const QDate&)> show = PlainShow;
    return show;
}

std::function<DateEntry(const QString&)>& Reader()
{
    static std::function<DateEntry(const QString&)> read = PlainRead;
    return read;
}

} // namespace

QString ShowDate(const QDate& date)
{
    return Shower()(date);
}

DateEntry ReadDate(const QString& text)
{
    return Reader()(text);
}

void UseDateText(std::function<QString(const QDate&)> show, std::function<DateEntry(const QString&)> read)
{
    // Each half falls back on its own: an empty `show` restores PlainShow even when `read` is
    // given.
    Shower() = show ? std::move(show) : PlainShow;
    Reader() = read ? std::move(read) : PlainRead;
}

} // namespace pelorin
