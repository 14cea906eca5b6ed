#pragma once

#include "platform/pivot/PivotSheet.h"

#include <QWidget>

class QChartView;
class QComboBox;

namespace pelorin {

struct PivotSeries {
    QString Name;
    std::vector<double> Values;
};

/// What a chart of the pivot draws: a point per category in each series.
struct PivotChartData {
    QStringList Categories;
    std::vector<PivotSeries> Series;
};

struct PivotChartSource {
    /// Only the cells in `Selected` (sheet row and column); otherwise all that are shown, totals left out where
    /// there are groups to draw.
    bool SelectedOnly = false;
    std::set<std::pair<int, int>> Selected;
    /// The categories from the rows, a series per column; or the other way round.
    bool CategoriesFromRows = true;
};

PivotChartData ChartData(const PivotSheet& sheet, const PivotChartSource& source);

/// The chart that follows a pivot, with its choice of diagram.
class PivotChart : public QWidget {
public:
    enum class Diagram { Line, Bar, Area };

    explicit PivotChart(QWidget* parent = nullptr);

    void Draw(const PivotChartData& data);
    void SetDiagram(Diagram diagram);
    const PivotChartData& Drawn() const { return Data_; }

    QComboBox* DiagramBox;
    QChartView* View;

private:
    PivotChartData Data_;
    Diagram Diagram_ = Diagram::Line;
};

} // namespace pelorin
