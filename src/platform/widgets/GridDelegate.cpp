/*
 * Keeps at most one cell editor at a time, from its creation through filling, checking and writing
 * to closing, and paints the cells round it. The view asks for an editor and fills it; the key and
 * focus events filtered from it then lead to Commit, which writes, and Close, which lets it go.
 * Editor_, Index_, Initial_ and Refused_ describe the open cell and are mutable because the view's
 * const calls set them. Commit must come before Close, since Close forgets the cell that Commit
 * writes to.
 */
#include "platform/widgets/GridDelegate.h"

#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/LookupBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

namespace pelorin {
namespace {

bool MovesOn(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

// The grid is also the Qt parent, so it owns the delegate and Grid_ refers to the owner.
GridDelegate::GridDelegate(Grid& grid) : QStyledItemDelegate(&grid), Grid_(grid) {}

// Returns null for check and calculated columns, so no editor opens there. A lookup column without
// a list gets a plain line.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const DataModel& model = *Grid_.Model();
    const GridColumn& column = model.Column(index.column());
    QWidget* editor = nullptr;
    if (column.Kind == ColumnKind::Lookup && column.Lookup) {
        auto* box = new LookupBox(*column.Lookup, nullptr, {}, parent);
        box->SetClearable(column.Clearable);
        // The filter reads the field when it is called and not now, so it follows a value that
        // changes while the editor is open.
        if (const QString field = column.OpenFilter; !field.isEmpty())
            box->SetOpenFilter(field, [data = &model.Data(), field] { return (*data)[field]; });
        editor = box;
    } else if (column.Kind != ColumnKind::Check && column.Kind != ColumnKind::Calculated) {
        auto* line = new QLineEdit(parent);
        if (const int length = model.MaxLength(index.column()); length > 0 && column.Kind == ColumnKind::Text)
            line->setMaxLength(length);
        line->setAlignment(Qt::Alignment(model.data(index, Qt::TextAlignmentRole).toInt()));
        if (column.Kind == ColumnKind::Date)
            line->setPlaceholderText("วว/ดด/ปปปป");
        editor = line;
    }
    // textEdited comes from typing alone and not from setText, so filling a plain line does not
    // put the row in edit.
    if (editor) {
        // A change in the open cell of a row only browsed puts the row in edit at once, so that ✗ can take it back.
        connect(static_cast<QLineEdit*>(editor), &QLineEdit::textEdited, this, [this] { RowChanged(); });
        if (auto* box = dynamic_cast<LookupBox*>(editor))
            box->Chosen.Add(this, [this](const Value&) { RowChanged(); });
        editor->setObjectName("CellEditor");
        editor->setAutoFillBackground(true);
        Editor_ = editor;
        Index_ = index;
        EditedByCell_ = false;
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view asks again whenever the row changes, as it does when the typing puts it in edit; what is typed stays.
    if (editor->property("Filled").toBool())
        return;
    // The mark lives on the editor itself, so a new editor starts unfilled.
    editor->setProperty("Filled", true);
    const DataModel& model = *Grid_.Model();
    if (auto* box = dynamic_cast<LookupBox*>(editor)) {
        box->SetKey(model.CellValue(index));
        box->selectAll();
        // For a lookup this is the key's text and not the name shown, because Commit compares
        // keys.
        Initial_ = model.CellValue(index).AsString();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(model.EditText(index));
        line->selectAll();
        Initial_ = line->text();
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    auto* box = dynamic_cast<LookupBox*>(editor);
    if (!box)
        return;
    QRect room = editor->geometry();
    const int wanted = box->WidthForNames(room.height());
    if (wanted <= room.width())
        return;
    room.setWidth(wanted);
    // Rightwards over the next cells; a cell at the grid's right edge opens leftwards.
    const QRect shown = Grid_.viewport()->rect();
    // Example: a cell from 300 to 379 in a viewport ending at 399, with 200 wanted, would reach
    // 499; moved, it spans 200 to 399. A cell that itself runs past the viewport keeps its own
    // right edge.
    if (room.right() > shown.right())
        room.moveRight(std::max(shown.right(), option.rect.right()));
    editor->setGeometry(room);
}

void GridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Close has already forgotten the editor it closes, so this clears only one that the view
    // drops by itself. The comparison keeps the late end of an old editor from clearing the state
    // of a newer one.
    if (editor == Editor_) {
        Editor_ = nullptr;
        Index_ = QPersistentModelIndex();
        Refused_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridDelegate::Commit()
{
    // True here means that nothing stands in the way of moving on, not that something was written.
    // A call that arrives while a write is running also ends here.
    if (!Editor_ || !Index_.isValid() || Committing_)
        return true;
    const QScopedValueRollback committing(Committing_, true);
    DataModel& model = *Grid_.Model();
    const QModelIndex index = Index_;
    Value value;
    QString text;
    if (auto* box = dynamic_cast<LookupBox*>(Editor_.data())) {
        // Its message may run events that close the cell.
        const QPointer<LookupBox> alive(box);
        if (!box->Commit())
            return false;
        // With the cell closed meanwhile, there is nothing left to write and nothing to hold the
        // caller back.
        if (!alive || Editor_ != alive)
            return true;
        value = box->Key();
        text = value.AsString();
    } else if (auto* line = qobject_cast<QLineEdit*>(Editor_.data())) {
        text = line->text();
    }
    if (text == Initial_)
        return true;
    // Without a change to the text, a second try ends here: no write, no message and no new
    // request for the focus.
    if (text == Refused_)
        return false;
    const bool isBox = dynamic_cast<LookupBox*>(Editor_.data()) != nullptr;
    // Parsing runs inside the guard too, so text that cannot be read is refused in the same way as
    // a value the model rejects.
    const bool written = Guard(&Grid_, [&] {
        if (!isBox)
            value = model.Parse(index.column(), text);
        model.Write(index, value);
    });
    if (!written) {
        Refused_ = text;
        // The focus is asked for once the current event is done, because Commit may be running
        // inside the very FocusOut that takes it away. The editor may be gone by then, hence the
        // guarded pointer.
        QTimer::singleShot(0, Editor_, [editor = Editor_] {
            if (editor)
                editor->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    // The written text becomes the new starting point, so committing again without a change writes
    // nothing.
    Refused_.clear();
    Initial_ = text;
    return true;
}

void GridDelegate::RowChanged() const
{
    DataSet& data = Grid_.Model()->Data();
    // Edit acts on the data set's current row, so a cell of another row must not trigger it.
    if (!Editor_ || !Index_.isValid() || data.IsEditing() || Index_.row() != data.Position())
        return;
    if (Guard(&Grid_, [&] { data.Edit(); }))
        EditedByCell_ = true;
}

void GridDelegate::Close(bool revert)
{
    QWidget* editor = Editor_;
    if (!editor)
        return;
    // Forgotten before the signal: closing can make the editor lose the focus, and eventFilter
    // then no longer takes it for the open one and does not commit.
    Editor_ = nullptr;
    Index_ = QPersistentModelIndex();
    Refused_.clear();
    // A name typed and thrown away is not looked up as the cell loses the focus on its way out.
    if (auto* box = dynamic_cast<LookupBox*>(editor); box && revert)
        box->SetKey(box->Key());
    Q_EMIT const_cast<GridDelegate*>(this)->closeEditor(editor, revert ? RevertModelCache : NoHint);
}

void GridDelegate::Drop(DataSet* data)
{
    // A row that only this cell put in edit goes back to browsing with it, as it was before the typing.
    const bool cellsRow = std::exchange(EditedByCell_, false) && data && data->IsEditing() && !data->IsModified();
    Close(true);
    if (cellsRow)
        Guard(&Grid_, [&] { data->Cancel(); });
}

// The base class's filter is not called, so its own handling of Tab, Enter, Escape and focus loss
// does not run. True swallows the event; false lets the editor have it.
bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Editor_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Drop(Grid_.Data());
            return true;
        }
        auto* box = dynamic_cast<LookupBox*>(Editor_.data());
        const bool upOrDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        // Up and down move within an open list; the other keys take its highlighted name and move on.
        if (!MovesOn(key->key()) || (box && box->IsListOpen() && upOrDown))
            return false;
        // Must come before Commit, which reads the box's key.
        if (box && box->IsListOpen())
            box->CloseList(true);
        const int pressed = key->key();
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // A refused value leaves the editor open and the key is still swallowed, so the current
        // cell stays put.
        if (Commit()) {
            Close(false);
            Grid_.MovedOnFromEditor(pressed, modifiers);
        }
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Its own list, or a message about it, takes the focus without leaving the cell.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            QApplication::activePopupWidget())
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && Editor_->isAncestorOf(now))
            return false;
        if (Commit())
            Close(false);
    }
    return false;
}

// The background is picked in rising order: column fill or row stripe, then focus or selection,
// then the colour from Look. Rows count from 0, so the stripe falls on indexes 1, 3, 5, the
// second, fourth and sixth rows shown.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QModelIndex current = Grid_.currentIndex();
    const bool focusRow = Grid_.HasFocusColours() && current.isValid() && index.row() == current.row();
    const GridColumn& column = Grid_.Model()->Column(index.column());
    const QColor& fill = column.Fill;
    QColor background = fill.isValid()         ? fill
                        : index.row() % 2 == 1 ? Colours::EvenRow
                                               : option.palette.color(QPalette::Base);
    if (focusRow)
        background = index == current ? Colours::FocusCell : Colours::FocusRow;
    else if (option.state & QStyle::State_Selected)
        background = Colours::Selection;
    const CellLook look = column.Look ? column.Look(Grid_.Model()->Data(), index.row()) : CellLook();
    painter->fillRect(option.rect, look.Background.isValid() ? look.Background : background);

    // Without this the base class would paint its own selection, focus frame and background over
    // the fill just drawn.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.backgroundBrush = Qt::NoBrush;
    cell.palette.setColor(QPalette::Text, look.Text.isValid() ? look.Text : QColor(Qt::black));

    const DataModel& model = *Grid_.Model();
    if (model.Column(index.column()).Kind != ColumnKind::Check) {
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyledItemDelegate::paint(painter, cell, index);
        return;
    }
    QStyle* style = Grid_.style();
    QStyleOptionButton check;
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &Grid_);
    const Qt::Alignment alignment = Qt::Alignment(model.data(index, Qt::TextAlignmentRole).toInt());
    // Example: centred in a cell 60 wide starting at 0, a 16 pixel box gets 54 pixels from 3 on
    // and starts at 3 + 27 - 8 = 22.
    check.rect = QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(side, side), option.rect.adjusted(3, 0, -3, 0));
    // Only the value 1 shows a tick; any other number is drawn as off.
    check.state = QStyle::State_Enabled | (model.CellValue(index).AsInt() == 1 ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, &Grid_);
}

} // namespace pelorin
