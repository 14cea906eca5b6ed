#pragma once

#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Grid.h"

#include <vector>

class QGridLayout;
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

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A group's captions and boxes, and the grid they stand in.
    struct SheetPlaces {
        QGridLayout* Grid;
        std::vector<std::pair<QWidget*, QWidget*>> Pairs;
    };

    QWidget* Sheet();
    /// Puts each group's boxes `perRow` to a row: three where the sheet is wide, two where three would cut the
    /// values short.
    void Arrange(int perRow);

    std::vector<SheetPlaces> Places_;
    int PerRow_ = 0;

    Value CurriculumID_;
};

} // namespace pelorin
