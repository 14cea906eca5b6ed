#include "app/Reports.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "reports/framework/ParamsPanel.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <set>

namespace pelorin {
namespace {

// The invented school's repeaters and transfers of 2568, each document's totals against the record book's.
//
// Their results, summed by hand from RegTTranscript, RegMSubject and RegBGrade (credits of basic and additional
// subjects studied, and credits times points over the credits that count for the GPA):
//   10201, ม.4 in 2565 and again in 2566, ม.5 2567, ม.6 2568 (term 1 graded): each ม.4 year 14 + 12 credits, points
//          58.00 (2565) and 64.25 (2566); 2567 14 + 12, 62.50; 2568 7 + 6, 29.75. Counted once, by 2566:
//          35.0 + 30.0 = 65.0 credits, 156.50 / 65 = 2.40; counted twice it was 49.0 + 42.0 = 91.0 and 2.35.
//   10321, ม.1 in 2565 and again in 2566, then ม.2 and ม.3: each year 22 + 4 credits, points 69.00, 72.50, 64.00
//          and (ม.3, 11 + 2) 29.00. Counted once: 55.0 + 10.0 = 65.0, 165.50 / 65 = 2.54; twice 77.0 and 2.57.
//   10755, into ม.3 in 2568 with the former school's ม.1 (2566) and ม.2 (2567): points 27.00, 14.75 and 6.25 over
//          26, 26 and 13 credits: 48.00 / 65 = 0.73; the year here alone is 6.25 / 13 = 0.48.
//   10756, into ม.6 in 2568 with the former school's ม.4 (2566) and ม.5 (2567): 98.00 + 98.25 + 48.50 over 65 =
//          3.76; the year here alone is 48.50 / 13 = 3.73.
struct Case {
    const char* Code;
    int ClassID;
    const char* Basic;
    const char* Credits;
    const char* Gpa;
    /// The figures of a repeated year counted twice, which no document may print. A transfer's year here alone
    /// has its own year and term figures, which the documents print beside the cumulative one.
    QStringList Wrong = {};
};

const Case Cases[] = {
    {"10201", 15, "35.0", "65.0", "2.40", {"49.0", "91.0", "2.35"}},
    {"10321", 12, "55.0", "65.0", "2.54", {"77.0", "2.57"}},
    {"10755", 12, "55.0", "65.0", "0.73"},
    {"10756", 15, "35.0", "65.0", "3.76"},
};

class RepeatersAndTransfers : public DatabaseTest<Content::Sample> {
protected:
    RepeatersAndTransfers()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2568;
    }

    /// The report's pages, its frame set as the registrar would: the student's code or the class, then `choices`.
    Pages Print(int id, const std::vector<std::pair<QString, QString>>& choices)
    {
        for (const ReportEntry& entry : BuiltReports()) {
            if (entry.Id != id)
                continue;
            ParamsPanel panel(*entry.Params, Module.Db());
            panel.ShowParams();
            for (const auto& [control, value] : choices)
                panel.Use(control, value);
            const ReportVariant* variant = entry.Find(panel.Form());
            if (variant)
                return variant->Run(panel.Current(), Module.Db());
        }
        ADD_FAILURE() << "no report " << id;
        return {};
    }

    /// Every text of the pages, Thai digits read as Arabic ones.
    static std::set<QString> Texts(const Pages& pages)
    {
        std::set<QString> texts;
        for (const Page& page : pages)
            for (const TextMark* mark : page.Texts()) {
                QString text = mark->Text;
                for (QChar& letter : text)
                    if (letter.unicode() >= 0x0E50 && letter.unicode() <= 0x0E59)
                        letter = QChar('0' + (letter.unicode() - 0x0E50));
                texts.insert(text.trimmed());
            }
        return texts;
    }

    DataModule Module;
};

TEST_P(RepeatersAndTransfers, EveryDocumentPrintsTheRecordBooksTotals)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Code);
        const QString year = "2568", cls = QString::number(c.ClassID);
        const std::vector<std::pair<QString, QString>> person{{"EditPerson", c.Code}};
        const auto with = [&](std::vector<std::pair<QString, QString>> more) {
            more.insert(more.begin(), person.begin(), person.end());
            return more;
        };
        struct Printed {
            const char* Name;
            std::set<QString> Texts;
            bool Credits;
        };
        const Printed printed[] = {
            {"2401 back", Texts(Print(2401, with({{"EditBack", "1"}}))), true},
            {"2404", Texts(Print(2404, person)), false},
            {"2407", Texts(Print(2407, person)), true},
            {"2408", Texts(Print(2408, person)), true},
            {"2301", Texts(Print(2301, with({{"EditYear", year}, {"EditTerm", "1"}}))), false},
        };
        for (const Printed& p : printed) {
            SCOPED_TRACE(p.Name);
            EXPECT_TRUE(p.Texts.contains(c.Gpa));
            if (p.Credits) {
                EXPECT_TRUE(p.Texts.contains(c.Credits));
            }
            for (const QString& wrong : c.Wrong)
                EXPECT_FALSE(p.Texts.contains(wrong)) << wrong.toStdString();
        }
        EXPECT_TRUE(printed[0].Texts.contains(c.Basic));

        // The class's lists: the rank list, and the GPA submission of ม.6, whose five terms are the five counted.
        EXPECT_EQ(ListedGpa(Print(2505, {{"EditYear", year}, {"EditClass", cls}}), c.Code), c.Gpa);
        if (c.ClassID == 15) {
            EXPECT_EQ(ListedGpa(Print(2413, {{"EditYear", year}, {"EditClass", cls}}), c.Code), c.Gpa);
        }

        // The graduation checks read the same sums: a repeater meets no requirement on a year counted twice.
        const Record rule = Db.First(
            "SELECT g.CreditT1All, g.CreditAll, g.GPA FROM VBaseRule g JOIN ComMPerson p ON p.PersonID = g.PersonID "
            "JOIN RegBClass c ON c.ClassID = :Class WHERE p.PersonCode = :Code AND g.CurriculumID = c.CurriculumID",
            {{"Class", c.ClassID}, {"Code", c.Code}});
        EXPECT_EQ(QString::number(rule["CreditT1All"].AsFloat(), 'f', 1), c.Basic);
        EXPECT_EQ(QString::number(rule["CreditAll"].AsFloat(), 'f', 1), c.Credits);
        EXPECT_EQ(rule["GPA"].AsString(), c.Gpa);
    }
}

TEST_P(RepeatersAndTransfers, TheRepeatedYearAndTheFormerSchoolsYearsStayOnTheRecordsMarked)
{
    // 10201's front and back list both ม.4 years, the earlier marked, its activities as its subjects. The front's
    // heading of the repeated year keeps to one line, its class by the short name that leaves the mark room.
    const Pages front = Print(2401, {{"EditPerson", "10201"}});
    const std::set<QString> frontTexts = Texts(front);
    EXPECT_TRUE(frontTexts.contains("ปีการศึกษา 2565 ม.4 (ซ้ำชั้น ไม่นับรวม)"));
    EXPECT_TRUE(frontTexts.contains("ปีการศึกษา 2566 มัธยมศึกษาปีที่ 4"));
    const std::set<QString> back = Texts(Print(2401, {{"EditPerson", "10201"}, {"EditBack", "1"}}));
    EXPECT_TRUE(back.contains("ปีการศึกษา 2565 (ซ้ำชั้น ไม่นับรวม)"));
    EXPECT_TRUE(back.contains("ปีการศึกษา 2566"));
    EXPECT_FALSE(back.contains("ปีการศึกษา 2566 (ซ้ำชั้น ไม่นับรวม)"));

    // Its first page opens 2565 in the first column and 2566 in the third: their first term headings stand level,
    // a line below the years' headings.
    ASSERT_FALSE(front.empty());
    std::vector<double> terms;
    for (const TextMark* mark : front.front().Texts())
        if (mark->Text == "ภาคเรียนที่ 1")
            terms.push_back(mark->Box.top());
    ASSERT_GE(terms.size(), 2u);
    for (double top : terms)
        EXPECT_NEAR(top, terms.front(), 0.01);

    // 10756's years at the former school are the former school's on the front and on the certificate of study;
    // the year here is this school's, with its class.
    const std::set<QString> transfer = Texts(Print(2401, {{"EditPerson", "10756"}}));
    const std::set<QString> assure = Texts(Print(2408, {{"EditPerson", "10756"}}));
    for (const char* year : {"2566", "2567"}) {
        EXPECT_TRUE(transfer.contains(QString("ปีการศึกษา %1 (โรงเรียนเดิม)").arg(year))) << year;
        EXPECT_TRUE(assure.contains(QString("ปีการศึกษาที่ %1 (โรงเรียนเดิม)").arg(year))) << year;
    }
    EXPECT_TRUE(transfer.contains("ปีการศึกษา 2568 มัธยมศึกษาปีที่ 6"));
    EXPECT_TRUE(assure.contains("ปีการศึกษาที่ 2568"));
    EXPECT_FALSE(assure.contains("ปีการศึกษาที่ 2568 (โรงเรียนเดิม)"));
}

TEST_P(RepeatersAndTransfers, AYearsMarkTakesNoLineOfItsOwnOnTheFront)
{
    // On each form of the front, with the classes after the years or without, the heading of 10201's repeated year
    // and those of 10756's former school's years take as many lines as the headings of the years here, so that the
    // term headings under them stand level. Four narrow columns leave a whole mark no room beside the year.
    struct Form {
        const char* Name;
        std::vector<std::pair<QString, QString>> Choices;
    };
    const Form forms[] = {
        {"three columns", {}},
        {"three columns, no class", {{"EditClassPrint", "0"}}},
        {"four columns", {{"EditPrint4Col", "1"}}},
        {"four columns, no class", {{"EditPrint4Col", "1"}, {"EditClassPrint", "0"}}},
    };
    for (const Form& form : forms) {
        for (const char* code : {"10201", "10756"}) {
            SCOPED_TRACE(std::string(form.Name) + " " + code);
            auto choices = form.Choices;
            choices.push_back({"EditPerson", code});
            std::vector<const TextMark*> marked, plain;
            const Pages pages = Print(2401, choices);
            for (const Page& page : pages)
                for (const TextMark* mark : page.Texts())
                    if (mark->Text.startsWith("ปีการศึกษา "))
                        (mark->Text.contains('(') ? marked : plain).push_back(mark);
            ASSERT_FALSE(marked.empty());
            ASSERT_FALSE(plain.empty());
            for (const TextMark* heading : marked) {
                EXPECT_TRUE(heading->Text.contains("(ซ้ำชั้น") || heading->Text.contains("เดิม)"))
                    << heading->Text.toStdString();
                EXPECT_EQ(heading->Wrap, plain.front()->Wrap)
                    << heading->Text.toStdString() << " beside " << plain.front()->Text.toStdString();
            }
        }
    }
}

TEST_P(RepeatersAndTransfers, ADocumentOfAnEarlierYearCountsTheRepeatedClassAsItStoodThen)
{
    // 10201 sat ม.4 in 2565 and again in 2566. Up to 2565 the class had not been repeated yet: the record book up
    // to 2565's second term and that term's notice count 2565's year, 26 credits and 58.00 points, 58.00 / 26 =
    // 2.23 (cut), where leaving it out printed nothing counted; the transcripts up to that term alike. From 2566 on the
    // later year replaces it: up to 2566's second term 64.25 / 26 = 2.47.
    struct UpTo {
        const char* Year;
        const char* Gpa;
    };
    for (const UpTo& upTo : {UpTo{"2565", "2.23"}, UpTo{"2566", "2.47"}}) {
        SCOPED_TRACE(upTo.Year);
        const std::vector<std::pair<QString, QString>> window{
            {"EditPerson", "10201"}, {"EditYearEnd", "1"}, {"EditYear", upTo.Year}, {"EditTermID", "2"}};
        auto back = window;
        back.push_back({"EditBack", "1"});
        for (const auto& [id, choices] : {std::pair(2401, back), std::pair(2407, window), std::pair(2408, window)}) {
            SCOPED_TRACE(id);
            const std::set<QString> texts = Texts(Print(id, choices));
            EXPECT_TRUE(texts.contains("26.0"));
            EXPECT_TRUE(texts.contains(upTo.Gpa));
            // The certificate's year footer prints the year's own figures: its student totals read 0.00 without
            // the year.
            EXPECT_FALSE(texts.contains("0.00"));
        }
        const std::set<QString> notice =
            Texts(Print(2301, {{"EditPerson", "10201"}, {"EditYear", upTo.Year}, {"EditTerm", "2"}}));
        EXPECT_TRUE(notice.contains(upTo.Gpa));
    }
    // The front up to 2565 lists that year as the class's year, unmarked.
    const std::set<QString> front =
        Texts(Print(2401, {{"EditPerson", "10201"}, {"EditYearEnd", "1"}, {"EditYear", "2565"}, {"EditTermID", "2"}}));
    EXPECT_TRUE(front.contains("ปีการศึกษา 2565 มัธยมศึกษาปีที่ 4"));
}

ON_BOTH_ENGINES(RepeatersAndTransfers);

} // namespace
} // namespace pelorin
