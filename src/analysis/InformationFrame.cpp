/*
 * Shows the rows of one query in a read-only table, flat in a grid or gathered in a tree under the
 * values of one column. Filter changes run the query, and each successful opening rebuilds the
 * tree from the grid's model. That model stays the source for printing and exporting also while
 * the tree is showing, and the chosen group column is passed along with it. The grid must
 * therefore be bound to the query before any of this runs.
 */
#include "analysis/InformationFrame.h"

#include "analysis/FilterBar.h"
#include "analysis/FramePanels.h"
#include "analysis/GridTable.h"
#include "analysis/GroupByBox.h"
#include "analysis/InformationPrint.h"
#include "analysis/PagesPreview.h"
#include "core/DataModule.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

namespace pelorin {

// Screen is kept as a reference, and its columns are read at every regrouping, so the screen must
// outlive the frame.
InformationFrame::InformationFrame(Shell& shell, const AnalysisScreen& screen, QWidget* parent)
    : Frame(shell, parent), Screen(screen), QueryInfor(Dm().Db(), "QueryInfor"),
      Filters(new FilterBar(screen.Filters, this)), GroupBox(new GroupByBox(this)), GridInfor(new Grid(this)),
      TreeInfor(new QTreeView(this)), BtnExport(BarButton(this, "BtnExport", "ส่งออก")),
      BtnPrint(BarButton(this, "BtnPrint", "พิมพ์")), LabeRecordCoun(new QLabel("0/0", this)),
      Groups_(new QStandardItemModel(this))
{
    setObjectName(screen.Name);
    PaintTableFrame(this);
    QueryInfor.SetSql(screen.Sql);
    QueryInfor.SetReadOnly(true);
    QueryInfor.SetBreadth(Breadth::School);
    BindTable(*GridInfor, "GridInfor", QueryInfor, screen.Columns, LabeRecordCoun);
    // OpenData returns at once while the frame is not showing, so early changes of a filter run no
    // query.
    Filters->Changed.Add(this, [this] { OpenData(); });
    TreeInfor->setObjectName("TreeInfor");
    TreeInfor->setModel(Groups_);
    TreeInfor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeInfor->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeInfor->setAlternatingRowColors(true);
    TreeInfor->header()->setStyleSheet(HeaderStyle());
    TreeInfor->hide();
    GroupBox->DragFrom(GridInfor->horizontalHeader());
    GroupBox->DragFrom(TreeInfor->header());
    GroupBox->Grouped.Add(this, [this](int column) { GroupBy(column); });
    // Every new set of rows is grouped afresh.
    QueryInfor.AfterOpen.Add(this, [this](DataSet&) { ShowGroups(); });

    // Both buttons work through Guard, because an export can throw and an exception must not leave
    // a slot into Qt.
    connect(BtnExport, &QToolButton::clicked, this, [this] { Guard(this, [this] { ExportData(); }); });
    connect(BtnPrint, &QToolButton::clicked, this, [this] { Guard(this, [this] { PrintData(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Filters);
    layout->addWidget(GroupBox);
    // Grid and tree take the same place in the layout with the same stretch; ShowGroups keeps one
    // of them hidden.
    layout->addWidget(GridInfor, 1);
    layout->addWidget(TreeInfor, 1);
    layout->addWidget(BottomBar(this, {BtnExport, BtnPrint}, LabeRecordCoun));
}

void InformationFrame::FindData()
{
    // On a screen without the subject filter the command does nothing.
    if (Filters->Has(FilterSubject))
        Filters->FindSubject();
}

void InformationFrame::OpenData()
{
    if (!IsShowing())
        return;
    if (!Filters->QueryBTerm.IsOpen() && !Filters->QueryBClass.IsOpen() && !Filters->QueryBCurriculum.IsOpen())
        Filters->Open();
    QueryInfor.Close();
    for (const auto& [name, value] : Filters->Parameters())
        QueryInfor.SetParameter(name, value);
    // Opening raises AfterOpen, which calls ShowGroups, so the grouping needs no call of its own
    // here. The parameters must be set before this.
    QueryInfor.Open();
}

void InformationFrame::GroupBy(int column)
{
    // A dropped number is checked here, as the box passes on whatever it parsed. With five
    // columns, 3 is kept, while 7 and -1 both end the grouping.
    GroupColumn_ = column >= 0 && column < int(Screen.Columns.size()) ? column : -1;
    GroupBox->ShowGrouping(GroupColumn_ < 0 ? QString() : Screen.Columns[GroupColumn_].Caption);
    ShowGroups();
}

void InformationFrame::ShowGroups()
{
    GridInfor->setVisible(GroupColumn_ < 0);
    TreeInfor->setVisible(GroupColumn_ >= 0);
    // Done before the early return, so going back to the grid also lets go of the copied rows.
    // Clearing drops the header labels as well, which is why they are set again below.
    Groups_->clear();
    if (GroupColumn_ < 0)
        return;
    const DataModel& model = *GridInfor->Model();
    QStringList captions;
    for (const GridColumn& column : Screen.Columns)
        captions << column.Caption;
    Groups_->setHorizontalHeaderLabels(captions);
    // Each group becomes one top-level item with its rows as children. The cells are copies of the
    // grid's text, not links to it, so the tree is right only until the rows change and has to be
    // built again then.
    for (const RowGroup& group : GroupRows(model, GroupColumn_)) {
        auto* heading = new QStandardItem(GroupHeading(model, GroupColumn_, group));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        for (int row : group.Rows) {
            QList<QStandardItem*> cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                auto* cell = new QStandardItem(model.CellText(model.index(row, column)));
                // The alignment is asked of the grid's model, so numbers and texts stand in the
                // tree as they do in the grid.
                cell->setTextAlignment(
                    Qt::Alignment(model.data(model.index(row, column), Qt::TextAlignmentRole).toInt()));
                cells << cell;
            }
            heading->appendRow(cells);
        }
        Groups_->appendRow(heading);
        // Spanning works by row number and needs the row to be in the model already, so it comes
        // after appendRow; the last row is the heading just added. It lets the long heading run
        // across all the columns.
        TreeInfor->setFirstColumnSpanned(Groups_->rowCount() - 1, {}, true);
    }
    TreeInfor->expandAll();
    // The widths are copied last, when the tree has its columns again, and follow what the user
    // has set in the grid.
    for (int column = 0; column < model.columnCount(); ++column)
        TreeInfor->setColumnWidth(column, GridInfor->columnWidth(column));
}

Pages InformationFrame::PrintPages() const
{
    QStringList title{"ปีการศึกษา " + Filters->YearText()};
    // Term 0 has an empty caption and is left out, so the title is then the year alone, without
    // trailing blanks.
    if (const QString term = Filters->TermCaption(); !term.isEmpty())
        title << term;
    return InformationPages(title.join("  "), *GridInfor->Model(), GroupColumn_);
}

void InformationFrame::PrintData()
{
    // The pages are made before the preview opens, from the rows and grouping of that moment.
    PagesPreview preview(PrintPages(), this);
    preview.exec();
}

void InformationFrame::ExportData()
{
    // LastPath_ is changed by the call, so the next export from this frame offers the name chosen
    // last.
    ExportGrid(this, *GridInfor->Model(), GroupColumn_, LastPath_);
}

} // namespace pelorin
