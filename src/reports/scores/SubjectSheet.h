#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of a subject's result report: one subject of a room, every subject of a room, or one subject of a
/// study group, in a year and term, and the title of the subject's teacher.
const ParamsFrame& ParamsSubjectClassRoom();

struct SubjectSheetParams {
    int AcademicYear = 0;
    int TermID = 0;
    /// -1 while no subject is chosen; unused for every subject of a room.
    int SubjectID = -1;
    bool AllSubjects = false;
    bool ByGroup = false;
    int ClassID = 0;
    int RoomID = 0;
    int StudyGroupID = 0;
    /// "อาจารย์ประจำวิชา" rather than "ครูประจำวิชา".
    bool Lecturer = false;
};

SubjectSheetParams ReadSubjectSheetParams(const ParamChoices& choices);

/// For each subject, pages of its students in their room's order with the in-term score, the end-of-term score,
/// the total and the grade, under the subject's full scores, and the signatures after its last student.
Pages SubjectSheet(const SubjectSheetParams& params, Connection& db);

} // namespace pelorin
