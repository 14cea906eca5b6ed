// pelorin-dev: the developers' own tool. It runs the program's real code without a display.

#include "Commands.h"

#include "platform/base/Error.h"
#include "platform/widgets/DialogTexts.h"
#include "platform/widgets/Handling.h"
#include "platform/widgets/Look.h"
#include "school/command/SchoolCommand.h"

#include <QApplication>
#include <iostream>

namespace {

// One row of the tool's command table. The name is matched exactly and with its case, while
// Arguments is text for the usage listing alone: nothing here parses it, so a changed option has
// to be edited in both the command and its row.
struct Command {
    const char* Name;
    const char* Arguments;
    // Gets the words after the command's name, so for `bench DIR --mis` index 0 holds DIR. The
    // result becomes the process's exit status.
    int (*Run)(const QStringList& arguments);
};

const Command Commands[] = {
    {"school", "DIR --students N [--longest]", pelorin::SchoolCommand},
    {"modules", "", pelorin::dev::Modules},
    {"shot", "DIR CODE OUT.png [--user LOGIN] [--password PASSWORD] [--enter BOX=TEXT]... [--page N] [--size WxH]",
     pelorin::dev::Shot},
    {"report", "DIR ID [--set Control=value]... (--pdf OUT | --text | --check [--pdf OUT])", pelorin::dev::Report},
    {"bench",
     "DIR [--print | --import OLD | --import-gpa GPA | --workbook [N] | --results-workbook [N] | --mis [ROWS] | "
     "--mis-students [LINES] | --only "
     "PATTERN]",
     pelorin::dev::Bench},
    {"transfer", "DIR KIND [SOURCE...] [--set Control=value]... [--user LOGIN] [--password PASSWORD] [--shot OUT.png]",
     pelorin::dev::Transfer},
};

int Usage()
{
    std::cerr << "usage:\n";
    for (const Command& command : Commands)
        std::cerr << "  pelorin-dev " << command.Name << ' ' << command.Arguments << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, since Qt picks its platform plugin there. A
    // value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    pelorin::ApplyLook(application);
    pelorin::InstallHandling(application);
    // The try ends before a command runs, so a command turns its own Errors into a status, as
    // BenchMis does.
    try {
        pelorin::InstallDialogTexts(application);
    } catch (const pelorin::Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage();
    const QString name = arguments.takeFirst();
    for (const Command& command : Commands)
        if (name == command.Name)
            return command.Run(arguments);
    return Usage();
}
