#pragma once

#include <QString>
#include <map>
#include <vector>

namespace pelorin {

class Connection;

/// A student's credit sums and GPA over one curriculum, as the curriculum's graduation views count them.
struct GraduateSums {
    double CreditAll = 0;
    double CreditTrue = 0;
    QString Gpa;
};

/// The sums of the students that have results in the curriculum, read in one statement for all of them; a student
/// without one is missing from the map.
std::map<int, GraduateSums> ReadGraduateSums(Connection& db, const std::vector<int>& personIds, int curriculumId);

/// The GPA in whole hundredths written as the views write it: 340 is "3.40".
QString HundredthsText(qint64 hundredths);

} // namespace pelorin
