#include "academic/CheckEndFrame.h"
#include "academic/GraduationTest.h"

#include <QApplication>
#include <QLineEdit>

namespace pelorin {
namespace {

using CheckEnd = GraduationTest;

QString BoxText(QWidget* screen, const char* box)
{
    auto* found = screen->findChild<QLineEdit*>(box);
    return found ? found->text() : "(no " + QString(box) + ")";
}

// The sheet follows the student chosen in the list, for the curriculum of the class the list was opened with.
TEST_P(CheckEnd, TheSheetFollowsTheStudentOfTheList)
{
    const Room room = FinalRoom(3);
    CheckEndFrame screen(Shell);
    screen.ShowFrame(1);
    screen.Bar->Show(room.ClassID, room.RoomID);
    screen.OpenStudents();
    ASSERT_GT(screen.QueryStudent.Count(), 1);
    EXPECT_EQ(Shell.Navigated, &screen.QueryStudent);

    for (int row : {0, 1}) {
        screen.QueryStudent.MoveTo(row);
        const Value person = screen.QueryStudent["PersonID"];
        const Record stored =
            Db.First("SELECT e.PP1NO, e.PermitDate, p.FirstName, c.CauseName FROM RegTEducation e "
                     "JOIN ComMPerson p ON p.PersonID = e.PersonID JOIN RegBCause c ON c.CauseID = e.CauseID "
                     "WHERE e.PersonID = :P AND e.CurriculumID = 3",
                     {{"P", person}});
        // A graduate of 2567 has a certificate number of six digits and the year's approval date.
        EXPECT_EQ(BoxText(&screen, "DBEPP1NO").size(), 6);
        EXPECT_EQ(BoxText(&screen, "DBEPP1NO"), stored["PP1NO"].AsString());
        EXPECT_EQ(BoxText(&screen, "DBEPermitDate"), "31/03/2568");
        EXPECT_EQ(BoxText(&screen, "DBEFirstName"), stored["FirstName"].AsString());
        EXPECT_EQ(BoxText(&screen, "DBECauseName"), stored["CauseName"].AsString());
        EXPECT_FALSE(BoxText(&screen, "DBEGPA").isEmpty());
        EXPECT_FALSE(BoxText(&screen, "DBEDecisionSubjectNormalName").isEmpty());
    }
    // A student of the room without a record of the curriculum is listed, with an empty sheet.
    screen.QueryStudent.MoveTo(0);
    Db.Execute("DELETE FROM RegTEducation WHERE PersonID = :P AND CurriculumID = 3",
               {{"P", screen.QueryStudent["PersonID"]}});
    screen.OpenStudents();
    EXPECT_EQ(screen.QueryStudent.Position(), 0);
    EXPECT_EQ(BoxText(&screen, "DBEPP1NO"), "");
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// On the window's first size, 800x600, the sheet's details scroll, and the verdicts stay in sight below them.
TEST_P(CheckEnd, TheVerdictsAreInSightOnTheSmallestWindow)
{
    CheckEndFrame screen(Shell);
    screen.resize(784, 440);
    screen.show();
    screen.ShowFrame(1);
    QApplication::processEvents();
    for (const char* name : {"DBEDecisionSubjectNormalName", "DBEDecisionSubjectExtendName", "DBEAssessLiteratureName",
                             "DBEDecisionLiteratureName", "DBEAssessQualityName", "DBEDecisionQualityName",
                             "DBEAssessActivityName", "DBEDecisionActivityName"}) {
        SCOPED_TRACE(name);
        auto* box = screen.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisibleTo(&screen));
        // Each widget it stands in clips it, the sheet's scroll among them.
        for (QWidget* holder = box->parentWidget(); holder; holder = holder->parentWidget()) {
            EXPECT_TRUE(holder->rect().contains(QRect(box->mapTo(holder, QPoint(0, 0)), box->size())))
                << holder->metaObject()->className() << " " << holder->objectName().toStdString();
            if (holder == &screen)
                break;
        }
    }
}

ON_BOTH_ENGINES(CheckEnd);

} // namespace
} // namespace pelorin
