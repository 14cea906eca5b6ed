#include "platform/pivot/PivotFieldDrag.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace pelorin {
namespace {

/// Whether a point of the screen falls on the part of the widget in sight: within it and within each widget that
/// holds it, as the filter area scrolls within its strip.
bool InSight(const QWidget* widget, QPoint at)
{
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->rect().contains(widget->mapFromGlobal(at)))
            return false;
        if (widget->isWindow())
            break;
    }
    return true;
}

} // namespace

void PivotFieldDrag::AddTarget(QWidget* target, std::function<void(int, QPoint)> drop)
{
    Targets_.push_back({target, std::move(drop)});
}

void PivotFieldDrag::Press(QMouseEvent* event)
{
    // A drag whose release never came (the window lost the mouse) ends here, with nothing moved.
    EndCarrying();
    PressedAt_ = event->globalPosition().toPoint();
}

void PivotFieldDrag::EndCarrying()
{
    if (!IsCarrying())
        return;
    Field_ = -1;
    delete Picture_.data();
    QApplication::restoreOverrideCursor();
}

bool PivotFieldDrag::Move(QWidget* source, QRect shown, int field, QMouseEvent* event)
{
    const QPoint at = event->globalPosition().toPoint();
    if (!IsCarrying()) {
        if (!(event->buttons() & Qt::LeftButton) ||
            (at - PressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        Field_ = field;
        QWidget* window = source->window();
        Picture_ = new QLabel(window);
        Picture_->setObjectName("FieldDragPicture");
        Picture_->setPixmap(source->grab(shown));
        Picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        Picture_->adjustSize();
        Picture_->show();
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    }
    if (Picture_) {
        Picture_->move(Picture_->parentWidget()->mapFromGlobal(at) - QPoint(12, 10));
        Picture_->raise();
    }
    return true;
}

bool PivotFieldDrag::Release(QMouseEvent* event)
{
    if (!IsCarrying())
        return false;
    const int field = Field_;
    EndCarrying();
    const QPoint at = event->globalPosition().toPoint();
    for (const Target& target : Targets_) {
        QWidget* widget = target.Widget.data();
        if (!widget || !widget->isVisible())
            continue;
        if (InSight(widget, at)) {
            target.Drop(field, widget->mapFromGlobal(at));
            break;
        }
    }
    return true;
}

} // namespace pelorin
