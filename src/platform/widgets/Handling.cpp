#include "platform/widgets/Handling.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace pelorin {
namespace {

bool IsBox(QObject* object)
{
    return qobject_cast<QComboBox*>(object) || qobject_cast<QAbstractSpinBox*>(object);
}

class HandlingRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt's own policy lets the wheel give a box the focus, and with it the turn.
            if (IsBox(watched) && static_cast<QWidget*>(watched)->focusPolicy() == Qt::WheelFocus)
                static_cast<QWidget*>(watched)->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            // Ignored, the turn goes on to the box's parents, and a scroll area among them scrolls.
            if (IsBox(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
                event->ignore();
                return true;
            }
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void InstallHandling(QApplication& application)
{
    application.installEventFilter(new HandlingRules(&application));
}

} // namespace pelorin
