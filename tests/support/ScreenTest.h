#pragma once

// For the tests of one screen: a new database, a user signed in, the screen hosted by a test shell, and every error
// that the screen shows recorded instead of shown (SignIn says otherwise where a test needs it).

#include "support/SignedIn.h"

#include <memory>
#include <stdexcept>

namespace pelorin {

/// A control that a test looks for and does not find: the test stops, naming it.
class MissingControl : public std::runtime_error {
public:
    MissingControl(const QObject& parent, const char* name)
        : std::runtime_error("no control " + std::string(name) + " on " + parent.objectName().toStdString())
    {
    }
};

/// A child of `parent` by its object name; throws MissingControl, which fails the test with the name, when there
/// is none.
template <typename Widget = QWidget>
Widget* ChildOf(const QObject& parent, const char* name)
{
    auto* found = parent.findChild<Widget*>(name);
    if (!found)
        throw MissingControl(parent, name);
    return found;
}

template <typename Screen_, Content Start = Content::New>
class ScreenTest : public SignedInTest<Start> {
protected:
    explicit ScreenTest(const SignIn& options = {}) : SignedInTest<Start>(options) {}

    /// The screen, made anew on the shell (with the further arguments its constructor takes) and shown with the
    /// level.
    template <typename... Arguments>
    Screen_& Open(int permit, Arguments&&... arguments)
    {
        Screen.reset();
        Screen = std::make_unique<Screen_>(this->Shell, std::forward<Arguments>(arguments)...);
        Screen->ShowFrame(permit);
        return *Screen;
    }
    /// A control of the screen by its object name; the test stops, naming it, when there is none.
    template <typename Widget = QWidget>
    Widget* Child(const char* name)
    {
        return ChildOf<Widget>(*Screen, name);
    }

    std::unique_ptr<Screen_> Screen;
};

} // namespace pelorin
