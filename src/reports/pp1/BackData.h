#pragma once

#include "platform/data/Record.h"
#include "reports/pp1/RecordBack.h"
#include "reports/pp1/RecordData.h"
#include "rules/Credits.h"

#include <map>
#include <vector>

namespace pelorin {

/// A line of the activity grid: a year or term heading, or an activity with its hours and result.
struct GridLine {
    int Column = 1;
    int Row = 1;
    QString Name, Hours, Result;
    bool Heading = false;
};

struct BackStudent {
    std::vector<GridLine> Grid;
    CreditSums Sums;
    Value ONetGpa;
};

struct BackRun {
    PP1Params Params;
    BackForm Form = BackForm::General;
    int Curriculum = 0;
    bool LastClassUpTo6 = false;
    SchoolHeading School;
    QString Requirements;
    std::map<int, QString> Areas;
    Records Rows;
    std::map<int, BackStudent> Students;

    const BackStudent& Of(const Record& row) const { return StudentOf(Students, row); }
};

BackRun ReadBack(const PP1Params& params, Connection& db, BackForm form);

/// Lays the activities out into three columns of sixteen lines; lines past the third column are dropped.
std::vector<GridLine> ActivityGrid(const Records& activities, const BackRun& run, bool yearHeadings);

} // namespace pelorin
