#pragma once

#include "core/frames/Frame.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/Grid.h"

#include <array>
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
        /// The width that the group needs at one, two and three boxes to a row.
        std::array<int, 3> Width{};
        int PerRow = 0;
    };

    /// The person's details, in a scroll of their own.
    QWidget* Sheet();
    /// The summary of results and the verdicts.
    QWidget* VerdictPanel();
    void MeasureRows();
    /// Puts each group's boxes as many to a row, up to three, as `width` shows whole.
    void Arrange(int width);
    static void Place(const SheetPlaces& places, int perRow);

    std::vector<SheetPlaces> Places_;
    QWidget* SheetView_ = nullptr;

    Value CurriculumID_;
};

} // namespace pelorin
