#include "core/LayoutDesigner.h"
#include "platform/print/Units.h"
#include "reports/graduation/Diploma.h"
#include "reports/graduation/GraduateList.h"
#include "support/ScreenTest.h"

#include <QTest>

namespace pelorin {
namespace {

/// One graduate of curriculum 2 approved on 31 March 2024, the standard layouts of a new database, and their
/// designer: what the designer shows is where the stock forms print, a step of it a report pixel on paper.
class StockPlaces : public ScreenTest<LayoutDesigner> {
protected:
    StockPlaces()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, BirthDate) "
                   "VALUES (1, 0, '1', 'สมหญิง', 'ใจงาม', '2010-01-05')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (1, 2, '2024-03-31')");
    }

    static const TextMark* Find(const Page& page, const QString& text)
    {
        for (const TextMark* mark : page.Texts())
            if (mark->Text.trimmed() == text)
                return mark;
        return nullptr;
    }
    QPointF Certificate(const QString& text)
    {
        const DiplomaParams p{.PermitDate = QDate(2024, 3, 31),
                              .CurriculumID = 2,
                              .LayoutID = Db.Scalar("SELECT MIN(PP2ID) FROM RegTPP2Design").AsInt()};
        const Pages pages = Diploma(p, Db, DiplomaForm::New);
        EXPECT_NEAR(pages.at(0).Paper.width(), 210, 1e-9);
        EXPECT_NEAR(pages.at(0).Paper.height(), 148, 1e-9);
        const TextMark* mark = Find(pages.at(0), text);
        return mark ? mark->Box.topLeft() : QPointF(-1, -1);
    }
    QPointF List(const QString& text)
    {
        const GraduateListParams p{QDate(2024, 3, 31), 2, "2566", 2,
                                   Db.Scalar("SELECT MIN(PP3ID) FROM RegTPP3Design").AsInt()};
        const Pages pages = GraduateListA3(p, Db);
        EXPECT_NEAR(pages.at(0).Paper.width(), 420, 1e-9);
        EXPECT_NEAR(pages.at(0).Paper.height(), 297, 1e-9);
        const TextMark* mark = Find(pages.at(0), text);
        return mark ? mark->Box.topLeft() : QPointF(-1, -1);
    }
    /// Moves one item a step right and a step down with the arrow keys, and saves the layout.
    void Step(const PrintLayout& layout, const char* item)
    {
        LayoutDesigner& designer = Open(2, layout);
        QTest::mouseClick(Child(item), Qt::LeftButton);
        QTest::keyClick(Child("MockPage"), Qt::Key_Right);
        QTest::keyClick(Child("MockPage"), Qt::Key_Down);
        designer.Layouts().Post();
        ASSERT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
    }
};

constexpr double Pixel = 25.4 / 96;

TEST_P(StockPlaces, TheCertificatePrintsAtTheStoredPlaceOnA5AndADesignersStepMovesItAPixel)
{
    // The name stands at 330, 130 of the band, inside the 10 mm margins: 87.31 and 34.40 mm.
    const QPointF before = Certificate(u"สมหญิง   ใจงาม"_qs);
    EXPECT_NEAR(before.x(), 10 + 330 * Pixel, 0.1);
    EXPECT_NEAR(before.y(), 10 + 130 * Pixel, 0.1);
    Step(CertificateLayout(), "LH5");
    const QPointF after = Certificate(u"สมหญิง   ใจงาม"_qs);
    EXPECT_NEAR(after.x() - before.x(), Pixel, 0.01);
    EXPECT_NEAR(after.y() - before.y(), Pixel, 0.01);
}

TEST_P(StockPlaces, TheListPrintsAtTheStoredPlaceOnA3AndADesignersStepMovesItAPixel)
{
    // The school's name stands at 520, 124 of the heading, inside the design's 10 mm margins.
    const QPointF before = List(u"บ้านหนองบัว"_qs);
    EXPECT_NEAR(before.x(), 10 + 520 * Pixel, 0.1);
    EXPECT_NEAR(before.y(), 10 + 124 * Pixel, 0.1);
    Step(GraduateListLayout(), "LH3");
    const QPointF after = List(u"บ้านหนองบัว"_qs);
    EXPECT_NEAR(after.x() - before.x(), Pixel, 0.01);
    EXPECT_NEAR(after.y() - before.y(), Pixel, 0.01);

    // A layout saved with empty places prints them, and the designer shows them, at the standard places.
    Db.Execute("UPDATE RegTPP3Design SET LH3L = NULL, LH3T = NULL, TopMargin = NULL");
    EXPECT_NEAR(List(u"บ้านหนองบัว"_qs).x(), before.x(), 0.01);
    LayoutDesigner& designer = Open(2, GraduateListLayout());
    EXPECT_EQ(designer.Shown("LH3"), QPoint(520, 124 - 50));
}

ON_BOTH_ENGINES(StockPlaces);

} // namespace
} // namespace pelorin
