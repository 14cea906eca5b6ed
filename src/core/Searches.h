#pragma once

class QWidget;

namespace pelorin {

// The searches of the user screen, apart from the search dialogs' own header so that a screen on the widgets' grid
// can call them.

/// The user chosen in the user search, or -1.
int FindUserID(QWidget* owner);
/// The teacher chosen in the person search, or -1.
int FindTeacherID(QWidget* owner);

} // namespace pelorin
