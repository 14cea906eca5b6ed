#pragma once

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace pelorin {

/// Types `text` over what `box` holds as a user does: the window active, the focus in the box, its text selected,
/// then key by key; a Thai letter comes as the text of an unnamed key, since Qt Test spells out only Latin keys. No
/// Enter follows.
inline void TypeOver(QLineEdit* box, const QString& text)
{
    // A notice closed hands the activation back to the window at no set time.
    box->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace pelorin
