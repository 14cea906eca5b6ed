#include "core/frames/SharedDialogs.h"
#include "core/webservice/Endpoints.h"
#include "people/PeopleTest.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/service/CannedService.h"
#include "support/service/SilentNameServer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace pelorin {
namespace {

const QString GetNamespace = "urn:GetPerson-IGetPerson";
const QString Somying = "1101700203450";

QByteArray ById(const QString& record)
{
    return Envelope(GetNamespace, "<NS1:GetByIDResponse><return>" + record + "</return></NS1:GetByIDResponse>");
}

QByteArray ByName(const QStringList& records)
{
    return Envelope(GetNamespace, QString("<NS1:GetByNameResponse><return SOAP-ENC:arrayType=\"NS2:TPersonStruct[%1]\">"
                                          "<item>%2</item></return></NS1:GetByNameResponse>")
                                      .arg(records.size())
                                      .arg(records.join("</item><item>")));
}

// A student as the service sends her: a prefix that we hold under its long name, a birth date of the Buddhist
// era, places of Chiang Mai, a current-address group number that is no number, and the family.
const QString Student = R"(
<PersonTypeName>นักเรียน</PersonTypeName><PersonCode>65001</PersonCode><PrefixName>เด็กหญิง</PrefixName>
<FirstName>สมหญิง</FirstName><LastName>ใจดี</LastName><GenderName>หญิง</GenderName><BloodName>O</BloodName>
<PID>1101700203450</PID><BirthDate>15/03/2553</BirthDate><NationName>ไทย</NationName>
<LineageName>ไทย</LineageName><ReligionName>ไม่มีในตาราง</ReligionName><Picture>iVBORw0K</Picture>
<Address><HomeNo>99/1</HomeNo><GroupNo>-</GroupNo><ProvinceName>นครราชสีมา</ProvinceName>
  <DistrictName>เมืองนครราชสีมา</DistrictName><TambonName>ในเมือง</TambonName><Mobile>0812345678</Mobile>
  <RHomeNo>5</RHomeNo><RGroupNo>4</RGroupNo><RProvinceName>เชียงใหม่</RProvinceName>
  <RDistrictName>เมืองเชียงใหม่</RDistrictName><RTambonName>ศรีภูมิ</RTambonName><RPostCode>50200</RPostCode></Address>
<Student><FatherPrefixName>นาย</FatherPrefixName><FatherFirstName>สมชาย</FatherFirstName>
  <FatherOccupationName>ค้าขาย</FatherOccupationName><RelationName>บิดา</RelationName><Tall>150.5</Tall>
  <Weight>ไม่ทราบ</Weight><NickName>ส้ม</NickName><OldSchoolName>วัดเก่า</OldSchoolName></Student>)";

// A teacher with three degrees, of which the last counts, and a training of a kind that we do not hold.
const QString Teacher = R"(
<PersonTypeName>ครู</PersonTypeName><PrefixName>นาง</PrefixName><FirstName>วิไล</FirstName>
<PID>1101700203450</PID><BirthDate>01/01/2520</BirthDate>
<Address><RProvinceName>ไม่มีจังหวัดนี้</RProvinceName><RDistrictName>เมืองเชียงใหม่</RDistrictName></Address>
<Teacher><TeacherTypeName>ข้าราชการครู</TeacherTypeName><PositionName>ครูชำนาญการ</PositionName>
  <WorkDate>01/06/2550</WorkDate><TeachDate>31/02/2551</TeachDate><Salary>25,000</Salary>
  <LicenseStatus>1</LicenseStatus>
  <Graduates>
    <item><GraduateName>ปริญญาตรี</GraduateName><DegreeName>ค.บ.</DegreeName></item>
    <item><GraduateName>ปริญญาโท</GraduateName><DegreeName>ศษ.ม.</DegreeName><MajorName>บริหาร</MajorName></item>
    <item><GraduateName>ปริญญาโท</GraduateName><DegreeName>กศ.ม.</DegreeName><MajorName>คณิตศาสตร์</MajorName></item>
  </Graduates>
  <Knowledges><item><KnowledgeName>ไม่มีประเภทนี้</KnowledgeName><Course>ลูกเสือ</Course></item></Knowledges>
</Teacher>)";

class WebLookup : public PeopleTest {
protected:
    WebLookup()
    {
        Module.State.UserLogin = "registrar";
        Module.State.UserPassword = "5f4dcc3b";
        Module.State.WebServiceEndpoints = BuildEndpoints(Service.Base());
        Module.State.WebServiceVerified = true;
        Previous = SetErrorPresenter([this](QWidget*, const Error& error) { Shown << error.Message(); });
    }
    ~WebLookup() override { SetErrorPresenter(Previous); }

    /// Shows the screen in an active window, so that its boxes take and lose the focus as for the user.
    static void Open(PersonFrame& screen)
    {
        screen.ShowFrame(2);
        QWidget* window = screen.window();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    /// Leaves the box as the user would, by the tab key, and lets the lookup run.
    static void Leave(QWidget* screen, const char* box)
    {
        QTest::keyClick(screen->findChild<QLineEdit*>(box), Qt::Key_Tab);
        QTest::qWait(50);
    }

    CannedService Service;
    QStringList Shown;
    ErrorPresenter Previous;
};

TEST_P(WebLookup, ACitizenIdFillsTheNewStudentAndNothingIsStoredUntilItIsSaved)
{
    Service.Reply({200, ById(Student)});
    StudentFrame screen(Shell);
    Open(screen);
    DataSet& person = screen.Record().Person;
    person.Append();
    TypeInto(&screen, "DBEPID", Somying);
    Leave(&screen, "DBEPID");

    ASSERT_EQ(Service.Requests().size(), 1u);
    EXPECT_TRUE(Service.Requests()[0].Body.contains(Somying.toUtf8()));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    EXPECT_EQ(person["PersonTypeID"], 0);
    EXPECT_EQ(person["PersonCode"], "65001");
    EXPECT_EQ(person["PrefixID"], 1);
    EXPECT_EQ(person["FirstName"], "สมหญิง");
    EXPECT_EQ(person["GenderID"], 1);
    EXPECT_EQ(person["BloodID"], 4);
    EXPECT_EQ(person["BirthDate"].AsDate(), QDate(2010, 3, 15));
    EXPECT_EQ(person["NationID"], 1);
    EXPECT_TRUE(person["ReligionID"].IsNull());
    const DataSet& address = screen.Record().Address;
    EXPECT_EQ(address.State(), DataState::Insert);
    EXPECT_TRUE(address["GroupNo"].IsNull());
    // "ในเมือง" is a sub-district of many districts: the one of the address's own district is taken.
    EXPECT_EQ(address["TambonID"], 300101);
    EXPECT_EQ(address["RGroupNo"], 4);
    EXPECT_EQ(address["RProvinceID"], 50);
    EXPECT_EQ(address["RDistrictID"], 5001);
    EXPECT_EQ(address["RTambonID"], 500101);
    EXPECT_EQ(address["Mobile"], "0812345678");
    EXPECT_EQ(screen.Student.State(), DataState::Insert);
    EXPECT_EQ(screen.Student["FatherPrefixID"], 2);
    EXPECT_EQ(screen.Student["FatherOccupationID"], 4);
    EXPECT_EQ(screen.Student["RelationID"], 1);
    EXPECT_EQ(screen.Student["Tall"], 150.5);
    EXPECT_TRUE(screen.Student["Weight"].IsNull());
    EXPECT_EQ(screen.Student["NickName"], "ส้ม");
    EXPECT_EQ(screen.Record().Picture["Picture"], QByteArray::fromHex("89504e470d0a"));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), 0);

    // Leaving the box again with the same id asks nothing; another id writes over the same pending rows.
    screen.findChild<QLineEdit*>("DBEPID")->setFocus();
    Leave(&screen, "DBEPID");
    EXPECT_EQ(Service.Requests().size(), 1u);
    screen.GetWebPersonByPID(Somying);
    person.Post();
    for (const char* table : {"ComMPerson", "ComMAddress", "RegMStudent", "ComMPersonPicture"})
        EXPECT_EQ(Db.Scalar(QString("SELECT COUNT(*) FROM ") + table), 1) << table;
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTEducation"), 0);
    EXPECT_EQ(Db.Scalar("SELECT RTambonID FROM ComMAddress"), 500101);
}

TEST_P(WebLookup, ATeacherTakesTheLastDegreeAndOnlyTheTrainingsThatWeKnow)
{
    Service.Reply({200, ById(Teacher)});
    TeacherFrame screen(Shell);
    screen.ShowFrame(2);
    DataSet& person = screen.Record().Person;
    person.Append();
    screen.GetWebPersonByPID(Somying);

    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    EXPECT_EQ(person["PrefixID"], 4);
    EXPECT_EQ(person["BirthDate"].AsDate(), QDate(1977, 1, 1));
    // No province matched, so the district is not looked for elsewhere.
    EXPECT_TRUE(screen.Record().Address["RDistrictID"].IsNull());
    EXPECT_EQ(screen.Teacher["TeacherTypeID"], 2);
    EXPECT_EQ(screen.Teacher["PositionName"], "ครูชำนาญการ");
    EXPECT_EQ(screen.Teacher["WorkDate"].AsDate(), QDate(2007, 6, 1));
    EXPECT_TRUE(screen.Teacher["TeachDate"].IsNull());
    EXPECT_TRUE(screen.Teacher["Salary"].IsNull());
    EXPECT_EQ(screen.Teacher["LicenseStatus"], 1);
    EXPECT_EQ(screen.Graduate.State(), DataState::Insert);
    EXPECT_EQ(screen.Graduate["GraduateID"], 4);
    EXPECT_EQ(screen.Graduate["DegreeName"], "กศ.ม.");
    EXPECT_FALSE(screen.Knowledge.IsEditing());
    EXPECT_FALSE(screen.Record().Picture.IsEditing());
    person.Post();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM PsnTGraduate"), 1);
    EXPECT_EQ(Db.Scalar("SELECT MajorName FROM PsnTGraduate"), "คณิตศาสตร์");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM PsnTKnowledge"), 0);
    EXPECT_EQ(Db.Scalar("SELECT PersonTypeID FROM ComMPerson"), 1);
}

TEST_P(WebLookup, SeveralPersonsOfTheNameAreChosenInThePickerAndFetchedByTheirId)
{
    Service.ReplyTo("GetByName",
                    {200, ByName({"<PID>1</PID><FirstName>สมหญิง</FirstName><BirthDate>15/03/2553</BirthDate>",
                                  "<PID>2</PID><FirstName>สมหญิง</FirstName><Address><RProvinceName>ลำปาง"
                                  "</RProvinceName></Address>",
                                  "<PID>3</PID><FirstName>สมหญิง</FirstName>"})});
    Service.ReplyTo("GetByID", {200, ById(Student)});
    StudentFrame screen(Shell);
    Open(screen);
    DataSet& person = screen.Record().Person;
    person.Append();
    TypeInto(&screen, "DBELastName", "ใจดี");

    QStringList listed;
    ModalScript script;
    script.Then("FormDialogSelectPerson", [&](QWidget* picker) {
        auto* grid = picker->findChild<QTableView*>("GridPerson");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            listed << grid->model()->index(row, 0).data().toString() + " " +
                          grid->model()->index(row, 4).data().toString() + " " +
                          grid->model()->index(row, 5).data().toString();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        Click(picker, "BtnOk");
    });
    TypeInto(&screen, "DBEFirstName", "สมหญิง");
    Leave(&screen, "DBEFirstName");
    EXPECT_TRUE(script.IsDone());
    EXPECT_THAT(listed, testing::ElementsAre("1 15/03/2553 ", "2  ลำปาง", "3  "));
    ASSERT_EQ(Service.Requests().size(), 2u);
    EXPECT_TRUE(Service.Requests()[1].Body.contains(">2<"));
    EXPECT_EQ(person["PersonCode"], "65001");

    // Left without a choice, the picker fills nothing and asks nothing more.
    person.Cancel();
    person.Append();
    script.Then("FormDialogSelectPerson", Press("BtnCancel"));
    screen.GetWebPersonByName("สมหญิง", "ใจดี");
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Service.Requests().size(), 3u);
    EXPECT_TRUE(person["PersonCode"].IsNull());
}

// A lookup that the service holds is the user's to cancel, and the lookups of a screen go on one connection.
TEST_P(WebLookup, ASlowLookupIsCancelledAndTheNextShareOneConnection)
{
    Service.KeepOpen();
    Service.ReplyTo("GetByID", {200, ById(Student), std::chrono::seconds(30)});
    StudentFrame screen(Shell);
    Open(screen);
    DataSet& person = screen.Record().Person;
    person.Append();
    ModalScript script;
    QElapsedTimer clock;
    qint64 shown = -1;
    bool ownLook = false;
    script.Then("FormWebLookup", [&](QWidget* box) {
        shown = clock.elapsed();
        // The program's own dialog, as every message of the program is.
        ownLook = dynamic_cast<FormMasterDialog*>(box) != nullptr;
        if (auto* cancel = DialogChild<QPushButton>(box, "BtnCancel"))
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    clock.start();
    screen.GetWebPersonByPID(Somying);
    // The box comes after half a second, the cancel long before the service's answer and before the client's
    // time-out.
    EXPECT_GE(shown, 400);
    EXPECT_LT(shown, 2000);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(ownLook);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    EXPECT_TRUE(person["PersonCode"].IsNull());

    // The cancelled call's connection is gone; the next two share one.
    Service.ReplyTo("GetByID", {200, ById(Student)});
    screen.GetWebPersonByPID(Somying);
    EXPECT_EQ(person["PersonCode"], "65001");
    screen.GetWebPersonByPID(Somying);
    EXPECT_EQ(Service.Requests().size(), 3u);
    EXPECT_EQ(Service.Connections(), 2);
    EXPECT_TRUE(script.Unexpected.isEmpty());
}

// A name server that never answers holds the system's resolver for 30 seconds: the box's cancel gives the screen
// its keys and clicks back at once all the same.
TEST_P(WebLookup, ACancelGivesTheScreenBackThoughTheServicesNameIsNeverAnswered)
{
    SilentNameServer server;
    // The window's thread, and the threads of the calls that it starts, ask that server alone from here on.
    if (const QString refused = server.AskedAloneByThisThread(30); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    Module.State.WebServiceEndpoints = BuildEndpoints("http://person.office.pelorin-school.example");
    StudentFrame screen(Shell);
    Open(screen);
    DataSet& person = screen.Record().Person;
    person.Append();
    ModalScript script;
    QElapsedTimer clock;
    qint64 cancelled = -1;
    script.Then("FormWebLookup", [&](QWidget* box) {
        cancelled = clock.elapsed();
        if (auto* cancel = DialogChild<QPushButton>(box, "BtnCancel"))
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    clock.start();
    screen.GetWebPersonByPID(Somying);
    EXPECT_TRUE(script.IsDone());
    EXPECT_GE(cancelled, 400);
    // Far under the resolver's time, with room for a loaded machine.
    EXPECT_LT(clock.elapsed() - cancelled, 3000);
    EXPECT_GE(server.Queries(), 1);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    EXPECT_TRUE(person["PersonCode"].IsNull());
}

TEST_P(WebLookup, AFailingServiceIsReportedOnceAndTheTypedStudentStays)
{
    const QByteArray fault = Envelope(GetNamespace, "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                                    "<faultstring>ไม่พบผู้ใช้</faultstring></SOAP-ENV:Fault>");
    QString badDate = Student;
    badDate.replace("15/03/2553", "31/02/2553");
    // What the box says, in Thai alone: the kind of error is for the program's log.
    const struct {
        const char* Name;
        CannedService::Answer Answer;
        bool Down;
        QString Message;
        /// What the code box holds after: a fill that fails half-way keeps what it wrote before, for the user to
        /// correct.
        QString Code;
    } cases[] = {
        {"down", {}, true, " ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ: ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่", "70001"},
        {"fault", {500, fault}, false, "ไม่พบผู้ใช้", "70001"},
        {"nonsense", {200, "<html>ไม่ใช่ SOAP</html>"}, false, "คำตอบของบริการเว็บอ่านไม่ได้: ", "70001"},
        {"no date",
         {200, ById(badDate)},
         false,
         "บริการเว็บส่งวันที่ \"31/02/2553\" ซึ่งไม่มีในปฏิทิน จึงใช้ข้อมูลของบุคคลนี้ไม่ได้: แจ้งต้นสังกัดให้แก้ข้อมูล "
         "หรือพิมพ์ข้อมูลของบุคคลนี้เอง",
         "65001"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Shown.clear();
        Service.Reply(each.Answer);
        Module.State.WebServiceEndpoints = BuildEndpoints(each.Down ? CannedService::ClosedBase() : Service.Base());
        StudentFrame screen(Shell);
        Open(screen);
        DataSet& person = screen.Record().Person;
        person.Append();
        TypeInto(&screen, "DBEPersonCode", "70001");
        TypeInto(&screen, "DBEPID", Somying);
        Leave(&screen, "DBEPID");

        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains(each.Message)) << Shown[0].toStdString();
        EXPECT_TRUE(each.Down || Shown[0].startsWith(each.Message)) << Shown[0].toStdString();
        for (const char* kind : {"(WebService", "(SoapFault)", "(Error)", "(DataSetError)", "Error ("})
            EXPECT_FALSE(Shown[0].contains(kind)) << Shown[0].toStdString();
        EXPECT_EQ(person.State(), DataState::Insert);
        EXPECT_EQ(person["PID"], Somying);
        EXPECT_FALSE(screen.Record().Picture.IsEditing());
        // The screen stays usable: the student as typed is saved.
        person.Post();
        EXPECT_EQ(Db.Scalar("SELECT PersonCode FROM ComMPerson WHERE PID = :PID", {{"PID", Somying}}), each.Code);
        Db.Execute("DELETE FROM ComMPerson");
    }
}

// What the service says is shown as it says it, in the program's own error box: markup and a link to another host, in
// the status line's words or in a fault, are text, and the line's Thai reads as Thai.
TEST_P(WebLookup, TheServicesWordsAreShownAsPlainText)
{
    SetErrorPresenter(ShowError);
    const QByteArray markup = "<h1 style=\"color:red\">รหัสผ่านของท่านหมดอายุแล้ว</h1> "
                              "<a href=\"http://elsewhere.example/renew\">ต่ออายุที่นี่</a>";
    const QByteArray fault =
        Envelope(GetNamespace, "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                                   QString::fromUtf8(markup).toHtmlEscaped() + "</faultstring></SOAP-ENV:Fault>");
    const struct {
        const char* Name;
        CannedService::Answer Answer;
        QString Said;
    } cases[] = {
        {"the status line",
         {503, "<html>down</html>", {}, markup + "\r\x1b[31m"},
         "ตอบกลับด้วยรหัส HTTP 503 " + QString::fromUtf8(markup) + "[31m: ตรวจที่อยู่ของบริการเว็บ"},
        {"a fault", {500, fault}, QString::fromUtf8(markup)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Service.Reply(each.Answer);
        StudentFrame screen(Shell);
        Open(screen);
        screen.Record().Person.Append();
        TypeInto(&screen, "DBEPID", Somying);
        QString text;
        Qt::TextFormat format = Qt::RichText;
        Qt::TextFormat labelFormat = Qt::RichText;
        ModalScript script;
        script.Then("ErrorMessage", [&](QWidget* dialog) {
            const auto* label = DialogChild<QLabel>(dialog, "LabelMessage");
            ASSERT_NE(label, nullptr);
            text = label->text();
            format = labelFormat = label->textFormat();
            Click(dialog, "BtnOk");
        });
        Leave(&screen, "DBEPID");
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.IsDone(); }, 5000));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(labelFormat, Qt::PlainText);
        EXPECT_TRUE(text.contains(each.Said)) << text.toStdString();
        EXPECT_FALSE(text.contains('\r') || text.contains(QChar(0x1b))) << text.toStdString();
        screen.Record().Person.Cancel();
    }
}

TEST_P(WebLookup, WithoutAVerifiedAccountOrOnAStoredPersonNothingIsAsked)
{
    AddPerson(0, "1", "เดิม");
    StudentFrame screen(Shell);
    Open(screen);
    TypeInto(&screen, "DBEPID", Somying);
    Leave(&screen, "DBEPID");
    Module.State.WebServiceVerified = false;
    screen.Record().Person.Append();
    TypeInto(&screen, "DBEPID", Somying);
    Leave(&screen, "DBEPID");
    screen.GetWebPersonByName("สมหญิง", "ใจดี");
    EXPECT_TRUE(Service.Requests().empty());
    EXPECT_TRUE(Shown.isEmpty());
}

ON_BOTH_ENGINES(WebLookup);

} // namespace
} // namespace pelorin
