#pragma once

#include "reports/framework/Params.h"

namespace pelorin {

// The frames that reports of several modules share, with the values their reports take.

/// No controls: for the reports that take no choice.
const ParamsFrame& ParamsBlank();

/// A year and a class level.
const ParamsFrame& ParamsClass();

/// What the frames of a year and one list hand their reports; the list the frame has not gives 0.
struct YearListParams {
    int AcademicYear = 0;
    int CurriculumID = 0;
    int ClassID = 0;
};

/// The year and the class of ParamsClass.
YearListParams ReadClassParams(const ParamChoices& choices);

/// A year, a class level and a term.
const ParamsFrame& ParamsClassTerm();

struct ClassTermParams {
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    int CurriculumID = 0;
    QString ClassName;
};

ClassTermParams ReadClassTermParams(const ParamChoices& choices);

/// A room of the class as well: what the frames of a room's lists in a term hand their reports.
struct RoomTermParams : ClassTermParams {
    int RoomID = 0;
};

/// The year, term, class and room of a frame that names them as ParamsClassTerm does, and the room EditRoom.
RoomTermParams ReadRoomTermParams(const ParamChoices& choices);

/// Whom a frame of one student or a room prints: the student (PersonID, -1 for none), else every student of the
/// room of the year.
struct StudentOrRoom {
    bool ByPerson = true;
    int PersonID = -1;
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
};

/// The choice as such a frame names it: EditPrintRoom, EditPerson, the year of the control `year`, EditClass and
/// EditRoom.
StudentOrRoom ReadStudentOrRoom(const ParamChoices& choices, const QString& year = "EditAcademicYear");

/// What the frames of one student or a room hand their reports.
struct StudentPickParams : StudentOrRoom {
    /// The chosen class's curriculum.
    int CurriculumID = 0;
};

} // namespace pelorin
