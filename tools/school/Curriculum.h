#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace pelorin {

/// A subject as the curriculum lays it out, before it becomes a row of one year.
struct SubjectKind {
    int Curriculum;
    const char* Letter;
    int Area;
    int SubArea;
    /// 1 basic, 2 additional, 9 activity.
    int Type;
    /// The last two digits of the code; a term of secondary school adds its number less one.
    int Sequence;
    const char* Name;
    const char* NameEng;
    /// Credits a term in secondary school; hours a year in primary school, for its first three classes.
    double Weight;
    /// Primary school's hours a year in its last three classes, when they differ.
    double UpperWeight = 0;
    /// 0 for every student; else only the students of that major.
    int Major = 0;
};

/// A row of RegMSubject, and where it is taught.
struct Subject {
    const SubjectKind* Kind = nullptr;
    int Year = 0;
    /// The class within its curriculum, from 1.
    int Level = 0;
    /// 0 for the whole year of primary school, else 1 or 2.
    int Term = 0;
    QString Code;
    QString Name;
    QString NameEng;
    std::optional<double> Credits;
    double Hours = 0;
    double WeekHours = 0;
    /// Given by the database.
    int Id = 0;
};

/// The classes 4 to 15 belong to the curricula 1 (ป.1-ป.6), 2 (ม.1-ม.3) and 3 (ม.4-ม.6).
int CurriculumOfClass(int classId);
int LevelOfClass(int classId);
/// The terms in which a class studies: {0} in primary school, {1, 2} above.
std::vector<int> TermsOfCurriculum(int curriculum);

/// Every subject that the school teaches in one year.
std::vector<Subject> SubjectsOfYear(int year);

/// The name of the plan of a class, term and major.
QString PlanName(int classId, int term, int major);

} // namespace pelorin
