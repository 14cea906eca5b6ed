#include "platform/pivot/PivotChart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

const QValueAxis* ValueAxis(const ChartView& view)
{
    return qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
}

TEST(PivotChart, EachDiagramDrawsAveragesOnAnAxisOfTheirOwnFractions)
{
    PivotChart chart;
    // Averages of 1.1 and 0.9: the top 1.232 with room for the labels, in at most three steps of 0.5.
    chart.Draw({{"ม.1", "ม.2"}, {{"ชาย", {1.1, 0.9}, ChartColour(0)}}});
    const struct {
        int Index;
        int Series;
    } diagrams[] = {{0, QAbstractSeries::SeriesTypeLine},
                    {1, QAbstractSeries::SeriesTypeBar},
                    {2, QAbstractSeries::SeriesTypeArea}};
    for (const auto& diagram : diagrams) {
        chart.DiagramBox->setCurrentIndex(diagram.Index);
        ASSERT_EQ(chart.View->chart()->series().size(), 1) << diagram.Index;
        EXPECT_EQ(chart.View->chart()->series().front()->type(), diagram.Series) << diagram.Index;
        const QValueAxis* axis = ValueAxis(*chart.View);
        ASSERT_TRUE(axis);
        EXPECT_DOUBLE_EQ(axis->max(), 1.5);
        EXPECT_EQ(axis->tickCount(), 4);
        EXPECT_EQ(axis->labelFormat(), "%.1f");
    }
    // The data stays when the diagram changes.
    EXPECT_EQ(chart.Drawn().Series.front().Values, (std::vector<double>{1.1, 0.9}));
}

TEST(PivotChart, CountsKeepWholeSteps)
{
    ChartView view;
    // 40 students: the top 44.8 in at most eight steps of 1, 2 or 5 times ten, so five steps of ten.
    view.SetData({{"ป.1"}, {{"จำนวนนักเรียน", {40}, {}}}});
    const QValueAxis* axis = ValueAxis(view);
    ASSERT_TRUE(axis);
    EXPECT_DOUBLE_EQ(axis->max(), 50);
    EXPECT_EQ(axis->tickCount(), 6);
    EXPECT_EQ(axis->labelFormat(), "%d");
}

TEST(PivotChart, ALongCategoryAxisNamesEveryFewAndStillDrawsEveryPoint)
{
    PivotChart chart;
    chart.resize(700, 300);
    chart.show();
    // The students of a class: more names than a chart's width can hold, each a value of its own.
    ChartData data;
    std::vector<double> values;
    for (int student = 0; student < 2000; ++student) {
        data.Categories << QString("ม.6/%1 / %2").arg(student / 40 + 1).arg(22000 + student);
        values.push_back(student % 7);
    }
    data.Series.push_back({"ค33101", values, ChartColour(0)});
    chart.Draw(data);
    ChartView& view = *chart.View;

    const int step = view.CategoryStep();
    // 1, 2 or 5 times a power of ten, and the names it leaves stand apart by their widest.
    EXPECT_THAT(step, testing::AnyOf(10, 20, 50, 100, 200, 500, 1000));
    // The first category would stand half its name off the axis.
    QStringList named;
    for (int at = step; at < 2000; at += step)
        named << data.Categories[at];
    EXPECT_EQ(view.CategoryLabels(), named);
    // Each name drawn: none left out for lack of room, none cut.
    QApplication::processEvents();
    QStringList drawn;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            drawn << text->toPlainText();
    for (const QString& name : named)
        EXPECT_TRUE(drawn.contains(name)) << name.toStdString();
    EXPECT_FALSE(view.PointsShown()) << "2,000 points on 700 pixels leave no room for their markers";

    // Every point is still there, in its place and with its value.
    const auto* line = qobject_cast<QLineSeries*>(view.chart()->series().value(0));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 2000);
    EXPECT_EQ(line->at(1234), QPointF(1234, 1234 % 7));
    EXPECT_FALSE(line->pointsVisible());

    // Narrower, fewer names; a few categories are all named, each point marked.
    chart.resize(350, 300);
    // The layout, then the refit that it asks for.
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    EXPECT_GT(view.CategoryStep(), step);
    EXPECT_EQ(view.CategoryLabels().size(), (2000 - 1) / view.CategoryStep());
    chart.Draw({{"ม.1", "ม.2", "ม.3"}, {{"ชาย", {3, 1, 2}, ChartColour(0)}}});
    EXPECT_EQ(view.CategoryStep(), 1);
    EXPECT_EQ(view.CategoryLabels(), (QStringList{"ม.1", "ม.2", "ม.3"}));
    EXPECT_TRUE(view.PointsShown());
}

} // namespace
} // namespace pelorin
