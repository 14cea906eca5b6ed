#include "analysis/GridTable.h"
#include "analysis/InformationPrint.h"
#include "platform/base/Error.h"
#include "platform/data/DataSet.h"
#include "platform/print/Output.h"
#include "platform/widgets/DataModel.h"
#include "platform/workbook/Peer.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

namespace pelorin {
namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The classes of a new database: sixteen rows, one without a curriculum.
class GridTableTest : public DatabaseTest<Content::New> {
protected:
    GridTableTest()
    {
        Classes.SetSql("SELECT ClassID, ClassName, CurriculumID FROM RegBClass ORDER BY ClassID");
        Classes.Open();
    }

    DataSet Classes{Db, "Classes"};
    DataModel Model{Classes,
                    {{"ClassID", "รหัส", 40, ColumnKind::Number},
                     {"ClassName", "ชั้น", 140},
                     {"CurriculumID", "หลักสูตร", 60, ColumnKind::Number}}};
};

TEST_P(GridTableTest, GroupsOfNamesFollowTheThaiOrder)
{
    // "เตรียม" sorts by its ต, before "ประถม" and "อนุบาล", though its เ comes after both.
    Db.Execute("UPDATE RegBClass SET ClassName = 'เตรียมอนุบาล' WHERE ClassID = 1");
    Classes.Refresh();
    QStringList names;
    for (const RowGroup& group : GroupRows(Model, 1))
        names << group.Key.AsString();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"", "เตรียมอนุบาล", "ประถมศึกษาปีที่ 1"}));
    EXPECT_EQ(names.last(), "อนุบาลปีที่ 3");
}

TEST_P(GridTableTest, GroupsFollowTheirValuesWithRowsInGridOrder)
{
    const std::vector<RowGroup> groups = GroupRows(Model, 2);
    ASSERT_EQ(groups.size(), 5u);
    // No curriculum first, then 0 to 3: one, three, six, three and three classes.
    const std::vector<std::size_t> sizes{1, 3, 6, 3, 3};
    for (std::size_t at = 0; at < groups.size(); ++at)
        EXPECT_EQ(groups[at].Rows.size(), sizes[at]) << at;
    EXPECT_TRUE(groups[0].Key.IsNull());
    EXPECT_EQ(groups[2].Rows, (std::vector<int>{4, 5, 6, 7, 8, 9}));

    // Grouped, the sheet has a bold heading above each group's rows.
    const xls::Table table = GridTable(Model, 2);
    EXPECT_EQ(table.rows.size(), 16u + 5u);
    EXPECT_EQ(table.headings, (std::vector<int>{0, 2, 6, 13, 17}));
    EXPECT_EQ(std::get<QString>(table.rows[13][0]), "หลักสูตร : 2 (3 รายการ)");
    EXPECT_EQ(std::get<double>(table.rows[14][0]), 10.0);

    // The print shows the same headings, and every class once.
    const Pages pages = InformationPages("ชั้นเรียน", Model, 2);
    QStringList texts;
    for (const Page& page : pages)
        for (const TextMark* mark : page.Texts())
            texts << mark->Text;
    EXPECT_EQ(texts.count("หลักสูตร : 1 (6 รายการ)"), 1);
    EXPECT_EQ(texts.count("มัธยมศึกษาปีที่ 6"), 1);
    EXPECT_EQ(pages.front().Paper, QSizeF(215.9, 279.4));
}

TEST_P(GridTableTest, AWrittenSheetReadsBackWithNumbersDatesAndThaiText)
{
    xls::Table table = GridTable(Model);
    table.columns.push_back({"วันเกิด", 12});
    table.rows[4].push_back(QDateTime(QDate(2012, 5, 16), QTime(0, 0), Qt::UTC));
    QTemporaryDir folder;
    const QString path = folder.filePath("ชั้น.xls");
    xls::WriteTable(table, path);

    const xls::Workbook book = xls::Workbook::Load(path);
    const xls::Sheet& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.RowCount(), 17);
    EXPECT_EQ(sheet.Text(1, 0), "ชั้น");
    EXPECT_TRUE(sheet.FormatOf(*sheet.Find(1, 0)).bold);
    EXPECT_EQ(sheet.Find(0, 5)->value, xls::Value(4.0));
    EXPECT_EQ(sheet.Find(1, 5)->value, xls::Value(QString("ประถมศึกษาปีที่ 1")));
    EXPECT_EQ(sheet.Find(3, 5)->value, xls::Value(QDateTime(QDate(2012, 5, 16), QTime(0, 0), Qt::UTC)));
    // Class 0 has no curriculum: its cell is blank, not 0.
    EXPECT_EQ(sheet.Find(2, 1), nullptr);
    EXPECT_EQ(sheet.ColumnWidth(1), 20.0);

    // Another spreadsheet program reads the same.
    const QString csv = folder.filePath("ชั้น.csv");
    xls::Convert(path, csv);
    const std::vector<QStringList> rows = xls::ParseCsv(QString::fromUtf8(Bytes(csv)));
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], (QStringList{"รหัส", "ชั้น", "หลักสูตร", "วันเกิด"}));
    // The date as a date in the converter's own form, not as the serial number that a plain number would show.
    EXPECT_EQ(rows[5], (QStringList{"4", "ประถมศึกษาปีที่ 1", "1", "2012/05/16"}));
}

TEST_P(GridTableTest, MoreRowsThanASheetHoldsAreRefusedAndTheFileIsKept)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("export1.xls");
    xls::WriteTable(GridTable(Model), path);
    const QByteArray before = Bytes(path);

    xls::Table table{.columns = {{"ที่"}}};
    table.rows.assign(xls::TableRowLimit, {1.0});
    table.rows.back() = {65535.0};
    const QString full = folder.filePath("full.xls");
    xls::WriteTable(table, full);
    const xls::Workbook book = xls::Workbook::Load(full);
    EXPECT_EQ(book.sheets.at(0).Find(0, 65535)->value, xls::Value(65535.0));

    table.rows.push_back({65536.0});
    try {
        xls::WriteTable(table, path);
        ADD_FAILURE() << "65,536 rows and a caption row were written";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("65,536"));
    }
    EXPECT_EQ(Bytes(path), before);
}

ON_BOTH_ENGINES(GridTableTest);

} // namespace
} // namespace pelorin
