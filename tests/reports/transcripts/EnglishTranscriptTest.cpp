#include "reports/transcripts/EnglishTranscript.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QImage>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using ::testing::Contains;
using ::testing::Not;

/// Room ม.1/1 of 2567 holds 501, who goes on to ม.2 in 2568, and 502. 501's 2567: English 1.5 credits graded 4,
/// a second English of 1 credit graded 0, a selective of 1 credit graded 2, 0.5 credits transferred and twenty
/// hours of community service; 2568: 240 subjects of half a credit graded 3.5, 120 a term, which run from the
/// front's second column over the back onto a third page. 502 has one subject of 1 credit graded 3.
class English : public DatabaseTest<Content::New> {
protected:
    English()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolNameEng = 'Ban Nong Bua School', SchoolAddressEng = 'Khon Kaen', "
                   "RegisterNameEng = 'Mrs. Registrar Dee', DirectorNameEng = 'Mr. Director Good'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName, PID, "
                   "BirthDate) VALUES (501, 0, '501', 0, 'สมชาย', 'ใจดี', '1234567890123', :B), "
                   "(502, 0, '502', 0, 'สมศรี', 'ดีมาก', '', NULL)",
                   {{"B", QDate(2012, 10, 18)}});
        Db.Execute("INSERT INTO RegMStudent (PersonID, FirstNameEng, LastNameEng) VALUES "
                   "(501, 'Somchai', 'Jaidee'), (502, 'Somsri', 'Deemak')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, StartDate, AssessLiteratureID, "
                   "AssessQualityID, AssessActivityID, RemarkEng) VALUES "
                   "(501, 2, :S, 1, 9, 1, 'Good student'), (502, 2, NULL, 4, 0, 2, 'Moved abroad')",
                   {{"S", QDate(2024, 5, 16)}});
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(501, 2567, 10, 1, 1), (502, 2567, 10, 1, 2), (501, 2568, 11, 1, 1)");
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectCodeEng, SubjectName, "
                   "SubjectNameEng, Credits, SubjectHours, SubjectTypeID, SubjectGroupID, SubjectSubGroupID) VALUES "
                   "(1, 2, 'อ21101', 'E21101', 'อังกฤษ', 'English 1', 1.5, 60, 1, 8, 0), "
                   "(2, 2, 'อ21102', 'E21102', 'อังกฤษ', 'English 2', 1, 40, 1, 8, 0), "
                   "(3, 2, 'ง21201', 'W21201', 'งานไม้', 'Woodwork', 1, 40, 2, 6, 0), "
                   "(4, 2, 'อ21103', 'E21103', 'อังกฤษ', 'English Abroad', 0.5, 20, 1, 8, 0), "
                   "(5, 2, 'ก21901', 'A21901', 'บำเพ็ญ', 'Community Service', 0, 20, 9, 9, 95)");
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(501, 1, 2567, 1, 8), (501, 2, 2567, 1, 1), (501, 3, 2567, 1, 4), (501, 4, 2567, 1, 14), "
                   "(501, 5, 2567, 2, 11), (502, 1, 2567, 1, 6)");
        for (int i = 0; i < 240; ++i) {
            Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectCodeEng, SubjectName, "
                       "SubjectNameEng, Credits, SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
                       "(:ID, 2, :Code, :Code, 'คณิต', 'Mathematics', 0.5, 20, 1, 2)",
                       {{"ID", 100 + i}, {"Code", QString("M22%1").arg(100 + i)}});
            Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                       "(501, :ID, 2568, :T, 7)",
                       {{"ID", 100 + i}, {"T", i < 120 ? 1 : 2}});
        }
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkBlue);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        photo.save(&jpeg, "JPG");
        Db.Execute("INSERT INTO ComMPersonPicture (PersonID, Picture) VALUES (501, :P)", {{"P", jpeg.data()}});
    }

    static EnglishParams Room()
    {
        EnglishParams p;
        p.ByPerson = false;
        p.AcademicYear = 2567;
        p.ClassID = 10;
        p.ClassCurriculumID = 2;
        p.RoomID = 1;
        p.Date = QDate(2026, 3, 31);
        p.PrintPicture = true;
        return p;
    }
    static std::vector<QString> Texts(const Page& page) { return DrawnTexts(page); }
    static int Photos(const Page& page)
    {
        int count = 0;
        for (const Mark& mark : page.Marks)
            if (const auto* picture = std::get_if<PictureMark>(&mark); picture && !picture->Picture.isNull())
                ++count;
        return count;
    }
};

TEST_P(English, AThreePageSheetLeavesTheNextStudentOnAFrontOfItsOwn)
{
    const Pages pages = EnglishTranscript(Room(), Db, EnglishLevel::Secondary);
    ASSERT_EQ(pages.size(), 6u);
    const auto first = Texts(pages[0]), back = Texts(pages[1]), third = Texts(pages[2]), fourth = Texts(pages[3]);
    for (const char* text : {"BASIC EDUCATION TRANSCRIPT (Lower Secondary Level)", "Somchai Jaidee",
                             "1 2345 67890 12 3", "October 18, 2012", "May 16, 2024", "Grade 7", "2024", "1.5"})
        EXPECT_THAT(first, Contains(text)) << text;
    EXPECT_THAT(first, Not(Contains("REMARK" + QString(100, '.'))));
    EXPECT_EQ(Photos(pages[0]), 1);
    // The back page: no heading, the remark and the half credit transferred.
    EXPECT_THAT(back, Not(Contains("Somchai Jaidee")));
    for (const char* text : {"Good student", "0.5", "The English course credits we transfer from "})
        EXPECT_THAT(back, Contains(text)) << text;
    // 2568 reaches the third page, a front again with the student's heading; the summary takes the back of it.
    EXPECT_THAT(third, Contains("Somchai Jaidee"));
    EXPECT_THAT(third, Contains("-------Transcript closed-------"));
    EXPECT_THAT(third, Not(Contains("Good student")));
    EXPECT_THAT(fourth, Not(Contains("Somchai Jaidee")));
    EXPECT_THAT(fourth, Contains("Good student"));
    // Enrolled 1.5 + 1 + 1 + 0.5 + 120, earned all but the 1 graded 0; the average of 1.5 × 4 + 1 × 0 + 1 × 2 +
    // 120 × 3.5 over 123.5 credits is 3.465..., cut to 3.46.
    for (const char* text : {"124.0", "123.0", "3.46"})
        EXPECT_THAT(fourth, Contains(text)) << text;
    // The credit table: 2567 core 3 enrolled and 2 passed, selective 1 and 1; 2568 core 120 and 120; in all 123
    // and 122.
    for (const char* cell : {"2024", "2025", "120", "123", "122", "3", "2", "1"})
        EXPECT_THAT(fourth, Contains(cell)) << cell;
    EXPECT_THAT(fourth, Contains("20"));
    EXPECT_THAT(fourth, Contains("Fail"));
    // A characteristics id outside the table prints "-"; activities 1 is a pass.
    EXPECT_THAT(fourth, Contains("Pass"));
    EXPECT_THAT(fourth, Contains("March 31, 2026"));

    // The next student starts on a front page of its own, with its heading and without a photograph.
    const auto next = Texts(pages[4]), nextBack = Texts(pages[5]);
    EXPECT_THAT(next, Contains("Somsri Deemak"));
    EXPECT_THAT(next, Contains("Photograph"));
    EXPECT_EQ(Photos(pages[4]), 0);
    EXPECT_THAT(next, Not(Contains("Good student")));
    EXPECT_THAT(next, Not(Contains("REMARK" + QString(100, '.'))));
    EXPECT_THAT(nextBack, Contains("Moved abroad"));
    EXPECT_THAT(nextBack, Not(Contains("Good student")));
    EXPECT_THAT(nextBack, Not(Contains("The English course credits we transfer from ")));
    EXPECT_THAT(nextBack, Contains("Excellent"));
    EXPECT_THAT(nextBack, Contains("3.00"));
}

TEST_P(English, RowsThatFillABackPageLeaveTheSummaryToTheNextBackPagesRightColumn)
{
    // 200 of 2568's subjects: the rows close in the right column of the first back page.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = 501 AND SubjectID >= 300");
    const Pages pages = EnglishTranscript(Room(), Db, EnglishLevel::Secondary);
    ASSERT_GE(pages.size(), 4u);
    const auto leftOf = [](const Page& page, const QString& text) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text)
                return mark->Box.left();
        return -1.0;
    };
    // The right column starts 10 mm of margin and a column of 94.7 mm in.
    EXPECT_GT(leftOf(pages[1], "-------Transcript closed-------"), 10 + 94.7);
    EXPECT_GT(leftOf(pages[3], "Summary of Result"), 10 + 94.7) << "not in the left column, over the remark";
}

// Room ม.1/2 of 2567 holds 503, who repeats ม.1: ม.1 in 2566 and 2567, ม.2 in 2568, ม.3 in 2569, two subjects a
// year; and 504, with one subject in 2567. 503's four years fill the first sheet's columns; a fourth year in the
// back's right column would leave the summary to a second sheet whose front holds no row.
TEST_P(English, ARepeatersFourYearsTakeTwoSheetsWithRowsOnEachFront)
{
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES "
               "(503, 0, '503', 0, 'สมปอง', 'ซ้ำชั้น'), (504, 0, '504', 0, 'สมใจ', 'ต่อไป')");
    Db.Execute("INSERT INTO RegMStudent (PersonID, FirstNameEng, LastNameEng) VALUES "
               "(503, 'Sompong', 'Samchan'), (504, 'Somjai', 'Torpai')");
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, RemarkEng) VALUES "
               "(503, 2, 'Repeated Grade 7'), (504, 2, 'Next one')");
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
               "(503, 2566, 10, 2, 1), (503, 2567, 10, 2, 1), (503, 2568, 11, 2, 1), (503, 2569, 12, 2, 1), "
               "(504, 2567, 10, 2, 2)");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
               "(503, 1, 2566, 1, 1), (503, 3, 2566, 2, 4), (503, 1, 2567, 1, 6), (503, 3, 2567, 2, 6), "
               "(503, 2, 2568, 1, 8), (503, 3, 2568, 2, 8), (503, 2, 2569, 1, 8), (503, 3, 2569, 2, 7), "
               "(504, 1, 2567, 1, 8)");
    EnglishParams p = Room();
    p.RoomID = 2;
    const Pages pages = EnglishTranscript(p, Db, EnglishLevel::Secondary);
    // 503: 2566 and 2567 on the front, 2568 on the back, 2569 on the second front, the summary on its back; 504 on
    // a sheet of its own.
    ASSERT_EQ(pages.size(), 6u);
    const auto has = [](const Page& page, const QString& text) { return FindText(page, text) != nullptr; };
    const auto rows = [](const Page& page) {
        int count = 0;
        for (const TextMark* mark : page.Texts())
            count += mark->Text.startsWith("E21") || mark->Text.startsWith("W21");
        return count;
    };
    const int expectedRows[] = {4, 2, 2, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows(pages[i]), expectedRows[i]) << "page " << i + 1;
        // Every front carries a student's record and rows; every back the remark.
        EXPECT_EQ(has(pages[i], "Student Name"), i % 2 == 0) << "page " << i + 1;
        EXPECT_EQ(has(pages[i], i < 4 ? "Repeated Grade 7" : "Next one"), i % 2 == 1) << "page " << i + 1;
    }
    EXPECT_TRUE(has(pages[2], "Sompong Samchan"));
    EXPECT_TRUE(has(pages[2], "-------Transcript closed-------"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(has(pages[i], "Summary of Result"), i == 3 || i == 5) << "page " << i + 1;
    EXPECT_TRUE(has(pages[4], "Somjai Torpai"));
    // The credit table's ม.1 row shows the later of the two years, 2567 - 543.
    EXPECT_TRUE(has(pages[3], "2024"));
    EXPECT_FALSE(has(pages[3], "2023"));

    // The uprights at the foot of a column join its course table to the bottom rule: on the first front under both
    // columns, on the second front under the left one only, whose table the rows closed in, and on its back under
    // neither. A front's footer stands 1.6 mm above the bottom margin at 287 mm, a back's 15.9 mm.
    const auto stubs = [](const Page& page, bool right, double footerTop) {
        int count = 0;
        for (const Mark& mark : page.Marks)
            if (const auto* line = std::get_if<LineMark>(&mark); line && line->From.x() == line->To.x() &&
                                                                 (line->From.x() > 105) == right &&
                                                                 std::abs(line->From.y() - (footerTop - 4.8)) < 0.01)
                ++count;
        return count;
    };
    EXPECT_EQ(stubs(pages[0], false, 287 - 1.6), 5);
    EXPECT_EQ(stubs(pages[0], true, 287 - 1.6), 5);
    EXPECT_EQ(stubs(pages[2], false, 287 - 1.6), 5);
    EXPECT_EQ(stubs(pages[2], true, 287 - 1.6), 0);
    EXPECT_EQ(stubs(pages[3], false, 287 - 15.9), 0);
}

TEST_P(English, APrimarySheetListsHoursAndAPhotoThatDoesNotDecodeIsNoPhoto)
{
    Db.Execute("INSERT INTO ComMPersonPicture (PersonID, Picture) VALUES (502, :P)", {{"P", QByteArray("not a jpeg")}});
    EnglishParams p = Room();
    p.ByPerson = true;
    p.PersonID = 502;
    p.HighestCurriculum = false;
    p.CurriculumID = 2;
    const Pages pages = EnglishTranscript(p, Db, EnglishLevel::Primary);
    ASSERT_EQ(pages.size(), 2u);
    const auto front = Texts(pages[0]);
    for (const char* text : {"BASIC EDUCATION TRANSCRIPT (Primary Level)", "Hour", "60", "Photograph"})
        EXPECT_THAT(front, Contains(text)) << text;
    EXPECT_EQ(Photos(pages[0]), 0);
    // Every subject studied was earned.
    EXPECT_THAT(Texts(pages[1]), Contains("Across all subjects."));
}

// The fullest values that the record's columns hold: each stays on its own row, clear of every other text and of
// the photograph's frame (designed captions of 16 points stand closer than their line boxes).
TEST_P(English, TheLongestValuesKeepToTheirRows)
{
    const auto words = [](int length) {
        QString text;
        while (text.size() < length)
            text += "Wongwiwatthanakul ";
        return text.left(length);
    };
    Db.Execute("UPDATE ComMSchool SET SchoolNameEng = :Name, SchoolAddressEng = :Address",
               {{"Name", words(150)}, {"Address", words(255)}});
    Db.Execute("UPDATE RegMStudent SET FirstNameEng = :First, LastNameEng = :Last, AddressEng = :Address, "
               "BirthPlaceEng = :Place, GuardianNameEng = :Guardian WHERE PersonID = 502",
               {{"First", words(50)},
                {"Last", words(50)},
                {"Address", words(255)},
                {"Place", words(100)},
                {"Guardian", words(100)}});
    Db.Execute("UPDATE RegTEducation SET OldSchoolNameEng = :School WHERE PersonID = 502", {{"School", words(100)}});
    Db.Execute("UPDATE RegMSubject SET SubjectNameEng = :Name", {{"Name", words(100)}});
    Db.Execute("UPDATE ComMSchool SET RegisterNameEng = :Name", {{"Name", words(80)}});
    Db.Execute("UPDATE ComBDirectorPost SET DirectorPostNameEng = :Post", {{"Post", words(150)}});
    EnglishParams p = Room();
    p.ByPerson = true;
    p.PersonID = 502;
    const Pages pages = EnglishTranscript(p, Db, EnglishLevel::Secondary);
    const Page& page = pages.at(0);
    // Every value at a legible size, on as many lines as it takes, the rows below it lower: nothing meets.
    for (const LayoutFinding& finding : CheckLayout(pages))
        ADD_FAILURE() << Describe(finding).toStdString();
    for (const TextMark* mark : page.Texts())
        if (mark->Text.startsWith("Wong")) {
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01)
                << mark->Text.left(20).toStdString();
        }

    // What each text covers as drawn, above the course table.
    std::vector<std::pair<QString, QRectF>> drawn;
    double tableTop = 0, photoLeft = 0;
    for (const TextMark* mark : page.Texts()) {
        if (mark->Text == "Course" && tableTop == 0)
            tableTop = mark->Box.top();
        if (mark->Text == "Photograph")
            photoLeft = mark->Box.left();
    }
    ASSERT_GT(tableTop, 0);
    // The photograph's frame, around its caption.
    double photoBottom = 0;
    for (const Mark& mark : page.Marks)
        if (const auto* frame = std::get_if<RectMark>(&mark); frame && frame->Box.left() < photoLeft + 1 &&
                                                              frame->Box.right() > photoLeft + 1 &&
                                                              frame->Box.bottom() < tableTop)
            photoBottom = frame->Box.bottom();
    ASSERT_GT(photoBottom, 0);
    for (const TextMark* mark : page.Texts()) {
        if (mark->Box.top() >= tableTop || mark->Text.isEmpty() || mark->Text.startsWith("BASIC"))
            continue;
        const double width = mark->Wrap ? mark->Box.width() : TextSize(mark->Text, mark->Font).width();
        const double height = TextSize(mark->Text, mark->Font, mark->Wrap ? width : 0).height();
        const double top = mark->Align & Qt::AlignBottom ? mark->Box.bottom() - height : mark->Box.top();
        drawn.push_back({mark->Text, QRectF(mark->Box.left(), top, width, height)});
    }
    const auto shown = [](const QString& text) { return text.left(24).toStdString(); };
    for (size_t a = 0; a < drawn.size(); ++a) {
        // Beside the frame a text keeps left of it; under it, it may run on to the row's end.
        if (drawn[a].first.startsWith("Wong")) {
            EXPECT_LE(drawn[a].second.right(), drawn[a].second.top() + 1 < photoBottom ? photoLeft : 200)
                << shown(drawn[a].first);
        }
        for (size_t b = 0; b < drawn.size(); ++b)
            // A line box holds about a millimetre above its letters: boxes may meet by that, never more.
            if (b != a && drawn[a].first.startsWith("Wong")) {
                EXPECT_LT(drawn[a].second.intersected(drawn[b].second).height(), 1.0)
                    << shown(drawn[a].first) << " / " << shown(drawn[b].first);
            }
    }
}

TEST_P(English, AGuardianTooLongBesideThePhotographRunsOnUnderIt)
{
    const QString guardian = "Mr. Thanakritsada Phumiphattharakul Na Ayutthaya Wongsawatdikul Sirisakdisombat "
                             "Prasertsuksawat Than";
    Db.Execute("UPDATE RegMStudent SET GuardianNameEng = :Name WHERE PersonID = 502", {{"Name", guardian}});
    EnglishParams p = Room();
    p.ByPerson = true;
    p.PersonID = 502;
    const Page page = EnglishTranscript(p, Db, EnglishLevel::Secondary).at(0);
    const TextMark* name = FindText(page, guardian);
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->Wrap);
    EXPECT_GE(name->Font->Points * ChooseFont(name->Font->Family).Scale, 7 - 0.01);
    EXPECT_GT(name->Box.right(), FindText(page, "Photograph")->Box.left()) << "on to the row's end";
}

TEST_P(English, ADirectorsLongNameTakesTwoLinesAboveThePost)
{
    const QString director = "Mr. Ayutthaya Wongsawatdikul Sirisakdisombat Prasertsuksawat Thanakritsada Phumi";
    Db.Execute("UPDATE ComMSchool SET DirectorNameEng = :Name", {{"Name", director}});
    for (const EnglishLevel level : {EnglishLevel::Primary, EnglishLevel::Secondary}) {
        const Pages pages = EnglishTranscript(Room(), Db, level);
        const TextMark* name = nullptr;
        const Page* summary = nullptr;
        for (const Page& page : pages)
            if (const TextMark* found = FindText(page, "(" + director + ")"); found && !name)
                name = found, summary = &page;
        ASSERT_TRUE(name);
        EXPECT_GE(name->Font->Points * ChooseFont(name->Font->Family).Scale, 7 - 0.01);
        const QStringList lines = WrapText(name->Text, name->Font, name->Box.width());
        EXPECT_EQ(lines.size(), 2);
        // Every text under the name in its column, the post and the date, starts below its two lines.
        const double bottom = name->Box.top() + TextSize(name->Text, name->Font, name->Box.width()).height();
        for (const TextMark* mark : summary->Texts()) {
            if (mark != name && mark->Box.top() > name->Box.top() && mark->Box.left() < name->Box.right() &&
                mark->Box.right() > name->Box.left()) {
                EXPECT_GE(mark->Box.top(), bottom - 1) << mark->Text.toStdString();
            }
        }
    }
}

TEST_P(English, BadChoicesGiveAPageOrAMessage)
{
    EXPECT_THROW(EnglishTranscript(EnglishParams{}, Db, EnglishLevel::Secondary), Error);
    EnglishParams empty = Room();
    empty.RoomID = 5;
    const Pages pages = EnglishTranscript(empty, Db, EnglishLevel::Secondary);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(Texts(pages[0]), Contains("Ban Nong Bua School"));
    EXPECT_THAT(Texts(pages[0]), Contains("Photograph"));
}

ON_BOTH_ENGINES(English);

TEST(EnglishFrame, TheCurriculumInQuestionPicksTheForm)
{
    const ParamsFrame& frame = ParamsTranscriptEng();
    const struct {
        bool Room, Chosen;
        int ClassCurriculum, ChosenCurriculum, Highest;
        const char* Form;
    } cases[] = {
        {true, false, 1, 3, 3, "Primary"},                                         // a room: its class's curriculum
        {true, false, 2, 1, 1, "Secondary"}, {false, false, 1, 1, 3, "Secondary"}, // a student's highest curriculum
        {false, false, 3, 3, 0, "Primary"},                                        // a student never placed
        {false, true, 1, 2, 1, "Secondary"},                                       // the curriculum chosen
    };
    for (const auto& c : cases) {
        ParamChoices choices(frame);
        choices.Set("EditPrintRoom", c.Room);
        choices.Set("EditCurriculumAll", c.Chosen);
        choices.Set("EditClass.CurriculumID", c.ClassCurriculum);
        choices.Set("EditCurriculumID", c.ChosenCurriculum);
        choices.Set("PersonCurriculum", c.Highest);
        EXPECT_EQ(frame.Form(choices), c.Form);
    }
}

TEST(EnglishText, DatesAndSplitNames)
{
    EXPECT_EQ(EnglishDate(QDate(2001, 10, 18)), "October 18, 2001");
    EXPECT_EQ(EnglishDate(QDate()), "");
    // One unit a character, a limit of 10.
    const auto width = [](const QString& text) { return double(text.size()); };
    const struct {
        QString Name, First, Second;
    } cases[] = {
        {"Short name", "Short name", ""},         // exactly the limit stays on one line
        {"Aa Bb Cc Dd", "Aa Bb Cc", "Dd"},        // the words that fit with their blank
        {"Abcdefghijk Bb", "", "Abcdefghijk Bb"}, // a first word too wide
        {"Abcdefghijkl", "", "Abcdefghijkl"},     // no blank at all
        {"Abcdefgh Bcd", "Abcdefgh", "Bcd"},      // the last word always moves on
        {"Abcdefghij Bc", "Abcdefghij", "Bc"},    // a word that fits but whose blank does not
    };
    for (const auto& c : cases) {
        const auto [first, second] = SplitName(c.Name, 10, width);
        EXPECT_EQ(first, c.First) << c.Name.toStdString();
        EXPECT_EQ(second, c.Second) << c.Name.toStdString();
    }
}

} // namespace
} // namespace pelorin
