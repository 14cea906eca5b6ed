#pragma once

#include "platform/base/Event.h"
#include "platform/widgets/DataModel.h"

#include <QTableView>

class QLabel;

namespace pelorin {

class GridDelegate;

/// A table of a data set's rows that is typed into like a sheet. Tab and Enter go on to the next cell, from the
/// last cell of a row to the first of the next, and from the last row to a new one below it; a new row starts in
/// its first cell. Moving to another row moves the data set, which posts the row that was being edited. The focused
/// row and cell are coloured, columns share the width by their weights, and the captions stand centred.
class Grid : public QTableView {
public:
    enum class EnterMoves {
        /// To the next cell, as Tab does.
        NextCell,
        /// To the same column of the next row, for typing a column of scores.
        NextRow,
    };

    explicit Grid(QWidget* parent = nullptr);
    Grid(DataSet& data, std::vector<GridColumn> columns, QWidget* parent = nullptr);
    ~Grid() override;

    /// Shows `columns` of `data`.
    void Bind(DataSet& data, std::vector<GridColumn> columns);
    DataModel* Model() const { return Model_; }
    DataSet* Data() const { return Model_ && !Model_->IsGone() ? &Model_->Data() : nullptr; }

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return ReadOnly_; }
    /// Whether moving on from the last row appends a row; true by default.
    void SetAppending(bool appending) { Appending_ = appending; }
    void SetEnterMoves(EnterMoves moves) { EnterMoves_ = moves; }
    /// Keeps the first `count` columns in sight at the left while the others scroll under them, as a list of
    /// students keeps their names beside a column of scores far to the right.
    void SetFrozenColumns(int count);
    /// Whether the focused row and cell take the focus colours; true by default.
    void SetFocusColours(bool on);
    bool HasFocusColours() const { return FocusColours_; }

    /// "n/m": the current row and the count, after each move, post and open.
    Event<const QString&> Counted;
    QString Counter() const;
    /// Shows the counter in `label` from now on. The label keeps the room of the widest counter of the rows ("40/40"
    /// for forty), taken as the rows come: a long command that moves through them paints the label without laying
    /// the screen out, and its counter would be cut ("28/4").
    void ShowCounterIn(QLabel* label);

    /// Moves as Tab does: to the next writable cell, the next row, or a new row. False when there is nowhere to go
    /// or the data set refused the move.
    bool MoveNext();
    bool MovePrevious();
    /// Moves down one row in the same column, or to a new row.
    bool MoveDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Nothing: a typed letter is the cell's, never a jump to the next row that starts with it.
    void keyboardSearch(const QString&) override {}
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    friend class GridDelegate;

    void Follow(const DataChange& change);
    void ShowPosition();
    void ShareWidth();
    /// Moves the current cell to (row, column) and the data set with it.
    bool Go(int row, int column);
    bool AppendRow(int column);
    int FirstWritableColumn() const;
    bool Toggle(const QModelIndex& index);
    bool Clear(const QModelIndex& index);
    /// Called by the delegate after an editor was committed by a key that moves on.
    void MovedOnFromEditor(int key, Qt::KeyboardModifiers modifiers);

    void ShowFrozen();

    DataModel* Model_ = nullptr;
    GridDelegate* Delegate_;
    /// The frozen columns: a view of the same model and cursor laid over the grid's left edge.
    QTableView* Frozen_ = nullptr;
    int FrozenCount_ = 0;
    bool ReadOnly_ = false;
    bool Appending_ = true;
    bool FocusColours_ = true;
    EnterMoves EnterMoves_ = EnterMoves::NextCell;
    /// Set while the grid itself moves the current cell, so that it does not move the data set twice.
    bool Moving_ = false;
    /// The mouse went down on the cell that was current already: its release edits it.
    QPersistentModelIndex PressedCurrent_;
    int Generation_ = 0;
};

} // namespace pelorin
