#include "app/Catalogue.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"

#include <QApplication>
#include <QFont>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(pelorin::MainWindow::SystemName);
    QApplication::setFont(QFont("Loma", 10));
    pelorin::DataModule dataModule;
    try {
        pelorin::OpenDatabase();
    } catch (const pelorin::Error& error) {
        std::cerr << error.Message().toStdString() << '\n';
        return 1;
    }
    pelorin::MainWindow window(pelorin::MenuCatalogue());
    window.show();
    return QApplication::exec();
}
