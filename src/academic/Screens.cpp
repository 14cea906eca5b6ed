#include "academic/Screens.h"

#include "academic/CourseFrame.h"
#include "academic/SubjectFrame.h"
#include "academic/TranscriptFrame.h"

namespace pelorin {
namespace {

/// The registration screens show what a row registers: its subject, or in the subject scope its student.
const TranscriptSide Registration{
    {"FrameDataRegister", "FrameDataRegisterPerson", "FrameDataRegisterSubject"},
    {"StudyGroupID"},
    [](TranscriptFrame& frame) -> std::vector<GridColumn> {
        const auto nameOf = [](std::shared_ptr<LookupList> list, const char* field) {
            return [list, field](const DataSet& data, int row) { return list->NameOf(data.ValueAt(row, field)); };
        };
        if (frame.Scope() == TranscriptScope::Subject)
            return {{"PersonID", "รหัส", 25, ColumnKind::Lookup, {}, false, frame.PersonCodes},
                    {"", "ชื่อ", 35, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.FirstNames, "PersonID")},
                    {"", "สกุล", 40, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.LastNames, "PersonID")}};
        return {{"SubjectID", "รหัสวิชา", 30, ColumnKind::Lookup, {}, false, frame.SubjectCodes},
                {"", "ชื่อวิชา", 70, ColumnKind::Calculated, {}, true, {}, true, nameOf(frame.SubjectNames, "SubjectID")}};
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

} // namespace pelorin
