#pragma once

#include "core/frames/FindDialog.h"

#include <optional>

namespace pelorin {

/// Finds a subject of one academic year and curriculum by the beginning of its code or of its name.
class SubjectSearch : public FindDialog {
public:
    explicit SubjectSearch(QWidget* owner);

    /// The SubjectID chosen, or -1 when the dialog was left without a choice. With a teacher, only the subjects
    /// that a teaching record of the year names him for, as any of its three teachers, are offered: a teacher
    /// working at his own level chooses among his own subjects. The search starts from `typed`, a code or name
    /// already typed on the screen.
    int Execute(int academicYear, int curriculumId, std::optional<int> teacherId = std::nullopt,
                const QString& typed = {});

protected:
    void Search(const QString& text) override;
    void SelectRecord() override;

private:
    int AcademicYear = 0;
    int CurriculumID = 0;
    std::optional<int> TeacherID;
    int SelectedSubjectID = -1;
};

/// The condition on RegMSubject that keeps the subjects that a teaching record names the person for; it takes
/// the parameters Teacher1 to Teacher3, each the PersonID.
extern const char* const TaughtBy;

} // namespace pelorin
