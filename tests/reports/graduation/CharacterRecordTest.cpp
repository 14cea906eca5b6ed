/*
 * Seeds students with yearly ratings, has CharacterRecord lay out their records on the secondary
 * and primary forms, and checks the pages in two ways. Where the content matters, a page is read
 * as a list of texts in order, and Row() takes the cells that follow a caption. Where the layout
 * matters, the marks themselves are measured in millimetres. Terms are summed up by one of two
 * rules kept in the database; ByMode() switches the rule, and a record must be laid out again
 * after it to show the change.
 */
#include "reports/graduation/CharacterRecord.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QBuffer>

namespace pelorin {
namespace {

/// Two students. Code 201, lower secondary, rated in terms of 2566, 2567, 2568 and 2569: 2566 term 1 has its items at
/// 3,3,3,3,2,2,1,1 (the criterion makes it 2, the most frequent level 3), term 2 at 2,2,2,2,2,3,3,3 (2 either way);
/// 2567 term 1 at 3,3,3,3,1,1,1,1 (1, or 3 on the tie) with a rating of 9 beside; 2568 has a row of term 0 only.
/// Code 301, primary, rated one level for all items in each year: 2563 (third class) 3, 2564 3, 2565 2, 2566 1.
class CharacterRecord_ : public DatabaseTest<Content::New> {
protected:
    CharacterRecord_()
    {
        // Province 10 makes it a school in Bangkok, and so the address is expected to show the
        // caption เขต.
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', AcademicArea = 'ประถมศึกษาเขต 1', "
                   "ProvinceID = 10, PP4Name = 'นางสมศรี ใจงาม'");
        // Replaces the wording of the third item alone. The page puts the number before it, so the
        // row is found as "3. มีวินัยดี".
        Db.Execute("UPDATE SysMConfig SET Quality3 = 'มีวินัยดี'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName, "
                   "BirthDate) VALUES (201, 0, '201', 2, 'หนึ่ง', 'ใจดี', '2009-03-15'), "
                   "(301, 0, '301', 0, 'สอง', 'ใจงาม', NULL)");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PP4NO) VALUES (201, 2, 'ค12'), (301, 1, NULL)");
        // Classes 10 to 12 are lower secondary and 13 begins upper secondary, so 201's last
        // placement lies outside curriculum 2. Classes 6 to 9 are the third to sixth of primary.
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(201, 2566, 10, 1, 1), (201, 2567, 11, 1, 1), (201, 2568, 12, 1, 1), (201, 2569, 13, 1, 1), "
                   "(301, 2563, 6, 1, 1), (301, 2564, 7, 1, 1), (301, 2565, 8, 1, 1), (301, 2566, 9, 1, 1)");
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName) VALUES "
                   "(1, 2, 'ท21101', 'ภาษาไทย'), (2, 2, 'ค21101', 'คณิต'), (3, 1, 'ท11101', 'ภาษาไทย')");
        // Ratings are pasted into the statement as text, since a list with NULLs in it is easier
        // to write that way, and must be exactly eight values for SQ1 to SQ8. The other values are
        // bound.
        const auto rate = [&](int person, int subject, int year, int term, const QString& ratings) {
            Db.Execute(QString("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, SQ1, SQ2, "
                               "SQ3, SQ4, SQ5, SQ6, SQ7, SQ8) VALUES (:Person, :Subject, :Year, :Term, %1)")
                           .arg(ratings),
                       {{"Person", person}, {"Subject", subject}, {"Year", year}, {"Term", term}});
        };
        // Two subjects with equal ratings, so that summing over subjects leaves each item at its
        // own level.
        rate(201, 1, 2566, 1, "3, 3, 3, 3, 2, 2, 1, 1");
        rate(201, 2, 2566, 1, "3, 3, 3, 3, 2, 2, 1, 1");
        rate(201, 1, 2566, 2, "2, 2, 2, 2, 2, 3, 3, 3");
        rate(201, 1, 2567, 1, "3, 3, 3, 3, 1, 1, 1, 1");
        // The 9 lies outside the levels 0 to 3. If it counted, the first item of this term would
        // no longer be 3.
        rate(201, 2, 2567, 1, "9, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
        // Term 0 belongs to neither column of the year, so 2568 gets its heading and two dashes,
        // and these zeros must not appear as ratings.
        rate(201, 1, 2568, 0, "0, 0, 0, 0, 0, 0, 0, 0");
        rate(201, 1, 2569, 1, "0, 0, 0, 0, 0, 0, 0, 0");
        // The first pair is written out in full, because the type of the list is deduced from it;
        // the braced ones take it over.
        for (const auto& [year, level] : {std::pair(2563, 3), {2564, 3}, {2565, 2}, {2566, 1}}) {
            // Eight copies of "3, " are 24 characters, and cutting the last two leaves eight
            // values without a trailing comma.
            const QString all = QString("%1, ").arg(level).repeated(8).chopped(2);
            rate(301, 3, year, 1, all);
        }
    }

    // HighestCurriculum is off, so the curriculum given here is the one printed. The issue date
    // appears on the page as 5 มีนาคม 2567, 2024 + 543.
    static CharacterParams Person(int id, int curriculum)
    {
        CharacterParams p;
        p.Students.PersonID = id;
        p.Students.HighestCurriculum = false;
        p.Students.CurriculumID = curriculum;
        p.IssueDate = QDate(2024, 3, 5);
        return p;
    }

    /// The texts that follow a row's caption on the grid: its cells, left to right.
    static QStringList Row(const QStringList& page, const QString& caption, int cells)
    {
        // The caption must equal a whole text of the page. When it is missing, indexOf gives -1
        // and mid would start at the page's first text; the list returned instead names the
        // missing row in the failure.
        const qsizetype at = page.indexOf(caption);
        return at < 0 ? QStringList{"(no " + caption + ")"} : page.mid(at + 1, cells);
    }

    // Switches the terms' totals from the criterion to the most frequent level. A record laid out
    // earlier keeps the totals it has.
    void ByMode() { Db.Execute("UPDATE SysMParam SET ParamValue = 'Mode' WHERE ParamID = 3 AND ParamIndex = 2"); }
};

// Six cells are the two terms of three years. By the criterion the totals are 2, 2 and 1. By
// frequency 2566 gives 3 (four 3s against two 2s and two 1s) and 2 (five 2s against three 3s), and
// 2567 gives 3, the higher level of a tie of four 3s and four 1s.
TEST_P(CharacterRecord_, TermsSumUpByTheCriterionOrByTheMostFrequentLevel)
{
    const std::vector<QStringList> criterion = PageTexts(CharacterRecord(Person(201, 2), Db, CharacterForm::Secondary));
    ASSERT_EQ(criterion.size(), 1u);
    const QStringList& page = criterion[0];
    // The years of its level; a term-0 row opens 2568 without a rating; 2569, a year of ม.4, is not read.
    for (const char* year : {"ปีการศึกษา 2566", "ปีการศึกษา 2567", "ปีการศึกษา 2568"})
        EXPECT_TRUE(page.contains(year)) << year;
    EXPECT_FALSE(page.contains("ปีการศึกษา 2569"));
    EXPECT_EQ(Row(page, "1. รักชาติ ศาสน์ กษัตริย์", 6), QStringList({"3", "2", "3", "-", "-", "-"}))
        << "the rating of 9 is not counted";
    EXPECT_EQ(Row(page, "3. มีวินัยดี", 6), QStringList({"3", "2", "3", "-", "-", "-"}));
    // The seventh item runs against the others, 1, 3, 1, so a column or an item read out of place
    // would show.
    EXPECT_EQ(Row(page, "7. รักความเป็นไทย", 6), QStringList({"1", "3", "1", "-", "-", "-"}));
    EXPECT_EQ(Row(page, "สรุป", 6), QStringList({"2", "2", "1", "-", "-", "-"}));
    // Totals 2, 2, 1: most of them good.
    EXPECT_TRUE(page.contains("ดี"));
    EXPECT_TRUE(page.contains("ระดับมัธยมศึกษาตอนต้น"));
    EXPECT_TRUE(page.contains("เขต")) << "a school in Bangkok";
    EXPECT_TRUE(page.contains("( นางสมศรี ใจงาม )"));
    // The birth date of 15 March 2009 and the issue date of 5 March 2024 are each split into day,
    // month and Buddhist year, 2552 and 2567. The prefix joins the first name without a space.
    for (const char* text : {"15", "มีนาคม", "2552", "5", "2567", "ค12", "นายหนึ่ง"})
        EXPECT_TRUE(page.contains(text)) << text;

    ByMode();
    const QStringList mode = PageTexts(CharacterRecord(Person(201, 2), Db, CharacterForm::Secondary)).at(0);
    EXPECT_EQ(Row(mode, "สรุป", 6), QStringList({"3", "2", "3", "-", "-", "-"}));
    // Totals 3, 2, 3: most of them excellent.
    EXPECT_TRUE(mode.contains("ดีเยี่ยม"));
    // The list is searched for whole texts, so ดี is not found inside ดีเยี่ยม. Only a level
    // printed as ดี would fail this.
    EXPECT_FALSE(mode.contains("ดี"));
}

TEST_P(CharacterRecord_, ARepeatedClassCountsByItsLastYearAndTheGraduatingYearIsKept)
{
    // Code 401 repeated ม.4 (class 13) in 2566 and 2567, then ม.5 and ม.6: rated 0, 1, 2 and 3 in the four years.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
               "(401, 0, '401', 2, 'สาม', 'ใจเย็น')");
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID) VALUES (401, 3)");
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
               "(401, 2566, 13, 1, 1), (401, 2567, 13, 1, 1), (401, 2568, 14, 1, 1), (401, 2569, 15, 1, 1)");
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName) VALUES "
               "(4, 3, 'ท31101', 'ภาษาไทย')");
    for (int year = 2566; year <= 2569; ++year)
        for (int term = 1; term <= 2; ++term) {
            // Each year has its own level, 2566 at 0 up to 2569 at 3, so a total tells which year
            // its column came from. All eight items are alike, which leaves nothing for the
            // summing rule to decide.
            const int level = year - 2566;
            Db.Execute(QString("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, SQ1, SQ2, SQ3, "
                               "SQ4, SQ5, SQ6, SQ7, SQ8) VALUES (401, 4, :Year, :Term, %1)")
                           .arg(QString("%1, ").arg(level).repeated(8).chopped(2)),
                       {{"Year", year}, {"Term", term}});
        }
    const QStringList page = PageTexts(CharacterRecord(Person(401, 3), Db, CharacterForm::Secondary)).at(0);
    // The columns once held the three earliest years, and the year of graduation was lost with its level.
    EXPECT_FALSE(page.contains("ปีการศึกษา 2566"));
    for (const char* year : {"ปีการศึกษา 2567", "ปีการศึกษา 2568", "ปีการศึกษา 2569"})
        EXPECT_TRUE(page.contains(year)) << year;
    // Three classes fill the three pairs of columns. Class 13 shows the 1 of 2567, not the 0 of
    // 2566, and the 3 of the last year is still there.
    EXPECT_EQ(Row(page, "สรุป", 6), QStringList({"1", "1", "2", "2", "3", "3"}));
    EXPECT_TRUE(page.contains("ระดับมัธยมศึกษาตอนปลาย"));
}

TEST_P(CharacterRecord_, TheTickMarksTheStudentsLevel)
{
    // Ticks and emblem are both pictures, told apart by width: under 6 mm is a tick. The margin of
    // 10 is taken off, so the positions count from the edge of the printed area.
    const auto ticks = [](const Pages& pages) {
        std::vector<double> lefts;
        for (const Mark& mark : pages.at(0).Marks)
            if (const auto* picture = std::get_if<PictureMark>(&mark); picture && picture->Box.width() < 6)
                lefts.push_back(picture->Box.left() - 10);
        return lefts;
    };
    // Good: the second box, at 57.9 mm.
    const std::vector<double> good = ticks(CharacterRecord(Person(201, 2), Db, CharacterForm::Secondary));
    // Exactly one tick; a second would mark two levels at once.
    ASSERT_EQ(good.size(), 1u);
    EXPECT_NEAR(good[0], 58.15, 0.05);
    // The ratings stay the same and only the rule changes: the totals turn from 2, 2, 1 into 3, 2,
    // 3, and the tick moves 36.7 mm to the left, to the first box.
    ByMode();
    const std::vector<double> excellent = ticks(CharacterRecord(Person(201, 2), Db, CharacterForm::Secondary));
    ASSERT_EQ(excellent.size(), 1u);
    EXPECT_NEAR(excellent[0], 21.45, 0.05);
}

TEST_P(CharacterRecord_, PrimaryFormsKeepTheirYears)
{
    // From the fourth class on: 2564 to 2566, at 3, 2 and 1; the student's level is the highest of the tie.
    const QStringList later = PageTexts(CharacterRecord(Person(301, 1), Db, CharacterForm::Primary)).at(0);
    EXPECT_FALSE(later.contains("ปีการศึกษา 2563"));
    EXPECT_TRUE(later.contains("ปีการศึกษา 2564"));
    // The primary form has one cell for a year, not two terms. Each level occurs once here, and
    // the tie goes to 3, which prints as ดีเยี่ยม.
    EXPECT_EQ(Row(later, "สรุป", 3), QStringList({"3", "2", "1"}));
    EXPECT_TRUE(later.contains("ดีเยี่ยม"));
    EXPECT_TRUE(later.contains("ระดับประถมศึกษา"));
    // No birth date: the three blanks print nothing.
    EXPECT_FALSE(later.contains("2552"));

    // All six: from 2563, the years alone under one heading; before 2566 only.
    CharacterParams upTo = Person(301, 1);
    // The year given is itself left out: with 2566, the years 2563 to 2565 are printed, and the
    // remaining three cells hold dashes.
    upTo.Students.UpTo = true;
    upTo.Students.Year = 2566;
    const QStringList all = PageTexts(CharacterRecord(upTo, Db, CharacterForm::Primary6)).at(0);
    // On this form the heading stands by itself and the years are bare numbers, so the whole text
    // ปีการศึกษา is found just once.
    EXPECT_EQ(all.count("ปีการศึกษา"), 1);
    // Here Row reads the line of years, with the first year serving as the caption.
    EXPECT_EQ(Row(all, "2563", 5), QStringList({"2564", "2565", "-", "-", "-"}));
    EXPECT_EQ(Row(all, "สรุป", 6), QStringList({"3", "3", "2", "-", "-", "-"}));
}

// On every form the citizen id stands on the dots of its line, which run on to the line's end as drawn.
TEST_P(CharacterRecord_, TheCitizenIdStandsOnItsDotsOnEveryForm)
{
    // No WHERE, so both students get the id and one text can be looked for on all three forms.
    Db.Execute("UPDATE ComMPerson SET PID = '1234567890123'");
    const std::pair<int, CharacterForm> forms[] = {
        {201, CharacterForm::Secondary}, {301, CharacterForm::Primary}, {301, CharacterForm::Primary6}};
    for (const auto& [person, form] : forms) {
        const Page page = CharacterRecord(Person(person, person == 201 ? 2 : 1), Db, form).at(0);
        const TextMark *pid = FindText(page, "1 2345 67890 12 3"), *caption = FindText(page, "เลขประจำตัว");
        ASSERT_TRUE(pid && caption) << int(form);
        // The dots may be several texts, so the furthest end counts among those whose top is
        // within half a millimetre of the caption's. With none found it stays 0 and the checks
        // fail.
        double dotsEnd = 0;
        for (const TextMark* mark : page.Texts())
            if (mark->Text.startsWith("....") && std::abs(mark->Box.top() - caption->Box.top()) < 0.5)
                dotsEnd = std::max(dotsEnd, mark->Box.left() + TextSize(mark->Text, mark->Font).width());
        // Measured from the text itself, since a box can be wider than what is written in it.
        EXPECT_GE(dotsEnd, pid->Box.left() + TextSize(pid->Text, pid->Font).width()) << int(form);
        EXPECT_NEAR(dotsEnd, caption->Box.left() + 118.3, 1) << int(form) << ": to the line's end";
    }
}

TEST_P(CharacterRecord_, ASchoolPictureThatDoesNotReadLeavesTheEmblemOut)
{
    // Counts pictures wider than 20 mm, which leaves the small tick out.
    const auto emblems = [](const Pages& pages) {
        int count = 0;
        for (const Mark& mark : pages.at(0).Marks)
            if (const auto* picture = std::get_if<PictureMark>(&mark); picture && picture->Box.width() > 20)
                ++count;
        return count;
    };
    CharacterParams p = Person(301, 1);
    // Has the record use the picture stored with the school, the one that this test replaces.
    p.SchoolEmblem = true;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Stops the test if the image cannot be written as JPEG; otherwise an empty picture would be
    // stored and the count below would fail for another reason.
    ASSERT_TRUE(image.save(&buffer, "JPG"));
    Db.Execute("UPDATE ComMSchool SET Picture = :Picture", {{"Picture", jpeg}});
    EXPECT_EQ(emblems(CharacterRecord(p, Db, CharacterForm::Primary)), 1);
    // Bytes that do not decode as an image. The record must lose its emblem but neither throw nor
    // lose its page.
    Db.Execute("UPDATE ComMSchool SET Picture = :Picture", {{"Picture", QByteArray("BM not a picture")}});
    const Pages pages = CharacterRecord(p, Db, CharacterForm::Primary);
    ASSERT_EQ(pages.size(), 1u) << "the record still prints";
    EXPECT_EQ(emblems(pages), 0);
}

TEST_P(CharacterRecord_, ARoomPrintsItsStudentsOfTheCurriculum)
{
    CharacterParams room;
    // Class 11 in 2567 holds 201 alone, so one page is expected. ClassCurriculumID then has to
    // match a curriculum the student has a record of: 2 does, 1 does not.
    room.Students.ByPerson = false;
    room.Students.AcademicYear = 2567;
    room.Students.ClassID = 11;
    room.Students.RoomID = 1;
    room.Students.ClassCurriculumID = 2;
    EXPECT_EQ(CharacterRecord(room, Db, CharacterForm::Secondary).size(), 1u);
    room.Students.ClassCurriculumID = 1;
    // A room without a matching student gives no pages and no message, while one chosen student
    // without a record gets an error.
    EXPECT_TRUE(CharacterRecord(room, Db, CharacterForm::Secondary).empty()) << "no record of that curriculum";
    // One student's highest curriculum is that of the highest class placed in: upper secondary, without results.
    CharacterParams highest = Person(201, 0);
    // The 0 passed as curriculum is not used now. Class 13 of 2569 is the highest placement and
    // leads to upper secondary, where 201 has no rated subject, so all six cells are dashes.
    highest.Students.HighestCurriculum = true;
    const QStringList upper = PageTexts(CharacterRecord(highest, Db, CharacterForm::Secondary)).at(0);
    EXPECT_TRUE(upper.contains("ระดับมัธยมศึกษาตอนปลาย"));
    EXPECT_EQ(Row(upper, "สรุป", 6), QStringList({"-", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(upper.contains("-"));
    // -1 stands for no choice and ends without an error, unlike an id such as 999 that names
    // nobody.
    highest.Students.PersonID = -1;
    EXPECT_TRUE(CharacterRecord(highest, Db, CharacterForm::Secondary).empty()) << "nobody chosen, no page";
}

TEST_P(CharacterRecord_, AStudentWithoutARecordToPrintIsToldWhy)
{
    // A student never placed in a class, one without a record of the curriculum chosen, and a code that names
    // nobody: each says so, and what to do, rather than print an empty preview.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(401, 0, '401', 'สาม', 'ใจเย็น')");
    CharacterParams never = Person(401, 0);
    never.Students.HighestCurriculum = true;
    // Three different causes: 401 has no placement from which a highest curriculum could be taken,
    // 301 has a record of curriculum 1 but not of 3, and 999 is in no table.
    const std::pair<CharacterParams, QString> cases[] = {
        {never, "นักเรียนรหัส 401 ยังไม่มีชั้นเรียน"},
        {Person(301, 3), "นักเรียนรหัส 301 ไม่มีประวัติการเรียนในหลักสูตรที่เลือก"},
        {Person(999, 1), "ไม่พบนักเรียนที่เลือก"},
    };
    for (const auto& [params, message] : cases) {
        // The message is part of what is checked, so the error is caught here. A call that
        // returns, even without pages, counts as a failure.
        try {
            CharacterRecord(params, Db, CharacterForm::Primary);
            ADD_FAILURE() << "no message: " << message.toStdString();
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith(message)) << error.Message().toStdString();
        }
    }
}

TEST_P(CharacterRecord_, LongNumbersCodesAndTheDirectorStandWholeOnTheirLines)
{
    const QString director = "นายกุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ ชูศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรืองทองณ";
    const QString post = "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่เชี่ยวชาญมัธยมศึกษาสำนักงาน"
                         "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่เชี่ยวชาญมัธยมศึกษาสำนักงานณ";
    // The post gets a row of its own, to which the school then points by id 9.
    Db.Execute("INSERT INTO ComBDirectorPost (DirectorPostID, DirectorPostName) VALUES (9, :Post)", {{"Post", post}});
    Db.Execute("UPDATE ComMSchool SET DirectorName = :Name, DirectorPostID = 9", {{"Name", director}});
    Db.Execute("UPDATE RegTEducation SET PP4NO = '0001/2567' WHERE PersonID = 201");
    Db.Execute("UPDATE ComMPerson SET PersonCode = '0000000010760' WHERE PersonID = 201");
    const Page page = CharacterRecord(Person(201, 2), Db, CharacterForm::Secondary).at(0);
    // Wraps a text at the width of its own box, so one line means that it fits there at the font
    // chosen for it.
    const auto lines = [](const TextMark* mark) { return WrapText(mark->Text, mark->Font, mark->Box.width()); };
    // The director's post is not in this list: it may wrap, and only its place beside the closing
    // line is checked.
    for (const QString& text : {u"0001/2567"_qs, u"0000000010760"_qs, "( " + director + " )"}) {
        const TextMark* mark = FindText(page, text);
        ASSERT_TRUE(mark) << text.toStdString();
        EXPECT_EQ(lines(mark).size(), 1) << text.toStdString();
        EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << text.toStdString();
    }
    EXPECT_GT(FindText(page, "0001/2567")->Box.left(), FindText(page, "เลขที่")->Box.right()) << "after its caption";
    // The code keeps a millimetre from the citizen id's caption that follows it.
    const TextMark* code = FindText(page, "0000000010760");
    // Compares the end of the written code, not its box, with the caption.
    EXPECT_LE(code->Box.left() + TextSize(code->Text, code->Font).width(),
              FindText(page, "เลขประจำตัวประชาชน")->Box.left() - 1);
    // The post's lines keep to the right of the closing line beside them.
    const TextMark* closing = nullptr;
    // Looks for the closing line by its whole text. The pointer stays null if the line is missing,
    // and the assertion below stops the test before it is used.
    for (const TextMark* mark : page.Texts())
        if (mark->Text == "ความเห็นของคณะกรรมการการประเมินคุณลักษณะอันพึงประสงค์ของโรงเรียน")
            closing = mark;
    const TextMark* postMark = FindText(page, post);
    ASSERT_TRUE(closing && postMark);
    EXPECT_GT(postMark->Box.left(), closing->Box.left() + TextSize(closing->Text, closing->Font).width());
}

TEST_P(CharacterRecord_, ALongPrefixAndNamesShareTheirLineLegibly)
{
    const QString first = "สุขเกียรติสิทธิ์ประเสริฐวงศ์ณณ", last = "ณศักดิ์ภูมิพัฒน์กุลชูศรีสุขเกียรติสิทธิ์";
    // Prefix 200 is ว่าที่ร้อยตรี, much longer than the นาย of the seeded rows, and it shares one
    // text with the first name.
    Db.Execute("UPDATE ComMPerson SET PrefixID = 200, FirstName = :First, LastName = :Last WHERE PersonID = 201",
               {{"First", first}, {"Last", last}});
    // The form decides the layout and not the student's level, so 201 of lower secondary serves
    // for the primary form as well.
    for (const CharacterForm form : {CharacterForm::Secondary, CharacterForm::Primary}) {
        const Page page = CharacterRecord(Person(201, 2), Db, form).at(0);
        const TextMark *firstMark = FindText(page, "ว่าที่ร้อยตรี" + first), *lastMark = FindText(page, last),
                       *caption = FindText(page, "นามสกุล");
        ASSERT_TRUE(firstMark && lastMark && caption);
        for (const TextMark* mark : {firstMark, lastMark}) {
            // Whole on one line within its place.
            EXPECT_LE(TextSize(mark->Text, mark->Font).width(), mark->Box.width() + 1e-6) << mark->Text.toStdString();
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << mark->Text.toStdString();
        }
        // The caption between them, clear of both.
        EXPECT_LT(firstMark->Box.left() + TextSize(firstMark->Text, firstMark->Font).width(), caption->Box.left());
        // With the check before it, this keeps the order of the line: first name, caption, last
        // name, none running into the next.
        EXPECT_LT(caption->Box.left() + TextSize(caption->Text, caption->Font).width(), lastMark->Box.left());
    }
}

// Gives the TEST_P bodies above the parameters they run with; a test added to the suite needs no
// line of its own.
ON_BOTH_ENGINES(CharacterRecord_);

} // namespace
} // namespace pelorin
