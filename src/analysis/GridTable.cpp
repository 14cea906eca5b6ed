/*
 * Turns the rows of a grid's model into groups and into a workbook table, and runs the export from
 * the save dialog to the written file. Rows go cell by cell from the model into workbook values,
 * either straight down the grid or group by group under headings. The grouping and the heading
 * text are shared with the grouped view on screen, so both show the same groups in the same order.
 */
#include "analysis/GridTable.h"

#include "platform/data/ThaiCollation.h"
#include "platform/widgets/DataModel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace pelorin {
namespace {

/// A cell of the grid as the workbook should hold it.
xls::Value CellOf(const DataModel& model, int row, int column)
{
    // The column's kind decides first and the value's own type after it. A number found in a
    // column of another kind is thus still written as a number, while the text "007" remains text.
    const GridColumn& shape = model.Column(column);
    const QModelIndex index = model.index(row, column);
    if (shape.Kind == ColumnKind::Lookup || shape.Kind == ColumnKind::Calculated) {
        const QString text = model.CellText(index);
        return text.isEmpty() ? xls::Value() : xls::Value(text);
    }
    // Tested before any conversion, so a missing value leaves an empty cell and not a zero.
    const Value value = model.CellValue(index);
    if (value.IsNull())
        return {};
    switch (shape.Kind) {
    case ColumnKind::Number:
    case ColumnKind::Check: return value.AsFloat();
    case ColumnKind::Date: {
        const QDate date = value.AsDate();
        // Midnight in UTC keeps the day as it is: no time zone or change of clocks can move it. A
        // date that is not valid leaves the cell empty.
        return date.isValid() ? xls::Value(QDateTime(date, QTime(0, 0), Qt::UTC)) : xls::Value();
    }
    default: break;
    }
    if (value.IsNumber())
        return value.AsFloat();
    if (value.Type() == Value::Kind::Date)
        return QDateTime(value.AsDate(), QTime(0, 0), Qt::UTC);
    const QString text = value.AsString();
    return text.isEmpty() ? xls::Value() : xls::Value(text);
}

// Gives one cell for each column, empty ones included, so that the cells stay under their
// captions.
std::vector<xls::Value> RowOf(const DataModel& model, int row)
{
    std::vector<xls::Value> cells;
    cells.reserve(model.columnCount());
    for (int column = 0; column < model.columnCount(); ++column)
        cells.push_back(CellOf(model, row, column));
    return cells;
}

} // namespace

// Collects rows by equal keys in one pass, then sorts the groups. Keys B, A, B in rows 0 to 2 give
// B with rows 0 and 2 and A with row 1, and after the sort A comes first. A group exists only
// through a row, so none is empty, and its text is that of its first row.
std::vector<RowGroup> GroupRows(const DataModel& model, int column)
{
    std::vector<RowGroup> groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, column);
        const Value key = model.CellValue(index);
        auto found = std::ranges::find(groups, key, &RowGroup::Key);
        if (found == groups.end())
            found = groups.insert(groups.end(), {key, model.CellText(index), {}});
        found->Rows.push_back(row);
    }
    // Names in the order of the Thai dictionary, as the database orders them.
    std::ranges::stable_sort(groups, [&](const RowGroup& a, const RowGroup& b) {
        // The Thai order applies when both keys are texts; other pairs are compared by Value's own
        // order.
        if (a.Key.Type() == Value::Kind::Text && b.Key.Type() == Value::Kind::Text)
            return CompareThai(a.Key.AsString(), b.Key.AsString()) < 0;
        return a.Key < b.Key;
    });
    return groups;
}

QString GroupHeading(const DataModel& model, int column, const RowGroup& group)
{
    return QString("%1 : %2 (%3 รายการ)").arg(model.Column(column).Caption, group.Text).arg(group.Rows.size());
}

xls::Table GridTable(const DataModel& model, int groupColumn)
{
    xls::Table table;
    for (const GridColumn& column : model.Columns())
        // A design's width in pixels, in characters of the sheet's default font.
        table.columns.push_back({column.Caption, std::max(8.0, column.Weight / 7.0)});
    // Any negative column means no grouping, and headings stays empty.
    if (groupColumn < 0) {
        table.rows.reserve(model.rowCount());
        for (int row = 0; row < model.rowCount(); ++row)
            table.rows.push_back(RowOf(model, row));
        return table;
    }
    for (const RowGroup& group : GroupRows(model, groupColumn)) {
        // Records where the heading will stand before it is added. Groups of three and two rows
        // give headings at 0 and 4, in a table of seven rows.
        table.headings.push_back(int(table.rows.size()));
        table.rows.push_back({GroupHeading(model, groupColumn, group)});
        for (int row : group.Rows)
            table.rows.push_back(RowOf(model, row));
    }
    return table;
}

QString WorkbookPath(const QString& chosen)
{
    const QFileInfo file(chosen);
    // Only the last extension is replaced: "marks.2.xlsx" becomes "marks.2.xls", and "marks"
    // becomes "marks.xls", in the same folder.
    return file.dir().filePath(file.completeBaseName() + ".xls");
}

void ExportGrid(QWidget* parent, const DataModel& model, int groupColumn, QString& lastPath)
{
    // The caller's string is filled even if the dialog is then cancelled; it holds the offered
    // name from then on.
    if (lastPath.isEmpty())
        lastPath = "export1.xls";
    QFileDialog dialog(parent, "ส่งออกข้อมูล", QFileInfo(lastPath).path(), "Microsoft Excel (*.xls)");
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xls");
    // As the program's other save dialogs: a file chosen is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QFileInfo(lastPath).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Remembered before the writing, so the next dialog offers this name even when the write
    // throws. It is kept as chosen; the change of extension applies to the written file.
    lastPath = dialog.selectedFiles().first();
    // The table is built whole before the file is touched, so a refusal leaves an existing file as it was.
    xls::WriteTable(GridTable(model, groupColumn), WorkbookPath(lastPath));
}

} // namespace pelorin
