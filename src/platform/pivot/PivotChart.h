#pragma once

#include "platform/chart/ChartView.h"
#include "platform/pivot/PivotSheet.h"

#include <QWidget>

class QComboBox;

namespace pelorin {

struct PivotChartSource {
    /// Only the cells in `Selected` (sheet row and column); otherwise all that are shown, totals left out where
    /// there are groups to draw.
    bool SelectedOnly = false;
    std::set<std::pair<int, int>> Selected;
    /// The categories from the rows, a series per column; or the other way round.
    bool CategoriesFromRows = true;
};

/// What a chart of the pivot draws: a point per category in each series, each series in a colour of its own.
ChartData PivotChartOf(const PivotSheet& sheet, const PivotChartSource& source);

/// The chart that follows a pivot, with its choice of diagram: lines at first, bars or areas at the user's choice.
class PivotChart : public QWidget {
public:
    explicit PivotChart(QWidget* parent = nullptr);

    void Draw(ChartData data);
    const ChartData& Drawn() const { return View->Data(); }

    QComboBox* DiagramBox;
    ChartView* View;
};

} // namespace pelorin
