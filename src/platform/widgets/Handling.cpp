#include "platform/widgets/Handling.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <utility>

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
            // A number is given when it is whole: each digit of 2568 typed is no year of its own to show.
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
                spin->setKeyboardTracking(false);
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
    static const QApplication* installed = nullptr;
    if (std::exchange(installed, &application) != &application)
        application.installEventFilter(new HandlingRules(&application));
}

} // namespace pelorin
