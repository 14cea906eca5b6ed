#pragma once

#include "academic/Selectors.h"
#include "core/frames/Frame.h"
#include "platform/widgets/Grid.h"

class QPushButton;
class QLabel;

namespace pelorin {

class Navigator;

/// The registration plans of a curriculum and year on the left, the subjects of the current plan on the right, and
/// the copy of a year's plans with their subjects.
class CourseFrame : public Frame {
public:
    CourseFrame(Shell& shell, QWidget* parent = nullptr);

    void FindData() override;
    void AskSave() override;

    void OpenCourses();
    /// Copies the plans of `fromYear` with their subjects into the shown year, and lists them.
    void CopyFrom(int fromYear);

    CurriculumBar* Bar;
    DataSet QueryCourse;
    DataSet QueryCourseDetail;
    DataSet QueryBSubject;
    Grid* GridCourse;
    Grid* GridSubject;
    Navigator* DBNavigator;
    QLabel* LabeRecordCoun;
    QLabel* LabeSubjectCoun;
    QPushButton* BtnBack;
    QPushButton* BtnDup;

protected:
    DataSet* MainData() override { return &QueryCourse; }
    void MakeReadOnly() override;
    void OpenData() override;
};

} // namespace pelorin
