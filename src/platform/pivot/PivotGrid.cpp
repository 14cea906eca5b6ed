/*
 * Shows a pivot as a table of cells below four areas of fields, and turns drags, menu choices and
 * clicks into a new layout. A change of layout copies the current one, alters the copy and hands
 * it to Arrange, which gives it to Table_ and refreshes; new fields, data and summary kinds go to
 * Table_ directly and refresh too. Refresh rebuilds Sheet_ from Table_, passes it on to the areas,
 * the field list, the model, the spans and the column widths, and raises Changed last.
 */
#include "platform/pivot/PivotGrid.h"

#include "platform/pivot/PivotFilterDialog.h"
#include "platform/widgets/Guard.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace pelorin {

namespace {

const QColor HeaderBack(0xE2, 0xEA, 0xF7);
const QColor TotalBack(0xF2, 0xF2, 0xF2);
const QColor FieldBack(0x72, 0x79, 0x82);

} // namespace

// A read-only model over a PivotSheet that it neither owns nor copies. Text, colours and alignment
// are worked out from the sheet's cell at every request, so nothing here has to be kept in step
// with a new sheet.
class PivotModel : public QAbstractTableModel {
public:
    explicit PivotModel(QObject* parent) : QAbstractTableModel(parent) {}

    // PivotGrid passes the same address each time, with a new sheet behind it, so the reset must
    // not be skipped when the pointer is unchanged: it makes the view drop its old indexes and its
    // selection. The selection model raises no selectionChanged on such a reset.
    void Show(const PivotSheet* sheet)
    {
        beginResetModel();
        Sheet_ = sheet;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !Sheet_ ? 0 : Sheet_->RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !Sheet_ ? 0 : Sheet_->ColumnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!Holds(index))
            return {};
        const SheetCell& cell = Sheet_->At(index.row(), index.column());
        // A header is told by where the cell stands, a total by its role. A total's header can
        // meet both tests; the background asks for the total first, so that colour wins.
        const bool header = index.row() < Sheet_->HeaderRows() || index.column() < Sheet_->HeaderColumns();
        const bool total = cell.Role == SheetRole::Total || cell.Role == SheetRole::TotalHeader;
        switch (role) {
        case Qt::DisplayRole:
            // The sign and its blank add two characters that are not in cell.Text; Refresh counts
            // them when it looks for the longest texts of a column.
            if (cell.Foldable)
                return QString(cell.Folded ? "⊞ " : "⊟ ") + cell.Text;
            return cell.Text;
        case Qt::TextAlignmentRole:
            if (cell.Role == SheetRole::Value || cell.Role == SheetRole::Total)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            // A header spanning several rows has its text at the top, beside the first row of its
            // group.
            return int(Qt::AlignLeft | (cell.RowSpan > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (total)
                return TotalBack;
            if (header)
                return HeaderBack;
            return {};
        case Qt::FontRole:
            if (total) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole: return cell.Foldable ? QString(cell.Folded ? "ขยาย" : "ยุบ") : QVariant();
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!Holds(index))
            return Qt::NoItemFlags;
        const SheetCell& cell = Sheet_->At(index.row(), index.column());
        const bool summary = cell.Role == SheetRole::Value || cell.Role == SheetRole::Total;
        // Headers stay enabled but cannot be selected, so a selection made in the view holds value
        // and total cells, and SelectedCells needs no filter of its own.
        return Qt::ItemIsEnabled | (summary ? Qt::ItemIsSelectable : Qt::NoItemFlags);
    }

private:
    /// Whether the index names a cell of the sheet shown now: a view may still hold the index of a press made
    /// before a fold rebuilt the sheet, and asks about it on the release.
    bool Holds(const QModelIndex& index) const
    {
        return Sheet_ && index.isValid() && index.row() < Sheet_->RowCount() && index.column() < Sheet_->ColumnCount();
    }

    const PivotSheet* Sheet_ = nullptr;
};

// Members are initialised in the order the header declares them: Cells_ has to come before
// NoData_, whose parent is its viewport, and Drag_ before FieldList_, which is given a reference
// to it.
PivotGrid::PivotGrid(QWidget* parent)
    : QWidget(parent), FilterScroll_(new QScrollArea(this)), Cells_(new QTableView(this)), Model_(new PivotModel(this)),
      NoData_(new QLabel(pivot::NoData, Cells_->viewport())), FieldList_(new PivotFieldList(Drag_, this)),
      BtnFieldList_(new QToolButton(this))
{
    setObjectName("DBPivotGrid");
    const struct {
        PivotArea Area;
        const char* Hint;
    } areas[] = {{PivotArea::Filter, "รายการกรอกวางตรงนี้"},
                 {PivotArea::Row, "จำแนกตามบรรทัด วางตรงนี้"},
                 {PivotArea::Column, "จำแนกตามคอลัมน์วางตรงนี้"},
                 {PivotArea::Data, "ข้อมูลวางตรงนี้"}};
    for (const auto& [area, hint] : areas) {
        auto* box = new PivotFieldArea(area, hint, Drag_, this);
        // A drop moves the field into this area, at the place the area finds from the horizontal
        // position alone.
        Drag_.AddTarget(box, [this, box](int field, QPoint at) { MoveField(field, box->Area, box->PlaceAt(at.x())); });
        box->Clicked.Add(this, [this](int field) { EditFilter(field); });
        box->MenuAsked.Add(this, [this](int field, QPoint at) { ShowFieldMenu(field, at); });
        // Areas_ is indexed by the value of PivotArea all through the class, so the four areas
        // must keep values from 0 to 3.
        Areas_[int(area)] = box;
    }
    setStyleSheet(QString("[pivotArea=\"true\"] { background: %1; border: 1px solid #5A6068; }"
                          "#AreaHint { color: #FFCD4A; border: none; }"
                          "[pivotField=\"true\"] { background: #5F666F; color: #A4D0FF; border: 1px solid #A4D0FF; "
                          "border-radius: 2px; padding: 2px 6px; }"
                          "[pivotField=\"true\"]:hover { background: #838B95; }"
                          "#FieldList { background: %1; } #FieldList QLabel { color: #FFCD4A; }"
                          "#BtnFieldList { background: %1; color: #A4D0FF; border: 1px solid #5A6068; "
                          "padding: 2px 8px; }")
                      .arg(FieldBack.name()));

    Cells_->setObjectName("PivotCells");
    NoData_->setObjectName("LabelNoData");
    NoData_->setAlignment(Qt::AlignCenter);
    NoData_->setStyleSheet("color: gray;");
    Cells_->setModel(Model_);
    // The sheet brings its own header rows and columns as ordinary cells, so the view's headers
    // would only repeat them with numbers.
    Cells_->horizontalHeader()->hide();
    Cells_->verticalHeader()->hide();
    Cells_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Cells_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cells_->setContextMenuPolicy(Qt::CustomContextMenu);
    Cells_->setWordWrap(false);
    Cells_->setFrameShape(QFrame::NoFrame);
    // Thai marks above and below the line need the room.
    Cells_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    // A click on any cell is passed on; ToggleFold itself ignores the cells that have no group to
    // fold.
    connect(Cells_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        Guard(this, [this, index] { ToggleFold(index.row(), index.column()); });
    });
    connect(Cells_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Guard(this, [this, at] { ShowMenu(at); }); });
    // setModel gives the view a new selection model, so this connection has to be made after it.
    connect(Cells_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guard(this, [this] { SelectionChanged(); }); });

    FieldList_->hide();
    FieldList_->Moved.Add(this, [this](int field, PivotArea to) { MoveField(field, to); });
    // The list and the filter area show the same fields, those in no other area, so a drop on the
    // list is a move to the filter area.
    Drag_.AddTarget(FieldList_, [this](int field, QPoint) { MoveField(field, PivotArea::Filter); });
    BtnFieldList_->setObjectName("BtnFieldList");
    BtnFieldList_->setCheckable(true);
    BtnFieldList_->setText("แสดงรายการ");
    connect(BtnFieldList_, &QToolButton::toggled, this, [this](bool shown) { ShowFieldList(shown); });

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(Areas_[int(PivotArea::Row)], 1);
    middle->addWidget(Areas_[int(PivotArea::Column)], 2);
    middle->addWidget(Areas_[int(PivotArea::Data)], 1);
    middle->addWidget(BtnFieldList_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The filter area wraps its fields to the width and scrolls downwards only; FitFilters sets
    // how much of it is seen.
    FilterScroll_->setWidget(Areas_[int(PivotArea::Filter)]);
    FilterScroll_->setWidgetResizable(true);
    FilterScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FilterScroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(FilterScroll_);
    layout->addLayout(middle);
    // Under the grand total, which an empty pivot still shows.
    auto* noData = new QVBoxLayout(Cells_->viewport());
    noData->addStretch();
    noData->addWidget(NoData_);
    noData->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(Cells_, 1);
    bottom->addWidget(FieldList_);
    layout->addLayout(bottom, 1);
    // Fills the areas, the sheet and the model for a pivot without fields. It uses nearly every
    // widget made above, so it has to stay last.
    Refresh();
}

PivotGrid::~PivotGrid() = default;

// A fresh PivotTable takes the place of the old one, whose layout, filters, folds and data go with
// it. Data therefore has to be set after the fields, not before.
void PivotGrid::SetFields(std::vector<PivotField> fields)
{
    Table_ = PivotTable(std::move(fields));
    Refresh();
}

void PivotGrid::SetData(QueryResult data)
{
    Table_.SetData(std::move(data));
    Refresh();
}

void PivotGrid::Arrange(PivotLayout layout)
{
    Table_.Arrange(std::move(layout));
    Refresh();
}

// `before` counts the fields of the target area, and -1 puts the field at its end. The layout is
// copied because Layout() gives a const reference into Table_, which changes only through its own
// methods.
void PivotGrid::MoveField(int field, PivotArea area, int before)
{
    PivotLayout layout = Layout();
    layout.Move(field, area, before);
    Arrange(std::move(layout));
}

void PivotGrid::SetSummary(int field, Summary kind)
{
    Table_.SetSummary(field, kind);
    Refresh();
}

void PivotGrid::SetHidden(int field, std::set<Value> hidden)
{
    PivotLayout layout = Layout();
    // A field without hidden values keeps no entry, so clearing a filter leaves the layout as if
    // it had never been set.
    if (hidden.empty())
        layout.Hidden.erase(field);
    else
        layout.Hidden[field] = std::move(hidden);
    Arrange(std::move(layout));
}

void PivotGrid::ToggleFold(int row, int column)
{
    // Row and column come from the caller and may belong to a sheet that has since been rebuilt
    // smaller, so they are checked before the cell is read.
    if (row < 0 || column < 0 || row >= Sheet_.RowCount() || column >= Sheet_.ColumnCount())
        return;
    const SheetCell& cell = Sheet_.At(row, column);
    if (!cell.Foldable)
        return;
    PivotLayout layout = Layout();
    auto& folded = cell.RowAxis ? layout.FoldedRows : layout.FoldedColumns;
    // erase returns how many paths it removed: 0 means that the group was open, and it is then
    // folded. The cell refers into Sheet_, so its path must be used before Arrange rebuilds the
    // sheet.
    if (!folded.erase(cell.Path))
        folded.insert(cell.Path);
    Arrange(std::move(layout));
}

void PivotGrid::FoldAll(bool rowAxis, bool fold)
{
    PivotLayout layout = Layout();
    auto& folded = rowAxis ? layout.FoldedRows : layout.FoldedColumns;
    // Both ways start from no folds, which is already the whole work of opening all. Paths kept
    // for groups that the present data no longer has go too.
    folded.clear();
    if (fold) {
        const int levels = int(rowAxis ? layout.Rows.size() : layout.Columns.size());
        std::function<void(const PivotNode&)> add = [&](const PivotNode& node) {
            // The root at depth 0 is no group, and a group of the last level has nothing under it
            // to fold. With three fields on the axis, depths 1 and 2 are folded and 3 is not; with
            // one field, nothing is.
            if (node.Depth() > 0 && node.Depth() < levels)
                folded.insert(node.Path);
            for (const auto& child : node.Children)
                add(child);
        };
        add(rowAxis ? Table_.RowRoot() : Table_.ColumnRoot());
    }
    Arrange(std::move(layout));
}

void PivotGrid::EditFilter(int field)
{
    const auto& hidden = Layout().Hidden;
    auto at = hidden.find(field);
    PivotFilterDialog dialog(Table_.Fields()[field].Caption, Table_.Values(field),
                             at == hidden.end() ? std::set<Value>{} : at->second, this);
    // Accepting with every value ticked gives an empty set, by which SetHidden removes the filter.
    // Cancelling changes nothing and causes no refresh.
    if (dialog.exec() == QDialog::Accepted)
        SetHidden(field, dialog.Hidden());
}

void PivotGrid::ShowFieldList(bool shown)
{
    FieldList_->setVisible(shown);
    BtnFieldList_->setText(shown ? "ซ่อนรายการ" : "แสดงรายการ");
    // Brings the button in line when the list was switched from a menu or by other code.
    // setChecked raises toggled, which calls this method once more; by then both agree, so it ends
    // there.
    if (BtnFieldList_->isChecked() != shown)
        BtnFieldList_->setChecked(shown);
}

bool PivotGrid::FieldListShown() const
{
    // isHidden asks about the list itself; isVisible would also be false while the grid's window
    // is not on the screen.
    return !FieldList_->isHidden();
}

void PivotGrid::AddFieldListItem(QMenu& menu)
{
    const bool shown = FieldListShown();
    menu.addAction(shown ? "ซ่อนรายการ" : "แสดงรายการ", this, [this, shown] { ShowFieldList(!shown); });
}

std::set<std::pair<int, int>> PivotGrid::SelectedCells() const
{
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : Cells_->selectionModel()->selectedIndexes())
        cells.insert({index.row(), index.column()});
    return cells;
}

void PivotGrid::ShowFieldMenu(int field, const QPoint& at)
{
    const PivotArea area = Layout().AreaOf(field);
    // The last arm makes the whole expression a temporary vector, a copy that the reference keeps
    // alive while the menu is open. For a field in the filter area it is empty, so place is 0 and
    // last is -1.
    const auto& fields = area == PivotArea::Row      ? Layout().Rows
                         : area == PivotArea::Column ? Layout().Columns
                         : area == PivotArea::Data   ? Layout().Data
                                                     : std::vector<int>{};
    const int place = int(std::ranges::find(fields, field) - fields.begin());
    const int last = int(fields.size()) - 1;
    QMenu menu(this);
    const auto add = [&](QMenu& to, const QString& caption, bool enabled, std::function<void()> action) {
        // The action is held by value, since the lambda runs from the menu and not during this
        // call.
        QAction* item = to.addAction(caption, this, [this, action] { Guard(this, action); });
        item->setEnabled(enabled);
    };
    add(menu, "ซ่อน", area != PivotArea::Filter, [this, field] { MoveField(field, PivotArea::Filter); });
    QMenu* order = menu.addMenu("ลำดับ");
    // Fields in the filter area are listed by their index, not by a place the user gave them, so
    // there is no order to change.
    order->setEnabled(area != PivotArea::Filter);
    // A place as Move takes it: the field then at that place, counted before this one leaves its own.
    add(*order, "หน้าสุด", place > 0, [this, field, area] { MoveField(field, area, 0); });
    add(*order, "ท้ายสุด", place < last, [this, field, area] { MoveField(field, area, -1); });
    add(*order, "ไปซ้อย", place > 0, [this, field, area, place] { MoveField(field, area, place - 1); });
    // Of A B C D with B at place 1, this passes 3, the place of D, and gives A C B D. Place 2
    // would name C, which already follows B, and so move nothing.
    add(*order, "ไปขวา", place < last, [this, field, area, place] { MoveField(field, area, place + 2); });
    if (area == PivotArea::Data) {
        QMenu* summaries = menu.addMenu("สรุปผล");
        const std::pair<Summary, const char*> kinds[] = {{Summary::Count, "จำนวน"},
                                                         {Summary::Sum, "ผลรวม"},
                                                         {Summary::Average, "เฉลี่ย"},
                                                         {Summary::Min, "ต่ำสุด"},
                                                         {Summary::Max, "สูงสุด"}};
        for (const auto& [kind, caption] : kinds) {
            QAction* item = summaries->addAction(
                caption, this, [this, field, kind] { Guard(this, [this, field, kind] { SetSummary(field, kind); }); });
            item->setCheckable(true);
            // The menu is built anew at each opening, so the tick follows the field's present kind
            // without being updated elsewhere.
            item->setChecked(Table_.Fields()[field].Kind == kind);
        }
    }
    menu.addSeparator();
    AddFieldListItem(menu);
    // The position is used as it comes, so callers must give it in screen coordinates, unlike
    // ShowMenu, which maps its own from the viewport.
    menu.exec(at);
}

void PivotGrid::ShowMenu(const QPoint& at)
{
    // Inside a span the view answers with the index of its top left cell, so a click anywhere on a
    // wide header finds the cell that holds its text and fold.
    const QModelIndex index = Cells_->indexAt(at);
    if (!index.isValid())
        return;
    const SheetCell& cell = Sheet_.At(index.row(), index.column());
    // Chooses the axis that the two lines for all groups act on: a row header, or a total's header
    // standing on the row axis, gives the rows, and the other headers give the columns.
    const bool rowAxis = cell.Role == SheetRole::RowHeader || (cell.Role == SheetRole::TotalHeader && cell.RowAxis);
    if (cell.Role != SheetRole::RowHeader && cell.Role != SheetRole::ColumnHeader &&
        cell.Role != SheetRole::TotalHeader)
        return;
    QMenu menu(this);
    if (cell.Foldable)
        menu.addAction(cell.Folded ? "ขยาย" : "ยุบ", this,
                       [this, index] { Guard(this, [this, index] { ToggleFold(index.row(), index.column()); }); });
    menu.addAction("ขยายทั้งหมด", this, [this, rowAxis] { Guard(this, [this, rowAxis] { FoldAll(rowAxis, false); }); });
    menu.addAction("ยุบทั้งหมด", this, [this, rowAxis] { Guard(this, [this, rowAxis] { FoldAll(rowAxis, true); }); });
    menu.addSeparator();
    AddFieldListItem(menu);
    menu.exec(Cells_->viewport()->mapToGlobal(at));
}

void PivotGrid::resizeEvent(QResizeEvent* event)
{
    // A new width changes how the filter fields wrap, and with that the height they need.
    QWidget::resizeEvent(event);
    FitFilters();
}

void PivotGrid::FitFilters()
{
    PivotFieldArea* filters = Areas_[int(PivotArea::Filter)];
    // The grid's own width: the scroll area learns its new one only when the layout runs, after this.
    const int width = this->width() - FilterScroll_->verticalScrollBar()->sizeHint().width();
    const auto buttons = filters->Buttons();
    // One line is a button's height and a gap of 3. With buttons 24 high it is 27, and the limit
    // below is 27 * 5 / 2 + 3 = 70 in whole numbers; filters that need less get just what they
    // need.
    const int line = buttons.empty() ? filters->minimumHeight() : buttons.front()->sizeHint().height() + 3;
    const int needed = std::max(filters->minimumHeight(), filters->layout()->heightForWidth(width));
    // Two lines and a half: the cut line says that more are there.
    FilterScroll_->setFixedHeight(std::min(needed, line * 5 / 2 + 3));
}

// Brings everything shown in line with Table_, and has to follow every change to it. Nothing is
// updated in part: a single fold rebuilds the sheet, the spans and the widths as well.
void PivotGrid::Refresh()
{
    // The model already points at Sheet_, so from here until Model_->Show the view may hold
    // indexes made for the old sheet; the model checks each index against the new size.
    Sheet_ = PivotSheet(Table_);
    std::set<int> filtered;
    for (const auto& [field, values] : Layout().Hidden)
        if (!values.empty())
            filtered.insert(field);
    std::vector<int> filters;
    for (int field = 0; field < int(Table_.Fields().size()); ++field)
        if (Layout().AreaOf(field) == PivotArea::Filter)
            filters.push_back(field);
    Areas_[int(PivotArea::Filter)]->Show(filters, Table_.Fields(), filtered);
    FieldList_->Show(filters, Table_.Fields());
    Areas_[int(PivotArea::Row)]->Show(Layout().Rows, Table_.Fields(), filtered);
    Areas_[int(PivotArea::Column)]->Show(Layout().Columns, Table_.Fields(), filtered);
    Areas_[int(PivotArea::Data)]->Show(Layout().Data, Table_.Fields(), filtered);

    // Needs the buttons that the filter area has just been given.
    FitFilters();
    NoData_->setVisible(Sheet_.IsEmpty());
    Model_->Show(&Sheet_);
    // Spans of the previous sheet would join the wrong cells of this one, so they go before the
    // new ones are set.
    Cells_->clearSpans();
    for (int row = 0; row < Sheet_.RowCount(); ++row)
        for (int column = 0; column < Sheet_.ColumnCount(); ++column) {
            const SheetCell& cell = Sheet_.At(row, column);
            // A covered cell lies under the span of another and sets none; single cells need no
            // span.
            if (!cell.Covered && (cell.RowSpan > 1 || cell.ColumnSpan > 1))
                Cells_->setSpan(row, column, cell.RowSpan, cell.ColumnSpan);
        }
    // Each column as wide as its longest text: measured on the few longest, as measuring every cell of a long
    // pivot costs more than the pivot itself.
    const QFontMetrics metrics = Cells_->fontMetrics();
    QFont bold = Cells_->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (int column = 0; column < Sheet_.ColumnCount(); ++column) {
        std::vector<std::pair<qsizetype, int>> longest;
        for (int row = 0; row < Sheet_.RowCount(); ++row) {
            const SheetCell& cell = Sheet_.At(row, column);
            // The length stands first in the pair, so that sorting puts the longest text in front.
            // A cell spanning several columns is left out, as it would widen one column for a text
            // that has the room of all of them.
            if (!cell.Covered && cell.ColumnSpan == 1)
                longest.push_back({cell.Text.size() + (cell.Foldable ? 2 : 0), row});
        }
        const size_t few = std::min<size_t>(longest.size(), 4);
        std::partial_sort(longest.begin(), longest.begin() + few, longest.end(), std::greater());
        // Keeps a column between 40 and 320: a text 200 wide gives 216, one of 10 stays at 40, and
        // one of 400 is cut to 320. The number of characters only hints at the width, so up to
        // four texts are measured, in bold so that totals fit as well.
        int width = 40;
        for (size_t i = 0; i < few; ++i)
            width = std::max(
                width, boldMetrics.horizontalAdvance(Model_->index(longest[i].second, column).data().toString()) + 16);
        Cells_->setColumnWidth(column, std::min(width, 320));
    }
    // Raised last, when the sheet, the areas and the view agree, so a listener can read any of
    // them.
    Changed();
}

} // namespace pelorin
