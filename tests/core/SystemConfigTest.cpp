/*
 * Drives the configuration screen through its widgets and checks what reached the database with
 * SQL of its own. The fields and flags are kept in SysMConfig, the quality choice in a separate
 * SysMParam row. Typed values and the choice wait for AskSave, while a clicked flag is written at
 * once. Level 2 opens the screen for changes, level 1 for reading only.
 */
#include "core/DataModule.h"
#include "core/SystemConfigFrame.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QRadioButton>

namespace pelorin {
namespace {

class SystemConfigs : public ScreenTest<SystemConfigFrame> {
protected:
    // Asks the database and not the radio buttons, so a choice that is merely shown does not pass
    // for a stored one.
    QString Choice()
    {
        return Db.Scalar("SELECT ParamValue FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2").AsString();
    }
};

TEST_P(SystemConfigs, StoreTheRowAndTheQualityChoiceAndShowThemAgain)
{
    Db.Execute("DELETE FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2");
    Open(2);
    // No stored choice reads as the criterion, and closing stores it.
    EXPECT_TRUE(Child<QRadioButton>("EditQualityCriterion")->isChecked());
    Type(Screen.get(), "CreditT1All3Science", "41.5");
    Type(Screen.get(), "Final", "3");
    Type(Screen.get(), "Quality8", "มีจิตสาธารณะ");
    // The answer is queued before AskSave, because the modal dialog holds that call until a button
    // is pressed.
    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    Screen->AskSave();
    EXPECT_EQ(Choice(), "Criterion");
    const Record row = Db.First("SELECT * FROM SysMConfig");
    EXPECT_EQ(row["CreditT1All3Science"].AsFloat(), 41.5);
    EXPECT_EQ(row["Final"].AsInt(), 3);
    EXPECT_EQ(row["Quality8"].AsString(), "มีจิตสาธารณะ");

    // A flag is stored as soon as it is clicked; the choice when the screen closes.
    Open(2);
    EXPECT_EQ(Child<QLineEdit>("Quality8")->text(), "มีจิตสาธารณะ");
    // Taken from the row read before the click; 1 - repair is then the flipped flag, 0 giving 1
    // and 1 giving 0.
    const int repair = row["RepairStatus"].AsInt();
    // Its caption says what it holds, ticked or not.
    const auto said = [](int on) { return on ? "มีการเปิดให้ซ่อม" : "ไม่มีการเปิดให้ซ่อม"; };
    EXPECT_EQ(Child<QCheckBox>("RepairStatus")->text(), said(repair));
    Child<QCheckBox>("RepairStatus")->click();
    EXPECT_EQ(Db.Scalar("SELECT RepairStatus FROM SysMConfig").AsInt(), 1 - repair);
    EXPECT_EQ(Child<QCheckBox>("RepairStatus")->text(), said(1 - repair));
    // The click has already posted its edit, so no dialog answer is queued for the AskSave that
    // follows.
    EXPECT_FALSE(Screen->Config().IsEditing());
    Child<QRadioButton>("EditQualityMode")->click();
    Screen->AskSave();
    EXPECT_EQ(Choice(), "Mode");
    Open(2);
    EXPECT_TRUE(Child<QRadioButton>("EditQualityMode")->isChecked());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(SystemConfigs, ReadOnlyChangesNothingEvenOnClosing)
{
    Db.Execute("DELETE FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2");
    Open(1);
    Child<QRadioButton>("EditQualityMode")->click();
    Child<QCheckBox>("RepairStatus")->click();
    Screen->AskSave();
    // The row was deleted at the start, so a choice written by the click or on closing would turn
    // up here.
    EXPECT_TRUE(Db.Select("SELECT * FROM SysMParam WHERE ParamID = 3 AND ParamIndex = 2").empty());
    EXPECT_EQ(Db.Scalar("SELECT RepairStatus FROM SysMConfig").AsInt(), 0);
}

TEST_P(SystemConfigs, ARefusedSaveStaysOnTheScreenWithTheChange)
{
    Open(2);
    Type(Screen.get(), "Before", "7");
    // The row went away meanwhile: the post finds nothing to write.
    const Record row = Db.First("SELECT * FROM SysMConfig");
    // The row is read before this delete, as the insert below puts its old Before value back.
    Db.Execute("DELETE FROM SysMConfig");
    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_THROW(Screen->AskSave(), Abort);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Screen->Config().IsEditing());
    EXPECT_EQ(Screen->Config()["Before"].AsInt(), 7);

    // Back again, the change that stayed on the screen is saved.
    Db.Execute("INSERT INTO SysMConfig (ConfigID, Before) VALUES (1, :Before)", {{"Before", row["Before"]}});
    script.Then("FormDialogSaveData", Press("BtnOk"));
    Screen->AskSave();
    // The reinserted row held the old value, so the 7 comes from the second save.
    EXPECT_EQ(Db.Scalar("SELECT Before FROM SysMConfig").AsInt(), 7);
}

ON_BOTH_ENGINES(SystemConfigs);

} // namespace
} // namespace pelorin
