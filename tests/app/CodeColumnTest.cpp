#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace pelorin {

/// The screens (the report frames aside) of the school of longest texts, opened through their menus on the screens
/// of the school's machines.
class CodeColumns : public DatabaseTest<Content::Longest> {
protected:
    // The database settings screen reconnects on leaving, through Config.ini of the program's folder.
    CodeColumns() : Module(Database.Folder())
    {
        WriteTestConfig(Database);
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Module.State.AcademicYear = 2568;
        Module.State.TermID = 1;
    }

    DataModule Module;
    MainWindow Window{MenuCatalogue()};
};

// A student's or a teacher's code, and a citizen id, are the sure marks of a row: a list that shows one cuts none of
// them short, so that two students whose codes differ at the end never look alike.
TEST_P(CodeColumns, EveryGridShowsItsCodesWholeAtBothScreenSizes)
{
    const Catalogue& catalogue = MenuCatalogue();
    int checked = 0;
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        Window.resize(screen);
        Window.show();
        for (size_t menu = 0; menu < catalogue.size(); ++menu)
            for (const MenuGroup& group : catalogue[menu].Groups)
                for (const MenuItem& item : group.Items) {
                    if (!item.Create || item.Type != MenuItem::Screen || item.Code / 1000 == 2)
                        continue;
                    SCOPED_TRACE(
                        QString("%1 at %2x%3").arg(item.Code).arg(screen.width()).arg(screen.height()).toStdString());
                    Window.OpenMenu(int(menu));
                    Window.CurrentMenu()->Open(item);
                    QCoreApplication::processEvents();
                    QWidget* shown = Window.CurrentMenu()->SubFrame();
                    ASSERT_NE(shown, nullptr);
                    for (const QTableView* view : shown->findChildren<QTableView*>()) {
                        // A grid's frozen columns are a view inside it, laid over its own.
                        if (!view->isVisibleTo(shown) || qobject_cast<const QTableView*>(view->parentWidget()))
                            continue;
                        const QAbstractItemModel* model = view->model();
                        for (int column = 0; model && column < model->columnCount(); ++column) {
                            const QString caption = model->headerData(column, Qt::Horizontal).toString();
                            if (view->isColumnHidden(column) || (caption != "รหัส" && caption != "เลขประชาชน"))
                                continue;
                            for (int row = 0; row < std::min(model->rowCount(), 40); ++row) {
                                const QString code = model->index(row, column).data().toString();
                                // The item view's text margins, three pixels a side, and the grid line.
                                EXPECT_LE(view->fontMetrics().horizontalAdvance(code) + 7, view->columnWidth(column))
                                    << view->objectName().toStdString() << " column " << column << " row " << row << " "
                                    << code.toStdString();
                                ++checked;
                            }
                        }
                    }
                }
    }
    // The room, approval, entry, plan, graduation check, class-head and registration screens open on a room.
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(, CodeColumns, testing::Values(Engine::SQLite), testing::PrintToStringParamName());

} // namespace pelorin
