#include "platform/pivot/PivotGrid.h"
#include "platform/pivot/PivotFilterDialog.h"
#include "support/ModalScript.h"
#include "support/MouseDrag.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

enum Field { Room, Gender, Code };

class PivotGridTest : public testing::Test {
protected:
    PivotGridTest()
    {
        Grid.SetFields({{"Room", "ห้อง"}, {"Gender", "เพศ"}, {"Code", "รหัส"}});
        Grid.SetData({{"Room", "Gender", "Code"},
                      {Record({{"Room", "1"}, {"Gender", "ชาย"}, {"Code", "a"}}),
                       Record({{"Room", "1"}, {"Gender", "หญิง"}, {"Code", "b"}}),
                       Record({{"Room", "2"}, {"Gender", "ชาย"}, {"Code", "c"}})}});
        Grid.resize(700, 400);
        Grid.show();
    }

    std::vector<int> Shown(PivotArea area) const
    {
        std::vector<int> fields;
        for (auto* button : Grid.AreaOf(area)->Buttons())
            if (button->isVisible())
                fields.push_back(button->Field);
        return fields;
    }

    PivotFieldButton* ButtonOf(int field) const
    {
        for (PivotArea area : {PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data})
            for (auto* button : Grid.AreaOf(area)->Buttons())
                if (button->Field == field && button->isVisible())
                    return button;
        return nullptr;
    }

    QStringList Listed() const
    {
        QStringList captions;
        for (int row = 0; row < Grid.FieldList()->ListFields->count(); ++row)
            captions << Grid.FieldList()->ListFields->item(row)->text();
        return captions;
    }

    /// The middle of an area's empty room, right of its last field.
    static QPoint RoomOf(QWidget* area) { return {area->width() - 6, area->height() / 2}; }

    PivotGrid Grid;
};

TEST_F(PivotGridTest, FieldsStartInTheFilterAreaAndTheMouseDragsThemFromAreaToAreaAndBack)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    EXPECT_THAT(Shown(PivotArea::Filter), ElementsAre(Room, Gender, Code));
    MouseDrag(ButtonOf(Gender), {8, 8}, Grid.AreaOf(PivotArea::Row), RoomOf(Grid.AreaOf(PivotArea::Row)));
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Gender));
    MouseDrag(ButtonOf(Code), {8, 8}, Grid.AreaOf(PivotArea::Data), RoomOf(Grid.AreaOf(PivotArea::Data)));
    // Dropped onto the gender's left half: the room comes first.
    MouseDrag(ButtonOf(Room), {8, 8}, ButtonOf(Gender), {3, 8});
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Room, Gender));
    EXPECT_THAT(Grid.Layout().Data, ElementsAre(Code));
    EXPECT_TRUE(Shown(PivotArea::Filter).empty());
    EXPECT_THAT(Shown(PivotArea::Row), ElementsAre(Room, Gender));
    EXPECT_EQ(Grid.Cells()->model()->rowCount(), Grid.Sheet().RowCount());
    // Room 1, its two genders and its total; room 2's one and its total; the grand total; the caption row.
    EXPECT_EQ(Grid.Sheet().RowCount(), 1 + 3 + 2 + 1);
    // Let go where no area is, a field stays where it was, and a drag is no click that opens its filter.
    MouseDrag(ButtonOf(Code), {8, 8}, Grid.Cells()->viewport(), {30, 60});
    EXPECT_THAT(Grid.Layout().Data, ElementsAre(Code));

    MouseDrag(ButtonOf(Gender), {8, 8}, Grid.AreaOf(PivotArea::Filter), {4, 4});
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Room));
    EXPECT_THAT(Shown(PivotArea::Filter), ElementsAre(Gender));
}

// A field being carried is let go, with nothing moved, its picture and its cursor gone: by Escape, by a dialog that
// opens, by another window that takes the mouse, and by a move that comes with the button already up. The release
// that follows moves nothing and opens no filter.
TEST_F(PivotGridTest, ACarriedFieldIsLetGoByEscapeOrWhenTheMouseIsLost)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    QApplication::setActiveWindow(&Grid);
    QWidget other;
    other.show();
    const std::pair<const char*, std::function<void(QWidget*)>> losses[] = {
        {"Escape", [](QWidget* source) { QTest::keyClick(source, Qt::Key_Escape); }},
        {"a dialog",
         [](QWidget* source) {
             QDialog dialog(source->window());
             dialog.setWindowModality(Qt::ApplicationModal);
             dialog.show();
             QApplication::processEvents();
         }},
        {"another window", [&other](QWidget*) { QApplication::setActiveWindow(&other); }},
        {"a move with the button up",
         [](QWidget* source) {
             QMouseEvent move(QEvent::MouseMove, QPointF(40, 8), source->mapToGlobal(QPointF(40, 8)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(source, &move);
         }},
    };
    for (const auto& [loss, lose] : losses) {
        QApplication::setActiveWindow(&Grid);
        PivotFieldButton* source = ButtonOf(Gender);
        QWidget* rows = Grid.AreaOf(PivotArea::Row);
        const QPoint over = source->mapFromGlobal(rows->mapToGlobal(RoomOf(rows)));
        QTest::mousePress(source, Qt::LeftButton, {}, {8, 8});
        QTest::mouseMove(source, {8 + QApplication::startDragDistance() + 4, 10});
        ASSERT_NE(Grid.findChild<QLabel*>("FieldDragPicture"), nullptr) << loss;
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << loss;
        lose(source);
        QApplication::processEvents();
        EXPECT_EQ(Grid.findChild<QLabel*>("FieldDragPicture"), nullptr) << loss;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << loss;
        ModalScript script;
        QTest::mouseMove(source, over);
        QTest::mouseRelease(source, Qt::LeftButton, {}, over);
        QApplication::processEvents();
        EXPECT_TRUE(Grid.Layout().Rows.empty()) << loss;
        EXPECT_THAT(script.Unexpected, testing::IsEmpty()) << loss << ": the release opened a dialog";
    }
}

TEST_F(PivotGridTest, TheFieldListAddsToAnAreaAndTakesFieldsDraggedToAndFromIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    QToolButton* toggle = Grid.FieldListButton();
    EXPECT_FALSE(Grid.FieldListShown());
    EXPECT_EQ(toggle->text(), "แสดงรายการ");
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The list is laid out when the event loop comes round.
    QApplication::processEvents();
    ASSERT_TRUE(Grid.FieldListShown());
    EXPECT_EQ(toggle->text(), "ซ่อนรายการ");
    PivotFieldList* list = Grid.FieldList();
    EXPECT_EQ(Listed(), QStringList({"ห้อง", "เพศ", "รหัส"}));
    EXPECT_FALSE(list->BtnAddTo->isEnabled()) << "nothing chosen yet";

    // Chosen with the mouse, sent to the data area with "เพิ่ม".
    QListWidget* box = list->ListFields;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(2)).center());
    list->EditArea->setCurrentIndex(list->EditArea->findText("พื้นที่ข้อมูล"));
    QTest::mouseClick(list->BtnAddTo, Qt::LeftButton);
    EXPECT_THAT(Grid.Layout().Data, ElementsAre(Code));
    EXPECT_EQ(Listed(), QStringList({"ห้อง", "เพศ"}));

    // Dragged from the list onto the column area.
    MouseDrag(box->viewport(), box->visualItemRect(box->item(1)).center(), Grid.AreaOf(PivotArea::Column),
              RoomOf(Grid.AreaOf(PivotArea::Column)));
    EXPECT_THAT(Grid.Layout().Columns, ElementsAre(Gender));
    EXPECT_EQ(Listed(), QStringList({"ห้อง"}));
    // Across: the two boys, the girl and the grand total.
    const PivotSheet& sheet = Grid.Sheet();
    EXPECT_EQ(sheet.At(sheet.RowCount() - 1, 1).Text, "2");
    EXPECT_EQ(sheet.At(sheet.RowCount() - 1, 3).Text, "3");

    // And a field of the grid dragged back onto the list leaves its area.
    MouseDrag(ButtonOf(Gender), {8, 8}, box->viewport(), {20, box->viewport()->height() - 10});
    EXPECT_TRUE(Grid.Layout().Columns.empty());
    EXPECT_EQ(Listed(), QStringList({"ห้อง", "เพศ"}));

    // And by keys: the first line chosen, the row area, เพิ่ม.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(list->EditArea, Qt::Key_Home);
    QTest::keyClick(list->BtnAddTo, Qt::Key_Space);
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Room));
    EXPECT_EQ(Listed(), QStringList({"เพศ"}));

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(Grid.FieldListShown());
    EXPECT_EQ(toggle->text(), "แสดงรายการ");
}

TEST_F(PivotGridTest, AClickOnAGroupFoldsItAndAValueFilterLeavesRowsOut)
{
    Grid.Arrange({.Rows = {Room, Gender}, .Data = {Code}});
    QTableView* cells = Grid.Cells();
    // The room 1 header, on the first line under the captions.
    const QModelIndex room = cells->model()->index(1, 0);
    ASSERT_TRUE(Grid.Sheet().At(1, 0).Foldable);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->visualRect(room).center());
    EXPECT_EQ(Grid.Layout().FoldedRows, std::set<PivotPath>{{Value("1")}});
    EXPECT_EQ(Grid.Sheet().At(1, 0).Text, "1");
    EXPECT_EQ(cells->model()->data(room).toString(), "⊞ 1");
    EXPECT_EQ(Grid.Sheet().At(1, 2).Text, "2");

    ModalScript script;
    script.Then("PivotFilterDialog", [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("ListValues");
        // "(แสดงทั้งหมด)", then ชาย and หญิง.
        list->item(2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(list->item(0)->checkState(), Qt::PartiallyChecked);
        Click(dialog, "BtnOk");
    });
    Grid.EditFilter(Gender);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Grid.Layout().Hidden.at(Gender), std::set<Value>{Value("หญิง")});
    const PivotSheet& sheet = Grid.Sheet();
    EXPECT_EQ(sheet.At(sheet.RowCount() - 1, 2).Text, "2") << "the girl's row is left out";
    EXPECT_TRUE(Grid.AreaOf(PivotArea::Row)->Buttons()[1]->text().contains("*"));

    // Ticking all again shows every row.
    script.Then("PivotFilterDialog", [](QWidget* dialog) {
        dialog->findChild<QListWidget*>("ListValues")->item(0)->setCheckState(Qt::Checked);
        Click(dialog, "BtnOk");
    });
    Grid.EditFilter(Gender);
    EXPECT_FALSE(Grid.Layout().Hidden.contains(Gender));
    EXPECT_EQ(Grid.Sheet().At(Grid.Sheet().RowCount() - 1, 2).Text, "3");
}

} // namespace
} // namespace pelorin
