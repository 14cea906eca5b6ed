#pragma once

// What a user's command needs around it: failures shown once, and the two questions that many screens ask.

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace pelorin {

/// Shows a failure to the user.
using Presenter = std::function<void(const std::exception& failure)>;

/// Puts `presenter` in place of the current one and returns the one it replaced.
Presenter SetPresenter(Presenter presenter);
void Present(const std::exception& failure);

/// Runs a command of the user. Abort ends it quietly; any other failure is shown once and goes no further, so that
/// nothing reaches Qt's event loop. False when the command did not run through.
bool Guarded(const std::function<void()>& command);

/// The question before a screen with pending edits is left: true to save them. Closing the dialog says no.
bool AskSaveData(QWidget* owner);
/// The navigator's question before a row is deleted.
bool ConfirmDelete(QWidget* owner);

} // namespace pelorin
