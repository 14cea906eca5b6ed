#pragma once

#include "platform/data/Record.h"
#include "platform/print/Page.h"
#include "reports/framework/TranscriptSelection.h"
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
    /// The grid's rows it takes: a name too long for its cell goes on onto the row below.
    int Rows = 1;
    /// From 0: the back's own grid, then the sheets that continue it.
    int Sheet = 0;
};

/// An activity's name in its cell of the grid: its face, and the cell's width in millimetres.
struct GridNameCell {
    Font Face{"EucrosiaUPC", 10};
    double Width = 0;
};
GridNameCell GridName();

struct BackStudent {
    std::vector<GridLine> Grid;
    /// The back and the sheets that continue its grid; those name the student, which the back does not.
    int Sheets = 1;
    QString Name;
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
    /// A repeated class's earlier years, outside the sums, whose headings are marked.
    RepeatedYears Repeated;

    const BackStudent& Of(const Record& row) const { return StudentOf(Students, row); }
};

BackRun ReadBack(const PP1Params& params, Connection& db, BackForm form);

/// Lays the activities out into three columns of sixteen rows; an activity whose name takes two lines of its cell
/// takes two rows, both in one column (and so on). Lines that the back's three columns cannot hold go on onto
/// further sheets of the grid alone.
std::vector<GridLine> ActivityGrid(const Records& activities, const BackRun& run, bool yearHeadings);

} // namespace pelorin
