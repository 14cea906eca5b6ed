#include "academic/AssessSet.h"
#include "academic/PermitDialogs.h"
#include "academic/SelectCourse.h"
#include "analysis/PagesPreview.h"
#include "assessment/ScoreSet.h"
#include "core/Backup.h"
#include "core/BackupFrames.h"
#include "core/FormDialogFindUser.h"
#include "core/FormDialogSelectModule.h"
#include "core/FormLogin.h"
#include "core/frames/FindDialog.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/FolderHold.h"
#include "core/start/FormDialogDatabaseVersion.h"
#include "core/start/FormDialogFirstPassword.h"
#include "core/start/Restore.h"
#include "people/PersonPicker.h"
#include "people/RoomEducationFrame.h"
#include "platform/base/FolderLock.h"
#include "platform/chart/ChartEditor.h"
#include "platform/chart/ChartView.h"
#include "platform/pivot/PivotFilterDialog.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/TypedEntry.h"
#include "support/ModalScript.h"
#include "support/SchoolWindow.h"
#include "support/Typing.h"
#include "transfer/oldversion/Upgrade.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace pelorin {
namespace {

/// Every screen of the menus, opened in a shown window on a small invented school by a user with every right.
class TypedBoxes : public SchoolWindowTest {
protected:
    /// The boxes of a screen that take a code or a name and look it up: the lookup boxes that are typed into, and
    /// the free boxes that a code is typed into, which must take it as typed entries do.
    static std::vector<QLineEdit*> LookingUp(QWidget* screen)
    {
        std::vector<QLineEdit*> boxes;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            if (auto* lookup = dynamic_cast<LookupBox*>(box)) {
                // A list that is only chosen from takes no typing.
                if (!lookup->IsListOnly())
                    boxes.push_back(box);
                continue;
            }
            if (dynamic_cast<LineBox*>(box) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            const QString name = box->objectName();
            for (const char* stem : {"EditPerson", "EditSubject", "EditTeacher", "EditStudent", "EditCode"})
                if (name.startsWith(stem) || TypedEntry::Of(box)) {
                    boxes.push_back(box);
                    break;
                }
        }
        return boxes;
    }
};

// On every screen, each box that looks up what is typed into it: a text that names nothing, typed without Enter and
// followed by a click on the find button below the screen (which takes no focus, so the box keeps it): the box says
// that it names nothing, in Thai, once, and the search does not open; the text stays to be mended. A box found by
// its name that takes its code some other way fails here as well.
TEST_P(TypedBoxes, EveryBoxOfEveryScreenTakesItsTextBeforeACommand)
{
    auto* find = Window.findChild<QToolButton*>("BtnFind");
    ASSERT_TRUE(find);
    int tried = 0;
    // Whatever else comes (a question on leaving a screen) is refused, and counts only while a box is tried.
    ModalScript script;
    script.Whenever("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    const Catalogue& catalogue = MenuCatalogue();
    for (size_t menu = 0; menu < catalogue.size(); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items) {
                if (!item.Create || item.Type == MenuItem::Report)
                    continue;
                Window.OpenMenu(int(menu));
                Guard(&Window, [&] { Window.CurrentMenu()->Open(item); });
                QPointer<QWidget> screen = Window.CurrentMenu()->SubFrame();
                if (!screen)
                    continue;
                for (QLineEdit* box : LookingUp(screen)) {
                    const std::string where =
                        QString("%1 %2 %3").arg(item.Code).arg(item.Caption, box->objectName()).toStdString();
                    SCOPED_TRACE(where);
                    EXPECT_TRUE(TypedEntry::Of(box))
                        << "a box that looks up what is typed takes it as typed entries do";
                    Shown.clear();
                    script.Seen.clear();
                    script.Unexpected.clear();
                    TypeOver(box, "ฮฮฮ9999999");
                    QTest::mouseClick(find, Qt::LeftButton);
                    QCoreApplication::processEvents();
                    if (!screen)
                        break;
                    const int told = int(Shown.size() + script.Seen.size());
                    EXPECT_EQ(told, 1) << Shown.join("\n").toStdString();
                    for (const QString& shown : Shown)
                        EXPECT_TRUE(shown.contains(QRegularExpression("[ก-๛]"))) << shown.toStdString();
                    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
                    EXPECT_EQ(box->text(), "ฮฮฮ9999999");
                    // Escape puts back what the box showed, and lets the next box be tried.
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_Escape);
                    EXPECT_NE(box->text(), "ฮฮฮ9999999");
                    ++tried;
                }
                Guard(&Window, [&] { Window.OpenMenu(int(menu)); });
            }
    // The room bars, the subject boxes of the results and score screens, the teaching screens' codes at the least.
    EXPECT_GE(tried, 10);
}

/// Whether `button` is a part of one of Qt's widgets that make buttons of their own, below `root`. The holder's
/// class alone does not tell: the program's widgets that declare no class of their own (a lookup box) show as Qt's,
/// and a group box holds the program's buttons.
bool PartOfQtWidget(const QWidget* button, const QWidget* root)
{
    for (const QWidget* holder = button->parentWidget(); holder && holder != root; holder = holder->parentWidget())
        for (const char* widget : {"QTabBar", "QDialogButtonBox", "QCalendarWidget", "QFileDialog", "QMessageBox",
                                   "QToolBar", "QAbstractSpinBox", "QComboBox"})
            if (holder->inherits(widget))
                return true;
    return false;
}

/// The plain buttons under `root` that are not declared commands, by name: every push and tool button that is not
/// checkable and opens no menu, but the parts of Qt's own widgets (a tab bar's arrows, a calendar's). `looked` counts
/// the buttons looked at.
QStringList Undeclared(QWidget* root, int* looked = nullptr)
{
    QStringList found;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        const QString type = button->metaObject()->className();
        if (type != "QPushButton" && type != "QToolButton")
            continue;
        const auto* push = qobject_cast<QPushButton*>(button);
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (button->isCheckable() || (push && push->menu()) || (tool && tool->menu()))
            continue;
        if (PartOfQtWidget(button, root))
            continue;
        if (looked)
            ++*looked;
        if (!IsDeclaredCommand(button))
            found << (button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return found;
}

// Every button that the program makes for a command, on every screen and report frame and on the main window's bar
// below them, is declared one where it is made, so that it takes the typed text first.
TEST_P(TypedBoxes, EveryPlainButtonOfEveryScreenIsADeclaredCommand)
{
    int screens = 0;
    const Catalogue& catalogue = MenuCatalogue();
    for (size_t menu = 0; menu < catalogue.size(); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items) {
                if (!item.Create)
                    continue;
                Window.OpenMenu(int(menu));
                Guard(&Window, [&] { Window.CurrentMenu()->Open(item); });
                QWidget* screen = Window.CurrentMenu()->SubFrame();
                if (!screen)
                    continue;
                ++screens;
                EXPECT_TRUE(Undeclared(screen).isEmpty())
                    << item.Code << ": " << Undeclared(screen).join(", ").toStdString();
                Guard(&Window, [&] { Window.OpenMenu(int(menu)); });
            }
    EXPECT_GE(screens, 60);
    for (const char* bar : {"PanelBottom", "PanelTop"})
        EXPECT_TRUE(Undeclared(Window.findChild<QWidget*>(bar)).isEmpty())
            << bar << ": " << Undeclared(Window.findChild<QWidget*>(bar)).join(", ").toStdString();
}

// The same of every dialog of the program that has buttons, each opened over the window as its command opens it:
// the shared questions and notices, the searches, the pickers, the settings, the sign-in and the upgrade question.
TEST_P(TypedBoxes, EveryPlainButtonOfEveryDialogIsADeclaredCommand)
{
    QTemporaryDir folder;
    FolderLock lock(folder.path());
    LookupList none(std::vector<LookupItem>{{0, "-"}});
    ChartView chart;
    const PermitLists permits{none, none, none};
    std::unique_ptr<RestoredDatabase> restored;
    if (GetParam() == Engine::SQLite) {
        const QString archive = folder.filePath("backup.zip");
        BackUpDatabase(Database.Settings(), archive);
        restored = std::make_unique<RestoredDatabase>(archive, Database.Settings().Database);
    }
    using Make = std::function<QDialog*(QWidget*)>;
    const std::vector<std::pair<const char*, Make>> dialogs = {
        {"save question", [](QWidget* w) { return new FormDialogSaveData(w); }},
        {"confirmation", [](QWidget* w) { return new FormDialogConfirm(w, "ยืนยัน", "ทำต่อหรือไม่", "ทำต่อ"); }},
        {"not found", [](QWidget* w) { return new FormDialogDataNotFound(w); }},
        {"database error", [](QWidget* w) { return new FormDialogDBError(w); }},
        {"message",
         [](QWidget* w) {
             return new FormDialogMessage(w, {.Text = "ข้อความ", .Buttons = {"ใช่", "ไม่ใช่", "ยกเลิก"}});
         }},
        {"student search", [](QWidget* w) { return new PersonSearch(w); }},
        {"subject search", [](QWidget* w) { return new SubjectSearch(w); }},
        {"user search", [](QWidget* w) { return new FormDialogFindUser(w); }},
        {"database version", [](QWidget* w) { return new FormDialogDatabaseVersion(w); }},
        {"module choice", [](QWidget* w) { return new FormDialogSelectModule(w); }},
        {"first password", [](QWidget* w) { return new FormDialogFirstPassword(w); }},
        {"database settings", [this](QWidget* w) { return new FormDialogDBConfig(Module, w); }},
        {"server settings", [](QWidget* w) { return new FormDialogSQLConfig(w); }},
        {"sign-in", [this](QWidget* w) { return new FormLogin(Module, w); }},
        {"folder busy", [&](QWidget* w) { return new FormDialogFolderBusy(lock, folder.filePath("db.sqlite"), w); }},
        {"upgrade question",
         [&](QWidget* w) { return new FormDialogMigrate(Module, folder.filePath("PelorinDB.sqlite"), 23, w); }},
        {"plan choice", [](QWidget* w) { return new SelectCourse(w); }},
        {"assessment help", [](QWidget* w) { return new AssessSet(w); }},
        {"score help", [](QWidget* w) { return new ScoreSet(w); }},
        {"graduation values", [&](QWidget* w) { return new FormDialogPermit(permits, w); }},
        {"graduation run", [](QWidget* w) { return new FormDialogPermitProcess(w); }},
        {"person picker", [](QWidget* w) { return new PersonPicker(w); }},
        {"entrance picker", [](QWidget* w) { return new EducationPicker(EntranceColumn, w); }},
        {"pages preview", [](QWidget* w) { return new PagesPreview(Pages{}, w); }},
        {"chart editor", [&](QWidget* w) { return new ChartEditor(chart, w); }},
        {"pivot filter",
         [](QWidget* w) {
             return new PivotFilterDialog("ห้อง", {Value(1), Value(2)}, {}, w);
         }},
        {"restore question",
         [&](QWidget* w) -> QDialog* {
             return restored ? new FormDialogRestore(*restored, "backup.zip", Database.Settings().Database, w)
                             : nullptr;
         }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog(make(&Window));
        if (!dialog)
            continue;
        dialog->show();
        QApplication::processEvents();
        int looked = 0;
        const QStringList undeclared = Undeclared(dialog.get(), &looked);
        EXPECT_GT(looked, 0);
        EXPECT_TRUE(undeclared.isEmpty()) << undeclared.join(", ").toStdString();
        dialog->close();
    }
}

ON_BOTH_ENGINES(TypedBoxes);

} // namespace
} // namespace pelorin
