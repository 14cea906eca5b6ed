#include "core/Transfer.h"
#include "support/HeldYears.h"
#include "support/StoredTables.h"
#include "support/TestDatabase.h"
#include "transfer/exchange/Csv.h"
#include "transfer/mis/MisExchange.h"

#include <QFile>
#include <QTemporaryDir>

namespace pelorin {
namespace {

// The invented school's students of this year, as the school-MIS system would hand them back: the file of the
// school's own rows, imported again, leaves every row as it was.
class MisWholeSchool : public DatabaseTest<Content::Sample> {
protected:
    MisWholeSchool() { TransferRunner::SetPauseScale(0); }

    static constexpr int Year = 2568;

    QString SchoolFile()
    {
        QStringList header;
        for (int column = 0; column < 36; ++column)
            header << QString("ช่อง %1").arg(column);
        QString text = CsvLine(header) + "\r\n";
        const auto full = [](const Record& row, const QString& who) {
            const QString first = row[who + "FirstName"].AsString();
            return first.isEmpty() ? QString() : first + " " + row[who + "LastName"].AsString();
        };
        for (const Record& row : Db.Select(
                 "SELECT p.PersonCode, x.PrefixName, p.FirstName, p.LastName, c.ClassSName, r.RoomID, "
                 "s.FatherFirstName, s.FatherLastName, s.MotherFirstName, s.MotherLastName, s.GuardianFirstName, "
                 "s.GuardianLastName FROM ComMPerson p "
                 "JOIN RegTClassRoom r ON r.PersonID = p.PersonID AND r.AcademicYear = :Year "
                 "JOIN RegBClass c ON c.ClassID = r.ClassID LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                 "LEFT JOIN RegMStudent s ON s.PersonID = p.PersonID WHERE p.PersonTypeID = 0 ORDER BY p.PersonID",
                 {{"Year", Year}})) {
            QStringList line(36);
            line[1] = row["PersonCode"].AsString();
            line[2] = row["PrefixName"].AsString();
            line[3] = row["FirstName"].AsString();
            line[4] = row["LastName"].AsString();
            line[5] = row["ClassSName"].AsString();
            line[6] = row["RoomID"].AsString();
            line[33] = full(row, "Father");
            line[34] = full(row, "Mother");
            line[35] = full(row, "Guardian");
            text += CsvLine(line) + "\r\n";
            ++Lines;
        }
        const QString path = Folder.filePath("school.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xef\xbb\xbf" + text.toUtf8());
        return path;
    }

    /// Runs the student steps over the file; returns the log.
    QStringList Run(const QString& file)
    {
        MisChoices choices;
        choices.Files = {file};
        choices.Year = Year;
        choices.EntryDate = QDate(2025, 5, 16);
        choices.UserId = 7;
        choices.AcademicYear = Year;
        EXPECT_TRUE(Runner.Start(Database.Settings(),
                                 [choices](TransferContext& context) { RunMisExchange(context, choices); }));
        Runner.Wait();
        EXPECT_EQ(Runner.Failure(), "");
        return Runner.Progress().Lines();
    }

    int Lines = 0;
    QTemporaryDir Folder;
    TransferRunner Runner;
};

TEST_P(MisWholeSchool, TheSchoolsOwnFileLeavesEveryRowAsItWas)
{
    const HeldYears::Rows before = HeldYears::Read(Db);
    MisChoices choices;
    choices.Files = {SchoolFile()};
    choices.Year = Year;
    choices.EntryDate = QDate(2025, 5, 16);
    choices.UserId = 7;
    choices.AcademicYear = Year;
    ASSERT_TRUE(
        Runner.Start(Database.Settings(), [choices](TransferContext& context) { RunMisExchange(context, choices); }));
    Runner.Wait();
    const QStringList log = Runner.Progress().Lines();
    ASSERT_EQ(Runner.Failure(), "") << log.join('\n').toStdString();
    ASSERT_GT(Lines, 400);

    EXPECT_TRUE(HeldYears::Changed(before, HeldYears::Read(Db), {}));
    // Every line is accounted for in each step: stored, or kept as the school holds it.
    EXPECT_TRUE(HeldYears::EveryLineStored(log, "school.csv", Lines));
}

// The same file again brings nothing new: no row is written, no stamp moves, and each of the five steps counts
// every line kept.
TEST_P(MisWholeSchool, TheSameFileAgainWritesNothing)
{
    const QString file = SchoolFile();
    Run(file);
    const QStringList before = StoredTables(Db, StudentListTables);
    const QStringList log = Run(file);
    EXPECT_EQ(StoredTables(Db, StudentListTables), before);
    ExpectStudentListKept(log, Lines);
}

ON_BOTH_ENGINES(MisWholeSchool);

} // namespace
} // namespace pelorin
