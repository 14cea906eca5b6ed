#pragma once

#include "assessment/ScoreSetup.h"
#include "platform/print/Report.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of a subject's record: a subject of a year and term, taught to a class room or to a study group, and
/// the title of its teacher; 2305 prints the scores or their summary.
const ParamsFrame& ParamsPP5();

struct PP5Params {
    int AcademicYear = 0;
    int TermID = 0;
    /// -1 while no subject is chosen.
    int SubjectID = -1;
    bool ByGroup = false;
    int ClassID = 0;
    int RoomID = 0;
    int StudyGroupID = 0;
    /// "อาจารย์ประจำวิชา" rather than "ครูประจำวิชา" under the first signature.
    bool Lecturer = false;
};

PP5Params ReadPP5Params(const ParamChoices& choices);

/// One student of the group, graded by the score screen's own rules.
struct PP5Student {
    Record Row;
    StudentResult Result;
    /// The grade column's text: the stored special grade's name, else the grade worked out ("-" for none).
    QString GradeText;
};

/// A teaching group as its records print it: the subject, its set-up and its students in the room's order.
struct PP5Group {
    Record Subject;
    /// Blank when the group has no set-up: then no student is graded.
    Record Teach;
    ScoreSetup Setup;
    /// "ชั้น.................................." and the class and room, or 39 dots and the study group's name.
    QString GroupCaption;
    QString GroupText;
    std::vector<PP5Student> Students;
};

PP5Group ReadPP5Group(const PP5Params& params, Connection& db);

/// The signatures under a subject's sheets, in the middle of a page `width` wide: "ลงชื่อ" and the dots before each
/// title, then the director's name and post and the date to fill in.
Band SubjectSignatures(const QStringList& titles, Connection& db, double width, bool boxed);

/// The grade column's text of a grade id worked out from the scores.
QString GradeText(int gradeId);

/// The frame of the characteristics and reading sheet: the same choices, and the page landscape or portrait.
const ParamsFrame& ParamsPP5Quality();

/// The subject's assessment record: a row per student with the score of each objective, the section sums, the
/// remedial sum, the totals and the grade, under the subject's heading and above the signatures.
Pages PP5Record(const PP5Params& params, Connection& db);

/// The summary page of the same group: students, grades, special results, ratings, the highest and lowest total.
Pages PP5Summary(const PP5Params& params, Connection& db);

enum class Paper5 { Landscape, Portrait };

/// Each student's eight characteristics and five reading, thinking and writing items with their results, by the
/// score screen's own rules, on A4: landscape with the number and notes again at the right, or portrait.
Pages PP5Quality(const PP5Params& params, Connection& db, Paper5 paper);

} // namespace pelorin
