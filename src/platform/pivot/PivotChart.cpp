#include "platform/pivot/PivotChart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

namespace pelorin {
namespace {

/// A line's name on the chart: its groups from the outermost, or its total's header.
QString LineName(const PivotLine& line)
{
    const PivotNode& node = *line.Node;
    if (line.IsTotal)
        return node.Depth() == 0 ? QString(pivot::GrandTotal) : QString(pivot::TotalOf).arg(PivotKeyText(node.Key));
    QStringList keys;
    for (const Value& key : node.Path)
        keys << PivotKeyText(key);
    return keys.join(" / ");
}

} // namespace

PivotChartData ChartData(const PivotSheet& sheet, const PivotChartSource& source)
{
    // Sheet rows and columns of the summaries, the ones to draw.
    std::vector<int> rows, columns;
    const bool onlyTotalRows = sheet.RowLines().size() == 1;
    const bool onlyTotalColumns = sheet.ColumnLines().size() == 1;
    for (int row = sheet.HeaderRows(); row < sheet.RowCount(); ++row)
        for (int column = sheet.HeaderColumns(); column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            if (cell.DataField < 0)
                continue;
            bool drawn;
            if (source.SelectedOnly)
                drawn = source.Selected.contains({row, column});
            else
                drawn = (!sheet.RowLines()[cell.RowLine].IsTotal || onlyTotalRows) &&
                        (!sheet.ColumnLines()[cell.ColumnLine].IsTotal || onlyTotalColumns);
            if (!drawn)
                continue;
            if (std::ranges::find(rows, row) == rows.end())
                rows.push_back(row);
            if (std::ranges::find(columns, column) == columns.end())
                columns.push_back(column);
        }
    std::ranges::sort(columns);
    if (rows.empty() || columns.empty())
        return {};

    const int dataWidth = (sheet.ColumnCount() - sheet.HeaderColumns()) / int(sheet.ColumnLines().size());
    auto name = [&](int row, int column, bool ofRow) {
        const SheetCell& cell = sheet.At(row, column);
        if (ofRow)
            return LineName(sheet.RowLines()[cell.RowLine]);
        QString text = LineName(sheet.ColumnLines()[cell.ColumnLine]);
        // Without column fields the summary's caption names the series; with several summaries it tells them apart.
        const QString caption = sheet.At(sheet.HeaderRows() - 1, column).Text;
        if (sheet.ColumnLines().size() == 1)
            text = caption;
        else if (dataWidth > 1)
            text += " - " + caption;
        return text;
    };
    const std::vector<int>& categories = source.CategoriesFromRows ? rows : columns;
    const std::vector<int>& series = source.CategoriesFromRows ? columns : rows;
    PivotChartData data;
    for (int category : categories)
        data.Categories << (source.CategoriesFromRows ? name(category, columns.front(), true)
                                                      : name(rows.front(), category, false));
    for (int one : series) {
        PivotSeries line;
        line.Name = source.CategoriesFromRows ? name(rows.front(), one, false) : name(one, columns.front(), true);
        for (int category : categories) {
            const int row = source.CategoriesFromRows ? category : one;
            const int column = source.CategoriesFromRows ? one : category;
            const bool chosen = !source.SelectedOnly || source.Selected.contains({row, column});
            line.Values.push_back(chosen ? sheet.At(row, column).Data.AsFloat() : 0);
        }
        data.Series.push_back(std::move(line));
    }
    return data;
}

PivotChart::PivotChart(QWidget* parent) : QWidget(parent), DiagramBox(new QComboBox(this)), View(new QChartView(this))
{
    setObjectName("ChartGrid");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#ChartGrid { background: white; } #ChartGrid QLabel { color: black; }");
    DiagramBox->setObjectName("DiagramBox");
    DiagramBox->addItems({"แผนภูมิเส้น", "แผนภูมิแท่ง", "แผนภูมิพื้นที่"});
    connect(DiagramBox, &QComboBox::currentIndexChanged, this, [this](int index) { SetDiagram(Diagram(index)); });
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumHeight(140);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 0);
    auto* label = new QLabel("ชนิด", this);
    label->setBuddy(DiagramBox);
    bar->addWidget(label);
    bar->addWidget(DiagramBox);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(View, 1);
    Draw({});
}

void PivotChart::SetDiagram(Diagram diagram)
{
    Diagram_ = diagram;
    if (DiagramBox->currentIndex() != int(diagram))
        DiagramBox->setCurrentIndex(int(diagram));
    Draw(Data_);
}

void PivotChart::Draw(const PivotChartData& data)
{
    Data_ = data;
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* categories = new QBarCategoryAxis;
    categories->append(data.Categories);
    auto* values = new QValueAxis;
    values->setLabelFormat("%.0f");
    // A Thai face is tall: with the default ticks a short chart would cut every label of its value axis.
    QFont small = values->labelsFont();
    small.setPointSizeF(8);
    values->setLabelsFont(small);
    categories->setLabelsFont(small);
    values->setTickCount(4);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    double top = 0;
    if (Diagram_ == Diagram::Bar) {
        auto* bars = new QBarSeries;
        for (const auto& one : data.Series) {
            auto* set = new QBarSet(one.Name);
            for (double value : one.Values)
                set->append(value);
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    }
    for (const auto& one : Diagram_ == Diagram::Bar ? std::vector<PivotSeries>{} : data.Series) {
        auto* line = new QLineSeries;
        line->setName(one.Name);
        // The category axis puts category n at n, as the line's points need.
        for (int i = 0; i < int(one.Values.size()); ++i)
            line->append(i, one.Values[i]);
        QAbstractSeries* series = line;
        if (Diagram_ == Diagram::Area) {
            series = new QAreaSeries(line);
            series->setName(one.Name);
        }
        chart->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    for (const auto& one : data.Series)
        for (double value : one.Values)
            top = std::max(top, value);
    // A top that three steps of a round number reach.
    const double step = top > 0 ? std::pow(10, std::floor(std::log10(top / 3))) : 1;
    const double steps = std::ceil(top / 3 / step);
    values->setRange(0, std::max(3.0, 3 * steps * step));
    chart->legend()->setVisible(!data.Series.empty());
    QChart* old = View->chart();
    View->setChart(chart);
    delete old;
}

} // namespace pelorin
