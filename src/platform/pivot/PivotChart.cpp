#include "platform/pivot/PivotChart.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace pelorin {
namespace {

/// The diagrams offered, in the order of the list.
const struct {
    ChartKind Kind;
    const char* Caption;
} Diagrams[] = {{ChartKind::Line, "แผนภูมิเส้น"}, {ChartKind::Bar, "แผนภูมิแท่ง"}, {ChartKind::Area, "แผนภูมิพื้นที่"}};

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

ChartData PivotChartOf(const PivotSheet& sheet, const PivotChartSource& source)
{
    // Sheet rows and columns of the summaries, the ones to draw.
    std::vector<int> rows, columns;
    // The cells are walked row by row, so a row drawn is the last one listed; the columns are marked as met, as a
    // search of the list for each cell would cost rows times columns times columns on a sheet of a whole class.
    std::vector<char> columnDrawn(std::max(sheet.ColumnCount(), 0), 0);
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
            if (rows.empty() || rows.back() != row)
                rows.push_back(row);
            if (!columnDrawn[column]) {
                columnDrawn[column] = 1;
                columns.push_back(column);
            }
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
    ChartData data;
    for (int category : categories)
        data.Categories << (source.CategoriesFromRows ? name(category, columns.front(), true)
                                                      : name(rows.front(), category, false));
    for (int one : series) {
        ChartSeries line;
        line.Colour = ChartColour(int(data.Series.size()));
        line.Title = source.CategoriesFromRows ? name(rows.front(), one, false) : name(one, columns.front(), true);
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

PivotChart::PivotChart(QWidget* parent) : QWidget(parent), DiagramBox(new QComboBox(this)), View(new ChartView(this))
{
    setObjectName("ChartGrid");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#ChartGrid { background: white; } #ChartGrid QLabel { color: black; }");
    DiagramBox->setObjectName("DiagramBox");
    for (const auto& diagram : Diagrams)
        DiagramBox->addItem(diagram.Caption);
    connect(DiagramBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { View->SetKind(Diagrams[std::max(0, index)].Kind); });
    View->setObjectName("ChartGridView");
    View->setMinimumHeight(140);
    // A Thai face is tall: a short chart has room for few labels up its value axis, and none on its points.
    View->SetMostSteps(3);
    View->SetLabelsShown(false);
    View->SetKind(ChartKind::Line);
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
}

void PivotChart::Draw(ChartData data)
{
    View->SetData(std::move(data));
}

} // namespace pelorin
