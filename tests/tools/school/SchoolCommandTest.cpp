/*
 * Runs the command on temporary folders and checks its exit codes, 0 for a school made, 1 for a
 * refusal and 2 for wrong arguments, along with the file that each run makes or leaves alone.
 */
#include "school/command/SchoolCommand.h"
#include "support/TestDatabase.h"

#include "platform/base/Files.h"

#include <QFileInfo>

namespace pelorin {
namespace {

TEST(SchoolCommand, MakesTheFileThatConfigIniNamesAndNeverOverwritesIt)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Config.ini"), "[MSAccess]\nDatabase File=small.sqlite\n");
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "12"}), 0);
    Connection db({.Database = dir.filePath("small.sqlite")});
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0 AND ActiveStatus = 1").AsInt(), 12);
    db.Close();

    // The bytes are kept because the exit code alone would not show that the refused second run
    // left the file unchanged.
    const QByteArray made = ReadFile(dir.filePath("small.sqlite"));
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "12"}), 1);
    EXPECT_EQ(ReadFile(dir.filePath("small.sqlite")), made);

    // Wrong arguments, and options that MakeSchool refuses, leave no file behind.
    EXPECT_EQ(SchoolCommand({dir.path(), "--students"}), 2);
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "many"}), 2);
    QTemporaryDir empty;
    // Five students parse as a number but fall below the smallest school of twelve, hence 1 and
    // not 2.
    EXPECT_EQ(SchoolCommand({empty.path(), "--students", "5"}), 1);
    EXPECT_FALSE(QFileInfo::exists(empty.filePath("PelorinDB.sqlite")));
}

} // namespace
} // namespace pelorin
