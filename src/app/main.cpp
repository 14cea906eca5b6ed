/*
 * Starts the Qt application, runs the start-up on the data module, then shows the main window over
 * the menu catalogue until the event loop ends; if the user ends the start-up, no window is made
 * and the exit code is 0.
 */
#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/SharedDialogs.h"
#include "core/start/StartUp.h"
#include "platform/widgets/DialogTexts.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Handling.h"
#include "platform/widgets/Look.h"
#include "transfer/oldversion/Upgrade.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pelorin::MainWindow::SystemName);
    pelorin::ApplyLook(application);
    pelorin::InstallHandling(application);
    pelorin::InstallMessages();
    // Without its Thai the program still runs: the stock dialogs then speak English.
    pelorin::Guard(nullptr, [&] { pelorin::InstallDialogTexts(application); });
    // Declared before the window, and so destroyed after it.
    pelorin::DataModule dataModule;
    // Set before RunStartUp, so that the upgrade offer is in place while the start-up runs.
    pelorin::SetDatabaseUpgrade(pelorin::OfferDatabaseUpgrade);
    if (pelorin::RunStartUp(dataModule) == pelorin::StartUpEnd::EndedByUser)
        return 0;
    pelorin::MainWindow window(pelorin::MenuCatalogue());
    window.RestorePlace();
    window.show();
    return QApplication::exec();
}
