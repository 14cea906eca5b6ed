#include "app/Catalogue.h"
#include "core/Transfer.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "support/ModalScript.h"
#include "support/SignedIn.h"
#include "transfer/oldversion/OldVersionImportFrame.h"

#include <QToolButton>

namespace pelorin {
namespace {

// The program's window with the import of an older database (5201) open in the system menu.
class ImportWindow : public SignedInTest<Content::New> {
protected:
    ImportWindow() : SignedInTest(1) {}
};

// While the import runs, neither another menu item nor the closing of the program takes the screen away.
TEST_P(ImportWindow, StaysOpenUntilTheImportHasEnded)
{
    TestDatabase old(Engine::SQLite, Content::New);
    MainWindow window(MenuCatalogue());
    window.show();
    window.OpenMenu(4);
    window.CurrentMenu()->Open(*window.CurrentMenu()->Find(OldVersionImportFrame::ModuleCode));
    auto* screen = dynamic_cast<OldVersionImportFrame*>(window.CurrentMenu()->SubFrame());
    ASSERT_TRUE(screen);

    // The steps pause a little, so that the run is still going when the window is closed.
    TransferRunner::SetPauseScale(0.05);
    ModalScript script;
    script.Then("OpenDialogDB", [&](QWidget* dialog) {
        ChooseFile(dialog, old.Settings().Database);
        static_cast<QDialog*>(dialog)->accept();
    });
    screen->findChild<QToolButton*>("BtnTransfer")->click();
    ASSERT_TRUE(TransferRunner::AnyRunning());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.CurrentMenu()->SubFrame(), screen);
    EXPECT_EQ(Shown, QStringList{TransferRunner::StillRunning});

    screen->Runner().Wait();
    TransferRunner::SetPauseScale(0);
    EXPECT_TRUE(window.close());
}

ON_BOTH_ENGINES(ImportWindow);

} // namespace
} // namespace pelorin
