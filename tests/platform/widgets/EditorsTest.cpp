/*
 * Drives the data-bound boxes with simulated keys and clicks, then compares three places: the text
 * in the box, the field of the current row and the row stored in the database. A value passes from
 * one to the next at set moments. A text box, check box, radio group or lookup choice writes its
 * field at once, while a date or number box writes when Enter, loss of focus or a post takes its
 * text. Only Post carries the row on to the database. A refused value adds one entry to
 * Shown.Messages and stays in its box.
 */
#include "platform/widgets/Editors.h"
#include "WidgetTest.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelorin {
namespace {

class Editors : public WidgetTest {
protected:
    // Builds a box from the given constructor arguments, shows it and then focuses it. The order
    // matters: Qt gives the keyboard to a widget only once it is visible.
    template <typename Box, typename... More>
    Box* Focused(More&&... more)
    {
        auto* box = new Box(std::forward<More>(more)...);
        Show(box, {300, 40});
        box->setFocus();
        return box;
    }
};

TEST_P(Editors, ADateIsTypedWithTheBuddhistYearAndStoredInTheChristianOne)
{
    // The Buddhist year is the Christian one plus 543: 2555 stands for 2012, and the 2569 typed
    // below is stored as 2026.
    auto* born = Focused<DateBox>(&Pupils, "Born");
    EXPECT_EQ(born->text(), "28/12/2555");
    born->selectAll();
    Type("28/12/2569");
    Press(Qt::Key_Return);
    EXPECT_EQ(Pupils["Born"].AsDate(), QDate(2026, 12, 28));
    Pupils.Post();
    EXPECT_EQ(Stored("Born", 1).AsDate(), QDate(2026, 12, 28));

    // February has no 31st, so Enter is refused: one message, the typed text left to be mended,
    // and the field still at the date accepted before.
    born->selectAll();
    Type("31/02/2569");
    Press(Qt::Key_Return);
    ASSERT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(born->text(), "31/02/2569");
    EXPECT_EQ(Pupils["Born"].AsDate(), QDate(2026, 12, 28));
    QApplication::processEvents();
    EXPECT_TRUE(born->hasFocus());

    // The post takes what the box holds: refused, nothing is written.
    EXPECT_THROW(Pupils.Post(), Error);
    // The row stays in edit after the refused post, so the same box can be corrected and posted
    // again.
    EXPECT_EQ(Pupils.State(), DataState::Edit);
    born->clear();
    // Day and month may be typed without leading zeros, day first: 1/2 is 1 February. No Enter
    // follows, so it is the post itself that reads the box.
    Type("1/2/2569");
    Pupils.Post();
    EXPECT_EQ(Stored("Born", 1).AsDate(), QDate(2026, 2, 1));
}

TEST_P(Editors, ATextBoxWritesAsTypedAndANumberBoxWhenLeft)
{
    // Both boxes share one form so that Tab has somewhere to go from the second.
    auto* name = new TextBox(&Pupils, "Name");
    auto* points = new NumberBox(&Pupils, "Points");
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(name);
    layout->addWidget(points);
    Show(form, {300, 80});
    EXPECT_EQ(name->maxLength(), 20);

    // 300 is over the limit of 255 that the message names, so leaving the box does not write it.
    points->setFocus();
    points->selectAll();
    Type("300");
    Press(Qt::Key_Tab);
    ASSERT_EQ(Shown.Messages.size(), 1u);
    EXPECT_TRUE(Shown.Messages[0].contains("255"));
    EXPECT_EQ(points->text(), "300");
    // The focus goes on where Tab sent it; the box keeps the refused text, to be mended there.
    QApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    points->setFocus(Qt::MouseFocusReason);
    points->selectAll();
    Type("42");
    // Moving the focus away by code writes the number as well, not only Tab or Enter.
    name->setFocus();
    EXPECT_EQ(Pupils["Points"], 42);
    name->selectAll();
    Type("Dee");
    EXPECT_EQ(Pupils["Name"], "Dee");
    Pupils.Post();
    EXPECT_TRUE(Db.First("SELECT * FROM Pupil WHERE PupilID = 1").Matches({{"Name", "Dee"}, {"Points", 42}}));

    // Typing into a box of an empty data set begins its first row.
    DataSet none(Db, "QueryNone");
    // No PupilID is negative, so the query opens without a row.
    none.SetSql("SELECT * FROM Pupil WHERE PupilID < 0");
    none.Open();
    name->Bind(&none, "Name");
    name->setFocus();
    Type("Eve");
    EXPECT_EQ(none.State(), DataState::Insert);
    EXPECT_EQ(none["Name"], "Eve");

    Pupils.SetReadOnly(true);
    // The box is bound again after the data set turned read-only, and takes that state over.
    points->Bind(&Pupils, "Points");
    EXPECT_TRUE(points->isReadOnly());
}

TEST_P(Editors, ANumberTypedButNotLeftIsPostedByTheNavigator)
{
    // A check of the row added before the box is bound, as a screen adds its own: it sees the typed number, once.
    std::vector<Value> checked;
    Pupils.BeforePost += [&checked](DataSet& data) { checked.push_back(data["Points"]); };
    auto* points = new NumberBox(&Pupils, "Points");
    auto* navigator = new Navigator;
    navigator->SetData(&Pupils);
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(points);
    layout->addWidget(navigator);
    Show(form, {420, 80});
    points->setFocus();
    points->selectAll();
    // Typing alone enables the Post button, though the number has not reached the field yet.
    Type("7.5");
    EXPECT_TRUE(navigator->ButtonOf(Navigator::Button::Post)->isEnabled());
    QTest::mouseClick(navigator->ButtonOf(Navigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(Shown.Messages.size(), 1u) << "7.5 is no whole number";
    points->selectAll();
    Type("8");
    QTest::mouseClick(navigator->ButtonOf(Navigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(Stored("Points", 1), 8);
    EXPECT_EQ(Pupils.State(), DataState::Browse);
    // The press refused at 7.5 left no entry: the box's text is judged before this check gets to
    // see the row.
    EXPECT_THAT(checked, testing::ElementsAre(8));
}

TEST_P(Editors, ChecksRadiosAndPictures)
{
    auto* active = new CheckBox("ใช้งาน", &Pupils, "Active");
    // Checked() and Button() count positions, not values. Position 0 stands for the value 1 and
    // position 1 for the value 0, so clicking Button(1) writes 0.
    auto* status = new RadioGroup({{"คงอยู่", 1}, {"จำหน่าย", 0}}, &Pupils, "Active", 2);
    auto* photo = new PictureBox(&Pupils, "Photo");
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(active);
    layout->addWidget(status);
    layout->addWidget(photo);
    Show(form, {300, 260});
    EXPECT_TRUE(active->isChecked());
    EXPECT_EQ(status->Checked(), 0);

    // The click goes 8 pixels from the left edge, onto the indicator. The default is the widget's
    // centre, which in a wide row can lie beyond the caption, where Qt ignores it.
    QTest::mouseClick(status->Button(1), Qt::LeftButton, {}, QPoint(8, status->Button(1)->height() / 2));
    EXPECT_EQ(Pupils["Active"], 0);
    EXPECT_FALSE(active->isChecked());
    QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(8, active->height() / 2));
    EXPECT_EQ(Pupils["Active"], 1);
    EXPECT_EQ(status->Checked(), 0);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    Pupils.Set("Photo", jpeg);
    // The box follows a field set by code. Only the size is compared, as JPEG does not keep pixels
    // exactly.
    EXPECT_EQ(photo->Picture().size(), QSize(40, 30));
    Pupils.Set("Photo", QByteArray("this is no picture"));
    EXPECT_FALSE(photo->HasPicture());
    // Painting is forced here to run the drawing of a box whose bytes give no picture.
    photo->grab();

    int asked = 0;
    photo->DoubleClicked += [&] { ++asked; };
    QTest::mouseDClick(photo, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    photo->setFocus();
    Press(Qt::Key_Delete);
    EXPECT_TRUE(Pupils["Photo"].IsNull());
    Pupils.Post();
    Pupils.SetReadOnly(true);
    // Bound to read-only data, the box no longer passes a double click on: the count stays at 1.
    photo->Link().Bind(&Pupils, "Photo");
    QTest::mouseDClick(photo, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
}

class Lookups : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // 7,400 sub-districts, ten to a district: "ตำบล1" to "ตำบล7400".
        Db.ExecuteScript(R"(
            CREATE TABLE Tambon (TambonID INTEGER PRIMARY KEY, DistrictID SMALLINT, TambonName VARCHAR(60));
            WITH RECURSIVE Counter(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM Counter WHERE N < 7400)
            INSERT INTO Tambon SELECT N, N / 10, 'ตำบล' || N FROM Counter)");
        Tambons.SetSql("SELECT * FROM Tambon ORDER BY TambonID");
        Tambons.SetReadOnly(true);
        Tambons.Open();
    }

    // List is built over Tambons, so it must be declared after it; members are also destroyed in
    // reverse, the list first.
    DataSet Tambons{Db, "QueryBTambon"};
    LookupList List{Tambons, "TambonID", "TambonName"};
};

TEST_P(Lookups, TypingNarrowsTheListAndTheChoiceIsWrittenAtOnce)
{
    // The field only lends a place for a number: what is written to it is the TambonID of the
    // chosen name.
    auto* tambon = new LookupBox(List, &Pupils, "DistrictID");
    Show(tambon, {300, 40});
    tambon->setFocus();
    EXPECT_EQ(tambon->text(), "ตำบล1");

    tambon->selectAll();
    Type("ตำบล12");
    // 12, 120 to 129 and 1200 to 1299.
    EXPECT_TRUE(tambon->IsListOpen());
    EXPECT_EQ(tambon->Offered().rowCount(), 111);
    // The keys add to the text already there, giving "ตำบล1234". The numbers end at 7400, so no
    // longer name contains it.
    Type("34");
    EXPECT_EQ(tambon->Offered().rowCount(), 1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Pupils["DistrictID"], 1234);
    EXPECT_EQ(tambon->text(), "ตำบล1234");

    Press(Qt::Key_Delete);
    EXPECT_TRUE(Pupils["DistrictID"].IsNull());
    EXPECT_EQ(tambon->text(), "");

    // With clearing off, a name that is not in the list is refused on Enter, and the text stays as
    // typed.
    tambon->SetClearable(false);
    Type("ตำบล99999");
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(tambon->text(), "ตำบล99999");
}

TEST_P(Lookups, AnOpenFilterHoldsOnlyWhileTheListIsOpen)
{
    auto* tambon = new LookupBox(List, &Pupils, "DistrictID");
    // District is N / 10 in whole numbers, so 12 holds 120 to 129, ten rows. The pupil's own 1 is
    // not among them, yet its name must still show after the list closes.
    Value district = 12;
    tambon->SetOpenFilter("DistrictID", [&] { return district; });
    Show(tambon, {300, 40});
    tambon->setFocus();
    tambon->OpenList();
    EXPECT_EQ(tambon->Offered().rowCount(), 10);
    tambon->CloseList(false);
    QApplication::processEvents();
    EXPECT_EQ(tambon->Offered().rowCount(), 7400);
    EXPECT_EQ(tambon->text(), "ตำบล1");

    // The filter's function is asked again at each opening, and a null answer leaves the list
    // whole.
    district = Null;
    tambon->OpenList();
    EXPECT_EQ(tambon->Offered().rowCount(), 7400);
}

// The special grades' list opens from a cell 32 pixels wide: each name reads whole, none cut to "…".
TEST_P(Lookups, AShortListIsAsWideAsItsWidestNameInANarrowBox)
{
    LookupList grades(std::vector<LookupItem>{{0, ""}, {9, "มส"}, {4, "1.5"}, {10, "ไม่ผ่านเกณฑ์การประเมิน"}});
    auto* special = new LookupBox(grades, nullptr);
    Show(special, {300, 40});
    // Narrowed only after Show, which was given a width of 300.
    special->resize(32, special->height());
    special->setFocus();
    QTest::mouseClick(special->findChild<QToolButton*>(), Qt::LeftButton);
    ASSERT_TRUE(special->IsListOpen());
    const auto* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const int widest = popup->fontMetrics().horizontalAdvance("ไม่ผ่านเกณฑ์การประเมิน");
    // The viewport is measured rather than the popup, since frame and scroll bar take room from
    // the names.
    EXPECT_GT(static_cast<const QAbstractItemView*>(popup)->viewport()->width(), widest);
    special->CloseList(false);

    // A long list keeps the box's width.
    auto* tambon = new LookupBox(List, &Pupils, "DistrictID");
    Show(tambon, {300, 40});
    tambon->resize(120, tambon->height());
    tambon->setFocus();
    tambon->OpenList();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->width(), 120);
}

// A box chosen from a list, as the class box of the data screens: the keyboard picks by the names' first letters.
TEST_P(Lookups, ALetterTypedInAListOnlyBoxPicksTheNextNameStartingWithIt)
{
    LookupList classes(std::vector<LookupItem>{{1, "ป.1"}, {2, "ป.2"}, {7, "ม.1"}, {8, "ม.2"}, {9, "ม.3"}});
    auto* box = new LookupBox(classes, nullptr);
    box->SetListOnly(true);
    // The cases below run on from this key, each starting where the one before ended, so their
    // order matters. From 7, "มม" steps to 8 and then 9; the next "ม" wraps round to 7.
    box->SetKey(1);
    Show(box, {300, 40});
    box->setFocus();
    // Each check: what is typed at once (one spelling), and the class shown after it.
    const std::vector<std::pair<QString, int>> cases{
        {"ม", 7},   // the first name that starts with it
        {"มม", 9},  // the same letter again goes on: ม.2, then ม.3
        {"ม", 7},   // and round to the first again
        {"ป.2", 2}, // a name spelt further
        {"x", 2},   // a letter that starts no name leaves the choice
    };
    for (const auto& [typed, expected] : cases) {
        // One spelling apart from the last, as after a pause.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        Type(typed);
        EXPECT_EQ(box->Key(), Value(expected)) << typed.toStdString();
        EXPECT_EQ(box->text(), classes.NameAt(classes.RowOf(Value(expected)))) << typed.toStdString();
    }
}

// GoogleTest runs a TEST_P only once its suite is instantiated, so each fixture here needs a line
// of its own.
ON_BOTH_ENGINES(Editors);
ON_BOTH_ENGINES(Lookups);

} // namespace
} // namespace pelorin
