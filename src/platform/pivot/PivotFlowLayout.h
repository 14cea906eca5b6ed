#pragma once

#include <QLayout>

namespace pelorin {

/// Lays its widgets out from the left and goes on to a new line where the width runs out, as words of a text.
class PivotFlowLayout : public QLayout {
public:
    explicit PivotFlowLayout(QWidget* parent = nullptr);
    ~PivotFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    /// Puts a widget before the item at `index`.
    void InsertWidget(int index, QWidget* widget);
    int count() const override { return int(Items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    int Arrange(const QRect& rect, bool move) const;

    QList<QLayoutItem*> Items_;
};

} // namespace pelorin
