#include "Commands.h"

#include "app/Catalogue.h"
#include "app/StartUp.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/Transfer.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <iostream>

namespace pelorin::dev {
namespace {

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

/// A transfer that the command runs: its screen's menu code, what its sources are, and what the screen is told of
/// them before --set, if anything. The screen starts its run with the button BtnTransfer and names its
/// TransferRunner "TransferRunner", so that the command can wait for the run and ask how it ended.
struct TransferKind {
    const char* Name;
    int Code;
    /// What SOURCE is; null for a transfer that takes none.
    const char* Sources;
    void (*Point)(QWidget& screen, const QStringList& sources) = nullptr;
    /// The button that starts the run once the controls are set; BtnTransfer when none is given.
    QAbstractButton* (*Button)(QWidget& screen) = nullptr;
    /// For a transfer of several files at once: the files of a SOURCE folder that it takes, in the order of their
    /// names.
    const char* FilesOfFolder = nullptr;
};

/// A folder is a server's database, named by its Config.ini; a file is a file.
void PointOldVersion(QWidget& screen, const QStringList& sources)
{
    const bool server = QFileInfo(sources.front()).isDir();
    if (auto* choice = screen.findChild<QRadioButton*>(server ? "EditSQL" : "EditAccess"))
        choice->setChecked(true);
}

/// The export screen starts each kind with the button of its page: the one on the page that the kind shows.
QAbstractButton* ButtonOfPage(QWidget& screen)
{
    auto* pages = screen.findChild<QStackedWidget*>("PageControl");
    QWidget* page = pages ? pages->currentWidget() : nullptr;
    for (QAbstractButton* button : page ? page->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
        if (button->objectName().startsWith("Btn"))
            return button;
    return nullptr;
}

const TransferKind Kinds[] = {
    {"oldversion", 5201, "an .mdb, .accdb or .sqlite file, or a folder whose Config.ini names a server",
     PointOldVersion},
    {"gpa-import", 5203, "the GPA program's database, an .mde or .mdb file"},
    // The persons of the year and kind that --set chooses go to the web service named in the school's settings.
    {"upload", 5209, nullptr},
    // The school-MIS files, all in one folder, in one run of the mode that --set chooses (EditStudent and the like).
    {"mis", 5204, "one or more .csv files of the school-MIS system, or a folder of them", nullptr, nullptr, "*.csv"},
    // The workbook of the kind that --set chooses (EditStudent=1, EditONet=1, ...) and EditYear.
    {"xls", 5202, "an .xls workbook of the kind that --set chooses"},
    // The kind, year, classes and dates that --set chooses go to SOURCE: the folder of the GPA program's files and
    // the private-education office's workbooks, or the file of the others.
    {"gpa-export", 5208, "the folder or file to write", nullptr, ButtonOfPage},
};

/// Answers the dialogs of a run as the command line says: a file dialog with the next source, the server dialog with
/// the server of a source folder's Config.ini. Any other dialog is closed unanswered, its texts kept: nobody waits
/// on it.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(QStringList sources) : Sources_(std::move(sources)) { qApp->installEventFilter(this); }
    ~DialogAnswerer() override { qApp->removeEventFilter(this); }

    QStringList Refused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        // Answered once its event loop runs: a dialog closed while it is being shown would wait on.
        QTimer::singleShot(0, dialog, [this, dialog] { Answer(dialog); });
        return false;
    }

private:
    QString NextSource() { return Used_ < Sources_.size() ? Sources_[Used_++] : QString(); }

    /// A dialog still open once answered did not take the answer (a file dialog given a folder opens it instead): it
    /// is closed, so that the run does not wait on it.
    void Answer(QDialog* dialog)
    {
        Reply(dialog);
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (!dialog->isVisible())
                return;
            Refused << "the dialog did not take the answer: " + dialog->windowTitle();
            dialog->reject();
        });
    }

    void Reply(QDialog* dialog)
    {
        if (auto* files = qobject_cast<QFileDialog*>(dialog);
            files && files->fileMode() == QFileDialog::ExistingFiles) {
            // A dialog that takes several files takes every source left, as names typed between quotes.
            QStringList names;
            for (QString source = NextSource(); !source.isEmpty(); source = NextSource()) {
                files->setDirectory(QFileInfo(source).path());
                names << '"' + QFileInfo(source).fileName() + '"';
            }
            if (names.isEmpty()) {
                Refused << "a file dialog asked for more sources than were given";
                return files->reject();
            }
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(names.join(' '));
            return static_cast<QDialog*>(files)->accept();
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog); files && files->fileMode() == QFileDialog::Directory) {
            // The folder dialog takes the folder as a user types its path.
            const QString source = NextSource();
            if (!QFileInfo(source).isDir()) {
                Refused << "the folder dialog needs a folder that exists: " + source;
                return files->reject();
            }
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(QFileInfo(source).absoluteFilePath());
            return static_cast<QDialog*>(files)->accept();
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            const QString source = NextSource();
            if (source.isEmpty()) {
                Refused << "a file dialog asked for more sources than were given";
                return files->reject();
            }
            const QString path = QFileInfo(source).absoluteFilePath();
            files->setDirectory(QFileInfo(path).path());
            files->selectFile(path);
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(QFileInfo(path).fileName());
            return static_cast<QDialog*>(files)->accept();
        }
        if (dialog->objectName() == "FormDialogSQLConfig") {
            const QString source = NextSource();
            if (!QFileInfo(source).isDir()) {
                Refused << "the server dialog needs a folder whose Config.ini names the server: " + source;
                return dialog->reject();
            }
            const DatabaseConfig config = ReadConfig(source);
            const std::pair<const char*, QString> boxes[] = {{"EditMSServerName", config.DatabaseServer},
                                                             {"EditMSDatabaseName", config.DatabaseName},
                                                             {"EditMSLogin", config.UserID},
                                                             {"EditMSPassword", config.Password}};
            for (const auto& [box, text] : boxes)
                if (auto* edit = dialog->findChild<QLineEdit*>(box))
                    edit->setText(text);
            return dialog->accept();
        }
        QStringList lines;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                lines << label->text();
        Refused << (lines.isEmpty() ? dialog->windowTitle() : lines.join(' '));
        dialog->reject();
    }

    QStringList Sources_;
    qsizetype Used_ = 0;
};

/// Sets a control of the screen as a user would: 1 or 0 for a check box or radio button, the text of an item for a
/// list, the text for a box, the number for a spin box.
void SetControl(QWidget& screen, const QString& name, const QString& value)
{
    QWidget* control = screen.findChild<QWidget*>(name);
    if (!control)
        throw Error("the screen has no control " + name);
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable()) {
        if (value != "0" && value != "1")
            throw Error(QString("%1 takes 1 or 0, not %2").arg(name, value));
        button->setChecked(value == "1");
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        const int index = list->findText(value);
        if (index < 0)
            throw Error(QString("%1 has no item %2").arg(name, value));
        list->setCurrentIndex(index);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(value);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        bool number = false;
        const int set = value.toInt(&number);
        if (!number || set < spin->minimum() || set > spin->maximum())
            throw Error(QString("%1 takes a number from %2 to %3, not %4")
                            .arg(name)
                            .arg(spin->minimum())
                            .arg(spin->maximum())
                            .arg(value));
        spin->setValue(set);
    } else {
        throw Error(name + " is no control that --set can set");
    }
}

TransferRunner* RunnerOf(QWidget& screen)
{
    for (QObject* child : screen.findChildren<QObject*>("TransferRunner"))
        if (auto* runner = dynamic_cast<TransferRunner*>(child))
            return runner;
    return nullptr;
}

int Usage()
{
    Say("usage: pelorin-dev transfer DIR KIND [SOURCE...] [--set Control=value]... [--user LOGIN] "
        "[--password PASSWORD] [--shot OUT.png]");
    Say("the kinds:");
    for (const TransferKind& kind : Kinds)
        Say(QString("  %1 (%2), SOURCE %3").arg(kind.Name).arg(kind.Code).arg(kind.Sources ? kind.Sources : "none"));
    return 2;
}

/// The sources as the screen takes them: a folder, for a kind that takes the files of one, stands for those files.
std::optional<QStringList> SourcesOf(const TransferKind& kind, const QStringList& given)
{
    QStringList sources;
    for (const QString& source : given) {
        const QFileInfo info(source);
        if (!kind.FilesOfFolder || !info.isDir()) {
            sources << info.absoluteFilePath();
            continue;
        }
        const QFileInfoList files = QDir(source).entryInfoList({kind.FilesOfFolder}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            Say(QString("the folder %1 holds no file %2").arg(source, kind.FilesOfFolder));
            return std::nullopt;
        }
        for (const QFileInfo& file : files)
            sources << file.absoluteFilePath();
    }
    return sources;
}

} // namespace

/// Opens the screen of a transfer through its menu on the database of DIR, sets its controls as --set says, presses
/// its start button and answers its dialogs with the sources given, as a user would. Prints the run's log and its
/// last status, and ends with 1 when the run failed or a dialog stood in the way. --shot saves the window at the end.
int Transfer(const QStringList& arguments)
{
    std::vector<std::pair<QString, QString>> settings;
    QStringList rest = arguments;
    const SignInChoice user = TakeSignIn(rest);
    QStringList positional;
    QString shot;
    for (qsizetype at = 0; at < rest.size(); ++at) {
        if (rest[at] == "--set" && at + 1 < rest.size()) {
            const QString setting = rest[++at];
            const qsizetype equals = setting.indexOf('=');
            if (equals < 0)
                return Usage();
            settings.emplace_back(setting.left(equals), setting.mid(equals + 1));
        } else if (rest[at] == "--shot" && at + 1 < rest.size()) {
            shot = QFileInfo(rest[++at]).absoluteFilePath();
        } else if (rest[at].startsWith("--")) {
            Say("no such option: " + rest[at]);
            return Usage();
        } else {
            positional << rest[at];
        }
    }
    if (positional.size() < 2)
        return Usage();
    const TransferKind* kind = nullptr;
    for (const TransferKind& candidate : Kinds)
        if (positional[1] == candidate.Name)
            kind = &candidate;
    if (!kind) {
        Say("no such kind of transfer: " + positional[1]);
        return Usage();
    }
    if ((kind->Sources != nullptr) != (positional.size() > 2)) {
        Say(kind->Sources ? QString("%1 takes SOURCE: %2").arg(kind->Name, kind->Sources)
                          : QString("%1 takes no SOURCE").arg(kind->Name));
        return 2;
    }
    const std::optional<QStringList> sources = SourcesOf(*kind, positional.mid(2));
    if (!sources)
        return 2;

    bool failed = false;
    DataModule dataModule;
    if (!OpenFolder(positional[0], user, dataModule, failed, true))
        return 1;
    TransferRunner::SetPauseScale(0);

    MainWindow window(MenuCatalogue());
    window.resize(800, 600);
    window.show();
    Frame* screen = nullptr;
    Guard(&window, [&] {
        window.OpenMenu(kind->Code / 1000 - 1);
        MenuFrame* menu = window.CurrentMenu();
        const MenuItem* item = menu ? menu->Find(kind->Code) : nullptr;
        if (!item || !item->Create)
            throw Error(QString("the screen of %1 is not built").arg(kind->Code));
        menu->Open(*item);
        screen = menu->SubFrame();
    });
    if (!screen)
        return 1;
    DialogAnswerer answerer(*sources);
    TransferRunner* runner = RunnerOf(*screen);
    if (!runner) {
        Say("the screen has no transfer to run");
        return 1;
    }
    if (!Guard(screen, [&] {
            if (kind->Point)
                kind->Point(*screen, *sources);
            for (const auto& [name, value] : settings)
                SetControl(*screen, name, value);
        }))
        return 1;
    QAbstractButton* start = kind->Button ? kind->Button(*screen) : screen->findChild<QAbstractButton*>("BtnTransfer");
    if (!start) {
        Say("the screen has no button that starts its transfer");
        return 1;
    }
    if (!start->isEnabled()) {
        Say("the button that starts the transfer is off: the user may only look at this screen");
        return 1;
    }
    start->click();
    runner->Wait();
    QApplication::processEvents();
    for (const QString& line : runner->Progress().Lines())
        std::cout << line.toStdString() << '\n';
    const auto* status = screen->findChild<QLabel*>("LabelStatus");
    std::cout << (status ? status->text() : runner->Progress().Status()).toStdString() << '\n';
    for (const QString& text : answerer.Refused)
        Say(text);
    if (!shot.isEmpty() && !window.grab().toImage().save(shot)) {
        Say("cannot write " + shot);
        failed = true;
    }
    return failed || !answerer.Refused.isEmpty() || !runner->Failure().isEmpty() ? 1 : 0;
}

} // namespace pelorin::dev
