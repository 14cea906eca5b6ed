#include "people/PeopleTest.h"
#include "people/StudentScreen.h"
#include "people/TeacherScreen.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace pelorin {
namespace {

using Look = PeopleTest;

/// The labels and buttons of the page shown whose text does not fit them.
QStringList Clipped(QWidget* screen)
{
    QStringList clipped;
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            clipped << label->text();
    for (QToolButton* button : screen->findChildren<QToolButton*>())
        if (button->isVisible() && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            clipped << button->text();
    return clipped;
}

// Every page of both screens, on the office's usual screen and on a wider one,, shows its captions
// whole. PELORIN_SHOTS names a folder to keep the pictures in, for looking at them.
TEST_P(Look, EveryPageShowsItsCaptionsWhole)
{
    const int id = AddPerson(0, "10001", "สมหญิง");
    Db.Insert("RegTEducation", {{"PersonID", id}, {"CurriculumID", 3}, {"ThaiScore", 45.5}, {"NationResult", "O-NET"}});
    AddPerson(1, "T1", "สมชาย");
    const QString shots = qEnvironmentVariable("PELORIN_SHOTS");
    for (const bool student : {true, false}) {
        TestShell shell;
        PersonScreen* screen = student ? static_cast<PersonScreen*>(new StudentScreen(shell))
                                       : static_cast<PersonScreen*>(new TeacherScreen(shell));
        screen->ShowFrame(2);
        for (const QSize size : {QSize(1280, 800), QSize(1600, 900)}) {
            shell.Panel.resize(size);
            shell.Panel.show();
            auto* pages = screen->findChild<QStackedWidget*>("PageControl");
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                QApplication::processEvents();
                SCOPED_TRACE(
                    QString("%1 page %2 at %3").arg(screen->objectName()).arg(page).arg(size.width()).toStdString());
                EXPECT_EQ(Clipped(screen), QStringList());
                EXPECT_LE(screen->minimumSizeHint().width(), size.width());
                if (!shots.isEmpty())
                    shell.Panel.grab().save(
                        QString("%1/%2-%3-%4.png").arg(shots, screen->objectName()).arg(page).arg(size.width()));
            }
        }
        delete screen;
    }
}

INSTANTIATE_TEST_SUITE_P(, Look, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
