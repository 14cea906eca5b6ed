#pragma once

#include "core/frames/FindDialog.h"

namespace pelorin {

/// Finds a subject of one academic year and curriculum by the beginning of its code or of its name.
class SubjectSearch : public FindDialog {
public:
    explicit SubjectSearch(QWidget* owner);

    /// The SubjectID chosen, or -1 when the dialog was left without a choice.
    int Execute(int academicYear, int curriculumId);

protected:
    void Search(const QString& text) override;
    void SelectRecord() override;

private:
    int AcademicYear = 0;
    int CurriculumID = 0;
    int SelectedSubjectID = -1;
};

} // namespace pelorin
