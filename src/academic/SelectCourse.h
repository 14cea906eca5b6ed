#pragma once

#include "core/frames/FormMasterDialog.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LookupBox.h"

namespace pelorin {

/// Registers students for subjects of one of the active plans of a year and curriculum.
class SelectCourse : public FormMasterDialog {
public:
    explicit SelectCourse(QWidget* parent = nullptr);

    /// Shows the plans and, on OK, registers `people` for the chosen subjects in the year and term. True when rows
    /// were written; a refused pass is shown and leaves the dialog open.
    bool Execute(int academicYear, int termId, int curriculumId, const std::vector<int>& people);

    /// Makes sure every student has a row of every subject in the year and term: a missing row is added with its key
    /// and stamp only, an existing one keeps its study group and results and is stamped anew. Each subject is
    /// written whole or not at all; the subjects before a refused one stay written, and the refusal goes on.
    static void Register(int academicYear, int termId, const std::vector<int>& subjects,
                         const std::vector<int>& people);

    void LoadCourseDetail();

    DataSet QueryBCourse;
    DataSet QueryCourseDetail;
    LookupList Courses;
    LookupBox* EditCourse;
    Grid* GridCourse;

private:
    void BtnOkClick();

    int AcademicYear_ = 0;
    int TermID_ = 0;
    std::vector<int> People_;
    bool Written_ = false;
};

} // namespace pelorin
