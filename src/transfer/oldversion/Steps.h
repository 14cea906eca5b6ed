#pragma once

// The steps of the older version's import, each in the file of its group. Each copies one table or a few.

#include "platform/data/Record.h"

namespace pelorin {

class OldVersionImport;

// Lookup and configuration tables, users and their rights (BasicSteps.cpp).
/// The lookup and configuration tables that step 1 copies and every older version has.
QStringList EveryVersionsBasicTables();
void CopyBasicTables(OldVersionImport& run);
void CopyUsers(OldVersionImport& run);
void CopyUserPermits(OldVersionImport& run);
/// Links each user to its teacher again, once the teachers are there: a first import finds none of them when it
/// copies the users.
void LinkUsersToTeachers(OldVersionImport& run);

// The school and what it has (SchoolSteps.cpp).
void CopySchool(OldVersionImport& run);
void CopyArea(OldVersionImport& run);
void CopyBuildings(OldVersionImport& run);
void CopyRewards(OldVersionImport& run);
void CopyRooms(OldVersionImport& run);

// The persons and their own rows (PersonSteps.cpp).
void CopyStudents(OldVersionImport& run);
void CopyStudentPictures(OldVersionImport& run);
void CopyStudentAddresses(OldVersionImport& run);
void CopyStudentDetails(OldVersionImport& run);
void CopyEducation(OldVersionImport& run);
void CopyNameChanges(OldVersionImport& run);
void CopyClassRooms(OldVersionImport& run);
void CopyTeachers(OldVersionImport& run);
void CopyTeacherPictures(OldVersionImport& run);
void CopyTeacherAddresses(OldVersionImport& run);
// Subjects, results, plans and heads of room (RegistrationSteps.cpp).
void CopySubjects(OldVersionImport& run);
void CopyResults(OldVersionImport& run);
void CopyCourses(OldVersionImport& run);
void CopyCourseDetails(OldVersionImport& run);
void CopyHeadRooms(OldVersionImport& run);
/// Why a row of a student's or a subject's is refused: the old database's person or subject that it refers to is
/// not there (a null pointer names which)...
QString OldMissing(const Record* person, const Value& personId, const Record* subject, const Value& subjectId);
/// ...or the program's student or subject that it is matched with is not (a NULL id names which).
QString NewMissing(const QString& code, const Value& personId, const Value& subjectCode, const Value& year,
                   const Value& subjectId);
/// A result's ratings of reading and of the characteristics as the program numbers them.
void ConvertAssessments(int oldVersion, NamedValues& columns);

// A teacher's details, trainings, education and teaching (TeacherSteps.cpp).
void CopyTeacherDetails(OldVersionImport& run);
void CopyTrainings(OldVersionImport& run);
void CopyGraduations(OldVersionImport& run);
void CopyTeaching(OldVersionImport& run);

/// A student's assessment and leaving codes as the program numbers them, from those of an older version.
void ConvertEducationCodes(int oldVersion, NamedValues& columns);

} // namespace pelorin
