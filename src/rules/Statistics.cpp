/*
 * Formats means, percentages and percentile ranks as texts, cutting the first and last to length
 * but rounding the percentage.
 */
#include "rules/Statistics.h"

namespace pelorin {

QString MeanText(double sum, int count)
{
    return count > 0 ? QString::number(sum / count, 'g', 15).left(4) : QString();
}

QString PercentText(int part, int whole)
{
    return whole > 0 ? QString::number(part * 100.0 / whole, 'f', 3) : QString();
}

QString PercentileText(double rank)
{
    QString text = QString::number(rank, 'f', 11);
    // One integer digit puts the point at index 1, so a single zero is enough.
    if (text.indexOf('.') < 2)
        text.prepend('0');
    text.chop(9);
    return text;
}

} // namespace pelorin
