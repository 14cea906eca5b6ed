#include "platform/data/Connection.h"
#include "reports/pp1/RecordBack.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QSet>

namespace pelorin {
namespace {

using RecordBackSweep = DatabaseTest<Content::Sample>;
using RecordBackSweepLongest = DatabaseTest<Content::Longest>;

// Every student of the graduating rooms of the invented school's latest year (ป.6, ม.3 and ม.6), on each form of
// the back: each year of the student's activities under its heading (and each term under its own above the primary
// curriculum), every activity as often as the student has it: the primary records put two years in a column, the
// secondary ones a year. The ordinary school's fit one sheet; on the school of longest texts the activities' names
// take two lines, and a grid that outgrows the back goes on onto a sheet of its own.
void SweepBacks(Connection& db, bool ordinary)
{
    const int year = db.Scalar("SELECT MAX(AcademicYear) FROM RegTClassRoom").AsInt();
    const Records students = db.Select("SELECT PersonID, ClassID FROM RegTClassRoom WHERE AcademicYear = :Year AND "
                                       "ClassID IN (9, 12, 15) ORDER BY ClassID, PersonID",
                                       {{"Year", year}});
    ASSERT_GE(students.size(), 60u);
    int years = 0, continued = 0;
    for (const Record& student : students) {
        const int person = student["PersonID"].AsInt(), curriculum = student["ClassID"].AsInt() / 3 - 2;
        // The activities the back lists: the curriculum's, of the years the student was placed in a room.
        const Records activities =
            db.Select("SELECT v.AcademicYear, v.TermID, v.SubjectName FROM VRegPP1 v INNER JOIN RegTClassRoom r ON "
                      "r.PersonID = v.PersonID AND r.AcademicYear = v.AcademicYear WHERE v.PersonID = :Person AND "
                      "v.CurriculumID = :Curriculum AND v.SubjectTypeID = 9",
                      {{"Person", person}, {"Curriculum", curriculum}});
        ASSERT_FALSE(activities.empty()) << person;
        for (const BackForm form : {BackForm::General, BackForm::NationalTests, BackForm::Arts}) {
            PP1Params params;
            params.PersonID = person;
            const Pages pages = RecordBack(params, db, form);
            if (ordinary) {
                ASSERT_EQ(pages.size(), 1u) << person << " form " << int(form);
            }
            continued += pages.size() > 1;
            QHash<QString, int> shown;
            for (const Page& page : pages)
                for (const TextMark* mark : page.Texts())
                    ++shown[mark->Text];
            QHash<QString, int> wanted;
            // A repeated class's earlier year is marked as such.
            const auto headed = [&](const QString& heading) {
                return shown.value(heading) + shown.value(heading + " (ซ้ำชั้น ไม่นับรวม)");
            };
            for (const Record& activity : activities) {
                const QString y = activity["AcademicYear"].AsString(), term = activity["TermID"].AsString();
                ++wanted[activity["SubjectName"].AsString()];
                if (form != BackForm::Arts) {
                    EXPECT_EQ(headed("ปีการศึกษา " + y), 1) << person << ' ' << y.toStdString();
                }
                if (curriculum > 1) {
                    EXPECT_GE(form == BackForm::Arts ? headed("ภาคเรียนที่  " + term + " / " + y)
                                                     : shown.value("ภาคเรียนที่  " + term),
                              1)
                        << person << ' ' << y.toStdString() << '/' << term.toStdString();
                }
            }
            for (auto name = wanted.cbegin(); name != wanted.cend(); ++name)
                EXPECT_EQ(shown.value(name.key()), name.value())
                    << person << ' ' << name.key().toStdString() << " form " << int(form);
        }
        QSet<int> distinct;
        for (const Record& activity : activities)
            distinct.insert(activity["AcademicYear"].AsInt());
        years = std::max(years, int(distinct.size()));
    }
    // The rooms hold records of more years than a column each.
    EXPECT_GE(years, 4);
    if (!ordinary) {
        EXPECT_GT(continued, 0);
    }
}

TEST_P(RecordBackSweep, EveryActivityOfEveryGraduateIsOnTheBack)
{
    SweepBacks(Db, true);
}

TEST_P(RecordBackSweepLongest, EveryActivityOfEveryGraduateIsOnTheBackOrTheSheetThatContinuesIt)
{
    SweepBacks(Db, false);
}

ON_BOTH_ENGINES(RecordBackSweep);
ON_BOTH_ENGINES(RecordBackSweepLongest);

} // namespace
} // namespace pelorin
