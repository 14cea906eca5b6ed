#include "core/Transfer.h"
#include "platform/workbook/Workbook.h"
#include "support/HeldYears.h"
#include "support/StoredTables.h"
#include "support/TestDatabase.h"
#include "transfer/xls/WorkbookImport.h"

#include <QTemporaryDir>

namespace pelorin {
namespace {

// The invented school's students of this year written into the student workbook, names, classes, rooms and families,
// as the school would fill it in, and imported again: every row stays as it was.
class WorkbookWholeSchool : public DatabaseTest<Content::Sample> {
protected:
    static constexpr int Year = 2568;

    QString SchoolBook()
    {
        xls::Table table = TemplateTable(WorkbookKind::Student);
        const size_t width = LayoutOf(WorkbookKind::Student).Titles.size();
        for (const Record& row :
             Db.Select("SELECT p.PersonCode, x.PrefixName, p.FirstName, p.LastName, c.ClassSName, r.RoomID, "
                       "f.PrefixName AS FatherPrefix, s.FatherFirstName, s.FatherLastName, "
                       "m.PrefixName AS MotherPrefix, s.MotherFirstName, s.MotherLastName, "
                       "g.PrefixName AS GuardianPrefix, s.GuardianFirstName, s.GuardianLastName FROM ComMPerson p "
                       "JOIN RegTClassRoom r ON r.PersonID = p.PersonID AND r.AcademicYear = :Year "
                       "JOIN RegBClass c ON c.ClassID = r.ClassID LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                       "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID "
                       "LEFT JOIN ComBPrefix f ON f.PrefixID = s.FatherPrefixID "
                       "LEFT JOIN ComBPrefix m ON m.PrefixID = s.MotherPrefixID "
                       "LEFT JOIN ComBPrefix g ON g.PrefixID = s.GuardianPrefixID "
                       "WHERE p.PersonTypeID = 0 ORDER BY p.PersonID",
                       {{"Year", Year}})) {
            std::vector<xls::Value> cells(width);
            const auto put = [&](int column, const Value& value) {
                if (!value.IsNull() && !value.AsString().isEmpty())
                    cells[size_t(column)] = xls::Value(value.AsString());
            };
            put(0, row["PersonCode"]);
            put(1, row["PrefixName"]);
            put(2, row["FirstName"]);
            put(3, row["LastName"]);
            put(36, row["ClassSName"]);
            put(37, row["RoomID"]);
            int column = 38;
            for (const char* who : {"Father", "Mother", "Guardian"}) {
                put(column, row[QString(who) + "Prefix"]);
                put(column + 1, row[QString(who) + "FirstName"]);
                put(column + 2, row[QString(who) + "LastName"]);
                column += 4;
            }
            table.rows.push_back(std::move(cells));
            ++Lines;
        }
        const QString path = Folder.filePath("school.xls");
        xls::WriteTable(table, path);
        return path;
    }

    int Lines = 0;
    QTemporaryDir Folder;
    TransferProgress Progress;
};

TEST_P(WorkbookWholeSchool, TheSchoolsOwnWorkbookLeavesEveryRowAsItWas)
{
    const HeldYears::Rows before = HeldYears::Read(Db);
    const QString book = SchoolBook();
    ASSERT_GT(Lines, 400);
    TransferContext context{Db, Progress, [](int) {}};
    WorkbookImport(context, {book, WorkbookKind::Student, Year, 1}).Run();
    const QStringList log = Progress.Lines();

    EXPECT_TRUE(HeldYears::Changed(before, HeldYears::Read(Db), {}));
    // Every line is accounted for in each step: stored, or kept as the school holds it.
    EXPECT_TRUE(HeldYears::EveryLineStored(log, "school.xls", Lines));
}

// The same workbook again brings nothing new: no row is written, no stamp moves, and each of the five steps counts
// every line kept.
TEST_P(WorkbookWholeSchool, TheSameWorkbookAgainWritesNothing)
{
    const QString book = SchoolBook();
    TransferContext context{Db, Progress, [](int) {}};
    WorkbookImport(context, {book, WorkbookKind::Student, Year, 1}).Run();
    const QStringList before = StoredTables(Db, StudentListTables);
    Progress.Reset();
    WorkbookImport(context, {book, WorkbookKind::Student, Year, 1}).Run();
    EXPECT_EQ(StoredTables(Db, StudentListTables), before);
    ExpectStudentListKept(Progress.Lines(), Lines);
}

ON_BOTH_ENGINES(WorkbookWholeSchool);

} // namespace
} // namespace pelorin
