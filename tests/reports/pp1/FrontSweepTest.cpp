#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Units.h"
#include "reports/pp1/RecordFront.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <map>
#include <set>

namespace pelorin {
namespace {

// Every student of the invented school's leaving rooms (grade 6, lower and upper secondary 3), in every form of the
// front: what the registrar hands out must hold for each of them, not for one chosen case. The school of longest
// texts runs to further sheets far more often.
using FrontSweep_ = DatabaseTest<Content::Sample>;
using FrontSweepLongest_ = DatabaseTest<Content::Longest>;

struct Form {
    const char* Name;
    FrontForm Kind;
    bool Signature;
};

const Form Forms[] = {
    {"three columns", FrontForm::ThreeColumns, false},
    {"three columns, signature alone", FrontForm::ThreeColumns, true},
    {"four columns", FrontForm::FourColumns, false},
    {"arts colleges", FrontForm::Arts, false},
};

// A4 with 10 mm margins, under the page footer's 12 px rule.
constexpr double Foot = 297 - 10 - 12_px;

struct Student {
    QString Code;
    int Years = 0;
    int LastYear = 0;
    std::multiset<QString> Subjects;
    QString LastSubject;
};

/// The students of a room in their order on the pages, with what their results hold.
std::vector<Student> Students(Connection& db, int year, int classId, int roomId)
{
    std::vector<Student> students;
    const Records rows = db.Select(
        "SELECT p.PersonCode, v.AcademicYear, v.ReportSubjectCode FROM VRegPP1 v "
        "INNER JOIN RegTClassRoom r ON r.PersonID = v.PersonID INNER JOIN ComMPerson p ON p.PersonID = v.PersonID "
        "INNER JOIN RegBClass c ON c.ClassID = r.ClassID WHERE r.AcademicYear = :Year AND r.ClassID = :Class "
        "AND r.RoomID = :Room AND v.CurriculumID = c.CurriculumID AND v.SubjectTypeID <> 9 "
        "ORDER BY r.OrderNumber, v.PersonID, v.AcademicYear, v.TermID, v.SubjectTypeID, v.SubjectGroupID, "
        "v.ReportSubjectCode",
        {{"Year", year}, {"Class", classId}, {"Room", roomId}});
    for (const Record& row : rows) {
        if (students.empty() || students.back().Code != row["PersonCode"].AsString())
            students.push_back({row["PersonCode"].AsString()});
        Student& student = students.back();
        if (student.LastYear != row["AcademicYear"].AsInt())
            ++student.Years;
        student.LastYear = row["AcademicYear"].AsInt();
        student.Subjects.insert(row["ReportSubjectCode"].AsString());
        student.LastSubject = row["ReportSubjectCode"].AsString();
    }
    return students;
}

const TextMark* Find(const Page& page, const QString& text)
{
    for (const TextMark* mark : page.Texts())
        if (mark->Text == text)
            return mark;
    return nullptr;
}

/// Prints the fronts and checks each student's pages and their layout; the single sheet of the four-column form only
/// where the school's texts are ordinary.
void SweepLeavers(Connection& db, bool ordinary)
{
    const int year = db.Scalar("SELECT MAX(AcademicYear) FROM RegTClassRoom").AsInt();
    int printed = 0, continued = 0;
    for (const Form& form : Forms) {
        const int columns = form.Kind == FrontForm::FourColumns ? 4 : 3;
        const double width = 190.0 / columns, lastColumn = 10 + (columns - 1) * width;
        for (const int classId : {9, 12, 15}) {
            for (const Record& room :
                 db.Select("SELECT DISTINCT RoomID FROM RegTClassRoom WHERE AcademicYear = :Year AND ClassID = :Class",
                           {{"Year", year}, {"Class", classId}})) {
                PP1Params params;
                params.ByPerson = false;
                params.AcademicYear = year;
                params.ClassID = classId;
                params.RoomID = room["RoomID"].AsInt();
                params.ONetForm = form.Signature;
                params.PrimaryGpa = true;
                const Pages pages = RecordFront(params, db, form.Kind);
                for (const LayoutFinding& finding : CheckLayout(pages))
                    ADD_FAILURE() << form.Name << ": " << Describe(finding).toStdString();

                // Each student's pages: those that name the student's code.
                const std::vector<Student> students = Students(db, year, classId, params.RoomID);
                std::set<QString> codes;
                for (const Student& student : students)
                    codes.insert(student.Code);
                std::map<QString, std::vector<const Page*>> pagesOf;
                for (const Page& page : pages)
                    for (const TextMark* mark : page.Texts())
                        if (codes.contains(mark->Text)) {
                            pagesOf[mark->Text].push_back(&page);
                            break;
                        }
                for (const Student& student : students) {
                    SCOPED_TRACE(testing::Message() << form.Name << ", student " << student.Code.toStdString());
                    const std::vector<const Page*>& own = pagesOf[student.Code];
                    if (own.empty()) {
                        ADD_FAILURE() << "no page";
                        continue;
                    }
                    ++printed;
                    continued += own.size() > 1;
                    // Every result once, and each page with results on it: none holds headings alone.
                    std::multiset<QString> shown;
                    for (const Page* page : own) {
                        int rows = 0;
                        for (const TextMark* mark : page->Texts())
                            if (student.Subjects.contains(mark->Text))
                                shown.insert(mark->Text), ++rows;
                        EXPECT_GT(rows, 0) << "a sheet without rows";
                    }
                    EXPECT_EQ(shown, student.Subjects);
                    // Every year has its heading: the year's own, or the arts colleges' term headings that name it.
                    std::set<int> years;
                    for (const Page* page : own)
                        for (const TextMark* mark : page->Texts())
                            for (int y = student.LastYear - 6; y <= student.LastYear; ++y)
                                if (mark->Text.startsWith(QString("ปีการศึกษา %1").arg(y)) ||
                                    mark->Text.contains(QString(" / %1").arg(y)))
                                    years.insert(y);
                    EXPECT_EQ(int(years.size()), student.Years);
                    // The registrar's line once, on the last page, at the foot of the last column, and the last
                    // year's last row in that column above it.
                    const Page& last = *own.back();
                    const TextMark* registrar = Find(last, "นายทะเบียน");
                    if (!registrar) {
                        ADD_FAILURE() << "no registrar's line on the last page";
                        continue;
                    }
                    EXPECT_NEAR(registrar->Box.top(), Foot - 28_px, 1e-6);
                    EXPECT_GE(registrar->Box.left(), lastColumn);
                    for (const Page* page : own)
                        EXPECT_TRUE(page == &last || !Find(*page, "นายทะเบียน"));
                    const auto texts = last.Texts();
                    EXPECT_TRUE(std::ranges::any_of(texts, [&](const TextMark* mark) {
                        return mark->Text == student.LastSubject && mark->Box.left() >= lastColumn &&
                               mark->Box.top() < registrar->Box.top();
                    }));
                    // The four-column form keeps three ordinary years of lower secondary on one sheet (a
                    // repeater's four run on).
                    if (ordinary && form.Kind == FrontForm::FourColumns && classId == 12 && student.Years == 3) {
                        EXPECT_EQ(own.size(), 1u);
                    }
                }
            }
        }
    }
    // The sweep saw every leaver in each form, some of whose records run onto a second sheet.
    EXPECT_GE(printed, 4 * 3 * 30);
    EXPECT_GT(continued, 0);
}

TEST_P(FrontSweep_, EveryLeaversFrontEndsUnderItsRowsAtTheLastColumnsFoot)
{
    SweepLeavers(Db, true);
}

TEST_P(FrontSweepLongest_, EveryLeaversFrontEndsUnderItsRowsAtTheLastColumnsFoot)
{
    SweepLeavers(Db, false);
}

ON_BOTH_ENGINES(FrontSweep_);
ON_BOTH_ENGINES(FrontSweepLongest_);

} // namespace
} // namespace pelorin
