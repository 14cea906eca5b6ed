/*
 * Opens the lookup screens and the school record of the basic-data menu through a real main window
 * and checks what they hold on a new database. Each test connects its own DataModule and sets user
 * 1 before it builds the window, goes through OpenMenu(3) and the current menu's Open, and takes
 * the resulting screen from SubFrame().
 */
#include "app/Catalogue.h"
#include "basic/SchoolFrame.h"
#include "core/DataModule.h"
#include "core/frames/LookupEditor.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Guard.h"
#include "support/TestDatabase.h"

#include <QPushButton>

namespace pelorin {
namespace {

using LookupTablesOfANewDatabase = DatabaseTest<Content::New>;

// Every editor of the basic-data menu opens its table, with the columns it shows, on a new database.
TEST_P(LookupTablesOfANewDatabase, EveryEditorOpensItsTable)
{
    DataModule module;
    module.Db().Open(Database.Settings());
    module.State.UserID = 1;
    std::vector<QString> shown;
    const ErrorPresenter previous =
        SetErrorPresenter([&](QWidget*, const Error& failure) { shown.push_back(failure.Message()); });
    MainWindow window(MenuCatalogue());
    window.findChild<QPushButton*>("BtnMenu4")->click();
    const Menu& basic = MenuCatalogue().at(3);
    int opened = 0;
    for (const MenuGroup& group : basic.Groups)
        for (const MenuItem& item : group.Items) {
            // The school record is a screen of its own.
            if (!item.Create || item.Code == 4501)
                continue;
            window.OpenMenu(3);
            window.CurrentMenu()->Open(item);
            auto* editor = dynamic_cast<LookupEditor*>(window.CurrentMenu()->SubFrame());
            ASSERT_NE(editor, nullptr) << item.Caption.toStdString();
            EXPECT_TRUE(editor->IsShowing());
            for (const char* field : {"Version", "UserID", "ActiveStatus"})
                EXPECT_TRUE(editor->Data().HasField(field)) << item.Caption.toStdString() << ' ' << field;
            ++opened;
        }
    // An exact count, so that an item skipped for want of a Create function fails the test instead
    // of passing unnoticed; adding or removing an editor changes this number.
    EXPECT_EQ(opened, 37);
    // The streamed text is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    SetErrorPresenter(previous);
}

TEST_P(LookupTablesOfANewDatabase, ClassesAndRoomsLeaveOutTheReservedRowZero)
{
    DataModule module;
    module.Db().Open(Database.Settings());
    module.State.UserID = 1;
    MainWindow window(MenuCatalogue());
    struct Case {
        int Code;
        int Rows;
    };
    // Classes 1 to 15, old classes 1 to 15, rooms 1 to 20.
    for (const Case c : {Case{4205, 15}, Case{4214, 15}, Case{4203, 20}}) {
        window.OpenMenu(3);
        window.CurrentMenu()->Open(*window.CurrentMenu()->Find(c.Code));
        // The cast is unchecked: it relies on these three codes opening lookup editors, which the
        // test above checks item by item.
        DataSet& rows = static_cast<LookupEditor*>(window.CurrentMenu()->SubFrame())->Data();
        EXPECT_EQ(rows.Count(), c.Rows) << c.Code;
        // The first field is taken by position, as the tables differ in their names. With row zero
        // listed, code 4205 would give 16 rows, beginning at 0.
        EXPECT_EQ(rows.ValueAt(0, rows.FieldNames().front()), 1) << c.Code;
    }
}

TEST_P(LookupTablesOfANewDatabase, TheSchoolRecordOpensThroughItsItem)
{
    DataModule module;
    module.Db().Open(Database.Settings());
    module.State.UserID = 1;
    MainWindow window(MenuCatalogue());
    window.OpenMenu(3);
    window.CurrentMenu()->Open(*window.CurrentMenu()->Find(4501));
    auto* school = dynamic_cast<SchoolFrame*>(window.CurrentMenu()->SubFrame());
    ASSERT_NE(school, nullptr);
    EXPECT_TRUE(school->IsShowing());
    EXPECT_EQ(school->School().Count(), 1);
}

ON_BOTH_ENGINES(LookupTablesOfANewDatabase);

} // namespace
} // namespace pelorin
