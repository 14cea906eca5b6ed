#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The record of a student's desirable characteristics (PP4) in its three forms: the primary years from the fourth
/// class on in three columns, all six primary years, and the secondary years by term.
enum class CharacterForm { Primary, Secondary, Primary6 };

struct CharacterParams {
    bool ByPerson = true;
    int PersonID = -1;
    /// One student: their highest curriculum, or the one chosen.
    bool HighestCurriculum = true;
    int CurriculumID = 0;
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
    /// The curriculum of the class chosen for a room.
    int ClassCurriculumID = 0;
    /// Only the results before the year (and, by term, up to its term).
    bool UpToYear = false;
    int Year = 0;
    int TermID = 0;
    QDate IssueDate;
    bool SchoolEmblem = false;
};

const ParamsFrame& ParamsPP4();
CharacterParams ReadCharacterParams(const ParamChoices& choices);

/// One A4 page for each student of the curriculum: the one chosen, or the room's in its order. Each year column (and
/// term) gives each characteristic the level most of its results have, and sums the eight up by the school's rule,
/// "Mode" or the criterion; the student's level is the one most columns reach.
Pages CharacterRecord(const CharacterParams& params, Connection& db, CharacterForm form);

} // namespace pelorin
