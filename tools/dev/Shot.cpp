#include "Commands.h"
#include "Dialogs.h"

#include "app/Catalogue.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "core/schema/Schema.h"
#include "platform/widgets/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <iostream>

namespace pelorin::dev {
namespace {

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

/// The menu that holds the item of `code`, or -1; a code of 1 to 5 is a menu itself, and 0 none.
int MenuOf(int code)
{
    const Catalogue& catalogue = MenuCatalogue();
    if (code == 0)
        return -1;
    if (code >= 1 && code <= int(catalogue.size()))
        return code - 1;
    for (int menu = 0; menu < int(catalogue.size()); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items)
                if (item.Code == code)
                    return menu;
    return -1;
}

} // namespace

SignInChoice TakeSignIn(QStringList& arguments)
{
    SignInChoice choice;
    if (const qsizetype at = arguments.indexOf("--user"); at >= 0 && at + 1 < arguments.size()) {
        choice.Login = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (const qsizetype at = arguments.indexOf("--password"); at >= 0 && at + 1 < arguments.size()) {
        choice.Password = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    return choice;
}

void SignInWith(const SignInChoice& choice)
{
    if (choice.Password)
        SignIn(choice.Login, *choice.Password);
    else
        SignInAs(choice.Login);
}

bool OpenFolder(const QString& folder, const SignInChoice& user, DataModule& dataModule, bool& failed,
                bool createMissing)
{
    SetErrorPresenter([&failed](QWidget*, const Error& error) {
        Say(error.Message());
        failed = true;
    });
    if (!QDir::setCurrent(folder)) {
        Say("no such folder: " + folder);
        return false;
    }
    dataModule.State.AppDir = QDir::currentPath();
    return Guard(nullptr, [&] {
        // As the program does at its start, a folder without its database gets a new one.
        if (createMissing)
            if (const ConnectionSettings target = dataModule.ReadConfig();
                !dataModule.State.ServerEngine && !QFileInfo::exists(target.Database))
                CreateDatabase(target);
        OpenDatabase();
        SignInWith(user);
    });
}

/// Opens the item of CODE through its menu, on the database of DIR's Config.ini, and saves the window as a
/// picture, at 800 by 600 or the --size given as WIDTHxHEIGHT, showing the --page given (from 0). Any failure shown on
/// the way makes it exit with 1. A CODE of 1 to 5 shows that menu alone, and 0 the window as it starts.
int Shot(const QStringList& arguments)
{
    QStringList rest = arguments;
    const SignInChoice user = TakeSignIn(rest);
    // --enter BOX=TEXT: types TEXT into the screen's box of that name and presses Enter, to choose a record; a spin
    // box of that name takes the number.
    QStringList entries;
    for (qsizetype at = rest.indexOf("--enter"); at >= 0 && at + 1 < rest.size(); at = rest.indexOf("--enter")) {
        entries << rest.at(at + 1);
        rest.remove(at, 2);
    }
    int page = 0;
    if (const qsizetype at = rest.indexOf("--page"); at >= 0 && at + 1 < rest.size()) {
        page = rest.at(at + 1).toInt();
        rest.remove(at, 2);
    }
    QSize size(800, 600);
    if (const qsizetype at = rest.indexOf("--size"); at >= 0 && at + 1 < rest.size()) {
        const QStringList sides = rest.at(at + 1).split('x');
        if (sides.size() == 2)
            size = QSize(sides[0].toInt(), sides[1].toInt());
        rest.remove(at, 2);
    }
    bool number = false;
    const int code = rest.size() == 3 ? rest[1].toInt(&number) : 0;
    if (!number)
        return 2;
    const QString picture = QFileInfo(rest[2]).absoluteFilePath();
    const int menu = MenuOf(code);
    if (menu < 0 && code != 0) {
        Say(QString("no menu item has the code %1").arg(code));
        return 1;
    }

    // Nobody is there to answer a dialog: what the program would show goes to standard error, and fails the shot.
    bool failed = false;
    DataModule dataModule;
    if (!OpenFolder(rest[0], user, dataModule, failed))
        return 1;

    // A dialog on the way (a code that finds nobody) is the answer, as in `report`: the shot ends with its text.
    DialogRefuser refused;
    const auto answered = [&] {
        if (refused.Texts.isEmpty())
            return false;
        Say(refused.Texts.join('\n'));
        return true;
    };
    MainWindow window(MenuCatalogue());
    window.resize(size);
    window.show();
    if (menu >= 0)
        Guard(&window, [&] { window.OpenMenu(menu); });
    if (MenuFrame* frame = window.CurrentMenu(); frame && code > 5) {
        const MenuItem* item = frame->Find(code);
        if (!item->Create) {
            Say(QString("the screen of %1 is not built").arg(code));
            failed = true;
        }
        Guard(&window, [&] { frame->Open(*item); });
        for (const QString& entry : entries) {
            // A spin box, such as a year, takes the number.
            if (auto* spin = window.findChild<QSpinBox*>(entry.section('=', 0, 0))) {
                spin->setValue(entry.section('=', 1).toInt());
                continue;
            }
            auto* box = window.findChild<QLineEdit*>(entry.section('=', 0, 0));
            if (!box) {
                Say("no box " + entry.section('=', 0, 0));
                failed = true;
                continue;
            }
            box->setText(entry.section('=', 1));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(box, &enter);
            if (answered())
                return 1;
        }
    }
    if (answered())
        return 1;
    // The page of a screen that shows its pages one at a time, as its page button would choose it.
    if (auto* button = window.findChild<QAbstractButton*>(QString("BtnTab%1").arg(page + 1)); button && page > 0)
        button->click();
    // A screen that lays its rows out anew for the width it is shown at asks for another round of events.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    if (!window.grab().toImage().save(picture)) {
        Say("cannot write " + picture);
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace pelorin::dev
