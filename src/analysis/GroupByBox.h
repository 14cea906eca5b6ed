#pragma once

#include "platform/base/Event.h"

#include <QFrame>

class QHeaderView;
class QLabel;
class QMimeData;
class QToolButton;

namespace pelorin {

/// The strip above a table into which a column's header is dragged to group the rows by that column. It shows
/// the column grouped by, with a button that ends the grouping.
class GroupByBox : public QFrame {
public:
    static constexpr const char* Prompt = "จัดกลุ่มตามคอลัมน์วางตรงนี้";
    /// What a header drag carries: the column's number.
    static constexpr const char* MimeType = "application/x-pelorin-grid-column";

    explicit GroupByBox(QWidget* parent = nullptr);

    /// Lets the headers of `header` be dragged out, here or elsewhere.
    void DragFrom(QHeaderView* header);
    /// What dragging the header of `column` carries.
    static QMimeData* ColumnData(int column, const QString& caption);
    /// Groups by the column that `data` carries; false for data of another kind.
    bool Drop(const QMimeData& data);
    /// Shows `caption` as the column grouped by; an empty caption shows the prompt.
    void ShowGrouping(const QString& caption);

    /// A column dropped here, or -1 when the grouping was ended.
    Event<int> Grouped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label_;
    QToolButton* BtnUngroup_;
    QHeaderView* Header_ = nullptr;
    QPoint PressedAt_;
    int Pressed_ = -1;
};

} // namespace pelorin
