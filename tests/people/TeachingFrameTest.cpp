/*
 * Works the teaching screen by keyboard as a user would and checks both what its grid shows and
 * what reaches RegTTeach. Assign writes rows straight to the table behind the screen, while Open,
 * NewRow and TypeCell go through the widgets and leave a pending row in QueryTeach. That row is
 * stored by Post or by a selector change that asks first. Dialogs run inside the call that raises
 * them, so their answers have to be queued in Script beforehand.
 */
#include "people/TeachingFrame.h"
#include "RoomFixture.h"

#include <QLabel>
#include <QSpinBox>

namespace pelorin {
namespace {

/// Two teachers and two subjects of ป.1's curriculum in 2567, a third of another curriculum, and settings whose
/// objective counts a new row must take.
class Teaching : public RoomTest {
protected:
    Teaching()
    {
        Ann = Teacher("T01", "แอน");
        Ben = Teacher("T02", "เบน");
        Math = Subject("M101", "คณิตศาสตร์", 1);
        Science = Subject("S102", "วิทยาศาสตร์", 1);
        Thai = Subject("H201", "ภาษาไทย", 2);
        // There is no WHERE, so whichever settings row the screen reads holds these values.
        Db.Execute("UPDATE SysMConfig SET Before = 3, Middle = 1, After = 2, Final = 1, RepairStatus = 1");
    }

    // The surname is built from the code, so T01 reads as "แอน  สกุลT01" on the screen and two
    // teachers with the same first name stay distinct.
    int Teacher(const QString& code, const QString& firstName)
    {
        return Db
            .Insert("ComMPerson", {{"PersonTypeID", 1},
                                   {"PersonCode", code},
                                   {"FirstName", firstName},
                                   {"LastName", "สกุล" + code},
                                   {"ActiveStatus", 1}})["PersonID"]
            .AsInt();
    }

    // The same code may be added for another year and gets an ID of its own; the selector test
    // relies on that.
    int Subject(const QString& code, const QString& name, int curriculum, int year = 2567)
    {
        return Db
            .Insert("RegMSubject", {{"AcademicYear", year},
                                    {"CurriculumID", curriculum},
                                    {"SubjectCode", code},
                                    {"SubjectName", name}})["SubjectID"]
            .AsInt();
    }

    // Class 4 shows as ป.1, class 5 as ป.2 and class 0 as "-". An empty main or second is stored
    // as no teacher. The row bypasses the screen, so a list that is already open has to be loaded
    // again to show it.
    void Assign(int subject, int classId, int room, Value main, Value second = {}, int group = 0, int term = 0)
    {
        Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                                {"TermID", term},
                                {"SubjectID", subject},
                                {"StudyGroupID", group},
                                {"ClassID", classId},
                                {"RoomID", room},
                                {"PersonID", main},
                                {"Person2ID", second}});
    }

    // The new screen is built before the assignment destroys the old one, so a reference from an
    // earlier call dangles after this one. An empty code leaves the screen with nothing chosen.
    TeachingFrame& Open(TeachScope scope, const QString& code)
    {
        Screen = std::make_unique<TeachingFrame>(Shell, scope);
        Screen->ShowFrame(2);
        Screen->resize(800, 500);
        if (!code.isEmpty()) {
            Type(Screen.get(), scope == TeachScope::Teacher ? "EditPerson" : "EditSubject", code);
            // Typing alone chooses nothing; Return starts the lookup that fills the name and opens
            // the list.
            QTest::keyClick(Screen->EditCode, Qt::Key_Return);
        }
        return *Screen;
    }

    /// Types into a cell of the grid as a user would, and goes on with Tab.
    static void TypeCell(Grid* grid, int row, int column, const QString& text)
    {
        // Each character travels as the event's text under Key_unknown, so Thai letters take the
        // same path as Latin ones.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_unknown,
                                QString(character), Qt::NoModifier);
        // The focus is asked for again because typing has moved it into the cell's editor, and Tab
        // has to go there to finish the entry.
        QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Tab);
    }

    /// A new row at the end of the grid, as Tab from the last cell makes it.
    void NewRow()
    {
        Grid* grid = Screen->GridSubjectDBView;
        grid->setFocus();
        // An empty grid has no last cell to stand on; there Tab on the grid itself makes the row.
        if (const int rows = grid->model()->rowCount())
            grid->setCurrentIndex(grid->model()->index(rows - 1, grid->model()->columnCount() - 1));
        QTest::keyClick(grid, Qt::Key_Tab);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Screen->QueryTeach.State(), DataState::Insert);
    }

    // The meaning of a column depends on the scope: column 0 is the subject's code when a teacher
    // is chosen, and the class when a subject is.
    QStringList Shown(int column) const { return Column(Screen->GridSubjectDBView, column); }

    int Ann, Ben, Math, Science, Thai;
    std::unique_ptr<TeachingFrame> Screen;
};

TEST_P(Teaching, AssignsTheChosenTeacherToSubjectsAndRoomsWithTheSettingsDefaults)
{
    Assign(Science, 4, 2, Ben, Ann);      // Ann only as the second teacher
    Assign(Science, 4, 3, Ben, {}, 0, 1); // another term
    TeachingFrame& screen = Open(TeachScope::Teacher, "T01");
    EXPECT_EQ(screen.LabelName->text(), QString("แอน  สกุลT01"));
    EXPECT_EQ(Shown(0), QStringList({"S102"}));
    EXPECT_EQ(Shown(3), QStringList({"เบน  สกุลT02"}));
    EXPECT_EQ(Shown(5), QStringList({"แอน  สกุลT01"}));

    NewRow();
    Grid* grid = screen.GridSubjectDBView;
    // Kept before typing, since the Tab after each cell moves the current index. Here it is 1,
    // below the S102 row.
    const int row = grid->currentIndex().row();
    TypeCell(grid, row, 0, "M101");
    TypeCell(grid, row, 2, "T02"); // the chosen teacher takes the place of another picked here
    TypeCell(grid, row, 8, "ป.1");
    TypeCell(grid, row, 9, "1");
    ASSERT_TRUE(Guard(&screen, [&] { screen.QueryTeach.Post(); }));
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();

    const Records stored = Db.Select("SELECT * FROM RegTTeach WHERE SubjectID = :S", {{"S", Math}});
    ASSERT_EQ(stored.size(), 1u);
    const Record& teach = stored[0];
    // PersonID is Ann although T02 was typed. The group and score grade that were left alone are
    // stored as 0, but the missing second teacher as null.
    const std::vector<std::pair<const char*, Value>> expected{
        {"AcademicYear", 2567}, {"TermID", 0},       {"PersonID", Ann},   {"Person2ID", {}}, {"ClassID", 4},
        {"RoomID", 1},          {"StudyGroupID", 0}, {"ScoreGradeID", 0}, {"Before", 3},     {"Middle", 1},
        {"After", 2},           {"Final", 1},        {"RepairStatus", 1}, {"UserID", 1}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(teach[field], value) << field;
    // Only the length is checked, not the text.
    EXPECT_EQ(teach["Version"].AsString().size(), 14);
    // The new row stays where it was typed until the list is opened again.
    EXPECT_EQ(Shown(0), QStringList({"S102", "M101"}));
    EXPECT_EQ(Shown(1), QStringList({"วิทยาศาสตร์", "คณิตศาสตร์"}));
    EXPECT_EQ(screen.LabeSubjectCoun->text(), QString("2/2"));

    // Editing the row where Ann is second teacher keeps its main teacher.
    TypeCell(grid, 0, 11, "ก1");
    ASSERT_TRUE(Guard(&screen, [&] { screen.QueryTeach.Post(); }));
    // The room is part of the condition because the Science row of room 3 is Ben's too and would
    // satisfy the check without proving anything.
    EXPECT_EQ(Db.Scalar("SELECT PersonID FROM RegTTeach WHERE SubjectID = :S AND RoomID = 2", {{"S", Science}}),
              Value(Ben));

    // The other term lists Ben's row only for Ben.
    screen.EditTerm->Choose(1);
    EXPECT_TRUE(Shown(0).isEmpty());
}

TEST_P(Teaching, RefusesADuplicateAssignmentWithTheErrorAndKeepsTheRow)
{
    // Takes the place that the typed row will ask for: the same year, term, subject, class 4, room
    // 1 and group 0. The teachers differ, Ben here and Ann there, which does not make it another
    // assignment.
    Assign(Math, 4, 1, Ben);
    TeachingFrame& screen = Open(TeachScope::Subject, "M101");
    NewRow();
    Grid* grid = screen.GridSubjectDBView;
    const int row = grid->currentIndex().row();
    TypeCell(grid, row, 0, "ป.1");
    TypeCell(grid, row, 1, "1");
    TypeCell(grid, row, 3, "T01");
    Script.Then("FormDialogDBError", ::pelorin::Press("BtnOk"));
    // Guard shows the failure of Post in the dialog and returns false, so the test can go on to
    // look at the pending row.
    EXPECT_FALSE(Guard(&screen, [&] { screen.QueryTeach.Post(); }));
    EXPECT_EQ(Script.Seen, QStringList({"FormDialogDBError"}));
    // The typed row waits to be mended, and the stored one is as it was.
    EXPECT_EQ(screen.QueryTeach.State(), DataState::Insert);
    EXPECT_EQ(screen.QueryTeach["PersonID"], Value(Ann));
    const Records stored = Db.Select("SELECT PersonID FROM RegTTeach");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["PersonID"], Value(Ben));

    // A group of its own is another key.
    TypeCell(grid, row, 2, "กลุ่ม 2");
    // The same pending row is posted again with only its group changed, so nothing has to be typed
    // twice after a refusal.
    ASSERT_TRUE(Guard(&screen, [&] { screen.QueryTeach.Post(); }));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTTeach").AsInt(), 2);
}

TEST_P(Teaching, ListsASubjectsRowsInRoomOrderEvenWithoutAMainTeacher)
{
    Assign(Math, 5, 1, Ben);
    Assign(Math, 4, 2, Ann);
    Assign(Math, 4, 1, {}); // its key is taken: it must show
    Assign(Math, 0, 0, Ann, {}, 3);
    TeachingFrame& screen = Open(TeachScope::Subject, "M101");
    EXPECT_EQ(screen.LabelName->text(), QString("คณิตศาสตร์"));
    // Stored as 5/1, 4/2, 4/1 and 0/0 (class/room), the rows come back as 0/0, 4/1, 4/2 and 5/1.
    // The teacher codes below follow that order, with the empty one in second place.
    EXPECT_EQ(Shown(0), QStringList({"-", "ป.1", "ป.1", "ป.2"}));
    EXPECT_EQ(Shown(1), QStringList({"-", "1", "2", "1"}));
    // Group 0 stands for the whole class and room and has a text of its own instead of a number.
    EXPECT_EQ(Shown(2), QStringList({"กลุ่ม 3", "ชั้น/ห้อง", "ชั้น/ห้อง", "ชั้น/ห้อง"}));
    EXPECT_EQ(Shown(3), QStringList({"T01", "", "T01", "T02"}));

    // A code of another curriculum is no subject here; the code stays as typed.
    Script.Then("FormDialogDataNotFound", [](QWidget* dialog) {
        EXPECT_EQ(TextOf(dialog, "Label1"), QString("ไม่พบวิชาดังกล่าวในฐานข้อมูล"));
        Click(dialog, "BtnOk");
    });
    Type(&screen, "EditSubject", "H201");
    QTest::keyClick(screen.EditCode, Qt::Key_Return);
    EXPECT_TRUE(Script.IsDone());
    // M101 was chosen until now: a failed lookup also drops the earlier choice and closes its
    // list, so no row can be added to the wrong subject.
    EXPECT_EQ(screen.ChosenID(), -1);
    EXPECT_FALSE(screen.QueryTeach.IsOpen());
    EXPECT_EQ(screen.EditCode->text(), QString("H201"));

    // In its own curriculum it is found; choosing a curriculum again forgets it.
    screen.EditCurriculum->Choose(2);
    EXPECT_EQ(screen.EditCode->text(), QString());
    // These keys are added to what the box holds, so the code comes out right only because the
    // curriculum's choice emptied it.
    QTest::keyClicks(screen.EditCode, "H201");
    QTest::keyClick(screen.EditCode, Qt::Key_Return);
    EXPECT_EQ(screen.ChosenID(), Thai);
    // The curriculum is already 2; choosing the same one counts as a change all the same.
    screen.EditCurriculum->Choose(2);
    EXPECT_EQ(screen.ChosenID(), -1);
    EXPECT_TRUE(screen.EditCode->text().isEmpty());
    EXPECT_TRUE(screen.LabelName->text().isEmpty());
    EXPECT_FALSE(screen.QueryTeach.IsOpen());
}

TEST_P(Teaching, ShowsATeachersLongestCodeWholeOnTheScreensOfTheSchoolsMachines)
{
    // A code of thirteen characters, the most its column holds, in the main teacher's code column.
    Assign(Math, 4, 1, Teacher("000000000T001", "แอน"));
    TeachingFrame& screen = Open(TeachScope::Subject, "M101");
    screen.show();
    Grid* grid = screen.GridSubjectDBView;
    ASSERT_EQ(Shown(3), QStringList({"000000000T001"}));
    for (const int width : {1006, 1348}) {
        screen.resize(width, 600);
        // The columns get their new widths while the pending resize events are handled, so
        // measuring earlier would read the old ones.
        QCoreApplication::processEvents();
        EXPECT_LE(grid->fontMetrics().horizontalAdvance("000000000T001") + 7, grid->columnWidth(3)) << width;
    }
}

TEST_P(Teaching, AsksBeforeASelectorChangeDropsAPendingRow)
{
    // Has the code of Math but another ID, which shows whether a change of year looks the code up
    // again or keeps the old subject.
    const int nextMath = Subject("M101", "คณิตศาสตร์", 1, 2568);
    struct Case {
        const char* Answer;
        std::function<void(TeachingFrame&)> Change;
        // How many rows of class 5 the table holds once the question is answered: 1 if the pending
        // row was saved, 0 if it was dropped.
        int StoredRows;
        const char* What;
    };
    const Case cases[] = {
        {"BtnCancel", [](TeachingFrame& screen) { screen.EditYear->setValue(2568); }, 0, "year, not saved"},
        {"BtnOk", [](TeachingFrame& screen) { screen.EditYear->setValue(2568); }, 1, "year, saved"},
        {"BtnOk", [](TeachingFrame& screen) { screen.EditTerm->Choose(1); }, 1, "term, saved"},
        {"BtnCancel",
         [](TeachingFrame& screen) {
             Type(&screen, "EditSubject", "S102");
             QTest::keyClick(screen.EditCode, Qt::Key_Return);
         },
         0, "subject, not saved"},
    };
    for (const Case& c : cases) {
        TeachingFrame& screen = Open(TeachScope::Subject, "M101");
        NewRow();
        // Row 0 is the new row because the table is empty at the start of each round.
        TypeCell(screen.GridSubjectDBView, 0, 0, "ป.2");
        Script.Then("FormDialogSaveData", ::pelorin::Press(c.Answer));
        // The question is asked and answered within this call, so the result can be checked right
        // after it.
        c.Change(screen);
        EXPECT_TRUE(Script.IsDone()) << c.What;
        EXPECT_EQ(
            Db.Scalar("SELECT COUNT(*) FROM RegTTeach WHERE SubjectID = :S AND ClassID = 5", {{"S", Math}}).AsInt(),
            c.StoredRows)
            << c.What;
        // Both answers end the editing; they differ only in whether the row was stored.
        EXPECT_FALSE(screen.QueryTeach.IsEditing()) << c.What;
        // A row left over would push the next round's new row off row 0 and collide with it when
        // saved.
        Db.Execute("DELETE FROM RegTTeach");
    }
    // The year's change looked the code up in the new year.
    TeachingFrame& screen = Open(TeachScope::Subject, "M101");
    screen.EditYear->setValue(2568);
    EXPECT_EQ(screen.ChosenID(), nextMath);

    // A save that is refused keeps the row and the year it belongs to.
    Assign(Math, 5, 0, Ben);
    screen.EditYear->setValue(2567);
    NewRow();
    TypeCell(screen.GridSubjectDBView, screen.GridSubjectDBView->currentIndex().row(), 0, "ป.2");
    // Two dialogs follow each other: the question, answered with a save, and then the error of
    // that save.
    Script.Then("FormDialogSaveData", ::pelorin::Press("BtnOk")).Then("FormDialogDBError", ::pelorin::Press("BtnOk"));
    screen.EditTerm->Choose(1);
    EXPECT_TRUE(Script.IsDone()) << Script.Seen.join(",").toStdString() << Script.Unexpected.join(",").toStdString()
                                 << Db.Scalar("SELECT COUNT(*) FROM RegTTeach").AsInt();
    EXPECT_EQ(screen.QueryTeach.State(), DataState::Insert);
    // The term had been set to 1; the box returns to 0 so that it still matches the row that is
    // waiting.
    EXPECT_EQ(screen.EditTerm->Key(), Value(0));
    EXPECT_EQ(screen.EditYear->value(), 2567);
}

TEST_P(Teaching, ACancelledSearchKeepsTheTeacherAndAFoundOneIsShown)
{
    Assign(Math, 4, 1, Ann);
    TeachingFrame& screen = Open(TeachScope::Teacher, "T01");
    // Closes the search without a choice, as Esc would.
    Script.Then("FormDialogFindPerson", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    screen.FrameKeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(screen.ChosenID(), Ann);
    EXPECT_EQ(Shown(0), QStringList({"M101"}));

    Script.Then("FormDialogFindPerson", [](QWidget* dialog) {
        Type(dialog, "EditFind", "T02");
        Click(dialog, "BtnOk");
    });
    // Opens the same search as F5 does, this time called directly.
    screen.FindData();
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(screen.ChosenID(), Ben);
    EXPECT_EQ(screen.EditCode->text(), QString("T02"));
    // Ben has no rows, so the list of Ann's subjects must be gone.
    EXPECT_TRUE(Shown(0).isEmpty());

    Script.Then("FormDialogDataNotFound", ::pelorin::Press("BtnOk"));
    Type(&screen, "EditPerson", "T99");
    QTest::keyClick(screen.EditCode, Qt::Key_Return);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(screen.ChosenID(), -1);
    EXPECT_FALSE(screen.QueryTeach.IsOpen());
}

// TEST_P only describes the cases; they run through this instantiation, once for each engine.
ON_BOTH_ENGINES(Teaching);

} // namespace
} // namespace pelorin
