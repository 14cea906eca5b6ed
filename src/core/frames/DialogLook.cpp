#include "core/frames/DialogLook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace pelorin {
namespace {

class DragHandle : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* handle = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Start_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - handle->window()->pos();
            Dragging_ = true;
            return true;
        case QEvent::MouseMove:
            if (Dragging_)
                handle->window()->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - Start_);
            return Dragging_;
        case QEvent::MouseButtonRelease: Dragging_ = false; return true;
        default: return false;
        }
    }

private:
    bool Dragging_ = false;
    QPoint Start_;
};

} // namespace

QPixmap ArtPixmap(const QString& name, QSize size)
{
    QSvgRenderer renderer(":/art/" + name + ".svg");
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(), size));
    return pixmap;
}

void MakeDragHandle(QWidget* handle)
{
    handle->installEventFilter(new DragHandle(handle));
}

} // namespace pelorin
