#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "people/PeopleTest.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace pelorin {
namespace {

using Look = PeopleTest;

/// The labels, buttons and boxes under `root` that are shown and do not fit what they must show whole: a label's or
/// button's text, a citizen id's 13 digits, the longest prefix.
QStringList Clipped(QWidget* root)
{
    QStringList clipped;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // A label that wraps its words may take more lines, but they must all be there.
        if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                              : label->width() < label->sizeHint().width())
            clipped << label->text();
    }
    for (QToolButton* button : root->findChildren<QToolButton*>())
        if (button->isVisible() && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            clipped << button->text();
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        const bool citizenID = box->objectName().endsWith("PID");
        if (!box->isVisible() || (!citizenID && !box->objectName().endsWith("PrefixID")))
            continue;
        const QString sample = citizenID ? QString(13, '0') : PersonFrame::LongestPrefix;
        const int room = box->width() - box->textMargins().left() - box->textMargins().right() - 8;
        if (room < box->fontMetrics().horizontalAdvance(sample))
            clipped << box->objectName();
    }
    return clipped;
}

// Every page of both screens, in the main window at the office's 800 by 600 and maximised on a wider screen, shows
// its captions and its boxes whole and needs no more width than the window has: a long page scrolls down.
// PELORIN_SHOTS names a folder to keep the pictures in, for looking at them.
TEST_P(Look, EveryPageFitsTheWindow)
{
    const int id = AddPerson(0, "10001", "สมหญิง");
    Db.Insert("RegTEducation", {{"PersonID", id}, {"CurriculumID", 3}, {"ThaiScore", 45.5}, {"NationResult", "O-NET"}});
    AddPerson(1, "T1", "สมชาย");
    const QString shots = qEnvironmentVariable("PELORIN_SHOTS");
    // The administrator may edit both screens, which open from their menu as in the program.
    Module.State.UserID = 1;
    const ScreenFactory students = [](pelorin::Shell& shell, QWidget* owner) { return new StudentFrame(shell, owner); };
    const ScreenFactory teachers = [](pelorin::Shell& shell, QWidget* owner) { return new TeacherFrame(shell, owner); };
    const Catalogue catalogue{{.Caption = "ข้อมูล",
                               .Picture = ":/art/about.svg",
                               .Groups = {{"บุคคล", {{"นักเรียน", 1101, students}, {"อาจารย์", 1102, teachers}}}}}};
    for (const int code : {1101, 1102}) {
        MainWindow window(catalogue);
        window.show();
        window.OpenMenu(0);
        window.CurrentMenu()->Open(*window.CurrentMenu()->Find(code));
        PersonFrame* screen = nullptr;
        for (QWidget* each : window.findChildren<QWidget*>())
            screen = screen ? screen : dynamic_cast<PersonFrame*>(each);
        ASSERT_NE(screen, nullptr);
        auto* scroll = screen->findChild<QScrollArea*>("ScrollScreen");
        ASSERT_NE(scroll, nullptr);
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            window.resize(size);
            auto* pages = screen->findChild<QStackedWidget*>("PageControl");
            for (int page = 0; page < pages->count(); ++page) {
                screen->findChild<QToolButton*>(QString("BtnTab%1").arg(page + 1))->click();
                QApplication::processEvents();
                SCOPED_TRACE(
                    QString("%1 page %2 at %3").arg(screen->objectName()).arg(page).arg(size.width()).toStdString());
                EXPECT_EQ(pages->currentIndex(), page);
                EXPECT_EQ(window.size(), size);
                EXPECT_EQ(Clipped(screen), QStringList());
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
                // The window as it opens, and the whole screen as it scrolls.
                if (!shots.isEmpty()) {
                    const QString name =
                        QString("%1/%2-%3-%4").arg(shots, screen->objectName()).arg(page).arg(size.width());
                    window.grab().save(name + ".png");
                    scroll->widget()->grab().save(name + "-whole.png");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Look, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
