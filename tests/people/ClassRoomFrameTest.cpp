#include "people/ClassRoomFrame.h"
#include "RoomFixture.h"
#include "platform/widgets/LookupBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

namespace pelorin {
namespace {

class ClassRoomPlacement : public RoomTest {
protected:
    ClassRoomPlacement()
    {
        // Last year's ป.1 room 1 (class 4): numbers 2, none and 1; room 2 one more.
        Ann = Student("10", "แอน");
        Ben = Student("9", "เบน");
        Cat = Student("12", "แคท");
        Dan = Student("11", "แดน");
        Place(Ann, 2566, 4, 1, 2);
        Place(Ben, 2566, 4, 1);
        Place(Cat, 2566, 4, 1, 1);
        Place(Dan, 2566, 4, 2);
    }

    ClassRoomFrame& Open(int permit = 2)
    {
        Screen = std::make_unique<ClassRoomFrame>(Shell);
        Screen->ShowFrame(permit);
        Screen->Bar->EditClass->Choose(5);
        return *Screen;
    }

    QStringList Candidates() const { return Column(Screen->Mover->GridOldClassRoom, 1); }
    QStringList Placed() const { return Column(Screen->Mover->GridClassRoom, 1); }

    /// The codes that the grid's look-up offers for `typed` in a new row below the room's first student.
    QStringList OfferedFor(const QString& typed)
    {
        Grid* grid = Screen->Mover->GridClassRoom;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 5));
        QTest::keyClick(grid, Qt::Key_Tab);
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 1));
        QTest::keyClicks(grid, typed);
        auto* box = dynamic_cast<LookupBox*>(grid->focusWidget());
        if (!box)
            return {"no look-up box"};
        QStringList offered;
        for (int row = 0; row < box->Offered().rowCount(); ++row)
            offered << box->Offered().index(row, 0).data().toString();
        return offered;
    }

    Records Stored(int classId)
    {
        return Db.Select("SELECT PersonID, RoomID, OrderNumber, Version, UserID, ActiveStatus FROM RegTClassRoom "
                         "WHERE AcademicYear = 2567 AND ClassID = :ClassID ORDER BY PersonID",
                         {{"ClassID", classId}});
    }

    int Ann, Ben, Cat, Dan;
    std::unique_ptr<ClassRoomFrame> Screen;
};

TEST_P(ClassRoomPlacement, PlacesTheSelectedCandidatesAndTakesThemOutAgain)
{
    ClassRoomFrame& screen = Open();
    // Room 1 of the class below, the unnumbered first, then by number.
    EXPECT_EQ(Candidates(), QStringList({"9", "12", "10"}));
    Select(screen.Mover->GridOldClassRoom, {0, 2});
    Press(&screen, "BtnAdd");
    const Records placed = Stored(5);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]["PersonID"].AsInt(), Ann);
    EXPECT_EQ(placed[0]["OrderNumber"].AsInt(), 2); // last year's number goes with the student
    EXPECT_TRUE(placed[1]["OrderNumber"].IsNull());
    for (const Record& row : placed) {
        EXPECT_EQ(row["RoomID"].AsInt(), 1);
        EXPECT_EQ(row["UserID"].AsInt(), 1);
        EXPECT_EQ(row["Version"].AsString().size(), 14);
        EXPECT_EQ(row["ActiveStatus"].AsInt(), 1);
    }
    EXPECT_EQ(Placed(), QStringList({"9", "10"}));
    EXPECT_EQ(Candidates(), QStringList({"12"}));
    EXPECT_EQ(screen.Mover->LabeStudentCount->text(), QString("2/2"));

    // Every room of the class below, then one room again.
    QTest::mouseClick(screen.RBtnAll, Qt::LeftButton);
    EXPECT_EQ(Candidates(), QStringList({"11", "12"}));
    QTest::mouseClick(screen.RBtnRoom, Qt::LeftButton);

    Select(screen.Mover->GridClassRoom, {0});
    Press(&screen, "BtnDel");
    EXPECT_EQ(Placed(), QStringList({"10"}));
    EXPECT_EQ(Candidates(), QStringList({"9", "12"}));
    Press(&screen, "BtnAddAll");
    EXPECT_EQ(Stored(5).size(), 3u);
    Press(&screen, "BtnDelAll");
    EXPECT_TRUE(Stored(5).empty());
    EXPECT_EQ(Candidates(), QStringList({"9", "12", "10"}));
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ClassRoomPlacement, NamesTheRoomFromItsOwnStudentsAndOffersTheSchoolOnceLookedUp)
{
    Place(Ann, 2567, 5, 1);
    const int eve = Student("20", "อีฟ");
    const int fay = Student("21", "เฟย์");
    const int gus = Student("22", "กัส");
    Place(fay, 2567, 7, 3); // another class and another room of the year: never offered
    Place(gus, 2567, 5, 2); // the same class in another room: offered, as the rule has it
    ClassRoomFrame& screen = Open();
    Grid* grid = screen.Mover->GridClassRoom;
    EXPECT_EQ(Placed(), QStringList({"10"}));
    EXPECT_EQ(Column(grid, 2), QStringList({"แอน"}));

    // A code typed into a new row looks the student up among the whole school.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 5));
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QTest::keyClicks(grid, "2");
    auto* box = dynamic_cast<LookupBox*>(grid->focusWidget());
    ASSERT_TRUE(box);
    QStringList offered;
    for (int row = 0; row < box->Offered().rowCount(); ++row)
        offered << box->Offered().index(row, 0).data().toString();
    EXPECT_EQ(offered, QStringList({"12", "20", "22"}));
    QTest::keyClicks(box, "0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Column(grid, 2), QStringList({"แอน", "อีฟ"}));

    // Another room, chosen before the row was written, asks first; the row goes into the room it was typed in.
    Script.Then("FormDialogSaveData", ::pelorin::Press("BtnOk"));
    screen.Bar->EditRoom->Choose(2);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Db.Scalar("SELECT RoomID FROM RegTClassRoom WHERE PersonID = :P AND AcademicYear = 2567 AND ClassID = 5",
                        {{"P", eve}}),
              Value(1));
    // The list is narrowed to the new room's students again, and they are named.
    EXPECT_EQ(Placed(), QStringList({"22"}));
    EXPECT_EQ(Column(grid, 3), QStringList({"สกุล22"}));
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ClassRoomPlacement, OffersNoLeaverOfTheNewestCurriculumWhateverYearItsPlacementsAreIn)
{
    // Only a later year has a ม.1 placement, and the earliest year a ป.1 one: the newest curriculum with placements
    // is the lower secondary one, whose leaver is not offered; a leaver of the primary one is.
    Place(Ann, 2567, 5, 1);
    const int hal = Student("40", "ฮัล");
    const int ivy = Student("41", "ไอวี่");
    Place(ivy, 2564, 4, 3);
    Place(hal, 2568, 10, 1);
    Db.Insert("RegTEducation", {{"PersonID", hal}, {"CurriculumID", 2}, {"CauseID", 1}});
    Db.Insert("RegTEducation", {{"PersonID", ivy}, {"CurriculumID", 1}, {"CauseID", 1}});
    Open();
    EXPECT_EQ(OfferedFor("4"), QStringList({"41"}));
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ClassRoomPlacement, ALeaverTakenOffTheRollIsNamedInTheClassHeComesBackTo)
{
    // Last year's ป.6 graduate, off the roll (จำหน่าย) and a leaver of the newest curriculum with placements.
    const int gil = Student("30", "กิล");
    Db.Execute("UPDATE ComMPerson SET ActiveStatus = 0 WHERE PersonID = :P", {{"P", gil}});
    Db.Insert("RegTEducation", {{"PersonID", gil}, {"CurriculumID", 1}, {"CauseID", 1}});
    Place(gil, 2566, 9, 1);
    ClassRoomFrame& screen = Open();
    screen.Bar->EditClass->Choose(10);
    ASSERT_EQ(Candidates(), QStringList({"30"}));
    Select(screen.Mover->GridOldClassRoom, {0});
    Press(&screen, "BtnAdd");
    EXPECT_EQ(Stored(10).size(), 1u);
    EXPECT_EQ(Column(screen.Mover->GridClassRoom, 2), QStringList({"กิล"}));
    EXPECT_EQ(Column(screen.Mover->GridClassRoom, 3), QStringList({"สกุล30"}));

    // And so after the screen is opened again.
    ClassRoomFrame& again = Open();
    again.Bar->EditClass->Choose(10);
    EXPECT_EQ(Placed(), QStringList({"30"}));
    EXPECT_EQ(Column(again.Mover->GridClassRoom, 2), QStringList({"กิล"}));
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ClassRoomPlacement, OrdersARoomByNumberThenGenderThenPaddedCode)
{
    const int eve = Student("8", "อีฟ", 2);
    const int fay = Student("007", "เฟย์", 1);
    Place(Ann, 2567, 5, 1, 1);
    Place(Ben, 2567, 5, 1);
    Place(Cat, 2567, 5, 1);
    Place(eve, 2567, 5, 1);
    Place(fay, 2567, 5, 1);
    struct Case {
        int GenderSorting;
        QStringList Codes;
    };
    // Unnumbered first; the padded codes sort as numbers do.
    for (const Case& c : {Case{0, {"007", "8", "9", "12", "10"}}, Case{1, {"007", "9", "12", "8", "10"}}}) {
        Module.State.GenderSorting = c.GenderSorting;
        Open();
        EXPECT_EQ(Placed(), c.Codes) << c.GenderSorting;
    }
}

TEST_P(ClassRoomPlacement, ARefusedPlacementIsShownAndLosesNothing)
{
    ClassRoomFrame& screen = Open();
    // Meanwhile the second candidate was placed in another class of the year.
    Place(Cat, 2567, 7, 3, 9);
    Script.Then("FormDialogDBError", ::pelorin::Press("BtnOk"));
    Press(&screen, "BtnAddAll");
    EXPECT_EQ(Script.Seen, QStringList({"FormDialogDBError"}));
    const Records placed = Stored(5);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]["PersonID"].AsInt(), Ben);
    const Records other = Stored(7);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0]["RoomID"].AsInt(), 3);
    EXPECT_EQ(other[0]["OrderNumber"].AsInt(), 9);
    EXPECT_FALSE(screen.QueryClassRoom.IsEditing());
    EXPECT_EQ(Placed(), QStringList({"9"}));
}

TEST_P(ClassRoomPlacement, AsksBeforeAChangeOfYearOrClassDropsAPendingRow)
{
    Place(Ann, 2567, 5, 1);
    struct Case {
        const char* Answer;
        Value Stored;
    };
    for (const Case& c : {Case{"BtnCancel", {}}, Case{"BtnOk", 7}}) {
        ClassRoomFrame& screen = Open();
        Grid* grid = screen.Mover->GridClassRoom;
        screen.EditOrderNumber->setChecked(true);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClicks(grid, "7");
        QTest::keyClick(grid->focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(screen.QueryClassRoom.IsEditing());
        Script.Then("FormDialogSaveData", ::pelorin::Press(c.Answer));
        screen.Bar->EditYear->setValue(2566);
        EXPECT_TRUE(Script.IsDone());
        EXPECT_EQ(Db.Scalar("SELECT OrderNumber FROM RegTClassRoom WHERE PersonID = :P AND AcademicYear = 2567",
                            {{"P", Ann}}),
                  c.Stored)
            << c.Answer;
        EXPECT_EQ(screen.QueryClassRoom.Parameter("AcademicYear").AsInt(), 2566);
        Db.Execute("UPDATE RegTClassRoom SET OrderNumber = NULL");
    }
}

TEST_P(ClassRoomPlacement, ARowRefusedOnLeavingStaysOnTheScreen)
{
    Place(Ann, 2567, 5, 1);
    Place(Ben, 2567, 7, 3);
    ClassRoomFrame& screen = Open();
    screen.QueryClassRoom.Edit();
    screen.QueryClassRoom.Set("OrderNumber", 30);
    // The student is placed already in the year.
    screen.QueryClassRoom.Set("PersonID", Ben);
    Script.Then("FormDialogSaveData", ::pelorin::Press("BtnOk"));
    Script.Then("FormDialogDBError", ::pelorin::Press("BtnOk"));
    EXPECT_THROW(screen.AskSave(), Abort);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(screen.QueryClassRoom.IsEditing());
    EXPECT_EQ(screen.QueryClassRoom["PersonID"].AsInt(), Ben);

    // Mended, the next save lets the screen go.
    screen.QueryClassRoom.Set("PersonID", Ann);
    Script.Then("FormDialogSaveData", ::pelorin::Press("BtnOk"));
    screen.AskSave();
    EXPECT_EQ(
        Db.Scalar("SELECT OrderNumber FROM RegTClassRoom WHERE PersonID = :P AND AcademicYear = 2567", {{"P", Ann}})
            .AsInt(),
        30);
}

TEST_P(ClassRoomPlacement, NumbersTheRoomAndFillsInEarlierYears)
{
    Place(Ann, 2567, 6, 1, 5);
    Place(Ben, 2567, 6, 1, 2);
    Place(Cat, 2567, 6, 1);
    ClassRoomFrame& screen = Open();
    screen.Bar->EditClass->Choose(6);
    screen.EditOrderNumber->setChecked(true);
    Press(&screen, "BtnOrderNumber");
    EXPECT_EQ(Column(screen.Mover->GridClassRoom, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(
        Db.Scalar("SELECT OrderNumber FROM RegTClassRoom WHERE PersonID = :P AND AcademicYear = 2567", {{"P", Ann}})
            .AsInt(),
        3);

    // ป.3 is the third class of its stage: two years back, where a year is missing.
    Press(&screen, "BtnHistory");
    const Records rows = Db.Select("SELECT PersonID, AcademicYear, ClassID, RoomID FROM RegTClassRoom WHERE "
                                   "AcademicYear < 2567 AND PersonID IN (:A, :C) ORDER BY PersonID, AcademicYear",
                                   {{"A", Ann}, {"C", Cat}});
    std::vector<std::vector<int>> got;
    for (const Record& row : rows)
        got.push_back(
            {row["PersonID"].AsInt(), row["AcademicYear"].AsInt(), row["ClassID"].AsInt(), row["RoomID"].AsInt()});
    const std::vector<std::vector<int>> expected{
        {Ann, 2565, 4, 1}, {Ann, 2566, 4, 1}, {Cat, 2565, 4, 1}, {Cat, 2566, 4, 1}};
    EXPECT_EQ(got, expected);

    screen.AskSave();
    EXPECT_EQ(Module.GetParam(3, 1), "True");
}

TEST_P(ClassRoomPlacement, ChangesNothingAtLevelOne)
{
    ClassRoomFrame& screen = Open(1);
    Select(screen.Mover->GridOldClassRoom, {0, 1});
    for (const char* button : {"BtnAdd", "BtnAddAll", "BtnHistory"})
        EXPECT_FALSE(screen.findChild<QAbstractButton*>(button)->isEnabled()) << button;
    screen.Mover->AddAll();
    screen.AskSave();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE AcademicYear = 2567").AsInt(), 0);
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ClassRoomPlacement, PlacesMoreThanTwoHundredStudents)
{
    Db.Transaction([&] {
        for (int i = 0; i < 230; ++i)
            Place(Student(QString::number(5000 + i), "นักเรียน"), 2566, 4, 1, i % 200 + 1);
    });
    ClassRoomFrame& screen = Open();
    Press(&screen, "BtnAddAll");
    EXPECT_EQ(Stored(5).size(), 233u);
    EXPECT_EQ(screen.Mover->LabeStudentCount->text().section('/', 1), "233");
}

ON_BOTH_ENGINES(ClassRoomPlacement);

} // namespace
} // namespace pelorin
