/*
 * Shows the pivot's listed fields, which the user can drag away or send to an area chosen in a box
 * below. The list box passes its mouse events to the shared PivotFieldDrag and keeps for itself
 * those the drag does not take. The button and a double click raise Moved with the field and the
 * area; nothing is moved here, and the list changes only when Show is called.
 */
#include "platform/pivot/PivotFieldList.h"

#include "platform/pivot/PivotFieldDrag.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace pelorin {
namespace {

// Each item carries its field's index under this role, since the list may show only some fields
// and a row number would not identify one.
constexpr int FieldRole = Qt::UserRole;

} // namespace

PivotFieldListBox::PivotFieldListBox(PivotFieldDrag& drag, QWidget* parent) : QListWidget(parent), Drag_(drag)
{
    setObjectName("ListFields");
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void PivotFieldListBox::mousePressEvent(QMouseEvent* event)
{
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    // Empty space gives -1, which keeps mouseMoveEvent from starting a drag.
    Pressed_ = item ? item->data(FieldRole).toInt() : -1;
    Drag_.Press(event);
    QListWidget::mousePressEvent(event);
}

void PivotFieldListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QListWidgetItem* item = currentItem();
    // The rectangle is in the viewport's coordinates, so the viewport, not the list, is passed as
    // the source of the picture. The item is the current one, which the base class set on the
    // press.
    const QRect shown = item ? visualItemRect(item) : QRect();
    if (Pressed_ < 0 || !Drag_.Move(viewport(), shown, Pressed_, event))
        QListWidget::mouseMoveEvent(event);
}

void PivotFieldListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before Release, which runs the drop handler and may lead to the list being filled
    // anew.
    Pressed_ = -1;
    if (!Drag_.Release(event))
        QListWidget::mouseReleaseEvent(event);
}

PivotFieldList::PivotFieldList(PivotFieldDrag& drag, QWidget* parent)
    : QWidget(parent), ListFields(new PivotFieldListBox(drag, this)), EditArea(new QComboBox(this)),
      BtnAddTo(CommandButton(new QPushButton("เพิ่ม", this)))
{
    setObjectName("FieldList");
    setAttribute(Qt::WA_StyledBackground);
    auto* title = new QLabel("รายการข้อมูล", this);
    title->setObjectName("LabelFieldList");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* hint = new QLabel("ลากรายการไปยังตาราง", this);
    hint->setObjectName("LabelDragHint");
    EditArea->setObjectName("EditArea");
    // The list holds the fields of no area but the filters', so these are the places a field goes from it.
    for (auto [area, caption] : {std::pair{PivotArea::Row, "พื้นที่จำแนกตามบรรทัด"},
                                 {PivotArea::Column, "พื้นที่จำแนกตามคอลัมน์"},
                                 {PivotArea::Data, "พื้นที่ข้อมูล"}})
        EditArea->addItem(caption, int(area));
    BtnAddTo->setObjectName("BtnAddTo");
    BtnAddTo->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addWidget(ListFields, 1);
    // The area under the list, whole, and "เพิ่ม" under it on the right.
    layout->addWidget(EditArea);
    auto* add = new QHBoxLayout;
    add->addStretch();
    add->addWidget(BtnAddTo);
    layout->addLayout(add);
    // The 12 is the layout's left and right margins, 6 each.
    setFixedWidth(std::max(EditArea->sizeHint().width(), hint->sizeHint().width()) + 12);

    connect(ListFields, &QListWidget::itemSelectionChanged, this, [this] { BtnAddTo->setEnabled(Chosen() >= 0); });
    // Shared by the button and the double click. A double click can come with nothing chosen, so
    // the field is checked here as well as by the button's enabled state.
    const auto addTo = [this] {
        if (const int field = Chosen(); field >= 0)
            Guard(this, [this, field] { Moved(field, PivotArea(EditArea->currentData().toInt())); });
    };
    connect(BtnAddTo, &QPushButton::clicked, this, addTo);
    connect(ListFields, &QListWidget::itemDoubleClicked, this, addTo);
}

void PivotFieldList::Show(const std::vector<int>& listed, const std::vector<PivotField>& fields)
{
    // Read before clear(), which deletes the items. The choice is kept by field, not by row, and
    // is dropped if the field is no longer listed.
    const int chosen = Chosen();
    ListFields->clear();
    for (int field : listed) {
        auto* item = new QListWidgetItem(fields[field].Caption, ListFields);
        item->setData(FieldRole, field);
        if (field == chosen)
            ListFields->setCurrentItem(item);
    }
    // Set here because clearing the list drops the selection without the signal that otherwise
    // updates the button.
    BtnAddTo->setEnabled(Chosen() >= 0);
}

int PivotFieldList::Chosen() const
{
    const QListWidgetItem* item = ListFields->currentItem();
    // Both tests are needed: an item can stay current after it has been deselected.
    return item && item->isSelected() ? item->data(FieldRole).toInt() : -1;
}

} // namespace pelorin
