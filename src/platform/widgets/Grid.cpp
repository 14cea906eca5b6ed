#include "platform/widgets/Grid.h"

#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace pelorin {

Grid::Grid(QWidget* parent) : QTableView(parent), Delegate_(new GridDelegate(*this))
{
    setHorizontalHeader(NewGridHeader(this));
    setItemDelegate(Delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell edits it at once (mouseReleaseEvent): the view's own way waits for a second
    // click, and a key typed meanwhile was taken as a search that moved to another row.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A column hidden or shown again changes what the others share; the header tells of it as a resize to or from
    // nothing, before it counts the column as hidden.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int oldSize, int newSize) {
        if (oldSize == 0 || newSize == 0)
            QTimer::singleShot(0, this, [this] { ShareWidth(); });
    });
}

Grid::Grid(DataSet& data, std::vector<GridColumn> columns, QWidget* parent) : Grid(parent)
{
    Bind(data, std::move(columns));
}

// The cell editor goes first, while the grid is whole: it must not be written through a grid, or into a data set,
// that is on its way out.
Grid::~Grid()
{
    Delegate_->Drop(Data());
}

void Grid::Bind(DataSet& data, std::vector<GridColumn> columns)
{
    const int generation = ++Generation_;
    // The data set's end closes the open cell first, before its model leaves the grid without rows: the cell may
    // have put its row in edit, and the row's end would close it again.
    data.Destroying.Add(this, [this, generation] {
        if (generation == Generation_)
            Delegate_->Close(true);
    });
    DataModel* old = Model_;
    Model_ = new DataModel(data, std::move(columns), this);
    Model_->SetReadOnly(ReadOnly_);
    setModel(Model_);
    delete old;
    data.Changed.Add(this, [this, generation](const DataChange& change) {
        if (generation == Generation_)
            Follow(change);
    });
    // What the cell editor holds is part of the row, however it came there and whatever posts the row: it is
    // written before the row's checks run, also when a button that takes no focus posts it.
    data.Flushing.Add(this, [this, generation](DataSet&) {
        if (generation == Generation_ && Delegate_->OpenEditor() && !Delegate_->Commit())
            throw Abort();
    });
    // A row cancelled by a button that takes no focus takes back what its open cell holds too: written when the
    // cell is left, it would put the row in edit again with the change just cancelled.
    data.BeforeCancel.Add(this, [this, generation](DataSet&) {
        if (generation == Generation_)
            Delegate_->Close(true);
    });
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    if (Frozen_) {
        Frozen_->setModel(Model_);
        Frozen_->setSelectionModel(selectionModel());
        Frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        for (int column = 0; column < Model_->columnCount(); ++column)
            Frozen_->setColumnHidden(column, column >= FrozenCount_);
    }
    ShareWidth();
    ShowPosition();
    Counted(Counter());
}

void Grid::SetReadOnly(bool readOnly)
{
    ReadOnly_ = readOnly;
    if (Model_)
        Model_->SetReadOnly(readOnly);
    viewport()->update();
}

void Grid::SetFocusColours(bool on)
{
    FocusColours_ = on;
    viewport()->update();
}

QString Grid::Counter() const
{
    return Model_ ? RecordCounter(Model_->Data()) : "0/0";
}

void Grid::ShowCounterIn(QLabel* label)
{
    const auto show = [this, label](const QString& text) {
        label->setText(text);
        const int rows = Model_ && !Model_->IsGone() && Model_->Data().IsOpen() ? Model_->Data().Count() : 0;
        const QFontMetrics metrics = label->fontMetrics();
        int figure = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            figure = std::max(figure, metrics.horizontalAdvance(QChar(digit)));
        const QMargins margins = label->contentsMargins();
        const int widest = 2 * int(QString::number(std::max(rows, 1)).size()) * figure +
                           metrics.horizontalAdvance('/') + margins.left() + margins.right() + 2 * label->margin();
        // It only grows: a label that shrank with a smaller list would move what stands beside it.
        if (widest > label->minimumWidth())
            label->setMinimumWidth(widest);
    };
    show(Counter());
    Counted.Add(label, show);
}

void Grid::Follow(const DataChange& change)
{
    if (change.What == DataChange::Structure || change.What == DataChange::Rows ||
        change.What == DataChange::Position) {
        ShowPosition();
        Counted(Counter());
    }
    viewport()->update();
}

void Grid::ShowPosition()
{
    if (Moving_ || !Model_)
        return;
    const int row = Model_->Data().IsOpen() ? Model_->Data().Position() : -1;
    if (row < 0 || row >= Model_->rowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : FirstWritableColumn();
    column = std::max(column, 0);
    if (currentIndex().row() == row && currentIndex().column() == column)
        return;
    const QScopedValueRollback moving(Moving_, true);
    setCurrentIndex(Model_->index(row, column));
    scrollTo(currentIndex());
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!Moving_ && Model_ && current != previous && Delegate_->OpenEditor()) {
        // A refused cell keeps its editor, and the current cell stays with it.
        if (!Delegate_->Commit()) {
            QTimer::singleShot(0, this, [this, previous] {
                const QScopedValueRollback moving(Moving_, true);
                setCurrentIndex(previous);
            });
            return;
        }
        Delegate_->Close(false);
    }
    if (!Moving_ && Model_ && current.isValid() && current.row() != Model_->Data().Position()) {
        const int row = current.row();
        if (!Guard(this, [&] { Model_->Data().MoveTo(row); }) || Model_->Data().Position() != row)
            QTimer::singleShot(0, this, [this] { ShowPosition(); });
    }
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (Frozen_)
        Frozen_->viewport()->update();
}

int Grid::FirstWritableColumn() const
{
    if (!Model_)
        return -1;
    int firstShown = -1;
    for (int column = 0; column < Model_->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        if (firstShown < 0)
            firstShown = column;
        if (!ReadOnly_ && Model_->IsWritable(Model_->index(0, column)))
            return column;
    }
    return firstShown;
}

bool Grid::Go(int row, int column)
{
    DataSet& data = Model_->Data();
    if (row != data.Position()) {
        if (!Guard(this, [&] { data.MoveTo(row); }) || data.Position() < 0) {
            ShowPosition();
            return false;
        }
        // Posting or dropping the row left may have moved the others.
        row = data.Position();
    }
    const QScopedValueRollback moving(Moving_, true);
    setCurrentIndex(Model_->index(row, column));
    scrollTo(currentIndex());
    return true;
}

bool Grid::AppendRow(int column)
{
    DataSet& data = Model_->Data();
    if (!Appending_ || ReadOnly_ || data.IsReadOnly() || !data.IsOpen())
        return false;
    // A new row that nothing was typed into yet is the row to type into.
    if (!(data.State() == DataState::Insert && !data.IsModified()))
        if (!Guard(this, [&] { data.Append(); }))
            return false;
    return Go(data.Position(), column >= 0 ? column : FirstWritableColumn());
}

bool Grid::MoveNext()
{
    if (!Model_ || Model_->columnCount() == 0)
        return false;
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return Model_->rowCount() > 0 ? Go(0, FirstWritableColumn()) : AppendRow(-1);
    const bool anyWritable = !ReadOnly_ && Model_->IsWritable(Model_->index(at.row(), FirstWritableColumn()));
    for (int column = at.column() + 1; column < Model_->columnCount(); ++column)
        if (!isColumnHidden(column) && (!anyWritable || Model_->IsWritable(Model_->index(at.row(), column))))
            return Go(at.row(), column);
    if (at.row() + 1 < Model_->rowCount())
        return Go(at.row() + 1, FirstWritableColumn());
    return AppendRow(-1);
}

bool Grid::MovePrevious()
{
    const QModelIndex at = currentIndex();
    if (!Model_ || !at.isValid())
        return false;
    const bool anyWritable = !ReadOnly_ && Model_->IsWritable(Model_->index(at.row(), FirstWritableColumn()));
    const auto usable = [&](int column) {
        return !isColumnHidden(column) && (!anyWritable || Model_->IsWritable(Model_->index(at.row(), column)));
    };
    for (int column = at.column() - 1; column >= 0; --column)
        if (usable(column))
            return Go(at.row(), column);
    if (at.row() == 0)
        return false;
    for (int column = Model_->columnCount() - 1; column >= 0; --column)
        if (usable(column))
            return Go(at.row() - 1, column);
    return false;
}

bool Grid::MoveDown()
{
    const QModelIndex at = currentIndex();
    if (!Model_ || !at.isValid())
        return MoveNext();
    if (at.row() + 1 < Model_->rowCount())
        return Go(at.row() + 1, at.column());
    return AppendRow(at.column());
}

void Grid::MovedOnFromEditor(int key, Qt::KeyboardModifiers modifiers)
{
    setFocus(Qt::OtherFocusReason);
    const QModelIndex at = currentIndex();
    switch (key) {
    case Qt::Key_Backtab: MovePrevious(); break;
    case Qt::Key_Tab:
        if (modifiers & Qt::ShiftModifier)
            MovePrevious();
        else
            MoveNext();
        break;
    case Qt::Key_Down: MoveDown(); break;
    case Qt::Key_Up:
        if (at.isValid() && at.row() > 0)
            Go(at.row() - 1, at.column());
        break;
    default:
        if (EnterMoves_ == EnterMoves::NextRow)
            MoveDown();
        else
            MoveNext();
    }
}

bool Grid::Toggle(const QModelIndex& index)
{
    if (!index.isValid() || !Model_->IsWritable(index) || Model_->Column(index.column()).Kind != ColumnKind::Check)
        return false;
    const Value now = Model_->CellValue(index).AsInt() == 1 ? 0 : 1;
    return Guard(this, [&] { Model_->Write(index, now); });
}

bool Grid::Clear(const QModelIndex& index)
{
    if (!index.isValid() || !Model_->IsWritable(index))
        return false;
    const GridColumn& column = Model_->Column(index.column());
    if (column.Kind != ColumnKind::Lookup || !column.Clearable || Model_->CellValue(index).IsNull())
        return false;
    return Guard(this, [&] { Model_->Write(index, Value()); });
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (!Model_)
        return QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Tab:
        if (event->modifiers() & Qt::ShiftModifier)
            MovePrevious();
        else
            MoveNext();
        break;
    case Qt::Key_Backtab: MovePrevious(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (EnterMoves_ == EnterMoves::NextRow)
            MoveDown();
        else
            MoveNext();
        break;
    case Qt::Key_Delete: Clear(currentIndex()); break;
    case Qt::Key_Space:
        if (!Toggle(currentIndex()))
            QTableView::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        if (Model_->Data().IsEditing())
            Guard(this, [this] { Model_->Data().Cancel(); });
        break;
    default: return QTableView::keyPressEvent(event);
    }
    event->accept();
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    PressedCurrent_ = event->button() == Qt::LeftButton && pressed.isValid() && pressed == currentIndex()
                          ? QPersistentModelIndex(pressed)
                          : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index == currentIndex() && Model_ &&
        Model_->Column(index.column()).Kind == ColumnKind::Check)
        Toggle(index);
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex released = indexAt(event->position().toPoint());
    if (PressedCurrent_.isValid() && released == PressedCurrent_ && released == currentIndex() &&
        state() != EditingState && !Delegate_->OpenEditor())
        edit(released, EditKeyPressed, nullptr);
    PressedCurrent_ = QPersistentModelIndex();
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    ShareWidth();
}

void Grid::SetFrozenColumns(int count)
{
    FrozenCount_ = count;
    if (!Frozen_) {
        Frozen_ = new QTableView(this);
        Frozen_->setObjectName(objectName() + "Frozen");
        Frozen_->setFocusPolicy(Qt::NoFocus);
        Frozen_->setFrameShape(QFrame::NoFrame);
        // A painter of its own: the delegate that edits tells the views it serves that its editor is done, and
        // this view holds none.
        Frozen_->setItemDelegate(new GridDelegate(*this));
        Frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Frozen_->setWordWrap(false);
        Frozen_->verticalHeader()->hide();
        Frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Frozen_->setHorizontalHeader(NewGridHeader(Frozen_));
        Frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Frozen_->setVerticalScrollMode(verticalScrollMode());
        // Pixels, so that a cell just right of the frozen columns can be scrolled out from under them.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, Frozen_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(Frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
    }
    if (Model_)
        Bind(Model_->Data(), Model_->Columns());
}

void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    ShowFrozen();
}

void Grid::ShowFrozen()
{
    if (!Frozen_ || !Model_)
        return;
    int width = 0;
    for (int column = 0; column < std::min(FrozenCount_, Model_->columnCount()); ++column) {
        Frozen_->setColumnWidth(column, columnWidth(column));
        width += isColumnHidden(column) ? 0 : columnWidth(column);
    }
    Frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    Frozen_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
    Frozen_->setVisible(width > 0);
    Frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void Grid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A grid on a page not shown follows its row but keeps its columns: laid out at no width yet, it would scroll
    // its first columns out of sight, and open on the page showing its last one alone.
    if (!isVisible()) {
        const int across = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(across);
        return;
    }
    QTableView::scrollTo(index, hint);
    if (!Frozen_ || !index.isValid() || index.column() < FrozenCount_)
        return;
    // A cell under the frozen columns comes out to their right.
    const int covered = Frozen_->width() - visualRect(index).left();
    if (covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void Grid::ShareWidth()
{
    if (!Model_)
        return;
    const int width = viewport()->width();
    const int columns = Model_->columnCount();
    // Weights are widths of a design: a grid wider than them shares its width out in proportion, a narrower one
    // keeps them and scrolls.
    int total = 0;
    for (int column = 0; column < columns; ++column)
        if (!isColumnHidden(column))
            total += std::max(Model_->Column(column).Weight, 1);
    if (total == 0 || width <= 0)
        return;
    const double scale = std::max(1.0, double(width) / total);
    // A column that holds a code is never narrower than its longest value, with the item view's margins on both
    // sides and the grid line; it takes that room from what the other columns have past their weights, and the
    // grid scrolls for the rest. A column narrower than a word of its caption then takes what is still spare, but
    // never makes the grid scroll for it: its caption's lines are cut instead.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    std::vector<int> shares(columns, 0);
    std::vector<int> needs(columns, 0);
    std::vector<int> captionNeeds(columns, 0);
    int wanted = 0;
    int captionWanted = 0;
    int spare = 0;
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column))
            continue;
        const GridColumn& laid = Model_->Column(column);
        shares[column] = int(std::max(laid.Weight, 1) * scale);
        if (!laid.Holds.isEmpty())
            wanted += needs[column] =
                std::max(0, fontMetrics().horizontalAdvance(laid.Holds) + margins - shares[column]);
        captionWanted += captionNeeds[column] =
            std::max(0, CaptionFloor(*horizontalHeader(), laid.Caption) - shares[column] - needs[column]);
        if (laid.Holds.isEmpty() && captionNeeds[column] == 0)
            spare += shares[column] - std::max(laid.Weight, 1);
    }
    const int taken = std::min(wanted, spare);
    const int captionTaken = std::min(captionWanted, spare - taken);
    int used = 0;
    int last = -1;
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column))
            continue;
        const int weight = std::max(Model_->Column(column).Weight, 1);
        shares[column] += needs[column];
        if (captionNeeds[column] > 0)
            shares[column] += captionNeeds[column] * captionTaken / captionWanted;
        else if (taken + captionTaken > 0 && Model_->Column(column).Holds.isEmpty())
            shares[column] -= int(double(shares[column] - weight) * (taken + captionTaken) / spare);
        setColumnWidth(column, shares[column]);
        used += shares[column];
        last = column;
    }
    // What rounding left over goes to the last column, so that the columns end flush with the grid.
    const bool fits = used <= width + columns;
    if (last >= 0 && fits && scale > 1.0)
        setColumnWidth(last, std::max(1, columnWidth(last) + width - used));
    setHorizontalScrollBarPolicy(fits && (scale > 1.0 || used <= width) ? Qt::ScrollBarAlwaysOff
                                                                        : Qt::ScrollBarAsNeeded);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace pelorin
