#pragma once

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

namespace pelorin {

/// The invented school on the data module, signed in as user 7 in 2567, when its final classes graduated; errors
/// are collected instead of shown.
class GraduationTest : public DatabaseTest<Content::Sample> {
protected:
    GraduationTest()
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 7;
        Module.State.AcademicYear = 2567;
        Module.State.PermitDate = QDate(2025, 3, 31);
        Previous_ = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~GraduationTest() override { SetErrorPresenter(Previous_); }

    struct Room {
        int ClassID;
        int RoomID;
    };

    /// The first room of the curriculum's final class in 2567.
    Room FinalRoom(int curriculum)
    {
        const Record room = Db.First(
            "SELECT c.ClassID, MIN(c.RoomID) AS RoomID FROM RegTClassRoom c "
            "WHERE c.AcademicYear = 2567 AND c.ClassID = (SELECT MAX(ClassID) FROM RegBClass WHERE CurriculumID = :C) "
            "GROUP BY c.ClassID",
            {{"C", curriculum}});
        return {room["ClassID"].AsInt(), room["RoomID"].AsInt()};
    }

    DataModule Module;
    TestShell Shell;
    ModalScript Script;
    QStringList Shown;

private:
    ErrorPresenter Previous_;
};

} // namespace pelorin
