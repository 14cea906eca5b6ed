#include "RecordFixture.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"

#include "reports/pp1/RecordFront.h"
#include <QTextLayout>

namespace pelorin {
namespace {

using FrontOptions_ = RecordFixture;

TEST_P(FrontOptions_, AStudentWhoEnteredInTheSecondTermKeepsTheStartYearsHeading)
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

TEST_P(FrontOptions_, TheSummarysTurnedHeadingsClearTheBoxsRules)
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

ON_BOTH_ENGINES(FrontOptions_);

} // namespace
} // namespace pelorin
