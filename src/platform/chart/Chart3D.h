#pragma once

#include <QPointF>
#include <QStringList>

class QPainter;
class QRectF;

namespace pelorin {

struct ChartData;

/// How the chart stands in its 3-D view: turned about the upright by Rotation degrees (negative: the sides show on
/// the left), looked at from Elevation degrees above, as deep as Depth per cent of the plot's height, moved by
/// Offset pixels and drawn Zoom times its size.
struct ChartAngles {
    int Rotation = 25;
    int Elevation = 20;
    int Depth = 25;
    QPointF Offset;
    double Zoom = 1;

    static constexpr int MostRotation = 80;
    static constexpr int MostElevation = 80;
    static constexpr int MostDepth = 100;
    /// Within the bounds above.
    ChartAngles Bounded() const;
    bool operator==(const ChartAngles&) const = default;
};

/// What the 3-D view draws: the chart's data and its texts, as the flat chart has them.
struct Chart3DScene {
    const ChartData& Data;
    bool Pie;
    const QStringList& Title;
    QString Foot;
    bool Legend;
    bool Labels;
    ChartAngles Angles;
    /// Written across the plot in place of the boxes or the pie when no value is above 0.
    QString Empty;
};

/// Draws the chart in 3-D on `area`: boxes standing on a floor before two walls, or a pie with its rim, with the
/// title above, the foot under it on the right and the legend on the right. Painted the same on screen, into a
/// picture and on paper, with no 3-D engine behind it.
void PaintChart3D(QPainter& painter, const QRectF& area, const Chart3DScene& scene);

} // namespace pelorin
