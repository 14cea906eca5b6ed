/*
 * Copies persons and the rows that belong to them, and renumbers the codes that older versions
 * kept differently. Students and teachers share ComMPerson, so CopyPersons goes through the whole
 * table once for each type and takes the rows of that type. The other steps describe their table
 * to CopyOwned, which finds the person again by type and code. The persons of a type must be
 * copied before their pictures, addresses and other rows.
 */
#include "platform/base/Quote.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/OwnedRows.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {
namespace {

constexpr int Student = 0;
constexpr int Teacher = 1;

void CopyPersons(OldVersionImport& run, int type)
{
    run.ForEachRow("ComMPerson", [&](const Record& row) {
        if (row["PersonTypeID"] != type) {
            run.PassOver();
            return;
        }
        // The shortened code is for the log lines; the key below takes the code in full, so two
        // long codes are not confused.
        const QString code = Shortened(row["PersonCode"].AsString());
        // Every person joins the program's school, whichever school the old row named.
        RowCopier::Row person{.Table = "ComMPerson",
                              .Key = {{"PersonTypeID", type}, {"PersonCode", row["PersonCode"]}},
                              .Columns = RowCopier::ByName(row, {"PersonID", "SchoolID"}),
                              .NotStored = "รหัส" + code + " จัดเก็บไม่ได้"};
        // The old SchoolID was left out of the columns above, so the row carries the column once,
        // with the program's id.
        person.Columns.push_back({"SchoolID", run.SchoolId()});
        // A second person of a code would be written over the first.
        const auto named = [&] { return "รหัส " + code; };
        run.WriteFirstOfKey(person, named, row["PersonID"]);
    });
}

// Reports through found whether the column is there at all, since a returned 0 can also be a
// stored 0.
int Integer(const NamedValues& columns, const char* name, bool& found)
{
    for (const NamedValue& each : columns)
        if (SameName(each.Name, name)) {
            found = true;
            return each.Content.AsInt();
        }
    found = false;
    return 0;
}

void Replace(NamedValues& columns, const char* name, int value)
{
    for (NamedValue& each : columns)
        if (SameName(each.Name, name))
            each.Content = value;
}

} // namespace

/// The codes of a student's assessments and of the causes of leaving changed in versions 10, 11 and 24. A missing
/// old value reads as 0.
void ConvertEducationCodes(int oldVersion, NamedValues& columns)
{
    // Each code is read once and replaced from that value, and a column that is absent stays
    // absent. The limits are separate: a version 10 database keeps its activity code but has its
    // levels and cause converted.
    bool found = false;
    if (const int activity = Integer(columns, "AssessActivityID", found); found && oldVersion < 10)
        Replace(columns, "AssessActivityID", activity > 0 ? 1 : 0);
    // Levels 1, 2 and 3 become 4, 3 and 2, and any other value becomes 0. A second run would turn
    // 2 back from 3, so a row must be converted once.
    for (const char* name : {"AssessLiteratureID", "AssessQualityID"})
        if (const int level = Integer(columns, name, found); found && oldVersion < 11)
            Replace(columns, name, level >= 1 && level <= 3 ? 5 - level : 0);
    // Cause 4 moves to the front and the others shift up by one: 1, 2, 3 become 2, 3, 4, then 4
    // becomes 1, 5 becomes 6, and 0 stays.
    if (const int cause = Integer(columns, "CauseID", found); found && oldVersion < 24)
        Replace(columns, "CauseID", cause == 0 ? 0 : cause == 4 ? 1 : cause + 1);
}

void CopyStudents(OldVersionImport& run)
{
    CopyPersons(run, Student);
}

void CopyTeachers(OldVersionImport& run)
{
    CopyPersons(run, Teacher);
}

void CopyStudentPictures(OldVersionImport& run)
{
    // With no key columns of its own the table is matched by PersonID alone, which means one
    // picture row for a person.
    CopyOwned(run, {.Table = "ComMPersonPicture", .OldType = Student, .NewType = Student});
}

void CopyTeacherPictures(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "ComMPersonPicture", .OldType = Teacher, .NewType = Teacher});
}

void CopyStudentAddresses(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "ComMAddress", .OldType = Student, .NewType = Student});
}

void CopyTeacherAddresses(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "ComMAddress", .OldType = Teacher, .NewType = Teacher});
}

// The students' own tables are read for old persons of any type and matched with the program's students.
void CopyStudentDetails(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "RegMStudent"});
}

void CopyEducation(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "RegTEducation",
                    .Key = {"CurriculumID"},
                    .Convert = [](const OldVersionImport& run, NamedValues& columns) {
                        ConvertEducationCodes(run.OldVersion(), columns);
                    }});
}

void CopyNameChanges(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "RegTNameChange", .Key = {"CurriculumID", "RelationID"}});
}

void CopyClassRooms(OldVersionImport& run)
{
    // The year completes the key, so a student has one room row for each AcademicYear.
    CopyOwned(run, {.Table = "RegTClassRoom", .Key = {"AcademicYear"}});
}

} // namespace pelorin
