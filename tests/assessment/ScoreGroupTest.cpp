/*
 * Runs a ScoreGroup against the test database without any widgets, checking both what the group
 * reports and what the tables hold. A test first writes set-ups and scores, then loads the group
 * through LoadAt, and only then calls the group, which works on the rows read by that load. One
 * ScoreGroup serves the whole test, so a second load replaces the state left by the first.
 * Grading, rights, the transfer of results and the pasting of a set-up are each tried on this
 * path.
 */
#include "ScoreEntry.h"

#include "assessment/ScoreGroup.h"

namespace pelorin {
namespace {

/// The score group of ScoreEntry's room, worked without a window.
class Groups : public ScoreEntry {
protected:
    // Only the subject and the year vary. The class 4 and room 1 given here come back as ClassID
    // and RoomID in the teaching row that a test below posts, so they must agree with its query.
    ScoreChoice Room(int subject, int year = 2567) const { return {year, 1, 1, subject, false, 4, 1, 0}; }

    // The level is set before Open, so that both opening and loading run under it.
    ScoreLoad LoadAt(int level, const ScoreChoice& choice)
    {
        Group.Rights.Level = level;
        Group.Open();
        return Group.Load(choice);
    }

    ScoreGroup Group;
};

TEST_P(Groups, ALoadedGroupGradesEachRowFromItsSetUp)
{
    // Two objectives of 20 before the mid-term and a final exam of 60, on scale 0 (80 a 4, 60 a 2, 50 a 1).
    SetUp(Thai, {2, 0, 0, 1}, {20, 20, 60}, false, Teacher);
    // The third student gets no scores, yet the group still counts three rows.
    Scores(Students[0], Thai, {{"SC1", 18}, {"SC2", 17.5}, {"SC3", 45}, {"SL1", 3}, {"SL2", 3}, {"SL3", 2}});
    Scores(Students[1], Thai, {{"SC1", 10}, {"SC3", 50}});
    const ScoreLoad load = LoadAt(2, Room(Thai));
    EXPECT_TRUE(load.Problem.isEmpty()) << load.Problem.toStdString();
    ASSERT_EQ(Group.QueryTranscript.Count(), 3);
    EXPECT_TRUE(Group.IsEditable());
    // 18 + 17.5 + 45 = 80.5: a whole 81, a 4, and most reading items at 3, an excellent reading.
    EXPECT_EQ(Group.ResultAt(0).Sums.Total, 81);
    EXPECT_EQ(Group.ResultAt(0).Grade, GradeId::Four);
    EXPECT_EQ(Group.ResultAt(0).Reading, 4);
    // 10 + 50 = 60, a 2; nothing typed: no grade at all.
    EXPECT_EQ(Group.ResultAt(1).Grade, GradeId::Two);
    EXPECT_EQ(Group.ResultAt(2).Grade, GradeId::None);
    // A score being typed is graded before it is posted.
    Group.QueryTranscript.MoveTo(1);
    Group.QueryTranscript.Edit();
    // 10 + 35 = 45 is under the 50 that a 1 needs. The computed result and the row's own CGradeID
    // both follow while the row is still in edit.
    Group.QueryTranscript.Set("SC3", 35);
    EXPECT_EQ(Group.ResultAt(1).Grade, GradeId::Zero);
    EXPECT_EQ(Group.QueryTranscript["CGradeID"].AsInt(), GradeId::Zero);
}

TEST_P(Groups, EachLevelOpensTheGroupsItMay)
{
    // The two set-ups differ in subject and teacher only, so the cases at level 3 turn on whose
    // group it is.
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    SetUp(Maths, {0, 0, 0, 1}, {100}, false, Other);
    Module.State.PersonID = Teacher;
    Module.State.AcademicYear = 2567;
    struct Case {
        const char* Name;
        int Level;
        ScoreChoice Choice;
        QString Problem;
        bool Loaded, Editable;
    };
    // Loaded and editable are separate answers: another teacher's group and an empty choice load
    // nothing and still report editable, so neither flag can stand in for the other.
    const Case cases[] = {
        {"full rights, any teacher's group", 2, Room(Maths), {}, true, true},
        {"read only", 1, Room(Thai), {}, true, false},
        {"a teacher's own group", 3, Room(Thai), {}, true, true},
        {"another teacher's group", 3, Room(Maths), ScoreGroup::NotYourGroup, false, true},
        {"his own group of another year", 3, Room(Thai, 2566), ScoreGroup::NoTeacher, false, false},
        {"no subject chosen", 2, Room(-1), {}, false, true},
    };
    for (const Case& c : cases) {
        const ScoreLoad load = LoadAt(c.Level, c.Choice);
        EXPECT_EQ(load.Problem, c.Problem) << c.Name;
        EXPECT_EQ(Group.IsLoaded(), c.Loaded) << c.Name;
        EXPECT_EQ(Group.IsEditable(), c.Editable) << c.Name;
    }
}

TEST_P(Groups, AGroupWithoutATeachingRowOpensForOneOnlyAboveATeachersLevel)
{
    Module.State.PersonID = Teacher;
    const ScoreLoad office = LoadAt(2, Room(Thai));
    EXPECT_EQ(office.Problem, ScoreGroup::NoTeacher);
    EXPECT_TRUE(office.SetUpMissing);
    // Above a teacher's level the missing row is reported but QueryTeach stays open, so that the
    // row can be written. At level 3 the same problem leaves it closed.
    ASSERT_TRUE(Group.QueryTeach.IsOpen());
    // The row written takes the keys of the loaded group.
    Group.QueryTeach.Edit();
    Group.QueryTeach.Set("PersonID", Teacher);
    Group.QueryTeach.Post();
    EXPECT_EQ(Db.Scalar("SELECT RoomID FROM RegTTeach WHERE SubjectID = :S AND ClassID = 4", {{"S", Thai}}).AsInt(), 1);

    // Thai has just gained its teaching row, so Maths serves as the group without one.
    const ScoreLoad teacher = LoadAt(3, Room(Maths));
    EXPECT_EQ(teacher.Problem, ScoreGroup::NoTeacher);
    EXPECT_FALSE(Group.QueryTeach.IsOpen());
    EXPECT_FALSE(Group.IsEditable());
}

TEST_P(Groups, TheTransferWritesEveryRowsResult)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    // 85 passes the 80 of a 4. The next student's 62 would earn a 2, but a special grade stands
    // beside it. The third holds a stored 3 with no scores behind it, which the transfer must
    // replace and not keep.
    Scores(Students[0], Thai, {{"SC1", 85}, {"SQ1", 2}, {"SQ2", 2}});
    Scores(Students[1], Thai, {{"SC1", 62}, {"SGradeID", GradeId::Incomplete}});
    Scores(Students[2], Thai, {{"GradeID", GradeId::Three}});
    LoadAt(2, Room(Thai));
    std::vector<int> heard;
    Group.Transfer([&heard](int done, int count) {
        EXPECT_EQ(count, 3);
        heard.push_back(done);
    });
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Stored(Students[0], Thai, "GradeID").AsInt(), GradeId::Four);
    EXPECT_EQ(Stored(Students[1], Thai, "GradeID").AsInt(), GradeId::Incomplete); // the special grade first
    EXPECT_EQ(Stored(Students[2], Thai, "GradeID").AsInt(), GradeId::None);
    EXPECT_EQ(Stored(Students[2], Thai, "AssessLiteratureID").AsInt(), 0);
    EXPECT_EQ(Group.QueryTranscript.Position(), 0);
}

TEST_P(Groups, ARefusedTransferLeavesEveryResultAsItWasAndSaysSo)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    for (int student : Students)
        Scores(student, Thai, {{"SC1", 85}, {"GradeID", GradeId::One}});
    // Every row stores a 1 while its 85 would transfer as a 4, so a result left behind by the
    // refused transfer shows.
    LoadAt(2, Room(Thai));
    // The last student's row goes while the group shows it: its post finds nothing to change.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = :P AND SubjectID = :S", {{"P", Students[2]}, {"S", Thai}});
    try {
        Group.Transfer();
        ADD_FAILURE() << "the transfer was not refused";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith(ScoreGroup::TransferFailed)) << error.Message().toStdString();
    }
    // The two rows written before the refusal are undone, and the group shows what is stored.
    for (int student : {Students[0], Students[1]})
        EXPECT_EQ(Stored(student, Thai, "GradeID").AsInt(), GradeId::One);
    EXPECT_FALSE(Group.QueryTranscript.IsEditing());
    // Two rows and not three: the deleted student is gone because the group has read the table
    // again.
    ASSERT_EQ(Group.QueryTranscript.Count(), 2);
    EXPECT_EQ(Group.QueryTranscript.ValueAt(0, "GradeID").AsInt(), GradeId::One);
}

TEST_P(Groups, APasteTakesTheSetUpOfAnotherGroupThatHasOne)
{
    SetUp(Thai, {2, 1, 0, 1}, {10, 15, 25, 50}, false, Teacher);
    SetUp(Maths, {0, 0, 0, 1}, {100}, false, Other);
    LoadAt(2, Room(Maths));
    // No set-up exists for that year, so the paste returns false and Maths keeps its own single
    // final objective.
    EXPECT_FALSE(Group.Paste(Room(Thai, 2566)));
    EXPECT_EQ(Group.Setup().Counts.Final, 1);
    EXPECT_EQ(Group.Setup().Counts.Before, 0);
    // Thai has 2 + 1 + 0 + 1 objectives in four slots, so its final exam of 50 arrives in SC4, a
    // slot that Maths did not use before.
    EXPECT_TRUE(Group.Paste(Room(Thai)));
    // Stored, and the set-up held for grading follows it.
    EXPECT_EQ(Db.Scalar("SELECT SC4 FROM RegTTeach WHERE SubjectID = :S", {{"S", Maths}}).AsFloat(), 50);
    // A paste carries the objectives and full scores but leaves the group's teacher as he was.
    EXPECT_EQ(Db.Scalar("SELECT PersonID FROM RegTTeach WHERE SubjectID = :S", {{"S", Maths}}).AsInt(), Other);
    EXPECT_EQ(Group.Setup().Counts.Before, 2);
    EXPECT_EQ(Group.Columns().front().Field, "SC1");
}

ON_BOTH_ENGINES(Groups);

} // namespace
} // namespace pelorin
