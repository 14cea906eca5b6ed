#pragma once

#include "core/frames/PanelLook.h"
#include "platform/widgets/Grid.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QBoxLayout;

namespace pelorin {

/// Two lists side by side: the candidates of last year on the left, this year's rows on the right, and four
/// buttons between them that move the selected or all candidates across and take the selected or all rows out.
/// Each move appends a row on the right, lets Copy fill it from the candidate and posts it, so that the right list's
/// BeforePost adds the year and class. A run stops at the first row the database refuses: that row is dropped, the
/// rows before it stay written, and the error is shown.
class RoomMover : public QWidget {
public:
    RoomMover(DataSet& candidates, std::vector<GridColumn> candidateColumns, DataSet& rows,
              std::vector<GridColumn> rowColumns, QWidget* parent = nullptr);

    /// Fills the right list's new row from the left list's current row.
    std::function<void(const DataSet& candidate, DataSet& row)> Copy;
    /// Loads the candidates again after a move.
    std::function<void()> ReloadCandidates;

    /// Nothing moves at level 1.
    void SetReadOnly(bool readOnly);
    /// Writes a right-hand row as soon as one of `fields` is chosen in its grid, once the grid has let go of it.
    void PostWhenChosen(std::initializer_list<const char*> fields);

    void AddSelected();
    void AddAll();
    void DelSelected();
    void DelAll();

    Grid* GridOldClassRoom;
    Grid* GridClassRoom;
    QLabel* LabeRecordCount;
    QLabel* LabeStudentCount;
    QToolButton* BtnAdd;
    QToolButton* BtnDel;
    QToolButton* BtnAddAll;
    QToolButton* BtnDelAll;
    /// Where a screen puts what stands above and below each list.
    QBoxLayout* LeftTop;
    QBoxLayout* LeftBottom;
    QBoxLayout* RightTop;
    QBoxLayout* RightBottom;

private:
    /// Runs a move with the lists settled afterwards, whether it ran through or stopped.
    void Run(const std::function<void()>& move);
    void Place();
    static std::vector<int> SelectedRows(const Grid* grid);

    DataSet& Candidates_;
    DataSet& Rows_;
};

} // namespace pelorin
