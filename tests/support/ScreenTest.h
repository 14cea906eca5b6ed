#pragma once

// For the tests of one screen: a new database, user 1 signed in, the screen hosted by a test shell, and every error
// that the screen shows recorded instead of shown.

#include "support/SignedIn.h"

#include <memory>

namespace pelorin {

template <typename Screen_>
class ScreenTest : public SignedInTest<> {
protected:
    ScreenTest() : SignedInTest(1) {}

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

    std::unique_ptr<Screen_> Screen;
};

} // namespace pelorin
