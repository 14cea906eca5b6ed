// The screens as the hand drives them, through the program's own window: a year typed key by key, a code that names
// nobody left for another box, F5 and the find buttons with a code typed and not yet looked up, and a dialog closed
// by its title bar while one of its boxes holds a name of nothing.

#include "platform/widgets/LookupBox.h"
#include "support/ModalScript.h"
#include "support/SchoolWindow.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace pelorin {
namespace {

class KeysAndPresses : public SchoolWindowTest {
protected:
    QWidget* Open(int code, MenuItem::Kind kind = MenuItem::Screen)
    {
        QWidget* screen = OpenItem(code, kind);
        EXPECT_TRUE(screen) << code;
        return screen;
    }

    template <typename Widget>
    static Widget* Child(QWidget* screen, const char* name)
    {
        auto* found = screen ? screen->findChild<Widget*>(name) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }

    /// Presses a key as the window system gives it, so that the main window sees it before any control.
    void PressKey(Qt::Key key) { QTest::keyClick(Window.windowHandle(), key); }

    /// A notice closed hands the activation back to the window at no set time: the window takes it back, and with it
    /// the focus where it was.
    void Reactivate()
    {
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    static bool HasFocus(const QWidget* box)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    }

    /// A subject of the school's year in the curriculum that the subject screens open on, and its name.
    std::pair<QString, QString> Subject()
    {
        const Record row = Db.First("SELECT SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = 2568 AND "
                                    "CurriculumID = (SELECT MIN(CurriculumID) FROM RegBCurriculum WHERE "
                                    "ActiveStatus = 1) ORDER BY SubjectCode");
        EXPECT_FALSE(row.IsBlank());
        return {row["SubjectCode"].AsString(), row["SubjectName"].AsString()};
    }

    /// The codes and first names of two students placed in a room of the school's year.
    std::vector<std::pair<QString, QString>> Students()
    {
        std::vector<std::pair<QString, QString>> students;
        for (const Record& row : Db.Select("SELECT ComMPerson.PersonCode, ComMPerson.FirstName FROM ComMPerson INNER "
                                           "JOIN RegTClassRoom ON RegTClassRoom.PersonID = ComMPerson.PersonID WHERE "
                                           "RegTClassRoom.AcademicYear = 2568 AND ComMPerson.PersonTypeID = 0 "
                                           "ORDER BY ComMPerson.PersonCode"))
            if (students.size() < 2)
                students.emplace_back(row["PersonCode"].AsString(), row["FirstName"].AsString());
        EXPECT_EQ(students.size(), 2u);
        return students;
    }

    /// The results by student, showing the first of Students(), found by its code typed and Enter.
    QWidget* OpenResultsOf(const std::pair<QString, QString>& student)
    {
        QWidget* screen = Open(1302);
        if (auto* person = Child<QLineEdit>(screen, "EditPerson")) {
            TypeOver(person, student.first);
            QTest::keyClick(person, Qt::Key_Return);
        }
        return screen;
    }

    ModalScript Script;
};

// On the results and the registration by subject, the year typed again key by key, over the year shown, and given by
// Enter: the box says 2568, and the subject found stays found. Each digit shown as a year of its own set the box again
// and moved the caret, so that 2568 became 2685 and the subject was lost.
TEST_P(KeysAndPresses, AYearTypedKeyByKeyIsTheYearTyped)
{
    const auto [code, name] = Subject();
    Script.Whenever("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    for (const int item : {1303, 1206}) {
        SCOPED_TRACE(item);
        QWidget* screen = Open(item);
        auto* year = Child<QSpinBox>(screen, "EditYear");
        auto* subject = Child<QLineEdit>(screen, "EditSubject");
        auto* shown = Child<QLabel>(screen, "LabelSubjectName");
        if (!year || !subject || !shown)
            continue;
        TypeOver(subject, code);
        QTest::keyClick(subject, Qt::Key_Return);
        ASSERT_EQ(shown->text(), name);

        year->setFocus(Qt::MouseFocusReason);
        year->selectAll();
        QTest::keyClicks(year, "2568");
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_EQ(year->value(), 2568);
        EXPECT_EQ(subject->text(), code);
        EXPECT_EQ(shown->text(), name);
        EXPECT_TRUE(Script.Seen.isEmpty()) << Script.Seen.join(", ").toStdString();
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
    }
}

// On the registration by subject, a code of nobody typed and the year box clicked, to put the year right first: one
// notice, and the focus stays in the year box, clicked again or not; the subject's name is gone. F5 refuses the code
// (a notice again, no search), and Escape in the box brings the subject found before back.
TEST_P(KeysAndPresses, ACodeOfNobodyIsSaidOnceAndTheFocusGoesWhereTheUserClicked)
{
    const auto [code, name] = Subject();
    Script.Whenever("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    QWidget* screen = Open(1206);
    auto* year = Child<QSpinBox>(screen, "EditYear");
    auto* subject = Child<QLineEdit>(screen, "EditSubject");
    auto* shown = Child<QLabel>(screen, "LabelSubjectName");
    ASSERT_TRUE(year && subject && shown);
    TypeOver(subject, code);
    QTest::keyClick(subject, Qt::Key_Return);
    ASSERT_EQ(shown->text(), name);

    TypeOver(subject, "ฮ99999");
    QTest::mouseClick(year, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Script.Seen.isEmpty(); }));
    EXPECT_EQ(Script.Seen, QStringList{"FormDialogDataNotFound"});
    Reactivate();
    EXPECT_TRUE(HasFocus(year));
    EXPECT_EQ(shown->text(), "");
    for (QWidget* clicked : std::initializer_list<QWidget*>{year, subject, year}) {
        QTest::mouseClick(clicked, Qt::LeftButton);
        QTest::qWait(50);
        Reactivate();
    }
    EXPECT_EQ(Script.Seen, QStringList{"FormDialogDataNotFound"});
    EXPECT_TRUE(HasFocus(year));

    PressKey(Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Script.Seen.size() >= 2; }));
    EXPECT_EQ(Script.Seen.size(), 2);
    EXPECT_EQ(Script.Seen.back(), "FormDialogDataNotFound") << "no search opens on a code of nobody";
    QApplication::processEvents();
    Reactivate();
    EXPECT_TRUE(HasFocus(subject)) << "a command refused sends the focus back to mend the code";
    QTest::keyClick(subject, Qt::Key_Escape);
    EXPECT_EQ(subject->text(), code);
    EXPECT_EQ(shown->text(), name);
    EXPECT_EQ(Script.Seen.size(), 2);
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();
}

// On the record book's frame, a student's code typed and not looked up: F5 takes it, as any command does, and the
// student's name shows; a code of nobody is said so.
TEST_P(KeysAndPresses, F5OnAReportFrameTakesTheTypedCode)
{
    const auto students = Students();
    ASSERT_EQ(students.size(), 2u);
    Script.Whenever("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    QWidget* frame = Open(2401, MenuItem::Report);
    auto* person = Child<QLineEdit>(frame, "EditPerson");
    auto* name = Child<QLabel>(frame, "LabelPersonName");
    ASSERT_TRUE(person && name);
    TypeOver(person, students[0].first);
    PressKey(Qt::Key_F5);
    EXPECT_THAT(name->text().toStdString(), testing::HasSubstr(students[0].second.toStdString()));
    EXPECT_TRUE(Script.Seen.isEmpty());

    TypeOver(person, "ฮ99999");
    PressKey(Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Script.Seen.isEmpty(); }));
    EXPECT_EQ(Script.Seen, QStringList{"FormDialogDataNotFound"});
    EXPECT_EQ(name->text(), "");
}

// On the results by student, with one student shown: another's code typed and F5 pressed takes that code and opens
// the search on it; the search button beside the box opens it on the code typed, and left without a choice leaves
// the box showing the student whose results the screen shows.
TEST_P(KeysAndPresses, TheFindsOfTheResultsByStudentStartFromTheTypedCode)
{
    const auto students = Students();
    ASSERT_EQ(students.size(), 2u);
    QWidget* screen = OpenResultsOf(students[0]);
    auto* person = Child<QLineEdit>(screen, "EditPerson");
    auto* name = Child<QLabel>(screen, "LabelPersonName");
    auto* find = Child<QPushButton>(screen, "BtnFind");
    ASSERT_TRUE(person && name && find);
    ASSERT_THAT(name->text().toStdString(), testing::HasSubstr(students[0].second.toStdString()));

    QStringList searched;
    const auto leave = [&searched](QWidget* dialog) {
        if (auto* text = DialogChild<QLineEdit>(dialog, "EditFind"))
            searched << text->text();
        static_cast<QDialog*>(dialog)->reject();
    };
    Script.Then("FormDialogFindPerson", leave).Then("FormDialogFindPerson", leave);
    TypeOver(person, students[1].first);
    PressKey(Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !searched.isEmpty(); }));
    ASSERT_EQ(searched.size(), 1);
    EXPECT_EQ(searched.front(), students[1].first);
    EXPECT_EQ(person->text(), students[1].first);
    EXPECT_THAT(name->text().toStdString(), testing::HasSubstr(students[1].second.toStdString()));

    TypeOver(person, students[0].first);
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return searched.size() >= 2; }));
    ASSERT_EQ(searched.size(), 2);
    EXPECT_EQ(searched.back(), students[0].first);
    EXPECT_EQ(person->text(), students[1].first) << "the search left, the box shows the student shown";
    EXPECT_THAT(name->text().toStdString(), testing::HasSubstr(students[1].second.toStdString()));
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// A dialog whose box holds a name of nothing closes by its title bar's ✕ as by ยกเลิก: closing drops what is typed,
// with no word of it.
TEST_P(KeysAndPresses, ADialogClosesByItsTitleBarWhateverItsBoxesHold)
{
    const auto students = Students();
    ASSERT_EQ(students.size(), 2u);
    auto* assess = Child<QPushButton>(OpenResultsOf(students[0]), "BtnSetAssess");
    ASSERT_TRUE(assess);

    for (const char* close : {"BtnClose", "BtnCancel"}) {
        SCOPED_TRACE(close);
        bool closed = false;
        Script.Then("FormDialogAssessSet", [&closed, close](QWidget* dialog) {
            auto* box = DialogChild<LookupBox>(dialog, "EditLiteratureID");
            auto* button = DialogChild<QAbstractButton>(dialog, close);
            if (!box || !button)
                return;
            TypeOver(box, "ฮฮฮ");
            // The list that typing opened goes, as a click elsewhere closes it, and leaves the text as typed.
            box->CloseList(false);
            QTest::mouseClick(button, Qt::LeftButton);
            closed = !dialog->isVisible();
        });
        QTest::mouseClick(assess, Qt::LeftButton);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
        EXPECT_TRUE(Script.IsDone());
        EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();
    }
}

ON_BOTH_ENGINES(KeysAndPresses);

} // namespace
} // namespace pelorin
