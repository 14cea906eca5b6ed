#include "core/DataModule.h"
#include "core/start/StartUp.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QUuid>

namespace pelorin {
namespace {

using testing::HasSubstr;

// A server database that the program cannot work in as it stands stops the start-up and the developers' tool alike,
// each saying in Thai what to do: one made with createdb alone, and one whose views a clerk, who may use the tables
// but not replace the views, cannot bring to this build.
class UnpreparedServer : public testing::Test {
protected:
    UnpreparedServer()
    {
        Previous_ = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~UnpreparedServer() override { SetErrorPresenter(Previous_); }

    /// The tool's exit code on the folder's database, what it said in Said.
    int RunTool(const QString& folder)
    {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev", {"report", folder, "2105", "--text"});
        EXPECT_TRUE(tool.waitForFinished(60000));
        Said = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    }

    QStringList Shown;
    QString Said;
    ModalScript Script;

private:
    ErrorPresenter Previous_;
};

TEST_F(UnpreparedServer, ADatabaseWithoutTablesSaysWhichScriptsToRun)
{
    const TestDatabase database(Engine::PostgreSQL, Content::Blank);
    WriteTestConfig(database);
    DataModule dm(database.Folder());
    QString reason;
    Script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
        reason = dialog->findChild<QLabel*>("LabelReason")->text().replace('\n', ' ');
        Click(dialog, "BtnCancel");
    });
    EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    const QString said = QString("ฐานข้อมูล %1 บนเซิร์ฟเวอร์ %2 ยังไม่มีตารางของโปรแกรม")
                             .arg(database.Settings().Database, database.Settings().Server);
    EXPECT_THAT(reason.toStdString(), HasSubstr(said.toStdString()));
    EXPECT_THAT(reason.toStdString(), HasSubstr("-d " + database.Settings().Database.toStdString() +
                                                " -v ON_ERROR_STOP=1 -1 -f database/tables.sql -f database/rows.sql "
                                                "-f database/views.sql -f database/places.sql"));

    EXPECT_EQ(RunTool(database.Folder()), 1);
    EXPECT_THAT(Said.toStdString(), HasSubstr(said.toStdString()));
    Connection db(database.Settings());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()"), 0);
}

TEST_F(UnpreparedServer, AClerkWhoMayNotReplaceTheViewsIsToldThatTheOwnerMustOpenItOnce)
{
    const TestDatabase database(Engine::PostgreSQL, Content::New);
    const QString clerk = "clerk_" + QUuid::createUuid().toString(QUuid::Id128);
    Connection owner(database.Settings());
    // The clerk reads and writes the rows; the views of an earlier build are the owner's.
    owner.ExecuteScript(QString("CREATE ROLE %1 LOGIN PASSWORD 'clerk'; "
                                "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1; "
                                "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1; "
                                "COMMENT ON VIEW VBaseResult IS 'an earlier build'")
                            .arg(clerk));
    ConnectionSettings settings = database.Settings();
    settings.Username = clerk;
    settings.Password = "clerk";
    WriteConfig(database.Folder(), ConfigOf(settings));
    const QString said = QString("วิวและดัชนีของฐานข้อมูล %1 ยังไม่ตรงกับโปรแกรมรุ่นนี้ และผู้ใช้ %2 ไม่มีสิทธิ์ปรับให้ตรง")
                             .arg(database.Settings().Database, clerk);
    {
        DataModule dm(database.Folder());
        EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByError);
        EXPECT_TRUE(Script.Unexpected.isEmpty())
            << "the start-up went on to " << Script.Unexpected.join(' ').toStdString();
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].startsWith(said)) << Shown[0].toStdString();
        EXPECT_THAT(Shown[0].toStdString(), HasSubstr("ให้เจ้าของฐานข้อมูล (ผู้ใช้ที่สร้างตาราง) เปิดโปรแกรมรุ่นนี้กับฐานข้อมูลนี้หนึ่งครั้ง"));
    }
    EXPECT_EQ(RunTool(database.Folder()), 1);
    EXPECT_THAT(Said.toStdString(), HasSubstr(said.toStdString()));

    // Opened once by its owner, the database takes this build's views, and the clerk goes on to the first password.
    BringSchemaUpToDate(owner);
    Shown.clear();
    Script.Then("FormDialogFirstPassword", [](QWidget* dialog) { Click(dialog, "BtnCancel"); });
    {
        DataModule dm(database.Folder());
        EXPECT_EQ(RunStartUp(dm), StartUpEnd::EndedByUser);
        EXPECT_TRUE(Script.IsDone());
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    }
    owner.ExecuteScript(QString("DROP OWNED BY %1; DROP ROLE %1").arg(clerk));
}

} // namespace
} // namespace pelorin
