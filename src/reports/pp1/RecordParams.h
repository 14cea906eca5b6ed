#pragma once

#include "reports/framework/CommonFrames.h"
#include "reports/framework/Params.h"
#include "reports/framework/SchoolHeading.h"

#include <QDate>

namespace pelorin {

/// The record book's frame: one student or a room, the range of years, front or back, and the print options.
const ParamsFrame& ParamsPP1();

/// What the record book's reports take from its frame.
struct PP1Params : StudentOrRoom {
    enum class Years { All, UpTo, From };
    enum class ONet { Weight8020, Weight7030, Weight5050, Hidden, SubjectDash, ResultDash, BlankScores };

    /// The student's highest curriculum, else CurriculumID.
    bool HighestCurriculum = true;
    int CurriculumID = 0;
    Years Range = Years::All;
    int Year = 0;
    int TermID = 0;
    bool Genuine = false;
    bool NewColumnPerYear = true;
    QDate IssueDate;
    bool PrintDate = true;
    bool Primary46 = false;
    bool Picture = false;
    bool DirectorNames = false;
    bool PrimaryGpa = false;
    bool ClassAfterYear = true;
    bool DuplicateNote = false;
    bool AtSchoolOnly = false;
    /// The back page with the national tests; on the front it prints the signature in place of the summary.
    bool ONetForm = true;
    ONet Scores = ONet::BlankScores;
    bool ArtSchool = false;
};

PP1Params ReadPP1Params(const ParamChoices& choices);

} // namespace pelorin
