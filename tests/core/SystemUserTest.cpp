#include "core/ChangePasswordFrame.h"
#include "core/DataModule.h"
#include "core/FormLogin.h"
#include "core/Passwords.h"
#include "core/SystemUserFrame.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "support/TestDatabase.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace pelorin {
namespace {

class SystemUsers : public ScreenTest<SystemUserFrame> {
protected:
    /// Types into a box of the screen as a user would, replacing what it held.
    void TypeInto(const char* box, const QString& text) { Type(Screen.get(), box, text); }
    int AddUser(const QString& login, const QString& password)
    {
        SystemUserFrame& screen = *Screen;
        screen.Users().Append();
        TypeInto("DBEUserLogin", login);
        TypeInto("DBEUserName", "ครู " + login);
        if (!password.isNull())
            TypeInto("EditPassword", password);
        screen.Users().Post();
        return screen.Users()["UserID"].AsInt();
    }
    /// The result of a real sign-in with the login dialog.
    int SignIn(const QString& login, const QString& password)
    {
        ModalScript script;
        script.Then("FormLogin", [&](QWidget* dialog) {
            Type(dialog, "EditLogin", login);
            Type(dialog, "EditPassword", password);
            Click(dialog, "BtnOk");
            // A refused sign-in leaves the dialog open with its error line.
            if (dialog->isVisible())
                Click(dialog, "BtnCancel");
        });
        FormLogin dialog(Module);
        return dialog.Run();
    }
};

TEST_P(SystemUsers, ANewUserSignsInWithThePasswordTypedAndKeepsItUntilANewOneIsTyped)
{
    Open(2);
    const auto stored = [this](int user) {
        return Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = :UserID", {{"UserID", user}}).AsString();
    };
    const int user = AddUser("somchai", "sample");
    Record row = Db.First("SELECT * FROM SysMUser WHERE UserID = :UserID", {{"UserID", user}});
    // A salted hash, never the password nor its old digest.
    const QString hash = row["UserPassword"].AsString();
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(PasswordMatches(hash, "sample"));
    EXPECT_EQ(row["UpdateUserID"].AsInt(), 1);
    EXPECT_EQ(row["Version"].AsString().size(), 14);
    EXPECT_EQ(Child<QLineEdit>("EditPassword")->text(), SystemUserFrame::Unchanged);
    EXPECT_EQ(SignIn("somchai", "sample"), user);
    EXPECT_EQ(SignIn("somchai", "Sample"), -1);

    // The ten zeros shown, or an emptied box, keep the stored password.
    TypeInto("DBEUserName", "สมชาย ใจดี");
    Screen->Users().Post();
    Screen->Users().Edit();
    TypeInto("EditPassword", "");
    Screen->Users().Post();
    EXPECT_EQ(stored(user), hash);

    // Letters outside the Thai code page count as themselves; the old digest made every one of them "?".
    TypeInto("EditPassword", "ครู密码");
    Screen->Users().Post();
    EXPECT_EQ(SignIn("somchai", "ครู密码"), user);
    EXPECT_EQ(SignIn("somchai", "ครู口令"), -1);

    // Another user with the same password keeps another value: the hash is salted.
    const int other = AddUser("somying", "sample");
    EXPECT_NE(stored(other), hash);
    EXPECT_EQ(SignIn("somying", "sample"), other);
    // Saved without a password, a user cannot sign in.
    AddUser("nopass", QString());
    EXPECT_EQ(SignIn("nopass", ""), -1);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(SystemUsers, SignInTakesTheKeysInTheOrderOfItsBoxes)
{
    Open(2);
    const int user = AddUser("somchai", "sample");
    ModalScript script;
    script.Then("FormLogin", [](QWidget* dialog) {
        // Tab goes from the login to the password, and Enter there signs in.
        QTest::keyClicks(dialog->focusWidget(), "somchai");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget()->objectName(), "EditPassword");
        QTest::keyClicks(dialog->focusWidget(), "sample");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    FormLogin dialog(Module);
    EXPECT_EQ(dialog.Run(), user);
}

TEST_P(SystemUsers, LevelsAreStoredPerModuleAndGivenToSeveralUsersAtOnce)
{
    Open(2);
    const int first = AddUser("first", "a");
    const int second = AddUser("second", "b");
    const int third = AddUser("third", "c");

    // One level typed into the rights grid of the current user.
    DataSet& permits = Screen->Permits();
    permits.Append();
    permits.Set("ModuleID", 1101);
    permits.Set("PermitID", 1);
    permits.Post();
    EXPECT_EQ(Db.Scalar("SELECT UpdateUserID FROM SysTUserPermit WHERE UserID = :UserID", {{"UserID", third}}).AsInt(),
              1);

    // The grant: the first and the third user, two modules, level 2; the third's 1101 becomes 2, with no second row.
    auto* users = Child<Grid>("GridUser");
    auto select = [](Grid* grid, std::vector<int> rows) {
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Ordered by login: admin, first, second, third.
    select(users, {1, 3});
    ModalScript script;
    script.Then("FormDialogSelectModule", [&](QWidget* dialog) {
        Click(dialog, "BtnOk");
        // No level chosen: the dialog stays and says so.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->findChild<QLabel*>("LabelPermit")->isHidden());
        dialog->findChild<LookupBox*>("EditPermitID")->Choose(2);
        auto* modules = dialog->findChild<Grid*>("GridModule");
        // The first module rows: 1101, 1102.
        select(modules, {0, 1});
        Click(dialog, "BtnOk");
    });
    Child<QWidget>("BtnDup")->metaObject()->invokeMethod(Child<QWidget>("BtnDup"), "click");
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(script.Unexpected.isEmpty());

    const Records rows = Db.Select("SELECT UserID, ModuleID, PermitID FROM SysTUserPermit ORDER BY UserID, ModuleID");
    std::vector<std::tuple<int, int, int>> stored;
    for (const Record& row : rows)
        stored.emplace_back(row["UserID"].AsInt(), row["ModuleID"].AsInt(), row["PermitID"].AsInt());
    EXPECT_THAT(stored, testing::ElementsAre(std::tuple(first, 1101, 2), std::tuple(first, 1102, 2),
                                             std::tuple(third, 1101, 2), std::tuple(third, 1102, 2)));
    // The users' grid is left on the last user chosen, whose rights it shows.
    EXPECT_EQ(Screen->Users()["UserID"].AsInt(), third);
    EXPECT_EQ(Screen->Permits().Count(), 2);

    // What the data module gives the signed-in user; no row is no right, and user 1 has every right.
    Module.State.UserID = first;
    EXPECT_EQ(Module.GetPermit(1102), 2);
    EXPECT_EQ(Module.GetPermit(5301), 0);
    Module.State.UserID = second;
    EXPECT_EQ(Module.GetPermit(1101), 0);
    Module.State.UserID = 1;
    EXPECT_EQ(Module.GetPermit(5301), 2);
}

TEST_P(SystemUsers, AGrantIsStoredForEveryUserChosenOrForNone)
{
    Open(2);
    AddUser("first", "a");
    const int second = AddUser("second", "b");
    auto* users = Child<Grid>("GridUser");
    // Ordered by login: admin, first, second. The second is removed elsewhere while the grant is chosen.
    for (int row : {1, 2})
        users->selectionModel()->select(users->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ModalScript script;
    script.Then("FormDialogSelectModule", [&](QWidget* dialog) {
        dialog->findChild<LookupBox*>("EditPermitID")->Choose(2);
        auto* modules = dialog->findChild<Grid*>("GridModule");
        modules->selectionModel()->select(modules->model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Db.Execute("DELETE FROM SysMUser WHERE UserID = :UserID", {{"UserID", second}});
        Click(dialog, "BtnOk");
        // Refused, the dialog stays with the choice, to be changed or left.
        EXPECT_TRUE(dialog->isVisible());
        Click(dialog, "BtnCancel");
    });
    Child<QWidget>("BtnDup")->metaObject()->invokeMethod(Child<QWidget>("BtnDup"), "click");
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysTUserPermit"), 0);
}

TEST_P(SystemUsers, ReadOnlyShowsUsersAndRightsButChangesNothing)
{
    Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (1, 1101, 1)");
    Open(1);
    EXPECT_EQ(Screen->Users().Count(), 1);
    EXPECT_EQ(Screen->Permits().Count(), 1);
    EXPECT_FALSE(Child<QWidget>("BtnDup")->isEnabled());
    EXPECT_THROW(Screen->Users().Edit(), Error);
    QTest::keyClicks(Child<QWidget>("EditPassword"), "x");
    EXPECT_FALSE(Screen->Users().IsEditing());
    EXPECT_EQ(Child<QLineEdit>("EditPassword")->text(), SystemUserFrame::Unchanged);
}

TEST_P(SystemUsers, AChangeThatTheDatabaseRefusesStaysOnTheScreenAfterSave)
{
    Open(2);
    // Logins are unique whatever their letter case.
    Screen->Users().Append();
    TypeInto("DBEUserLogin", "Admin");
    Screen->Permits().Append();
    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_THROW(Screen->AskSave(), Abort);
    // The user is refused once; the rights row, not yet typed into, waits with him.
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Screen->Users().IsEditing());
    EXPECT_TRUE(Screen->Permits().IsEditing());
    EXPECT_EQ(Screen->Users()["UserLogin"].AsString(), "Admin");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMUser").AsInt(), 1);

    // A right that is refused keeps the user unstored with it, and both stay on the screen.
    Screen->Users().Set("UserLogin", "teacher");
    Screen->Permits().Set("PermitID", 2);
    script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_THROW(Screen->AskSave(), Abort);
    EXPECT_EQ(Shown.size(), 2);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMUser").AsInt(), 1);
    EXPECT_TRUE(Screen->Users().IsEditing());

    // Mended, the next save goes through and lets the screen go.
    script.Then("FormDialogSaveData", Press("BtnOk"));
    Screen->Permits().Set("ModuleID", 5301);
    Screen->AskSave();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysTUserPermit WHERE ModuleID = 5301").AsInt(), 1);
    EXPECT_TRUE(script.IsDone());
}

class ChangePasswords : public SystemUsers {
protected:
    QString Change(const QString& first, const QString& second)
    {
        ChangePasswordFrame screen(Shell);
        screen.ShowFrame(0);
        Type(&screen, "EditPassword1", first);
        Type(&screen, "EditPassword2", second);
        screen.findChild<QAbstractButton*>("BtnChange")->click();
        return screen.findChild<QLabel*>("LabelMessage")->text();
    }
    QString Stored() { return Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 1").AsString(); }
};

TEST_P(ChangePasswords, StoreANewHashOnlyWhenBothBoxesAgreeAndTheUserIsThere)
{
    Db.Execute("UPDATE SysMUser SET UserPassword = 'unchanged', Version = '20240101000000' WHERE UserID = 1");
    EXPECT_EQ(Change("", ""), ChangePasswordFrame::Empty);
    EXPECT_EQ(Stored(), "unchanged");
    EXPECT_EQ(Change("sample", "Sample"), ChangePasswordFrame::Differ);
    EXPECT_EQ(Stored(), "unchanged");
    EXPECT_EQ(Change("sample", "sample"), ChangePasswordFrame::Changed);
    const QString hash = Stored();
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(PasswordMatches(hash, "sample"));
    // A user's own password is no edit of his record: the stamp stays.
    EXPECT_EQ(Db.Scalar("SELECT Version FROM SysMUser WHERE UserID = 1").AsString(), "20240101000000");
    EXPECT_EQ(SignIn("admin", "sample"), 1);

    // The signed-in user was deleted meanwhile: nothing is changed, and the screen says so.
    Module.State.UserID = 5;
    EXPECT_EQ(Change("other", "other"), ChangePasswordFrame::NoUser);
    EXPECT_EQ(Stored(), hash);
}

ON_BOTH_ENGINES(SystemUsers);
ON_BOTH_ENGINES(ChangePasswords);

} // namespace
} // namespace pelorin
