/*
 * Checks a citizen number by its length, digits and check digit, and splits one into printed
 * groups without checking it.
 */
#include "rules/CitizenId.h"

#include <QStringList>

namespace pelorin {

bool CheckCitizenID(const QString& text)
{
    constexpr int Length = 13;
    if (text == QString(Length, u' '))
        return true;
    if (text.size() != Length)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;

    // Weights 13 down to 2 over the first twelve digits.
    int sum = 0;
    for (int i = 0; i < Length - 1; ++i)
        sum += (text[i].unicode() - u'0') * (Length - i);
    // The outer remainder folds 10 and 11 to 0 and 1: 123456789012 sums to 352, which leaves 0, so
    // the check digit is 1.
    return text[Length - 1].unicode() - u'0' == (11 - sum % 11) % 10;
}

QString CitizenIdText(const QString& pid, QChar separator)
{
    if (pid.size() != 13)
        return pid;
    return QStringList{pid.mid(0, 1), pid.mid(1, 4), pid.mid(5, 5), pid.mid(10, 2), pid.mid(12, 1)}.join(separator);
}

} // namespace pelorin
