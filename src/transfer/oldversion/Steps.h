#pragma once

// The steps of the older version's import, each in the file of its group. Each copies one table or a few.

#include "platform/data/Record.h"

namespace pelorin {

class OldVersionImport;

// Lookup and configuration tables, users and their rights (BasicSteps.cpp).
/// The lookup and configuration tables that step 1 copies and every older version has.
QStringList EveryVersionsBasicTables();
void CopyBasicTables(OldVersionImport& import);
void CopyUsers(OldVersionImport& import);
void CopyUserPermits(OldVersionImport& import);
/// Links each user to its teacher again, once the teachers are there: a first import finds none of them when it
/// copies the users.
void LinkUsersToTeachers(OldVersionImport& import);

// The school and what it has (SchoolSteps.cpp).
void CopySchool(OldVersionImport& import);
void CopyArea(OldVersionImport& import);
void CopyBuildings(OldVersionImport& import);
void CopyRewards(OldVersionImport& import);
void CopyRooms(OldVersionImport& import);

// The persons and their own rows (PersonSteps.cpp).
void CopyStudents(OldVersionImport& import);
void CopyStudentPictures(OldVersionImport& import);
void CopyStudentAddresses(OldVersionImport& import);
void CopyStudentDetails(OldVersionImport& import);
void CopyEducation(OldVersionImport& import);
void CopyNameChanges(OldVersionImport& import);
void CopyClassRooms(OldVersionImport& import);
void CopyTeachers(OldVersionImport& import);
void CopyTeacherPictures(OldVersionImport& import);
void CopyTeacherAddresses(OldVersionImport& import);
// Subjects, results, plans and heads of room (RegistrationSteps.cpp).
void CopySubjects(OldVersionImport& import);
void CopyResults(OldVersionImport& import);
void CopyCourses(OldVersionImport& import);
void CopyCourseDetails(OldVersionImport& import);
void CopyHeadRooms(OldVersionImport& import);
/// Why a row of a student's or a subject's is refused: the old database's person or subject that it refers to is
/// not there (a null pointer names which)...
QString OldMissing(const Record* person, const Value& personId, const Record* subject, const Value& subjectId);
/// ...or the program's student or subject that it is matched with is not (a NULL id names which).
QString NewMissing(const QString& code, const Value& personId, const Value& subjectCode, const Value& year,
                   const Value& subjectId);
/// A result's ratings of reading and of the characteristics as the program numbers them.
void ConvertAssessments(int oldVersion, NamedValues& columns);

// A teacher's details, trainings, education and teaching (TeacherSteps.cpp).
void CopyTeacherDetails(OldVersionImport& import);
void CopyTrainings(OldVersionImport& import);
void CopyGraduations(OldVersionImport& import);
void CopyTeaching(OldVersionImport& import);

/// A student's assessment and leaving codes as the program numbers them, from those of an older version.
void ConvertEducationCodes(int oldVersion, NamedValues& columns);

} // namespace pelorin
