#pragma once

#include "platform/print/Page.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {

/// A class room in a year and term, as the room lists ask for it.
Controls TermRoom();
/// A4 or Legal paper, portrait.
Controls PaperChoice();
/// Whether a room list signs off the subject's teacher as อาจารย์ or as ครู.
Controls TeacherTitle();

/// A year, a class and a room: the room's student list.
const ParamsFrame& ParamsClassRoom();

/// A year, class, room and term, the name list or the blank result sheet, and the paper.
const ParamsFrame& ParamsClassRoomStudent();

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

/// The year, class and room of ParamsClassRoom, on A4 for the whole year.
RoomListParams ReadClassRoomParams(const ParamChoices& choices);
/// The room in a term, the paper and the teacher's word, as the frames of the name lists and check lists have them.
RoomListParams ReadRoomListParams(const ParamChoices& choices);

/// The students of a room in a year, in class order: by room, number, gender where the school sorts so, and the
/// code padded to 13 characters. The placement's view, with the person's ActiveStatus as PersonActiveStatus.
Records RoomStudents(const RoomListParams& params, Connection& db);

/// The room's line under the title: the prefix, the class, the school's separator, the room, the term text and
/// the year, all taken from the first student; a room without students keeps only the prefix, separator and words.
QString ClassRoomLine(const QString& prefix, const Records& students, const QString& spliter, const QString& term);

/// The term's name after three spaces, or nothing for the whole year (term 0).
QString TermText(int termId, Connection& db);

/// A line of a page header: texts placed from the left, each at its own x, in millimetres.
struct Blank {
    double X;
    QString Text;
    bool Centred = false;
    double Width = 0;
};
void AddBlanks(Band& header, double y, const std::vector<Blank>& blanks);

/// "จำนวนนักเรียน.............." with the count printed on its dots and "คน", ending at `right`.
std::vector<Blank> CountLine(double right, int count);

/// The last name from the middle of the name column, beside the first name that the column shows.
void AddLastName(Report& report, std::span<const Column> columns, int nameColumn);

/// The list of a room's students with their citizen ids and birth dates, and a remark on an id that fails its check.
Pages StudentList(const RoomListParams& params, Connection& db);

/// The room's name list, with three empty columns to be filled in by hand.
Pages StudentClassRoom(const RoomListParams& params, Connection& db);

/// The blank result sheet of a subject for the room, with the signatures under it.
Pages StudentClassRoomScore(const RoomListParams& params, Connection& db);

} // namespace pelorin
