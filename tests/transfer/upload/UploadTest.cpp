#include "core/start/StartUp.h"
#include "core/webservice/Endpoints.h"
#include "core/webservice/RecordXml.h"
#include "support/CaptionColour.h"
#include "support/Printers.h"
#include "support/ScreenTest.h"
#include "support/service/CannedService.h"
#include "transfer/upload/UploadFrame.h"
#include "transfer/upload/WebUpload.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSemaphore>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const QString PutNamespace = "urn:PutPerson-IPutPerson";
const QString NotVerified = "ไม่สามารถติดต่อกับคอมพิวเตอร์แม่ข่ายของต้นสังกัดได้";
const QString Unanswered = "บริการเว็บไม่ตอบกลับเลยแม้ส่งไป 6 ครั้ง จึงไม่ทราบว่ารับข้อมูลไว้หรือไม่: "
                           "ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่และเครือข่ายไม่ติดขัด แล้วส่งบุคคลนี้อีกครั้ง";

/// The lines that note the five resends of the person of `code`, each saying what the send before it got: `got`
/// before the count and `told` after it.
QStringList Resent(const QString& code, const QString& got = "ยังไม่ได้คำตอบ", const QString& told = {})
{
    QStringList lines;
    for (int send = 2; send <= 6; ++send)
        lines << QString("รหัส %1 : %2 จึงส่งอีกครั้ง ครั้งที่ %3 จาก 6%4").arg(code, got).arg(send).arg(told);
    return lines;
}

QByteArray Answer(const QString& text)
{
    return Envelope(PutNamespace, "<NS1:PutPersonResponse><return xsi:type=\"xsd:string\">" + text +
                                      "</return></NS1:PutPersonResponse>");
}

/// The person that a request carries, read back as a reply would be.
PersonStruct Carried(const CannedService::Request& request)
{
    QByteArray body = request.Body;
    body.replace("<Person ", "<return ").replace("</Person>", "</return>");
    const SoapReply reply = SoapReply::Parse(body);
    return ReadPerson(reply, reply.Result()).value_or(PersonStruct());
}

class Upload : public ScreenTest<UploadFrame> {
protected:
    Upload() : ScreenTest(SignIn{.Year = 2568})
    {
        TransferRunner::SetPauseScale(0);
        Module.State.UserLogin = "registrar";
        Module.State.UserPassword = "5e8ff9bf55";
        Module.State.WebServiceEndpoints = BuildEndpoints(Service.Base());
        Module.State.WebServiceVerified = true;
        Service.Reply({200, Answer("00 รับข้อมูลแล้ว")});
        School();
    }
    ~Upload() override { TransferRunner::SetPauseScale(1); }

    void School()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolCode = '1050130001', SchoolName = 'บ้านดอยคำ', ProvinceID = 50");
        // A girl of ม.1/2 in 2568 (her placement no longer active), with her address, picture, family and results.
        Db.Insert("ComMPerson", {{"PersonID", 1},
                                 {"PersonTypeID", 0},
                                 {"PersonCode", "65001"},
                                 {"PrefixID", 1},
                                 {"FirstName", "สมหญิง"},
                                 {"LastName", "ใจดี"},
                                 {"GenderID", 1},
                                 {"BloodID", 4},
                                 {"PID", "1101700203450"},
                                 {"BirthDate", QDate(2010, 3, 5)},
                                 {"NationID", 1},
                                 {"LineageID", 1},
                                 {"ReligionID", 1}});
        Db.Insert("ComMAddress", {{"PersonID", 1},
                                  {"HomeNo", "99/1"},
                                  {"GroupNo", 4},
                                  {"ProvinceID", 50},
                                  {"DistrictID", 5001},
                                  {"TambonID", 500101},
                                  {"PostCode", "50200"},
                                  {"Mobile", "0812345678"},
                                  {"RHomeCode", "50010123456"},
                                  {"RHomeNo", "5"}});
        Db.Insert("ComMPersonPicture", {{"PersonID", 1}, {"Picture", QByteArray::fromHex("89504e47")}});
        Db.Insert("RegTClassRoom", {{"PersonID", 1},
                                    {"AcademicYear", 2568},
                                    {"ClassID", 10},
                                    {"RoomID", 2},
                                    {"OrderNumber", 1},
                                    {"ActiveStatus", 0}});
        Db.Insert("RegTEducation", {{"PersonID", 1},
                                    {"CurriculumID", 2},
                                    {"PP1SET", "12"},
                                    {"PP1NO", "345"},
                                    {"StartDate", QDate(2025, 5, 16)},
                                    {"EntranceID", 1},
                                    {"CauseID", 0},
                                    {"OldSchoolName", "วัดเก่า"},
                                    {"OldSchoolProvinceID", 50},
                                    {"OldSchoolDistrictID", 5001},
                                    {"OldSchoolClassID", 9},
                                    {"OldGPA", "3.25"}});
        Db.Insert("RegMStudent", {{"PersonID", 1},
                                  {"FatherPrefixID", 2},
                                  {"FatherFirstName", "สมชาย"},
                                  {"FatherOccupationID", 4},
                                  {"RelationID", 1},
                                  {"Tall", 150.5},
                                  {"NickName", "ส้ม"}});
        Db.Insert("RegMSubject", {{"SubjectID", 1},
                                  {"CurriculumID", 2},
                                  {"AcademicYear", 2568},
                                  {"SubjectCode", "ท21101"},
                                  {"SubjectName", "ภาษาไทย 1"},
                                  {"Credits", 1.5},
                                  {"SubjectHours", 60.0},
                                  {"WeekHours", 3.0},
                                  {"SubjectTypeID", 1},
                                  {"SubjectGroupID", 1},
                                  {"SubjectSubGroupID", 10}});
        Db.Insert("RegMSubject", {{"SubjectID", 2},
                                  {"CurriculumID", 2},
                                  {"AcademicYear", 2568},
                                  {"SubjectCode", "ค21101"},
                                  {"SubjectName", "คณิตศาสตร์ 1"},
                                  {"Credits", 1.0},
                                  {"SubjectTypeID", 1},
                                  {"SubjectGroupID", 2},
                                  {"SubjectSubGroupID", 20}});
        Db.Insert("RegMSubject", {{"SubjectID", 3},
                                  {"CurriculumID", 1},
                                  {"AcademicYear", 2567},
                                  {"SubjectCode", "ท16101"},
                                  {"SubjectTypeID", 1},
                                  {"SubjectGroupID", 1},
                                  {"SubjectSubGroupID", 10}});
        const auto result = [this](int subject, int year, int term, int grade, int regrade) {
            Db.Insert("RegTTranscript", {{"PersonID", 1},
                                         {"SubjectID", subject},
                                         {"AcademicYear", year},
                                         {"TermID", term},
                                         {"GradeID", grade},
                                         {"ReGradeID", regrade},
                                         {"ReStudyGradeID", 0},
                                         {"AssessLiteratureID", 3},
                                         {"AssessQualityID", 4}});
        };
        result(2, 2568, 2, 4, 0);
        result(1, 2568, 1, 8, 0);
        // Of another curriculum, and with a re-grade that has no name: neither goes.
        result(3, 2567, 1, 8, 0);
        result(2, 2568, 1, 1, 13);
        // A boy placed in the year with nothing else: his code, compared as text, comes after 65001.
        Db.Insert("ComMPerson", {{"PersonID", 2}, {"PersonTypeID", 0}, {"PersonCode", "9"}, {"FirstName", "ต้น"}});
        Db.Insert("RegTClassRoom", {{"PersonID", 2}, {"AcademicYear", 2568}, {"ClassID", 10}, {"RoomID", 2}});
        // A teacher with two named degrees and one of a level that we do not hold, and a training; another who left.
        Db.Insert("ComMPerson", {{"PersonID", 10},
                                 {"PersonTypeID", 1},
                                 {"PersonCode", "T01"},
                                 {"PrefixID", 4},
                                 {"FirstName", "วิไล"},
                                 {"LastName", "ศรีสุข"},
                                 {"BirthDate", QDate(1977, 1, 1)},
                                 {"ActiveStatus", 1}});
        Db.Insert("ComMPerson", {{"PersonID", 11}, {"PersonTypeID", 1}, {"PersonCode", "T02"}, {"ActiveStatus", 0}});
        Db.Insert("PsnMTeacher", {{"PersonID", 10},
                                  {"TeacherTypeID", 2},
                                  {"SubjectGroupID", 2},
                                  {"PositionName", "ครูชำนาญการ"},
                                  {"WorkDate", QDate(2007, 6, 1)},
                                  {"Salary", 25000},
                                  {"LicenseStatus", 1},
                                  {"CertificateStatus", 0}});
        Db.Insert("PsnTGraduate", {{"PersonID", 10}, {"GraduateID", 2}, {"DegreeName", "ค.บ."}, {"MajorName", "คณิต"}});
        Db.Insert("PsnTGraduate", {{"PersonID", 10}, {"GraduateID", 99}, {"DegreeName", "ไม่มีระดับนี้"}});
        Db.Insert("PsnTGraduate", {{"PersonID", 10},
                                   {"GraduateID", 4},
                                   {"DegreeName", "กศ.ม."},
                                   {"MajorName", "บริหาร"},
                                   {"MinorName", "วัดผล"}});
        Db.Insert("PsnTKnowledge", {{"PersonID", 10}, {"KnowledgeID", 1}, {"Course", "ลูกเสือ"}, {"CourseYear", 2566}});
    }

    /// Opens the screen, sets the kind and presses the button, then waits for the send to end.
    void Send(bool students = true, int level = 2)
    {
        Open(level);
        Child<QRadioButton>(students ? "EditStudent" : "EditTeacher")->click();
        Child<QToolButton>("BtnTransfer")->click();
        Screen->Runner.Wait();
    }

    QStringList Log() { return Child<QTextEdit>("RichEdit")->toPlainText().split('\n'); }

    CannedService Service;
};

// On the dark screen the keys' focus frame is grey: a choice with the focus reads in the caption colour, not as
// disabled.
TEST_P(Upload, AFocusedChoiceReadsInTheCaptionColour)
{
    Open(2);
    Screen->window()->show();
    ExpectFocusReadsInCaptionColour(Child<QRadioButton>("EditTeacher"));
}

TEST_P(Upload, AStudentGoesAsTheRecordOfHerPlacementWithTheResultsOfItsCurriculum)
{
    Send();
    ASSERT_EQ(Service.Requests().size(), 2u);
    const CannedService::Request sent = Service.Requests()[0];
    EXPECT_EQ(sent.Path, "/soap/IPutPerson");
    EXPECT_EQ(sent.Headers.value("soapaction"), "\"urn:PutPerson-IPutPerson#PutPerson\"");
    // The login and the old digest, as the service checks them.
    EXPECT_TRUE(sent.Body.contains(">registrar</UserName>"));
    EXPECT_TRUE(sent.Body.contains(">5e8ff9bf55</UserPassword>"));

    PersonStruct expected{.SchoolCode = "1050130001",
                          .SchoolName = "บ้านดอยคำ",
                          .SchoolProvinceName = "เชียงใหม่",
                          .PersonTypeName = "นักเรียน",
                          .PersonCode = "65001",
                          .PrefixName = "เด็กหญิง",
                          .FirstName = "สมหญิง",
                          .LastName = "ใจดี",
                          .GenderName = "หญิง",
                          .BloodName = "O",
                          .PID = "1101700203450",
                          .BirthDate = "05/03/2553",
                          .NationName = "ไทย",
                          .LineageName = "ไทย",
                          .ReligionName = "พุทธ",
                          .Picture = QByteArray::fromHex("89504e47")};
    AddressStruct& address = expected.Address.emplace();
    address.HomeNo = "99/1";
    address.GroupNo = "4";
    address.TambonName = "ศรีภูมิ";
    address.DistrictName = "เมืองเชียงใหม่";
    address.ProvinceName = "เชียงใหม่";
    address.PostCode = "50200";
    address.Mobile = "0812345678";
    address.RHomeCode = "50010123456";
    address.RHomeNo = "5";
    StudentStruct& student = expected.Student.emplace();
    student.AcademicYear = "2568";
    student.ClassSName = "ม.1";
    student.RoomName = "2";
    student.OldSchoolDistrictName = "เมืองเชียงใหม่";
    student.OldSchoolProvinceName = "เชียงใหม่";
    student.OldSchoolName = "วัดเก่า";
    student.OldSchoolClassSName = "ป.6";
    student.OldGPA = "3.25";
    student.EntranceName = "สอบคัดเลือก";
    student.PP1SET = "12";
    student.PP1NO = "345";
    student.StartDate = "16/05/2568";
    student.FatherPrefixName = "นาย";
    student.FatherFirstName = "สมชาย";
    student.FatherOccupationName = "ค้าขาย";
    student.RelationName = "บิดา";
    student.Tall = "150.5";
    student.NickName = "ส้ม";
    student.CauseName = "-";
    // Term 1 before term 2; credits of 1.5 stay so, and 1.0 reads 1.
    const TranscriptStruct thai{.AcademicYear = "2568",
                                .TermName = "ภาคเรียนที่ 1",
                                .SubjectCode = "ท21101",
                                .SubjectName = "ภาษาไทย 1",
                                .Credits = "1.5",
                                .SubjectHours = "60",
                                .WeekHours = "3",
                                .SubjectTypeName = "รายวิชาพื้นฐาน",
                                .SubjectGroupName = "ภาษาไทย",
                                .SubjectSubGroupName = "ภาษาไทย",
                                .GradeName = "4",
                                .ReGradeName = "-",
                                .ReStudyGradeName = "-",
                                .AssessLiteratureName = "ดี",
                                .AssessQualityName = "ดีเยี่ยม"};
    const TranscriptStruct maths{.AcademicYear = "2568",
                                 .TermName = "ภาคเรียนที่ 2",
                                 .SubjectCode = "ค21101",
                                 .SubjectName = "คณิตศาสตร์ 1",
                                 .Credits = "1",
                                 .SubjectTypeName = "รายวิชาพื้นฐาน",
                                 .SubjectGroupName = "คณิตศาสตร์",
                                 .SubjectSubGroupName = "คณิตศาสตร์",
                                 .GradeName = "2",
                                 .ReGradeName = "-",
                                 .ReStudyGradeName = "-",
                                 .AssessLiteratureName = "ดี",
                                 .AssessQualityName = "ดีเยี่ยม"};
    student.Transcript = {thai, maths};
    EXPECT_EQ(Carried(sent), expected);

    // Without a picture, a single 0; without his education row, the dates stay empty rather than 30/12/2442.
    const PersonStruct boy = Carried(Service.Requests()[1]);
    EXPECT_EQ(boy.Picture, QByteArray(1, '\0'));
    ASSERT_TRUE(boy.Student);
    EXPECT_EQ(boy.Student->ClassSName, "ม.1");
    EXPECT_EQ(boy.Student->StartDate, "");
    EXPECT_EQ(boy.BirthDate, "");
    EXPECT_TRUE(boy.Student->Transcript.empty());
    EXPECT_FALSE(boy.Teacher);

    EXPECT_THAT(Log(), ElementsAre("รหัส 65001 : 00 รับข้อมูลแล้ว", "รหัส 9 : 00 รับข้อมูลแล้ว",
                                   "1: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว", "เสร็จสิ้นการจัดส่งข้อมูล"));
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), "เสร็จสิ้นการจัดส่งข้อมูล: รับแล้ว 2 ไม่รับ 0 ส่งไม่ได้ 0 รายการ");
    EXPECT_EQ(Child<QProgressBar>("ProgressBarProcess")->value(), 2);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_P(Upload, ATeacherGoesWithTheDegreesAndTrainingsOfKnownKindsWhateverTheYear)
{
    Open(2);
    Child<QRadioButton>("EditTeacher")->click();
    Child<QSpinBox>("EditYear")->setValue(2500);
    EXPECT_EQ(Child<QLabel>("LabeAllCount")->text(), "1/1");
    Child<QToolButton>("BtnTransfer")->click();
    Screen->Runner.Wait();

    ASSERT_EQ(Service.Requests().size(), 1u);
    const PersonStruct sent = Carried(Service.Requests()[0]);
    EXPECT_EQ(sent.PersonTypeName, "อาจารย์");
    EXPECT_EQ(sent.PrefixName, "นาง");
    EXPECT_EQ(sent.BirthDate, "01/01/2520");
    EXPECT_FALSE(sent.Student);
    EXPECT_EQ(sent.Address, AddressStruct());
    TeacherStruct expected{.TeacherTypeName = "ข้าราชการครู",
                           .SubjectGroupName = "คณิตศาสตร์",
                           .PositionName = "ครูชำนาญการ",
                           .WorkDate = "01/06/2550",
                           .Salary = "25000",
                           .LicenseStatus = "1",
                           .CertificateStatus = "0"};
    expected.Graduates = {{"ปริญญาตรี", "ค.บ.", "คณิต", ""}, {"ปริญญาโท", "กศ.ม.", "บริหาร", "วัดผล"}};
    expected.Knowledges = {{"อบรม", "ลูกเสือ", "2566"}};
    EXPECT_EQ(sent.Teacher, expected);
    EXPECT_THAT(Log(), ElementsAre("รหัส T01 : 00 รับข้อมูลแล้ว",
                                   "1: บุคคลที่ส่ง: อ่าน 1 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว", "เสร็จสิ้นการจัดส่งข้อมูล"));
}

TEST_P(Upload, ARecordThatCannotBeBuiltIsNotSentHalfAndAnEmptyListSendsNothing)
{
    // The trainings cannot be read: the teacher's record would go without them.
    Db.ExecuteScript("DROP TABLE PsnTKnowledge");
    Send(false);
    EXPECT_TRUE(Service.Requests().empty());
    // The engine's text may run over several lines of the log.
    const QStringList log = Screen->Runner.Progress().Lines();
    ASSERT_EQ(log.size(), 4) << log.join("\n").toStdString();
    EXPECT_EQ(log[0], "รหัส T01 : ไม่ได้ส่ง เพราะอ่านข้อมูลของบุคคลนี้จากฐานข้อมูลไม่ได้");
    // The registrar's words first, the kind of failure after them.
    EXPECT_THAT(log[1].toStdString(), StartsWith("1: "));
    EXPECT_THAT(log[1].toStdString(), Not(StartsWith("1: Error")));
    EXPECT_THAT(log[1].toStdString(), EndsWith(" (DatabaseError)"));
    EXPECT_EQ(log[2], "2: บุคคลที่ส่ง: อ่าน 1 แถว เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว");
    // Nothing reached the office: the run failed, and says so in place of done.
    const QString failed = "ส่งข้อมูลไม่สำเร็จ เพราะบริการเว็บไม่ได้รับข้อมูลของบุคคลใดไว้เลย: รับแล้ว 0 ไม่รับ 0 ส่งไม่ได้ 1 รายการ";
    EXPECT_EQ(log[3], "3: " + failed);
    EXPECT_EQ(Screen->Runner.Failure(), failed);
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), failed);

    // A year without students: the log of the last run goes, and nothing starts.
    Child<QRadioButton>("EditStudent")->click();
    Child<QSpinBox>("EditYear")->setValue(2500);
    EXPECT_EQ(Child<QLabel>("LabeAllCount")->text(), "0/0");
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_FALSE(Screen->Runner.IsRunning());
    EXPECT_EQ(Child<QTextEdit>("RichEdit")->toPlainText(), "");
    EXPECT_TRUE(Service.Requests().empty());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_P(Upload, TheScreenIsNotLeftWhileItsSendRuns)
{
    Service.Reply({200, Answer("00"), std::chrono::milliseconds(300)});
    Open(2);
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_THROW(Screen->AskSave(), Error);
    Screen->Runner.Wait();
    EXPECT_NO_THROW(Screen->AskSave());
    EXPECT_EQ(Service.Requests().size(), 2u);
}

TEST_P(Upload, ARefusedRecordIsLoggedWithTheServicesWordsAndTheRestGoOn)
{
    Service.ReplyTo(">65001</PersonCode>", {200, Answer("12 เลขประจำตัวประชาชนซ้ำ")});
    Send();
    ASSERT_EQ(Service.Requests().size(), 2u);
    EXPECT_THAT(Log(),
                ElementsAre("1: 12 เลขประจำตัวประชาชนซ้ำ", "รหัส 65001 : 12 เลขประจำตัวประชาชนซ้ำ", "รหัส 9 : 00 รับข้อมูลแล้ว",
                            "2: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว", "เสร็จสิ้นการจัดส่งข้อมูล"));
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), "เสร็จสิ้นการจัดส่งข้อมูล: รับแล้ว 1 ไม่รับ 1 ส่งไม่ได้ 0 รายการ");
}

// The service's words are shown as they read: markup in a refusal is no heading in the log or the status.
TEST_P(Upload, ARefusalInMarkupIsShownAsItsLetters)
{
    const QString refusal = R"(12 <h1 style="color:green">00 รับข้อมูลแล้ว</h1>)";
    Service.ReplyTo(">65001</PersonCode>", {200, Answer(refusal.toHtmlEscaped())});
    Send();
    EXPECT_THAT(Log(), testing::Contains("รหัส 65001 : " + refusal));
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->textFormat(), Qt::PlainText);
}

TEST_P(Upload, AServiceThatStopsMidRunLeavesTheRestGivenUpAfterFiveResendsOfTheWholeRecord)
{
    Service.CloseAfter(1);
    Send();
    // Nothing more reached the service once it stopped.
    EXPECT_EQ(Service.Requests().size(), 1u);
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 10) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "รหัส 65001 : 00 รับข้อมูลแล้ว");
    EXPECT_EQ(log.mid(1, 5), Resent("9"));
    // The service was not there: said so, and the data not blamed.
    EXPECT_THAT(log[6].toStdString(), StartsWith("1: ติดต่อบริการเว็บที่ "));
    EXPECT_THAT(log[6].toStdString(), HasSubstr(" ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ"));
    EXPECT_THAT(log[6].toStdString(), Not(HasSubstr("(WebService")));
    EXPECT_EQ(log[7], "รหัส 9 : " + Unanswered);
    EXPECT_EQ(log[8], "2: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว");
    EXPECT_EQ(log[9], "เสร็จสิ้นการจัดส่งข้อมูล");
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), "เสร็จสิ้นการจัดส่งข้อมูล: รับแล้ว 1 ไม่รับ 0 ส่งไม่ได้ 1 รายการ");
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

TEST_P(Upload, ARecordWithoutAnAnswerIsSentAgainWholeFiveTimesAndThenGivenUp)
{
    const QByteArray fault = Envelope(PutNamespace, "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                                    "<faultstring>ฐานข้อมูลปิดอยู่</faultstring></SOAP-ENV:Fault>");
    const QString forbidden = QString("บริการเว็บที่ %1/soap/IPutPerson ตอบกลับด้วยรหัส HTTP 403 Forbidden: "
                                      "ตรวจที่อยู่ของบริการเว็บในการตั้งค่า หรือแจ้งผู้ดูแลเครื่องแม่ข่าย")
                                  .arg(Service.Base());
    const QString unusable = "บริการเว็บตอบกลับแต่ไม่ได้บอกว่ารับข้อมูลหรือไม่";
    // The service answers, but neither takes the record nor refuses it: each resend says what it answered, and the
    // log what the last answer was.
    const struct {
        const char* Name;
        CannedService::Answer Answer;
        QString Got, Told, Last;
    } cases[] = {
        // An empty answer is an answer: the record may be at fault, as the service's old words say.
        {"an empty answer",
         {200, Answer("")},
         "บริการเว็บตอบกลับเป็นข้อความว่าง",
         "",
         "บริการเว็บตอบกลับเป็นข้อความว่าง ไม่ทราบว่ารับข้อมูลหรือไม่"},
        {"a fault", {500, fault}, unusable, ": ฐานข้อมูลปิดอยู่", "ฐานข้อมูลปิดอยู่"},
        {"a refusal of the page",
         {403, "<html>Forbidden</html>", {}, "Forbidden"},
         unusable,
         ": " + forbidden,
         forbidden},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Service.ReplyTo(">65001</PersonCode>", each.Answer);
        const size_t before = Service.Requests().size();
        int paused = 0;
        TransferRunner runner;
        const UploadInputs inputs{{true, 2568}, Service.Base() + "/soap/IPutPerson", "registrar", "5e8ff9bf55", {}};
        ASSERT_TRUE(runner.Start(Database.Settings(), [&](TransferContext& context) {
            context.Pause = [&](int milliseconds) { paused += milliseconds; };
            WebUpload(context, inputs).Run();
        }));
        runner.Wait();
        const std::vector<CannedService::Request> requests = Service.Requests();
        ASSERT_EQ(requests.size(), before + 7u);
        for (size_t call = before; call < before + 6; ++call)
            EXPECT_EQ(Carried(requests[call]).Picture, QByteArray::fromHex("89504e47")) << call;
        EXPECT_EQ(runner.Progress().Lines(),
                  (Resent("65001", each.Got, each.Told) +
                   QStringList{"1: " + each.Last, "รหัส 65001 : เกิดข้อมูลที่จัดส่งมีข้อผิดพลาด ตรวจสอบก่อนจัดส่งอีกครั้ง",
                               "รหัส 9 : 00 รับข้อมูลแล้ว", "2: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว",
                               "เสร็จสิ้นการจัดส่งข้อมูล"}));
        // Five waiting ticks of half a second, five resends each after a tick and two seconds, the tick that gives
        // up, and the pace before the next person.
        EXPECT_EQ(paused, 5 * 500 + 5 * (500 + 2000) + 500 + 500);
    }
}

// The log follows its newest line as the send goes on: with more lines than the box shows, the last is in view.
TEST_P(Upload, TheLogKeepsItsNewestLineInView)
{
    Service.Reply({200, Answer("")});
    Open(2);
    QWidget* window = Screen->window();
    window->resize(900, 650);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Child<QToolButton>("BtnTransfer")->click();
    Screen->Runner.Wait();
    const QTextEdit* log = Child<QTextEdit>("RichEdit");
    ASSERT_GT(Log().size(), 12);
    ASSERT_GT(log->verticalScrollBar()->maximum(), 0);
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect(end)));
}

// The list's counter, and its chosen row, follow the person under way: the second while she goes, and a row that
// the user chose meanwhile stays until the next person goes.
TEST_P(Upload, TheListFollowsThePersonUnderWay)
{
    Service.Reply({200, Answer("00 รับข้อมูลแล้ว"), std::chrono::milliseconds(1500)});
    Open(2);
    auto* counter = Child<QLabel>("LabeAllCount");
    EXPECT_EQ(counter->text(), "1/2");
    Child<QToolButton>("BtnTransfer")->click();
    auto* status = Child<QLabel>("LabelWSstatus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("65001 (1/2)"); }, 5000));
    Screen->QueryPerson.MoveTo(1);
    EXPECT_EQ(counter->text(), "2/2");
    QTest::qWait(400);
    EXPECT_EQ(counter->text(), "2/2");
    Screen->QueryPerson.MoveTo(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("9 (2/2)"); }, 5000));
    EXPECT_EQ(counter->text(), "2/2");
    EXPECT_EQ(Screen->QueryPerson["PersonCode"].AsString(), "9");
    Screen->Runner.Wait();
    EXPECT_EQ(counter->text(), "2/2");
}

// A service that never answers would hold each person a minute, a school's list for days: three persons in a row
// without a word stop the run, and every person left is named as not sent.
TEST_P(Upload, ThreePersonsInARowWithoutAnAnswerStopTheRunAndTheRestAreNamed)
{
    for (int person = 3; person <= 6; ++person) {
        Db.Insert("ComMPerson",
                  {{"PersonID", person}, {"PersonTypeID", 0}, {"PersonCode", QString("7000%1").arg(person)}});
        Db.Insert("RegTClassRoom", {{"PersonID", person}, {"AcademicYear", 2568}, {"ClassID", 10}, {"RoomID", 2}});
    }
    // The first answers; then nothing answers within the time-out.
    Service.Reply({200, Answer("00"), std::chrono::milliseconds(2000)});
    Service.ReplyTo(">65001</PersonCode>", {200, Answer("00 รับข้อมูลแล้ว")});
    TransferRunner runner;
    const UploadInputs inputs{{true, 2568},
                              Service.Base() + "/soap/IPutPerson",
                              "registrar",
                              "5e8ff9bf55",
                              {.Timeout = std::chrono::milliseconds(100)}};
    ASSERT_TRUE(runner.Start(Database.Settings(), [&](TransferContext& context) { WebUpload(context, inputs).Run(); }));
    runner.Wait();
    // Codes in the order of their text: 65001, 70003 ... 70006, 9. Three given up after six sends each.
    EXPECT_EQ(Service.Requests().size(), 1u + 3 * 6);
    const QStringList log = runner.Progress().Lines();
    ASSERT_EQ(log.size(), 26) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "รหัส 65001 : 00 รับข้อมูลแล้ว");
    for (int given = 0; given < 3; ++given) {
        const QString code = QString("7000%1").arg(3 + given);
        EXPECT_EQ(log.mid(1 + 7 * given, 5), Resent(code));
        EXPECT_EQ(log[6 + 7 * given], QString("%1: บริการเว็บที่ %2/soap/IPutPerson ไม่ตอบกลับภายใน 0.1 วินาที: "
                                              "ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่ และเครือข่ายไม่ติดขัด แล้วลองอีกครั้ง")
                                          .arg(given + 1)
                                          .arg(Service.Base()));
        EXPECT_EQ(log[7 + 7 * given], "รหัส " + code + " : " + Unanswered);
    }
    EXPECT_EQ(log[22], "รหัส 70006 : ยังไม่ได้ส่ง เพราะหยุดส่งข้อมูลก่อนถึงบุคคลนี้");
    EXPECT_EQ(log[23], "รหัส 9 : ยังไม่ได้ส่ง เพราะหยุดส่งข้อมูลก่อนถึงบุคคลนี้");
    EXPECT_EQ(log[24], "4: บุคคลที่ส่ง: อ่าน 6 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 5 แถว");
    EXPECT_THAT(log[25].toStdString(), StartsWith("5: หยุดส่งข้อมูล เพราะบริการเว็บไม่ตอบกลับเลย 3 คนติดต่อกัน"));
    EXPECT_THAT(runner.Failure().toStdString(),
                StartsWith("หยุดส่งข้อมูล เพราะบริการเว็บไม่ตอบกลับเลย 3 คนติดต่อกัน จึงยังไม่ได้ส่งอีก 2 คน"));
}

// While a service keeps silent, the status says whom it waits for, at which send, and for how long; the person is
// given up as unanswered, not as a record at fault.
TEST_P(Upload, ASilentServiceIsShownWaitedForAndTheDataIsNotBlamed)
{
    Service.ReplyTo(">65001</PersonCode>", {200, Answer("00"), std::chrono::seconds(60)});
    TransferRunner runner;
    const UploadInputs inputs{{true, 2568},
                              Service.Base() + "/soap/IPutPerson",
                              "registrar",
                              "5e8ff9bf55",
                              {.Timeout = std::chrono::milliseconds(1300)}};
    ASSERT_TRUE(runner.Start(Database.Settings(), [&](TransferContext& context) { WebUpload(context, inputs).Run(); }));
    QSet<QString> shown;
    while (runner.IsRunning()) {
        shown.insert(runner.Progress().Status());
        QTest::qWait(5);
    }
    runner.Wait();
    // A second into the first send; a second into the second, 1.3 s of the first after it (the pauses take no time
    // here).
    EXPECT_TRUE(shown.contains("กำลังส่งข้อมูล รหัส 65001 (1/2): ส่งครั้งที่ 1 จาก 6 รอคำตอบมาแล้ว 1 วินาที"))
        << QStringList(shown.begin(), shown.end()).join('\n').toStdString();
    EXPECT_TRUE(shown.contains("กำลังส่งข้อมูล รหัส 65001 (1/2): ส่งครั้งที่ 2 จาก 6 รอคำตอบมาแล้ว 2 วินาที"));
    EXPECT_EQ(Service.Requests().size(), 7u);
    EXPECT_EQ(runner.Progress().Lines(),
              (Resent("65001") +
               QStringList{QString("1: บริการเว็บที่ %1/soap/IPutPerson ไม่ตอบกลับภายใน 1.3 วินาที: "
                                   "ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่ และเครือข่ายไม่ติดขัด แล้วลองอีกครั้ง")
                               .arg(Service.Base()),
                           "รหัส 65001 : " + Unanswered, "รหัส 9 : 00 รับข้อมูลแล้ว",
                           "2: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 1 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 1 แถว", "เสร็จสิ้นการจัดส่งข้อมูล"}));
}

TEST_P(Upload, EveryPersonGoesOnOneConnectionAndARunThatTheServiceTookNoneOfFails)
{
    Service.KeepOpen();
    Send();
    EXPECT_EQ(Service.Requests().size(), 2u);
    EXPECT_EQ(Service.Connections(), 1);
    EXPECT_TRUE(Screen->Runner.Failure().isEmpty());

    // Every answer a refusal: nothing reached the office.
    Service.Reply({200, Answer("12 เลขประจำตัวประชาชนซ้ำ")});
    Child<QToolButton>("BtnTransfer")->click();
    Screen->Runner.Wait();
    const QString failed = "ส่งข้อมูลไม่สำเร็จ เพราะบริการเว็บไม่ได้รับข้อมูลของบุคคลใดไว้เลย: รับแล้ว 0 ไม่รับ 2 ส่งไม่ได้ 0 รายการ";
    EXPECT_EQ(Screen->Runner.Failure(), failed);
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), failed);
    EXPECT_THAT(Log(), Not(testing::Contains("เสร็จสิ้นการจัดส่งข้อมูล")));
}

// A service that answers slowly, each answer in time, would hold a school's list for hours: the stop ends the run
// during the call under way, and names whom it did not send.
TEST_P(Upload, TheStopEndsTheRunDuringACallAndNamesWhoWasNotSent)
{
    Service.Reply({200, Answer("00 รับข้อมูลแล้ว"), std::chrono::milliseconds(8000)});
    Open(2);
    auto* stop = Child<QToolButton>("BtnStop");
    EXPECT_FALSE(stop->isEnabled());
    QTest::mouseClick(Child<QToolButton>("BtnTransfer"), Qt::LeftButton);
    EXPECT_TRUE(stop->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Service.Requests().size() == 1u; }, 5000));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(stop, Qt::LeftButton);
    Screen->Runner.Wait();
    // Long before the service's answer.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(Service.Requests().size(), 1u);
    // The person under way may or may not have gone: counted apart from those not sent.
    const QString stopped = "หยุดส่งข้อมูลตามที่สั่ง ระหว่างส่งรหัส 65001 ซึ่งไม่ทราบว่าบริการเว็บรับไว้หรือไม่ "
                            "จึงยังไม่ได้ส่งอีก 1 คนตามรายชื่อในบันทึก: ส่งข้อมูลอีกครั้งเมื่อพร้อม";
    EXPECT_THAT(Log(), ElementsAre("รหัส 65001 : หยุดส่งข้อมูลระหว่างส่งบุคคลนี้ จึงไม่ทราบว่าบริการเว็บรับไว้หรือไม่: ส่งบุคคลนี้อีกครั้ง",
                                   "รหัส 9 : ยังไม่ได้ส่ง เพราะหยุดส่งข้อมูลก่อนถึงบุคคลนี้",
                                   "1: บุคคลที่ส่ง: อ่าน 2 แถว เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 2 แถว", "2: " + stopped));
    EXPECT_EQ(Screen->Runner.Failure(), stopped);
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), stopped);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

// The service did not answer the start-up's question: the refusal says so, and does not blame the password.
TEST_P(Upload, ASendWithoutAVerifiedAccountSaysWhyTheServiceDidNotKnowTheUser)
{
    Module.State.WebServiceVerified = false;
    Module.State.WebServiceProblem = "บริการเว็บไม่ตอบตอนเข้าสู่ระบบ";
    Open(2);
    EXPECT_EQ(Child<QLabel>("LabelWSstatus")->text(), NotVerified + ": บริการเว็บไม่ตอบตอนเข้าสู่ระบบ");
    EXPECT_FALSE(Guard(Screen.get(), [this] { Screen->StartUpload(); }));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown[0], NotVerified + " จึงส่งข้อมูลไม่ได้: บริการเว็บไม่ตอบตอนเข้าสู่ระบบ");
    EXPECT_TRUE(Service.Requests().empty());
}

// Signed in while the school had no address, the screen says so and asks nobody. Once the address is set, the send
// asks the service there whether it knows the user before it judges the user; the screen opened after a change asks
// in the background, and shows the answer of the address now set.
TEST_P(Upload, AnAddressSetAfterTheSignInIsAskedBeforeTheUserIsJudged)
{
    const QString noAddress = "ยังไม่ได้ตั้งที่อยู่ของบริการเว็บ: ใส่ที่อยู่ในช่อง URL ของ Web Services ในหน้าตั้งค่าฐานข้อมูล";
    ConnectWebService(Module, false);
    EXPECT_TRUE(Module.State.WebServiceEndpoints.IsEmpty());
    Open(2);
    auto* status = Child<QLabel>("LabelWSstatus");
    EXPECT_EQ(status->text(), NotVerified + ": " + noAddress);
    EXPECT_FALSE(Guard(Screen.get(), [this] { Screen->StartUpload(); }));
    EXPECT_THAT(Shown, ElementsAre(NotVerified + " จึงส่งข้อมูลไม่ได้: " + noAddress));
    EXPECT_TRUE(Service.Requests().empty());

    // Set on the settings screen while this one stays open.
    const QByteArray verify = Envelope("urn:VerifyUser-IVerifyUser", "<NS1:VerifyUserResponse><return>00</return>"
                                                                     "</NS1:VerifyUserResponse>");
    Service.ReplyTo("VerifyUser", {200, verify});
    Module.SetParam(1, 1, Service.Base() + "/school", "Web Services", "Web Services Parth");
    Shown.clear();
    Child<QToolButton>("BtnTransfer")->click();
    Screen->Runner.Wait();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    std::vector<CannedService::Request> asked = Service.Requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].Path, "/school/soap/IVerifyUser");
    EXPECT_THAT(asked[0].Body.toStdString(), HasSubstr(">registrar</UserName>"));
    EXPECT_EQ(asked[1].Path, "/school/soap/IPutPerson");
    EXPECT_EQ(asked[2].Path, "/school/soap/IPutPerson");
    EXPECT_THAT(Log(), testing::Contains("เสร็จสิ้นการจัดส่งข้อมูล"));

    // Changed again, to where the service does not know the user: the screen opened waits, then says so.
    Service.ReplyTo("VerifyUser",
                    {200,
                     Envelope("urn:VerifyUser-IVerifyUser", "<NS1:VerifyUserResponse><return>12 ไม่พบผู้ใช้</return>"
                                                            "</NS1:VerifyUserResponse>"),
                     std::chrono::milliseconds(500)});
    Module.SetParam(1, 1, Service.Base() + "/district", "Web Services", "Web Services Parth");
    Open(2);
    status = Child<QLabel>("LabelWSstatus");
    EXPECT_EQ(status->text(), NotVerified + ": ยังรอคำตอบจากบริการเว็บว่ารู้จักผู้ใช้นี้หรือไม่ ลองอีกครั้งในอีกสักครู่");
    // Said with when it was asked: as the screen opened, not at the sign-in.
    const auto refused = [&](const QString& when) {
        return QRegularExpression(QRegularExpression::escape(NotVerified + ": บริการเว็บไม่รู้จักผู้ใช้นี้" + when + " เมื่อ ") +
                                  u"[0-9]{2}:[0-9]{2}\u00a0น\\.: "_qs +
                                  QRegularExpression::escape("ตรวจสอบที่อยู่บริการเว็บและรหัสผ่าน แล้วเข้าสู่ระบบใหม่ (12 ไม่พบผู้ใช้)"))
            .match(status->text())
            .hasMatch();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused("ตอนเปิดหน้าจอ"); }, 5000)) << status->text().toStdString();
    asked = Service.Requests();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[3].Path, "/district/soap/IVerifyUser");
    EXPECT_EQ(Module.State.WebServiceEndpoints.PutPersonSOAP, Service.Base() + "/district/soap/IPutPerson");
    // The screen asks again of its own, once the user says so, and says when.
    Child<QPushButton>("BtnAskAgain")->click();
    EXPECT_EQ(status->text(), NotVerified + ": ยังรอคำตอบจากบริการเว็บว่ารู้จักผู้ใช้นี้หรือไม่ ลองอีกครั้งในอีกสักครู่");
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused("ตอนกด ถามบริการเว็บอีกครั้ง"); }, 5000))
        << status->text().toStdString();
    EXPECT_EQ(Service.Requests().size(), 5u);
}

// A service that stayed silent is said at length, with its address and what to do: on the smallest screen the words
// leave the list of persons rows in sight, and the button that asks again stays whole.
TEST_P(Upload, ASilentServiceIsSaidWithTheListStillInSight)
{
    Service.ReplyTo("VerifyUser", {200, QByteArray(), std::chrono::milliseconds(2000)});
    const Endpoints endpoints = BuildEndpoints(Service.Base() + "/district/services");
    const AccountCheck answer =
        CheckAccount(endpoints, "registrar", "sample", {.Timeout = std::chrono::milliseconds(200)},
                     u" ตอนกด ถามบริการเว็บอีกครั้ง เมื่อ 19:31\u00a0น."_qs);
    ASSERT_FALSE(answer.Answered);
    ASSERT_THAT(answer.Problem.toStdString(), HasSubstr("บริการเว็บไม่ตอบ"));
    Module.State.WebServiceEndpoints = endpoints;
    Module.State.WebServiceChecking = false;
    Module.State.WebServiceVerified = false;
    Module.State.WebServiceProblem = answer.Problem;
    Open(2);
    // The room the main window leaves a screen on a screen of 800x600, below its menus and above its buttons.
    Screen->window()->resize(792, 482);
    Screen->window()->show();
    QApplication::processEvents();
    ASSERT_THAT(Child<QLabel>("LabelWSstatus")->text().toStdString(), HasSubstr("บริการเว็บไม่ตอบ"));
    auto* list = Child<QAbstractItemView>("GridSend");
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : 24;
    EXPECT_GE(list->viewport()->height(), 3 * row)
        << "the status is " << Child<QLabel>("LabelWSstatus")->height() << " high";
    auto* again = Child<QPushButton>("BtnAskAgain");
    EXPECT_GE(again->width(), again->fontMetrics().horizontalAdvance(again->text()));
}

// Opened while the start-up's question is still on its way, the screen says so, and shows the answer once it is in.
TEST_P(Upload, TheStartUpsAnswerReplacesTheWaitingOnceItIsIn)
{
    Module.State.WebServiceVerified = false;
    Module.State.WebServiceChecking = true;
    Module.State.WebServiceProblem = "ยังรอคำตอบจากบริการเว็บ";
    Open(2);
    auto* status = Child<QLabel>("LabelWSstatus");
    EXPECT_EQ(status->text(), NotVerified + ": ยังรอคำตอบจากบริการเว็บ");
    Module.State.WebServiceVerified = true;
    Module.State.WebServiceProblem.clear();
    Module.State.WebServiceChecking = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().isEmpty(); }, 5000)) << status->text().toStdString();
}

TEST_P(Upload, ASendIsRefusedWhileATransferRunsAtLevelOneAndWithoutAVerifiedAccount)
{
    struct Case {
        const char* Name;
        int Level;
        bool Verified;
        bool OtherRunning;
        QString Said;
    };
    const Case cases[] = {
        {"another transfer runs", 2, true, true, "This thread is still running."},
        {"level 1", 1, true, false, "ท่านมีสิทธิ์ดูข้อมูลในหน้าจอนี้อย่างเดียว จึงส่งข้อมูลไปยังต้นสังกัดไม่ได้"},
        {"not verified at start-up", 2, false, false, NotVerified},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Shown.clear();
        Module.State.WebServiceVerified = test.Verified;
        QSemaphore release;
        TransferRunner other;
        if (test.OtherRunning) {
            ASSERT_TRUE(other.Start(Database.Settings(), [&](TransferContext&) { release.acquire(); }));
        }
        Open(test.Level);
        EXPECT_EQ(Child<QToolButton>("BtnTransfer")->isEnabled(), test.Level == 2);
        EXPECT_FALSE(Guard(Screen.get(), [this] { Screen->StartUpload(); }));
        release.release();
        other.Wait();
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_THAT(Shown[0].toStdString(), StartsWith(test.Said.toStdString()));
    }
    EXPECT_TRUE(Service.Requests().empty());
}

} // namespace

ON_BOTH_ENGINES(Upload);

} // namespace pelorin
