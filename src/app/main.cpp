#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/StartUp.h"
#include "core/frames/MainWindow.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Guard.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pelorin::MainWindow::SystemName);
    QApplication::setFont(QFont("Loma", 10));
    // What a screen's own buttons and boxes refuse is shown as the window's commands show it: a refused post in the
    // database error dialog.
    pelorin::SetErrorPresenter(
        [](QWidget* context, const pelorin::Error& error) { pelorin::PresentError(error, context); });
    pelorin::DataModule dataModule;
    if (pelorin::RunStartUp(dataModule) == pelorin::StartUpEnd::EndedByUser)
        return 0;
    pelorin::MainWindow window(pelorin::MenuCatalogue());
    window.show();
    return QApplication::exec();
}
