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

} // namespace pelorin
