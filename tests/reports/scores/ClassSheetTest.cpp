#include "assessment/ScoreEntry.h"

#include "platform/print/LayoutCheck.h"
#include "reports/scores/ClassSheet.h"
#include "support/NameCells.h"

#include <cmath>

namespace pelorin {
namespace {

/// The texts on the line of the first text `first` of the pages, left to right.
QStringList LineOf(const Pages& pages, const QString& first)
{
    for (const Page& page : pages) {
        const std::vector<const TextMark*> texts = page.Texts();
        for (const TextMark* mark : texts) {
            if (mark->Text != first)
                continue;
            std::vector<const TextMark*> line;
            for (const TextMark* other : texts)
                if (std::abs(other->Box.top() - mark->Box.top()) < 0.5 && !other->Text.isEmpty())
                    line.push_back(other);
            std::ranges::sort(line, [](auto* a, auto* b) { return a->Box.left() < b->Box.left(); });
            QStringList out;
            for (const TextMark* text : line)
                out << text->Text;
            return out;
        }
    }
    return {};
}

bool Prints(const Pages& pages, const QString& text)
{
    return std::ranges::any_of(pages, [&text](const Page& page) {
        return std::ranges::any_of(page.Texts(), [&text](const TextMark* mark) { return mark->Text == text; });
    });
}

QStringList Dashes(int count)
{
    return QStringList(count, "-");
}

/// ScoreEntry's room in term 1 of 2567 with four subjects: mathematics (1.5 credits) and Thai (1) basic, English
/// (0.5) additional and an activity, and a fourth student, 104. Grades:
///   101 and 104: maths 3, Thai 4, English 3.5, activity passed: (4.5 + 4 + 1.75) / 3 = 3.416..., cut to 3.41;
///   102: maths ร, Thai 0, English 3.5, activity not passed: (0 + 1.75) / 1.5 = 1.166..., 1.16;
///   103: only the two basic subjects, without a grade: no GPA.
class ClassSheets : public ScoreEntry {
protected:
    ClassSheets()
    {
        Db.Execute("UPDATE RegMSubject SET Credits = 1.5 WHERE SubjectID = :S", {{"S", Maths}});
        Db.Execute("UPDATE RegMSubject SET Credits = 1 WHERE SubjectID = :S", {{"S", Thai}});
        English = Subject("อ11201", "ภาษาอังกฤษ", 2);
        Db.Execute("UPDATE RegMSubject SET Credits = 0.5 WHERE SubjectID = :S", {{"S", English}});
        Activity = Subject("ก11901", "ลูกเสือ", 9);
        Students.push_back(Person("104", "นักเรียน104", 0));
        Db.Insert("RegTClassRoom", {{"PersonID", Students[3]},
                                    {"AcademicYear", 2567},
                                    {"ClassID", 4},
                                    {"RoomID", 1},
                                    {"OrderNumber", 4},
                                    {"ActiveStatus", 1}});
        for (int subject : {Thai, Maths})
            Db.Insert("RegTTranscript",
                      {{"PersonID", Students[3]}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}});
        for (int student : {Students[0], Students[1], Students[3]})
            for (int subject : {English, Activity})
                Db.Insert("RegTTranscript",
                          {{"PersonID", student}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}});
        for (int student : {Students[0], Students[3]})
            Grades(student, {6, 8, 7, 11});
        Grades(Students[1], {10, 1, 7, 12});
    }

    /// Grade ids of maths, Thai, English and the activity.
    void Grades(int student, std::array<int, 4> grades)
    {
        const int subjects[] = {Maths, Thai, English, Activity};
        for (int at = 0; at < 4; ++at)
            Scores(student, subjects[at], {{"GradeID", grades[at]}});
    }

    T2KParams Room() const { return {2567, 1, 4, 1}; }

    int English, Activity;
};

TEST_P(ClassSheets, TheGradesSheetPivotsEachStudentsGradesWithCreditsGpaAndRank)
{
    const Pages pages = T2KSheet(Room(), Db, T2KForm::Grades);
    // Subjects by type and code; sixteen empty columns print the name of grade 0. Credits studied and earned:
    // basic, additional, all; the activity counts in none.
    EXPECT_EQ(LineOf(pages, "วิชา"), QStringList({"วิชา", "ค11101", "ท11101", "อ11201", "ก11901"}) + Dashes(16));
    // The activity has no credits.
    EXPECT_EQ(LineOf(pages, "นก."), QStringList({"นก.", "1.5", "1", "0.5"}));
    EXPECT_EQ(LineOf(pages, "101"), QStringList({"101", "นักเรียน101", "สกุล", "3", "4", "3.5", "ผ"}) + Dashes(16) +
                                        QStringList({"2.5", "2.5", "0.5", "0.5", "3.0", "3.0", "3.41", "1"}));
    // ร is studied and not earned; the failed Thai too. Equal GPAs share rank 1, and the next is 3.
    EXPECT_EQ(LineOf(pages, "102"), QStringList({"102", "นักเรียน102", "สกุล", "ร", "0", "3.5", "มผ"}) + Dashes(16) +
                                        QStringList({"2.5", "0.0", "0.5", "0.5", "3.0", "0.5", "1.16", "3"}));
    // Without a grade: grade 0's name, no credit, no GPA and no rank; no result at all: an empty cell.
    EXPECT_EQ(LineOf(pages, "103"), QStringList({"103", "นักเรียน103", "สกุล", "-", "-"}) + Dashes(16) +
                                        QStringList({"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "-"}));
    EXPECT_EQ(LineOf(pages, "104").last(), "1");
    for (const char* caption : {"สาระพื้นฐาน", "สาระเพิ่ม", "กิจกรรม", "จำนวนวิชา  4  วิชา"})
        EXPECT_TRUE(Prints(pages, caption)) << caption;
    EXPECT_TRUE(Prints(pages, "ชั้นประถมศึกษาปีที่ 1/1      ภาคเรียนที่ 1      ปีการศึกษา 2567"));

    // Leaving off the students with ร or มส keeps the ranks of the others as they were worked out.
    T2KParams shown = Room();
    shown.NotShow = true;
    const Pages without = T2KSheet(shown, Db, T2KForm::Grades);
    EXPECT_TRUE(LineOf(without, "102").isEmpty());
    EXPECT_EQ(LineOf(without, "101").last(), "1");
    EXPECT_EQ(LineOf(without, "104").last(), "1");
}

TEST_P(ClassSheets, TheLevelSheetsSummariseEachLineByItsMostFrequentLevel)
{
    // Levels: AssessID 4 is "3", 3 "2", 2 "1"; the empty columns print AssessID 0's "-", which is no level.
    const int subjects[] = {Maths, Thai, English, Activity};
    const std::pair<int, std::array<int, 4>> levels[] = {{Students[0], {4, 4, 3, 0}}, {Students[1], {2, 2, 4, 4}}};
    for (const auto& [student, ids] : levels)
        for (int at = 0; at < 4; ++at) {
            Scores(student, subjects[at], {{"AssessQualityID", ids[at]}});
            Scores(student, subjects[at], {{"AssessLiteratureID", ids[3 - at]}});
        }
    const Pages quality = T2KSheet(Room(), Db, T2KForm::Quality);
    EXPECT_TRUE(Prints(quality, "แบบแสดงผลการพัฒนาคุณลักษณะอันพึงประสงค์โรงเรียน"));
    // Two 3s and a 2: 3. Two 1s and two 3s tie: the higher, 3. Nothing rated: "-".
    EXPECT_EQ(LineOf(quality, "101"),
              QStringList({"101", "นักเรียน101", "สกุล", "3", "3", "2", "-"}) + Dashes(16) + QStringList({"3"}));
    EXPECT_EQ(LineOf(quality, "102").mid(3), QStringList({"1", "1", "3", "3"}) + Dashes(16) + QStringList({"3"}));
    EXPECT_EQ(LineOf(quality, "103").last(), "-");
    // The reading sheet reads its own level of each result.
    const Pages literature = T2KSheet(Room(), Db, T2KForm::Literature);
    EXPECT_EQ(LineOf(literature, "101").mid(3), QStringList({"-", "2", "3", "3"}) + Dashes(16) + QStringList({"3"}));
}

TEST_P(ClassSheets, TheScoreSheetAddsTheChosenSectionsOfEachSetUpSubject)
{
    // Thai: one objective of 50 before the mid-term and a final of 50. Maths has no set-up: no score to print.
    SetUp(Thai, {1, 0, 0, 1}, {50, 50}, false, Teacher);
    Scores(Students[0], Thai, {{"SC1", 30.5}, {"SC2", 39}});
    Scores(Students[1], Thai, {{"SC1", 30.4}, {"SC2", 39}});
    const Pages all = T2KSheet(Room(), Db, T2KForm::Scores);
    // 30.5 + 39 = 69.5: 70, halves away from zero; 69.4: 69. Nothing typed: 0.
    EXPECT_EQ(LineOf(all, "101"), QStringList({"101", "นักเรียน101", "สกุล", "70"}));
    EXPECT_EQ(LineOf(all, "102"), QStringList({"102", "นักเรียน102", "สกุล", "69"}));
    EXPECT_EQ(LineOf(all, "103"), QStringList({"103", "นักเรียน103", "สกุล", "0"}));
    T2KParams finals = Room();
    finals.Sections = {false, false, false, true};
    EXPECT_EQ(LineOf(T2KSheet(finals, Db, T2KForm::Scores), "101").last(), "39");
    finals.Sections = {false, false, false, false};
    EXPECT_EQ(LineOf(T2KSheet(finals, Db, T2KForm::Scores), "101").last(), "0");
}

TEST_P(ClassSheets, ARoomWithMoreThanTwentySubjectsSaysWhatTheSheetLeavesOut)
{
    for (int n = 1; n <= 19; ++n) {
        const int subject = Subject(QString("ข110%1").arg(n, 2, 10, QChar('0')), "วิชา", 1);
        Db.Insert("RegTTranscript",
                  {{"PersonID", Students[0]}, {"SubjectID", subject}, {"AcademicYear", 2567}, {"TermID", 1}});
    }
    const Pages pages = T2KSheet(Room(), Db, T2KForm::Grades);
    const QStringList codes = LineOf(pages, "วิชา");
    ASSERT_EQ(codes.size(), 21);
    EXPECT_EQ(codes.last(), "ค11101");
    EXPECT_TRUE(Prints(pages, "แสดง 20 วิชาแรก ไม่ได้แสดงอีก 3 วิชา     จำนวนวิชา  23  วิชา"));

    // A room with nobody in it: the head and the count of no subject, no line.
    const Pages empty = T2KSheet({2567, 1, 4, 2}, Db, T2KForm::Grades);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(Prints(empty, "จำนวนวิชา  0  วิชา"));
    EXPECT_TRUE(LineOf(empty, "101").isEmpty());
}

/// The uprights of the table that pass `y` on the page, left to right.
std::vector<double> UprightsAt(const Page& page, double y)
{
    std::vector<double> xs;
    for (const Mark& mark : page.Marks)
        if (const auto* line = std::get_if<LineMark>(&mark); line && line->From.x() == line->To.x() &&
                                                             std::min(line->From.y(), line->To.y()) <= y &&
                                                             std::max(line->From.y(), line->To.y()) >= y)
            xs.push_back(line->From.x());
    std::ranges::sort(xs);
    return xs;
}

TEST_P(ClassSheets, ATableThatGoesOnClosesUnderTheLastLineOfEachPage)
{
    // Forty students: the first page ends short of its footer's rule, and the table closes there too, where its
    // uprights end, as it does under the last line of the last page.
    for (int code = 105; code <= 140; ++code) {
        AddStudent(QString::number(code), {Thai});
    }
    const Pages pages = T2KSheet(Room(), Db, T2KForm::Grades);
    ASSERT_GE(pages.size(), 2u);
    for (const Page& page : pages) {
        double foot = 0;
        std::vector<double> rules;
        for (const Mark& mark : page.Marks)
            if (const auto* line = std::get_if<LineMark>(&mark)) {
                if (line->From.x() == line->To.x())
                    foot = std::max({foot, line->From.y(), line->To.y()});
                else if (line->From.y() == line->To.y())
                    rules.push_back(line->From.y());
            }
        EXPECT_TRUE(std::ranges::any_of(rules, [foot](double y) { return std::abs(y - foot) < 1e-6; }))
            << "the uprights end at " << foot << " mm";
    }
}

TEST_P(ClassSheets, EverySheetKeepsALongCodeOnOneLineAndStandsLongNamesOneOverTheOther)
{
    // The room as it is: the code column 8.2 mm and the name column's rule at 46 mm, from the 10 mm margin.
    const Pages plainPages = T2KSheet(Room(), Db, T2KForm::Grades);
    const Page& plain = plainPages.at(0);
    const std::vector<double> form = UprightsAt(plain, FindText(plain, "101")->Box.center().y());
    ASSERT_GE(form.size(), 4u);
    EXPECT_NEAR(form[0], 10, 1e-9);
    EXPECT_NEAR(form[1], 18.2, 1e-9);
    EXPECT_NEAR(form[2], 56, 1e-9);
    EXPECT_NEAR(form[3], 66.05, 1e-9);

    // A code of 13 characters is wider than 8.2 mm even at the legible size; the two names do not stand side by
    // side in 37.6 mm at any legible size, nor the last name alone across it.
    const QString code = "1234567890123";
    Db.Execute("UPDATE ComMPerson SET PersonCode = :Code, FirstName = :First, LastName = :Last WHERE PersonID = :ID",
               {{"Code", code}, {"First", LongFirstName}, {"Last", LongLastName}, {"ID", Students[1]}});
    for (const T2KForm sheet : {T2KForm::Grades, T2KForm::Quality, T2KForm::Literature, T2KForm::Scores}) {
        SCOPED_TRACE(int(sheet));
        const Pages pages = T2KSheet(Room(), Db, sheet);
        for (const LayoutFinding& finding : CheckLayout(pages))
            ADD_FAILURE() << Describe(finding).toStdString();
        const Page& page = pages.at(0);
        const TextMark* codeMark = FindText(page, code);
        const TextMark* first = FindText(page, LongFirstName);
        const TextMark* last = FindText(page, LongLastName);
        ASSERT_TRUE(codeMark && first && last);
        // The code whole on one line, no smaller than the legible size, between its column's rules and clear of
        // them by half a millimetre.
        EXPECT_FALSE(codeMark->Wrap);
        EXPECT_GE(codeMark->Font->Points, 10.5);
        const std::vector<double> rules = UprightsAt(page, codeMark->Box.center().y());
        ASSERT_GE(rules.size(), 24u);
        const double codeWidth = TextSize(code, codeMark->Font).width();
        EXPECT_LE(rules[0] + 0.5, codeMark->Box.center().x() - codeWidth / 2);
        EXPECT_GE(rules[1] - 0.5, codeMark->Box.center().x() + codeWidth / 2);
        // The first name over the last, at one legible size, within the name column; the row's rules run beside
        // both lines.
        EXPECT_DOUBLE_EQ(last->Box.left(), first->Box.left());
        EXPECT_NEAR(last->Box.top(), first->Box.bottom(), 1e-9);
        EXPECT_EQ(first->Font->Points, last->Font->Points);
        EXPECT_GE(first->Font->Points, 10.5);
        EXPECT_GT(first->Box.left(), rules[1]);
        for (const TextMark* name : {first, last})
            EXPECT_LT(name->Box.left() + TextSize(name->Text, name->Font).width(), rules[2])
                << name->Text.toStdString();
        EXPECT_EQ(UprightsAt(page, last->Box.center().y()), rules);
        // The room came out of the notes column alone: the subjects keep their widths, and the notes at least
        // 20 mm.
        for (std::size_t column = 3; column <= 22; ++column)
            EXPECT_NEAR(rules[column] - rules[column - 1], 10.05, 1e-6) << column;
        EXPECT_GE(rules[rules.size() - 1] - rules[rules.size() - 2], 20 - 1e-6);
        EXPECT_NEAR(rules.back(), 345.6, 1e-6);
    }
}

ON_BOTH_ENGINES(ClassSheets);

} // namespace
} // namespace pelorin
