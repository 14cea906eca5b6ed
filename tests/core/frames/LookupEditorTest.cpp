/*
 * Drives the editor of a small table through the main window, its menus and its navigator buttons,
 * on both database engines, and checks the rows that remain in the table. Open stores a permission
 * level for the test user and then goes through the menu to the editor. Errors are collected in a
 * list instead of being shown, and a timer answers the modal dialogs, because the click that
 * brings one up does not return until it is closed.
 */
#include "core/frames/LookupEditor.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

using testing::ElementsAre;

// The number 4107 ties three places together: this table, the menu entry in Items and the
// permission row that Open writes. In the grid, column 0 is the ID and column 1 is BloodName.
const LookupTable Blood{"TFrameBasicComBlood",
                        4107,
                        "ComBBlood",
                        "BloodID",
                        {Text("BloodName", "หมู่เลือด"), Text("BloodNameEng", "หมู่เลือด (Eng)")}};

/// Clicks a button of every modal dialog that comes up, and counts them.
class Answer {
public:
    explicit Answer(QString button) : Button_(std::move(button))
    {
        // A modal dialog runs an event loop of its own inside the click that opened it, and the
        // timer fires in that loop. On ticks without a dialog nothing happens, so an Answer can be
        // set up beforehand.
        QObject::connect(&Timer_, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++Asked;
                dialog->findChild<QPushButton*>(Button_)->click();
            }
        });
        Timer_.start(10);
    }
    int Asked = 0;

private:
    QString Button_;
    QTimer Timer_;
};

class LookupEditors : public DatabaseTest<Content::New> {
protected:
    LookupEditors()
    {
        // A user whose levels the tests set.
        Db.Execute("INSERT INTO SysMUser (UserID, UserLogin) VALUES (7, 'teacher')");
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 7;
        // The presenter captures this, so the previous one is kept and put back in the destructor,
        // while Shown still exists. A data set's error is noted by the name of the data set, which
        // spares the tests the wording of each engine.
        Previous = SetErrorPresenter([this](QWidget*, const Error& failure) {
            const auto* refused = dynamic_cast<const DataSetError*>(&failure);
            Shown.push_back(refused ? refused->DataSetName() : failure.Message());
        });
        Window.show();
    }
    ~LookupEditors() override { SetErrorPresenter(Previous); }

    // As the tests show, level 0 opens nothing, 1 lets the user look and 2 lets the user change
    // rows. Old levels are deleted first, so exactly one row applies.
    LookupEditor* Open(int permit)
    {
        Db.Execute("DELETE FROM SysTUserPermit");
        Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (7, 4107, :Permit)",
                   {{"Permit", permit}});
        Window.findChild<QPushButton*>("BtnMenu1")->click();
        Window.CurrentMenu()->Open(Items[0].Groups[0].Items[0]);
        // The cast relies on the first menu entry, whose function in Items makes a LookupEditor.
        return static_cast<LookupEditor*>(Window.CurrentMenu()->SubFrame());
    }
    QToolButton* Button(const char* name) { return Window.findChild<QToolButton*>(name); }
    QString Counter(LookupEditor* editor) { return editor->findChild<QLabel*>("LabelRecordCount")->text(); }
    void Type(LookupEditor* editor, int column, const QString& text)
    {
        auto* grid = editor->findChild<Grid*>("GridBasic");
        // Goes through the grid's model at the current record, and starts an edit when the row was
        // only being browsed.
        grid->model()->setData(grid->model()->index(editor->Data().Position(), column), text, Qt::EditRole);
    }
    /// The whole table as text, to compare before and after.
    std::vector<QString> Rows()
    {
        std::vector<QString> rows;
        for (const Record& row : Db.Select("SELECT * FROM ComBBlood ORDER BY BloodID")) {
            QStringList values;
            // NULL is written out, so that a change between NULL and an empty text shows.
            for (const Value& value : row.Values())
                values << (value.IsNull() ? "NULL" : value.AsString());
            rows.push_back(values.join('|'));
        }
        return rows;
    }

    DataModule Module;
    ErrorPresenter Previous;
    std::vector<QString> Shown;
    // The second menu gives the tests somewhere to go: switching to it makes the editor close, and
    // ask first if a row is pending.
    const Catalogue Items{
        {"ข้อมูลพื้นฐาน",
         ":/art/menu-basic.svg",
         {{"ทะเบียนประวัติ",
           {{"หมู่เลือด", 4107, [](Shell& shell, QWidget* owner) { return new LookupEditor(shell, Blood, owner); }}}}}},
        {"จัดการระบบ", ":/art/menu-system.svg", {{"สำรองข้อมูล", {}}}}};
    // Declared after Items, which it is built from, as members are initialised in the order of
    // their declaration.
    MainWindow Window{Items};
};

TEST_P(LookupEditors, WithoutPermissionNothingOpens)
{
    LookupEditor* editor = Open(0);
    EXPECT_EQ(Window.ModuleCaption(), Frame::NoPermission);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(editor->Data().IsOpen());
    EXPECT_EQ(Window.Navigator().Data(), nullptr);
    // With no data behind the navigator, the button must do nothing, not even report an error.
    Button("BtnFind")->click();
    EXPECT_TRUE(Shown.empty());
}

TEST_P(LookupEditors, ReadOnlyChangesNothingByAnyKeyOrButton)
{
    const std::vector<QString> before = Rows();
    LookupEditor* editor = Open(1);
    EXPECT_EQ(Counter(editor), "1/4");
    auto* grid = editor->findChild<Grid*>("GridBasic");
    grid->setFocus();
    // The keys try the ways into an edit: typing over a cell, F2, Delete and Space, then moving
    // beyond the last row, where a grid could add one.
    QTest::keyClicks(grid, "9x");
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Down);
    for (const char* name : {"DBNavigator2Insert", "DBNavigator2Edit", "DBNavigator2Delete", "DBNavigator2Post"}) {
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
        Button(name)->click();
    }
    // The grid still moves, and the counter follows.
    Button("DBNavigator2Last")->click();
    EXPECT_EQ(Counter(editor), "4/4");
    EXPECT_EQ(editor->Data().State(), DataState::Browse);
    // No question is expected. If one came up, this would answer and count it, where otherwise the
    // test would hang in the dialog.
    Answer answer("BtnOk");
    Window.findChild<QPushButton*>("BtnMenu2")->click();
    EXPECT_EQ(answer.Asked, 0);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(Shown.empty());
}

TEST_P(LookupEditors, ANewRowIsStampedWithTheUserAndTheTime)
{
    LookupEditor* editor = Open(2);
    Button("DBNavigator2Insert")->click();
    ASSERT_EQ(editor->Data().State(), DataState::Insert);
    Type(editor, 0, "5");
    Type(editor, 1, "A2");
    // The stamp has whole seconds, so it is held between the times just before and just after the
    // post, both included. Text in this format sorts in the order of time.
    const QString earliest = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    Button("DBNavigator2Post")->click();
    const QString latest = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    ASSERT_TRUE(Shown.empty()) << Shown.front().toStdString();

    const Record row = Db.First("SELECT * FROM ComBBlood WHERE BloodID = 5");
    EXPECT_EQ(row["BloodName"], "A2");
    EXPECT_EQ(row["UserID"], 7);
    EXPECT_EQ(row["ActiveStatus"], 1);
    EXPECT_GE(row["Version"].AsString(), earliest);
    EXPECT_LE(row["Version"].AsString(), latest);
    // The new row makes five. Its place in the grid is left open: Position counts from 0, the
    // counter from 1.
    EXPECT_EQ(Counter(editor), QString("%1/5").arg(editor->Data().Position() + 1));
}

TEST_P(LookupEditors, ADuplicateIdIsShownAndTheRowStaysPending)
{
    LookupEditor* editor = Open(2);
    Button("DBNavigator2Insert")->click();
    // ID 2 is taken by "B", so the database refuses the row. What was typed must survive that, and
    // so must the stored row.
    Type(editor, 0, "2");
    Type(editor, 1, "AB");
    Button("DBNavigator2Post")->click();
    EXPECT_THAT(Shown, ElementsAre("QueryBasic"));
    EXPECT_EQ(editor->Data().State(), DataState::Insert);
    EXPECT_EQ(editor->Data()["BloodName"], "AB");
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 2"), "B");
}

TEST_P(LookupEditors, AFailedSaveKeepsTheScreenWithTheRowPending)
{
    LookupEditor* editor = Open(2);
    MenuFrame* menu = Window.CurrentMenu();
    Button("DBNavigator2Insert")->click();
    // ID 1 is taken, so answering yes to the question leads to a save that fails, and the switch
    // to the other menu must not happen.
    Type(editor, 0, "1");
    Type(editor, 1, "AB");
    {
        // The braces end this Answer with the click, so that its timer does not answer later
        // dialogs.
        Answer save("BtnOk");
        Window.findChild<QPushButton*>("BtnMenu2")->click();
        EXPECT_EQ(save.Asked, 1);
    }
    EXPECT_THAT(Shown, ElementsAre("QueryBasic"));
    EXPECT_EQ(Window.CurrentMenu(), menu);
    EXPECT_EQ(menu->SubFrame(), editor);
    EXPECT_EQ(editor->Data().State(), DataState::Insert);
    EXPECT_EQ(editor->Data()["BloodName"], "AB");

    // Mended, the row is saved and the menu switches.
    Type(editor, 0, "6");
    {
        Answer save("BtnOk");
        Window.findChild<QPushButton*>("BtnMenu2")->click();
    }
    EXPECT_EQ(Window.ModuleCaption(), "จัดการระบบ");
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 6"), "AB");
}

TEST_P(LookupEditors, AnsweringNotToSaveDropsTheChange)
{
    LookupEditor* editor = Open(2);
    // Typing into the first row puts it into the Edit state without any button.
    Type(editor, 1, "Z");
    ASSERT_EQ(editor->Data().State(), DataState::Edit);
    Answer discard("BtnCancel");
    Window.findChild<QPushButton*>("BtnMenu2")->click();
    EXPECT_EQ(discard.Asked, 1);
    EXPECT_EQ(Window.ModuleCaption(), "จัดการระบบ");
    // The menu has switched, and the table still holds the old name.
    EXPECT_EQ(Db.Scalar("SELECT BloodName FROM ComBBlood WHERE BloodID = 1"), "A");
}

ON_BOTH_ENGINES(LookupEditors);

} // namespace
} // namespace pelorin
