/*
 * Adds up credits and grade points in whole numbers and writes averages cut to two decimals. Each
 * added row goes into the total, its area and its type; the averages are divided out only when
 * asked for.
 */
#include "rules/Credits.h"

#include <charconv>
#include <cmath>

namespace pelorin {
namespace {

long long Whole(double value, double scale)
{
    // Rounds to the nearest unit, so a product just below a whole number does not lose one.
    return std::llround(value * scale);
}

} // namespace

double ResultWeight(int curriculum, double credits, double hours)
{
    return curriculum <= 1 && credits == 0 ? hours / 40 : credits;
}

void CreditSums::Add(const CreditRow& row)
{
    const long long weight = Whole(row.Weight, 10000);
    // Area 0 is the total, so a row needs another area or it counts twice there. The pointers hold
    // because inserting into a std::map does not move its entries.
    for (Sum* sum : {&Areas_[0], &Areas_[row.Area], &Types_[row.Type]}) {
        if (row.Studied)
            sum->Studied += weight;
        if (row.Earned)
            sum->Earned += weight;
        if (row.CountsForGpa) {
            sum->GpaWeight += weight;
            // Weight 1.5 at 3.5 points adds 15000 x 350; dividing by the weight gives 350
            // hundredths again.
            sum->GpaPoints += weight * Whole(row.Points, 100);
        }
    }
}

CreditSums::Sum CreditSums::At(int area) const
{
    // Looks up without inserting, because Counted() takes an entry in Areas_ as proof that a row
    // was added.
    const auto found = Areas_.find(area);
    return found == Areas_.end() ? Sum{} : found->second;
}

double CreditSums::StudiedOfType(int type) const
{
    const auto found = Types_.find(type);
    return found == Types_.end() ? 0 : Ten(found->second.Studied);
}

double CreditSums::EarnedOfType(int type) const
{
    const auto found = Types_.find(type);
    return found == Types_.end() ? 0 : Ten(found->second.Earned);
}

long long CreditSums::GpaHundredths(int area) const
{
    const Sum sum = At(area);
    return CutAverage(sum.GpaPoints, sum.GpaWeight);
}

QString CreditSums::Gpa(int area) const
{
    return HundredthsText(GpaHundredths(area));
}

QString CutHundredths(double value)
{
    // Rounding at the ninth decimal first absorbs the error of the product: 0.7 x 3.5 is 2.4499999999999997.
    return HundredthsText(std::llround(value * 1e9) / 10000000);
}

} // namespace pelorin

namespace pelorin {

long long CutAverage(long long weightedPoints, long long weight)
{
    return weight > 0 ? weightedPoints / weight : 0;
}

QString HundredthsText(long long hundredths)
{
    if (hundredths < 0)
        return QString("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar('0'));
    // A class's documents write tens of thousands of these: the digits are written here, where two arguments
    // cost some three thousand instructions each.
    char text[24];
    // The three characters held back are for the point and two decimals.
    char* end = std::to_chars(text, text + sizeof text - 3, hundredths / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + hundredths % 100 / 10);
    *end++ = char('0' + hundredths % 10);
    return QString::fromLatin1(text, end - text);
}

} // namespace pelorin
