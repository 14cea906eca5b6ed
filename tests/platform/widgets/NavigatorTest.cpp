/*
 * Drives a navigator bar against a small data set and checks which buttons it enables, what a
 * press does to the data, and how errors thrown on the way reach the user. The data set, database
 * and recorded messages come from the shared fixture, so row counts and button states follow from
 * the steps already taken in the same test. A last test lays a grid, a navigator and bound editors
 * out in one form and checks that the labels have room for their text.
 */
#include "platform/widgets/Navigator.h"
#include "WidgetTest.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/LookupBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelorin {
namespace {

using Button = Navigator::Button;

class Navigators : public WidgetTest {
protected:
    // Collects the buttons in the order of AllButtons, and ElementsAre compares order too, so
    // reordering that list breaks the expectations below even if the same buttons are enabled.
    std::vector<Button> Enabled(const Navigator& navigator)
    {
        std::vector<Button> enabled;
        for (const Button button : Navigator::AllButtons)
            if (navigator.ButtonOf(button)->isEnabled())
                enabled.push_back(button);
        return enabled;
    }
};

TEST_P(Navigators, EnableWhatTheStateAllows)
{
    using testing::ElementsAre;
    Navigator navigator;
    // With no data set attached, no button is enabled.
    EXPECT_THAT(Enabled(navigator), ElementsAre());
    navigator.SetData(&Pupils);
    EXPECT_THAT(Enabled(navigator),
                ElementsAre(Button::Next, Button::Last, Button::Insert, Button::Edit, Button::Delete));
    navigator.Press(Button::Last);
    EXPECT_THAT(Enabled(navigator),
                ElementsAre(Button::First, Button::Prior, Button::Insert, Button::Edit, Button::Delete));
    // Editing does not move the cursor: still on the last row, Next and Last stay off, while Edit
    // gives way to Post and Cancel.
    navigator.Press(Button::Edit);
    EXPECT_THAT(Enabled(navigator), ElementsAre(Button::First, Button::Prior, Button::Insert, Button::Delete,
                                                Button::Post, Button::Cancel));
    navigator.Press(Button::Cancel);
    navigator.SetAllowed(Button::Delete, false);
    EXPECT_FALSE(navigator.ButtonOf(Button::Delete)->isEnabled());
    // The cursor is still on the last row, so with Insert, Edit and Delete gone only the two
    // backward moves remain.
    Pupils.SetReadOnly(true);
    navigator.SetData(&Pupils);
    EXPECT_THAT(Enabled(navigator), ElementsAre(Button::First, Button::Prior));
    EXPECT_EQ(navigator.ButtonOf(Button::Insert)->toolTip(), "เพิ่มข้อมูล");
    EXPECT_EQ(navigator.ButtonOf(Button::Next)->autoRepeatDelay(), 500);
    EXPECT_EQ(navigator.ButtonOf(Button::Next)->autoRepeatInterval(), 100);
}

TEST_P(Navigators, TheScreensHookRunsBeforeTheActionAndDeleteAsksFirst)
{
    Navigator navigator({Button::Insert, Button::Delete, Button::Post});
    navigator.SetData(&Pupils);
    std::vector<DataState> seen;
    // The hook notes the state it finds at each press, and its throw for Bob stands in for a
    // screen that forbids a deletion.
    navigator.BeforeAction = [&](Button button) {
        seen.push_back(Pupils.State());
        if (button == Button::Delete && Pupils["Name"] == "Bob")
            throw Error("Bob stays");
    };
    navigator.Press(Button::Insert);
    ASSERT_EQ(seen.size(), 1u);
    // Browse here and Insert on the next line together prove the order: the hook ran before the
    // press changed the state.
    EXPECT_EQ(seen[0], DataState::Browse);
    EXPECT_EQ(Pupils.State(), DataState::Insert);
    Pupils.Set("Name", "Kit");
    navigator.Press(Button::Post);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pupil"), 4);

    bool answer = false;
    // The answer is captured by reference, so setting it to true later changes the reply without a
    // new handler.
    navigator.ConfirmDelete = [&](QWidget*) { return answer; };
    navigator.Press(Button::Delete);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pupil"), 4);
    answer = true;
    navigator.Press(Button::Delete);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pupil WHERE Name = 'Kit'"), 0);

    // A refusal from the screen is shown once and stops the action.
    Pupils.Locate({{"Name", "Bob"}});
    // The answer is still true, so only the hook's throw can keep Bob's row; the count stays 3.
    navigator.Press(Button::Delete);
    EXPECT_THAT(Shown.Messages, testing::ElementsAre("Bob stays"));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pupil"), 3);
}

TEST(Guards, ShowErrorsOnceAndAbortsNever)
{
    RecordedMessages shown;
    // Guard returns true only for the call that runs to its end. Both throws give false, but the
    // Abort leaves no message, and the data set's name is not part of the text shown.
    EXPECT_FALSE(Guard(nullptr, [] { throw Abort(); }));
    EXPECT_FALSE(Guard(nullptr, [] { throw DataSetError("QueryPupil", "duplicate key"); }));
    EXPECT_TRUE(Guard(nullptr, [] {}));
    EXPECT_THAT(shown.Messages, testing::ElementsAre("duplicate key"));
}

// A form as a screen builds it, drawn for a person to look at when PELORIN_SHOTS names a folder.
TEST_P(Navigators, AFormOfGridNavigatorAndEditorsFitsItsThaiText)
{
    LookupList districts(std::vector<LookupItem>{{1, "เมืองเชียงใหม่"}, {2, "บางใหญ่"}});
    // The district list lives on the stack, so its shared pointer gets a deleter that does
    // nothing; the default one would try to delete a local.
    auto* grid = new Grid(
        Pupils, {{.Field = "PupilID", .Caption = "รหัส", .Weight = 50, .Kind = ColumnKind::Number, .ReadOnly = true},
                 {.Field = "Name", .Caption = "ชื่อ - สกุล", .Weight = 150},
                 {.Field = "Points", .Caption = "คะแนน", .Weight = 60, .Kind = ColumnKind::Number},
                 {.Field = "Born", .Caption = "วันเกิด", .Weight = 90, .Kind = ColumnKind::Date},
                 {.Field = "DistrictID",
                  .Caption = "อำเภอ",
                  .Weight = 120,
                  .Kind = ColumnKind::Lookup,
                  .Lookup = std::shared_ptr<LookupList>(&districts, [](LookupList*) {})},
                 {.Field = "Active", .Caption = "ใช้งาน", .Weight = 50, .Kind = ColumnKind::Check}});
    auto* counter = new QLabel;
    grid->Counted += [counter](const QString& text) { counter->setText("จำนวน " + text + " รายการ"); };
    auto* navigator = new Navigator;
    navigator->SetData(&Pupils);
    auto* form = new QWidget;
    form->setFont(UiFont());
    auto* layout = new QVBoxLayout(form);
    // The radio group and the check box are both bound to Active, so one field feeds two editors.
    layout->addWidget(Group(
        "ประวัติส่วนตัว", {Row{Field("ชื่อ", new TextBox(&Pupils, "Name"), 2), Field("วันเกิด", new DateBox(&Pupils, "Born"))},
                       Row{Field("อำเภอ", new LookupBox(districts, &Pupils, "DistrictID"), 2),
                           Field("คะแนน", new NumberBox(&Pupils, "Points"))},
                       Row{Field("สถานะ", new RadioGroup({{"คงอยู่", 1}, {"จำหน่าย", 0}}, &Pupils, "Active", 2)),
                           Field("", new CheckBox("ใช้งาน", &Pupils, "Active"))}}));
    // The stretch of 1 gives the grid the spare height; the counter and navigator have none.
    layout->addWidget(grid, 1);
    layout->addWidget(counter);
    layout->addWidget(navigator, 0, Qt::AlignHCenter);
    Show(form, {720, 480});
    // Moves from the first of three rows to the second, which the counter must show as 2/3.
    Pupils.Next();
    grid->setFocus();

    EXPECT_EQ(counter->text(), "จำนวน 2/3 รายการ");
    // The search is recursive, so it reaches labels nested in the group as well as the counter;
    // one narrower than its size hint would cut its text.
    for (const QLabel* label : form->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    // The form is drawn on every run; only saving the picture depends on the variable.
    const QImage image = form->grab().toImage();
    if (const QString folder = qEnvironmentVariable("PELORIN_SHOTS"); !folder.isEmpty())
        image.save(folder + "/widgets-form.png");
}

ON_BOTH_ENGINES(Navigators);

} // namespace
} // namespace pelorin
