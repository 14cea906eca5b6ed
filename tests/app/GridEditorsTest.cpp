#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"
#include "support/SchoolWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <set>

namespace pelorin {
namespace {

/// The main window on an invented school of 2568, first term (SchoolWindowTest), and a registration of that term.
class GridEditors : public SchoolWindowTest {
protected:
    GridEditors()
    {
        const Record first = Db.First(
            "SELECT ComMPerson.PersonCode, RegMSubject.SubjectCode, RegMSubject.CurriculumID, RegTClassRoom.ClassID, "
            "RegTClassRoom.RoomID FROM RegTTranscript INNER JOIN ComMPerson ON "
            "ComMPerson.PersonID = RegTTranscript.PersonID INNER JOIN RegMSubject ON RegMSubject.SubjectID = "
            "RegTTranscript.SubjectID INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID AND "
            "RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear WHERE RegTTranscript.AcademicYear = 2568 AND "
            "RegTTranscript.TermID = 1 ORDER BY RegTClassRoom.ClassID, RegTClassRoom.RoomID, ComMPerson.PersonCode, "
            "RegMSubject.SubjectCode");
        Chosen = first;
        PersonCode = first["PersonCode"].AsString();
        SubjectCode = first["SubjectCode"].AsString();
    }

    /// A registration of the year's first term: its student's and subject's codes, curriculum, class and room.
    Record Chosen;
    QString PersonCode, SubjectCode;
};

/// The first cell of the current row that the hand can type into or pick in, or none.
int EditableColumn(const Grid& grid)
{
    const DataModel& model = *grid.Model();
    for (int column = 0; column < model.columnCount(); ++column) {
        const ColumnKind kind = model.Column(column).Kind;
        const bool typed = kind == ColumnKind::Text || kind == ColumnKind::Number ||
                           (kind == ColumnKind::Lookup && model.Column(column).Lookup);
        if (typed && !grid.isColumnHidden(column) && model.IsWritable(model.index(grid.Data()->Position(), column)))
            return column;
    }
    return -1;
}

// Whatever posts a row (a button that takes no focus, a move, a screen's own save) first has the grid's open cell
// write what it holds, however it got there: only then run the row's checks. Every grid of every screen is tried
// on its first row, or a new row when it has none: a value put into the cell's editor and not entered is in the
// row once the row is flushed, as a post does before its checks.
TEST_P(GridEditors, EveryGridsOpenCellIsPartOfTheRowBeforeItsChecks)
{
    MainWindow& window = Window;
    window.resize(1000, 650);
    // A dialog on the way (a code that finds nothing, a question) is closed as Escape would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(10);
    std::set<QString> tried;
    const Catalogue& catalogue = MenuCatalogue();
    for (size_t menu = 0; menu < catalogue.size(); ++menu)
        for (const MenuGroup& group : catalogue[menu].Groups)
            for (const MenuItem& item : group.Items) {
                if (!item.Create || !item.Code || item.Type == MenuItem::Everyone)
                    continue;
                window.OpenMenu(int(menu));
                ASSERT_NE(window.CurrentMenu(), nullptr);
                Guard(&window, [&] { window.CurrentMenu()->Open(item); });
                QWidget* screen = window.CurrentMenu()->SubFrame();
                if (!screen)
                    continue;
                // A screen that lists the rows of one student or subject is given the first of the term's.
                const qsizetype said = Shown.size();
                for (const auto& [box, key] :
                     {std::pair{"EditTerm", Value(1)}, std::pair{"EditCurriculum", Chosen["CurriculumID"]},
                      std::pair{"EditClass", Chosen["ClassID"]}, std::pair{"EditRoom", Chosen["RoomID"]}})
                    if (auto* list = dynamic_cast<LookupBox*>(screen->findChild<QLineEdit*>(box));
                        list && list->isEnabled())
                        list->Choose(key);
                for (const auto& [box, code] :
                     {std::pair{"EditPerson", PersonCode}, std::pair{"EditSubject", SubjectCode}})
                    if (auto* edit = screen->findChild<QLineEdit*>(box); edit && edit->isEnabled()) {
                        edit->setFocus();
                        edit->setText(code);
                        QTest::keyClick(edit, Qt::Key_Return);
                    }
                // The score entry keeps its grid of results on its second page.
                if (auto* results = screen->findChild<QPushButton*>("BtnTab2"))
                    results->click();
                Shown.resize(said);
                // A grid has no meta-object of its own: every table view is asked.
                for (QTableView* view : screen->findChildren<QTableView*>()) {
                    auto* grid = dynamic_cast<Grid*>(view);
                    if (!grid)
                        continue;
                    DataSet* data = grid->Data();
                    if (!data || !data->IsOpen() || data->IsReadOnly() || grid->IsReadOnly() || !grid->isVisible())
                        continue;
                    const QString name = QString("%1 %2").arg(item.Code).arg(grid->objectName());
                    SCOPED_TRACE(name.toStdString());
                    if (!Guard(grid, [&] { data->Edit(); }))
                        continue;
                    const int column = EditableColumn(*grid);
                    if (column < 0) {
                        data->Cancel();
                        continue;
                    }
                    const QModelIndex cell = grid->Model()->index(data->Position(), column);
                    grid->setFocus();
                    grid->setCurrentIndex(cell);
                    grid->edit(cell);
                    auto* delegate = static_cast<GridDelegate*>(grid->itemDelegate());
                    ASSERT_NE(delegate->OpenEditor(), nullptr);
                    const GridColumn& laid = grid->Model()->Column(column);
                    Value wanted;
                    if (auto* box = dynamic_cast<LookupBox*>(delegate->OpenEditor())) {
                        // Another name of its list, as a mouse pick leaves it: shown, not yet written.
                        LookupList& list = box->List();
                        ASSERT_TRUE(Guard(grid, [&] { list.Need(); }));
                        for (int row = 0; row < list.Count() && wanted.IsNull(); ++row)
                            if (list.KeyAt(row) != (*data)[laid.Field])
                                wanted = list.KeyAt(row);
                        if (wanted.IsNull()) {
                            data->Cancel();
                            continue;
                        }
                        box->SetKey(wanted);
                    } else {
                        auto* line = qobject_cast<QLineEdit*>(delegate->OpenEditor());
                        ASSERT_NE(line, nullptr);
                        const bool number = laid.Kind == ColumnKind::Number;
                        const QString typed = (*data)[laid.Field].AsString() == "7" ? "8" : "7";
                        line->setText(typed);
                        wanted = number ? Value(typed.toInt()) : Value(typed);
                    }
                    EXPECT_TRUE(Guard(grid, [&] { data->Flush(); })) << Shown.join("; ").toStdString();
                    EXPECT_EQ((*data)[laid.Field].AsString(), wanted.AsString()) << laid.Field.toStdString();
                    Guard(grid, [&] { data->Cancel(); });
                    tried.insert(name);
                }
                Guard(&window, [&] { window.OpenMenu(int(menu)); });
            }
    // The grids that hold results and rights are among those tried.
    EXPECT_THAT(tried,
                testing::IsSupersetOf({"1204 GridSubject", "1205 GridSubject", "1206 GridSubject", "1301 GridSubject",
                                       "1302 GridSubject", "1303 GridSubject", "1304 GridSubject", "5301 GridPermit"}));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

ON_BOTH_ENGINES(GridEditors);

} // namespace
} // namespace pelorin
