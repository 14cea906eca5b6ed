#pragma once

#include "platform/base/Event.h"
#include "platform/chart/Chart3D.h"

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <optional>
#include <vector>

class QBarCategoryAxis;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;
class QPrinter;

namespace pelorin {

/// One row of values over a chart's categories: a value per category, in their order.
struct ChartSeries {
    QString Title;
    std::vector<double> Values;
    /// Invalid: each bar takes a colour of its own, and the legend names the categories.
    QColor Colour;
};

/// What a chart draws: categories along the bottom and one bar per category and series.
struct ChartData {
    QStringList Categories;
    std::vector<ChartSeries> Series;
};

enum class ChartKind { Bar, Pie, Line, Area };

/// What a drag of the mouse over the chart does: zoom on the rectangle drawn, turn the 3-D view, move the chart,
/// or deepen the 3-D view.
enum class ChartTool { Zoom, Rotate, Move, Depth };

class Chart3DPane;

/// A flat chart of bars, lines, areas or one pie, fed by series, with title lines above it and a foot line under it
/// on the right. What it shows is also what it copies, saves and prints. Thai texts are written in a face that has
/// them.
class ChartView : public QChartView {
public:
    explicit ChartView(QWidget* parent = nullptr);

    void SetData(ChartData data);
    const ChartData& Data() const { return Data_; }
    void SetTitle(const QStringList& lines);
    const QStringList& Title() const { return Title_; }
    void SetFoot(const QString& foot);
    QString Foot() const;
    /// A pie shows the first series only, a slice per category labelled with its name and value.
    void SetKind(ChartKind kind);
    ChartKind Kind() const { return Kind_; }
    void SetLegendShown(bool shown);
    bool LegendShown() const { return LegendShown_; }
    /// The value written on each bar or point, or the name and value on each slice.
    void SetLabelsShown(bool shown);
    bool LabelsShown() const { return LabelsShown_; }
    /// Written across the plot while no value is above 0, so that a choice without rows says so rather than
    /// showing an empty plot or a row of empty bars.
    void SetEmptyText(const QString& text);
    bool ShowsEmptyText() const;
    /// The value over each bar, upright or turned a quarter where the bars are narrower than their values: 0 or
    /// -90 degrees.
    double LabelAngle() const { return LabelAngle_; }
    /// At most this many steps up the value axis: a short chart has room for few labels there.
    void SetMostSteps(int steps);
    /// Along a category axis longer than its labels fit, only every n-th category is named (n is 1, 2 or 5 times
    /// a power of ten), and points closer than their markers are drawn as the line alone.
    int CategoryStep() const { return Along_.Step; }
    bool PointsShown() const { return Along_.Points; }
    /// The categories named along the bottom, as they stand from left to right.
    QStringList CategoryLabels() const;

    /// Bars, lines and areas: the value axis grows or shrinks about its middle; a pie has nothing to zoom. The 3-D
    /// view grows or shrinks whole.
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    bool IsZoomed() const;

    /// Bars and pies drawn in 3-D, in place of the flat chart; lines and areas stay flat.
    void Set3D(bool on);
    bool Is3D() const { return ThreeD_; }
    bool Shows3D() const { return ThreeD_ && (Kind_ == ChartKind::Bar || Kind_ == ChartKind::Pie); }
    void SetAngles(const ChartAngles& angles);
    const ChartAngles& Angles() const { return Angles_; }
    /// Turning or deepening a flat chart turns its 3-D view on first.
    void SetTool(ChartTool tool);
    ChartTool Tool() const { return Tool_; }
    /// The chart as first drawn: no zoom, not moved, the 3-D view at its first angles.
    void ResetView();
    /// The value axis of the flat chart as shown: a move or a zoom changes it.
    std::pair<double, double> ValueRange() const;
    /// After the 3-D view was turned on or off, or its angles changed.
    Event<> ViewChanged;

    /// The chart as it stands, `size` in pixels (the view's own when empty), on white.
    QImage Picture(QSize size = {}) const;
    /// The chart on one page of `printer`, within margins of 15 % left and right, 23 % top and bottom, keeping its
    /// proportions.
    void Print(QPrinter& printer) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class Chart3DPane;
    /// A drag of the mouse by `moved` pixels with the tool in hand.
    void Dragged(QPoint moved);
    Chart3DScene Scene3D() const;
    void Place3D();

    /// What the plot's width leaves room for along the category axis.
    struct Spacing {
        int Step = 1;
        bool Points = true;
        bool operator==(const Spacing&) const = default;
    };
    Spacing Fitting() const;
    /// After the plot changed its width.
    void Refit();
    void NameThinned();
    void PlaceCategories(QAbstractSeries* series);
    void Rebuild();
    void AddBars();
    void AddLines();
    void AddPie();
    void ScaleValues(double highest, bool whole);
    void PlaceFoot();
    void PlaceLegend();
    void PlaceEmptyText();
    /// Turns the bars' values upright or across as the bars' width has room for them.
    void FitLabels();
    bool HasValues() const;

    ChartData Data_;
    QStringList Title_;
    ChartKind Kind_ = ChartKind::Bar;
    bool LegendShown_ = true;
    bool LabelsShown_ = true;
    int MostSteps_ = 8;
    QGraphicsSimpleTextItem* Foot_;
    QGraphicsSimpleTextItem* Empty_;
    double LabelAngle_ = 0;
    /// Every category named, or every Step-th on a long axis: the one not in use is hidden.
    QBarCategoryAxis* Categories_;
    QCategoryAxis* Thinned_;
    Spacing Along_;
    QValueAxis* Counts_;
    bool ThreeD_ = false;
    ChartAngles Angles_;
    ChartTool Tool_ = ChartTool::Zoom;
    Chart3DPane* Pane_;
    std::optional<QPoint> DraggedFrom_;
};

/// The colour of the n-th bar of a chart whose bars each take their own.
QColor ChartColour(int index);

} // namespace pelorin
