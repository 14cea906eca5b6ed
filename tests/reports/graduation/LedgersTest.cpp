#include "reports/graduation/Ledgers.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/SchoolHeading.h"
#include "support/FrameModule.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QGroupBox>
#include <QTextLayout>

namespace pelorin {
namespace {

/// The third lower-secondary class of 2566 in two rooms. Approved on 31 March 2024: code 95 (room 2, a girl without a
/// birth date, whose code sorts first), code 97 (room 1, number 1, of neither gender) and code 100 (room 1, number 2,
/// a boy born on 7 May 2009). Code 98 (room 1, number 3) was approved on another date.
class Ledgers_ : public DatabaseTest<Content::New> {
protected:
    Ledgers_()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', RegisterName = 'นางสมศรี ใจงาม', "
                   "DirectorName = 'นายสมชาย ใจดี'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PID, PrefixID, GenderID, FirstName, "
                   "LastName, BirthDate) VALUES "
                   "(1, 0, '95', '1234567890123', 3, 1, 'หนึ่ง', 'ใจดี', NULL), "
                   "(2, 0, '97', NULL, 2, 2, 'สอง', 'ใจงาม', '2009-01-02'), "
                   "(3, 0, '100', '3100000000001', 2, 0, 'สาม', 'ใจเย็น', '2009-05-07'), "
                   "(4, 0, '98', NULL, 3, 1, 'สี่', 'ใจบุญ', '2009-01-01')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate, PP1SET, PP1NO) VALUES "
                   "(1, 2, '2024-03-31', 'ก01', '0001'), (2, 2, '2024-03-31', 'ก01', '0002'), "
                   "(3, 2, '2024-03-31', 'ก01', '0003'), (4, 2, '2024-04-10', 'ก02', '0004')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(1, 2566, 12, 2, 1), (2, 2566, 12, 1, 1), (3, 2566, 12, 1, 2), (4, 2566, 12, 1, 3)");
    }

    static LedgerParams Class()
    {
        LedgerParams p;
        p.AcademicYear = 2566;
        p.ClassID = 12;
        p.PermitDate = QDate(2024, 3, 31);
        p.IssueDate = QDate(2025, 3, 5);
        return p;
    }

    static LedgerParams Room(int room)
    {
        LedgerParams p = Class();
        p.ByRoom = true;
        p.RoomID = room;
        return p;
    }

    /// The nearest text under a caption, centred under it as a cell under its heading.
    static QString Below(const Page& page, const QString& caption)
    {
        const TextMark* head = FindText(page, caption);
        const TextMark* best = nullptr;
        for (const TextMark* mark : page.Texts())
            if (head && mark->Box.top() > head->Box.top() + 1 &&
                std::abs(mark->Box.center().x() - head->Box.center().x()) < 2 &&
                (!best || mark->Box.top() < best->Box.top()))
                best = mark;
        return best ? best->Text : u"(none)"_qs;
    }

    /// The text written over a run of dots.
    static QString Over(const Page& page, const QString& dots)
    {
        const TextMark* line = FindText(page, dots);
        for (const TextMark* mark : page.Texts())
            if (line && mark != line && std::abs(mark->Box.top() - line->Box.top()) < 2 &&
                std::abs(mark->Box.center().x() - line->Box.center().x()) < 2)
                return mark->Text;
        return u"(none)"_qs;
    }

    /// The texts of a page that are one of `wanted`, in the order they print.
    static QStringList Only(const QStringList& texts, const QStringList& wanted)
    {
        QStringList out;
        for (const QString& text : texts)
            if (wanted.contains(text))
                out << text;
        return out;
    }
};

TEST_P(Ledgers_, TheAreaLineNamesTheOfficeOnce)
{
    // The certificate's rule on every form that prints the area: an area that already names the office, or that the
    // school wrote out (ending in a blank), prints as stored; any other follows the office's caption. A form that
    // prints the caption itself takes the area after it, less a caption of its own. "-" is no area.
    const QString office = "สำนักงานเขตพื้นที่การศึกษา", named = office + "ประถมศึกษาเชียงใหม่ เขต 1",
                  spaced = office + " ประถมศึกษาเชียงใหม่ เขต 1";
    const struct {
        QString Stored, Line, AfterCaption;
    } cases[] = {
        {"ประถมศึกษาเชียงใหม่ เขต 1", office + " ประถมศึกษาเชียงใหม่ เขต 1", "ประถมศึกษาเชียงใหม่ เขต 1"},
        {named, named, "ประถมศึกษาเชียงใหม่ เขต 1"},
        {spaced, spaced, "ประถมศึกษาเชียงใหม่ เขต 1"},
        {"สำนักงานการศึกษาเอกชน ", "สำนักงานการศึกษาเอกชน ", "สำนักงานการศึกษาเอกชน "},
        {"-", "", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        EXPECT_EQ(AreaLine(c.Stored, " "), c.Line);
        EXPECT_EQ(AreaAfterCaption(c.Stored), c.AfterCaption);
        Db.Execute("UPDATE ComMSchool SET AcademicArea = :Area", {{"Area", c.Stored}});
        const QStringList texts = PageTexts(Ledger(Class(), Db, LedgerForm::CertificateIssue)).at(0);
        if (!c.Line.isEmpty()) {
            EXPECT_TRUE(texts.contains(c.Line)) << texts.join('|').toStdString();
        }
        EXPECT_FALSE(texts.join('|').contains(office + " " + office)) << texts.join('|').toStdString();
    }
}

TEST_P(Ledgers_, RecordBooksHandedOutByCodeOrByRoomNumber)
{
    const std::vector<QStringList> all = PageTexts(Ledger(Class(), Db, LedgerForm::TranscriptIssue));
    ASSERT_EQ(all.size(), 1u);
    const QStringList names{"นางสาวหนึ่ง", "นายสอง", "นายสาม", "นางสาวสี่"};
    // The whole class by padded code: 95, 97, 100; 98 was approved on another date.
    EXPECT_EQ(Only(all[0], names), QStringList({"นางสาวหนึ่ง", "นายสอง", "นายสาม"}));
    EXPECT_TRUE(all[0].contains("ของโรงเรียนบ้านหนองบัว  พ.ศ. 2566"));
    EXPECT_EQ(all[0].count("5/3/2568"), 3) << "the date of issue on every row";
    EXPECT_EQ(all[0].count("1"), 5) << "the quantity on each row, the first row's number and the sheet's";
    EXPECT_TRUE(all[0].contains("0003"));
    EXPECT_FALSE(all[0].contains("ชั้น ม.3/1"));

    const std::vector<QStringList> room = PageTexts(Ledger(Room(1), Db, LedgerForm::TranscriptReceipt));
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(Only(room[0], {"0001", "0002", "0003"}), QStringList({"0002", "0003"})) << "by number in the room";
    EXPECT_TRUE(room[0].contains("ชั้น ม.3/1"));
    EXPECT_FALSE(room[0].contains("นายสอง")) << "the receipt prints the set and number, not the name";
}

TEST_P(Ledgers_, AStudentWithoutAPrefixIsListedAllTheSame)
{
    // 97 has no prefix and 100 one that names no row: every ledger lists them as it did with a prefix, their
    // names without it.
    const LedgerForm forms[] = {LedgerForm::TranscriptIssue, LedgerForm::TranscriptReceipt,
                                LedgerForm::CertificateIssue, LedgerForm::CertificateReceipt, LedgerForm::StudyReceipt};
    std::vector<std::vector<QStringList>> prefixed;
    for (const LedgerForm form : forms)
        prefixed.push_back(PageTexts(Ledger(Class(), Db, form)));
    Db.Execute("UPDATE ComMPerson SET PrefixID = NULL WHERE PersonID = 2");
    Db.Execute("UPDATE ComMPerson SET PrefixID = 99 WHERE PersonID = 3");
    for (std::size_t n = 0; n < std::size(forms); ++n) {
        std::vector<QStringList> expected = prefixed[n];
        for (QStringList& page : expected)
            page.replaceInStrings(QRegularExpression("^นาย(สอง|สาม)$"), "\\1");
        EXPECT_EQ(PageTexts(Ledger(Class(), Db, forms[n])), expected) << int(forms[n]);
    }
    EXPECT_TRUE(PageTexts(Ledger(Class(), Db, LedgerForm::TranscriptIssue))[0].contains("สาม"));
}

TEST_P(Ledgers_, TheCertificateReportCountsAndDatesWhatItLists)
{
    const Pages pages = Ledger(Class(), Db, LedgerForm::CertificateIssue);
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    // A boy, a girl, and one of neither gender, counted nowhere; one sheet.
    EXPECT_EQ(Below(page, "ชาย"), "1");
    EXPECT_EQ(Below(page, "หญิง"), "1");
    EXPECT_EQ(Below(page, "รวม"), "2");
    EXPECT_EQ(Over(page, "............."), "1");
    // The first graduate has no birth date: theirs prints empty, and the approval date still foots the list.
    const QStringList texts = PageTexts(pages)[0];
    EXPECT_TRUE(texts.contains("7  พฤษภาคม  2552"));
    EXPECT_TRUE(texts.contains("2  มกราคม  2552"));
    EXPECT_EQ(texts.count("31  มีนาคม  2567"), 3);
    EXPECT_EQ(Over(page, "..........."), "31");
    EXPECT_EQ(Over(page, "......................"), "มีนาคม");
    EXPECT_EQ(Over(page, "............"), "2567");
    EXPECT_TRUE(texts.contains("นางสมศรี ใจงาม"));
    EXPECT_TRUE(texts.contains("ชั้นมัธยมศึกษาปีที่ 3  ปีการศึกษา 2566"));

    // Another date lists nobody: no counts, no sheet, no date.
    LedgerParams none = Class();
    none.PermitDate = QDate(2024, 5, 1);
    const Pages empty = Ledger(none, Db, LedgerForm::CertificateIssue);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(Below(empty[0], "ชาย"), "-");
    EXPECT_EQ(Below(empty[0], "หญิง"), "-");
    EXPECT_EQ(Below(empty[0], "รวม"), "0");
    EXPECT_EQ(Over(empty[0], "............."), "0");
    EXPECT_FALSE(PageTexts(empty)[0].contains("มีนาคม"));
}

TEST_P(Ledgers_, TheCertificateReportRunsOnUnderAPageHeader)
{
    // 22 more graduates: 25 in all, so the 24th row opens the second page.
    for (int n = 0; n < 22; ++n) {
        const int id = 10 + n;
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, GenderID, FirstName, "
                   "LastName) VALUES (:Id, 0, :Code, 2, 0, :First, 'เพิ่ม')",
                   {{"Id", id}, {"Code", QString::number(200 + n)}, {"First", QString("คน%1").arg(n + 1)}});
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (:Id, 2, '2024-03-31')",
                   {{"Id", id}});
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (:Id, 2566, 12, 1)",
                   {{"Id", id}});
    }
    const Pages printed = Ledger(Class(), Db, LedgerForm::CertificateIssue);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(Over(printed[0], "............."), "2");
    const std::vector<QStringList> pages = PageTexts(printed);
    // Codes 95, 97, 100, then 200 to 221: the 24th is code 220, the 21st of those added.
    EXPECT_TRUE(pages[0].contains("นายคน20"));
    EXPECT_FALSE(pages[0].contains("นายคน21"));
    EXPECT_TRUE(pages[1].contains("นายคน21"));
    EXPECT_EQ(pages[1].mid(pages[1].indexOf("นายคน21") - 2, 2), QStringList({"24", "24"}));
    EXPECT_TRUE(pages[1].contains("การออกประกาศนียบัตร ชั้นมัธยมศึกษาปีที่ 3  ปีการศึกษา 2566"));
    EXPECT_FALSE(pages[1].contains("สรุปจำนวนนักเรียน"));
    EXPECT_FALSE(pages[1].contains("กระทรวงศึกษาธิการ"));
    EXPECT_TRUE(pages[1].contains("นางสมศรี ใจงาม")) << "the registrar signs every page";
    EXPECT_FALSE(pages[1].contains("นายสมชาย ใจดี")) << "the director the first";
}

// Names of everyday length whose marks above stand tallest: a tone mark over a vowel over a consonant.
TEST_P(Ledgers_, NamesWithTheirTallestMarksKeepClearOfTheRuleAboveTheirRow)
{
    Db.Execute("UPDATE ComMPerson SET FirstName = 'ธิดารัตน์', LastName = 'วิเศษศักดิ์' WHERE PersonID = 1");
    Db.Execute("UPDATE ComMPerson SET FirstName = 'อภิสิทธิ์', LastName = 'ศักดิ์สิทธิ์' WHERE PersonID = 2");
    for (const LedgerForm form :
         {LedgerForm::TranscriptIssue, LedgerForm::TranscriptReceipt, LedgerForm::CertificateIssue,
          LedgerForm::CertificateReceipt, LedgerForm::StudyReceipt}) {
        const Pages pages = Ledger(Class(), Db, form);
        ASSERT_FALSE(pages.empty()) << int(form);
        for (const LayoutFinding& finding : CheckLayout(pages))
            ADD_FAILURE() << int(form) << ": " << Describe(finding).toStdString();
    }
}

TEST_P(Ledgers_, ANameTooLongToStandBesideItsLastNameTakesALineOfItsOwn)
{
    // 30 and 40 letters: side by side they would be set at 5 points or less in any of the ledgers' name columns.
    const QString first = "กุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ", last = "วงศ์รุ่งเรืองทองบุญฤทธิ์ปู่จุ้ยชื่นฤดีณณ";
    // The first row's graduate, code 95.
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", first}, {"Last", last}});
    const std::pair<LedgerForm, const char*> forms[] = {{LedgerForm::TranscriptIssue, "record books handed out"},
                                                        {LedgerForm::CertificateReceipt, "certificates received"},
                                                        {LedgerForm::CertificateIssue, "certificates handed out"}};
    for (const auto& [form, name] : forms) {
        const Pages pages = Ledger(Class(), Db, form);
        ASSERT_FALSE(pages.empty()) << name;
        const std::vector<const TextMark*> texts = pages[0].Texts();
        const auto found =
            std::ranges::find_if(texts, [&](const TextMark* mark) { return mark->Text.endsWith(first); });
        const TextMark* firstName = found == texts.end() ? nullptr : *found;
        const TextMark* lastName = FindText(pages[0], last);
        ASSERT_TRUE(firstName && lastName) << name << ": both names whole";
        EXPECT_EQ(firstName->Box.left(), lastName->Box.left()) << name;
        EXPECT_GE(lastName->Box.top(), firstName->Box.bottom() - 0.01) << name << ": the last name under the first";
        for (const TextMark* mark : {firstName, lastName})
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << name;
        // The row grew: the next row's number stands below the last name.
        const TextMark* next = FindText(pages[0], "2");
        ASSERT_TRUE(next) << name;
        EXPECT_GE(next->Box.top(), lastName->Box.bottom() - 1) << name;
        // The next row's short names, code 97's, stand side by side on its one line again.
        const auto nextFound =
            std::ranges::find_if(texts, [&](const TextMark* mark) { return mark->Text.endsWith(u"สอง"_qs); });
        const TextMark* nextFirst = nextFound == texts.end() ? nullptr : *nextFound;
        const TextMark* nextLast = FindText(pages[0], "ใจงาม");
        ASSERT_TRUE(nextFirst && nextLast) << name;
        EXPECT_NEAR(nextLast->Box.top(), nextFirst->Box.top(), 0.01) << name;
        EXPECT_GT(nextLast->Box.left(), nextFirst->Box.right() - 0.01) << name;
    }
}

TEST_P(Ledgers_, ASetNumberSetSmallerToFitItsCellStandsLevelWithTheRecordBooksNumber)
{
    // Ten digits, the longest set number: its cell holds it only at a smaller size than the number's beside it.
    Db.Execute("UPDATE RegTEducation SET PP1SET = '1000000812' WHERE PersonID = 1");
    const auto foot = [](const TextMark& mark) {
        const std::vector<QRectF> lines = LineInks(ShapeText(mark));
        return lines.empty() ? 0.0 : mark.Box.top() + lines.front().bottom();
    };
    for (const LedgerForm form : {LedgerForm::TranscriptIssue, LedgerForm::TranscriptReceipt}) {
        const Pages pages = Ledger(Class(), Db, form);
        ASSERT_FALSE(pages.empty()) << int(form);
        const TextMark *set = FindText(pages[0], "1000000812"), *number = FindText(pages[0], "0001");
        ASSERT_TRUE(set && number) << int(form);
        EXPECT_LT(set->Font->Points, number->Font->Points) << int(form);
        // Digits stand on the line: the feet of both are level, within a third of a millimetre (a smaller face
        // reaches less far below the line).
        EXPECT_NEAR(foot(*set), foot(*number), 0.33) << int(form);
    }
}

TEST_P(Ledgers_, ReceiptsNameTheClassAndRoomOfEachRow)
{
    const QStringList certificates = PageTexts(Ledger(Class(), Db, LedgerForm::CertificateReceipt)).at(0);
    EXPECT_EQ(Only(certificates, {"95", "97", "100"}), QStringList({"95", "97", "100"}));
    EXPECT_EQ(certificates.count("ม.3/1"), 2);
    EXPECT_EQ(certificates.count("ม.3/2"), 1);
    EXPECT_TRUE(certificates.contains("ชั้นมัธยมศึกษาปีที่ 3  ปีการศึกษา 2566"));

    // The study certificates go to the class's curriculum, whatever the date: the rooms in turn, each by number.
    const QStringList study = PageTexts(Ledger(Class(), Db, LedgerForm::StudyReceipt)).at(0);
    EXPECT_EQ(Only(study, {"95", "97", "98", "100"}), QStringList({"97", "100", "98", "95"}));
    EXPECT_TRUE(study.contains("1 2345 67890 12 3"));
    EXPECT_TRUE(study.contains("โรงเรียนบ้านหนองบัว"));
    const QStringList room = PageTexts(Ledger(Room(2), Db, LedgerForm::StudyReceipt)).at(0);
    EXPECT_EQ(Only(room, {"95", "97", "98", "100"}), QStringList({"95"}));
}

// The study ledger's column rules close on its last row's rule, with or without a row grown for a long name, and no
// stub of them hangs below the table.
TEST_P(Ledgers_, TheStudyLedgersRulesEndOnTheLastRowsRule)
{
    for (const bool grown : {false, true}) {
        if (grown)
            Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 1",
                       {{"First", "กุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ"}, {"Last", "วงศ์รุ่งเรืองทองบุญฤทธิ์ปู่จุ้ยชื่นฤดีณณ"}});
        const Page page = Ledger(Class(), Db, LedgerForm::StudyReceipt).at(0);
        double lowestRule = 0, lowestUpright = 0;
        for (const Mark& mark : page.Marks)
            if (const auto* line = std::get_if<LineMark>(&mark)) {
                const double foot = std::max(line->From.y(), line->To.y());
                double& lowest = line->From.x() == line->To.x() ? lowestUpright : lowestRule;
                lowest = std::max(lowest, foot);
            }
        EXPECT_NEAR(lowestUpright, lowestRule, 1e-6) << (grown ? "grown" : "plain");
    }
}

ON_BOTH_ENGINES(Ledgers_);

class LedgerFrames : public FrameModuleTest {};

// The frames head the students' choices "กำหนดข้อมูลนักเรียน", and the date of graduation, where they take one,
// "กำหนดข้อมูลการจบ": each control under its own heading.
TEST_P(LedgerFrames, HeadTheStudentsAndTheGraduation)
{
    const QStringList students = {"EditSelectClass", "EditSelectRoom", "EditYear", "EditClass", "EditRoom"};
    const struct {
        const ParamsFrame& Frame;
        std::map<QString, QStringList> Headed;
    } frames[] = {
        {ParamsReceiveExpense(), {{"กำหนดข้อมูลนักเรียน", students}, {"กำหนดข้อมูลการจบ", {"EditDate"}}}},
        {ParamsPP7Receive(), {{"กำหนดข้อมูลนักเรียน", students}}},
    };
    for (const auto& frame : frames) {
        ParamsPanel panel(frame.Frame, Module.Db());
        panel.ShowParams();
        std::map<QString, QStringList> headed;
        for (const QGroupBox* box : panel.findChildren<QGroupBox*>())
            if (!box->title().isEmpty())
                for (const QString& name : students + QStringList{"EditDate"})
                    if (box->findChild<QWidget*>(name))
                        headed[box->title()] << name;
        for (auto& [title, names] : headed)
            names.sort();
        std::map<QString, QStringList> expected = frame.Headed;
        for (auto& [title, names] : expected)
            names.sort();
        EXPECT_EQ(headed, expected) << frame.Frame.Name.toStdString();
    }
}

ON_BOTH_ENGINES(LedgerFrames);

} // namespace
} // namespace pelorin
