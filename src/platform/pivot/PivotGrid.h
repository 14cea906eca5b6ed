#pragma once

#include "platform/pivot/PivotFieldArea.h"
#include "platform/pivot/PivotFieldDrag.h"
#include "platform/pivot/PivotFieldList.h"
#include "platform/pivot/PivotSheet.h"

#include <QWidget>

class QLabel;
class QMenu;
class QScrollArea;
class QTableView;
class QToolButton;

namespace pelorin {

class PivotModel;

/// A pivot grid: the four areas whose fields the user drags about, and the summaries they give, nested groups
/// folding at a click on their header. The arithmetic is PivotTable's; this only shows it and takes the user's moves.
class PivotGrid : public QWidget {
public:
    explicit PivotGrid(QWidget* parent = nullptr);
    ~PivotGrid() override;

    /// New fields start in the filter area, as listed.
    void SetFields(std::vector<PivotField> fields);
    /// New rows; the fields stay where the user put them, and so do the value filters and folds.
    void SetData(QueryResult data);

    const PivotTable& Table() const { return Table_; }
    const PivotSheet& Sheet() const { return Sheet_; }
    const PivotLayout& Layout() const { return Table_.Layout(); }

    void Arrange(PivotLayout layout);
    void MoveField(int field, PivotArea area, int before = -1);
    /// The values of a field whose rows are left out.
    void SetHidden(int field, std::set<Value> hidden);
    /// Changes what a data field works out; its menu offers the same.
    void SetSummary(int field, Summary kind);
    /// Opens or folds the group of a header cell.
    void ToggleFold(int row, int column);
    /// Opens every group of an axis, or folds every group above its last level.
    void FoldAll(bool rowAxis, bool fold);
    /// The value filter of a field: a list of its values to tick, and "(แสดงทั้งหมด)".
    void EditFilter(int field);

    /// The summary cells the user selected, by sheet row and column.
    std::set<std::pair<int, int>> SelectedCells() const;

    /// "แสดงรายการ" and "ซ่อนรายการ": the list of the fields that stand in no row, column or data area, beside the
    /// cells.
    void ShowFieldList(bool shown);
    bool FieldListShown() const;

    PivotFieldArea* AreaOf(PivotArea area) const { return Areas_[int(area)]; }
    PivotFieldList* FieldList() const { return FieldList_; }
    QToolButton* FieldListButton() const { return BtnFieldList_; }
    QTableView* Cells() const { return Cells_; }

    /// After every new layout or data: what is shown changed.
    Event<> Changed;
    Event<> SelectionChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();
    /// The filter area as high as its fields need, up to two lines and a half of them; more scroll.
    void FitFilters();
    void ShowMenu(const QPoint& at);
    /// Hide, and the field's place in its area.
    void ShowFieldMenu(int field, const QPoint& at);
    void AddFieldListItem(QMenu& menu);

    PivotTable Table_;
    PivotSheet Sheet_;
    PivotFieldDrag Drag_;
    PivotFieldArea* Areas_[4];
    QScrollArea* FilterScroll_;
    QTableView* Cells_;
    PivotModel* Model_;
    QLabel* NoData_;
    PivotFieldList* FieldList_;
    QToolButton* BtnFieldList_;
};

} // namespace pelorin
