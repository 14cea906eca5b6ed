#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace pelorin {

/// Drags with the mouse from a point of `from` to a point of `to`, as a user does: the press, a move past the drag
/// distance, a move over the target and the release there. The pressed widget has the mouse until the release, so
/// every event goes to it, at the places of the screen that the mouse passes.
inline void MouseDrag(QWidget* from, QPoint fromAt, QWidget* to, QPoint toAt)
{
    const QPoint end = from->mapFromGlobal(to->mapToGlobal(toAt));
    QTest::mousePress(from, Qt::LeftButton, {}, fromAt);
    QTest::mouseMove(from, fromAt + QPoint(QApplication::startDragDistance() + 4, 2));
    QTest::mouseMove(from, end);
    QTest::mouseRelease(from, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

} // namespace pelorin
