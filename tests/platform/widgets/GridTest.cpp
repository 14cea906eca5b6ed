#include "platform/widgets/Grid.h"
#include "WidgetTest.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/LookupList.h"
#include "platform/widgets/Navigator.h"
#include "support/MousePick.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace pelorin {
namespace {

using testing::ElementsAre;

class Grids : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Sheet = new Grid(
            Pupils, {{.Field = "Name", .Caption = "ชื่อ", .Weight = 120},
                     {.Field = "Points", .Caption = "คะแนน", .Weight = 60, .Kind = ColumnKind::Number},
                     {.Field = "Active", .Caption = "ใช้งาน", .Weight = 50, .Kind = ColumnKind::Check},
                     {.Field = "DistrictID",
                      .Caption = "อำเภอ",
                      .Kind = ColumnKind::Lookup,
                      .Lookup = std::make_shared<LookupList>(std::vector<LookupItem>{{1, "เมือง"}, {2, "บางใหญ่"}})}});
        Sheet->Counted += [this](const QString& counter) { Counters.push_back(counter); };
        Show(Sheet);
        Sheet->setFocus();
    }

    // The grid goes before the counters it writes to: a row left in edit is taken back as it goes.
    void TearDown() override
    {
        delete Sheet;
        WidgetTest::TearDown();
    }

    void GoTo(int row, int column)
    {
        Sheet->setCurrentIndex(Sheet->Model()->index(row, column));
        ASSERT_EQ(Pupils.Position(), row);
    }

    /// Binds the grid again, after a check of the rows added as a screen adds its own, and shows a navigator of
    /// `buttons` under it; its buttons take no focus.
    Navigator* BindWithNavigator(std::vector<Navigator::Button> buttons)
    {
        Sheet->Bind(Pupils, Sheet->Model()->Columns());
        auto* navigator = new Navigator(std::move(buttons));
        navigator->SetData(&Pupils);
        Show(navigator);
        navigator->setGeometry(0, 300, 120, 30);
        // Put into a window already shown, it stays hidden until it is shown itself.
        navigator->show();
        Sheet->resize(640, 290);
        Sheet->setFocus();
        return navigator;
    }

    Grid* Sheet = nullptr;
    std::vector<QString> Counters;
};

TEST_P(Grids, TypingAColumnWithEnterPostsEachRow)
{
    Sheet->SetEnterMoves(Grid::EnterMoves::NextRow);
    Sheet->SetAppending(false);
    GoTo(0, 1);
    for (const char* points : {"7", "8", "9"}) {
        Type(points);
        Press(Qt::Key_Return);
    }
    // Each row went to the database as the next one was entered; the last one waits for its post.
    EXPECT_EQ(Stored("Points", 1), 7);
    EXPECT_EQ(Stored("Points", 2), 8);
    EXPECT_EQ(Stored("Points", 3), 30);
    EXPECT_EQ(Pupils.State(), DataState::Edit);
    EXPECT_EQ(Pupils["Points"], 9);
    EXPECT_EQ(Sheet->currentIndex().row(), 2);
    Pupils.Post();
    EXPECT_EQ(Stored("Points", 3), 9);
    EXPECT_EQ(Sheet->Counter(), "3/3");
    EXPECT_EQ(Counters.back(), "3/3");
}

TEST_P(Grids, TabAndEnterGoOnFromTheLastCellToTheNextRowAndToANewOne)
{
    GoTo(0, 3);
    Type("บาง");
    Press(Qt::Key_Tab);
    // The last cell of a row leads to the first of the next, and the row left behind is posted.
    EXPECT_EQ(Stored("DistrictID", 1), 2);
    EXPECT_EQ(Sheet->currentIndex(), Sheet->Model()->index(1, 0));

    Pupils.SetDefault("Active", 1);
    GoTo(2, 3);
    Press(Qt::Key_Return);
    EXPECT_EQ(Pupils.State(), DataState::Insert);
    EXPECT_EQ(Pupils.Count(), 4);
    EXPECT_EQ(Sheet->currentIndex(), Sheet->Model()->index(3, 0));
    Type("Kit");
    Press(Qt::Key_Tab);
    Type("3");
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    EXPECT_EQ(Pupils["Active"], 0);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    // Going on from the new row's last cell posted it and began another, which stays one row while it is empty.
    EXPECT_TRUE(
        Db.First("SELECT * FROM Pupil WHERE PupilID = 4").Matches({{"Name", "Kit"}, {"Points", 3}, {"Active", 0}}));
    EXPECT_EQ(Pupils.State(), DataState::Insert);
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Pupils.Count(), 5);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Pupils.Count(), 4);
}

TEST_P(Grids, ARefusedValueKeepsItsEditorAndIsShownOnce)
{
    GoTo(1, 1);
    Type("300");
    Press(Qt::Key_Return);
    ASSERT_EQ(Shown.Messages.size(), 1u);
    EXPECT_TRUE(Shown.Messages[0].contains("255")) << Shown.Messages[0].toStdString();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "300");
    EXPECT_EQ(Sheet->currentIndex(), Sheet->Model()->index(1, 1));

    // Another way out of the cell is refused too, without a second message.
    Sheet->setCurrentIndex(Sheet->Model()->index(2, 1));
    QApplication::processEvents();
    EXPECT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(Pupils.Position(), 1);

    editor->selectAll();
    Type("25");
    Press(Qt::Key_Return);
    EXPECT_EQ(Pupils["Points"], 25);
    EXPECT_EQ(Shown.Messages.size(), 1u);
}

TEST_P(Grids, KeysTypedRightAfterAClickOnTheCurrentCellGoIntoIt)
{
    // A new row at the top, and a click on its cell that was current already, then the name typed at once.
    GoTo(0, 0);
    Pupils.Insert();
    const QPoint cell = Sheet->visualRect(Sheet->Model()->index(0, 0)).center();
    QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {}, cell);
    Type("Dee");
    Press(Qt::Key_Return);
    ASSERT_EQ(Pupils.State(), DataState::Insert);
    Pupils.Post();
    EXPECT_EQ(Pupils.Count(), 4);
    EXPECT_EQ(Stored("Name", 1), "Ann");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM Pupil WHERE Name = 'Dee'").AsInt(), 1);

    // A letter typed where nothing can be written stays where it is, rather than moving to a row that begins with it.
    Sheet->SetReadOnly(true);
    GoTo(0, 0);
    Type("C");
    EXPECT_EQ(Pupils.Position(), 0);
}

TEST_P(Grids, DeleteEmptiesALookupCellAndTheFocusedRowIsColoured)
{
    GoTo(0, 3);
    EXPECT_EQ(Sheet->Model()->CellText(Sheet->currentIndex()), "เมือง");
    Press(Qt::Key_Delete);
    EXPECT_TRUE(Pupils["DistrictID"].IsNull());
    Pupils.Post();
    EXPECT_TRUE(Stored("DistrictID", 1).IsNull());

    Sheet->SetReadOnly(true);
    GoTo(1, 3);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Space);
    EXPECT_EQ(Pupils.State(), DataState::Browse);

    const QImage image = Sheet->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        return QColor(image.pixel(Sheet->visualRect(Sheet->Model()->index(row, column)).center() + QPoint(0, 4)));
    };
    EXPECT_EQ(colourAt(1, 3), Colours::FocusCell);
    EXPECT_EQ(colourAt(1, 0), Colours::FocusRow);
    EXPECT_EQ(colourAt(2, 0), QColor(Qt::white));
    GoTo(2, 0);
    EXPECT_EQ(QColor(Sheet->viewport()->grab().toImage().pixel(
                  Sheet->visualRect(Sheet->Model()->index(1, 1)).topLeft() + QPoint(2, 2))),
              Colours::EvenRow);
}

TEST_P(Grids, FollowsTheDataSetAndSharesTheWidth)
{
    Pupils.Last();
    EXPECT_EQ(Sheet->currentIndex().row(), 2);
    EXPECT_EQ(Counters.back(), "3/3");
    Pupils.Delete();
    EXPECT_EQ(Sheet->Model()->rowCount(), 2);
    EXPECT_EQ(Counters.back(), "2/2");
    Pupils.Close();
    EXPECT_EQ(Sheet->Model()->rowCount(), 0);
    EXPECT_EQ(Sheet->Counter(), "0/0");

    // 120 : 60 : 50 : 100 of the grid's width, the rest of the rounding in the last column.
    const int width = Sheet->viewport()->width();
    EXPECT_EQ(Sheet->columnWidth(0), width * 120 / 330);
    EXPECT_EQ(Sheet->columnWidth(1), width * 60 / 330);
    int total = 0;
    for (int column = 0; column < 4; ++column)
        total += Sheet->columnWidth(column);
    EXPECT_EQ(total, width);
}

// A caption wider than its column goes on to a second line at its space, and the header grows by one line for it. A
// column narrower than a word of its caption takes room that the others have past their weights, without a sideways
// scroll.
TEST_P(Grids, ACaptionWiderThanItsColumnTakesASecondLineAndItsWidestWordsRoom)
{
    auto* captions = new Grid(Pupils, {{.Field = "Name", .Caption = "ชื่อ", .Weight = 100},
                                       {.Field = "Points", .Caption = "ระดับการศึกษา (Abbreviation)", .Weight = 40},
                                       {.Field = "Active", .Caption = "ใช้งาน", .Weight = 60}});
    // The sheet of the fixture stands in the window already, where a new child is shown by its own call.
    Show(captions, {1200, 300});
    captions->show();
    QApplication::processEvents();
    QHeaderView& header = *captions->horizontalHeader();
    const int oneLine = header.height();
    ASSERT_EQ(header.sizeHint().height(), oneLine);

    // 40 of 200 of 300 px is about 60 px, narrower than either part of the caption: its words get the room, from
    // the others' share past their weights.
    captions->resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(header.height(), oneLine + header.fontMetrics().lineSpacing());
    // The header's section keeps 3 px of padding a side and a 1 px line.
    const int words = std::max(header.fontMetrics().horizontalAdvance("ระดับการศึกษา"),
                               header.fontMetrics().horizontalAdvance("(Abbreviation)"));
    EXPECT_GE(captions->columnWidth(1), words + 2 * 3 + 1);
    EXPECT_GE(captions->columnWidth(0), 100);
    EXPECT_GE(captions->columnWidth(2), 60);
    EXPECT_EQ(captions->columnWidth(0) + captions->columnWidth(1) + captions->columnWidth(2),
              captions->viewport()->width());
    EXPECT_FALSE(captions->horizontalScrollBar()->isVisible());

    captions->resize(1200, 300);
    QApplication::processEvents();
    EXPECT_EQ(header.height(), oneLine);
}

/// The warnings that Qt writes while it lives.
class QtWarnings {
public:
    QtWarnings() { Previous_ = qInstallMessageHandler(&QtWarnings::Take); }
    ~QtWarnings() { qInstallMessageHandler(Previous_); }

    static inline QStringList Seen;

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The screenless platform of the tests says what it cannot do whenever a list pops up.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith("This plugin does not support"))
            Seen << message;
    }
    QtMessageHandler Previous_;
};

TEST_P(Grids, AFrozenColumnLeavesTheEditorToTheGridAlone)
{
    QtWarnings warnings;
    QtWarnings::Seen.clear();
    Sheet->SetFrozenColumns(1);
    GoTo(0, 1);
    Type("15");
    Press(Qt::Key_Tab);
    GoTo(1, 0);
    Type("Bo");
    Press(Qt::Key_Return);
    EXPECT_EQ(Pupils.Position(), 1);
    Pupils.Post();
    EXPECT_EQ(Stored("Points", 1), 15);
    EXPECT_EQ(Stored("Name", 2), "Bo");
    EXPECT_TRUE(QtWarnings::Seen.isEmpty()) << QtWarnings::Seen.join('\n').toStdString();
}

TEST_P(Grids, AnEditorGoesWithItsCellAndACommitNeverComesBackToItself)
{
    QtWarnings warnings;
    QtWarnings::Seen.clear();
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());
    // A name typed into the first row, then the data set moved and its second row changed and posted from
    // elsewhere, as a button or a screen built anew does it: the name is posted with the row it was typed into as
    // the row is left, and the editor goes with its cell.
    GoTo(0, 0);
    Type("Zed");
    ASSERT_NE(delegate->OpenEditor(), nullptr);
    Pupils.MoveTo(1);
    EXPECT_EQ(delegate->OpenEditor(), nullptr);
    Pupils.Edit();
    Pupils.Set("Points", 21);
    Pupils.Post();
    EXPECT_EQ(Stored("Points", 2), 21);
    EXPECT_EQ(Stored("Name", 1), "Zed");
    EXPECT_EQ(Stored("Name", 2), "Bob");
    EXPECT_EQ(Pupils.State(), DataState::Browse);

    // A cell open as the row is posted from elsewhere gives its value to the post.
    GoTo(2, 1);
    Type("33");
    Pupils.Edit();
    Pupils.Set("Name", "Cyd");
    Pupils.Post();
    EXPECT_TRUE(Db.First("SELECT * FROM Pupil WHERE PupilID = 3").Matches({{"Name", "Cyd"}, {"Points", 33}}));
    EXPECT_TRUE(QtWarnings::Seen.isEmpty()) << QtWarnings::Seen.join('\n').toStdString();
    EXPECT_TRUE(Shown.Messages.empty());
}

TEST_P(Grids, TheRowsCheckSeesTheOpenCellHoweverItsValueCameAndRunsOnceInThePost)
{
    // A check of the rows added before the grid binds them, as a screen adds its own; ✓ and ✗ take no focus.
    QStringList seen;
    bool refuse = false;
    Pupils.BeforePost += [&](DataSet& data) {
        seen << data["Name"].AsString() + " " + data["DistrictID"].AsString();
        if (refuse)
            throw Abort();
    };
    auto* navigator = BindWithNavigator({Navigator::Button::Edit, Navigator::Button::Post, Navigator::Button::Cancel});
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());
    const auto click = [&](Navigator::Button button) {
        QTest::mouseClick(navigator->ButtonOf(button), Qt::LeftButton);
        QApplication::processEvents();
    };
    // The pencil, then a click on the current cell opens its editor, as the hand does it.
    const auto openCell = [&](int row, int column) {
        GoTo(row, column);

        click(Navigator::Button::Edit);
        QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {},
                          Sheet->visualRect(Sheet->Model()->index(row, column)).center());
        return delegate->OpenEditor() != nullptr;
    };

    const struct {
        const char* Way;
        int Row, Column;
        std::function<void(QWidget* editor)> Enter;
        const char* Seen;
        const char* Stored;
    } ways[] = {
        {"typed without Enter", 0, 0, [](QWidget*) { Type("Zed"); }, "Zed 1", "Zed"},
        {"picked with the mouse", 1, 3,
         [](QWidget* editor) { ASSERT_TRUE(PickWithMouse(*static_cast<LookupBox*>(editor), "เมือง")); }, "Bob 1", "1"},
        {"pasted", 2, 0,
         [](QWidget* editor) {
             QApplication::clipboard()->setText("Pam");
             static_cast<QLineEdit*>(editor)->selectAll();
             QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
         },
         "Pam ", "Pam"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        seen.clear();
        ASSERT_TRUE(openCell(way.Row, way.Column));
        way.Enter(delegate->OpenEditor());
        click(Navigator::Button::Post);
        EXPECT_THAT(seen, ElementsAre(way.Seen));
        EXPECT_EQ(Stored(way.Column == 0 ? "Name" : "DistrictID", way.Row + 1).AsString(), way.Stored);
        EXPECT_EQ(Pupils.State(), DataState::Browse);
    }

    // Refused by the check, the picked value stays pending and nothing is stored; asked once.
    seen.clear();
    refuse = true;
    ASSERT_TRUE(openCell(0, 3));
    ASSERT_TRUE(PickWithMouse(*static_cast<LookupBox*>(delegate->OpenEditor()), "บางใหญ่"));
    click(Navigator::Button::Post);
    EXPECT_THAT(seen, ElementsAre("Zed 2"));
    EXPECT_EQ(Pupils.State(), DataState::Edit);
    EXPECT_EQ(Stored("DistrictID", 1), 1);

    // ✗ with the cell open takes the pick back with the row: leaving the cell then writes nothing.
    click(Navigator::Button::Cancel);
    EXPECT_EQ(delegate->OpenEditor(), nullptr);
    GoTo(1, 0);
    EXPECT_EQ(Pupils.State(), DataState::Browse);
    EXPECT_EQ(Pupils.ValueAt(0, "DistrictID"), 1);
    EXPECT_EQ(Stored("DistrictID", 1), 1);
    EXPECT_THAT(seen, ElementsAre("Zed 2"));
    EXPECT_TRUE(Shown.Messages.empty());
}

// A cell opened by a click on a row only browsed, without the pencil: the navigator's arrows, which take no focus,
// move on from it as a click on the next row does, with the cell's value in the row and its check run on it.
TEST_P(Grids, TheNavigatorsArrowsPostWhatTheOpenCellOfABrowsedRowHolds)
{
    QStringList seen;
    Pupils.BeforePost += [&](DataSet& data) { seen << data["Name"].AsString() + " " + data["DistrictID"].AsString(); };
    auto* navigator = BindWithNavigator({Navigator::Button::Prior, Navigator::Button::Next});
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());

    const struct {
        const char* Way;
        int Row, Column;
        Navigator::Button Arrow;
        std::function<void(QWidget* editor)> Enter;
        const char* Seen;
        const char* Field;
        const char* Stored;
    } ways[] = {
        {"picked with the mouse, then ▶", 0, 3, Navigator::Button::Next,
         [](QWidget* editor) { ASSERT_TRUE(PickWithMouse(*static_cast<LookupBox*>(editor), "บางใหญ่")); }, "Ann 2",
         "DistrictID", "2"},
        {"typed without Enter, then ◀", 1, 0, Navigator::Button::Prior, [](QWidget*) { Type("Zed"); }, "Zed 2", "Name",
         "Zed"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        seen.clear();
        GoTo(way.Row, way.Column);
        ASSERT_EQ(Pupils.State(), DataState::Browse);
        QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {},
                          Sheet->visualRect(Sheet->Model()->index(way.Row, way.Column)).center());
        ASSERT_NE(delegate->OpenEditor(), nullptr);
        way.Enter(delegate->OpenEditor());
        QTest::mouseClick(navigator->ButtonOf(way.Arrow), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_THAT(seen, ElementsAre(way.Seen));
        EXPECT_EQ(Stored(way.Field, way.Row + 1).AsString(), way.Stored);
        EXPECT_EQ(Pupils.State(), DataState::Browse);
        EXPECT_NE(Pupils.Position(), way.Row);
    }
    EXPECT_TRUE(Shown.Messages.empty());
}

// A cell of a row only browsed, opened by a click or by the first key typed into it: its change puts the row in edit
// at once, so that ✗ takes it back and the next ▶ stores nothing. Escape in the cell leaves the row as it was.
TEST_P(Grids, AChangeInTheOpenCellOfABrowsedRowIsTakenBackByCancel)
{
    auto* navigator = BindWithNavigator({Navigator::Button::Next, Navigator::Button::Cancel});
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());
    QToolButton* cancel = navigator->ButtonOf(Navigator::Button::Cancel);
    const auto clickCell = [&](int row, int column) {
        QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {},
                          Sheet->visualRect(Sheet->Model()->index(row, column)).center());
    };

    const struct {
        const char* Way;
        int Row, Column;
        std::function<void()> Change;
        const char* Field;
        const char* Kept;
    } ways[] = {
        {"typed into the current cell", 0, 0, [] { Type("Zed"); }, "Name", "Ann"},
        {"clicked, then typed", 1, 1,
         [&] {
             clickCell(1, 1);
             Type("99");
         },
         "Points", "20"},
        {"picked with the mouse", 2, 3,
         [&] {
             clickCell(2, 3);
             ASSERT_TRUE(PickWithMouse(*static_cast<LookupBox*>(delegate->OpenEditor()), "เมือง"));
         },
         "DistrictID", ""},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        GoTo(way.Row, way.Column);
        Sheet->setFocus();
        ASSERT_EQ(Pupils.State(), DataState::Browse);
        ASSERT_FALSE(cancel->isEnabled());
        way.Change();
        ASSERT_NE(delegate->OpenEditor(), nullptr);
        EXPECT_EQ(Pupils.State(), DataState::Edit);
        ASSERT_TRUE(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_EQ(delegate->OpenEditor(), nullptr);
        EXPECT_EQ(Pupils.State(), DataState::Browse);
        if (way.Row < 2)
            QTest::mouseClick(navigator->ButtonOf(Navigator::Button::Next), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Stored(way.Field, way.Row + 1).AsString(), way.Kept);
        EXPECT_EQ(Pupils.ValueAt(way.Row, way.Field).AsString(), way.Kept);
    }

    // Escape takes back the cell, and with it the edit that the cell began.
    GoTo(0, 0);
    Sheet->setFocus();
    Type("Zed");
    ASSERT_EQ(Pupils.State(), DataState::Edit);
    QTest::keyClick(delegate->OpenEditor(), Qt::Key_Escape);
    EXPECT_EQ(delegate->OpenEditor(), nullptr);
    EXPECT_EQ(Pupils.State(), DataState::Browse);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(Stored("Name", 1).AsString(), "Ann");
    EXPECT_TRUE(Shown.Messages.empty());
}

// A name typed into a lookup cell of a browsed row opens its list. One click on ✗, or one Escape, takes back the
// cell, its list and the edit it began, as they do without the list; the text typed is not looked up on the way.
TEST_P(Grids, TheOpenListOfACellGoesWithOneCancelOrOneEscape)
{
    auto* navigator = BindWithNavigator({Navigator::Button::Next, Navigator::Button::Cancel});
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());
    QToolButton* cancel = navigator->ButtonOf(Navigator::Button::Cancel);
    QWindow* window = Window.windowHandle();
    const struct {
        const char* Way;
        std::function<void()> TakeBack;
    } ways[] = {
        {"one click on ✗",
         [&] {
             // Through the window, as the window system hands it over: the open list sees the press first.
             const QPoint at = cancel->mapTo(&Window, cancel->rect().center());
             QTest::mousePress(window, Qt::LeftButton, {}, at);
             QApplication::processEvents();
             QTest::mouseRelease(window, Qt::LeftButton, {}, at);
         }},
        {"one Escape", [&] { QTest::keyClick(window, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        GoTo(0, 3);
        Sheet->setFocus();
        // Both names hold it: the text alone names neither.
        Type("ง");
        auto* box = static_cast<LookupBox*>(delegate->OpenEditor());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsListOpen());
        ASSERT_EQ(Pupils.State(), DataState::Edit);
        way.TakeBack();
        QApplication::processEvents();
        ASSERT_EQ(delegate->OpenEditor(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Pupils.State(), DataState::Browse);
        EXPECT_EQ(Pupils.ValueAt(0, "DistrictID").AsInt(), 1);
        EXPECT_EQ(Stored("DistrictID", 1).AsInt(), 1);
        EXPECT_TRUE(Shown.Messages.empty()) << Shown.Messages.front().toStdString();
        Shown.Messages.clear();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
}

// A lookup cell narrower than its names (a grade's, beside the scores) opens wider than itself, within the grid, so
// that the name picked shows whole beside the arrow and not as a sliver under it.
TEST_P(Grids, ALookupInACellNarrowerThanItsNamesShowsTheNameWhole)
{
    auto columns = Sheet->Model()->Columns();
    columns[0].Weight = 480;
    columns[3].Weight = 8;
    Sheet->Bind(Pupils, columns);
    auto* delegate = static_cast<GridDelegate*>(Sheet->itemDelegate());
    const QRect cell = Sheet->visualRect(Sheet->Model()->index(1, 3));
    GoTo(1, 3);
    QTest::mouseClick(Sheet->viewport(), Qt::LeftButton, {}, cell.center());
    auto* box = static_cast<LookupBox*>(delegate->OpenEditor());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PickWithMouse(*box, "บางใหญ่"));
    ASSERT_EQ(delegate->OpenEditor(), box);
    EXPECT_EQ(box->text(), "บางใหญ่");
    const int room = box->contentsRect().marginsRemoved(box->textMargins()).width();
    EXPECT_GE(room, box->fontMetrics().horizontalAdvance("บางใหญ่"));
    EXPECT_GT(box->width(), cell.width());
    EXPECT_LE(box->geometry().right(), Sheet->viewport()->rect().right());
    EXPECT_TRUE(Shown.Messages.empty());
}

TEST_P(Grids, AGridGoneWithACellOpenWritesNothing)
{
    QtWarnings warnings;
    QtWarnings::Seen.clear();
    for (int column : {0, 3}) {
        SCOPED_TRACE(column);
        auto* grid = new Grid(Pupils, Sheet->Model()->Columns(), &Window);
        grid->show();
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(0, column));
        Type("บ");
        ASSERT_NE(static_cast<GridDelegate*>(grid->itemDelegate())->OpenEditor(), nullptr);
        ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        delete grid;
        QApplication::processEvents();
        EXPECT_EQ(Pupils.State(), DataState::Browse);
        EXPECT_EQ(Stored("Name", 1), "Ann");
        EXPECT_EQ(Stored("DistrictID", 1), 1);
    }
    EXPECT_TRUE(QtWarnings::Seen.isEmpty()) << QtWarnings::Seen.join('\n').toStdString();
    EXPECT_TRUE(Shown.Messages.empty());

    // A screen's data sets go before the widgets that show them: its grid, closed with a cell open, writes into
    // none of them.
    struct Screen : QWidget {
        explicit Screen(Connection& db) : Rows(db, "QueryRows")
        {
            Rows.SetSql("SELECT * FROM Pupil ORDER BY PupilID");
            Rows.Open();
            Rows.BeforePost += [this](DataSet&) { ++Posts; };
        }
        DataSet Rows;
        int Posts = 0;
    };
    for (int column : {0, 3}) {
        SCOPED_TRACE(column);
        auto* screen = new Screen(Db);
        screen->setParent(&Window);
        auto* grid = new Grid(screen->Rows, Sheet->Model()->Columns(), screen);
        screen->resize(Window.size());
        grid->resize(Window.size());
        screen->show();
        // The list that the lookup cell opened took the window's activation with it.
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(1, column));
        ASSERT_TRUE(grid->hasFocus()) << QApplication::focusWidget();
        Type("บ");
        ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
        delete screen;
        QApplication::processEvents();
        EXPECT_EQ(Stored("Name", 2), "Bob");
        EXPECT_EQ(Stored("DistrictID", 2), 2);
    }
    EXPECT_TRUE(QtWarnings::Seen.isEmpty()) << QtWarnings::Seen.join('\n').toStdString();
}

ON_BOTH_ENGINES(Grids);

} // namespace
} // namespace pelorin
