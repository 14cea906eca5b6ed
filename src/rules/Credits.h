#pragma once

#include <QString>
#include <map>

namespace pelorin {

/// What one result weighs in the credit sums: its subject's credits; up to curriculum 1 (primary), a subject without
/// credits weighs its hours / 40, as primary subjects are stored.
double ResultWeight(int curriculum, double credits, double hours);

/// One result as the credit sums see it.
struct CreditRow {
    int Area = 0;
    int Type = 0;
    double Weight = 0;
    double Points = 0;
    bool Studied = false;
    bool Earned = false;
    bool CountsForGpa = false;
};

/// Credits studied and earned, and grade averages, by learning area (0 stands for all areas). Weights are kept in
/// whole ten-thousandths and points in whole hundredths, so that equal sums compare equal and an average is cut,
/// never rounded: 5.75 / 2.5 is 2.30, not 2.29.
class CreditSums {
public:
    void Add(const CreditRow& row);
    /// Whether any result was added: a record without one has no averages at all, not averages of 0.
    bool Counted() const { return !Areas_.empty(); }

    double Studied(int area = 0) const { return Ten(At(area).Studied); }
    double Earned(int area = 0) const { return Ten(At(area).Earned); }
    double StudiedOfType(int type) const;
    double EarnedOfType(int type) const;
    /// "0.00" without weight.
    QString Gpa(int area = 0) const;
    /// The average in hundredths, 0 without weight.
    long long GpaHundredths(int area = 0) const;

private:
    struct Sum {
        long long Studied = 0, Earned = 0, GpaWeight = 0, GpaPoints = 0;
    };
    static double Ten(long long tenThousandths) { return double(tenThousandths) / 10000; }
    Sum At(int area) const;

    std::map<int, Sum> Areas_;
    std::map<int, Sum> Types_;
};

/// An average of grade points over weights, both in the whole units of the sums (points in hundredths times
/// weight, and weight), cut to hundredths: 0 without weight.
long long CutAverage(long long weightedPoints, long long weight);

/// Hundredths written with two decimals, as a GPA prints: 345 is "3.45", 300 is "3.00".
QString HundredthsText(long long hundredths);

/// A share of an average, written with two decimals cut: 0.7 of 3.50 is "2.45", 0.8 of 3.47 is "2.77".
QString CutHundredths(double value);

} // namespace pelorin
