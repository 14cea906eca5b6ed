#include "app/Reports.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/TranscriptSelection.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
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
//          3.76; the year here alone is 48.50 / 13 = 3.73. The fixture gives him ม.4 at the former school twice: the
//          same subjects of ม.4 in 2565, each graded 1, 26 credits and 26.00 points, which 2566 replaces; counted
//          twice it would be 91.0 credits and (26.00 + 98.00 + 98.25 + 48.50) / 91 = 270.75 / 91 = 2.97.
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
    {"10756", 15, "35.0", "65.0", "3.76", {"91.0", "2.97"}},
};

class RepeatersAndTransfers : public DatabaseTest<Content::Sample> {
protected:
    RepeatersAndTransfers()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2568;
        RepeatM4AtTheFormerSchool();
    }

    /// 10756's former school had him in ม.4 in 2565 too: the subjects of 2566 under 2565's ids, each graded 1.
    void RepeatM4AtTheFormerSchool()
    {
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "SELECT t.PersonID, b.SubjectID, 2565, t.TermID, 2 FROM RegTTranscript t "
                   "JOIN ComMPerson p ON p.PersonID = t.PersonID "
                   "JOIN RegMSubject a ON a.SubjectID = t.SubjectID "
                   "JOIN RegMSubject b ON b.AcademicYear = 2565 AND b.CurriculumID = a.CurriculumID "
                   "AND b.SubjectCode = a.SubjectCode "
                   "WHERE p.PersonCode = '10756' AND t.AcademicYear = 2566");
    }

    /// The transfers' results as the fixture has them: ShareAnElective and Recode2565 undone.
    void RestoreTransfers()
    {
        Db.Execute("DELETE FROM RegTTranscript WHERE SubjectID IN (SELECT SubjectID FROM RegMSubject WHERE "
                   "SubjectCode = 'ง20201')");
        Db.Execute("DELETE FROM RegMSubject WHERE SubjectCode = 'ง20201'");
        Db.Execute("DELETE FROM RegTTranscript WHERE SubjectID IN (SELECT SubjectID FROM RegMSubject WHERE "
                   "SubjectName = 'วิชาที่พิมพ์ไว้')");
        Db.Execute("DELETE FROM RegMSubject WHERE SubjectName = 'วิชาที่พิมพ์ไว้'");
        Db.Execute("DELETE FROM RegTTranscript WHERE AcademicYear = 2565 AND PersonID = (SELECT PersonID FROM "
                   "ComMPerson WHERE PersonCode = '10756')");
        RepeatM4AtTheFormerSchool();
    }

    /// 10755's former school's ม.2 (2567) holds an elective whose code he studies again in ม.3 here (2568): ง20201
    /// of one credit, graded 4 there and 3 here. A code without a class, as many schools give their electives.
    void ShareAnElective()
    {
        for (const int year : {2567, 2568})
            Db.Execute("INSERT INTO RegMSubject (CurriculumID, AcademicYear, SubjectCode, ReportSubjectCode, "
                       "SubjectName, Credits, SubjectHours, SubjectTypeID, SubjectGroupID, SubjectSubGroupID) "
                       "VALUES (2, :Year, 'ง20201', 'ง20201', 'งานช่าง', 1, 40, 2, 7, 70)",
                       {{"Year", year}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "SELECT p.PersonID, s.SubjectID, s.AcademicYear, 1, CASE s.AcademicYear WHEN 2567 THEN 8 ELSE 6 END "
                   "FROM ComMPerson p JOIN RegMSubject s ON s.SubjectCode = 'ง20201' WHERE p.PersonCode = '10755'");
    }

    /// Gives 10756's former year 2565 other codes: each of his basic subjects that `which` (a condition on the subject
    /// o) finds moves to a copy of it coded `code` (an expression of o.SubjectCode), of the same credits.
    void Recode2565(const QString& code, const QString& which = "1 = 1")
    {
        const QString his = "PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonCode = '10756') "
                            "AND AcademicYear = 2565";
        const QString basic = "o.SubjectTypeID = 1 AND (" + which + ")";
        Db.Execute("INSERT INTO RegMSubject (CurriculumID, AcademicYear, SubjectCode, ReportSubjectCode, SubjectName, "
                   "Credits, SubjectHours, SubjectTypeID, SubjectGroupID, SubjectSubGroupID) "
                   "SELECT o.CurriculumID, o.AcademicYear, " +
                   code + ", " + code +
                   ", o.SubjectName, o.Credits, o.SubjectHours, o.SubjectTypeID, o.SubjectGroupID, "
                   "o.SubjectSubGroupID FROM RegMSubject o WHERE " +
                   basic + " AND o.SubjectID IN (SELECT SubjectID FROM RegTTranscript WHERE " + his + ")");
        Db.Execute(
            "UPDATE RegTTranscript SET SubjectID = (SELECT MAX(n.SubjectID) FROM RegMSubject o JOIN RegMSubject n "
            "ON n.AcademicYear = o.AcademicYear AND n.CurriculumID = o.CurriculumID AND n.SubjectCode = " +
            code + " WHERE o.SubjectID = RegTTranscript.SubjectID) WHERE " + his +
            " AND SubjectID IN (SELECT o.SubjectID FROM RegMSubject o WHERE " + basic + ")");
    }

    /// 10756's former ม.4 of 2565 also holds a subject of ม.3, ท23101 of the lower curriculum, studied again there.
    void RedoALowerClassIn2565()
    {
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "SELECT p.PersonID, s.SubjectID, 2565, 1, 8 FROM ComMPerson p JOIN RegMSubject s "
                   "ON s.AcademicYear = 2565 AND s.CurriculumID = 2 AND s.SubjectCode = 'ท23101' "
                   "WHERE p.PersonCode = '10756'");
    }

    /// Gives 10201 one result more, of a subject of its own of one credit (`code`, of `type` and `curriculum`),
    /// graded 4, in `year`'s first term: a result typed into a year far from his others, or of another curriculum.
    void GiveTenTwoOhOne(const QString& code, int year, int type = 2, int curriculum = 3)
    {
        Db.Execute("INSERT INTO RegMSubject (CurriculumID, AcademicYear, SubjectCode, ReportSubjectCode, "
                   "SubjectName, Credits, SubjectHours, SubjectTypeID, SubjectGroupID, SubjectSubGroupID) "
                   "VALUES (:Curriculum, :Year, :Code, :Code, 'วิชาที่พิมพ์ไว้', 1, 40, :Type, 7, 70)",
                   {{"Curriculum", curriculum}, {"Year", year}, {"Code", code}, {"Type", type}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "SELECT p.PersonID, s.SubjectID, :Year, 1, 8 FROM ComMPerson p JOIN RegMSubject s "
                   "ON s.SubjectCode = :Code AND s.AcademicYear = :Year WHERE p.PersonCode = '10201'",
                   {{"Year", year}, {"Code", code}});
    }

    /// The code with its digits written as Thai ones.
    static QString InThaiDigits(const QString& code)
    {
        QString sql = code;
        for (int digit = 0; digit <= 9; ++digit)
            sql = QString("REPLACE(%1, '%2', '%3')").arg(sql).arg(digit).arg(QChar(0x0E50 + digit));
        return sql;
    }

    /// 10494, in ป.6 in 2568, came from another school with its ป.4 (2566) and ป.5 (2567): his placements before
    /// 2568 and his results before 2566 are taken away.
    void MakePrimaryTransfer()
    {
        const QString his = "PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonCode = '10494')";
        Db.Execute("DELETE FROM RegTClassRoom WHERE AcademicYear < 2568 AND " + his);
        Db.Execute("DELETE FROM RegTTranscript WHERE AcademicYear < 2566 AND " + his);
    }

    /// The counts of the English transcript's credit table on the line that starts with `first`, a year or "Total
    /// Credits": core enrolled and passed, selective enrolled and passed.
    static QStringList CreditTableLine(const Pages& pages, const QString& first)
    {
        for (const Page& page : pages) {
            const TextMark* total = FindText(page, "Total Credits");
            if (!total)
                continue;
            for (const TextMark* start : page.Texts()) {
                if (start->Text != first || std::abs(start->Box.left() - total->Box.left()) > 3)
                    continue;
                std::vector<const TextMark*> counts;
                for (const TextMark* mark : page.Texts())
                    if (std::abs(mark->Box.top() - start->Box.top()) < 0.5 &&
                        mark->Box.left() > start->Box.left() + 10 && mark->Box.left() < start->Box.left() + 90)
                        counts.push_back(mark);
                std::ranges::sort(counts, {}, [](const TextMark* mark) { return mark->Box.left(); });
                QStringList texts;
                for (const TextMark* mark : counts)
                    texts << mark->Text.trimmed();
                return texts;
            }
        }
        return {"no line " + first};
    }

    /// The sums of the English transcript's credit table's rows above its total, by year, column by column, beside
    /// the total: the two, as they print, which the rows must add up to.
    static std::pair<QStringList, QStringList> CreditTableSums(const Pages& pages)
    {
        // A year as the table prints it, of the Christian era: four digits, or a year typed below zero.
        static const QRegularExpression year("^-?[0-9]{1,4}$");
        double sums[4] = {};
        for (const Page& page : pages) {
            const TextMark* total = FindText(page, "Total Credits");
            if (!total)
                continue;
            for (const TextMark* start : page.Texts())
                if (year.match(start->Text).hasMatch() && std::abs(start->Box.left() - total->Box.left()) <= 3 &&
                    start->Box.top() < total->Box.top() && start->Box.top() > total->Box.top() - 40) {
                    const QStringList counts = CreditTableLine(pages, start->Text);
                    for (int c = 0; c < 4 && counts.size() == 4; ++c)
                        sums[c] += counts[c].toDouble();
                }
        }
        QStringList added;
        for (const double sum : sums)
            added << QString::number(sum);
        return {added, CreditTableLine(pages, "Total Credits")};
    }

    /// The room a student sat in that year.
    QString RoomOf(const QString& code, int year)
    {
        return Db
            .Scalar("SELECT c.RoomID FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = c.PersonID "
                    "WHERE p.PersonCode = :Code AND c.AcademicYear = :Year",
                    {{"Code", code}, {"Year", year}})
            .AsString();
    }

    /// A text with Thai digits read as Arabic ones.
    static QString Arabic(QString text)
    {
        for (QChar& letter : text)
            if (letter.unicode() >= 0x0E50 && letter.unicode() <= 0x0E59)
                letter = QChar('0' + (letter.unicode() - 0x0E50));
        return text.trimmed();
    }

    /// The texts that follow `label` on its line, the first line of the pages that holds it: a figure read from its
    /// place, not from anywhere on the pages.
    static QStringList After(const Pages& pages, const QString& label)
    {
        for (const Page& page : pages)
            for (const QStringList& line : PageLines(page)) {
                const qsizetype at = line.indexOf(label);
                if (at < 0)
                    continue;
                QStringList after;
                for (qsizetype i = at + 1; i < line.size(); ++i)
                    after << Arabic(line[i]);
                return after;
            }
        return {"no line " + label};
    }

    /// The text of a student's line of a list in the column whose caption is `caption`.
    static QString InColumn(const Pages& pages, const QString& code, const QString& caption)
    {
        for (const Page& page : pages) {
            const TextMark* head = FindText(page, caption);
            const TextMark* student = FindText(page, code);
            if (!head || !student)
                continue;
            for (const TextMark* mark : page.Texts())
                if (std::abs(mark->Box.top() - student->Box.top()) < 0.5 && mark->Box.center().x() > head->Box.left() &&
                    mark->Box.center().x() < head->Box.right())
                    return Arabic(mark->Text);
        }
        return {};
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
            for (const TextMark* mark : page.Texts())
                texts.insert(Arabic(mark->Text));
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
        // Each document's figures on the lines of their labels; and nowhere a figure of a year counted twice.
        const Pages back = Print(2401, with({{"EditBack", "1"}})), certificate = Print(2404, person),
                    english = Print(2407, person), assure = Print(2408, person),
                    notice = Print(2301, with({{"EditYear", year}, {"EditTerm", "1"}}));
        EXPECT_EQ(After(back, "ผลการเรียนเฉลี่ยตลอดหลักสูตร").mid(0, 2), QStringList({c.Credits, c.Gpa}));
        EXPECT_EQ(After(back, "1. จำนวนหน่วยกิตรายวิชาพื้นฐานที่เรียน").value(0), c.Basic);
        EXPECT_EQ(After(certificate, "ระดับผลการเรียนเฉลี่ย").value(0), c.Gpa);
        EXPECT_EQ(After(english, "Total Credits Enrolled :").value(0), c.Credits);
        EXPECT_EQ(After(english, "GPA :").value(0), c.Gpa);
        EXPECT_EQ(After(assure, "รวมหน่วยกิตที่เรียน").value(0), c.Credits);
        EXPECT_EQ(After(assure, "ระดับคะแนนเฉลี่ยสะสม").value(0), c.Gpa);
        EXPECT_EQ(After(notice, "ระดับผลการเรียนเฉลี่ยสะสมที่ได้").value(0), c.Gpa);
        for (const Pages* pages : {&back, &certificate, &english, &assure, &notice}) {
            const std::set<QString> texts = Texts(*pages);
            for (const QString& wrong : c.Wrong)
                EXPECT_FALSE(texts.contains(wrong)) << wrong.toStdString();
        }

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

TEST_P(RepeatersAndTransfers, AClassRepeatedAtTheFormerSchoolIsMarkedAndTheCharacterRecordTakesTheYearsCounted)
{
    // 10756's ม.4 of 2565 at the former school is studied again in 2566: the record book's front and the
    // certificate mark it as they do a repeat here, and the record of the characteristics fills its three columns with
    // 2566, 2567 and 2568, the one year this school assessed among them, where it took the first three years with
    // results.
    const std::set<QString> assure = Texts(Print(2408, {{"EditPerson", "10756"}}));
    EXPECT_TRUE(assure.contains("ปีการศึกษาที่ 2565 (ซ้ำชั้น ไม่นับรวม)"));
    EXPECT_TRUE(assure.contains("ปีการศึกษาที่ 2566 (โรงเรียนเดิม)"));
    const std::set<QString> front = Texts(Print(2401, {{"EditPerson", "10756"}}));
    EXPECT_TRUE(std::ranges::any_of(
        front, [](const QString& text) { return text.startsWith("ปีการศึกษา 2565") && text.contains("ซ้ำชั้น"); }));
    EXPECT_TRUE(front.contains("ปีการศึกษา 2566 (โรงเรียนเดิม)"));
    const std::set<QString> character = Texts(Print(2412, {{"EditPerson", "10756"}}));
    for (const char* heading : {"ปีการศึกษา 2566", "ปีการศึกษา 2567", "ปีการศึกษา 2568"})
        EXPECT_TRUE(character.contains(heading)) << heading;
    EXPECT_FALSE(character.contains("ปีการศึกษา 2565"));

    // With 2565's codes naming no class, no year is replaced: of his four years the three columns hold the latest,
    // up to the one the record runs to, where they held the first three and left 2568 out.
    Recode2565("SUBSTR(o.SubjectCode, 1, 2) || '0' || SUBSTR(o.SubjectCode, 4)");
    const std::set<QString> four = Texts(Print(2412, {{"EditPerson", "10756"}}));
    for (const char* heading : {"ปีการศึกษา 2566", "ปีการศึกษา 2567", "ปีการศึกษา 2568"})
        EXPECT_TRUE(four.contains(heading)) << heading;
    EXPECT_FALSE(four.contains("ปีการศึกษา 2565"));
}

TEST_P(RepeatersAndTransfers, APrimaryTransfersBackCountsHisFormerYearsAsTheOtherRecordsDo)
{
    // 10494 came into ป.6 in 2568 with the former school's ป.4 and ป.5 (MakePrimaryTransfer). By hand from his
    // results, each subject weighed by its hours / 40 and 2568 not graded yet: ท 4, ค 4, ว 3, ส 2 + 1 + 1, พ 2,
    // ศ 2, ง 2 and อ 2 + 1 a year, 24 + 24 = 48.0; points 71.50 (2566) + 73.00 (2567) = 144.50, and 144.50 / 48 =
    // 3.01; Thai 4 + 4 = 8.0 and (14.00 + 12.00) / 8 = 3.25. The back of the record book, whose sums take the years
    // from ป.4 on, counted only years with a placement here: 0.0 and 0.00 on every line.
    // His whole record's figures on every cumulative document against the rule are a row of
    // AYearIsReplacedByALaterYearOfTheClassThatMostOfItsCodesName; here the back's learning areas and grades 4 to 6
    // alone.
    MakePrimaryTransfer();
    const std::vector<std::pair<QString, QString>> person{{"EditPerson", "10494"}};
    const Pages back = Print(2401, {{"EditPerson", "10494"}, {"EditBack", "1"}});
    EXPECT_EQ(After(back, "ภาษาไทย").mid(0, 2), QStringList({"8.0", "3.25"}));
    // The records that print grades 4 to 6 alone when asked take his former years by their classes too: the
    // certificates' figures as above, the front and the English transcript list them; each left them out, and the
    // record of the characteristics of ป.4-6 took 2568 alone.
    const std::vector<std::pair<QString, QString>> only46{{"EditPerson", "10494"}, {"EditPrimary46", "1"}};
    const Pages assure46 = Print(2408, only46);
    EXPECT_EQ(After(assure46, "รวมหน่วยกิตที่เรียน").value(0), "48.0");
    EXPECT_EQ(After(assure46, "ระดับคะแนนเฉลี่ยสะสม").value(0), "3.01");
    EXPECT_EQ(After(Print(2404, only46), "ระดับผลการเรียนเฉลี่ย").value(0), "3.01");
    const std::set<QString> front = Texts(Print(2401, only46)), english = Texts(Print(2407, only46)),
                            character = Texts(Print(2412, person));
    for (const char* year : {"2566", "2567"}) {
        EXPECT_TRUE(front.contains(QString("ปีการศึกษา %1 (โรงเรียนเดิม)").arg(year))) << year;
        EXPECT_TRUE(english.contains(QString::number(QString(year).toInt() - 543))) << year;
    }
    for (const char* heading : {"ปีการศึกษา 2566", "ปีการศึกษา 2567", "ปีการศึกษา 2568"})
        EXPECT_TRUE(character.contains(heading)) << heading;
}

TEST_P(RepeatersAndTransfers, TheGpaByLearningAreaCountsTheLevelsOfTheYearsCounted)
{
    // 10201's replaced ม.4 of 2565 assessed 4 (its score "3") in every result, the ม.4 of 2566 that replaced it 2
    // (score "1"), the later years not at all: counted, the levels are 2566's alone; with 2565 the two years tie
    // and the higher, 4, won.
    Db.Execute(
        "UPDATE RegTTranscript SET AssessLiteratureID = CASE AcademicYear WHEN 2565 THEN 4 WHEN 2566 THEN 2 END, "
        "AssessQualityID = CASE AcademicYear WHEN 2565 THEN 4 WHEN 2566 THEN 2 END "
        "WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonCode = '10201')");
    const Pages pages = Print(
        2508, {{"EditYear", "2568"}, {"EditClass", "15"}, {"EditRoom", RoomOf("10201", 2568)}, {"EditExtend", "1"}});
    EXPECT_EQ(InColumn(pages, "10201", "คุณ-\nลักษณะ"), "1");
    EXPECT_EQ(InColumn(pages, "10201", "อ่าน\nคิดฯ"), "1");
    const Record rule = Db.First("SELECT g.LiteratureID, g.QualityID FROM VBaseRule g JOIN ComMPerson p ON "
                                 "p.PersonID = g.PersonID WHERE p.PersonCode = '10201' AND g.CurriculumID = 3");
    EXPECT_EQ(rule["LiteratureID"].AsInt(), 2);
    EXPECT_EQ(rule["QualityID"].AsInt(), 2);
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
    // The lists of a class of 2565 count it too: the GPA by learning area of 10201's room from 2562 to 2565's
    // second term (all of it 2.23, where leaving 2565 out printed 0.00 in every column), and the GPA submission of
    // ม.4 of 2565 (2.23, where the whole record without 2565 gave 156.50 / 65 = 2.40).
    const Pages areas = Print(2508, {{"EditYear", "2565"},
                                     {"EditClass", "13"},
                                     {"EditRoom", RoomOf("10201", 2565)},
                                     {"EditYearSelect", "1"},
                                     {"EditYearBegin", "2562"},
                                     {"EditTermBegin", "1"},
                                     {"EditYearEnd", "2565"},
                                     {"EditTermEnd", "2"}});
    EXPECT_EQ(InColumn(areas, "10201", "รวม"), "2.23");
    // The class's lists read the whole record, as the screens do: the GPA submission of ม.4 of 2565 agrees with the
    // rank list and the summary of results of that class, 156.50 / 65 = 2.40, where up to 2565 it printed 2.23.
    for (const int id : {2413, 2505, 2506}) {
        EXPECT_EQ(ListedGpa(Print(id, {{"EditYear", "2565"}, {"EditClass", "13"}}), "10201"), "2.40") << id;
    }
    // The front up to 2565 lists that year as the class's year, unmarked.
    const std::set<QString> front =
        Texts(Print(2401, {{"EditPerson", "10201"}, {"EditYearEnd", "1"}, {"EditYear", "2565"}, {"EditTermID", "2"}}));
    EXPECT_TRUE(front.contains("ปีการศึกษา 2565 มัธยมศึกษาปีที่ 4"));
}

TEST_P(RepeatersAndTransfers, AYearIsReplacedByALaterYearOfTheClassThatMostOfItsCodesName)
{
    // A year's class is its placement's, or the one that more than half of its basic subjects' codes name; a later
    // year of the same class, placed here or at another school, replaces it, whichever the earlier one was. Each kind
    // below against the rule and every document that prints a figure over the curriculum. Figures by hand from the
    // sums above:
    //  - 10755 with ShareAnElective: no class is repeated, 65.0 + 2 = 67.0 credits and (48.00 + 4 + 3) / 67 = 0.82;
    //    taking 2567 for a repeat, as one shared code did, left 26 + 13 + 1 = 40.0 and 36.25 / 40 = 0.90.
    //  - 10756 as the fixture has him, ม.4 in 2565 and again in 2566: 65.0 and 3.76, 2565 marked; counted twice
    //    91.0 and 2.97. His 2565 is still ม.4 with one of its 18 basic codes moved to ม.5 (ท32101), with a ม.3
    //    subject (ท23101, of the lower curriculum, graded 4, in no sum of this one) redone in it, or with its codes in
    //    Thai digits (ท๓๑๑๐๑); with 9 of the 18 moved to ม.5 no class has more than half, with codes of another shape
    //    ("ท31-101") or without their class (ท30101) none names one: 2565 is no repeat, and every year counts. The
    //    figures of a year counted twice are nowhere on the transcript assurance, which prints no year's own.
    //  - 10756's 2565 with its codes between blanks (" ท31101 "), as imports store them: still ม.4, 65.0 and 3.76;
    //    read as they stand they named no class, and every year counted, 91.0 and 2.97.
    //  - 10201 (ม.4 in 2565 and again in 2566, 65.0 and 2.40, counted twice 91.0 and 2.35) with one more result
    //    typed into a year far from his others, an additional subject of one credit graded 4 (GiveTenTwoOhOne): a
    //    year with no basic subject has no class and counts, 66.0 and (156.50 + 4.00) / 66 = 2.43, 2565 marked
    //    (counted twice as well 92.0 and 218.50 / 92 = 2.37), whether that year is 2465, a hundred years before his
    //    first, 2502, 63 years before 2565, or -2565. A basic subject of ม.4 (ท31901) in 2502 makes 2502 a ม.4 that
    //    2565 replaces, as 2566 replaces 2565: 65.0 and 2.40 with both years marked; counted, 2502 would give 66.0
    //    and 2.43.
    //  - 10201 with one result of the lower curriculum (ง20201, one credit graded 4) in his ม.6 year, 2568's first
    //    term: the sums of the upper curriculum do not take it, 65.0 and 2.40, and the notice's term GPA of 2568's
    //    first term is that of his upper-curriculum subjects, 29.75 / 13 = 2.28, where with it 33.75 / 14 = 2.41 and
    //    the totals 66.0 and 160.50 / 66 = 2.43.
    //  - 10201 placed in ม.4 in 2565, who left and studied ม.4 again at another school in 2566 (his placement of 2566
    //    taken away, its ม.4 results kept), and came back in ม.5: 2565 is replaced as by a placement, 65.0 and
    //    156.50 / 65 = 2.40, where both ม.4 years counted 91.0 and 2.35.
    //  - 10494 into ป.6 in 2568 with the former school's ป.4 and ป.5 (MakePrimaryTransfer): 48.0 and 3.01, as
    //    APrimaryTransfersBackCountsHisFormerYearsAsTheOtherRecordsDo works them out; the back of the record book,
    //    whose sums take the years from ป.4 on, printed 0.0 and 0.00. Last, for nothing puts his placements back.
    // For each kind besides: the English transcript's credit table's rows add up to its total (a year of no class
    // takes a row of its own), the record of the characteristics shows the years counted up to 2568, never pushed
    // out by a year counted once too often, and the list of ม.6 graduates prints the rule's GPA.
    const QString unclassed = "SUBSTR(o.SubjectCode, 1, 2) || '0' || SUBSTR(o.SubjectCode, 4)",
                  toM5 = "SUBSTR(o.SubjectCode, 1, 2) || '2' || SUBSTR(o.SubjectCode, 4)",
                  termTwo = "SUBSTR(o.SubjectCode, 6, 1) IN ('2', '4', '6')";
    struct Row {
        const char* Name;
        std::function<void()> Change;
        const char* Code;
        const char* Credits;
        const char* Gpa;
        /// The years marked "(ซ้ำชั้น ไม่นับรวม)", the years that a later year replaces.
        std::set<int> Marked;
        QStringList Wrong;
        /// A primary record: its back sums grades 4 to 6, its English transcript prints no credits or GPA.
        bool Primary = false;
        /// A year that the transcript assurance must not mark, besides 2565 to 2567.
        int Unmarked = 0;
        /// The notice's GPA of 2568's first term, where the row checks it.
        const char* TermGpa = nullptr;
    };
    const Row rows[] = {
        {"an elective's code again in a later class",
         [&] { ShareAnElective(); },
         "10755",
         "67.0",
         "0.82",
         {},
         {"40.0", "0.90"}},
        {"the same class again", [] {}, "10756", "65.0", "3.76", {2565}, {"91.0", "2.97"}},
        {"one code of another class",
         [&] { Recode2565(toM5, "o.SubjectCode = 'ท31101'"); },
         "10756",
         "65.0",
         "3.76",
         {2565},
         {"91.0", "2.97"}},
        {"a lower class's subject redone",
         [&] { RedoALowerClassIn2565(); },
         "10756",
         "65.0",
         "3.76",
         {2565},
         {"91.0", "2.97"}},
        {"codes in Thai digits",
         [&] { Recode2565(InThaiDigits("o.SubjectCode")); },
         "10756",
         "65.0",
         "3.76",
         {2565},
         {"91.0", "2.97"}},
        {"half the codes of another class", [&] { Recode2565(toM5, termTwo); }, "10756", "91.0", "2.97", {}, {}},
        {"codes of another shape",
         [&] { Recode2565("SUBSTR(o.SubjectCode, 1, 3) || '-' || SUBSTR(o.SubjectCode, 4)"); },
         "10756",
         "91.0",
         "2.97",
         {},
         {}},
        {"codes of no class", [&] { Recode2565(unclassed); }, "10756", "91.0", "2.97", {}, {}},
        {"codes between blanks",
         [&] { Recode2565("' ' || o.SubjectCode || ' '"); },
         "10756",
         "65.0",
         "3.76",
         {2565},
         {"91.0", "2.97"}},
        {"an additional subject a hundred years before",
         [&] { GiveTenTwoOhOne("ง30901", 2465); },
         "10201",
         "66.0",
         "2.43",
         {2565},
         {"92.0", "2.37"},
         false,
         2465},
        {"an additional subject 63 years before the repeated year",
         [&] { GiveTenTwoOhOne("ง30901", 2502); },
         "10201",
         "66.0",
         "2.43",
         {2565},
         {"92.0", "2.37"},
         false,
         2502},
        {"an additional subject in a year below zero",
         [&] { GiveTenTwoOhOne("ง30901", -2565); },
         "10201",
         "66.0",
         "2.43",
         {2565},
         {"92.0", "2.37"}},
        {"a basic subject of the class 63 years before",
         [&] { GiveTenTwoOhOne("ท31901", 2502, 1); },
         "10201",
         "65.0",
         "2.40",
         {2502, 2565},
         {"66.0", "2.43", "91.0", "2.35"}},
        {"a subject of the lower curriculum in the last year",
         [&] { GiveTenTwoOhOne("ง20901", 2568, 2, 2); },
         "10201",
         "65.0",
         "2.40",
         {2565},
         {"66.0", "2.43", "91.0", "2.35"},
         false,
         0,
         "2.28"},
        {"a placed class again at another school",
         [&] {
             Db.Execute("DELETE FROM RegTClassRoom WHERE AcademicYear = 2566 AND PersonID = (SELECT PersonID FROM "
                        "ComMPerson WHERE PersonCode = '10201')");
         },
         "10201",
         "65.0",
         "2.40",
         {2565},
         {"91.0", "2.35"}},
        {"a primary transfer with his former ป.4 and ป.5",
         [&] { MakePrimaryTransfer(); },
         "10494",
         "48.0",
         "3.01",
         {},
         {},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Change();
        const std::vector<std::pair<QString, QString>> person{{"EditPerson", row.Code}};
        const QString cls = Db.Scalar("SELECT c.ClassID FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = "
                                      "c.PersonID WHERE p.PersonCode = :Code AND c.AcademicYear = 2568",
                                      {{"Code", row.Code}})
                                .AsString();
        const Record rule =
            Db.First("SELECT g.CreditAll, g.GPA FROM VBaseRule g JOIN ComMPerson p ON p.PersonID = g.PersonID "
                     "JOIN RegBClass c ON c.ClassID = :Class WHERE p.PersonCode = :Code AND g.CurriculumID = "
                     "c.CurriculumID",
                     {{"Code", row.Code}, {"Class", cls}});
        EXPECT_EQ(QString::number(rule["CreditAll"].AsFloat(), 'f', 1), row.Credits);
        EXPECT_EQ(rule["GPA"].AsString(), row.Gpa);
        const Pages assure = Print(2408, person), english = Print(2407, person),
                    back = Print(2401, {{"EditPerson", row.Code}, {"EditBack", "1"}}),
                    certificate = Print(2404, person),
                    notice = Print(2301, {{"EditPerson", row.Code}, {"EditYear", "2568"}, {"EditTerm", "1"}});
        EXPECT_EQ(After(assure, "รวมหน่วยกิตที่เรียน").value(0), row.Credits);
        EXPECT_EQ(After(assure, "ระดับคะแนนเฉลี่ยสะสม").value(0), row.Gpa);
        if (!row.Primary) {
            EXPECT_EQ(After(english, "Total Credits Enrolled :").value(0), row.Credits);
            EXPECT_EQ(After(english, "GPA :").value(0), row.Gpa);
            const auto [added, total] = CreditTableSums(english);
            EXPECT_EQ(added, total);
        }
        EXPECT_EQ(After(back, row.Primary ? "ผลการเรียนเฉลี่ยตลอด 3 ปี (ป.4-6)" : "ผลการเรียนเฉลี่ยตลอดหลักสูตร").mid(0, 2),
                  QStringList({row.Credits, row.Gpa}));
        EXPECT_EQ(After(certificate, "ระดับผลการเรียนเฉลี่ย").value(0), row.Gpa);
        EXPECT_EQ(After(notice, "ระดับผลการเรียนเฉลี่ยสะสมที่ได้").value(0), row.Gpa);
        if (row.TermGpa) {
            EXPECT_EQ(After(notice, "ระดับผลการเรียนเฉลี่ยที่ได้").value(0), row.TermGpa);
        }
        for (const int id : {2505, 2506})
            EXPECT_EQ(ListedGpa(Print(id, {{"EditYear", "2568"}, {"EditClass", cls}}), row.Code), row.Gpa) << id;
        if (cls == "15") {
            EXPECT_EQ(ListedGpa(Print(2413, {{"EditYear", "2568"}, {"EditClass", cls}}), row.Code), row.Gpa);
        }
        const std::set<QString> character = Texts(Print(2412, person));
        for (const int year : {2566, 2567, 2568})
            EXPECT_TRUE(character.contains(QString("ปีการศึกษา %1").arg(year))) << year;
        EXPECT_FALSE(character.contains("ปีการศึกษา 2565"));
        const std::set<QString> assureTexts = Texts(assure), englishTexts = Texts(english);
        for (const QString& wrong : row.Wrong)
            EXPECT_FALSE(assureTexts.contains(wrong)) << wrong.toStdString();
        std::set<int> checked = row.Marked;
        checked.insert({2565, 2566, 2567});
        if (row.Unmarked)
            checked.insert(row.Unmarked);
        for (const int year : checked)
            EXPECT_EQ(assureTexts.contains(QString("ปีการศึกษาที่ %1 (ซ้ำชั้น ไม่นับรวม)").arg(year)), row.Marked.contains(year))
                << year;
        EXPECT_EQ(englishTexts.contains("(repeated)"), !row.Marked.empty());
        // The years that the documents read are the rule's, up to the last year as well as over the whole record.
        const int id =
            Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = :Code", {{"Code", row.Code}}).AsInt();
        for (const std::optional<int> upTo : {std::optional<int>(), std::optional<int>(2568)}) {
            std::set<int> years;
            for (const auto& [person, year] : ReadRepeatedYears(Db, {id}, upTo))
                years.insert(year);
            EXPECT_EQ(years, row.Marked);
        }
        RestoreTransfers();
    }
}

TEST_P(RepeatersAndTransfers, AResultOfAnotherCurriculumMovesNoRankOfTheNotice)
{
    // 10201's ม.6 term notice of 2568's first term ranks him in his room and his class by the term GPA of the upper
    // curriculum's subjects, 29.75 / 13 = 2.28. A result of the lower curriculum in that term (ง20901, one credit
    // graded 4) is no part of it: his ranks stay where they were, where counted the term GPA was 33.75 / 14 = 2.41
    // and lifted him over those between.
    const std::vector<std::pair<QString, QString>> choices{
        {"EditPerson", "10201"}, {"EditYear", "2568"}, {"EditTerm", "1"}, {"EditOrder", "1"}};
    const auto ranks = [&] {
        QStringList found;
        for (const Page& page : Print(2301, choices))
            for (const QStringList& line : PageLines(page))
                for (qsizetype at = line.indexOf("อันดับที่"); at >= 0 && at + 4 < line.size();
                     at = line.indexOf("อันดับที่", at + 1))
                    found << line.mid(at + 1, 4).join(' ');
        return found;
    };
    const QStringList before = ranks();
    ASSERT_EQ(before.size(), 2);
    GiveTenTwoOhOne("ง20901", 2568, 2, 2);
    EXPECT_EQ(ranks(), before);
    EXPECT_EQ(After(Print(2301, choices), "ระดับผลการเรียนเฉลี่ยที่ได้").value(0), "2.28");
}

TEST_P(RepeatersAndTransfers, EveryReaderOfTheRuleTakesTheSameYearsForEveryStudent)
{
    // Every student of the invented school, with an elective's code again in a later class (10755), a former ม.4
    // coded in Thai digits and studied again (10756), and a placed ม.4 studied again at another school (10201): the
    // replaced years are the three ม.4 and ม.1 of 2565 that a later year replaces, 10321's ม.1 among them, and no
    // other. The documents read them (ReadRepeatedYears); VBaseRule's credits are, for every student and curriculum,
    // those of the results outside them, as a plain statement sums them here. Neither may keep a form of its own that
    // parts from the other on a year.
    ShareAnElective();
    Recode2565(InThaiDigits("o.SubjectCode"));
    Db.Execute("DELETE FROM RegTClassRoom WHERE AcademicYear = 2566 AND PersonID = (SELECT PersonID FROM ComMPerson "
               "WHERE PersonCode = '10201')");
    std::set<std::pair<int, int>> expected;
    for (const char* code : {"10201", "10321", "10756"})
        expected.emplace(
            Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = :Code", {{"Code", code}}).AsInt(), 2565);
    std::vector<int> everyone;
    for (const Record& row : Db.Select("SELECT PersonID FROM ComMPerson ORDER BY PersonID"))
        everyone.push_back(row["PersonID"].AsInt());
    EXPECT_EQ(ReadRepeatedYears(Db, everyone), expected);
    std::set<std::pair<int, int>> rows;
    for (const Record& row : Db.Select("SELECT PersonID, AcademicYear FROM VBaseRepeatedYear"))
        rows.emplace(row["PersonID"].AsInt(), row["AcademicYear"].AsInt());
    EXPECT_EQ(rows, expected);
    // The credits studied over each curriculum, whole ten-thousandths, with the replaced years left out by the list
    // above rather than by any view.
    std::map<std::pair<int, int>, qint64> outside;
    for (const Record& row : Db.Select("SELECT PersonID, AcademicYear, CurriculumID, SUM(Weight) AS Credits "
                                       "FROM VBaseSubjectResult WHERE InCurriculum = 1 AND CalCreditStudyStatus = 1 "
                                       "GROUP BY PersonID, AcademicYear, CurriculumID"))
        if (!expected.contains({row["PersonID"].AsInt(), row["AcademicYear"].AsInt()}))
            outside[{row["PersonID"].AsInt(), row["CurriculumID"].AsInt()}] += row["Credits"].AsInt64();
    int compared = 0;
    for (const Record& row :
         Db.Select("SELECT PersonID, CurriculumID, CreditAll FROM VBaseRule WHERE ResultCount > 0")) {
        const auto key = std::pair(row["PersonID"].AsInt(), row["CurriculumID"].AsInt());
        EXPECT_EQ(qint64(std::llround(row["CreditAll"].AsFloat() * 10000)), outside[key])
            << key.first << " " << key.second;
        ++compared;
    }
    EXPECT_GT(compared, 480);
}

TEST_P(RepeatersAndTransfers, TheEnglishTranscriptsCreditTableFillsAFormerYearsRowByItsClass)
{
    // 10756's former ม.4 (2566, replacing 2565) and ม.5 (2567) each fill their own row, 14 basic and 12 additional
    // credits, all passed, and ม.6 here 2568's first term, 7 and 6; the totals are 35 and 30. Both former years fell
    // in the first row before, "2024 28 28 24 24". A former year whose codes name no class (2565 recoded) takes a
    // row of its own, by its year, 14 and 12, so that the rows add up to the totals, which count it; it filled none,
    // and the rows added up to 35 and 30 under totals of 49 and 42.
    struct Row {
        bool Unclassed;
        QStringList Total;
        /// The row of 2565 (2022).
        QStringList Own;
    };
    for (const Row& row : {Row{false, {"35", "35", "30", "30"}, {"no line 2022"}},
                           Row{true, {"49", "49", "42", "42"}, {"14", "14", "12", "12"}}}) {
        SCOPED_TRACE(row.Unclassed ? "2565 of no class" : "2565 ม.4 again");
        if (row.Unclassed)
            Recode2565("SUBSTR(o.SubjectCode, 1, 2) || '0' || SUBSTR(o.SubjectCode, 4)");
        const Pages english = Print(2407, {{"EditPerson", "10756"}});
        EXPECT_EQ(CreditTableLine(english, "2022"), row.Own);
        EXPECT_EQ(CreditTableLine(english, "2023"), QStringList({"14", "14", "12", "12"}));
        EXPECT_EQ(CreditTableLine(english, "2024"), QStringList({"14", "14", "12", "12"}));
        EXPECT_EQ(CreditTableLine(english, "2025"), QStringList({"7", "7", "6", "6"}));
        EXPECT_EQ(CreditTableLine(english, "Total Credits"), row.Total);
        // The rows add up to the totals, column by column.
        int sums[4] = {};
        for (const char* year : {"2022", "2023", "2024", "2025"}) {
            const QStringList counts = CreditTableLine(english, year);
            for (int c = 0; c < 4 && counts.size() == 4; ++c)
                sums[c] += counts[c].toInt();
        }
        EXPECT_EQ(QStringList({QString::number(sums[0]), QString::number(sums[1]), QString::number(sums[2]),
                               QString::number(sums[3])}),
                  row.Total);
        RestoreTransfers();
    }
}

TEST_P(RepeatersAndTransfers, TheRuleAndEveryCumulativeDocumentAgreeForEveryKindOfStudent)
{
    // The repeated-class rule is applied in three shapes: VBaseRule's sums, the whole record less its replaced years'
    // packed sums; the documents, which read their students' replaced years and leave out those years' results; and
    // the graduates' check. Each document that prints a figure over the curriculum prints VBaseRule's, for a student
    // of each kind that the invented school holds among this year's leaving classes, found by what his record looks
    // like, and for those the tests make of its transfers: ม.4 twice at the former school (10756, the fixture's) and
    // an elective's code again in a later class (10755).
    ShareAnElective();
    const QString outside = "EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = c.PersonID AND NOT EXISTS "
                            "(SELECT 1 FROM RegTClassRoom x WHERE x.PersonID = t.PersonID AND x.AcademicYear = "
                            "t.AcademicYear))",
                  termTwo = "(SELECT MIN(t.AcademicYear * 10 + t.TermID) FROM RegTTranscript t "
                            "WHERE t.PersonID = c.PersonID) % 10 = 2",
                  repaired =
                      "EXISTS (SELECT 1 FROM RegTTranscript t WHERE t.PersonID = c.PersonID AND t.ReGradeID > 0)",
                  straight = "k.Placed = k.Classes AND k.Placed = k.Span";
    const std::pair<const char*, QString> kinds[] = {
        {"ordinary", straight + " AND NOT " + outside + " AND NOT " + termTwo + " AND NOT " + repaired},
        {"repeated a class here", "k.Placed > k.Classes"},
        {"left and came back", "k.Placed < k.Span"},
        {"entered in a second term", termTwo},
        {"came with the former school's results", outside},
        {"repaired a failed subject", straight + " AND " + repaired},
    };
    // Each document's figure: on the line of its label, or on the student's line of a list of his class.
    enum class Figure { Gpa, Credits, CreditsAndGpa, Listed };
    struct Document {
        int Id;
        std::vector<std::pair<QString, QString>> Choices;
        const char* Label;
        Figure Shows;
        /// Prints the figure for a primary class too; for one class alone.
        bool Primary = false;
        int OnlyClass = 0;
    };
    const Document documents[] = {
        {2401, {{"EditBack", "1"}}, "ผลการเรียนเฉลี่ยตลอดหลักสูตร", Figure::CreditsAndGpa},
        {2404, {}, "ระดับผลการเรียนเฉลี่ย", Figure::Gpa, true},
        {2407, {}, "Total Credits Enrolled :", Figure::Credits},
        {2407, {}, "GPA :", Figure::Gpa},
        {2408, {}, "รวมหน่วยกิตที่เรียน", Figure::Credits},
        {2408, {}, "ระดับคะแนนเฉลี่ยสะสม", Figure::Gpa},
        {2301, {{"EditYear", "2568"}, {"EditTerm", "1"}}, "ระดับผลการเรียนเฉลี่ยสะสมที่ได้", Figure::Gpa},
        {2505, {}, nullptr, Figure::Listed, true},
        {2506, {}, nullptr, Figure::Listed, true},
        {2413, {}, nullptr, Figure::Listed, false, 15},
    };
    std::map<std::pair<int, int>, Pages> lists;
    for (const auto& [kind, where] : kinds) {
        const Records found =
            Db.Select("SELECT c.ClassID, MIN(p.PersonCode) AS Code FROM RegTClassRoom c "
                      "JOIN ComMPerson p ON p.PersonID = c.PersonID "
                      "JOIN (SELECT PersonID, COUNT(*) AS Placed, COUNT(DISTINCT ClassID) AS Classes, "
                      "MAX(AcademicYear) - MIN(AcademicYear) + 1 AS Span FROM RegTClassRoom GROUP BY PersonID) k "
                      "ON k.PersonID = c.PersonID "
                      "WHERE c.AcademicYear = 2568 AND c.ClassID IN (9, 12, 15) AND " +
                      where + " GROUP BY c.ClassID ORDER BY c.ClassID");
        EXPECT_FALSE(found.empty()) << "no student who " << kind;
        for (const Record& student : found) {
            const QString code = student["Code"].AsString();
            const int cls = student["ClassID"].AsInt();
            SCOPED_TRACE(std::string(kind) + " " + code.toStdString());
            const Record rule =
                Db.First("SELECT g.CreditAll, g.GPA FROM VBaseRule g JOIN ComMPerson p ON p.PersonID = g.PersonID "
                         "JOIN RegBClass c ON c.ClassID = :Class WHERE p.PersonCode = :Code AND g.CurriculumID = "
                         "c.CurriculumID",
                         {{"Class", cls}, {"Code", code}});
            const QString credits = QString::number(rule["CreditAll"].AsFloat(), 'f', 1), gpa = rule["GPA"].AsString();
            for (const Document& document : documents) {
                if ((cls == 9 && !document.Primary) || (document.OnlyClass && document.OnlyClass != cls))
                    continue;
                SCOPED_TRACE(document.Id);
                if (document.Shows == Figure::Listed) {
                    auto& pages = lists[{document.Id, cls}];
                    if (pages.empty())
                        pages = Print(document.Id, {{"EditYear", "2568"}, {"EditClass", QString::number(cls)}});
                    EXPECT_EQ(ListedGpa(pages, code), gpa);
                    continue;
                }
                auto choices = document.Choices;
                choices.insert(choices.begin(), {"EditPerson", code});
                const QStringList after = After(Print(document.Id, choices), document.Label);
                switch (document.Shows) {
                case Figure::Gpa: EXPECT_EQ(after.value(0), gpa); break;
                case Figure::Credits: EXPECT_EQ(after.value(0), credits); break;
                default: EXPECT_EQ(after.mid(0, 2), QStringList({credits, gpa}));
                }
            }
        }
    }
}

TEST_P(RepeatersAndTransfers, ThePrimaryBackOfEveryKindOfStudentPrintsTheCertificatesFiguresOfGrades4To6)
{
    // The back of a primary record book sums the years from ป.4 on, as the two certificates do when asked for
    // grades 4 to 6 alone: for each ป.6 student of 2568 whose record is not a plain run of placements with nothing
    // repaired (the one who left and came back, those who repaired a subject), the first plain one, and the transfer
    // of MakePrimaryTransfer, the three print the same credits and GPA.
    MakePrimaryTransfer();
    const Records students = Db.Select(
        "SELECT p.PersonCode FROM RegTClassRoom c JOIN ComMPerson p ON p.PersonID = c.PersonID "
        "JOIN (SELECT PersonID, COUNT(*) AS Placed, MAX(AcademicYear) - MIN(AcademicYear) + 1 AS Span "
        "FROM RegTClassRoom GROUP BY PersonID) k ON k.PersonID = c.PersonID "
        "WHERE c.AcademicYear = 2568 AND c.ClassID = 9 AND (k.Placed < k.Span OR k.Placed = 1 OR EXISTS "
        "(SELECT 1 FROM RegTTranscript t WHERE t.PersonID = c.PersonID AND t.ReGradeID > 0) OR p.PersonCode = "
        "(SELECT MIN(q.PersonCode) FROM RegTClassRoom d JOIN ComMPerson q ON q.PersonID = d.PersonID "
        "WHERE d.AcademicYear = 2568 AND d.ClassID = 9)) ORDER BY p.PersonCode");
    ASSERT_GE(students.size(), 4u);
    for (const Record& student : students) {
        const QString code = student["PersonCode"].AsString();
        SCOPED_TRACE(code.toStdString());
        const QStringList back =
            After(Print(2401, {{"EditPerson", code}, {"EditBack", "1"}}), "ผลการเรียนเฉลี่ยตลอด 3 ปี (ป.4-6)").mid(0, 2);
        const std::vector<std::pair<QString, QString>> only46{{"EditPerson", code}, {"EditPrimary46", "1"}};
        const Pages assure = Print(2408, only46);
        EXPECT_EQ(back,
                  QStringList({After(assure, "รวมหน่วยกิตที่เรียน").value(0), After(assure, "ระดับคะแนนเฉลี่ยสะสม").value(0)}));
        EXPECT_EQ(back.value(1), After(Print(2404, only46), "ระดับผลการเรียนเฉลี่ย").value(0));
    }
}

TEST_P(RepeatersAndTransfers, AStudentNeverPlacedIsRefusedByEveryRecordOfOne)
{
    // 10756 entered before he was placed: his former school's results are stored, and no year of his has a class
    // here. The English transcript printed a page of nothing and the certificate of study one of 0.0 credits and
    // 0.00; each record of one student tells the registrar the one thing to do instead, as the record book does.
    // The certificate of 2404 told him to choose a year the student studied in.
    Db.Execute("DELETE FROM RegTClassRoom WHERE PersonID = (SELECT PersonID FROM ComMPerson WHERE PersonCode = "
               "'10756')");
    ASSERT_GT(Db.Scalar("SELECT COUNT(*) FROM RegTTranscript t JOIN ComMPerson p ON p.PersonID = t.PersonID "
                        "WHERE p.PersonCode = '10756'")
                  .AsInt(),
              0);
    const QString never = "นักเรียนรหัส 10756 ยังไม่มีชั้นเรียนในปีการศึกษาใด: จัดชั้นเรียนให้นักเรียนก่อน "
                          "แล้วสั่งแสดงรายงานอีกครั้ง";
    const struct {
        int Report;
        std::vector<std::pair<QString, QString>> Choices;
    } cases[] = {
        {2401, {{"EditPerson", "10756"}}},
        {2401, {{"EditPerson", "10756"}, {"EditBack", "1"}}},
        {2407, {{"EditPerson", "10756"}}},
        {2408, {{"EditPerson", "10756"}}},
        {2408, {{"EditPerson", "10756"}, {"EditYearEnd", "1"}, {"EditYear", "2568"}, {"EditTermID", "1"}}},
        {2412, {{"EditPerson", "10756"}}},
        {2404, {{"EditPerson", "10756"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Report);
        try {
            const Pages pages = Print(c.Report, c.Choices);
            ADD_FAILURE() << pages.size() << " pages printed";
        } catch (const Error& refused) {
            EXPECT_EQ(refused.Message(), never);
        }
    }
}

ON_BOTH_ENGINES(RepeatersAndTransfers);

} // namespace
} // namespace pelorin
