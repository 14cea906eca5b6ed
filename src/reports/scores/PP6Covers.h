#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of the record's covers: a room of a year, the photographs and their frame, the emblem, the cover,
/// and the teacher named on the outer cover with the title.
const ParamsFrame& ParamsPP6();

struct PP6Params {
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
    bool Photos = false;
    bool PhotoFrame = true;
    /// The school's own emblem rather than the state's.
    bool SchoolEmblem = false;
    /// -1 for none.
    int TeacherID = -1;
    /// "อาจารย์ที่ปรึกษา" rather than "ครูประจำชั้น".
    bool Consultant = false;
};

PP6Params ReadPP6Params(const ParamChoices& choices);

enum class PP6Cover { Inner, Outer };

/// A page for each student of the room in the room's order: inside, the student's personal and family details and
/// address; outside, the record's title with the emblem, the photograph, the school, the student and the teacher,
/// numbered from 1.
Pages PP6Covers(const PP6Params& params, Connection& db, PP6Cover cover);

} // namespace pelorin
