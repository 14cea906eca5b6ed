#pragma once

#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

/// No controls: for the reports that take no choice.
const ParamsFrame& ParamsBlank();

/// A year and a curriculum: the subject lists and the registration plans.
const ParamsFrame& ParamsCurriculum();

/// A year and a class level.
const ParamsFrame& ParamsClass();

/// A year and a term, and one teacher or all of them.
const ParamsFrame& ParamsTeacherYearTerm();

/// A year and a term, and one subject of a curriculum or all of them.
const ParamsFrame& ParamsSubjectYearTerm();

/// What the teaching lists take: the term, and the chosen teacher's or subject's id (-1 for none) unless all.
struct TeachParams {
    int AcademicYear = 0;
    int TermID = 0;
    bool All = false;
    int Key = -1;
};

TeachParams ReadTeacherParams(const ParamChoices& choices);
TeachParams ReadSubjectParams(const ParamChoices& choices);

/// What the frames of a year and one or two lists hand their reports; a list not on the frame gives 0.
struct YearListParams {
    int AcademicYear = 0;
    int CurriculumID = 0;
    int ClassID = 0;
};

YearListParams ReadYearListParams(const ParamChoices& choices);

/// A year, a class and a room: the room's student list.
const ParamsFrame& ParamsClassRoom();

/// A year, class, room and term, the name list or the blank result sheet, and the paper.
const ParamsFrame& ParamsClassRoomStudent();

/// A year, class, room and term, the language, the paper and the teacher's word: the check lists.
const ParamsFrame& ParamsStudentCheck();

/// What the frames of one room hand their reports; a control not on the frame gives 0 or its start.
struct RoomListParams {
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
    int TermID = 0;
    /// A4 paper, else Legal.
    bool A4 = true;
    /// The subject teacher is "อาจารย์", else "ครู".
    bool Lecturer = false;
};

RoomListParams ReadRoomListParams(const ParamChoices& choices);

/// One student or every student of a room: the history record (no options) and the family lists (portrait record
/// or landscape list).
const ParamsFrame& ParamsPersonClassRoom();
const ParamsFrame& ParamsStudentFamily();

/// What the frames of one student or a room hand their reports.
struct StudentPickParams {
    /// The student (PersonID, -1 for none), else every student of the room.
    bool ByPerson = true;
    int PersonID = -1;
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
    /// The chosen class's curriculum.
    int CurriculumID = 0;
};

StudentPickParams ReadStudentPickParams(const ParamChoices& choices);

/// A range of student codes, and the register's first or second page.
const ParamsFrame& ParamsStudentRegister();

struct CodeRangeParams {
    QString First;
    QString Last;
};

CodeRangeParams ReadCodeRangeParams(const ParamChoices& choices);

/// A year, a term and a class level: the registration counts.
const ParamsFrame& ParamsClassTerm();

struct ClassTermParams {
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    int CurriculumID = 0;
    QString ClassName;
};

ClassTermParams ReadClassTermParams(const ParamChoices& choices);

/// The record book's frame: one student or a room, the range of years, front or back, and the print options.
const ParamsFrame& ParamsPP1();

/// The department of the arts institute's schools, whose record books take forms of their own.
inline const QString ArtDepartment = "didoัduัziิvaัdudิor์";

/// What the record book's reports take from its frame.
struct PP1Params {
    enum class Years { All, UpTo, From };
    enum class ONet { Weight8020, Weight7030, Weight5050, Hidden, SubjectDash, ResultDash, BlankScores };

    /// A student (PersonID, -1 for none), else every student of the room.
    bool ByPerson = true;
    int PersonID = -1;
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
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
