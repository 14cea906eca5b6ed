#pragma once

#include "platform/base/Event.h"
#include "platform/pivot/PivotTable.h"

#include <QListWidget>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace pelorin {

class PivotFieldDrag;

/// The fields that stand in no row, column or data area, one a line, each dragged from here onto an area.
class PivotFieldListBox : public QListWidget {
public:
    PivotFieldListBox(PivotFieldDrag& drag, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PivotFieldDrag& Drag_;
    int Pressed_ = -1;
};

/// The pivot's list of fields, "รายการข้อมูล": a field is dragged from it onto an area, or sent to the area chosen
/// under it; a field dragged onto it leaves the areas.
class PivotFieldList : public QWidget {
public:
    PivotFieldList(PivotFieldDrag& drag, QWidget* parent = nullptr);

    /// Lists these fields, by index into `fields`, keeping the one chosen when it is still there.
    void Show(const std::vector<int>& listed, const std::vector<PivotField>& fields);
    /// The field chosen in the list, or -1.
    int Chosen() const;

    PivotFieldListBox* ListFields;
    QComboBox* EditArea;
    QPushButton* BtnAddTo;

    /// "เพิ่ม": the chosen field goes to an area, at its end.
    Event<int, PivotArea> Moved;
};

} // namespace pelorin
