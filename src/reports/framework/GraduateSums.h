#pragma once

#include "rules/Credits.h"

#include <QString>
#include <map>
#include <vector>

namespace pelorin {

class Connection;
class ParamChoices;

/// A student's credit sums, GPA and activities over one curriculum, as the curriculum's graduation views count them.
struct GraduateSums {
    double CreditAll = 0;
    double CreditTrue = 0;
    QString Gpa;
    int ActivityAll = 0;
    int ActivityTrue = 0;
};

/// Which of the sums to read: all of them, or the GPA alone (the others then read 0).
enum class GraduateSumsRead { All, GpaAlone };

/// The sums of the students that have results in the curriculum, read in one statement for all of them; a student
/// without one is missing from the map.
std::map<int, GraduateSums> ReadGraduateSums(Connection& db, const std::vector<int>& personIds, int curriculumId,
                                             GraduateSumsRead read = GraduateSumsRead::All);

/// A frame that prints the graduates of one approval date (EditDate) and curriculum (EditCurriculumID) starts on a
/// date that has some: the date shown when graduates of the curriculum were approved on it, else the last date that
/// any were; a curriculum without graduates keeps the date shown.
void ChooseGraduatesDate(ParamChoices& choices, Connection& db);

} // namespace pelorin
