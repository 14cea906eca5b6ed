#pragma once

#include "support/ModalScript.h"
#include "support/SignedIn.h"

namespace pelorin {

/// The invented school on the data module, signed in as user 7 in 2567, when its final classes graduated; errors
/// are collected instead of shown.
class GraduationTest : public SignedInTest<Content::Sample> {
protected:
    GraduationTest() : SignedInTest(7, 2567) { Module.State.PermitDate = QDate(2025, 3, 31); }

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

    ModalScript Script;
};

} // namespace pelorin
