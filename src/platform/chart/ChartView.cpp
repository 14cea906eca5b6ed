#include "platform/chart/ChartView.h"

#include "platform/chart/Chart3DPane.h"

#include "platform/base/Error.h"
#include "platform/print/Fonts.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// What the chart draws: its axes, bars, lines and pie, the title, foot, legend and empty text, and the picture
// and the page made of them; the zoom and the drags are ChartInteraction.cpp.

namespace pelorin {
namespace {

// Distinct on white and apart from each other, for the bars of a one-series chart and the slices of a pie: the
// ages of a school run to thirteen and more, so the list is twice as long as a year's classes.
const QRgb Palette[] = {0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x2C4D75, 0x772C2A,
                        0x5F7530, 0x4D3B62, 0x276A7C, 0xB65708, 0xFFC000, 0x7F7F7F, 0x95B3D7, 0xD99694,
                        0xC3D69B, 0xB3A2C7, 0x00B050, 0xFAC090, 0x00B0F0, 0xFF66CC, 0x996633, 0xCCCC00};

QFont ChartFont(int points, bool bold = false)
{
    // The house face of charts; where it is missing, its Thai look-alike.
    QFont font(ChooseFont("Tahoma").Family);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

/// A top above the highest value, with room for the value written on the bar, and a step of 1, 2 or 5 times a
/// power of ten that gives at most `most` steps. Counts are never fractions, so their steps stay whole; averages
/// may step by tenths or hundredths. Gives the top, the number of ticks and the decimals of their labels.
struct Scale {
    double Top;
    int Ticks;
    int Decimals;
};

Scale ValueScale(double highest, int most, bool whole)
{
    if (highest <= 0)
        return {double(std::min(5, most)), std::min(5, most) + 1, 0};
    const double wanted = highest * 1.12;
    for (double power = whole ? 1 : 0.01;; power *= 10)
        for (double step : {1.0, 2.0, 5.0}) {
            const double steps = std::ceil(wanted / (step * power) - 1e-9);
            if (steps <= most) {
                const int decimals = power >= 1 ? 0 : int(std::lround(-std::log10(power)));
                return {steps * step * power, int(steps) + 1, decimals};
            }
        }
}

/// The least of 1, 2 or 5 times a power of ten that is at least `least`.
int RoundStep(double least)
{
    for (int power = 1;; power *= 10)
        for (int step : {1, 2, 5})
            if (step * power >= least)
                return step * power;
}

/// How far apart the names along a category axis stand at least, and the points of a line.
constexpr double LabelGap = 12;
constexpr double PointRoom = 8;

} // namespace

QColor ChartColour(int index)
{
    const int listed = int(std::size(Palette));
    if (index >= 0 && index < listed)
        return QColor(Palette[index]);
    // Past the list, hues a golden angle apart, in three saturations and two values.
    const int past = std::max(0, index - listed);
    return QColor::fromHsv(int(std::lround(past * 137.508)) % 360, 150 + past % 3 * 50, 230 - past / 3 % 2 * 60);
}

ChartView::ChartView(QWidget* parent)
    : QChartView(parent), Foot_(new QGraphicsSimpleTextItem(chart())), Empty_(new QGraphicsSimpleTextItem(chart())),
      Categories_(new QBarCategoryAxis(this)), Thinned_(new QCategoryAxis(this)), Counts_(new QValueAxis(this)),
      Pane_(new Chart3DPane(this))
{
    setObjectName("DBChart");
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    QChart* c = chart();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setTitleFont(ChartFont(12, true));
    c->legend()->setFont(ChartFont(9));
    c->legend()->setAlignment(Qt::AlignRight);
    c->setAnimationOptions(QChart::NoAnimation);
    Foot_->setFont(ChartFont(9));
    Empty_->setFont(ChartFont(11));
    Empty_->setBrush(QColor(0x60, 0x60, 0x60));
    Empty_->setZValue(10);
    Empty_->hide();
    // The axes stay for the chart's life; a pie hides them.
    Categories_->setLabelsFont(ChartFont(9));
    c->addAxis(Categories_, Qt::AlignBottom);
    // The label of a category stands under its bar or point, as on the axis that names them all.
    Thinned_->setLabelsFont(ChartFont(9));
    Thinned_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    Thinned_->setGridLineVisible(false);
    // The step leaves each name the room of its widest.
    Thinned_->setTruncateLabels(false);
    c->addAxis(Thinned_, Qt::AlignBottom);
    Counts_->setLabelsFont(ChartFont(9));
    c->addAxis(Counts_, Qt::AlignLeft);
    connect(c, &QChart::geometryChanged, this, [this] { PlaceFoot(); });
    // A wider or narrower plot fits more or fewer names: after the layout that changed it, not within it.
    connect(
        c, &QChart::plotAreaChanged, this,
        [this] {
            Refit();
            FitLabels();
            PlaceEmptyText();
        },
        Qt::QueuedConnection);
    Rebuild();
}

void ChartView::Refit()
{
    // A zoomed chart keeps its names until the zoom is reset, which would lose it.
    const Spacing wanted = Fitting();
    if (wanted == Along_ || IsZoomed())
        return;
    // Another step along the same axis names other categories and leaves the series as they are.
    if (wanted.Step == 1 || Along_.Step == 1 || Kind_ == ChartKind::Bar) {
        Rebuild();
        return;
    }
    Along_ = wanted;
    NameThinned();
    for (QAbstractSeries* series : chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            line->setPointsVisible(Along_.Points);
            line->setPointLabelsVisible(LabelsShown_ && Along_.Points);
        }
}

void ChartView::NameThinned()
{
    for (const QString& label : Thinned_->categoriesLabels())
        Thinned_->remove(label);
    if (Along_.Step == 1)
        return;
    // A name at each step, under its category's place: category n stands at n. The first would stand half off
    // the axis.
    const int count = int(Data_.Categories.size());
    Thinned_->setStartValue(-0.5);
    for (int at = Along_.Step; at < count; at += Along_.Step)
        Thinned_->append(Data_.Categories.at(at), at);
    Thinned_->setRange(-0.5, count - 0.5);
}

QStringList ChartView::CategoryLabels() const
{
    return Along_.Step == 1 ? Categories_->categories() : Thinned_->categoriesLabels();
}

ChartView::Spacing ChartView::Fitting() const
{
    const int count = int(Data_.Categories.size());
    if (Kind_ == ChartKind::Pie || count <= 1)
        return {};
    // Before its first layout the chart has no plot: the view less the value axis and the margins.
    const QRectF plot = chart()->plotArea();
    const double room = plot.width() > 0 ? plot.width() : std::max(100, width() - 80);
    // The widest of the longest few names: measuring thousands of them would cost more than drawing the chart.
    std::vector<std::pair<qsizetype, int>> longest;
    longest.reserve(count);
    for (int at = 0; at < count; ++at)
        longest.push_back({Data_.Categories.at(at).size(), at});
    const size_t few = std::min<size_t>(longest.size(), 8);
    std::partial_sort(longest.begin(), longest.begin() + few, longest.end(), std::greater());
    const QFontMetrics metrics(Categories_->labelsFont());
    int widest = 0;
    for (size_t i = 0; i < few; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(Data_.Categories.at(longest[i].second)));
    const double names = std::max(1.0, std::floor(room / (widest + LabelGap)));
    return {count <= names ? 1 : RoundStep(count / names), room / count >= PointRoom};
}

void ChartView::SetData(ChartData data)
{
    Data_ = std::move(data);
    Rebuild();
}

void ChartView::SetTitle(const QStringList& lines)
{
    Title_ = lines;
    Pane_->update();
    // The title is rich text: a line break is a tag, and a name's own "<" or "&" must stay text.
    QStringList escaped;
    for (const QString& line : lines)
        // Rich text would fold the title's double blanks into one.
        escaped << line.toHtmlEscaped().replace("  ", "&nbsp; ");
    chart()->setTitle(escaped.join("<br>"));
}

void ChartView::SetFoot(const QString& foot)
{
    Foot_->setText(foot);
    PlaceFoot();
}

QString ChartView::Foot() const
{
    return Foot_->text();
}

void ChartView::SetKind(ChartKind kind)
{
    Kind_ = kind;
    Rebuild();
    SetTool(Tool_);
    Place3D();
}

void ChartView::SetLegendShown(bool shown)
{
    LegendShown_ = shown;
    chart()->legend()->setVisible(shown);
    Pane_->update();
}

void ChartView::SetLabelsShown(bool shown)
{
    LabelsShown_ = shown;
    Rebuild();
}

void ChartView::SetMostSteps(int steps)
{
    MostSteps_ = std::max(1, steps);
    Rebuild();
}

void ChartView::Rebuild()
{
    QChart* c = chart();
    c->zoomReset();
    c->removeAllSeries();
    Along_ = Fitting();
    Categories_->clear();
    if (Along_.Step == 1)
        Categories_->append(Data_.Categories.isEmpty() ? QStringList{QString()} : Data_.Categories);
    NameThinned();
    Categories_->setVisible(Kind_ != ChartKind::Pie && Along_.Step == 1);
    Thinned_->setVisible(Kind_ != ChartKind::Pie && Along_.Step > 1);
    Counts_->setVisible(Kind_ != ChartKind::Pie);
    if (Kind_ == ChartKind::Pie)
        AddPie();
    else if (Kind_ == ChartKind::Bar)
        AddBars();
    else
        AddLines();
    c->legend()->setVisible(LegendShown_);
    PlaceLegend();
    FitLabels();
    PlaceEmptyText();
    Pane_->update();
}

bool ChartView::HasValues() const
{
    const std::size_t series =
        Kind_ == ChartKind::Pie ? std::min<std::size_t>(1, Data_.Series.size()) : Data_.Series.size();
    for (std::size_t at = 0; at < series; ++at)
        for (double value : Data_.Series[at].Values)
            if (value > 0)
                return true;
    return false;
}

void ChartView::SetEmptyText(const QString& text)
{
    Empty_->setText(text);
    PlaceEmptyText();
    Pane_->update();
}

bool ChartView::ShowsEmptyText() const
{
    return !Empty_->text().isEmpty() && !HasValues();
}

void ChartView::PlaceEmptyText()
{
    Empty_->setVisible(ShowsEmptyText());
    if (!Empty_->isVisible())
        return;
    // Over the middle of the plot, or of the chart while it has none yet.
    const QRectF plot = chart()->plotArea().isEmpty() ? QRectF(QPointF(), chart()->size()) : chart()->plotArea();
    const QRectF text = Empty_->boundingRect();
    Empty_->setPos(plot.center() - text.center());
}

void ChartView::FitLabels()
{
    double angle = 0;
    const int count = int(Data_.Categories.size());
    for (QAbstractSeries* series : chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(series);
        if (!bars || count == 0 || bars->barSets().isEmpty())
            continue;
        // A stacked series holds a set per category, each its one bar; a clustered one a set per series, side by
        // side in each category.
        const bool stacked = qobject_cast<QStackedBarSeries*>(bars) != nullptr;
        const double slot = chart()->plotArea().width() / count;
        const double bar = slot * bars->barWidth() / (stacked ? 1 : bars->count());
        const QFontMetricsF metrics(bars->barSets().front()->labelFont());
        double widest = 0;
        for (const ChartSeries& row : Data_.Series)
            for (double value : row.Values)
                if (value > 0)
                    widest = std::max(widest, metrics.horizontalAdvance(QString::number(value)));
        if (widest + 2 > bar)
            angle = -90;
        if (bars->labelsAngle() != angle)
            bars->setLabelsAngle(angle);
    }
    LabelAngle_ = angle;
}

void ChartView::AddBars()
{
    QChart* c = chart();
    QAbstractBarSeries* series = nullptr;
    const bool eachOwn = Data_.Series.size() == 1 && !Data_.Series.front().Colour.isValid();
    double highest = 0;
    bool whole = true;
    if (eachOwn) {
        // A set per category, holding its one bar and nothing elsewhere: stacked, each stands alone in its colour.
        series = new QStackedBarSeries;
        const std::vector<double>& values = Data_.Series.front().Values;
        for (int at = 0; at < Data_.Categories.size(); ++at) {
            auto* set = new QBarSet(Data_.Categories.at(at));
            set->setColor(ChartColour(at));
            set->setBorderColor(ChartColour(at).darker(130));
            const double value = at < int(values.size()) ? values[at] : 0;
            for (int other = 0; other < Data_.Categories.size(); ++other)
                *set << (other == at ? value : 0);
            highest = std::max(highest, value);
            whole = whole && value == std::floor(value);
            series->append(set);
        }
    } else {
        series = new QBarSeries;
        for (const ChartSeries& row : Data_.Series) {
            auto* set = new QBarSet(row.Title);
            if (row.Colour.isValid()) {
                set->setColor(row.Colour);
                set->setBorderColor(row.Colour.darker(130));
            }
            for (double value : row.Values) {
                *set << value;
                highest = std::max(highest, value);
                whole = whole && value == std::floor(value);
            }
            series->append(set);
        }
    }
    // Few categories would make a bar as wide as the chart.
    const double categories = std::max<double>(1, Data_.Categories.size());
    series->setBarWidth(eachOwn ? std::min(0.6, 0.15 * categories) : std::min(0.85, 0.3 * categories));
    series->setLabelsVisible(LabelsShown_ && Along_.Points);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat("@value");
    for (QBarSet* set : series->barSets()) {
        set->setLabelFont(ChartFont(8));
        set->setLabelColor(Qt::black);
    }
    ScaleValues(highest, whole);
    c->addSeries(series);
    PlaceCategories(series);
}

void ChartView::PlaceCategories(QAbstractSeries* series)
{
    series->attachAxis(Along_.Step == 1 ? static_cast<QAbstractAxis*>(Categories_) : Thinned_);
    series->attachAxis(Counts_);
}

void ChartView::AddLines()
{
    QChart* c = chart();
    // The value axis first: each change of its range lays every series out again.
    double highest = 0;
    bool whole = true;
    for (const ChartSeries& row : Data_.Series)
        for (double value : row.Values) {
            highest = std::max(highest, value);
            whole = whole && value == std::floor(value);
        }
    ScaleValues(highest, whole);
    for (std::size_t at = 0; at < Data_.Series.size(); ++at) {
        const ChartSeries& row = Data_.Series[at];
        const QColor colour = row.Colour.isValid() ? row.Colour : ChartColour(int(at));
        auto* line = new QLineSeries;
        line->setName(row.Title);
        line->setColor(colour);
        QAbstractSeries* series = line;
        if (Kind_ == ChartKind::Area) {
            auto* area = new QAreaSeries(line);
            // An area series does not own its line: the line goes with the area when the chart drops it.
            line->setParent(area);
            area->setName(row.Title);
            area->setColor(colour);
            area->setBorderColor(colour.darker(130));
            series = area;
        } else {
            line->setPointLabelsVisible(LabelsShown_ && Along_.Points);
            line->setPointLabelsFormat("@yPoint");
            line->setPointLabelsFont(ChartFont(8));
            line->setPointsVisible(Along_.Points);
        }
        c->addSeries(series);
        PlaceCategories(series);
        // The points last and at once: the chart works a line's shape out again at each change of its axes.
        // The category axis puts category n at n, as the points need.
        QList<QPointF> points;
        points.reserve(qsizetype(row.Values.size()));
        for (int point = 0; point < int(row.Values.size()); ++point)
            points.append(QPointF(point, row.Values[point]));
        line->replace(points);
    }
}

void ChartView::ScaleValues(double highest, bool whole)
{
    const Scale scale = ValueScale(highest, MostSteps_, whole);
    Counts_->setRange(0, scale.Top);
    Counts_->setTickCount(scale.Ticks);
    Counts_->setLabelFormat(scale.Decimals == 0 ? QString("%d") : QString("%.%1f").arg(scale.Decimals));
}

void ChartView::AddPie()
{
    auto* pie = new QPieSeries;
    pie->setPieSize(0.7);
    if (!Data_.Series.empty()) {
        const std::vector<double>& values = Data_.Series.front().Values;
        for (int at = 0; at < Data_.Categories.size() && at < int(values.size()); ++at) {
            if (values[at] <= 0)
                continue;
            auto* slice = pie->append(QString("%1  %2").arg(Data_.Categories.at(at)).arg(values[at]), values[at]);
            slice->setColor(ChartColour(at));
            slice->setBorderColor(Qt::white);
            slice->setLabelFont(ChartFont(9));
            slice->setLabelVisible(LabelsShown_);
        }
    }
    chart()->addSeries(pie);
}

void ChartView::PlaceFoot()
{
    const QSizeF size = chart()->size();
    const QRectF text = Foot_->boundingRect();
    const double bottom = Foot_->text().isEmpty() ? 8 : text.height() + 10;
    QMargins margins = chart()->margins();
    if (margins.bottom() != int(bottom)) {
        margins.setBottom(int(bottom));
        chart()->setMargins(margins);
    }
    Foot_->setPos(size.width() - text.width() - 14, size.height() - text.height() - 6);
}

/// On the right while its entries fit the chart's height, else under the chart, where they stand side by side: a
/// chart of many classes or ages would cut the last ones off.
void ChartView::PlaceLegend()
{
    QLegend* legend = chart()->legend();
    const int entries = int(legend->markers().size());
    const int line = QFontMetrics(legend->font()).height() + 10;
    // What the title, the foot and the margins leave of the height.
    const double room = chart()->size().height() - 28 * Title_.size() - (Foot_->text().isEmpty() ? 0 : 24) - 40;
    const Qt::Alignment wanted = entries * line > room ? Qt::AlignBottom : Qt::AlignRight;
    if (legend->alignment() != wanted)
        legend->setAlignment(wanted);
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    Place3D();
    PlaceFoot();
    PlaceLegend();
}

QImage ChartView::Picture(QSize size) const
{
    if (size.isEmpty())
        size = chart()->size().toSize();
    // A chart that was never laid out has no size of its own yet.
    if (size.isEmpty())
        size = QSize(800, 500);
    if (Shows3D()) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        PaintChart3D(painter, QRectF(QPointF(), size), Scene3D());
        return picture;
    }
    // The chart lays its axes out on the next turn of the event loop; a picture taken before must not wait for it.
    chart()->layout()->activate();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    chart()->scene()->render(&painter, QRectF(QPointF(), size), chart()->sceneBoundingRect(), Qt::KeepAspectRatio);
    return picture;
}

void ChartView::Print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("ไม่สามารถพิมพ์แผนภูมิได้: เครื่องพิมพ์ไม่พร้อมใช้งาน");
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // The margins are parts of the paper; the painter's origin is the printable area's corner.
    const QRectF target(paper.width() * 0.15 - page.left(), paper.height() * 0.23 - page.top(), paper.width() * 0.70,
                        paper.height() * 0.54);
    if (Shows3D()) {
        // Drawn as on screen, three times as fine, and then made as large as the target: texts and lines keep their
        // proportions, where the printer's own resolution would make the texts too large for the drawing.
        const QSize shown = chart()->size().isEmpty() ? QSize(800, 500) : chart()->size().toSize();
        QImage picture(shown * 3, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(3);
        QPainter onPicture(&picture);
        PaintChart3D(onPicture, QRectF(QPointF(), shown), Scene3D());
        onPicture.end();
        const double scale = std::min(target.width() / shown.width(), target.height() / shown.height());
        const QSizeF placed = QSizeF(shown) * scale;
        painter.drawImage(QRectF(target.center() - QPointF(placed.width(), placed.height()) / 2, placed), picture);
        return;
    }
    chart()->scene()->render(&painter, target, chart()->sceneBoundingRect(), Qt::KeepAspectRatio);
}

} // namespace pelorin
