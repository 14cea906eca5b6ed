/*
 * Makes the academic screens that the menu opens. The subject, course and plan screens are frame
 * classes of their own; the registration and result screens are all one class, TranscriptFrame,
 * given a scope (room, person or subject) and a side. A side is a constant table of names, fields
 * and flags with a function that builds the grid's columns once a frame exists. The result side
 * calls the registration side's function and extends what it returns, so a change to the
 * registration columns shows on both kinds of screen.
 */
#include "academic/Screens.h"

#include "academic/CourseFrame.h"
#include "academic/RegisterPlanFrame.h"
#include "academic/SubjectFrame.h"
#include "academic/TranscriptFrame.h"
#include "core/frames/StudentList.h"

namespace pelorin {
namespace {

/// The registration screens show what a row registers: its subject, or in the subject scope its student.
const TranscriptSide Registration{
    {"FrameDataRegister", "FrameDataRegisterPerson", "FrameDataRegisterSubject"},
    {"StudyGroupID"},
    "การลงทะเบียนของ",
    false,
    [](TranscriptFrame& frame) -> std::vector<GridColumn> {
        // The returned function holds its own share of the lookup list, so the list lives as long
        // as a column can ask it for a name. The field is kept as a bare pointer and must stay a
        // string literal.
        const auto nameOf = [](std::shared_ptr<LookupList> list, const char* field) {
            return [list, field](const DataSet& data, int row) { return list->NameOf(data.ValueAt(row, field)); };
        };
        // Three columns in the subject scope, two in the room and person scopes; the result side
        // counts on these numbers.
        if (frame.Scope() == TranscriptScope::Subject) {
            std::vector<GridColumn> columns{
                {"PersonID", "รหัส", 25, ColumnKind::Lookup, {}, false, frame.PersonCodes},
                {"", "ชื่อ", 35, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.FirstNames, "PersonID")},
                {"", "สกุล", 40, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.LastNames, "PersonID")}};
            columns[0].Holds = PersonCodeSample();
            return columns;
        }
        return {{"SubjectID", "รหัสวิชา", 30, ColumnKind::Lookup, {}, false, frame.SubjectCodes},
                {"", "ชื่อวิชา", 70, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.SubjectNames, "SubjectID")}};
    }};

/// The result screens add the three grades and the two assessments to what a row registers.
const TranscriptSide Results{
    {"FrameDataTranscript", "FrameDataTranscriptPerson", "FrameDataTranscriptSubject"},
    {"StudyGroupID", "GradeID", "ReGradeID", "ReStudyGradeID", "AssessLiteratureID", "AssessQualityID"},
    "ผลการเรียนของ",
    true,
    [](TranscriptFrame& frame) {
        // The weights below go in by position, so each list must be no longer than the columns
        // returned here: three for a subject, two otherwise. A longer one would write past the end
        // of the vector.
        std::vector<GridColumn> columns = Registration.Columns(frame);
        const bool subject = frame.Scope() == TranscriptScope::Subject;
        // The room's grid shares the screen with the student list: the names give way to the results' captions.
        const std::vector<int> names = subject ? std::vector{14, 20, 22} : std::vector{18, 28};
        for (size_t i = 0; i < names.size(); ++i)
            columns[i].Weight = names[i];
        // A room's repeat-study column has a shorter caption and weight 10 instead of 15. Its
        // weights then add up to 18 + 28 + 10 + 11 + 10 + 20 + 26 = 123, against 128 for a person.
        const bool room = frame.Scope() == TranscriptScope::Room;
        const struct {
            const char* Field;
            const char* Caption;
            int Weight;
            std::shared_ptr<LookupList> List;
        } results[] = {{"GradeID", "สอบ", 10, frame.Grades},
                       {"ReGradeID", "ซ่อม", 11, frame.Grades},
                       {"ReStudyGradeID", room ? "ซ้ำ" : "เรียนซ้ำ", room ? 10 : 15, frame.Grades},
                       {"AssessLiteratureID", "อ่านคิดฯ", 20, frame.Assesses},
                       {"AssessQualityID", "คุณลักษณะฯ", 26, frame.Assesses}};
        // The three grade columns share one lookup list and the two assessments another, so the
        // columns of a kind offer the same choices.
        for (const auto& result : results)
            columns.push_back(
                {result.Field, result.Caption, result.Weight, ColumnKind::Lookup, Qt::AlignCenter, false, result.List});
        return columns;
    }};

} // namespace

Frame* NewSubjectFrame(Shell& shell, QWidget* owner)
{
    return new SubjectFrame(shell, owner);
}

Frame* NewCourseFrame(Shell& shell, QWidget* owner)
{
    return new CourseFrame(shell, owner);
}

Frame* NewRegisterPlanFrame(Shell& shell, QWidget* owner)
{
    return new RegisterPlanFrame(shell, owner);
}

Frame* NewRegisterRoomFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Room, Registration, owner);
}

Frame* NewRegisterPersonFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Person, Registration, owner);
}

Frame* NewRegisterSubjectFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Subject, Registration, owner);
}

Frame* NewTranscriptRoomFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Room, Results, owner);
}

Frame* NewTranscriptPersonFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Person, Results, owner);
}

Frame* NewTranscriptSubjectFrame(Shell& shell, QWidget* owner)
{
    return new TranscriptFrame(shell, TranscriptScope::Subject, Results, owner);
}

} // namespace pelorin
