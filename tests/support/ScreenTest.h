#pragma once

// For the tests of one screen: a new database, user 1 signed in, the screen hosted by a test shell, and every error
// that the screen shows recorded instead of shown.

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

#include <memory>

namespace pelorin {

template <typename Screen_>
class ScreenTest : public DatabaseTest<Content::New> {
protected:
    ScreenTest()
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~ScreenTest() override { SetErrorPresenter(Previous); }

    /// The screen, made anew and shown with the level.
    Screen_& Open(int permit)
    {
        Screen = std::make_unique<Screen_>(Shell);
        Screen->ShowFrame(permit);
        return *Screen;
    }
    /// A control of the screen by its object name; the test stops when there is none.
    template <typename Widget = QWidget>
    Widget* Child(const char* name)
    {
        auto* found = Screen->template findChild<Widget*>(name);
        Q_ASSERT(found);
        return found;
    }

    DataModule Module;
    TestShell Shell;
    std::unique_ptr<Screen_> Screen;
    /// The messages of the errors shown, in order.
    QStringList Shown;
    ErrorPresenter Previous;
};

} // namespace pelorin
