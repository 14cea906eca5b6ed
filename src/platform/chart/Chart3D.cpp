#include "platform/chart/Chart3D.h"

#include "platform/chart/ChartView.h"
#include "platform/print/Fonts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelorin {
namespace {

QFont Face(int points, bool bold = false)
{
    QFont font(ChooseFont("Tahoma").Family);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

/// A top above the highest value and the step of its lines: 1, 2 or 5 times a power of ten, at most eight steps.
std::pair<double, double> Steps(double highest)
{
    if (highest <= 0)
        return {5, 1};
    for (double power = 0.01;; power *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (std::ceil(highest * 1.12 / (step * power)) <= 8)
                return {std::ceil(highest * 1.12 / (step * power)) * step * power, step * power};
}

QString Number(double value)
{
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 2);
}

struct Entry {
    QString Text;
    QColor Colour;
};

/// What the legend names: the categories of a chart whose bars each take a colour, else the series.
std::vector<Entry> LegendOf(const ChartData& data, bool pie)
{
    std::vector<Entry> entries;
    const bool categories = pie || (data.Series.size() == 1 && !data.Series.front().Colour.isValid());
    if (categories)
        for (int at = 0; at < data.Categories.size(); ++at)
            entries.push_back({data.Categories.at(at), ChartColour(at)});
    else
        for (std::size_t at = 0; at < data.Series.size(); ++at)
            entries.push_back({data.Series[at].Title,
                               data.Series[at].Colour.isValid() ? data.Series[at].Colour : ChartColour(int(at))});
    return entries;
}

/// Draws the legend down the right of `room` while its entries fit the height, else under the chart, side by side
/// in lines, as the flat chart places it; and takes the room it uses from `room`.
void PaintLegend(QPainter& painter, QRectF& room, const std::vector<Entry>& entries)
{
    if (entries.empty())
        return;
    painter.setFont(Face(9));
    const QFontMetricsF metrics(painter.font());
    double widest = 0;
    for (const Entry& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.Text));
    const double line = metrics.height() + 4;
    const double width = std::min(widest + 28, room.width() / 3);
    const auto paint = [&](const Entry& entry, QPointF at) {
        const QRectF mark(at.x(), at.y() + (line - 10) / 2, 10, 10);
        painter.fillRect(mark, entry.Colour);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(mark.right() + 6, at.y(), width - 16, line), Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(entry.Text, Qt::ElideRight, width - 16));
    };
    const double tall = line * double(entries.size());
    if (tall <= room.height() * 0.9) {
        double y = room.center().y() - tall / 2;
        for (const Entry& entry : entries) {
            paint(entry, QPointF(room.right() - width, y));
            y += line;
        }
        room.setRight(room.right() - width - 12);
        return;
    }
    const int across = std::max(1, int(room.width() / width));
    const int lines = (int(entries.size()) + across - 1) / across;
    const double left = room.center().x() - width * std::min<double>(across, double(entries.size())) / 2;
    const double top = room.bottom() - line * lines;
    for (int at = 0; at < int(entries.size()); ++at)
        paint(entries[at], QPointF(left + width * (at % across), top + line * (at / across)));
    room.setBottom(top - 6);
}

/// The text of a chart without values, across the middle of `plot`.
void PaintEmpty(QPainter& painter, const QRectF& plot, const QString& text)
{
    painter.setFont(Face(11));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void PaintBars(QPainter& painter, const QRectF& plot, const Chart3DScene& scene)
{
    const ChartData& data = scene.Data;
    const ChartAngles& angles = scene.Angles;
    const double depth = plot.height() * angles.Depth / 100.0;
    double dx = depth * std::sin(Radians(angles.Rotation));
    double dy = -depth * std::sin(Radians(angles.Elevation));
    // However far it is turned and deepened, the floor's depth takes at most a third of the plot's width and
    // height, so that the front keeps the room the bars stand in.
    const double shrink = std::min(
        {1.0, plot.width() / 3 / std::max(1.0, std::abs(dx)), plot.height() / 3 / std::max(1.0, std::abs(dy))});
    dx *= shrink;
    dy *= shrink;
    // The front plane leaves room for the walls behind it.
    QRectF front = plot.adjusted(dx < 0 ? -dx : 0, -dy, dx > 0 ? -dx : 0, 0);
    const QPointF back(dx, dy);
    const int count = int(data.Categories.size());
    const bool eachOwn = data.Series.size() == 1 && !data.Series.front().Colour.isValid();
    const double slot = front.width() / std::max(1, count);
    const int series = int(data.Series.size());
    const double width = slot * (eachOwn ? 0.6 : 0.8) / std::max(1, series);
    painter.setFont(Face(9));
    const QFontMetricsF metrics(painter.font());
    double highest = 0;
    // A value wider than its box is written up from the box's top, as on the flat chart.
    double widestValue = 0;
    for (const ChartSeries& row : data.Series)
        for (double value : row.Values)
            if (value > 0) {
                highest = std::max(highest, value);
                widestValue = std::max(widestValue, metrics.horizontalAdvance(Number(value)));
            }
    const bool turned = widestValue + 2 > width;
    // The value over the highest box stands inside the plot: what the walls above the front leave of its height
    // comes off the front's.
    const double labelRoom = scene.Labels ? std::max(0.0, (turned ? widestValue + 6 : 20) - 0.9 * std::abs(dy)) : 0;
    const auto [top, step] = Steps(highest * front.height() / std::max(1.0, front.height() - labelRoom));
    const auto level = [&](double value) {
        return front.bottom() - front.height() * std::clamp(value / top, 0.0, 1.0);
    };

    // The walls and the floor.
    const QPen wallPen(QColor(0xB0, 0xB0, 0xB0));
    painter.setPen(wallPen);
    painter.setBrush(QColor(0xF6, 0xF6, 0xF6));
    painter.drawPolygon(QPolygonF(QRectF(front.translated(back))));
    const double sideX = dx >= 0 ? front.left() : front.right();
    painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
    painter.drawPolygon(QPolygonF({QPointF(sideX, front.top()), QPointF(sideX, front.top()) + back,
                                   QPointF(sideX, front.bottom()) + back, QPointF(sideX, front.bottom())}));
    painter.setBrush(QColor(0xE4, 0xE4, 0xE4));
    painter.drawPolygon(
        QPolygonF({front.bottomLeft(), front.bottomRight(), front.bottomRight() + back, front.bottomLeft() + back}));
    for (double value = 0; value <= top + step / 2; value += step) {
        const double y = level(value);
        painter.setPen(wallPen);
        painter.drawLine(QPointF(sideX, y), QPointF(sideX, y) + back);
        painter.drawLine(QPointF(front.left(), y) + back, QPointF(front.right(), y) + back);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - 48, y - 10, 42, 20), Qt::AlignRight | Qt::AlignVCenter, Number(value));
    }

    if (count == 0 || series == 0)
        return;
    // The boxes stand a little in from the walls, and the ones nearer the eye are drawn last. A box is about as
    // deep as it is wide, so that narrow boxes side by side do not hide one another behind their sides.
    const QPointF near = back * 0.1;
    const double reach = std::hypot(back.x(), back.y());
    const QPointF far = back * std::min(0.8, reach > 0 ? 1.5 * width / reach : 0.8);
    // Along a crowded floor only every n-th category is named, as on the flat chart.
    double widest = 0;
    for (const QString& name : data.Categories)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int nameStep = std::max(1, int(std::ceil((widest + 12) / slot)));
    struct Label {
        QPointF At;
        QString Text;
    };
    std::vector<Label> labels;
    for (int i = 0; i < count; ++i) {
        const int at = dx >= 0 ? i : count - 1 - i;
        const double left = front.left() + slot * at + (slot - width * series) / 2;
        for (int s = 0; s < series; ++s) {
            const int row = dx >= 0 ? s : series - 1 - s;
            const std::vector<double>& values = data.Series[row].Values;
            const double value = at < int(values.size()) ? values[at] : 0;
            // Nothing stands where nothing was counted, as on the flat chart.
            if (value <= 0)
                continue;
            QColor colour = eachOwn                             ? ChartColour(at)
                            : data.Series[row].Colour.isValid() ? data.Series[row].Colour
                                                                : ChartColour(row);
            const QRectF face =
                QRectF(QPointF(left + width * row, level(value)), QPointF(left + width * (row + 1), front.bottom()))
                    .translated(near);
            const double edge = dx >= 0 ? face.right() : face.left();
            painter.setPen(colour.darker(140));
            painter.setBrush(colour.darker(125));
            painter.drawPolygon(QPolygonF({QPointF(edge, face.top()), QPointF(edge, face.top()) + far,
                                           QPointF(edge, face.bottom()) + far, QPointF(edge, face.bottom())}));
            painter.setBrush(colour.lighter(125));
            painter.drawPolygon(
                QPolygonF({face.topLeft(), face.topRight(), face.topRight() + far, face.topLeft() + far}));
            painter.setBrush(colour);
            painter.drawRect(face);
            // Over the front edge of the box's top, where no other box stands, and once every box stands: a box
            // nearer the eye hides no value, and none is read against a box beside its own.
            if (scene.Labels)
                labels.push_back({QPointF(face.center().x(), face.top() - 2), Number(value)});
        }
        if (at % nameStep == 0) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(front.left() + slot * at - slot, front.bottom() + 4, slot * 3, 18),
                             Qt::AlignHCenter | Qt::AlignTop, data.Categories.at(at));
        }
    }
    painter.setPen(Qt::black);
    for (const Label& label : labels) {
        if (!turned) {
            painter.drawText(QRectF(label.At.x() - width / 2 - 20, label.At.y() - 16, width + 40, 16),
                             Qt::AlignHCenter | Qt::AlignBottom, label.Text);
            continue;
        }
        // Read from the bottom up, its baseline along the box's middle.
        painter.save();
        painter.translate(label.At);
        painter.rotate(-90);
        painter.drawText(QRectF(0, -8, metrics.horizontalAdvance(label.Text) + 4, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         label.Text);
        painter.restore();
    }
}

void PaintPie(QPainter& painter, const QRectF& plot, const Chart3DScene& scene)
{
    const ChartAngles& angles = scene.Angles;
    if (!scene.Empty.isEmpty())
        PaintEmpty(painter, plot, scene.Empty);
    if (scene.Data.Series.empty())
        return;
    const std::vector<double>& values = scene.Data.Series.front().Values;
    double total = 0;
    for (double value : values)
        total += std::max(0.0, value);
    if (total <= 0)
        return;
    // Seen from above it is round; the lower the eye, the flatter the disc and the more of its rim shows.
    const double flat = std::clamp(std::sin(Radians(std::max(angles.Elevation, 10))), 0.2, 1.0);
    const double thickness = plot.height() * angles.Depth / 100.0 * 0.5 * std::cos(Radians(angles.Elevation));
    const double rx = std::min(plot.width() * 0.32, (plot.height() - thickness) / (2 * flat) * 0.75);
    const double ry = rx * flat;
    const QPointF centre(plot.center().x(), plot.center().y() - thickness / 2);
    const QRectF disc(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const auto slices = [&](double lift, bool rim) {
        double start = angles.Rotation;
        for (int at = 0; at < int(values.size()) && at < scene.Data.Categories.size(); ++at) {
            if (values[at] <= 0)
                continue;
            const double span = 360 * values[at] / total;
            const QColor colour = ChartColour(at);
            painter.setPen(rim ? colour.darker(140) : QColor(Qt::white));
            painter.setBrush(rim ? colour.darker(125) : colour);
            painter.drawPie(disc.translated(0, lift), int(std::lround(start * 16)), int(std::lround(span * 16)));
            start += span;
        }
    };
    // The rim: the disc drawn again and again below its face, darker.
    for (double lift = thickness; lift > 0; lift -= 1)
        slices(lift, true);
    slices(0, false);
    if (!scene.Labels)
        return;
    painter.setFont(Face(9));
    painter.setPen(Qt::black);
    double start = angles.Rotation;
    for (int at = 0; at < int(values.size()) && at < scene.Data.Categories.size(); ++at) {
        if (values[at] <= 0)
            continue;
        const double span = 360 * values[at] / total;
        const double middle = Radians(start + span / 2);
        const QPointF at2(centre.x() + rx * 1.2 * std::cos(middle),
                          centre.y() - ry * 1.2 * std::sin(middle) + (std::sin(middle) < 0 ? thickness : 0));
        const QString text = QString("%1  %2").arg(scene.Data.Categories.at(at), Number(values[at]));
        const double width = QFontMetricsF(painter.font()).horizontalAdvance(text) + 4;
        const QRectF box(std::cos(middle) >= 0 ? at2.x() : at2.x() - width, at2.y() - 9, width, 18);
        painter.drawText(box, Qt::AlignVCenter | (std::cos(middle) >= 0 ? Qt::AlignLeft : Qt::AlignRight), text);
        start += span;
    }
}

} // namespace

ChartAngles ChartAngles::Bounded() const
{
    ChartAngles bounded = *this;
    bounded.Rotation = std::clamp(Rotation, -MostRotation, MostRotation);
    bounded.Elevation = std::clamp(Elevation, 0, MostElevation);
    bounded.Depth = std::clamp(Depth, 0, MostDepth);
    bounded.Zoom = std::clamp(Zoom, 0.2, 5.0);
    return bounded;
}

void PaintChart3D(QPainter& painter, const QRectF& area, const Chart3DScene& scene)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    QRectF room = area.adjusted(10, 8, -10, -8);
    if (!scene.Title.isEmpty()) {
        painter.setFont(Face(12, true));
        painter.setPen(Qt::black);
        const double line = QFontMetricsF(painter.font()).height() + 2;
        const QRectF title(room.left(), room.top() + 8, room.width(), line * double(scene.Title.size()));
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, scene.Title.join('\n'));
        room.setTop(title.bottom() + 10);
    }
    if (!scene.Foot.isEmpty()) {
        painter.setFont(Face(9));
        painter.setPen(Qt::black);
        const double line = QFontMetricsF(painter.font()).height();
        painter.drawText(QRectF(room.left(), room.bottom() - line, room.width() - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, scene.Foot);
        room.setBottom(room.bottom() - line - 6);
    }
    if (scene.Legend)
        PaintLegend(painter, room, LegendOf(scene.Data, scene.Pie));
    // The value axis on the left and the names along the bottom; the drawing moves and zooms within the room.
    QRectF plot = scene.Pie ? room : room.adjusted(50, 0, -6, -24);
    const ChartAngles angles = scene.Angles.Bounded();
    const QPointF middle = plot.center();
    plot = QRectF(middle - QPointF(plot.width(), plot.height()) * angles.Zoom / 2,
                  QSizeF(plot.width(), plot.height()) * angles.Zoom)
               .translated(angles.Offset);
    painter.setClipRect(room);
    Chart3DScene bounded = scene;
    bounded.Angles = angles;
    if (scene.Pie)
        PaintPie(painter, plot, bounded);
    else
        PaintBars(painter, plot, bounded);
    if (!scene.Pie && !scene.Empty.isEmpty())
        PaintEmpty(painter, plot, scene.Empty);
    painter.restore();
}

} // namespace pelorin
