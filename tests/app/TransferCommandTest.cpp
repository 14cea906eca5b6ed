#include "support/TestConfig.h"
#include "support/TestDatabase.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace pelorin {
namespace {

// The developers' tool runs the import screen on a folder's database, as a user would, without a display: an older
// database of version 23 whose school has the code 1010, brought into a new database on each engine.
class TransferCommand : public DatabaseTest<Content::New> {
protected:
    void SetUp() override
    {
        WriteTestConfig(Database);
        Db.Execute("UPDATE ComMSchool SET SchoolCode = '2020'");
        for (Connection* old : {&Old, &ServerOld}) {
            old->Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
            old->Execute("UPDATE ComMSchool SET SchoolCode = '1010'");
        }
        WriteTestConfig(ServerOldDatabase);
    }

    /// The tool's exit code; its lines in Output.
    int Run(const QStringList& arguments)
    {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
                   QStringList{"transfer", Database.Folder()} + arguments);
        EXPECT_TRUE(tool.waitForFinished(120000)) << arguments.join(' ').toStdString();
        Output = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        Errors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    }

    QString SchoolCode() { return Db.Scalar("SELECT SchoolCode FROM ComMSchool").AsString(); }

    TestDatabase OldDatabase{Engine::SQLite, Content::New};
    Connection Old{OldDatabase.Settings()};
    TestDatabase ServerOldDatabase{Engine::PostgreSQL, Content::New};
    Connection ServerOld{ServerOldDatabase.Settings()};
    QStringList Output;
    QString Errors;
};

TEST_P(TransferCommand, PrintsTheLogAndTheLastStatus)
{
    const QStringList schoolOnly = {"--set", "EditBasic=0", "--set", "EditStudent=0", "--set", "EditCheacher=0"};
    ASSERT_EQ(Run(QStringList{"oldversion", OldDatabase.Settings().Database} + schoolOnly), 0) << Errors.toStdString();
    ASSERT_GE(Output.size(), 6);
    EXPECT_EQ(Output.first(), "1: กำลังโอนสถานศึกษา");
    EXPECT_EQ(Output.last(), "การโอนสิ้นสุด");
    EXPECT_EQ(SchoolCode(), "1010");

    // A folder names a server's database; the server dialog is answered from its Config.ini.
    ServerOld.Execute("UPDATE ComMSchool SET SchoolCode = '3030'");
    ASSERT_EQ(Run(QStringList{"oldversion", ServerOldDatabase.Folder()} + schoolOnly), 0) << Errors.toStdString();
    EXPECT_EQ(SchoolCode(), "3030");
}

TEST_P(TransferCommand, ImportsAWorkbookOfTheKindThatSetChooses)
{
    xls::Table table = TemplateTable(WorkbookKind::Teacher);
    table.rows.push_back({QString("T01"), xls::Value(), QString("สุดา")});
    const QString book = OldDatabase.Folder() + "/teachers.xls";
    xls::WriteTable(table, book);
    ASSERT_EQ(Run({"xls", book, "--set", "EditTeacher=1", "--set", "EditYear=2567"}), 0) << Errors.toStdString();
    EXPECT_EQ(Output,
              (QStringList{"1: กำลังโอนแฟ้มประวัติ",
                           "2: แฟ้ม teachers.xls (นักเรียนหรืออาจารย์): อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
                           "3: กำลังโอนแฟ้มที่อยู่",
                           "4: แฟ้ม teachers.xls (ที่อยู่): อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว", "การโอนสิ้นสุด"}));
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonTypeID = 1 AND PersonCode = 'T01'"), "สุดา");
}

TEST_P(TransferCommand, FailsOnWhatItCannotRead)
{
    const QString notes = OldDatabase.Folder() + "/notes.mdb";
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("นักเรียน ม.1\n");
    file.close();
    EXPECT_EQ(Run({"oldversion", notes}), 1);
    ASSERT_EQ(Output.size(), 3) << Output.join('\n').toStdString();
    EXPECT_TRUE(Output[0].startsWith("1: แฟ้ม ")) << Output[0].toStdString();
    EXPECT_EQ(Output.last(), "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
    EXPECT_EQ(SchoolCode(), "2020");

    EXPECT_EQ(Run({"oldversion", OldDatabase.Settings().Database, "--set", "NoSuchBox=1"}), 1);
    EXPECT_TRUE(Errors.contains("NoSuchBox")) << Errors.toStdString();
    EXPECT_EQ(SchoolCode(), "2020");
    EXPECT_EQ(Run({"xls-someday", notes}), 2);
}

ON_BOTH_ENGINES(TransferCommand);

} // namespace
} // namespace pelorin
