#pragma once

#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Guard.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

namespace pelorin {

/// What becomes of the errors that a fixture's screens show.
enum class Errors {
    /// Kept in Shown, in order, and never shown.
    Recorded,
    /// Shown as the program shows them, for a ModalScript to answer.
    Shown,
    /// Left to the plain message box of the widgets' layer.
    Unchanged,
};

/// A database on the data module, a user signed in (in a year, unless 0), and a test shell to host screens.
template <Content Start = Content::New>
class SignedInTest : public DatabaseTest<Start> {
protected:
    explicit SignedInTest(int user, int year = 0, Errors errors = Errors::Recorded)
    {
        Module.Db().Open(this->Database.Settings());
        Module.State.UserID = user;
        if (year)
            Module.State.AcademicYear = year;
        if (errors == Errors::Recorded)
            Previous_ = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
        else if (errors == Errors::Shown)
            Previous_ = SetErrorPresenter(ShowError);
    }
    ~SignedInTest() override
    {
        if (Previous_)
            SetErrorPresenter(Previous_);
    }

    DataModule Module;
    TestShell Shell;
    /// The messages of the errors recorded, in order.
    QStringList Shown;

private:
    ErrorPresenter Previous_;
};

} // namespace pelorin
