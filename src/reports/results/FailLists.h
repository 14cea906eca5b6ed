#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

#include <QDate>

namespace pelorin {

/// The failure lists of ordinary subjects (grade 0 and the two incomplete results) or of activities not passed.
enum class FailKind { Subjects, Activities };

/// The frame of both failure lists: by class, by subject, over a range of years, or per student.
const ParamsFrame& ParamsFailSubject();

struct FailParams : RoomTermParams {
    /// The subject chosen by code, -1 for none; ignored when every subject is asked for.
    int SubjectID = -1;
    bool AllSubjects = false;
    int StartYear = 0;
    int EndYear = 0;
    /// Students who left are listed too; otherwise only those placed in the current academic year.
    bool AllStudents = false;
    int CurrentYear = 0;
    /// The date under the director's signature.
    QDate Date;
    /// One student (PersonID, -1 for none) rather than a room.
    bool OnePerson = true;
    int PersonID = -1;
};

FailParams ReadFailParams(const ParamChoices& choices);

/// One class in a term, ordered by room and code.
Pages FailByClass(const FailParams& params, Connection& db, FailKind kind);
/// One subject, or every subject, of a class in a term, a group per subject.
Pages FailBySubject(const FailParams& params, Connection& db, FailKind kind);
/// Every class over a range of years, ordered by class, room and code.
Pages FailByYear(const FailParams& params, Connection& db, FailKind kind);
/// A page group per student, with that student's failing results of every year.
Pages FailByPerson(const FailParams& params, Connection& db, FailKind kind);

} // namespace pelorin
