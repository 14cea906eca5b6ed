#pragma once

#include "platform/widgets/LookupBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace pelorin {

/// Opens the list of a lookup box by a click on its arrow and clicks the row that shows `name`, as a user picks a
/// name with the mouse. False when the list did not open, shows no such row, or stayed open.
inline bool PickWithMouse(LookupBox& box, const QString& name)
{
    auto* arrow = box.findChild<QToolButton*>();
    if (!arrow)
        return false;
    QTest::mouseClick(arrow, Qt::LeftButton);
    auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
    if (!list || !box.IsListOpen())
        return false;
    const QModelIndexList rows =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    if (rows.isEmpty())
        return false;
    list->scrollTo(rows.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.front()).center());
    QApplication::processEvents();
    // The list took the window's activation with it; a window manager gives it back as the list closes.
    box.window()->activateWindow();
    return QTest::qWaitForWindowActive(box.window()) && !box.IsListOpen();
}

} // namespace pelorin
