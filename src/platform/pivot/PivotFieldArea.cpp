#include "platform/pivot/PivotFieldArea.h"

#include "platform/pivot/PivotFieldDrag.h"
#include "platform/pivot/PivotFlowLayout.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QLabel>
#include <QMouseEvent>

namespace pelorin {

PivotFieldButton::PivotFieldButton(int field, const QString& caption, bool filtered, PivotFieldDrag& drag,
                                   QWidget* parent)
    : QToolButton(parent), Field(field), Drag_(drag)
{
    setObjectName("Field" + QString::number(field));
    // A field whose values are filtered says so.
    setText(caption + (filtered ? " ▼*" : " ▼"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setCursor(Qt::OpenHandCursor);
    // Style sheets know a class by Qt's meta-object, which this one does not declare.
    setProperty("pivotField", true);
    // Its click opens the filter of the rows that the screen's boxes chose: a code typed there is taken first.
    DeclareCommand(this);
}

void PivotFieldButton::mousePressEvent(QMouseEvent* event)
{
    Drag_.Press(event);
    QToolButton::mousePressEvent(event);
}

void PivotFieldButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!Drag_.Move(this, rect(), Field, event))
        return QToolButton::mouseMoveEvent(event);
    setDown(false);
}

void PivotFieldButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A field let go after a drag is not a click: the drop has rebuilt the areas, and this button goes later.
    if (!Drag_.Release(event))
        return QToolButton::mouseReleaseEvent(event);
    setDown(false);
}

PivotFieldArea::PivotFieldArea(PivotArea area, const QString& hint, PivotFieldDrag& drag, QWidget* parent)
    : QWidget(parent), Area(area), Drag_(drag), Layout_(new PivotFlowLayout(this)), Hint_(new QLabel(hint, this))
{
    static const char* const Names[] = {"AreaFilter", "AreaRow", "AreaColumn", "AreaData"};
    setObjectName(Names[int(area)]);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("pivotArea", true);
    Hint_->setObjectName("AreaHint");
    Layout_->setContentsMargins(4, 3, 4, 3);
    Layout_->setSpacing(3);
    Layout_->addWidget(Hint_);
    setMinimumHeight(Hint_->sizeHint().height() + 8);
}

void PivotFieldArea::Show(const std::vector<int>& shown, const std::vector<PivotField>& fields,
                          const std::set<int>& filtered)
{
    // A button may be in the middle of its own drag: it goes once control is back in the event loop.
    for (auto* button : Buttons_) {
        button->hide();
        Layout_->removeWidget(button);
        button->deleteLater();
    }
    Buttons_.clear();
    for (int field : shown) {
        auto* button = new PivotFieldButton(field, fields[field].Caption, filtered.contains(field), Drag_, this);
        connect(button, &QToolButton::clicked, this, [this, field] { Guard(this, [this, field] { Clicked(field); }); });
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, field](const QPoint& at) {
            Guard(this, [this, button, field, at] { MenuAsked(field, button->mapToGlobal(at)); });
        });
        Layout_->InsertWidget(Layout_->count(), button);
        // Shown now, not when the event loop comes round: the area's height is worked out from its fields at once.
        button->show();
        Buttons_.push_back(button);
    }
    Hint_->setVisible(Buttons_.empty());
}

int PivotFieldArea::PlaceAt(int x) const
{
    for (int i = 0; i < int(Buttons_.size()); ++i)
        if (x < Buttons_[i]->geometry().center().x())
            return i;
    return -1;
}

} // namespace pelorin
