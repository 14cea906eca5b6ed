#pragma once

#include "support/ModalScript.h"
#include "support/SignedIn.h"

#include <QLineEdit>

namespace pelorin {

/// A new database on the data module, signed in as user 7, and a student screen over it.
class PeopleTest : public SignedInTest<> {
protected:
    PeopleTest() : SignedInTest(7, 2568, Errors::Unchanged) {}

    int AddPerson(int type, const QString& code, const QString& firstName)
    {
        return Db
            .Insert("ComMPerson", {{"PersonTypeID", type}, {"PersonCode", code}, {"FirstName", firstName}})["PersonID"]
            .AsInt();
    }
};

/// Types into a box as a user would, key by key, after what it holds.
inline void TypeInto(QWidget* screen, const char* box, const QString& text)
{
    auto* edit = screen->findChild<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->setFocus();
    edit->end(false);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace pelorin
