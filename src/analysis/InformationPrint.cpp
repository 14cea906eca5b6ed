#include "analysis/InformationPrint.h"

#include "analysis/GridTable.h"
#include "platform/print/RuledList.h"
#include "platform/print/TextBlock.h"
#include "platform/widgets/DataModel.h"

namespace pelorin {
namespace {

// Half an inch all round, as the printer's own settings give a letter page.
constexpr double Margin = 12.7;

} // namespace

Pages InformationPages(const QString& title, const DataModel& model, int groupColumn)
{
    const double width = Paper::Letter.width() - 2 * Margin;
    double weights = 0;
    for (const GridColumn& column : model.Columns())
        weights += std::max(column.Weight, 1);

    // Each row prints the texts of the grid's cells, held as fields C0, C1 ... of a record of its own.
    std::vector<Column> columns;
    QStringList names;
    for (int at = 0; at < model.columnCount(); ++at) {
        const GridColumn& column = model.Column(at);
        const Qt::Alignment align = column.Kind == ColumnKind::Number ? Qt::AlignHCenter : Qt::AlignLeft;
        names << "C" + QString::number(at);
        columns.push_back({column.Caption, width * std::max(column.Weight, 1) / weights, Cell(names.last()),
                           column.Alignment ? column.Alignment & Qt::AlignHorizontal_Mask : align});
    }
    const auto fields = std::make_shared<const FieldNames>(names << "Group");

    Records rows;
    const auto add = [&](int row, const QString& group) {
        std::vector<Value> values;
        for (int at = 0; at < model.columnCount(); ++at)
            values.push_back(model.CellText(model.index(row, at)));
        values.push_back(group);
        rows.emplace_back(fields, std::move(values));
    };
    if (groupColumn < 0) {
        for (int row = 0; row < model.rowCount(); ++row)
            add(row, {});
    } else {
        for (const RowGroup& group : GroupRows(model, groupColumn))
            for (int row : group.Rows)
                add(row, GroupHeading(model, groupColumn, group));
    }

    Report report = RuledList(
        {.Title = title, .Paper = Paper::Letter, .Font = {"Tahoma", 10}, .RowHeight = 6, .CaptionHeight = 12}, columns);
    report.Margins = {Margin, Margin, Margin, Margin};
    for (Band* band : {&report.PageHeader, &report.PageFooter})
        for (Item& item : band->Items)
            item.Box.setWidth(width);
    if (groupColumn >= 0) {
        Group group{ByField("Group")};
        group.Header.Height = 7;
        group.Header.Add(Field({1, 1, width - 2, 6}, "Group").Bold());
        // The heading is a ruled row across the table, as the rows under it are.
        group.Header.Add(HLine(0, 0, width)).Add(HLine(0, 7, width)).Add(VLine(0, 0, 7)).Add(VLine(width, 0, 7));
        report.Groups.push_back(std::move(group));
    }
    return Prepare(report, rows);
}

} // namespace pelorin
