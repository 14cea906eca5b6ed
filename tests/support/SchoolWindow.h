#pragma once

#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Handling.h"
#include "school/School.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace pelorin {

/// The program's main window, shown and active, on a small invented school of 2568 in its first term, signed in as
/// user 1 with every right; the data module in the database's folder. Every error shown is kept in Shown. For the
/// tests of a module that links the catalogue.
class SchoolWindowTest : public DatabaseTest<Content::New> {
protected:
    SchoolWindowTest() : Module(Database.Folder())
    {
        InstallHandling(*qApp);
        WriteTestConfig(Database);
        MakeSchool(Db, {.Students = 12, .Year = 2568});
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2568;
        Module.State.TermID = 1;
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
        Window.resize(1366, 768);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    ~SchoolWindowTest() override { SetErrorPresenter(Previous); }

    /// Opens the menu item of this code and kind through its menu, as a click on it does; null when there is none.
    QWidget* OpenItem(int code, MenuItem::Kind kind)
    {
        const Catalogue& catalogue = MenuCatalogue();
        for (size_t menu = 0; menu < catalogue.size(); ++menu)
            for (const MenuGroup& group : catalogue[menu].Groups)
                for (const MenuItem& item : group.Items)
                    if (item.Code == code && item.Type == kind && item.Create) {
                        Window.OpenMenu(int(menu));
                        Guard(&Window, [&] { Window.CurrentMenu()->Open(item); });
                        return Window.CurrentMenu()->SubFrame();
                    }
        return nullptr;
    }

    QStringList Shown;
    ErrorPresenter Previous;
    DataModule Module;
    MainWindow Window{MenuCatalogue()};
};

} // namespace pelorin
