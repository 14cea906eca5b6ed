#pragma once

#include "platform/base/Error.h"

#include <QObject>
#include <functional>

class QWidget;

namespace pelorin {

/// Shows a failure to the user once. The program may put one of its own in place of the plain message box, for
/// instance one that names the data set of a DataSetError.
using ErrorPresenter = std::function<void(QWidget* context, const Error& error)>;

/// Puts `presenter` in place and returns the one it replaces; an empty function restores the message box.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

/// Shows `error` through the presenter in place.
void PresentError(QWidget* context, const Error& error);

/// Runs what a button, key or signal asked for. An Error is shown once and ends it; an Abort ends it quietly. No
/// exception goes on to Qt's event loop. Returns whether the action ran to its end.
bool Guard(QWidget* context, const std::function<void()>& action);

/// Connects a signal to an action run through Guard, for as long as `context` lives.
template <typename Sender, typename Signal, typename Action>
QMetaObject::Connection OnSignal(Sender* sender, Signal signal, QWidget* context, Action action)
{
    return QObject::connect(sender, signal, context, [context, action](auto&&...) { Guard(context, action); });
}

} // namespace pelorin
