#include "core/Passwords.h"
#include "platform/base/Windows874.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"
#include "support/service/CannedService.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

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

    /// The exit code of `transfer DIR` and the arguments; its lines in Output.
    int Run(const QStringList& arguments) { return RunTool(QStringList{"transfer", Database.Folder()} + arguments); }

    /// The tool's exit code, its lines in Output. This thread's events go on meanwhile, so that a service of the test
    /// answers the tool.
    int RunTool(const QStringList& arguments)
    {
        QProcess tool;
        QEventLoop waiting;
        QObject::connect(&tool, &QProcess::finished, &waiting, &QEventLoop::quit);
        QTimer::singleShot(120000, &waiting, &QEventLoop::quit);
        tool.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev", arguments);
        if (tool.waitForStarted())
            waiting.exec();
        EXPECT_EQ(tool.state(), QProcess::NotRunning) << arguments.join(' ').toStdString();
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
        }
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

// A folder of school-MIS files is run as its .csv files, in the order of their names: one saved as UTF-8 with its
// mark, one as Windows-874, both with CRLF, and a code with a blank before it.
TEST_P(TransferCommand, RunsTheSchoolMisFilesOfAFolder)
{
    const QString folder = OldDatabase.Folder() + "/mis";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString header = "ที่,รหัส,คำนำหน้า,ชื่อ,สกุล\r\n";
    write("1-utf8.csv", "\xef\xbb\xbf" + (header + "1,601,,สมชาย,ใจดี\r\n").toUtf8());
    write("2-thai.CSV", ToWindows874(header + "1, 602,,มานี,มีนา\r\n"));
    write("notes.txt", "ไม่ใช่แฟ้มที่โอน");
    ASSERT_EQ(Run({"mis", folder, "--set", "EditYear=2567"}), 0) << Errors.toStdString();
    // Each file's five steps say what they do and end with their count; the lines have no class, which the steps of
    // education and class rooms pass over.
    EXPECT_EQ(Output.size(), 22) << Output.join('\n').toStdString();
    EXPECT_EQ(Output.value(5), "6: แฟ้ม 1-utf8.csv: อ่าน 0 แถว เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว");
    EXPECT_TRUE(Output.value(10).startsWith("11: แฟ้ม 2-thai.CSV ไม่ได้บันทึกแบบ UTF-8")) << Output.value(10).toStdString();
    EXPECT_EQ(Output.last(), "การโอนสิ้นสุด");
    const Records students = Db.Select("SELECT PersonCode, FirstName FROM ComMPerson ORDER BY PersonCode");
    ASSERT_EQ(students.size(), 2u);
    EXPECT_TRUE(students[0].Matches({{"PersonCode", "00601"}, {"FirstName", "สมชาย"}}));
    EXPECT_TRUE(students[1].Matches({{"PersonCode", "00602"}, {"FirstName", "มานี"}}));

    const QString empty = OldDatabase.Folder() + "/empty";
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(Run({"mis", empty}), 2);
    EXPECT_TRUE(Errors.contains("holds no file *.csv")) << Errors.toStdString();
}

TEST_P(TransferCommand, WithoutArgumentsPrintsItsUsage)
{
    EXPECT_EQ(RunTool({"transfer"}), 2);
    EXPECT_TRUE(Errors.contains("usage: pelorin-dev transfer DIR KIND")) << Errors.toStdString();
    EXPECT_TRUE(Errors.contains("  upload (5209), SOURCE none")) << Errors.toStdString();
}

// The upload signs in as the login window does, so that the web service on loopback knows the user, and sends the
// year's student to it. The password's old digest, which the service checks, is the first ten hexadecimal digits of
// the MD5 of "sample": 5e8ff9bf55.
TEST_P(TransferCommand, UploadsToTheWebServiceAsTheUserWhoSignedIn)
{
    CannedService service;
    service.ReplyTo("VerifyUser", {200, Envelope("urn:VerifyUser-IVerifyUser",
                                                 "<NS1:VerifyUserResponse><return xsi:type=\"xsd:string\">00</return>"
                                                 "</NS1:VerifyUserResponse>")});
    service.Reply({200, Envelope("urn:PutPerson-IPutPerson", "<NS1:PutPersonResponse><return xsi:type=\"xsd:string\">"
                                                             "00 รับข้อมูลแล้ว</return></NS1:PutPersonResponse>")});
    Db.Execute("UPDATE SysMParam SET ParamValue = :Base WHERE ParamID = 1 AND ParamIndex = 1",
               {{"Base", service.Base()}});
    Db.Execute("UPDATE SysMUser SET UserPassword = :Hash WHERE UserID = 1", {{"Hash", PasswordHash("sample")}});
    const qint64 student =
        Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", "65001"}, {"FirstName", "สมหญิง"}})["PersonID"]
            .AsInt64();
    Db.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", 10}, {"RoomID", 1}});
    const QStringList upload = {"upload", "--set", "EditStudent=1", "--set", "EditYear=2567", "--user", "ADMIN"};

    EXPECT_EQ(Run(upload + QStringList{"--password", "wrong"}), 1);
    EXPECT_TRUE(Errors.contains("ท่านไม่ได้รับสิทธิ์ในการเข้าใช้ระบบ")) << Errors.toStdString();
    EXPECT_TRUE(service.Requests().empty()) << "nobody signed in, nothing asked";

    ASSERT_EQ(Run(upload + QStringList{"--password", "sample"}), 0) << Errors.toStdString();
    // The one person sent, its count, the last status and the tool's summary.
    EXPECT_EQ(Output,
              (QStringList{"รหัส 65001 : 00 รับข้อมูลแล้ว", "1: บุคคลที่ส่ง: อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
                           "เสร็จสิ้นการจัดส่งข้อมูล", "เสร็จสิ้นการจัดส่งข้อมูล: รับแล้ว 1 ไม่รับ 0 ส่งไม่ได้ 0 รายการ"}));
    ASSERT_EQ(service.Requests().size(), 2u);
    const CannedService::Request verify = service.Requests()[0];
    EXPECT_EQ(verify.Path, "/soap/IVerifyUser");
    EXPECT_TRUE(verify.Body.contains(">ADMIN<") && verify.Body.contains(">5e8ff9bf55<")) << verify.Body.toStdString();
    const CannedService::Request sent = service.Requests()[1];
    EXPECT_EQ(sent.Path, "/soap/IPutPerson");
    EXPECT_TRUE(sent.Body.contains("5e8ff9bf55") && sent.Body.contains("65001")) << sent.Body.toStdString();

    // A run that the service took nobody of has failed.
    service.Reply(
        {200, Envelope("urn:PutPerson-IPutPerson", "<NS1:PutPersonResponse><return xsi:type=\"xsd:string\">"
                                                   "12 เลขประจำตัวประชาชนซ้ำ</return></NS1:PutPersonResponse>")});
    EXPECT_EQ(Run(upload + QStringList{"--password", "sample"}), 1);
    EXPECT_TRUE(Output.contains("ส่งข้อมูลไม่สำเร็จ เพราะบริการเว็บไม่ได้รับข้อมูลของบุคคลใดไว้เลย: รับแล้ว 0 ไม่รับ 1 ส่งไม่ได้ 0 รายการ"))
        << Output.join('\n').toStdString();
}

ON_BOTH_ENGINES(TransferCommand);

} // namespace
} // namespace pelorin
