#include "platform/pivot/PivotGrid.h"
#include "platform/pivot/PivotFilterDialog.h"
#include "support/ModalScript.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTableView>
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

    /// A field dropped onto an area at a point, as a drag of the mouse ends.
    void Drop(int field, PivotArea area, QPoint at = {2, 2})
    {
        QMimeData mime;
        mime.setData(PivotFieldButton::MimeType, QByteArray::number(field));
        QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Straight to the area: the application delivers drops only while its own drag is running.
        static_cast<QObject*>(Grid.AreaOf(area))->event(&drop);
        QApplication::processEvents();
    }

    std::vector<int> Shown(PivotArea area) const
    {
        std::vector<int> fields;
        for (auto* button : Grid.AreaOf(area)->Buttons())
            if (button->isVisible())
                fields.push_back(button->Field);
        return fields;
    }

    PivotGrid Grid;
};

TEST_F(PivotGridTest, FieldsStartInTheFilterAreaAndGoWhereTheyAreDropped)
{
    EXPECT_THAT(Shown(PivotArea::Filter), ElementsAre(Room, Gender, Code));
    Drop(Gender, PivotArea::Row);
    Drop(Code, PivotArea::Data);
    // Dropped left of the gender button: the room comes before it.
    Drop(Room, PivotArea::Row, {1, 5});
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Room, Gender));
    EXPECT_THAT(Shown(PivotArea::Row), ElementsAre(Room, Gender));
    EXPECT_TRUE(Shown(PivotArea::Filter).empty());
    EXPECT_EQ(Grid.Cells()->model()->rowCount(), Grid.Sheet().RowCount());
    // Room 1, its two genders and its total; room 2's one and its total; the grand total; the caption row.
    EXPECT_EQ(Grid.Sheet().RowCount(), 1 + 3 + 2 + 1);

    Drop(Room, PivotArea::Filter);
    EXPECT_THAT(Grid.Layout().Rows, ElementsAre(Gender));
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
