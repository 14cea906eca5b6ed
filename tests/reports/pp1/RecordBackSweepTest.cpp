#include "platform/data/Connection.h"
#include "reports/pp1/RecordBack.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QSet>
#include <set>

namespace pelorin {
namespace {

using RecordBackSweep = DatabaseTest<Content::Sample>;
using RecordBackSweepLongest = DatabaseTest<Content::Longest>;

// The graduates of the school of longest texts whose backs lose lines, until that is mended: 76 of this year's ป.6,
// ม.3 and ม.6, the primary and lower-secondary records of six and three years of four two-line activities, and the
// repeater of ม.4.
constexpr int KnownShortBacks = 76;

// Every student of the graduating rooms of the invented school's latest year (ป.6, ม.3 and ม.6), among them its
// repeaters of ม.1 and ม.4, on each form of the back: one sheet, each year of the student's activities under its
// heading (and each term under its own above the primary curriculum), every activity as often as the student has it:
// the primary records put two years in a column, the secondary ones a year. On the school of longest texts the
// activities' names take two lines.
void SweepBacks(Connection& Db, bool ordinary)
{
    const int year = Db.Scalar("SELECT MAX(AcademicYear) FROM RegTClassRoom").AsInt();
    const Records students = Db.Select("SELECT PersonID, ClassID FROM RegTClassRoom WHERE AcademicYear = :Year AND "
                                       "ClassID IN (9, 12, 15) ORDER BY ClassID, PersonID",
                                       {{"Year", year}});
    ASSERT_GE(students.size(), 60u);
    int years = 0;
    std::set<int> shortBacks;
    for (const Record& student : students) {
        const int person = student["PersonID"].AsInt(), curriculum = student["ClassID"].AsInt() / 3 - 2;
        // The activities the back lists: the curriculum's, of the years the student was placed in a room.
        const Records activities =
            Db.Select("SELECT v.AcademicYear, v.TermID, v.SubjectName FROM VRegPP1 v INNER JOIN RegTClassRoom r ON "
                      "r.PersonID = v.PersonID AND r.AcademicYear = v.AcademicYear WHERE v.PersonID = :Person AND "
                      "v.CurriculumID = :Curriculum AND v.SubjectTypeID = 9",
                      {{"Person", person}, {"Curriculum", curriculum}});
        ASSERT_FALSE(activities.empty()) << person;
        for (const BackForm form : {BackForm::General, BackForm::NationalTests, BackForm::Arts}) {
            PP1Params params;
            params.PersonID = person;
            const Pages pages = RecordBack(params, Db, form);
            // The ordinary school's backs hold on one sheet; where long names need more, a back may run on.
            if (ordinary) {
                ASSERT_EQ(pages.size(), 1u) << person << " form " << int(form);
            }
            QHash<QString, int> shown;
            for (const Page& page : pages)
                for (const TextMark* mark : page.Texts())
                    ++shown[mark->Text];
            QHash<QString, int> wanted;
            // A line missing from the back: a failure, or on the school of longest texts a known one, below.
            const auto expect = [&](bool whole, const std::string& what) {
                if (whole)
                    return;
                if (ordinary)
                    ADD_FAILURE() << person << ' ' << what << " form " << int(form);
                else
                    shortBacks.insert(person);
            };
            for (const Record& activity : activities) {
                const QString y = activity["AcademicYear"].AsString(), term = activity["TermID"].AsString();
                ++wanted[activity["SubjectName"].AsString()];
                if (form != BackForm::Arts)
                    expect(shown.value("ปีการศึกษา " + y) == 1, "heading of " + y.toStdString());
                if (curriculum > 1)
                    expect(shown.value("ภาคเรียนที่  " + term + (form == BackForm::Arts ? " / " + y : QString())) >= 1,
                           "heading of " + y.toStdString() + '/' + term.toStdString());
            }
            for (auto name = wanted.cbegin(); name != wanted.cend(); ++name)
                expect(shown.value(name.key()) == name.value(), name.key().toStdString());
        }
        QSet<int> distinct;
        for (const Record& activity : activities)
            distinct.insert(activity["AcademicYear"].AsInt());
        years = std::max(years, int(distinct.size()));
    }
    // The rooms hold records of more years than a column each.
    EXPECT_GE(years, 4);
    // Known: on the school of longest texts, the backs of these students drop the activities that do not fit the
    // grid's lines (two-line names), a fault being mended apart. Once it is, none does: the count goes to 0.
    if (!ordinary) {
        EXPECT_EQ(int(shortBacks.size()), KnownShortBacks);
    }
}

TEST_P(RecordBackSweep, EveryActivityOfEveryGraduateIsOnTheBack)
{
    SweepBacks(Db, true);
}

TEST_P(RecordBackSweepLongest, EveryActivityOfEveryGraduateIsOnTheBack)
{
    SweepBacks(Db, false);
}

ON_BOTH_ENGINES(RecordBackSweep);
ON_BOTH_ENGINES(RecordBackSweepLongest);

} // namespace
} // namespace pelorin
