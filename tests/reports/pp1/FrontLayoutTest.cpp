#include "RecordFixture.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"

#include "reports/pp1/RecordFront.h"
#include <QTextLayout>

namespace pelorin {
namespace {

using FrontLayout_ = RecordFixture;

constexpr double Third = 10 + 190.0 / 3 * 2;

TEST_P(FrontLayout_, AStudentWhoEnteredInTheSecondTermKeepsTheStartYearsHeading)
{
    // 201 entered on 15 November 2023, in the second term of 2566: its first term hides, the year's heading stays.
    Db.Execute("UPDATE RegTEducation SET StartDate = '2023-11-15' WHERE PersonID = 201");
    PP1Params params = Person(201);
    params.AtSchoolOnly = true;
    for (const FrontForm form : {FrontForm::ThreeColumns, FrontForm::FourColumns}) {
        const Page page = RecordFront(params, Db, form).at(0);
        EXPECT_TRUE(Has(page, "ปีการศึกษา 2566 มัธยมศึกษาปีที่ 1"));
        EXPECT_TRUE(Has(page, "ปีการศึกษา 2567 มัธยมศึกษาปีที่ 2"));
        EXPECT_FALSE(Has(page, "ภาษาไทย ๑")) << "the first term's rows";
        EXPECT_TRUE(Has(page, "วิทยาศาสตร์ ๑"));
        // The hidden rows still count: 4.0 credits and 13 / 4.5 as without the option.
        EXPECT_TRUE(Has(page, "2.88"));
        // The year's heading stands over the second term's, not after it.
        double year = -1, term = -1;
        for (const TextMark* mark : page.Texts()) {
            if (mark->Text == "ปีการศึกษา 2566 มัธยมศึกษาปีที่ 1")
                year = mark->Box.top();
            if (mark->Text == "ภาคเรียนที่ 2" && term < 0)
                term = mark->Box.top();
        }
        EXPECT_LT(year, term);
    }
}

TEST_P(FrontLayout_, TheSummarysTurnedHeadingsClearTheBoxsRules)
{
    for (const FrontForm form : {FrontForm::ThreeColumns, FrontForm::FourColumns, FrontForm::Arts}) {
        const Page page = RecordFront(Person(201), Db, form).at(0);
        int turned = 0;
        for (const TextMark* mark : page.Texts()) {
            if (mark->Angle != 90 || (!mark->Text.contains("เฉลี่ย") && !mark->Text.contains("รวม")))
                continue;
            ++turned;
            // The box stands half a millimetre inside the rules above and below it, the text reading upwards from
            // its foot: the ink keeps a millimetre from either rule.
            double from = mark->Box.height(), to = 0;
            for (const QRectF& ink : LineInks(ShapeText(*mark)))
                from = std::min(from, ink.left()), to = std::max(to, ink.right());
            EXPECT_GE(mark->Box.height() - to + 0.5, 1.0) << mark->Text.toStdString() << " under the top rule";
            EXPECT_GE(from + 0.5, 1.0) << mark->Text.toStdString() << " over the rule below";
        }
        EXPECT_EQ(turned, 2);
    }
}

/// An upper-secondary student 301 with the years from `first` to 2567 of two terms, each of `subjects` subjects of
/// one line; a fourth year is a repeater's, in the first class twice.
void ThirteenATerm(Connection& db, int first = 2565, int subjects = 13)
{
    db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(301, 0, '301', 'นายสิบสาม', 'วิชา')");
    db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, CauseID) VALUES (301, 3, 2)");
    int subject = 400;
    for (int year = first; year <= 2567; ++year) {
        db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(301, :Year, :Class, 1, 1)",
                   {{"Year", year}, {"Class", std::max(13, year - 2552)}});
        for (int term = 1; term <= 2; ++term)
            for (int n = 1; n <= subjects; ++n, ++subject) {
                db.Execute(
                    "INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, "
                    "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:S, 3, :Code, :Name, 1, 40, 1, 1)",
                    {{"S", subject}, {"Code", QString("ท%1").arg(subject)}, {"Name", QString("วิชา %1").arg(subject)}});
                db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                           "(301, :S, :Year, :Term, 8)",
                           {{"S", subject}, {"Year", year}, {"Term", term}});
            }
    }
}

TEST_P(FrontLayout_, ALastTermThatDoesNotFitWithTheSummaryTakesItsHeadingToTheNextSheet)
{
    // A year is a heading, two term headings and 26 rows of 15 px: 115 mm of the column's 184, and the box's 77 do
    // not fit under it. The second term, 14 rows, goes with the box to the next sheet's last column.
    ThirteenATerm(Db);
    const Pages pages = RecordFront(Person(301), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 2u);
    const auto top = [](const Page& page, const QString& text) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text && mark->Box.left() >= Third)
                return mark->Box.top();
        return -1.0;
    };
    EXPECT_GT(top(pages[0], "วิชา 464"), 0) << "the last year's first term stays in the first sheet's last column";
    EXPECT_LT(top(pages[0], "วิชา 465"), 0);
    const double heading = top(pages[1], "ภาคเรียนที่ 2"), first = top(pages[1], "วิชา 465");
    EXPECT_GT(heading, 0);
    EXPECT_NEAR(first - heading, 15_px, 1e-6);
    EXPECT_GT(top(pages[1], "วิชา 477"), first);
    EXPECT_GT(top(pages[1], "นายทะเบียน"), top(pages[1], "วิชา 477"));
    // 78 credits at 4.
    EXPECT_TRUE(Has(pages[1], "78.0"));
}

TEST_P(FrontLayout_, ARepeatersLastYearGoesOnInTheLastColumnOfTheNextSheet)
{
    // Four years of two terms of 14 rows: the first three take a column each, the third 31 rows of the column's 46,
    // and the fourth runs on under it. Its heading, its first term's heading and 13 rows fill the first sheet; the
    // 14th row goes on with the second term and the box in the next sheet's last column, which they fit (30 rows
    // and 77 mm), leaving its first two columns empty.
    ThirteenATerm(Db, 2564, 14);
    const Pages pages = RecordFront(Person(301), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 2u);
    const double headerFoot = 10 + 339_px;
    for (const TextMark* mark : pages[1].Texts()) {
        if (mark->Box.top() > headerFoot - 1e-3) {
            EXPECT_GE(mark->Box.left(), Third - 1e-6) << mark->Text.toStdString() << " left of the last column";
        }
    }
    const auto top = [](const Page& page, const QString& text) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text)
                return mark->Box.top();
        return -1.0;
    };
    // Subjects 400 to 511: the fourth year's first term is 484 to 497.
    EXPECT_GT(top(pages[0], "วิชา 496"), 0);
    EXPECT_LT(top(pages[0], "วิชา 497"), 0);
    EXPECT_LT(top(pages[1], "วิชา 497"), top(pages[1], "ภาคเรียนที่ 2"));
    EXPECT_GT(top(pages[1], "นายทะเบียน"), top(pages[1], "วิชา 511"));
    // 2564's ม.4, studied again in 2565, stays out of the box: three years of 28 credits.
    EXPECT_TRUE(Has(pages[1], "84.0"));
}

TEST_P(FrontLayout_, ALastYearThatTakesTwoColumnsFillsTheFirstOfThem)
{
    // Two years: the second, 29 rows (115 mm) and the box (77 mm), does not fit one column of 184 mm, so it opens
    // the second. Its first term fills that column, and its second term goes on at its heading in the third.
    ThirteenATerm(Db, 2566);
    const Pages pages = RecordFront(Person(301), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 1u);
    const auto at = [&](const QString& text) {
        for (const TextMark* mark : pages[0].Texts())
            if (mark->Text == text)
                return mark->Box.topLeft();
        return QPointF(-1, -1);
    };
    const double second = 10 + 190.0 / 3;
    // Subjects 400 to 425 are the first year's, 426 to 438 the second year's first term.
    EXPECT_LT(at("วิชา 425").x(), second);
    for (const QString subject : {"วิชา 426", "วิชา 438"}) {
        EXPECT_GE(at(subject).x(), second) << subject.toStdString();
        EXPECT_LT(at(subject).x(), Third) << subject.toStdString();
    }
    EXPECT_NEAR(at("วิชา 438").y() - at("วิชา 426").y(), 12 * 15_px, 1e-6);
    EXPECT_GE(at("วิชา 439").x(), Third);
    EXPECT_NEAR(at("วิชา 439").y() - at("วิชา 451").y(), -12 * 15_px, 1e-6);
    EXPECT_GT(at("นายทะเบียน").y(), at("วิชา 451").y());
}

TEST_P(FrontLayout_, ALastYearsHeadingStaysWithItsFirstRow)
{
    // Three years of two terms of 19 rows, closed by the registrar's signature alone (70 px, 18.5 mm): a year is its
    // heading, two term headings and 38 rows, 41 rows of 15 px (162.7 mm), so the last year and the signature fit
    // the last column's 184.1 mm with less than a row to spare. The year stands whole there under its heading, on one
    // sheet: its heading is not left alone above a further sheet's rows.
    ThirteenATerm(Db, 2565, 19);
    PP1Params params = Person(301);
    params.ONetForm = true;
    const Pages pages = RecordFront(params, Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 1u);
    const auto at = [&](const QString& text) {
        for (const TextMark* mark : pages[0].Texts())
            if (mark->Text.startsWith(text))
                return mark->Box.topLeft();
        ADD_FAILURE() << text.toStdString() << " is not on the page";
        return QPointF(-1, -1);
    };
    // Subjects 476 to 513 are the last year's.
    const QPointF heading = at("ปีการศึกษา 2567");
    EXPECT_GE(heading.x(), Third - 1e-6);
    EXPECT_NEAR(at("ภาคเรียนที่ 1").y(), heading.y() + 15_px, 1e-6);
    EXPECT_NEAR(at("วิชา 476").y(), heading.y() + 2 * 15_px, 1e-6);
    EXPECT_GE(at("วิชา 513").x(), Third - 1e-6);
    EXPECT_NEAR(at("วิชา 513").y(), heading.y() + 40 * 15_px, 1e-6);
    EXPECT_GT(at("นายทะเบียน").y(), at("วิชา 513").y());
}

ON_BOTH_ENGINES(FrontLayout_);

} // namespace
} // namespace pelorin
