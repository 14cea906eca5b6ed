#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace pelorin {

class DataSet;
class Grid;

/// Draws a grid's cells in the program's colours and gives them their editors: a line for text, numbers and dates,
/// a lookup box for keys. An editor is written when it is left by a key that moves on; a refused value keeps it open
/// with its text. It knows the editor only while the grid holds it: whatever closes it (a move of the current cell,
/// a reset of the rows, the grid's end) lets go of it here too, so that nothing writes through an editor whose cell
/// is gone.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    /// A lookup's editor in a cell narrower than its names stands wider than the cell, over its neighbours and within
    /// the grid, so that the name typed or chosen shows whole beside its arrow.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    /// Writing is Commit's; the view's own request to write, when it closes an editor, finds nothing left.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    /// Every editor that the grid lets go of passes here.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// The editor that is open, if any.
    QWidget* OpenEditor() const { return Editor_; }
    /// Writes the open editor's value if it changed; false, after the message, when it is refused. The same refused
    /// text is not reported twice. Posting the row asks for the editor's value, and a commit that posts it is
    /// not asked again: the value is on its way.
    bool Commit();
    /// Closes the open editor without writing.
    void Close(bool revert);
    /// Closes the open editor without writing and, when its change put its row in edit and the row holds nothing
    /// else, takes that edit back. `data` is the grid's data set, null once it is gone.
    void Drop(DataSet* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Puts the open cell's row in edit, when it was only browsed.
    void RowChanged() const;

    Grid& Grid_;
    mutable QPointer<QWidget> Editor_;
    mutable QPersistentModelIndex Index_;
    mutable QString Initial_;
    mutable QString Refused_;
    bool Committing_ = false;
    /// Whether the open cell put its row in edit.
    mutable bool EditedByCell_ = false;
};

} // namespace pelorin
