#pragma once

#include "analysis/AnalysisScreens.h"
#include "core/frames/Frame.h"
#include "platform/data/DataSet.h"

class QAbstractButton;
class QRadioButton;
class QToolButton;

namespace pelorin {

class ChartView;
class FilterBar;
struct GraphShape;

/// A chart of one query, read only: the choices above it re-run the query at every change, and the bar below saves,
/// prints and copies the chart and changes how it is drawn. The school's name stands at its foot.
class GraphFrame : public Frame {
public:
    GraphFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent = nullptr);

    void FindData() override;

    /// Asks for a file and writes the chart there as a picture.
    void SaveChart();
    /// Writes the chart to `path` as the picture its extension names (.png, .jpg; a bitmap otherwise), beside it
    /// first and then moved into place. Throws Error, leaving a file already there as it was.
    void SaveChart(const QString& path);
    void PreviewChart();
    void CopyChart();
    /// "แก้ไข": the chart's editor; OK gives the chart what it holds.
    void EditChart();

    const AnalysisScreen& Screen;
    const GraphShape& Shape;
    DataSet QueryGraph;
    FilterBar* Filters;
    ChartView* DBChart;

protected:
    void OpenData() override;

private:
    QWidget* MakeBottomBar();
    QWidget* MakeCommander();
    void ChooseTool(QToolButton* chosen);
    /// The commander's buttons as the chart now stands.
    void ShowState();
    void Draw();

    QToolButton* BtnZoomIn_ = nullptr;
    QToolButton* BtnZoomOut_ = nullptr;
    QToolButton* BtnNormal_ = nullptr;
    QToolButton* BtnRotate_ = nullptr;
    QToolButton* BtnMove_ = nullptr;
    QToolButton* BtnDepth_ = nullptr;
    QToolButton* Btn3D_ = nullptr;
    QRadioButton* BtnBar_ = nullptr;
    QRadioButton* BtnPie_ = nullptr;
    bool FiltersOpen_ = false;
};

} // namespace pelorin
