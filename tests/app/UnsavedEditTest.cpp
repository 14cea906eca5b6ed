// The question before a screen with unsaved edits is left: whatever goes back to the edit (กลับไปแก้ไข, Escape, the
// question's own close) keeps the screen, the edit in its box and the database as it was, whether the registrar was
// leaving the screen for another menu or closing the program.

#include "core/frames/SharedDialogs.h"
#include "support/ModalScript.h"
#include "support/SchoolWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using UnsavedEdit = SchoolWindowTest;

/// Types after what the box holds, key by key, as a user does.
void TypeAfter(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->end(false);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

TEST_P(UnsavedEdit, GoingBackFromTheQuestionKeepsTheScreenAndItsEdit)
{
    const struct {
        const char* Screen;
        int Code;
        const char* Box;
        const char* Field;
        const char* Stored;
    } screens[] = {
        // A person's record, posted whole; the school's, several data sets at once; a list row asked through the
        // rooms' and curricula's bars.
        {"students", 1101, "DBEFirstName", "FirstName", "SELECT FirstName FROM ComMPerson ORDER BY PersonID"},
        {"school", 4501, "SchoolName", "SchoolName", "SELECT SchoolName FROM ComMSchool"},
        {"subjects", 1201, "DBESubjectName", "SubjectName", "SELECT SubjectName FROM RegMSubject ORDER BY SubjectID"},
    };
    const struct {
        const char* Way;
        ModalScript::Act Act;
    } ways[] = {
        {"กลับไปแก้ไข, by the mouse",
         [](QWidget* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("BtnBack"), Qt::LeftButton); }},
        {"Escape", [](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape); }},
        {"the close", Press("BtnClose")},
    };
    const QString typed = u"แก้"_qs;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.Screen);
        QWidget* shown = OpenItem(screen.Code, MenuItem::Screen);
        ASSERT_NE(shown, nullptr);
        auto* box = shown->findChild<QLineEdit*>(screen.Box);
        ASSERT_NE(box, nullptr) << screen.Box;
        const QString before = box->text();
        const auto column = [&] {
            QStringList values;
            for (const Record& row : Db.Select(screen.Stored))
                values << row[screen.Field].AsString();
            return values;
        };
        const QStringList stored = column();
        ASSERT_FALSE(stored.isEmpty());
        TypeAfter(box, typed);
        ASSERT_EQ(box->text(), before + typed);
        for (const auto& way : ways) {
            SCOPED_TRACE(way.Way);
            // Leaving for the reports' menu, then closing the program.
            const std::function<void()> leaving[] = {
                [&] { Window.findChild<QPushButton*>("BtnMenu2")->click(); },
                [&] { Window.close(); },
            };
            for (const auto& leave : leaving) {
                ModalScript script;
                script.Then("FormDialogSaveData", way.Act);
                leave();
                EXPECT_TRUE(script.IsDone());
                EXPECT_THAT(script.Unexpected, testing::IsEmpty());
                EXPECT_TRUE(Window.isVisible());
                ASSERT_NE(Window.CurrentMenu(), nullptr);
                EXPECT_EQ(Window.CurrentMenu()->SubFrame(), shown);
                EXPECT_FALSE(Window.findChild<QPushButton*>("BtnMenu2")->isChecked());
                EXPECT_EQ(box->text(), before + typed);
                EXPECT_EQ(column(), stored);
            }
        }
        // ไม่จัดเก็บ lets the edit go, and the reports' menu opens.
        ModalScript script;
        script.Then("FormDialogSaveData", Press("BtnCancel"));
        Window.findChild<QPushButton*>("BtnMenu2")->click();
        EXPECT_TRUE(script.IsDone());
        EXPECT_TRUE(Window.findChild<QPushButton*>("BtnMenu2")->isChecked());
        EXPECT_EQ(column(), stored);
    }
    EXPECT_THAT(Shown, testing::IsEmpty());
}

ON_BOTH_ENGINES(UnsavedEdit);

} // namespace
} // namespace pelorin
