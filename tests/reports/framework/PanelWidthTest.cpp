#include "app/Catalogue.h"
#include "app/Reports.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

namespace pelorin {
namespace {

/// Every report's parameter frame, opened through the report menu on the screens of the school's machines.
class PanelWidths : public DatabaseTest<Content::Sample> {
protected:
    PanelWidths()
    {
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2567;
    }

    DataModule Module;
    MainWindow Window{MenuCatalogue()};
};

/// What of `control` its panel cuts off: "" when it shows whole, with the room its text asks for.
std::string Clipped(const QWidget& control, const QScrollArea& area)
{
    // A frame taller than the window scrolls down; nothing may stand past its right edge.
    const QRect shown(control.mapTo(area.viewport(), QPoint()), control.size());
    if (shown.left() < 0 || shown.right() >= area.viewport()->width())
        return QString("cut at the panel's edge: %1 px from %2 in %3")
            .arg(shown.width())
            .arg(shown.left())
            .arg(area.viewport()->width())
            .toStdString();
    // A list shorter than its widest entry elides it and may hide its arrow; a box or caption narrower than its
    // text cuts the text.
    const int wanted = qobject_cast<const QComboBox*>(&control) || qobject_cast<const QAbstractButton*>(&control) ||
                               qobject_cast<const QLabel*>(&control)
                           ? control.sizeHint().width()
                           : control.minimumSizeHint().width();
    if (control.width() < wanted)
        return QString("%1 px wide where it needs %2").arg(control.width()).arg(wanted).toStdString();
    return {};
}

TEST_P(PanelWidths, EveryFrameShowsEachControlWholeAtBothScreenSizes)
{
    Window.OpenMenu(1);
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        Window.resize(screen);
        Window.show();
        for (const ReportEntry& entry : BuiltReports()) {
            SCOPED_TRACE(QString("%1 at %2x%3").arg(entry.Id).arg(screen.width()).arg(screen.height()).toStdString());
            const MenuItem* item = Window.CurrentMenu()->Find(entry.Id);
            ASSERT_TRUE(item && item->Create);
            Window.CurrentMenu()->Open(*item);
            auto* preview = dynamic_cast<PreviewFrame*>(Window.CurrentMenu()->SubFrame());
            ASSERT_NE(preview, nullptr);
            QCoreApplication::processEvents();
            const auto* area = preview->findChild<QScrollArea*>("PanelParams");
            // Nothing scrolls sideways, so Tab cannot move a row half out of sight.
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
            for (const QWidget* control : preview->Params()->findChildren<QWidget*>()) {
                const bool shown = control->isVisibleTo(preview) && !control->isWindow();
                if (shown &&
                    (qobject_cast<const QComboBox*>(control) || qobject_cast<const QLineEdit*>(control) ||
                     qobject_cast<const QSpinBox*>(control) || qobject_cast<const QAbstractButton*>(control) ||
                     qobject_cast<const QLabel*>(control)) &&
                    !qobject_cast<const QLineEdit*>(control->parentWidget())) {
                    EXPECT_EQ(Clipped(*control, *area), "")
                        << control->objectName().toStdString() << " " << control->metaObject()->className();
                }
            }
            // The page keeps the rest of the window.
            EXPECT_GE(preview->findChild<QWidget*>("PanelMain")->width(), screen.width() / 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, PanelWidths, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace
} // namespace pelorin
