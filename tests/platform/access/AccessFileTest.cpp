#include "platform/access/AccessFile.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "support/AccessPages.h"
#include "support/Printers.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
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

TEST_P(AccessFiles, StaysReadableAfterAScanCutShortAndWithinAScan)
{
    EXPECT_THROW(File.Scan("Kinds", [](const Record&) { throw Error("ยกเลิก"); }), Error);
    std::vector<int> ids;
    size_t inner = 0;
    File.Scan("Kinds", [&](const Record& row) {
        ids.push_back(row["KindID"].AsInt());
        inner += File.ReadAll("ตารางไทย").size();
        EXPECT_EQ(File.Count("Kinds"), 4);
    });
    EXPECT_THAT(ids, UnorderedElementsAre(1, 2, 3, -5));
    EXPECT_EQ(inner, 4u);
    EXPECT_EQ(Row(2)["Small"], 0);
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

// Files damaged as failing disks and cut copies damage them. libmdb faults on some, hands back more fields than the
// row has or fields without their bytes on others, and skips unreadable pages without a word. Each ends in an Error
// that says the file is damaged, and nothing of it passes for a whole read.
TEST(AccessFile, SaysThatADamagedFileIsDamaged)
{
    using namespace AccessPages;
    struct Damage {
        const char* Name;
        std::function<void(QByteArray&)> Change;
        const char* Said;
    };
    const auto lastRow = [](QByteArray& file) {
        const int page = DataPagesOf(file, "KindID").first();
        return qsizetype(page) * Size + RowStarts(file, page).last();
    };
    const Damage damages[] = {
        // The catalogue's table definition pointing its map of pages far away: libmdb faults.
        {"catalogue", [](QByteArray& file) { file.replace(2 * Size + 52, 4, QByteArray("\0\0\0\x80", 4)); }, "เสียหาย"},
        // A row's count of columns: the fields past the table's own have no bytes.
        {"columns of a row", [&](QByteArray& file) { file[lastRow(file)] = '\x80'; }, "ของตาราง Kinds"},
        // Its high byte: more fields than the library's table of them holds.
        {"many columns", [&](QByteArray& file) { file[lastRow(file) + 1] = '\x10'; }, "ของตาราง Kinds"},
        // Every page of the table's rows overwritten.
        {"pages",
         [](QByteArray& file) {
             for (const int page : DataPagesOf(file, "KindID"))
                 file.replace(qsizetype(page) * Size, Size, QByteArray(Size, '\0'));
         },
         "ตาราง Kinds ในแฟ้ม Access"},
    };
    QTemporaryDir folder;
    for (const char* fixture : {"kinds.mdb", "kinds.accdb"}) {
        for (const Damage& damage : damages) {
            const QString path = folder.filePath(QString(damage.Name) + "-" + fixture);
            QByteArray bytes = ReadFile(Fixture(fixture));
            damage.Change(bytes);
            WriteFile(path, bytes);
            const std::string name = std::string(damage.Name) + " of " + fixture;
            std::unique_ptr<AccessFile> file;
            try {
                file = std::make_unique<AccessFile>(path);
                file->ReadAll("Kinds");
                ADD_FAILURE() << name << ": read as whole";
            } catch (const Error& error) {
                EXPECT_THAT(error.Message().toStdString(), HasSubstr(damage.Said)) << name;
                EXPECT_THAT(error.Message().toStdString(), HasSubstr("เสียหาย")) << name;
            }
            if (file) {
                EXPECT_THROW(file->CheckEveryTable(), Error) << name;
            }
        }
    }
}

// Pictures: row 1's picture is 20,000 bytes (byte i is 7i + 3 modulo 256), stored on five pages of its own whose
// links chain them; row 2's is two bytes within the row.
TEST(AccessFile, ReadsALongPictureWholeAndStopsAtAChainOfPagesTurnedBackOnItself)
{
    QTemporaryDir folder;
    for (const char* fixture : {"pictures.mdb", "pictures.accdb"}) {
        QByteArray expected(20000, '\0');
        for (int index = 0; index < expected.size(); ++index)
            expected[index] = char((7 * index + 3) % 256);
        {
            AccessFile file(Fixture(fixture));
            const Records rows = file.ReadAll("Pictures");
            ASSERT_EQ(rows.size(), 2u) << fixture;
            EXPECT_EQ(rows[0]["Picture"].AsBytes(), expected) << fixture;
            EXPECT_EQ(rows[1]["Picture"].AsBytes(), QByteArray("\x01\x02")) << fixture;
        }
        // The library would follow such a chain for ever, taking memory as it goes, until the program gave up on the
        // silence a minute later with no word of the table.
        QByteArray bytes = ReadFile(Fixture(fixture));
        const QByteArray whole = bytes;
        AccessPages::LoopFirstLongChain(bytes);
        ASSERT_NE(bytes, whole) << fixture << ": no chain of three parts or more found";
        const QString path = folder.filePath(QString("loop-") + fixture);
        WriteFile(path, bytes);
        try {
            AccessFile(path).ReadAll("Pictures");
            ADD_FAILURE() << fixture << ": read as whole";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("ของตาราง Pictures")) << fixture;
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("เสียหาย")) << fixture;
        }
    }
}

} // namespace
} // namespace pelorin
