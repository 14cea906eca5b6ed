#include "platform/pivot/PivotFieldDrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <utility>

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

/// What ends a carried field's journey apart from its release, seen in the whole application's events: Escape; the
/// pivot's window blocked by a dialog or left for another window, which takes the mouse and its release; a move with
/// the button already up, the release having gone elsewhere.
class CarryWatch : public QObject {
public:
    explicit CarryWatch(PivotFieldDrag& drag) : Drag_(drag) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
                return false;
            Drag_.EndCarrying();
            return true;
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate: Drag_.EndCarrying(); return false;
        case QEvent::MouseMove:
            if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
                Drag_.EndCarrying();
            return false;
        default: return false;
        }
    }

private:
    PivotFieldDrag& Drag_;
};

} // namespace

PivotFieldDrag::PivotFieldDrag() = default;

PivotFieldDrag::~PivotFieldDrag()
{
    EndCarrying();
}

void PivotFieldDrag::AddTarget(QWidget* target, std::function<void(int, QPoint)> drop)
{
    Targets_.push_back({target, std::move(drop)});
}

void PivotFieldDrag::Press(QMouseEvent* event)
{
    // A drag whose release never came (the window lost the mouse) ends here, with nothing moved.
    EndCarrying();
    Carried_ = false;
    PressedAt_ = event->globalPosition().toPoint();
}

void PivotFieldDrag::EndCarrying()
{
    if (!IsCarrying())
        return;
    Field_ = -1;
    delete Picture_.data();
    QApplication::restoreOverrideCursor();
    // Ended from inside the watch's own filter, as Escape ends it: it is freed once that returns.
    if (Watch_) {
        qApp->removeEventFilter(Watch_.get());
        Watch_.release()->deleteLater();
    }
}

bool PivotFieldDrag::Move(QWidget* source, QRect shown, int field, QMouseEvent* event)
{
    const QPoint at = event->globalPosition().toPoint();
    if (!IsCarrying()) {
        // A field let go on the way is not taken up again before the next press.
        if (Carried_)
            return true;
        if (!(event->buttons() & Qt::LeftButton) ||
            (at - PressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        Field_ = field;
        Carried_ = true;
        QWidget* window = source->window();
        Picture_ = new QLabel(window);
        Picture_->setObjectName("FieldDragPicture");
        Picture_->setPixmap(source->grab(shown));
        Picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        Picture_->adjustSize();
        Picture_->show();
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        Watch_ = std::make_unique<CarryWatch>(*this);
        qApp->installEventFilter(Watch_.get());
    }
    if (Picture_) {
        Picture_->move(Picture_->parentWidget()->mapFromGlobal(at) - QPoint(12, 10));
        Picture_->raise();
    }
    return true;
}

bool PivotFieldDrag::Release(QMouseEvent* event)
{
    // A field let go on the way (Escape) still makes the release no click.
    if (!IsCarrying())
        return std::exchange(Carried_, false);
    Carried_ = false;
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
