#include "platform/pivot/PivotChart.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QComboBox>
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

} // namespace
} // namespace pelorin
