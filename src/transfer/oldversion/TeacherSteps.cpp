/*
 * Copies a teacher's details, trainings and graduations through CopyOwned, and teaching
 * assignments by a step of their own. An assignment refers to a subject and up to three teachers,
 * which is more than the single owner CopyOwned handles, so CopyTeaching follows each old id to
 * its natural key and asks the run for the program's id. Teachers and subjects must be copied
 * before it. The first teacher and the subject are required, the other two teachers are optional.
 */
#include "platform/base/Quote.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/OwnedRows.h"
#include "transfer/oldversion/Steps.h"

#include <algorithm>
#include <array>

namespace pelorin {
namespace {

constexpr int Teacher = 1;

} // namespace

// A teacher's own tables are read for old persons of any type and matched with the program's teachers.
void CopyTeacherDetails(OldVersionImport& run)
{
    // The key is the teacher's id alone, so a teacher has one row of details.
    CopyOwned(run, {.Table = "PsnMTeacher", .NewType = Teacher});
}

void CopyTrainings(OldVersionImport& run)
{
    // A teacher may have many trainings; one that differs in KnowledgeID, Course or CourseYear is
    // a row of its own.
    CopyOwned(run, {.Table = "PsnTKnowledge", .NewType = Teacher, .Key = {"KnowledgeID", "Course", "CourseYear"}});
}

void CopyGraduations(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "PsnTGraduate", .NewType = Teacher, .Key = {"GraduateID", "DegreeName", "MajorName"}});
}

void CopyTeaching(OldVersionImport& run)
{
    TableSource& old = run.Old();
    // All three tables are checked before any row is read, since each row is joined with its
    // subject and its teachers.
    if (!old.Has("RegTTeach") || !old.Has("RegMSubject") || !old.Has("ComMPerson")) {
        run.LogUnreadable("RegTTeach");
        return;
    }
    run.ForEachRow("RegTTeach", [&](const Record& row) {
        const Record* subject = run.OldRow("RegMSubject", "SubjectID", row["SubjectID"]);
        if (!subject) {
            // The row stands in for the person, so the line names the missing subject alone.
            run.Refuse("RegTTeach", OldMissing(&row, {}, subject, row["SubjectID"]));
            return;
        }
        // A further teacher refused as a later person of his code would be found again as the earlier one.
        if (run.OfRefusedTwin("RegTTeach", "RegMSubject", row["SubjectID"]) ||
            std::ranges::any_of(std::array{"PersonID", "Person2ID", "Person3ID"}, [&](const char* column) {
                return run.OfRefusedTwin("RegTTeach", "ComMPerson", row[column]);
            }))
            return;
        // An id with no person in the old database gives an empty code and does not stop the row
        // here; the ids looked up below decide.
        const auto codeOf = [&](const char* column) {
            const Record* person = run.OldRow("ComMPerson", "PersonID", row[column]);
            return person ? (*person)["PersonCode"].AsString() : QString();
        };
        const QString firstCode = codeOf("PersonID");
        const Value first = run.PersonId(Teacher, firstCode);
        const Value second = run.PersonId(Teacher, codeOf("Person2ID"));
        const Value third = run.PersonId(Teacher, codeOf("Person3ID"));
        // The year is the assignment's own, while curriculum and code come from the old subject,
        // as for a result.
        const Value subjectId =
            run.SubjectId((*subject)["CurriculumID"], row["AcademicYear"], (*subject)["SubjectCode"]);
        if (first.IsNull() || subjectId.IsNull()) {
            // NewMissing speaks of a student, so the sentence is built here with the word for a
            // teacher, naming the teacher, the subject or both.
            QStringList missing;
            if (first.IsNull())
                missing << "อาจารย์รหัส " + Shortened(firstCode);
            if (subjectId.IsNull())
                missing << QString("วิชา %1 ของปีการศึกษา %2")
                               .arg(Shortened((*subject)["SubjectCode"].AsString()),
                                    Shortened(row["AcademicYear"].AsString()));
            run.Refuse("RegTTeach", "ไม่พบ" + missing.join(" และ ") + " ในฐานข้อมูลของโปรแกรม");
            return;
        }
        const NotStoredLine notStored(QStringLiteral("รหัส%1->%2 จัดเก็บไม่ได้"), firstCode,
                                      (*subject)["SubjectCode"].AsString());
        // The key holds the subject, group, class, room, year and term but no teacher, so an
        // assignment given to someone else updates its row and does not add another.
        NamedValues key = {{"SubjectID", subjectId}};
        for (const char* column : {"StudyGroupID", "ClassID", "RoomID", "AcademicYear", "TermID"}) {
            if (row[column].IsNull()) {
                run.Log(notStored.Text());
                return;
            }
            key.push_back({column, row[column]});
        }
        // A further teacher who is not found leaves what the assignment has.
        NamedValues columns = RowCopier::ByName(row, {"PersonID", "SubjectID", "Person2ID", "Person3ID"});
        // The three old teacher ids were left out above, so a teacher who is not found cannot
        // leave an old id in the program's row.
        columns.push_back({"PersonID", first});
        if (!second.IsNull())
            columns.push_back({"Person2ID", second});
        if (!third.IsNull())
            columns.push_back({"Person3ID", third});
        run.Copier().Write({.Table = "RegTTeach", .Key = key, .Columns = columns, .NotStored = notStored});
    });
}

} // namespace pelorin
