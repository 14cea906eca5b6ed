#include "platform/pivot/PivotFieldArea.h"

#include "platform/pivot/PivotFlowLayout.h"
#include "platform/widgets/Guard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

namespace pelorin {

PivotFieldButton::PivotFieldButton(int field, const QString& caption, bool filtered, QWidget* parent)
    : QToolButton(parent), Field(field)
{
    setObjectName("Field" + QString::number(field));
    // A field whose values are filtered says so.
    setText(caption + (filtered ? " ▼*" : " ▼"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setCursor(Qt::OpenHandCursor);
    // Style sheets know a class by Qt's meta-object, which this one does not declare.
    setProperty("pivotField", true);
}

void PivotFieldButton::mousePressEvent(QMouseEvent* event)
{
    PressedAt_ = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void PivotFieldButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - PressedAt_).manhattanLength() < QApplication::startDragDistance())
        return QToolButton::mouseMoveEvent(event);
    setDown(false);
    auto* mime = new QMimeData;
    mime->setData(MimeType, QByteArray::number(Field));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->setHotSpot(PressedAt_);
    // The drop rebuilds the areas; this button goes later, when the drag is over.
    drag->exec(Qt::MoveAction);
}

PivotFieldArea::PivotFieldArea(PivotArea area, const QString& hint, QWidget* parent)
    : QWidget(parent), Area(area), Layout_(new PivotFlowLayout(this)), Hint_(new QLabel(hint, this))
{
    static const char* const Names[] = {"AreaFilter", "AreaRow", "AreaColumn", "AreaData"};
    setObjectName(Names[int(area)]);
    setAcceptDrops(true);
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
        auto* button = new PivotFieldButton(field, fields[field].Caption, filtered.contains(field), this);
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

void PivotFieldArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(PivotFieldButton::MimeType))
        event->acceptProposedAction();
}

void PivotFieldArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(PivotFieldButton::MimeType))
        event->acceptProposedAction();
}

void PivotFieldArea::dropEvent(QDropEvent* event)
{
    bool ok = false;
    const int field = event->mimeData()->data(PivotFieldButton::MimeType).toInt(&ok);
    if (!ok)
        return;
    event->acceptProposedAction();
    const int place = PlaceAt(event->position().toPoint().x());
    Guard(this, [this, field, place] { Dropped(field, Area, place); });
}

} // namespace pelorin
