#pragma once

// The parts of the invented school, written one after the other by MakeSchool.

#include "school/Curriculum.h"
#include "school/Random.h"
#include "school/School.h"

#include <QDate>
#include <map>

namespace pelorin {

struct ThaiName;

/// The few students of each size made to be what a registrar meets besides the ordinary ones.
enum class PupilKind {
    Ordinary,
    /// Studied one class two years running: the same year's subjects and activities twice.
    Repeater,
    /// Left at the end of a year, stayed away the next and came back to the class above.
    Returner,
    /// Came from another school at the start of the second term.
    TermTwoEntrant,
    /// Came from another school with the results of the years studied there.
    TransferWithResults,
    /// Failed a subject of last year (0) and passed it at the repeat examination (1).
    Repairer,
};

struct Pupil {
    QString Code;
    const ThaiName* FirstName = nullptr;
    const ThaiName* LastName = nullptr;
    int Gender = 0;
    QDate BirthDate;
    double Ability = 0;
    /// In the upper secondary classes: 1 science and mathematics, 2 English and mathematics.
    int Major = 0;
    /// The entrance of the curriculum in which the pupil came: 1 examination, 4 from our own primary school, 5 moved
    /// in.
    int Entrance = 1;
    int FirstYear = 0;
    int LastYear = 0;
    /// 4 moved away or 5 left, at the end of LastYear; 0 otherwise.
    int LeaveCause = 0;
    int PersonID = 0;
    PupilKind Kind = PupilKind::Ordinary;
    /// A Repairer's year of the failed subject.
    int RepairYear = 0;
    /// One of the further students of a kind that a school of two rooms a class or more has besides its roll: made
    /// with draws of their own, after every other student, so that the school without them stays as it was.
    bool Added = false;
};

/// A year that a pupil studied at another school, whose results the school keeps without a room of its own.
struct YearElsewhere {
    int Pupil;
    int Year;
    int ClassId;
};

struct Placement {
    int Pupil;
    int Year;
    int ClassId;
    int Room;
    int Order;
};

struct Place {
    int Province;
    int District;
    int Tambon;
};

struct School {
    Connection& Db;
    SchoolOptions Options;
    Random Draw;
    int FirstYear = 0;
    int Rooms = 1;
    std::vector<Pupil> Pupils;
    std::vector<Placement> Placements;
    std::vector<YearElsewhere> Elsewhere;
    std::vector<int> Teachers;
    /// The teachers' PersonIDs by learning area; area 0 holds them all.
    std::map<int, std::vector<int>> TeachersByArea;
    std::vector<Place> Places;
    std::vector<Subject> Subjects;
    SchoolSummary Summary;
    /// Where to find the students of each kind: the last lines of the summary's examples.
    QStringList KindExamples;
    int Serial = 0;
    /// The draws and the citizen ids' serial numbers of the added students, apart from the school's own.
    Random AddedDraw{0};
    int AddedSerial = 5000000;
    QString DirectorName;

    Random& DrawFor(const Pupil& pupil) { return pupil.Added ? AddedDraw : Draw; }
    int& SerialFor(const Pupil& pupil) { return pupil.Added ? AddedSerial : Serial; }

    /// "YYYYMMDDHHNNSS" of a day early in a year's first term: every row of that year carries it, so that the same
    /// options give the same rows.
    QString Stamp(int year) const;
    QDate Day(int year, int month, int day) const;
};

void MakeRoll(School& school);
void LoadPlaces(School& school);
void WritePupils(School& school);
void WriteTeachersAndUsers(School& school);
void WriteSchoolRecord(School& school);
void WritePlacements(School& school);
void WriteCurriculum(School& school);
void WriteResults(School& school);
/// Sets every text that the reports print at the length of its column: names, codes, subjects, the school's; and
/// gives persons, parents and the school the widest place, prefix, occupation and the like that the lookups hold.
void LengthenTexts(School& school);

/// A valid citizen id: the kind of registration, the district, a serial number that no other person shares, and the
/// check digit.
QString CitizenId(int first, int district, int serial);

} // namespace pelorin
