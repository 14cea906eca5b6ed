#pragma once

#include "platform/data/Record.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/pp1/RecordParams.h"

#include <QImage>
#include <map>
#include <vector>

namespace pelorin {

class Connection;

// What the record book's pages read besides their rows. Everything here is read afresh for each run and kept by
// that run alone, so no student's data can reach another's page.

/// The curriculum a run prints: the student's highest, the chosen one, or the class's of a room. -1 when the
/// student has no class room at all.
int RunCurriculum(const PP1Params& params, Connection& db);

/// The selection of students that every page shares: one student in a curriculum, or a room's students. A room's
/// students are also named outright, so that a server reads only their rows of a view over the whole school's
/// results instead of all of them before the join.
struct Selection {
    QString Join;
    QString Where;
    NamedValues Values;
    /// The students it names: the one student, or those placed in the room.
    std::vector<int> Persons;
};
Selection SelectStudents(const PP1Params& params, int curriculum, const QString& view, Connection& db);

/// "d  mmmm  yyyy" with the Thai month and the Buddhist year, or `none` for no date.
QString RecordDate(const QDate& date, const QString& none = {});

/// The year and term a student started this curriculum at this school in; 0 and 0 without a start date.
struct YearTermStart {
    int Year = 0;
    int Term = 0;
};
/// The starts of several students at once; a student without a start date is missing from the map.
std::map<int, YearTermStart> StartsOf(Connection& db, const std::vector<int>& personIds, int curriculum);

/// Whether the student's last class of the curriculum, up to the run's last year, is in the early primary grades
/// (up to class 6); for a room, whether the room's class is. A student without such a class counts as past them.
bool EarlyPrimary(const PP1Params& params, int curriculum, int personId, Connection& db);

/// The students' photos; a student without one, or whose bytes are no picture, is missing from the map.
std::map<int, QImage> PhotosOf(Connection& db, const std::vector<int>& personIds);

/// The names of learning areas 1 to 10 as the school keeps them; a missing one is empty.
std::map<int, QString> AreaNames(Connection& db);

/// What a run read for the student of a row; an empty entry for a row of no student it read.
template <class Student>
const Student& StudentOf(const std::map<int, Student>& students, const Record& row)
{
    static const Student none;
    const auto found = students.find(row["PersonID"].AsInt());
    return found == students.end() ? none : found->second;
}

} // namespace pelorin
