#pragma once

class QApplication;

namespace pelorin {

/// The rules of handling that hold in every window of the program, once for the whole application:
///  - a combo box or spin box (a date box too) changes by the mouse wheel only while it has the focus. The wheel
///    that passes over another, as it scrolls a form or a parameter frame, goes on to what holds the box, and never
///    gives it the focus, so that it cannot turn a choice over unseen.
void InstallHandling(QApplication& application);

} // namespace pelorin
