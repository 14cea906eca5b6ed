#pragma once

class QApplication;

namespace pelorin {

/// The rules of handling that hold in every window of the program, once for the whole application:
///  - a combo box or spin box (a date box too) changes by the mouse wheel only while it has the focus. The wheel
///    that passes over another, as it scrolls a form or a parameter frame, goes on to what holds the box, and never
///    gives it the focus, so that it cannot turn a choice over unseen.
///  - a spin box (a date box too) gives its value once it is given: by Enter, on leaving the box, by its arrows or
///    the wheel, or before a command of its window (TakeTypedBefore), not at every key typed into it. The screens
///    that follow a year box thus see 2568, never 2, 25 and 256 on the way, which they would set the box back to.
/// Installing it again changes nothing.
void InstallHandling(QApplication& application);

} // namespace pelorin
