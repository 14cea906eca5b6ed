#pragma once

#include "core/DataModule.h"
#include "support/TestDatabase.h"

namespace pelorin {

/// A new database on each engine with the program's data module on it, in the academic year 2567: what a report's
/// parameter frame reads when it is shown.
class FrameModuleTest : public DatabaseTest<Content::New> {
protected:
    FrameModuleTest()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2567;
    }

    DataModule Module;
};

} // namespace pelorin
