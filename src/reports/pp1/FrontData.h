#pragma once

#include "platform/data/Record.h"
#include "reports/framework/TranscriptSelection.h"
#include "reports/pp1/RecordData.h"
#include "reports/pp1/RecordFront.h"
#include "rules/Credits.h"

#include <QImage>
#include <map>

namespace pelorin {

// The front page's rows and what each student's page reads besides them, read before the pages are laid out.

struct FrontStudent {
    Record History;
    QImage Photo;
    int FirstYear = 0;
    int MaxYear = 9999;
    YearTermStart Start;
    bool EarlyPrimary = false;
    /// The class of each year the student was placed here, by its name and its short name.
    std::map<int, std::pair<QString, QString>> ClassOfYear;
    CreditSums Sums;
};

struct FrontRun {
    PP1Params Params;
    FrontForm Form = FrontForm::ThreeColumns;
    int Curriculum = 0;
    SchoolHeading School;
    std::map<int, QString> Areas;
    Records Rows;
    std::map<int, FrontStudent> Students;
    RepeatedYears Repeated;

    bool Secondary() const { return Curriculum >= 2; }
    const FrontStudent& Of(const Record& row) const { return StudentOf(Students, row); }
};

FrontRun ReadFront(const PP1Params& params, Connection& db, FrontForm form);

} // namespace pelorin
