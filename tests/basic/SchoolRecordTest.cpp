#include "basic/FrameBasicSchool.h"
#include "basic/RichTextBox.h"
#include "core/DataModule.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"
#include "support/TestShell.h"

#include <QFileDialog>
#include <QTextBlock>
#include <QTextDocument>

namespace pelorin {
namespace {

using testing::ElementsAre;

/// The new installation's school row, its curricula 1 to 3, and the screen on the data module's connection.
class SchoolRecord : public DatabaseTest<Content::New> {
protected:
    SchoolRecord()
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 7;
        Host.Panel.resize(900, 640);
        Host.Panel.show();
    }
    ~SchoolRecord() override { SetErrorPresenter(Previous); }

    FrameBasicSchool& Open(int permit)
    {
        Screen = std::make_unique<FrameBasicSchool>(Host);
        Screen->ShowFrame(permit);
        return *Screen;
    }
    template <typename Widget = QWidget>
    Widget* Find(const char* name)
    {
        auto* found = Screen->findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    /// Types into a box as a user would, key by key, replacing what it held.
    void TypeInto(const char* box, const QString& text)
    {
        auto* edit = Find<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    Value School(const char* field) { return Db.Scalar(QString("SELECT %1 FROM ComMSchool").arg(field)); }
    int Count(const char* table) { return Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt(); }
    /// A stamp of a post made during the test.
    void ExpectStamped(const Value& version, const Value& user)
    {
        EXPECT_GE(version.AsString(), Before);
        EXPECT_LE(version.AsString(), DataModule::VersionStamp());
        EXPECT_EQ(user, 7);
    }

    DataModule Module;
    TestShell Host;
    std::unique_ptr<FrameBasicSchool> Screen;
    ModalScript Script;
    std::vector<QString> Shown;
    ErrorPresenter Previous =
        SetErrorPresenter([this](QWidget*, const Error& error) { Shown.push_back(error.Message()); });
    const QString Before = DataModule::VersionStamp();
};

TEST_P(SchoolRecord, TheSchoolRowIsEditedAndPostedStampedAndNeverInsertedOrDeleted)
{
    FrameBasicSchool& screen = Open(2);
    EXPECT_EQ(Host.Navigated, &screen.School());
    EXPECT_FALSE(Host.Enabled.at(NavigatorButton::Insert));
    EXPECT_FALSE(Host.Enabled.at(NavigatorButton::Delete));
    EXPECT_EQ(Find<QLineEdit>("SchooPrefix")->text(), "โรงเรียน");
    EXPECT_EQ(Find<QLineEdit>("Term1Date")->text(), "15/05");

    TypeInto("SchoolCode", "1010");
    TypeInto("SchoolName", "บ้านหนองบัว");
    TypeInto("Term2Date", "0311");
    TypeInto("UTMZone", "47");
    Host.Enabled.clear();
    screen.School().Post();
    EXPECT_FALSE(Host.Enabled.at(NavigatorButton::Insert));

    EXPECT_EQ(School("SchoolCode"), "1010");
    EXPECT_EQ(School("SchoolName"), "บ้านหนองบัว");
    EXPECT_EQ(School("Term2Date"), "03/11");
    EXPECT_EQ(School("UTMZone"), 47);
    ExpectStamped(School("Version"), School("UserID"));
    EXPECT_EQ(Count("ComMSchool"), 1);
    EXPECT_TRUE(Shown.empty());
}

TEST_P(SchoolRecord, TheDistrictListOffersTheChosenProvincesDistrictsWhileOpen)
{
    Open(2);
    const int all = Count("ComBDistrict WHERE ActiveStatus = 1");
    const Value province = Db.Scalar("SELECT MIN(ProvinceID) FROM ComBDistrict");
    const int inProvince =
        Db.Scalar("SELECT COUNT(*) FROM ComBDistrict WHERE ActiveStatus = 1 AND ProvinceID = :P", {{"P", province}})
            .AsInt();
    ASSERT_LT(inProvince, all);
    auto* district = Find<LookupBox>("DistrictID");
    district->OpenList();
    EXPECT_EQ(district->Offered().rowCount(), all);
    district->CloseList(false);
    ASSERT_TRUE(Find<LookupBox>("ProvinceID")->Choose(province));
    district->OpenList();
    EXPECT_EQ(district->Offered().rowCount(), inProvince);
    district->CloseList(false);
    EXPECT_EQ(Screen->School()["ProvinceID"], province);
}

TEST_P(SchoolRecord, SideRowsAreStoredForTheSchoolAndPendingOnesAreAskedAbout)
{
    FrameBasicSchool& screen = Open(2);
    const Value school = School("SchoolID");
    DataSet& buildings = screen.SideRows(0);
    auto* navigator = Find<Navigator>("NavigatorBuilding");
    navigator->Press(Navigator::Button::Insert);
    buildings.Set("BuildingType", "อาคารเรียน");
    buildings.Set("BuildingQuantity", 3);
    navigator->Press(Navigator::Button::Post);
    EXPECT_EQ(Db.Scalar("SELECT SchoolID FROM SchTBuilding WHERE BuildingType = 'อาคารเรียน'"), school);
    ExpectStamped(Db.Scalar("SELECT Version FROM SchTBuilding"), Db.Scalar("SELECT UserID FROM SchTBuilding"));

    // Leaving with a reward typed but not posted asks; saving keeps it, dropping loses only it.
    struct Case {
        const char* Answer;
        int Rewards;
    };
    for (const Case c : {Case{"BtnOk", 1}, Case{"BtnCancel", 1}}) {
        screen.SideRows(2).Append();
        screen.SideRows(2).Set("RewardName", QString("รางวัล ") + c.Answer);
        Script.Then("FormDialogSaveData", Press(c.Answer));
        EXPECT_NO_THROW(screen.AskSave());
        EXPECT_THAT(Script.Seen.last(), "FormDialogSaveData");
        EXPECT_EQ(Count("SchTReward"), c.Rewards) << c.Answer;
        EXPECT_FALSE(screen.SideRows(2).IsEditing());
    }
    EXPECT_EQ(Db.Scalar("SELECT RewardName FROM SchTReward"), "รางวัล BtnOk");

    // A row that the grid opened and nobody typed into asks nothing.
    screen.SideRows(3).Append();
    screen.AskSave();
    EXPECT_EQ(Script.Unexpected, QStringList());
    EXPECT_EQ(Count("SchTArea"), 0);
}

TEST_P(SchoolRecord, AnEmptySchoolTableGetsItsRowWhenASideRowIsPosted)
{
    Db.Execute("DELETE FROM ComMSchool");
    FrameBasicSchool& screen = Open(2);
    EXPECT_EQ(Find<QLineEdit>("SchoolCode")->text(), "");
    Find<Navigator>("NavigatorRoom")->Press(Navigator::Button::Insert);
    screen.SideRows(1).Set("RoomType", "ห้องคอมพิวเตอร์");
    screen.SideRows(1).Post();
    EXPECT_EQ(Count("ComMSchool"), 1);
    EXPECT_EQ(Db.Scalar("SELECT SchoolID FROM SchTRoom"), School("SchoolID"));
    EXPECT_TRUE(Shown.empty());
}

TEST_P(SchoolRecord, AFailedSaveKeepsTheScreenAndEveryPendingRow)
{
    FrameBasicSchool& screen = Open(2);
    TypeInto("SchoolCode", "2020");
    screen.SideRows(0).Append();
    screen.SideRows(0).Set("BuildingType", "โรงอาหาร");
    Db.ExecuteScript("ALTER TABLE SchTBuilding RENAME TO SchTBuildingAway");

    Script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_THROW(screen.AskSave(), Abort);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(screen.SideRows(0).IsEditing());
    EXPECT_EQ(screen.SideRows(0)["BuildingType"], "โรงอาหาร");
    EXPECT_EQ(School("SchoolCode"), "2020");

    // Mended, the same question saves what was left.
    Db.ExecuteScript("ALTER TABLE SchTBuildingAway RENAME TO SchTBuilding");
    Script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_NO_THROW(screen.AskSave());
    EXPECT_EQ(Db.Scalar("SELECT BuildingType FROM SchTBuilding"), "โรงอาหาร");
    EXPECT_EQ(Script.Unexpected, QStringList());
}

ON_BOTH_ENGINES(SchoolRecord);

} // namespace
} // namespace pelorin
