#include "core/LayoutDesigner.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Grid.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace pelorin {
namespace {

/// The designers on a new database, whose one layout of each form is the standard one.
template <const PrintLayout& (*Kind)()>
class Designer : public ScreenTest<LayoutDesigner> {
protected:
    LayoutDesigner& Open(int level = 2) { return ScreenTest::Open(level, Kind()); }
    void Tap(const char* item) { QTest::mouseClick(Child(item), Qt::LeftButton); }
    /// Ctrl and a click: a selected item let go.
    void LetGo(const char* item) { QTest::mouseClick(Child(item), Qt::LeftButton, Qt::ControlModifier); }
    void Step(const char* button, int times = 1)
    {
        for (int n = 0; n < times; ++n)
            Child<QToolButton>(button)->click();
    }
    Record Stored(int id)
    {
        return Db.First(QString("SELECT * FROM %1 WHERE %2 = :Id").arg(Kind().Table, Kind().Key), {{"Id", id}});
    }
    int First() { return Db.Scalar(QString("SELECT MIN(%1) FROM %2").arg(Kind().Key, Kind().Table)).AsInt(); }
};

class CertificateDesigner : public Designer<CertificateLayout> {};
class GraduateListDesigner : public Designer<GraduateListLayout> {};

TEST_P(CertificateDesigner, ItemsSelectedByClicksMoveAPixelAStepByButtonsAndKeys)
{
    LayoutDesigner& screen = Open();
    // The panel shows the band from 200 pixels right of its left edge, 10 pixels down: the name at 330, 130.
    EXPECT_EQ(screen.Shown("LH5"), QPoint(130, 140));
    EXPECT_EQ(screen.Shown("LH1"), QPoint(420, 10));

    Tap("LH1");
    Tap("LH9");
    Tap("LH9"); // a second click keeps it
    Tap("LH5");
    LetGo("LH5");
    EXPECT_TRUE(screen.IsSelected("LH1") && screen.IsSelected("LH9"));
    EXPECT_FALSE(screen.IsSelected("LH5"));
    Step("BtnRight", 3);
    QTest::keyClick(Child("MockPage"), Qt::Key_Down);
    QTest::keyClick(Child("MockPage"), Qt::Key_Left);
    EXPECT_EQ(screen.Shown("LH1"), QPoint(422, 11));
    EXPECT_EQ(screen.Layouts().State(), DataState::Edit);
    // Nothing is written before the post.
    EXPECT_EQ(Stored(First())["LH1L"].AsInt(), 620);
    screen.Layouts().Post();
    const Record row = Stored(First());
    EXPECT_EQ(row["LH1L"].AsInt(), 622);
    EXPECT_EQ(row["LH1T"].AsInt(), 1);
    EXPECT_EQ(row["LH9L"].AsInt(), 292);
    EXPECT_EQ(row["LH9T"].AsInt(), 371);
    EXPECT_EQ(row["LH5L"].AsInt(), 330);
    EXPECT_EQ(row["LH5T"].AsInt(), 130);
    EXPECT_EQ(row["UserID"].AsInt(), 1);
    EXPECT_EQ(row["Version"].AsString().size(), 14);

    Step("BtnCancel");
    EXPECT_FALSE(screen.IsSelected("LH1") || screen.IsSelected("LH9"));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(CertificateDesigner, AStepPastThePagesEdgeMovesNothingAndSaysSo)
{
    LayoutDesigner& screen = Open();
    Tap("LH1");
    Tap("LH5");
    // The number stands 10 pixels below the panel's top: ten steps up take it there, the eleventh would go over.
    Step("BtnUp", 11);
    EXPECT_EQ(screen.Shown("LH1"), QPoint(420, 0));
    EXPECT_EQ(screen.Shown("LH5"), QPoint(130, 130)) << "the other item stays with it";
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().contains(u"พ้นขอบหน้ากระดาษ"_qs));
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().contains(u"เลขที่"_qs));
    Step("BtnDown");
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().isEmpty());
    screen.Layouts().Post();
    EXPECT_EQ(Stored(First())["LH1T"].AsInt(), -9);
}

TEST_P(CertificateDesigner, ANewLayoutIsACopyOfTheOnePicked)
{
    LayoutDesigner& screen = Open();
    Db.Execute("UPDATE RegTPP2Design SET LH3L = 111, LH3T = NULL");
    screen.Layouts().Refresh();
    ModalScript script;
    script.Then("FormDialogSelectPP2", Press("BtnCancel"));
    screen.Layouts().Append();
    EXPECT_EQ(screen.Layouts().Count(), 1) << "a cancelled pick leaves no row";
    EXPECT_EQ(screen.Layouts().State(), DataState::Browse);

    script.Then("FormDialogSelectPP2", Press("BtnOk"));
    screen.Layouts().Append();
    ASSERT_TRUE(script.IsDone());
    EXPECT_EQ(screen.Layouts().State(), DataState::Insert);
    EXPECT_EQ(screen.Layouts()["PP2Name"].AsString(), u"แบบ ปพ.2 ใหม่"_qs);
    // The empty top takes the standard one, 290, which is where the report prints it; the left, 89 pixels off the
    // panel, stands at its edge.
    EXPECT_EQ(screen.Shown("LH3"), QPoint(0, 300));
    screen.Layouts().Post();
    const Record copy = Stored(screen.Layouts()["PP2ID"].AsInt());
    EXPECT_EQ(copy["LH3L"].AsInt(), 111);
    EXPECT_EQ(copy["LH3T"].AsInt(), 290);
    EXPECT_EQ(copy["LH11L"].AsInt(), 590);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTPP2Design").AsInt(), 2);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(CertificateDesigner, AnItemStoredOffThePanelStandsAtItsEdgeAndMayBeMovedBack)
{
    // The number 150 pixels left of the panel, as an older version's layout may hold it.
    Db.Execute("UPDATE RegTPP2Design SET LH1L = 50");
    LayoutDesigner& screen = Open();
    EXPECT_EQ(screen.Shown("LH1"), QPoint(0, 10));
    Tap("LH1");
    ASSERT_TRUE(screen.IsSelected("LH1"));
    Step("BtnLeft");
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().contains(u"พ้นขอบหน้ากระดาษ"_qs));
    Step("BtnRight", 3);
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().isEmpty());
    EXPECT_EQ(screen.Shown("LH1"), QPoint(0, 10)) << "still off the panel, at its edge";
    // Along the edge is no nearer.
    Step("BtnDown");
    EXPECT_TRUE(Child<QLabel>("LabelMessage")->text().contains(u"พ้นขอบหน้ากระดาษ"_qs));
    screen.Layouts().Post();
    EXPECT_EQ(Stored(First())["LH1L"].AsInt(), 53);
    EXPECT_EQ(Stored(First())["LH1T"].AsInt(), 0);
    // Back on the panel it moves as any other.
    Step("BtnRight", 150);
    Step("BtnDown");
    EXPECT_EQ(screen.Shown("LH1"), QPoint(3, 11));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(CertificateDesigner, ANewLayoutAfterTheLastWasDeletedStartsFromTheStandardPlaces)
{
    Db.Execute("DELETE FROM RegTPP2Design");
    LayoutDesigner& screen = Open();
    ModalScript script;
    screen.Layouts().Append();
    EXPECT_TRUE(script.Unexpected.isEmpty())
        << "no pick of a layout to copy: " << script.Unexpected.join(",").toStdString();
    ASSERT_EQ(screen.Layouts().State(), DataState::Insert);
    EXPECT_EQ(screen.Shown("LH1"), QPoint(420, 10));
    screen.Layouts().Post();
    const Record made = Stored(First());
    EXPECT_EQ(made["LH1L"].AsInt(), 620);
    EXPECT_EQ(made["LH5L"].AsInt(), 330);
    EXPECT_EQ(made["PP2Name"].AsString(), u"แบบ ปพ.2 ใหม่"_qs);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(CertificateDesigner, TabGoesFromItemToItemAndTheKeysOutlastTheEditButNotThePost)
{
    Shell.Panel.resize(1000, 700);
    Shell.Panel.show();
    Shell.Panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
    LayoutDesigner& screen = Open();
    QWidget* page = Child("MockPage");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    ASSERT_TRUE(screen.IsSelected("LH1"));
    // The millimetres are the paper's: the certificate's margins are 10 mm.
    EXPECT_EQ(Child<QLabel>("LabelPosition")->text(),
              u"เลขที่\nซ้าย 620 px (174.0 มม.)\nบน 0 px (10.0 มม.)\nวัดจากขอบกระดาษ"_qs);
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_FALSE(screen.IsSelected("LH1"));
    QTest::keyClick(page, Qt::Key_Backtab);
    ASSERT_TRUE(screen.IsSelected("LH1"));
    EXPECT_TRUE(page->hasFocus());

    // The pencil takes the focus away; the keys come back to the page with the item still selected.
    Child("GridPP2")->setFocus();
    screen.Layouts().Edit();
    QTest::qWait(1);
    EXPECT_TRUE(page->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(screen.Shown("LH1"), QPoint(421, 10));
    // Shift and an arrow move a millimetre: the name at 330 px, 97.3 mm on the paper, goes to 334 px, 98.4 mm.
    LetGo("LH1");
    Tap("LH5");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(page, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(screen.Shown("LH5"), QPoint(134, 144));
    EXPECT_EQ(Child<QLabel>("LabelPosition")->text(),
              u"ชื่อ - สกุล นักเรียน\nซ้าย 334 px (98.4 มม.)\nบน 134 px (45.5 มม.)\nวัดจากขอบกระดาษ"_qs);

    // After the post (✓) nothing is chosen and the keys stay where the focus went; come back to the page, an arrow
    // moves nothing and leaves the layout as posted.
    Child("GridPP2")->setFocus();
    screen.Layouts().Post();
    QTest::qWait(1);
    EXPECT_FALSE(screen.IsSelected("LH5"));
    EXPECT_FALSE(page->hasFocus());
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_FALSE(page->hasFocus()) << "Tab leaves the page";
    EXPECT_FALSE(screen.IsSelected("LH1"));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right);
    EXPECT_THAT(Child<QLabel>("LabelMessage")->text().toStdString(), testing::HasSubstr("คลิกเลือกรายการ"));
    EXPECT_EQ(screen.Layouts().State(), DataState::Browse);
    EXPECT_EQ(screen.Shown("LH5"), QPoint(134, 144));
    EXPECT_EQ(Stored(First())["LH5L"].AsInt(), 334);
    EXPECT_EQ(Stored(First())["LH5T"].AsInt(), 134);
}

TEST_P(CertificateDesigner, AMoveIsKeptWhenAnotherLayoutIsChosen)
{
    Db.Execute("INSERT INTO RegTPP2Design (PP2Name, LH1L, LH1T) VALUES ('ฮ ท้ายสุด', 100, 20)");
    LayoutDesigner& screen = Open();
    Tap("LH1");
    Step("BtnRight", 2);
    // Choosing the other layout stores the first one's moves, and shows the other's places.
    screen.Layouts().Next();
    EXPECT_EQ(Stored(First())["LH1L"].AsInt(), 622);
    // Its number, 100 pixels left of the panel, stands at the panel's edge.
    EXPECT_EQ(screen.Shown("LH1"), QPoint(0, 30));
    EXPECT_TRUE(screen.IsSelected("LH1")) << "the selection stays";
}

TEST_P(CertificateDesigner, ClosingAfterAMoveAsksWhetherToSave)
{
    LayoutDesigner& screen = Open();
    Tap("LH2");
    Step("BtnLeft");
    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    screen.AskSave();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Stored(First())["LH2L"].AsInt(), 329);

    // An arrow with nothing selected still opens the row; answering no leaves the row as it was.
    Step("BtnCancel");
    Step("BtnUp");
    script.Then("FormDialogSaveData", Press("BtnCancel"));
    screen.AskSave();
    EXPECT_EQ(screen.Layouts().State(), DataState::Browse);
}

TEST_P(CertificateDesigner, ReadOnlyMovesNothing)
{
    LayoutDesigner& screen = Open(1);
    Tap("LH1");
    EXPECT_TRUE(screen.IsSelected("LH1"));
    Step("BtnRight");
    EXPECT_EQ(screen.Shown("LH1"), QPoint(420, 10));
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(Stored(First())["LH1L"].AsInt(), 620);
}

TEST_P(GraduateListDesigner, EachPartOfThePageHasItsOwnOffsetsAndTheFormHidesTheCertificateNumber)
{
    LayoutDesigner& screen = Open();
    // LH1 at 244, 124 of the front's heading; LH9 at 181, 664 of the back's, counted from 648; LD2 at 50, -3 of the
    // row; LF4 at 1020, 66 of the foot.
    EXPECT_EQ(screen.Shown("LH1"), QPoint(244, 74));
    EXPECT_EQ(screen.Shown("LH9"), QPoint(181, 16));
    EXPECT_EQ(screen.Shown("LD2"), QPoint(50, 7));
    EXPECT_EQ(screen.Shown("LF4"), QPoint(1020, 56));
    EXPECT_EQ(Child<RadioGroup>("DBEForm")->Checked(), 1);
    EXPECT_TRUE(Child("LD4")->isVisibleTo(&screen));
    // On the paper, with the margins of 10 mm: the front's heading from the top margin, the back's from the top of
    // its own page, the first row under the heading of 66 mm, the foot at 223 mm, ending at the bottom margin.
    const std::pair<const char*, const char*> printed[] = {{"LH1", "74.6 มม.)\nบน 124 px (42.8"},
                                                           {"LH9", "57.9 มม.)\nบน 664 px (14.2"},
                                                           {"LD2", "23.2 มม.)\nบน -3 px (75.2"},
                                                           {"LF4", "279.9 มม.)\nบน 66 px (240.5"}};
    for (const auto& [item, text] : printed) {
        Tap(item);
        EXPECT_THAT(Child<QLabel>("LabelPosition")->text().toStdString(), testing::HasSubstr(text)) << item;
        LetGo(item);
    }

    for (const char* item : {"LH8", "LD4", "LF5"})
        Tap(item);
    Child<RadioGroup>("DBEForm")->Button(0)->click();
    EXPECT_FALSE(Child("LD4")->isVisibleTo(&screen)) << "the primary form has no certificate number";
    Step("BtnUp", 2);
    screen.Layouts().Post();
    const Record row = Stored(First());
    EXPECT_EQ(row["Form"].AsInt(), 0);
    EXPECT_EQ(row["LH8T"].AsInt(), 150);
    EXPECT_EQ(row["LD4T"].AsInt(), 8) << "a hidden item moves with the selection";
    EXPECT_EQ(row["LF5T"].AsInt(), 118);
    EXPECT_EQ(row["LH9T"].AsInt(), 664);
    EXPECT_EQ(row["LD2T"].AsInt(), -3);

    // A copy takes the margins, sizes and form as well.
    Db.Execute("UPDATE RegTPP3Design SET TopMargin = 12, DetailSize = 15");
    screen.Layouts().Refresh();
    ModalScript script;
    script.Then("FormDialogSelectPP3", Press("BtnOk"));
    screen.Layouts().Append();
    screen.Layouts().Post();
    const Record copy = Stored(screen.Layouts()["PP3ID"].AsInt());
    EXPECT_EQ(copy["PP3Name"].AsString(), u"แบบ ปพ.3 ใหม่"_qs);
    EXPECT_EQ(copy["TopMargin"].AsInt(), 12);
    EXPECT_EQ(copy["DetailSize"].AsInt(), 15);
    EXPECT_EQ(copy["Form"].AsInt(), 0);
    EXPECT_EQ(copy["LD4T"].AsInt(), 8);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

ON_BOTH_ENGINES(CertificateDesigner);
ON_BOTH_ENGINES(GraduateListDesigner);

} // namespace
} // namespace pelorin
