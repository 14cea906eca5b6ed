#pragma once

#include "platform/base/Event.h"
#include "platform/pivot/PivotTable.h"

#include <QToolButton>
#include <QWidget>

class QLabel;

namespace pelorin {

class PivotFieldDrag;
class PivotFlowLayout;

/// A field as the user handles it: dragged to another area or place, clicked for its value filter.
class PivotFieldButton : public QToolButton {
public:
    PivotFieldButton(int field, const QString& caption, bool filtered, PivotFieldDrag& drag, QWidget* parent);

    const int Field;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PivotFieldDrag& Drag_;
};

/// One of the four areas: its fields side by side, or the hint to drop one here while it has none.
class PivotFieldArea : public QWidget {
public:
    PivotFieldArea(PivotArea area, const QString& hint, PivotFieldDrag& drag, QWidget* parent = nullptr);

    const PivotArea Area;
    /// Shows these fields, by index into `fields`; `filtered` tells which have values hidden.
    void Show(const std::vector<int>& shown, const std::vector<PivotField>& fields, const std::set<int>& filtered);
    std::vector<PivotFieldButton*> Buttons() const { return Buttons_; }
    /// The place among this area's fields that a drop at `x` comes to.
    int PlaceAt(int x) const;

    Event<int> Clicked;
    /// The field's menu asked for, at a point of the screen.
    Event<int, QPoint> MenuAsked;

private:
    PivotFieldDrag& Drag_;
    PivotFlowLayout* Layout_;
    QLabel* Hint_;
    std::vector<PivotFieldButton*> Buttons_;
};

} // namespace pelorin
