#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "support/Printers.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

QString Fixture(const QString& name)
{
    return QString(ACCESS_FIXTURES) + "/" + name;
}

// The same rows in both kinds of file that schools have: Access 2000 (.mdb) and 2007 (.accdb).
class AccessFiles : public testing::TestWithParam<const char*> {
protected:
    AccessFile File{Fixture(GetParam())};

    Record Row(int id)
    {
        for (const Record& row : File.ReadAll("kinds"))
            if (row["KindID"] == id)
                return row;
        return {};
    }
};

TEST_P(AccessFiles, ListsItsOwnTablesAndCountsTheirRows)
{
    EXPECT_THAT(File.Tables(), UnorderedElementsAre("Kinds", "ตารางไทย", "Empty"));
    EXPECT_EQ(File.Count("KINDS"), 4);
    EXPECT_EQ(File.Count("Empty"), 0);
    EXPECT_THROW(File.Count("Missing"), Error);
    EXPECT_THROW(File.Scan("Missing", [](const Record&) {}), Error);
}

TEST_P(AccessFiles, ReadsTheStoredValuesExactly)
{
    const Record first = Row(1);
    EXPECT_EQ(first["name"], "สมชาย");
    EXPECT_EQ(first["Note"], "ผ่าน\nทุกวิชา");
    EXPECT_EQ(first["Small"], 255);
    EXPECT_EQ(first["Short"], -32768);
    // The library's own text would say 0.3.
    EXPECT_EQ(first["Credits"].AsFloat(), 0.30000000000000004);
    EXPECT_EQ(first["Ratio"], 1.5);
    EXPECT_EQ(first["Fee"], -12.3456);
    EXPECT_EQ(first["BirthDate"], QDate(2008, 2, 29));
    EXPECT_EQ(first["Active"], 1);
    const QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x02\x03\0\0\xff\xd9", 18);
    EXPECT_EQ(first["Picture"].AsBytes(), jpeg);
    EXPECT_EQ(first["Raw"].AsBytes(), QByteArray("\0\x01\0\x02\0", 5));

    const Record second = Row(2);
    EXPECT_EQ(second["Name"].Type(), Value::Kind::Text) << "an empty text is not NULL";
    EXPECT_EQ(second["Name"], "");
    EXPECT_EQ(second["Note"].AsString(), QString(20000, QChar(0x0E01)));
    EXPECT_EQ(second["Small"], 0);
    EXPECT_EQ(second["Fee"], 0);
    // Before day zero the fraction is the time of the day before, not one day less.
    EXPECT_EQ(second["BirthDate"], QDate(1899, 12, 29));
    EXPECT_EQ(second["Active"], 0);
    EXPECT_TRUE(second["Picture"].IsNull());

    const Record blank = Row(3);
    for (const char* name : {"Name", "Note", "Small", "Short", "Credits", "Ratio", "Fee", "BirthDate", "Picture"})
        EXPECT_TRUE(blank[name].IsNull()) << name;

    const Record last = Row(-5);
    EXPECT_EQ(last["Name"], "O'Brien");
    EXPECT_EQ(last["Note"], "");
    EXPECT_EQ(last["Credits"], -1e300);
    EXPECT_EQ(last["BirthDate"], QDate(2569, 5, 16));
}

TEST_P(AccessFiles, ReadsThaiNamesOfTablesAndColumns)
{
    const Records rows = File.ReadAll("ตารางไทย");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_THAT(rows[0].Names(), ElementsAre("รหัส", "01"));
    EXPECT_EQ(rows[0]["รหัส"], 10);
    EXPECT_EQ(rows[0]["01"], "หนึ่ง");
}

INSTANTIATE_TEST_SUITE_P(, AccessFiles, testing::Values("kinds.mdb", "kinds.accdb"),
                         [](const auto& info) { return QString(info.param).section('.', 1).toStdString(); });

TEST(AccessFile, RefusesWhatIsNoAccessFile)
{
    QTemporaryDir folder;
    const QString text = folder.filePath("notes.mdb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QString empty = folder.filePath("empty.mdb");
    QFile(empty).open(QIODevice::WriteOnly);

    for (const QString& path : {text, empty, folder.filePath("missing.mdb"), folder.path()})
        EXPECT_THROW(AccessFile{path}, Error) << path.toStdString();
}

} // namespace
} // namespace pelorin
