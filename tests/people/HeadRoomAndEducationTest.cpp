/*
 * Drives two room screens and the person picker through their own widgets, then checks what they
 * leave in the database or return. Each fixture's constructor stores its students and their rows
 * first, so that they are there when a screen opens. The tests press buttons by name, with answers
 * queued beforehand for the dialogs that would otherwise wait for a user, and read the outcome
 * back through Db as well as from the grids.
 */
#include "RoomFixture.h"
#include "people/HeadRoomFrame.h"
#include "people/PersonPicker.h"
#include "people/RoomEducationFrame.h"

#include <QPushButton>
#include <QTableView>

namespace pelorin {
namespace {

// The heads are stored for 2566 while the fixture signs in at 2567, so they belong to the year
// before. Ann is inserted first but has the higher room, so a list in room order can be told from
// one in insertion order.
class HeadsOfRoom : public RoomTest {
protected:
    HeadsOfRoom()
    {
        Ann = Student("1", "แอน");
        Ben = Student("2", "เบน");
        Db.Insert("RegTHeadRoom", {{"PersonID", Ann}, {"AcademicYear", 2566}, {"ClassID", 4}, {"RoomID", 2}});
        Db.Insert("RegTHeadRoom", {{"PersonID", Ben}, {"AcademicYear", 2566}, {"ClassID", 4}, {"RoomID", 1}});
    }

    int Ann, Ben;
};

TEST_P(HeadsOfRoom, CarriesLastYearsHeadsIntoTheSameRoomsOneClassHigher)
{
    HeadRoomFrame screen(Shell);
    screen.ShowFrame(2);
    screen.Bar->EditClass->Choose(5);
    // Choosing class 5 lists the heads of class 4 in 2566. Column 0 holds student codes: room 1
    // has Ben, code 2, and room 2 has Ann, code 1, hence 2 before 1.
    EXPECT_EQ(Column(screen.Mover->GridOldClassRoom, 0), QStringList({"2", "1"}));
    Press(&screen, "BtnAddAll");
    const Records heads = Db.Select("SELECT PersonID, RoomID, UserID FROM RegTHeadRoom WHERE AcademicYear = 2567 "
                                    "AND ClassID = 5 ORDER BY RoomID");
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0]["PersonID"].AsInt(), Ben);
    EXPECT_EQ(heads[1]["PersonID"].AsInt(), Ann);
    EXPECT_EQ(heads[1]["RoomID"].AsInt(), 2);
    EXPECT_EQ(heads[1]["UserID"].AsInt(), 1);
    EXPECT_EQ(Column(screen.Mover->GridClassRoom, 1), QStringList({"เบน", "แอน"}));
    EXPECT_EQ(screen.Mover->GridOldClassRoom->model()->rowCount(), 0);

    // A head taken out can be carried over again.
    Select(screen.Mover->GridClassRoom, {1});
    Press(&screen, "BtnDel");
    // Row 1 was Ann in room 2. With her 2567 row gone she is offered again, while Ben, still
    // carried over, is not.
    EXPECT_EQ(Column(screen.Mover->GridOldClassRoom, 0), QStringList({"1"}));

    // A second head for a room is refused, and the room keeps its head.
    Script.Then("FormDialogDBError", ::pelorin::Press("BtnOk"));
    // Written straight through Db, so the screen's list still offers Ann although room 2 is
    // already taken.
    Db.Insert("RegTHeadRoom", {{"PersonID", Ben}, {"AcademicYear", 2567}, {"ClassID", 5}, {"RoomID", 2}});
    Press(&screen, "BtnAdd"); // nothing selected: nothing happens
    Select(screen.Mover->GridOldClassRoom, {0});
    Press(&screen, "BtnAdd");
    EXPECT_EQ(Script.Seen, QStringList({"FormDialogDBError"}));
    EXPECT_EQ(
        Db.Scalar("SELECT PersonID FROM RegTHeadRoom WHERE AcademicYear = 2567 AND ClassID = 5 AND RoomID = 2").AsInt(),
        Ben);
}

TEST_P(HeadsOfRoom, FindsTheClassAStudentHeads)
{
    // Ben now has two rows, class 4 in 2566 and class 8 in 2567; the search must land on the one
    // of the signed-in year.
    Db.Insert("RegTHeadRoom", {{"PersonID", Ben}, {"AcademicYear", 2567}, {"ClassID", 8}, {"RoomID", 3}});
    HeadRoomFrame screen(Shell);
    screen.ShowFrame(2);
    Script.Then("FormDialogFindPerson", [](QWidget* dialog) {
        Type(dialog, "EditFind", "เบน");
        Click(dialog, "BtnOk");
    });
    QTest::keyClick(&screen, Qt::Key_F5);
    screen.FrameKeyDown(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(screen.Bar->ClassID().AsInt(), 8);
    EXPECT_EQ(screen.QueryClassRoom["PersonID"].AsInt(), Ben);
    EXPECT_EQ(screen.Bar->Year(), 2567);
}

class RoomEducation : public RoomTest {
protected:
    RoomEducation()
    {
        Ann = Student("1", "แอน");
        Ben = Student("2", "เบน");
        Cat = Student("3", "แคท");
        for (int person : {Ann, Ben, Cat})
            Place(person, 2567, 4, 1);
        // ป.1 is of curriculum 1; the third student has no education row under it.
        for (int person : {Ann, Ben})
            Db.Insert("RegTEducation", {{"PersonID", person}, {"CurriculumID", 1}});
        // Cat does have a row, under another curriculum, so a write that ignored the curriculum
        // would show up in it.
        Db.Insert("RegTEducation", {{"PersonID", Cat}, {"CurriculumID", 2}});
    }

    int Ann, Ben, Cat;
};

TEST_P(RoomEducation, SetsThePickedValueForTheSelectedStudents)
{
    // Both passes share one database, but each counts and sets its own column, so the values of
    // the first leave the zero count of the second alone.
    for (const EducationColumn* column : {&EntranceColumn, &MajorColumn}) {
        RoomEducationFrame screen(Shell, *column);
        screen.ShowFrame(2);
        EXPECT_EQ(Column(screen.GridClassRoom, 0), QStringList({"1", "2"}));
        // Cancelling the picker writes nothing.
        Script.Then(column->PickerName, ::pelorin::Press("BtnCancel"));
        Press(&screen, "BtnSelectAll");
        Press(&screen, "BtnAddCourse");
        EXPECT_EQ(
            Db.Scalar(QString("SELECT COUNT(*) FROM RegTEducation WHERE %1 IS NOT NULL").arg(column->Field)).AsInt(),
            0);
        // A double click picks the row under it.
        Script.Then(column->PickerName, [](QWidget* dialog) {
            auto* grid = dialog->findChild<Grid*>();
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        // The students are not selected again: cancelling the picker has to keep the selection, or
        // this press would have nobody to write to.
        Press(&screen, "BtnAddCourse");
        EXPECT_TRUE(Script.IsDone());
        const Records rows =
            Db.Select(QString("SELECT %1 AS Value, Version, UserID FROM RegTEducation WHERE CurriculumID = 1")
                          .arg(column->Field));
        ASSERT_EQ(rows.size(), 2u);
        for (const Record& row : rows) {
            EXPECT_EQ(row["Value"].AsInt(), 2) << column->Field.toStdString();
            EXPECT_EQ(row["Version"].AsString().size(), 14);
            EXPECT_EQ(row["UserID"].AsInt(), 1);
        }
        EXPECT_TRUE(
            Db.Scalar(QString("SELECT %1 FROM RegTEducation WHERE PersonID = :P").arg(column->Field), {{"P", Cat}})
                .IsNull());
        EXPECT_EQ(screen.GridClassRoom->model()->index(0, 3).data().toString(),
                  column == &EntranceColumn ? "ในเขตพื้นที่บริการ"
                                            : Db.Scalar("SELECT MajorName FROM RegBMajor "
                                                        "WHERE MajorID = 2")
                                                  .AsString());
        EXPECT_TRUE(screen.GridClassRoom->selectionModel()->selectedIndexes().isEmpty());
    }
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST(PersonPickerTest, GivesTheCitizenIdOfTheFocusedRow)
{
    ModalScript script;
    // The two share a first and last name, so only the citizen id tells which row was taken. The
    // second has no birth date and must show an empty cell.
    const std::vector<PickablePerson> persons{{"1101700012345", "นาย", "สมชาย", "ใจดี", "05/06/2530", "ตาก"},
                                              {"3101700054321", "นาง", "สมชาย", "ใจดี", "", "น่าน"}};
    script.Then("FormDialogSelectPerson", [](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>("GridPerson");
        EXPECT_EQ(grid->model()->index(0, 4).data().toString(), "05/06/2530");
        EXPECT_EQ(grid->model()->index(1, 4).data().toString(), "");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        Click(dialog, "BtnOk");
    });
    script.Then("FormDialogSelectPerson", Press("BtnCancel"));
    EXPECT_EQ(PersonPicker().Execute(persons), "3101700054321");
    EXPECT_EQ(PersonPicker().Execute(persons), "");
    // Years are of the Buddhist era, 543 ahead: 2530 gives 1987. With its last digits masked, 25xx
    // gives 2007, the year that 2550 would give.
    EXPECT_EQ(WebServiceDate("05/06/2530"), QDate(1987, 6, 5));
    EXPECT_EQ(WebServiceDate("05/06/25xx"), QDate(2007, 6, 5));
    EXPECT_THROW(WebServiceDate("31/02/2530"), Error);
    EXPECT_THROW(PersonPicker().Execute({{"1", "", "", "", "31/02/2530", ""}}), Error);
    EXPECT_TRUE(script.IsDone());
}

ON_BOTH_ENGINES(HeadsOfRoom);
ON_BOTH_ENGINES(RoomEducation);

} // namespace
} // namespace pelorin
