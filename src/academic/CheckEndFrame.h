#pragma once

#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Grid.h"

class QLabel;

namespace pelorin {

/// The students of a room on the left and, on the right, the end-of-study sheet of the one chosen, for the
/// curriculum of the class: person and parents, education record, credits, GPA, activities, and the assessments and
/// decisions that graduation approval recorded. Nothing on it changes data.
class CheckEndFrame : public Frame {
public:
    explicit CheckEndFrame(Shell& shell, QWidget* parent = nullptr);

    void FindData() override;

    void OpenStudents();
    /// Reads the sheet of the current student, for the curriculum the list was opened with.
    void OpenEducation();

    RoomBar* Bar;
    DataSet QueryStudent;
    DataSet QueryEducation;
    Grid* GridStudent;
    QLabel* LabeRecordCoun;

protected:
    DataSet* MainData() override { return &QueryStudent; }
    void OpenData() override;

private:
    QWidget* Sheet();

    Value CurriculumID_;
};

} // namespace pelorin
