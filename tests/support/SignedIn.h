#pragma once

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Handling.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

#include <QSize>

namespace pelorin {

/// What becomes of the errors that a fixture's screens show.
enum class Errors {
    /// Kept in Shown, in order, and never shown.
    Recorded,
    /// Shown as the program shows them, for a ModalScript to answer.
    Shown,
    /// Left to the presenter of the widgets' layer, which shows them as messages.
    Unchanged,
};

/// How a signed-in fixture starts.
struct SignIn {
    /// The user signed in; 0 for nobody.
    int User = 1;
    /// The data module's academic year; 0 leaves it unset.
    int Year = 0;
    Errors Shown = Errors::Recorded;
    /// The data module's application folder is the database's (where Config.ini and the SQLite file are), rather
    /// than none.
    bool AppDir = false;
    /// The shell's content panel is shown at this size; an empty size leaves it hidden.
    QSize Panel = {};
};

/// A database on the data module, a user signed in (in a year, unless 0), and a test shell to host screens.
template <Content Start = Content::New>
class SignedInTest : public DatabaseTest<Start> {
protected:
    explicit SignedInTest(int user, int year = 0, Errors errors = Errors::Recorded)
        : SignedInTest(SignIn{.User = user, .Year = year, .Shown = errors})
    {
    }
    explicit SignedInTest(const SignIn& options) : Module(options.AppDir ? this->Database.Folder() : QString())
    {
        // The program's rules of handling hold in every window of it.
        InstallHandling(*qApp);
        Module.Db().Open(this->Database.Settings());
        Module.State.UserID = options.User;
        if (options.Year)
            Module.State.AcademicYear = options.Year;
        if (options.Shown == Errors::Recorded)
            Previous_ = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
        else if (options.Shown == Errors::Shown)
            Previous_ = SetErrorPresenter(ShowError);
        // The program's messages come in its own dialog, as at its start.
        PreviousMessages_ = SetMessagePresenter(ShowMessageDialog);
        if (!options.Panel.isEmpty()) {
            Shell.Panel.resize(options.Panel);
            Shell.Panel.show();
        }
    }
    ~SignedInTest() override
    {
        if (Previous_)
            SetErrorPresenter(Previous_);
        SetMessagePresenter(PreviousMessages_);
    }

    DataModule Module;
    TestShell Shell;
    /// The messages of the errors recorded, in order.
    QStringList Shown;

private:
    ErrorPresenter Previous_;
    MessagePresenter PreviousMessages_;
};

} // namespace pelorin
