/*
 * Drags come in two ways, from Chart3DPane over the 3-D view and from the mouse handlers here over
 * the flat chart, and meet in Dragged, which scrolls the axes or changes the angles as Tool_
 * decides. Changes of the angles pass through SetAngles, which bounds them, repaints the pane and
 * calls ViewChanged.
 */
#include "platform/chart/ChartView.h"

#include "platform/chart/Chart3DPane.h"

#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QValueAxis>

// How the chart answers the user: the zoom, the tools that turn, move and deepen the 3-D view, and the mouse's
// drags that work them.

namespace pelorin {

void ChartView::ZoomIn()
{
    if (Shows3D()) {
        Angles_.Zoom *= 1.25;
        SetAngles(Angles_);
    } else if (Kind_ != ChartKind::Pie)
        chart()->zoomIn();
}

void ChartView::ZoomOut()
{
    if (Shows3D()) {
        Angles_.Zoom /= 1.25;
        SetAngles(Angles_);
    } else if (Kind_ != ChartKind::Pie)
        chart()->zoomOut();
}

void ChartView::ResetZoom()
{
    // The zoom goes first: Refit changes nothing while the chart is zoomed, so names held back
    // until now are fitted here.
    chart()->zoomReset();
    Refit();
}

bool ChartView::IsZoomed() const
{
    return chart()->isZoomed();
}

void ChartView::Set3D(bool on)
{
    if (ThreeD_ == on)
        return;
    ThreeD_ = on;
    Place3D();
    ViewChanged();
}

void ChartView::SetAngles(const ChartAngles& angles)
{
    // The argument may be Angles_ itself, as from ZoomIn; Bounded returns a new value, so the two
    // don't get in each other's way.
    Angles_ = angles.Bounded();
    Pane_->update();
    ViewChanged();
}

void ChartView::SetTool(ChartTool tool)
{
    Tool_ = tool;
    // The rubber band depends on Kind_ too, which is why SetKind calls SetTool again with the same
    // tool.
    setRubberBand(tool == ChartTool::Zoom && Kind_ != ChartKind::Pie ? QChartView::RectangleRubberBand
                                                                     : QChartView::NoRubberBand);
    if (tool == ChartTool::Rotate || tool == ChartTool::Depth)
        Set3D(true);
}

void ChartView::ResetView()
{
    // A move is no zoom, which the chart would undo: the chart is drawn anew.
    Rebuild();
    SetAngles({});
}

std::pair<double, double> ChartView::ValueRange() const
{
    return {Counts_->min(), Counts_->max()};
}

void ChartView::Dragged(QPoint moved)
{
    if (Tool_ == ChartTool::Move && !Shows3D()) {
        // The plot follows the mouse: the axes' ranges go the other way.
        chart()->scroll(-moved.x(), moved.y());
        return;
    }
    ChartAngles angles = Angles_;
    switch (Tool_) {
    case ChartTool::Zoom: return;
    // Two pixels make one degree: from 25 and 20, a drag 40 right and 20 up gives rotation 45 and
    // elevation 30.
    case ChartTool::Rotate:
        angles.Rotation += moved.x() / 2;
        angles.Elevation -= moved.y() / 2;
        break;
    case ChartTool::Move: angles.Offset += moved; break;
    // Up deepens, down flattens.
    case ChartTool::Depth: angles.Depth -= moved.y() / 2; break;
    }
    SetAngles(angles);
}

Chart3DScene ChartView::Scene3D() const
{
    // Data_ and Title_ go in by reference, so the scene must be painted before either changes.
    return {Data_,        Kind_ == ChartKind::Pie,
            Title_,       Foot_->text(),
            LegendShown_, LabelsShown_,
            Angles_,      ShowsEmptyText() ? Empty_->text() : QString()};
}

void ChartView::Place3D()
{
    Pane_->setGeometry(viewport()->geometry());
    Pane_->setVisible(Shows3D());
    Pane_->raise();
    Pane_->update();
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    if (Tool_ == ChartTool::Move && event->button() == Qt::LeftButton) {
        DraggedFrom_ = event->position().toPoint();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (DraggedFrom_) {
        const QPoint at = event->position().toPoint();
        Dragged(at - *DraggedFrom_);
        DraggedFrom_ = at;
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class never saw this drag's press, so the release is kept from it too.
    if (DraggedFrom_) {
        DraggedFrom_.reset();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

} // namespace pelorin
