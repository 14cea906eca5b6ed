#include "assessment/AssessmentFrame.h"
#include "core/frames/ProgressPanel.h"
#include "support/SchoolWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace pelorin {
namespace {

/// The score screen opened through its menu in the main window, on a group of the invented school's first term.
class ScoreWindow : public SchoolWindowTest {
protected:
    AssessmentFrame& Open()
    {
        const Record group = Db.First(
            "SELECT RegMSubject.SubjectCode, RegMSubject.CurriculumID, RegTTeach.ClassID, RegTTeach.RoomID FROM "
            "RegTTeach INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTeach.SubjectID WHERE "
            "RegTTeach.AcademicYear = 2568 AND RegTTeach.TermID = 1 ORDER BY RegTTeach.ClassID, RegTTeach.RoomID, "
            "RegMSubject.SubjectCode");
        auto* screen = dynamic_cast<AssessmentFrame*>(OpenItem(1304, MenuItem::Screen));
        EXPECT_NE(screen, nullptr);
        screen->EditTerm->Choose(1);
        screen->EditCurriculum->Choose(group["CurriculumID"].AsInt());
        screen->EditClass->Choose(group["ClassID"].AsInt());
        screen->EditRoom->Choose(group["RoomID"].AsInt());
        screen->EditSubject->setText(group["SubjectCode"].AsString());
        QTest::keyClick(screen->EditSubject, Qt::Key_Return);
        EXPECT_TRUE(screen->QueryTranscript.IsOpen());
        return *screen;
    }

    /// A click where the widget stands on the window, as the mouse gives it.
    void Click(QWidget* widget)
    {
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&Window, widget->rect().center()));
    }

    /// Each dialog that opens, named by its class, and closed as Escape would.
    QStringList Dialogs;
    QTimer Closer;
    void CloseDialogs()
    {
        QObject::connect(&Closer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                QStringList texts;
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    texts << label->text();
                Dialogs << QString(dialog->metaObject()->className()) + " " + dialog->objectName() + " " +
                               texts.join('|');
                dialog->reject();
            }
        });
        Closer.start(10);
    }
};

// The panel stands over the scores after the transfer: F5, which the main window hands its screen, and the window's
// find button would open the subject search behind it, and the search closes the scores.
TEST_P(ScoreWindow, ThePanelAfterTheTransferKeepsF5AndTheFindButtonFromTheSearchBehind)
{
    AssessmentFrame& screen = Open();
    screen.ShowPage(1);
    CloseDialogs();
    Click(screen.BtnTransfer);
    ASSERT_TRUE(screen.PanelTransfer->isVisible());
    ASSERT_EQ(screen.LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น");
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    const int rows = screen.QueryTranscript.Count();
    ASSERT_TRUE(Dialogs.isEmpty()) << Dialogs.join(' ').toStdString();

    QTest::keyClick(Window.windowHandle(), Qt::Key_F5);
    Click(Window.findChild<QToolButton*>("BtnFind"));
    QTest::qWait(50);
    EXPECT_TRUE(Dialogs.isEmpty()) << Dialogs.join(' ').toStdString();
    EXPECT_TRUE(screen.PanelTransfer->isVisible());
    EXPECT_TRUE(screen.QueryTranscript.IsOpen());
    EXPECT_EQ(screen.QueryTranscript.Count(), rows);

    // OK closes it, and the search opens again.
    QTest::keyClick(Window.windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(screen.PanelTransfer->isVisible());
    QTest::keyClick(Window.windowHandle(), Qt::Key_F5);
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.size(), 1);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ScoreWindow, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
