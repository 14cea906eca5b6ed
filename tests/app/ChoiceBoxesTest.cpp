#include "platform/widgets/LookupBox.h"
#include "support/SchoolWindow.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <set>

namespace pelorin {
namespace {

class ChoiceBoxes : public SchoolWindowTest {};

// The boxes that choose what a data screen shows (its term, curriculum, class, room and study group) are short
// lists chosen as from a drop-down list: a click on the text opens the list, as a click on the arrow does, on every
// data screen that has them.
TEST_P(ChoiceBoxes, AClickOnAChoiceBoxsTextOpensItsList)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(10);
    const std::set<QString> choices{"EditTerm", "EditCurriculum", "EditClass", "EditRoom", "EditStudyGroup"};
    QStringList opened, closed;
    for (const MenuGroup& group : MenuCatalogue().front().Groups)
        for (const MenuItem& item : group.Items) {
            if (!item.Create || item.Type != MenuItem::Screen)
                continue;
            QWidget* screen = OpenItem(item.Code, MenuItem::Screen);
            if (!screen)
                continue;
            for (LookupBox* box : screen->findChildren<LookupBox*>()) {
                if (!choices.count(box->objectName()) || !box->isVisible() || !box->isEnabled())
                    continue;
                const QString name = QString("%1 %2").arg(item.Code).arg(box->objectName());
                Window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
                QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {},
                                  box->mapTo(&Window, QPoint(8, box->height() / 2)));
                (box->IsListOpen() ? opened : closed) << name;
                box->CloseList(false);
            }
        }
    EXPECT_TRUE(closed.isEmpty()) << closed.join(", ").toStdString();
    // The score entry's, the results', the registrations' and the teaching screens' boxes at the least.
    EXPECT_GE(opened.size(), 15) << opened.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ChoiceBoxes, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
