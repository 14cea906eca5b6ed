#pragma once

#include <optional>

namespace pelorin {

struct ScoreChoice;

/// What the user's level on the score screen lets him do. The levels are told apart here and nowhere else: 1 reads
/// only, 2 does everything, 3 is a teacher who works on the groups that he teaches, in the current year and term.
struct ScoreRights {
    int Level = 2;
    /// The school lets teachers send their grades into the results themselves (SysMConfig.GradeUploadStatus).
    bool TeachersTransfer = false;

    /// Whether the scores of `choice` may be changed.
    bool MayChange(const ScoreChoice& choice) const;
    /// Whether anything at all may be changed, before a group is chosen.
    bool MayChangeAny() const { return Level != 1; }
    /// The teacher whose own subjects alone may be found and opened: the signed-in person at level 3.
    std::optional<int> Teacher() const;
    /// Whether a group whose teaching row names these teachers may be opened.
    bool MayOpen(int person, int person2, int person3) const;
    /// Whether a group without a teaching row may be opened, to be given one: a teacher cannot make one to claim
    /// a group.
    bool MaySetUp() const { return Level != 3; }
    /// Whether another teacher may be named as the group's main teacher.
    bool MayNameTeacher() const { return Level != 1 && Level != 3; }
    /// Whether the grades may be sent into the results, where the scores may be changed.
    bool MayTransfer() const { return Level != 3 || TeachersTransfer; }
    /// The score forms of every group are the office's work, never a teacher's.
    bool MayWorkAllGroups() const { return Level == 2; }
};

} // namespace pelorin
