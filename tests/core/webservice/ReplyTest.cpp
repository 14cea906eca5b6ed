#include "core/webservice/Endpoints.h"
#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"
#include "platform/base/Worker.h"
#include "support/Printers.h"
#include "support/service/CannedService.h"
#include "support/service/PeerThread.h"
#include "support/service/PressedStop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <arpa/inet.h>
#include <atomic>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace pelorin {
namespace {

using namespace std::chrono_literals;
using Kind = WebServiceError::Kind;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const QString GetNamespace = "urn:GetPerson-IGetPerson";
const QString VerifyNamespace = "urn:VerifyUser-IVerifyUser";

QByteArray GetByIdReply(const QString& content)
{
    return Envelope(GetNamespace, "<NS1:GetByIDResponse>" + content + "</NS1:GetByIDResponse>");
}

// The values are placed after the elements that point at them, inside the response and beside it; a part and a
// text are nil, an item of the list is nil, and an element that no record declares is passed over.
const QString MultiReference = R"(
<NS1:GetByIDResponse>
  <return href="#1"/>
  <NS2:TAddressStruct id="2" xsi:type="NS2:TAddressStruct">
    <HomeNo xsi:type="xsd:string">99/1</HomeNo><GroupNo xsi:nil="true"/>
    <ProvinceName xsi:type="xsd:string">เชียงใหม่</ProvinceName><RProvinceName href="#9"/>
  </NS2:TAddressStruct>
</NS1:GetByIDResponse>
<NS2:TPersonStruct id="1" xsi:type="NS2:TPersonStruct">
  <PID xsi:type="xsd:string">1234567890121</PID><FirstName xsi:type="xsd:string">สมชาย</FirstName>
  <BloodName xsi:nil="true"/>
  <Picture xsi:type="xsd:base64Binary">iVBO
    Rw0K</Picture>
  <Address href="#2"/><Student href="#3"/><Teacher xsi:nil="true"/>
  <Remark xsi:type="xsd:string">ไม่อยู่ในระเบียน</Remark>
</NS2:TPersonStruct>
<NS2:TStudentStruct id="3" xsi:type="NS2:TStudentStruct">
  <NickName xsi:type="xsd:string">ต้น</NickName><Transcript href="#4"/>
</NS2:TStudentStruct>
<SOAP-ENC:Array id="4" SOAP-ENC:arrayType="NS2:TTranscriptStruct[3]">
  <item href="#5"/><item xsi:nil="true"/><item href="#6"/>
</SOAP-ENC:Array>
<NS2:TTranscriptStruct id="6"><SubjectCode>ค21101</SubjectCode><GradeName>3.5</GradeName></NS2:TTranscriptStruct>
<NS2:TTranscriptStruct id="5"><SubjectCode>ท21101</SubjectCode><GradeName>4</GradeName></NS2:TTranscriptStruct>
<xsd:string id="9">ลำพูน</xsd:string>)";

const QString Inline = R"(
<NS1:GetByIDResponse>
  <return xsi:type="NS2:TPersonStruct">
    <PID>1234567890121</PID><FirstName>สมชาย</FirstName><BloodName/><Picture>iVBORw0K</Picture>
    <Address><HomeNo>99/1</HomeNo><GroupNo/><ProvinceName>เชียงใหม่</ProvinceName>
      <RProvinceName>ลำพูน</RProvinceName></Address>
    <Student><NickName>ต้น</NickName>
      <Transcript SOAP-ENC:arrayType="NS2:TTranscriptStruct[2]">
        <item><SubjectCode>ท21101</SubjectCode><GradeName>4</GradeName></item>
        <item><SubjectCode>ค21101</SubjectCode><GradeName>3.5</GradeName></item>
      </Transcript>
    </Student>
  </return>
</NS1:GetByIDResponse>)";

class Reply : public testing::Test {
protected:
    std::optional<PersonStruct> GetById(const QByteArray& reply)
    {
        Service.Reply({200, reply});
        return GetPersonClient(Addresses.GetPersonSOAP).GetByID("somchai", "9f86d081", "1234567890121");
    }

    CannedService Service;
    const Endpoints Addresses = BuildEndpoints(Service.Base());
};

TEST_F(Reply, APersonReadsAlikeWhetherItsPartsComeByReferenceOrInline)
{
    PersonStruct expected;
    expected.PID = "1234567890121";
    expected.FirstName = "สมชาย";
    expected.Picture = QByteArray::fromHex("89504e470d0a");
    expected.Address = {.HomeNo = "99/1", .ProvinceName = "เชียงใหม่", .RProvinceName = "ลำพูน"};
    expected.Student = {
        .NickName = "ต้น",
        .Transcript = {{.SubjectCode = "ท21101", .GradeName = "4"}, {.SubjectCode = "ค21101", .GradeName = "3.5"}}};

    for (const auto& [name, content] : {std::pair{"multi-reference", MultiReference}, std::pair{"inline", Inline}}) {
        SCOPED_TRACE(name);
        const std::optional<PersonStruct> person = GetById(Envelope(GetNamespace, content));
        ASSERT_TRUE(person);
        EXPECT_EQ(*person, expected);
        EXPECT_FALSE(person->Teacher);
    }
}

TEST_F(Reply, NoPersonIsANilResultOrARecordWithoutCitizenId)
{
    EXPECT_EQ(GetById(GetByIdReply(R"(<return xsi:nil="true"/>)")), std::nullopt);
    EXPECT_EQ(GetById(Envelope(GetNamespace, R"(<NS1:GetByIDResponse><return href="#1"/></NS1:GetByIDResponse>
                                                <NS2:TPersonStruct id="1" xsi:nil="1"/>)")),
              std::nullopt);
    EXPECT_EQ(GetById(GetByIdReply(R"(<return xsi:type="NS2:TPersonStruct"><PID/></return>)")), PersonStruct());
}

TEST_F(Reply, APictureThatIsNotBase64ReadsAsNoneAndTheRestStays)
{
    const auto person = GetById(GetByIdReply("<return><PID>1234567890121</PID><Picture>**ไม่ใช่**</Picture></return>"));
    ASSERT_TRUE(person);
    EXPECT_EQ(person->PID, "1234567890121");
    EXPECT_TRUE(person->Picture.isEmpty());
}

TEST_F(Reply, ANameSearchGivesEveryMatchInTheServicesOrder)
{
    const auto byName = [this](const QString& result) {
        Service.Reply({200, Envelope(GetNamespace, "<NS1:GetByNameResponse>" + result + "</NS1:GetByNameResponse>")});
        std::vector<QString> ids;
        for (const PersonStruct& person : GetPersonClient(Addresses.GetPersonSOAP).GetByName("a", "b", "c", "d"))
            ids.push_back(person.PID + (person.Address ? " " + person.Address->RProvinceName : ""));
        return ids;
    };
    EXPECT_THAT(byName(R"(<return href="#10"/>
      <SOAP-ENC:Array id="10" SOAP-ENC:arrayType="NS2:TPersonStruct[3]">
        <item href="#12"/><item href="#11"/><item href="#13"/></SOAP-ENC:Array>
      <NS2:TPersonStruct id="11"><PID>2</PID><Address href="#14"/></NS2:TPersonStruct>
      <NS2:TPersonStruct id="12"><PID>1</PID></NS2:TPersonStruct>
      <NS2:TPersonStruct id="13"><PID>3</PID></NS2:TPersonStruct>
      <NS2:TAddressStruct id="14"><RProvinceName>ลำปาง</RProvinceName></NS2:TAddressStruct>)"),
                testing::ElementsAre("1", "2 ลำปาง", "3"));
    EXPECT_THAT(byName(R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:TPersonStruct[0]"/>)"),
                testing::IsEmpty());
    EXPECT_THAT(byName(R"(<return xsi:nil="true"/>)"), testing::IsEmpty());
}

TEST_F(Reply, AFaultOrAnAnswerThatIsNotAnEnvelopeWithAResultIsAClearError)
{
    const auto verify = [](const QString& result) {
        return Envelope(VerifyNamespace, "<NS1:VerifyUserResponse>" + result + "</NS1:VerifyUserResponse>");
    };
    const QByteArray fault = Envelope(VerifyNamespace, R"(<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>
        <faultstring>รหัสผ่านไม่ถูกต้อง</faultstring></SOAP-ENV:Fault>)");
    const std::tuple<const char*, CannedService::Answer, Kind, const char*> cases[] = {
        {"a fault", {500, fault}, Kind::Fault, "รหัสผ่านไม่ถูกต้อง"},
        {"a fault with success", {200, fault}, Kind::Fault, "รหัสผ่านไม่ถูกต้อง"},
        {"a fault without text", {500, Envelope(VerifyNamespace, "<SOAP-ENV:Fault/>")}, Kind::Fault, "ไม่ระบุสาเหตุ"},
        {"plain text", {200, "Service Unavailable"}, Kind::Reply, "อ่านไม่ได้"},
        {"nothing", {200, ""}, Kind::Reply, "อ่านไม่ได้"},
        {"cut off", {200, verify("<return>00</return>").left(300)}, Kind::Reply, "อ่านไม่ได้"},
        {"a page not found",
         {404, "<html><body>Not Found</body></html>"},
         Kind::Http,
         "HTTP 404 Failed: ตรวจที่อยู่ของบริการเว็บในการตั้งค่า หรือแจ้งผู้ดูแลเครื่องแม่ข่าย"},
        {"a server error without fault", {500, "oops"}, Kind::Http, "HTTP 500"},
        // The words of the status line in UTF-8, without the carriage return and the escape that would steer a
        // terminal or break the message's line.
        {"a reason in Thai with control characters",
         {503, "oops", 0ms, "ระบบ\r\x1b[2Jปิดปรับปรุง"},
         Kind::Http,
         "HTTP 503 ระบบ[2Jปิดปรับปรุง: ตรวจที่อยู่"},
        {"not an envelope", {200, "<return>00</return>"}, Kind::Reply, "SOAP 1.1"},
        {"SOAP 1.2",
         {200, R"(<e:Envelope xmlns:e="http://www.w3.org/2003/05/soap-envelope"><e:Body/></e:Envelope>)"},
         Kind::Reply,
         "SOAP 1.1"},
        {"an empty body", {200, Envelope(VerifyNamespace, "")}, Kind::Reply, "ไม่มีคำตอบ"},
        {"no result", {200, verify("")}, Kind::Reply, "ไม่มีผลลัพธ์"},
        {"a record for a text", {200, verify("<return><PID>1</PID></return>")}, Kind::Reply, "ไม่ใช่ข้อความ"},
        {"a reference to nothing", {200, verify(R"(<return href="#7"/>)")}, Kind::Reply, "#7"},
        {"references in a circle",
         {200, verify(R"(<return href="#1"/><a id="1" href="#2"/><b id="2" href="#1"/>)")},
         Kind::Reply,
         "วน"},
        {"nested beyond reason",
         {200, verify(QString("<a>").repeated(5000) + "00" + QString("</a>").repeated(5000))},
         Kind::Reply,
         "ลึกเกินไป"},
        {"a document type",
         {200, "<!DOCTYPE e [<!ENTITY x \"00\">]>" + Envelope(VerifyNamespace, "").mid(38)},
         Kind::Reply,
         "DTD"},
    };
    for (const auto& [name, answer, kind, message] : cases) {
        SCOPED_TRACE(name);
        Service.Reply(answer);
        try {
            VerifyUserClient(Addresses.VerifyUserSOAP).VerifyUser("somchai", "9f86d081");
            ADD_FAILURE() << "no error";
        } catch (const WebServiceError& error) {
            EXPECT_EQ(error.Which(), kind);
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(message));
            EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("9f86d081")));
        }
    }
}

// A name search whose result array holds `items` references to one person, built by `person` around its id "p".
QByteArray ByNameReply(int items, const QString& person)
{
    QString array;
    for (int item = 0; item < items; ++item)
        array += R"(<item href="#p"/>)";
    return Envelope(GetNamespace, QString(R"(<NS1:GetByNameResponse><return href="#a"/></NS1:GetByNameResponse>
        <SOAP-ENC:Array id="a" SOAP-ENC:arrayType="NS2:TPersonStruct[%1]">%2</SOAP-ENC:Array>)")
                                          .arg(items)
                                          .arg(array) +
                                      person);
}

TEST_F(Reply, AReplyBeyondWhatAnyPersonTakesIsRefusedWithAClearMessage)
{
    QString transcript;
    for (int item = 0; item < 1000; ++item)
        transcript += R"(<item href="#t"/>)";
    // The first bytes of a picture, in base64, many times over: 32 kB.
    const QString picture = QString("iVBORw0K").repeated(4000);
    QString attributes;
    for (int attribute = 0; attribute < 100'000; ++attribute)
        attributes += QString(" a%1=\"1\"").arg(attribute);

    const std::tuple<const char*, QByteArray, const char*> cases[] = {
        {"a body larger than any answer",
         GetByIdReply("<return><PID>1</PID><Remark>" + QString(17 * 1024 * 1024, 'x') + "</Remark></return>"),
         "ใหญ่เกิน 16 เมกะไบต์"},
        // 40 kB that name a thousand results a thousand times: a million records.
        {"records by multi-reference",
         ByNameReply(1000, R"(<NS2:TPersonStruct id="p"><PID>1</PID><Student href="#s"/></NS2:TPersonStruct>
            <NS2:TStudentStruct id="s"><Transcript href="#r"/></NS2:TStudentStruct>
            <SOAP-ENC:Array id="r">)" +
                               transcript + R"(</SOAP-ENC:Array>
            <NS2:TTranscriptStruct id="t"><SubjectCode>ท21101</SubjectCode></NS2:TTranscriptStruct>)"),
         "มีระเบียนเกิน 50,000 ระเบียน"},
        // 50 kB whose one picture of 24 kB is every person's: 24 MB in all.
        {"a picture by reference",
         ByNameReply(1000, R"(<NS2:TPersonStruct id="p"><PID>1</PID><Picture href="#i"/></NS2:TPersonStruct>
            <xsd:base64Binary id="i">)" +
                               picture + "</xsd:base64Binary>"),
         "รูปทั้งหมดรวมกันใหญ่เกิน 16 เมกะไบต์"},
        {"one picture too large",
         GetByIdReply("<return><PID>1</PID><Picture>" + picture.repeated(50) + "</Picture></return>"),
         "รูปของบุคคลใหญ่เกิน 1,024 กิโลไบต์"},
        {"attributes without end", GetByIdReply("<return" + attributes + "><PID>1</PID></return>"),
         "คุณสมบัติเกิน 64 รายการ"},
        {"elements without end", GetByIdReply("<return><PID>1</PID>" + QString("<x/>").repeated(600'000) + "</return>"),
         "ส่วนของข้อมูลเกิน 500,000 ส่วน"},
    };
    for (const auto& [name, body, message] : cases) {
        SCOPED_TRACE(name);
        Service.Reply({200, body});
        GetPersonClient client(Addresses.GetPersonSOAP, {.Timeout = 30s});
        try {
            if (body.contains("GetByNameResponse"))
                client.GetByName("somchai", "9f86d081", "สมชาย", "ใจดี");
            else
                client.GetByID("somchai", "9f86d081", "1234567890121");
            ADD_FAILURE() << "no error";
        } catch (const WebServiceError& error) {
            EXPECT_EQ(error.Which(), Kind::Reply);
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("มากเกินกว่าข้อมูลบุคคลใดจะมีได้"));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(message));
        }
    }
}

// A service whose answer never ends, sent as fast as the connection takes it, from a thread of its own: chunked, so
// that no length tells the client beforehand; without end are its chunks, or the trailer lines after its last chunk,
// or one trailer line, or the lines of a head or the trailers written as status lines. Counts what it got through.
// Given a body, it sends that in chunks of a few bytes instead, and ends.
class EndlessService {
public:
    enum class Endless { Chunks, TrailerLines, TrailerLine, StatusTrailers, StatusHeadLines };

    explicit EndlessService(Endless endless = Endless::Chunks) : Endless_(endless) { Listen(); }
    /// `padding` bytes of header lines go before the body.
    explicit EndlessService(QByteArray body, qsizetype padding = 0) : Body_(std::move(body)), Padding_(padding)
    {
        Listen();
    }
    ~EndlessService()
    {
        if (Thread_.joinable())
            Thread_.join();
        close(Listener_);
    }
    QString Base() const { return QString("http://127.0.0.1:%1").arg(Port_); }
    /// Waits for the connection's end; what went through it.
    qint64 Sent()
    {
        if (Thread_.joinable())
            Thread_.join();
        return Sent_;
    }

private:
    void Listen()
    {
        Listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(Listener_, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(Listener_, 1), 0);
        getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length);
        Port_ = ntohs(address.sin_port);
        Thread_ = std::thread([this] { Serve(); });
    }

    void Serve()
    {
        const int connection = accept(Listener_, nullptr, nullptr);
        char request[4096];
        (void)recv(connection, request, sizeof request, 0);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n";
        std::string start = head, chunk = "100000\r\n" + std::string(1 << 20, 'x') + "\r\n";
        if (Endless_ == Endless::TrailerLines) {
            start += "5\r\nabcde\r\n0\r\n";
            chunk.clear();
            while (chunk.size() < (1 << 20))
                chunk += "X-Trailer: " + std::string(100, 't') + "\r\n";
        } else if (Endless_ == Endless::TrailerLine) {
            start += "5\r\nabcde\r\n0\r\nX-Trailer: ";
            chunk = std::string(1 << 20, 't');
        } else if (Endless_ == Endless::StatusTrailers || Endless_ == Endless::StatusHeadLines) {
            // Lines that look like the start of another answer, where none can start.
            if (Endless_ == Endless::StatusTrailers)
                start += "5\r\nabcde\r\n0\r\n";
            else
                start = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
            chunk.clear();
            while (chunk.size() < (1 << 20))
                chunk += "HTTP/1.1: " + std::string(100, 't') + "\r\n";
        }
        if (!Body_.isEmpty()) {
            std::string whole = head.substr(0, head.size() - 2);
            for (int line = 0; qsizetype(whole.size()) < Padding_; ++line)
                whole += "X-Padding-" + std::to_string(line) + ": " + std::string(1000, 'p') + "\r\n";
            whole += "\r\n";
            for (qsizetype at = 0; at < Body_.size(); at += 7)
                whole += QByteArray::number(std::min<qsizetype>(7, Body_.size() - at), 16).toStdString() + ";part\r\n" +
                         Body_.mid(at, 7).toStdString() + "\r\n";
            whole += "0\r\nX-Trailer: 1\r\n\r\n";
            Sent_ = send(connection, whole.data(), whole.size(), MSG_NOSIGNAL);
            close(connection);
            return;
        }
        std::string_view out = start;
        // A gigabyte at most, should the client keep reading.
        while (Sent_ < (qint64(1) << 30)) {
            const ssize_t written = send(connection, out.data(), out.size(), MSG_NOSIGNAL);
            if (written <= 0)
                break;
            Sent_ += written;
            out.remove_prefix(size_t(written));
            if (out.empty())
                out = chunk;
        }
        close(connection);
    }

    Endless Endless_ = Endless::Chunks;
    QByteArray Body_;
    qsizetype Padding_ = 0;
    int Listener_ = -1;
    int Port_ = 0;
    std::atomic<qint64> Sent_ = 0;
    std::thread Thread_;
};

TEST_F(Reply, AnAnswerWithoutAnEndIsGivenUpOnceItPassesTheCapAsItComes)
{
    EndlessService endless;
    // The windows busy painting meanwhile, while the call reads on a thread of its own.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [] { std::this_thread::sleep_for(20ms); });
    busy.start(0);
    try {
        RunOffWindows([&endless] {
            GetPersonClient(BuildEndpoints(endless.Base()).GetPersonSOAP, {.Timeout = 60s})
                .GetByID("somchai", "9f86d081", "1234567890121");
        });
        ADD_FAILURE() << "no error";
    } catch (const WebServiceError& error) {
        EXPECT_EQ(error.Which(), Kind::Reply);
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("ใหญ่เกิน 16 เมกะไบต์"));
    }
    // The cap, what the connection holds on its way, and no more.
    EXPECT_LT(endless.Sent(), qint64(40) << 20);

    // An answer in chunks that ends reads as one.
    EndlessService chunked(Envelope(GetNamespace, Inline));
    const std::optional<PersonStruct> person =
        GetPersonClient(BuildEndpoints(chunked.Base()).GetPersonSOAP).GetByID("somchai", "9f86d081", "1234567890121");
    ASSERT_TRUE(person);
    EXPECT_EQ(person->FirstName, "สมชาย");
    ASSERT_TRUE(person->Student);
    EXPECT_EQ(person->Student->Transcript.size(), 2u);
}

TEST_F(Reply, APersonAtTheLargestThatASchoolKeepsStillReads)
{
    // Twelve years of results and a picture, every record by reference.
    QString items, results;
    for (int result = 0; result < 400; ++result) {
        items += QString(R"(<item href="#t%1"/>)").arg(result);
        results += QString(R"(<NS2:TTranscriptStruct id="t%1"><SubjectCode>ท%1</SubjectCode>
            <SubjectName>ภาษาไทยพื้นฐานเพื่อการสื่อสาร</SubjectName><GradeName>4</GradeName></NS2:TTranscriptStruct>)")
                       .arg(result);
    }
    const QByteArray picture = QByteArray(600 * 1024, '\xd8');
    const std::optional<PersonStruct> person = GetById(Envelope(
        GetNamespace,
        R"(<NS1:GetByIDResponse><return href="#p"/></NS1:GetByIDResponse>)" +
            QString(
                R"(<NS2:TPersonStruct id="p"><PID>1</PID><Picture>%1</Picture><Student href="#s"/></NS2:TPersonStruct>
                <NS2:TStudentStruct id="s"><Transcript href="#r"/></NS2:TStudentStruct>
                <SOAP-ENC:Array id="r">%2</SOAP-ENC:Array>%3)")
                .arg(QString::fromLatin1(picture.toBase64()), items, results)));
    ASSERT_TRUE(person && person->Student);
    EXPECT_EQ(person->Picture, picture);
    ASSERT_EQ(person->Student->Transcript.size(), 400u);
    EXPECT_EQ(person->Student->Transcript[399].SubjectCode, "ท399");
}

TEST_F(Reply, AFaultKeepsItsCodeAndNamesItsType)
{
    Service.Reply({500, Envelope(VerifyNamespace, "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                                  "<faultstring>ฐานข้อมูลปิดอยู่</faultstring></SOAP-ENV:Fault>")});
    try {
        VerifyUserClient(Addresses.VerifyUserSOAP).VerifyUser("somchai", "9f86d081");
        ADD_FAILURE() << "no error";
    } catch (const WebServiceError& error) {
        EXPECT_EQ(error.FaultCode(), "SOAP-ENV:Server");
        EXPECT_EQ(error.Message() + " (" + error.TypeName() + ")", "ฐานข้อมูลปิดอยู่ (SoapFault)");
    }
}

// Runs a call and gives the error it ends with.
WebServiceError Failure(const QString& endpoint, SoapOptions options = {})
{
    try {
        VerifyUserClient(endpoint, options).VerifyUser("somchai", "9f86d081");
    } catch (const WebServiceError& error) {
        return error;
    }
    return WebServiceError(Kind::Reply, "no error");
}

TEST_F(Reply, TrailersWithoutAnEndAreGivenUpAsAHeadWouldBe)
{
    using Endless = EndlessService::Endless;
    // One line without end curl refuses itself, as it does in a head.
    const std::tuple<const char*, Endless, const char*> cases[] = {
        {"trailer lines without end", Endless::TrailerLines, "มีส่วนหัวหรือส่วนท้ายยาวเกิน 256 กิโลไบต์"},
        {"one trailer line without end", Endless::TrailerLine, "ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้"},
        {"trailers that read as status lines", Endless::StatusTrailers, "มีส่วนหัวหรือส่วนท้ายยาวเกิน 256 กิโลไบต์"},
        {"a head of status lines", Endless::StatusHeadLines, "มีส่วนหัวหรือส่วนท้ายยาวเกิน 256 กิโลไบต์"}};
    for (const auto& [name, endless, message] : cases) {
        SCOPED_TRACE(name);
        EndlessService service(endless);
        const WebServiceError error = Failure(BuildEndpoints(service.Base()).VerifyUserSOAP, {.Timeout = 60s});
        EXPECT_EQ(error.Which(), Kind::Reply);
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(message));
        EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("Failed writing")));
        // The bound, what the connection holds on its way, and no more: a client that kept them took a gigabyte.
        EXPECT_LT(service.Sent(), qint64(40) << 20);
    }

    // A head large but within the bound, and a trailer, still read.
    EndlessService large(Envelope(GetNamespace, Inline), 200 * 1024);
    const std::optional<PersonStruct> person =
        GetPersonClient(BuildEndpoints(large.Base()).GetPersonSOAP).GetByID("somchai", "9f86d081", "1234567890121");
    ASSERT_TRUE(person);
    EXPECT_EQ(person->FirstName, "สมชาย");
}

TEST_F(Reply, AServiceThatIsDownOrAnAddressThatIsNoneIsAClearErrorAndShowsNoLogin)
{
    const QString closed = CannedService::ClosedBase();
    const WebServiceError down = Failure(QString(closed).replace("://", "://somchai:secret@") + "/soap/IVerifyUser");
    EXPECT_EQ(down.Which(), Kind::Transport);
    // The service by the address of the settings, without the interface called.
    EXPECT_THAT(down.Message().toStdString(), Not(HasSubstr("IVerifyUser")));
    EXPECT_THAT(down.Message().toStdString(), Not(HasSubstr("secret")));
    // What happened, and what to do, in Thai before the library's own words.
    EXPECT_THAT(down.Message().toStdString(), StartsWith(("ติดต่อบริการเว็บที่ " + closed +
                                                          " ไม่ได้ เพราะเครื่องแม่ข่ายไม่รับการเชื่อมต่อ: "
                                                          "ตรวจว่าเครื่องนี้ต่อเครือข่ายอยู่")
                                                             .toStdString()));

    // What was typed is shown, but for a login in it.
    const std::pair<QString, QString> addresses[] = {
        {"", "ยังไม่ได้กำหนดที่อยู่ของบริการเว็บ"},
        {"ftp://school.example/soap", "\"ftp://school.example/soap\""},
        {"school.example", "\"school.example\""},
        {" http://somchai:secret@[school]/soap", "\"http://[school]/soap\""}};
    for (const auto& [address, shown] : addresses) {
        SCOPED_TRACE(address.toStdString());
        const WebServiceError error = Failure(address);
        EXPECT_EQ(error.Which(), Kind::Address);
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(shown.toStdString()));
        EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("secret")));
    }
}

// A key and a certificate for 127.0.0.1 alone, signed by themselves, for a century.
const char* const LoopbackKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgVEK4xJyXJ020hWYV
2FzuzjbFHWKwynzdYRcAf+X7fg+hRANCAAR4vgS067rdfXEAGJcyw4EvZzVEYqHt
c/zc2MD9nSJ6hGn5fDbfciSFs2pw9Yvnaar/yyjY6P55JFISOxZ2x22x
-----END PRIVATE KEY-----)";
const char* const LoopbackCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUb0diWYC+aF9mLSBG5JaSgSB1HrAwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIzMDA0NDg1OFoYDzIxMjYxMjA2
MDQ0ODU4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAR4vgS067rdfXEAGJcyw4EvZzVEYqHtc/zc2MD9nSJ6hGn5fDbfciSF
s2pw9Yvnaar/yyjY6P55JFISOxZ2x22xo2QwYjAdBgNVHQ4EFgQUIe0mHPKGkmbL
ooQRfs+EbtZMPAcwHwYDVR0jBBgwFoAUIe0mHPKGkmbLooQRfs+EbtZMPAcwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQCLjuao9INem9lrL6ci+eOn72dWNzwE2+B2AGVdrG+LtAIhAKbWfDkb/Dt1oEGF
anjQxfTZnvDHeSWBgSq/pZJkD3JQ
-----END CERTIFICATE-----)";

// A server on loopback, on a thread of its own, that answers each request, once it has come whole, with the same
// bytes as they stand and then closes, over TLS when given a certificate, or resets the connection when asked to, as
// a machine that fails does. Counts the requests that reached it.
class RawService {
public:
    explicit RawService(QByteArray answer, bool secure = false, bool reset = false)
        : Answer_(std::move(answer)), Reset_(reset)
    {
        Thread_.Run([this, secure] {
            if (secure) {
                auto* server = new QSslServer(Thread_.Context());
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(QSslCertificate(LoopbackCertificate));
                tls.setPrivateKey(QSslKey(LoopbackKey, QSsl::Ec));
                server->setSslConfiguration(tls);
                Server_ = server;
            } else {
                Server_ = new QTcpServer(Thread_.Context());
            }
            Server_->listen(QHostAddress::LocalHost);
            Port_ = Server_->serverPort();
            QObject::connect(Server_, &QTcpServer::pendingConnectionAvailable, Server_, [this] {
                while (QTcpSocket* socket = Server_->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
        });
    }
    ~RawService()
    {
        Thread_.Run([this] { delete Server_; });
    }
    QString Base(const QString& scheme = "http", const QString& host = "127.0.0.1") const
    {
        return QString("%1://%2:%3").arg(scheme, host).arg(Port_);
    }
    int Requests() const { return Requests_; }

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray& data = Pending_[socket];
        data += socket->readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        const qsizetype at = data.toLower().indexOf("content-length:");
        if (end < 0 || at < 0 ||
            data.size() < end + 4 + data.mid(at + 15, end - at).split('\r').first().trimmed().toInt())
            return;
        ++Requests_;
        socket->write(Answer_);
        if (!Reset_) {
            socket->disconnectFromHost();
            return;
        }
        socket->waitForBytesWritten(1000);
        const linger hard{1, 0};
        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
    }

    QByteArray Answer_;
    bool Reset_;
    PeerThread Thread_;
    QTcpServer* Server_ = nullptr;
    quint16 Port_ = 0;
    QHash<QTcpSocket*, QByteArray> Pending_;
    std::atomic<int> Requests_ = 0;
};

// The loopback certificate in a file, as trusted certificates are given.
class TrustedFile {
public:
    TrustedFile()
    {
        File_.open();
        File_.write(LoopbackCertificate);
        File_.flush();
    }
    QString Path() const { return File_.fileName(); }

private:
    QTemporaryFile File_;
};

// `bytes` in gzip's form.
QByteArray Gzip(const QByteArray& bytes)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

TEST_F(Reply, AnAnswerIsTakenWholeOrRefusedAsTheConnectionEndsAndASecurePeerMustProveItsName)
{
    const QByteArray verified = Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>");
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
    const QByteArray whole = head + "Content-Length: " + QByteArray::number(verified.size()) + "\r\n\r\n" + verified;
    const QByteArray zipped = Gzip(verified);
    const TrustedFile trusted;
    const auto moved = [](const QByteArray& to) {
        return "HTTP/1.1 301 Moved Permanently\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
    };
    const char* const advice = ": ให้แก้ที่อยู่ของบริการเว็บในการตั้งค่าเป็นที่อยู่ใหม่นี้";
    const char* const elsewhere = "แล้ว ซึ่งไม่ใช่เครื่องเดิมผ่าน https จึงไม่ได้ส่งข้อมูลไปที่นั่น";
    // The service answered, and its answer broke off: said in Thai, not in curl's words.
    const char* const brokenOff = " เริ่มตอบแล้ว แต่การเชื่อมต่อปิดลงก่อนคำตอบจะครบ จึงไม่ได้อ่านคำตอบนี้: "
                                  "ลองอีกครั้ง หากยังเป็นอยู่ให้แจ้งผู้ดูแลเครื่องแม่ข่าย";
    const char* const badTrailer = " มีส่วนท้ายหลังข้อมูลที่ไม่ใช่รูปแบบของ HTTP จึงไม่อ่านคำตอบนี้";
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(verified.size(), 16) +
                               "\r\n" + verified + "\r\n";

    // The answer, whether over TLS, whether the certificate is trusted, the host named, and the error (none: the
    // user verifies).
    const struct {
        const char* Name;
        QByteArray Answer;
        bool Secure, Trusted;
        QString Host;
        std::optional<Kind> Error;
        std::string Message;
        bool Reset = false;
    } cases[] = {
        {"a length", whole, false, false, "127.0.0.1", {}, ""},
        {"a body that runs to the close", head + "\r\n" + verified, false, false, "127.0.0.1", {}, ""},
        {"a body in gzip",
         head + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(zipped.size()) + "\r\n\r\n" + zipped,
         false,
         false,
         "127.0.0.1",
         {},
         ""},
        {"a body that says gzip and is not",
         head + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(verified.size()) + "\r\n\r\n" +
             verified,
         false, false, "127.0.0.1", Kind::Reply, "ถูกบีบอัดไว้แบบที่คลายออกไม่ได้"},
        {"closed before the length",
         head + "Content-Length: " + QByteArray::number(verified.size() + 100) + "\r\n\r\n" + verified, false, false,
         "127.0.0.1", Kind::Transport, brokenOff},
        {"closed inside a chunk", head + "Transfer-Encoding: chunked\r\n\r\n400\r\n" + verified, false, false,
         "127.0.0.1", Kind::Transport, brokenOff},
        {"closed after the last chunk", chunked + "0\r\n", false, false, "127.0.0.1", Kind::Transport, brokenOff},
        {"closed in the head", "HTTP/1.1 200 OK\r\nContent-", false, false, "127.0.0.1", Kind::Transport, brokenOff},
        {"closed without a word", "", false, false, "127.0.0.1", Kind::Transport,
         " รับการเชื่อมต่อแล้วปิดลงโดยไม่ตอบเลย: ตรวจว่าเครื่องแม่ข่ายของต้นสังกัดเปิดให้บริการอยู่"},
        {"reset in the body", head + "Content-Length: 500\r\n\r\n" + verified.left(40), false, false, "127.0.0.1",
         Kind::Transport, " เริ่มตอบแล้ว แต่การเชื่อมต่อขาดก่อนคำตอบจะครบ จึงไม่ได้อ่านคำตอบนี้", true},
        {"reset before a word", "", false, false, "127.0.0.1", Kind::Transport,
         " ขาดก่อนได้คำตอบ: ตรวจการเชื่อมต่อเครือข่าย แล้วลองอีกครั้ง", true},
        {"a trailer that reads as a status line", chunked + "0\r\nHTTP/1.1 200 OK\r\n\r\n", false, false, "127.0.0.1",
         Kind::Reply, badTrailer},
        {"a trailer that is no name and value", chunked + "0\r\nX-Trailer\r\n\r\n", false, false, "127.0.0.1",
         Kind::Reply, badTrailer},
        {"a status line that is none", "HTTP/1.1 abc\r\n\r\n" + verified, false, false, "127.0.0.1", Kind::Reply,
         "ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้"},
        {"interim answers before the answer",
         QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(10000) + whole,
         false,
         false,
         "127.0.0.1",
         {},
         ""},
        {"a header without end", head + "X-Pad: " + QByteArray(1 << 20, 'x') + "\r\n\r\n" + verified, false, false,
         "127.0.0.1", Kind::Reply, "ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้"},
        {"a chunk size beyond any number",
         head + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n" + verified, false, false, "127.0.0.1",
         Kind::Reply, "ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้"},
        {"a length below nothing", head + "Content-Length: -5\r\n\r\n" + verified, false, false, "127.0.0.1",
         Kind::Reply, "ไม่ใช่คำตอบแบบ HTTP ที่อ่านได้"},
        {"two lengths", head + "Content-Length: 2000\r\nContent-Length: 40\r\n\r\n" + verified, false, false,
         "127.0.0.1", Kind::Reply, "อ่านไม่ได้: คำตอบจบลงก่อนครบ (บรรทัด 2)"},
        {"moved elsewhere: the login is sent nowhere else", moved("http://elsewhere.example/soap"), false, false,
         "127.0.0.1", Kind::Http, std::string("ย้ายไปที่ http://elsewhere.example/soap ") + elsewhere},
        {"moved to another machine over https", moved("https://elsewhere.example/soap"), false, false, "127.0.0.1",
         Kind::Http, std::string("ย้ายไปที่ https://elsewhere.example/soap ") + elsewhere},
        {"moved to a file", moved("file:///etc/passwd"), false, false, "127.0.0.1", Kind::Http,
         std::string("ย้ายไปที่ file:///etc/passwd ") + elsewhere},
        {"moved to the same machine over https", moved("https://127.0.0.1/soap/IVerifyUser"), false, false, "127.0.0.1",
         Kind::Http, std::string("ย้ายไปที่ https://127.0.0.1/soap/IVerifyUser แล้ว") + advice},
        {"moved on the same machine by a path alone", moved("/v2/soap"), true, true, "127.0.0.1", Kind::Http,
         std::string("/v2/soap แล้ว") + advice},
        {"a trusted certificate", whole, true, true, "127.0.0.1", {}, ""},
        {"a certificate that no authority signed", whole, true, false, "127.0.0.1", Kind::Transport,
         "ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้"},
        {"a trusted certificate of another name", whole, true, true, "localhost", Kind::Transport,
         "ไม่ได้ เพราะเครื่องแม่ข่ายพิสูจน์ไม่ได้ว่าเป็นเครื่องที่ชื่อนี้"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        RawService service(each.Answer, each.Secure, each.Reset);
        const QString endpoint = service.Base(each.Secure ? "https" : "http", each.Host) + "/soap/IVerifyUser";
        const WebServiceError error =
            Failure(endpoint, {.TrustedCertificates = each.Trusted ? trusted.Path() : QString()});
        if (!each.Error) {
            EXPECT_EQ(error.Message(), "no error");
            continue;
        }
        EXPECT_EQ(error.Which(), *each.Error) << error.Message().toStdString();
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(each.Message));
        // A peer that could not prove its name never sees the login.
        if (each.Secure && each.Error == Kind::Transport) {
            EXPECT_EQ(service.Requests(), 0);
        }
    }
}

TEST_F(Reply, APeerThatSpeaksOnlyAnOldTlsGetsAdviceOnTheProtocolNotOnItsCertificate)
{
    // A server of TLS 1.0 alone, with the loopback certificate, and the old ciphers that such a server has.
    QTemporaryDir folder;
    const auto write = [&folder](const QString& name, const char* text) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    };
    const quint16 port = quint16(QUrl(CannedService::ClosedBase()).port());
    QProcess server;
    server.start("openssl", {"s_server", "-quiet", "-tls1", "-cipher", "DEFAULT:@SECLEVEL=0", "-www", "-accept",
                             QString::number(port), "-cert", write("cert.pem", LoopbackCertificate), "-key",
                             write("key.pem", LoopbackKey)});
    ASSERT_TRUE(server.waitForStarted()) << "no openssl: the test's packages are not installed";
    bool listening = false;
    for (int attempt = 0; attempt < 100 && !listening; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        listening = probe.waitForConnected(100);
        if (!listening)
            QTest::qWait(20);
    }
    ASSERT_TRUE(listening) << server.readAll().toStdString();

    // Whether its certificate is trusted or not, the protocol is what fails.
    const TrustedFile trusted;
    for (const QString& certificates : {QString(), trusted.Path()}) {
        SCOPED_TRACE(certificates.isEmpty() ? "the system's certificates" : "its certificate trusted");
        const WebServiceError error =
            Failure(QString("https://127.0.0.1:%1/soap/IVerifyUser").arg(port), {.TrustedCertificates = certificates});
        EXPECT_EQ(error.Which(), Kind::Transport);
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("ตกลงวิธีเข้ารหัสกับเครื่องแม่ข่ายไม่ได้"));
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("TLS 1.2 ขึ้นไป"));
        EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("ใบรับรอง")));
    }
    server.kill();
    server.waitForFinished();
}

// A proxy on loopback that forwards plain requests and tunnels by CONNECT, as a school's network has, asking for a
// login when given one. Its log names each request that it took.
class Proxy {
public:
    explicit Proxy(const QString& login = {})
    {
        const QString program = QStandardPaths::findExecutable("tinyproxy");
        if (program.isEmpty()) {
            ADD_FAILURE() << "no tinyproxy: the test's packages are not installed";
            return;
        }
        Port_ = quint16(QUrl(CannedService::ClosedBase()).port());
        QFile config(Folder_.filePath("proxy.conf"));
        config.open(QIODevice::WriteOnly);
        config.write(QString("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\nAllow 127.0.0.1\n"
                             "LogLevel Info\nLogFile \"%2\"\n")
                         .arg(Port_)
                         .arg(Folder_.filePath("log"))
                         .toUtf8());
        if (!login.isEmpty())
            config.write("BasicAuth " + login.toUtf8().replace(':', ' ') + "\n");
        config.close();
        Process_.start(program, {"-d", "-c", config.fileName()});
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, Port_);
            if (probe.waitForConnected(100))
                return;
            QTest::qWait(20);
        }
        ADD_FAILURE() << "the proxy did not start: " << Process_.readAll().toStdString();
    }
    ~Proxy()
    {
        Process_.kill();
        Process_.waitForFinished();
    }
    /// Its address, with `login` in it when given.
    QString Address(const QString& login = {}) const
    {
        return "http://" + (login.isEmpty() ? QString() : login + "@") + "127.0.0.1:" + QString::number(Port_);
    }
    /// The requests it took, one a line.
    QString Log() const
    {
        QFile log(Folder_.filePath("log"));
        log.open(QIODevice::ReadOnly);
        QStringList requests;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n'))
            if (line.contains("Request (file descriptor"))
                requests += line.section("): ", 1);
        return requests.join('\n');
    }

private:
    QTemporaryDir Folder_;
    QProcess Process_;
    quint16 Port_ = 0;
};

// Sets the proxy variables for a scope, and puts back what they were.
class ProxyVariables {
public:
    ProxyVariables(const QString& http, const QString& https, const QString& none)
    {
        for (const char* name : Names)
            Saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        for (const char* name : Names)
            qunsetenv(name);
        const auto set = [](const char* name, const QString& value) {
            if (!value.isEmpty())
                qputenv(name, value.toUtf8());
        };
        set("http_proxy", http);
        set("https_proxy", https);
        set("no_proxy", none);
    }
    ~ProxyVariables()
    {
        for (const auto& [name, set, value] : Saved_)
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
    }

private:
    static constexpr const char* Names[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                            "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    std::vector<std::tuple<const char*, bool, QByteArray>> Saved_;
};

TEST_F(Reply, ACallGoesThroughTheSystemsProxyWithItsLoginAndSaysInThaiWhenTheProxyWantsOne)
{
    Proxy open;
    Proxy guarded("somchai:proxy-secret");
    const QString closed = CannedService::ClosedBase();
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>")});
    const QByteArray verified = Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>");
    RawService secure("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                          QByteArray::number(verified.size()) + "\r\n\r\n" + verified,
                      true);
    const TrustedFile trusted;
    const QString plain = Addresses.VerifyUserSOAP;
    const QString overTls = secure.Base("https") + "/soap/IVerifyUser";
    const QString tunnel = "CONNECT 127.0.0.1:" + QString::number(QUrl(overTls).port());
    const QString forward = "POST " + plain;
    const std::string wantsLogin = "พร็อกซี " + guarded.Address().toStdString();

    // The variables, the endpoint, the proxy whose log shows the call (none: it went direct), the request it shows,
    // and the error's words (none: the user verifies).
    const struct {
        const char* Name;
        QString Http, Https, None, Endpoint;
        const Proxy* Through;
        QString Request;
        std::string Message;
    } cases[] = {
        {"a plain request forwarded", open.Address(), closed, "", plain, &open, forward, ""},
        {"the proxy's login sent as it asks", guarded.Address("somchai:proxy-secret"), "", "", plain, &guarded, forward,
         ""},
        {"no login for a proxy that wants one", guarded.Address(), "", "", plain, &guarded, forward, wantsLogin},
        {"a wrong login", guarded.Address("somchai:wrong"), "", "", plain, &guarded, forward, wantsLogin},
        {"https tunnelled through https_proxy alone", closed, open.Address(), "", overTls, &open, tunnel, ""},
        {"https through a proxy that wants a login", "", guarded.Address(), "", overTls, &guarded, tunnel, wantsLogin},
        {"a wrong login for the tunnel", "", guarded.Address("somchai:wrong"), "", overTls, &guarded, tunnel,
         wantsLogin},
        {"a host of no_proxy goes direct", open.Address(), open.Address(), "127.0.0.1", plain, nullptr, "", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        const QString openBefore = open.Log(), guardedBefore = guarded.Log();
        const ProxyVariables variables(each.Http, each.Https, each.None);
        const WebServiceError error = Failure(each.Endpoint, {.TrustedCertificates = trusted.Path()});
        if (!each.Message.empty()) {
            EXPECT_EQ(error.Which(), Kind::Transport);
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(each.Message));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("ต้องการชื่อผู้ใช้และรหัสผ่าน หรือไม่รับที่ให้ไว้"));
            EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("secret")));
            EXPECT_THAT(error.Message().toStdString(), Not(HasSubstr("wrong")));
        } else {
            EXPECT_EQ(error.Message(), "no error");
        }
        // The proxy of the case took the request; the other, or both when it went direct, saw nothing.
        for (const auto& [proxy, before] : {std::pair{&open, openBefore}, std::pair{&guarded, guardedBefore}}) {
            const QString seen = proxy->Log().mid(before.size());
            if (proxy == each.Through)
                EXPECT_THAT(seen.toStdString(), HasSubstr(each.Request.toStdString()));
            else
                EXPECT_EQ(seen, "");
        }
    }
    // What the proxy forwarded reached the service, and its login stayed with the proxy.
    ASSERT_FALSE(Service.Requests().empty());
    EXPECT_FALSE(Service.Requests().front().Headers.contains("proxy-authorization"));
}

class PaintCounter : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

TEST_F(Reply, ACallGivesUpAtItsTimeOutAndTheWindowKeepsPaintingMeanwhile)
{
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start(20);
    const int before = window.Paints;

    // The answer would verify, had it come in time. The call goes from the windows' thread, as a screen's does.
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>"), 2s});
    std::optional<WebServiceError> failed;
    RunOffWindows([&] { failed = Failure(Addresses.VerifyUserSOAP, {.Timeout = 300ms}); });
    const WebServiceError late = *failed;
    EXPECT_EQ(late.Which(), Kind::Timeout);
    EXPECT_THAT(late.Message().toStdString(), HasSubstr("ไม่ตอบกลับภายใน 0.3 วินาที"));
    EXPECT_GE(window.Paints - before, 5);

    // Nothing moving for a second, long before the call's time: told apart by the time it took, not by curl's words.
    // (curl's speed is that of the last seconds, the request's bytes among them: the bound is set high.) curl
    // works its speed out once a second, so it gives up between one and two seconds in: the answer must not come
    // before.
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>"), 30s});
    const WebServiceError still =
        Failure(Addresses.VerifyUserSOAP, {.Timeout = 10s, .LowSpeedBytes = 100'000, .LowSpeedTime = 1s});
    EXPECT_EQ(still.Which(), Kind::Timeout);
    EXPECT_THAT(still.Message().toStdString(), HasSubstr("หยุดนิ่ง: รับส่งข้อมูลได้ไม่ถึง 100000 ไบต์ต่อวินาทีนาน 1 วินาที"));

    // Silent past the bound's time, given up at the call's whole time (the request's bytes keep curl's speed above
    // 16 bytes a second for longer than 3 seconds): no answer, not a slow one.
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>"), 10s});
    const WebServiceError silent = Failure(Addresses.VerifyUserSOAP, {.Timeout = 3s, .LowSpeedTime = 2s});
    EXPECT_EQ(silent.Which(), Kind::Timeout);
    EXPECT_THAT(silent.Message().toStdString(), HasSubstr("ไม่ตอบกลับภายใน 3 วินาที"));
}

TEST_F(Reply, AStopPressedFromAnotherThreadEndsTheCallAtOnceAndLaterCallsBeforeTheyStart)
{
    // A service that answers long after the stop and after the call's time: only the press can end the call
    // before its time-out. The call is told nothing of its wait, keeps no watch on its speed, and its connection's
    // time is its whole time (curl wakes the wait when the connection's time is up, even once connected), so that
    // nothing but the press wakes its wait on the connection before the time-out.
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>"), 30s});
    // Pressed once the service has had the request for half a second: the call sleeps on the connection by then,
    // and curl's short timers of the connection, within its first 200 ms, have run.
    PressedStop press([&] { return !Service.Requests().empty(); }, 500ms);
    CallStop& stop = press.Stop;
    const WebServiceError stopped =
        Failure(Addresses.VerifyUserSOAP, {.Timeout = 10s, .ConnectTimeout = 10s, .LowSpeedBytes = 0, .Stop = &stop});
    const qint64 took = press.SincePress();
    press.Join();
    EXPECT_EQ(Service.Requests().size(), 1u);
    EXPECT_EQ(stopped.Which(), Kind::Stopped) << stopped.Message().toStdString();
    EXPECT_THAT(stopped.Message().toStdString(), HasSubstr("หยุดติดต่อบริการเว็บที่ "));
    // The connection's wait is woken by the press, not looked at again after some while: far under the answer's
    // delay and the time-out, with room for a loaded machine.
    EXPECT_LT(took, 5000);
    const size_t asked = Service.Requests().size();
    EXPECT_EQ(Failure(Addresses.VerifyUserSOAP, {.Stop = &stop}).Which(), Kind::Stopped);
    EXPECT_EQ(Service.Requests().size(), asked);

    // Once reset, the stop lets calls go again.
    stop.Reset();
    Service.Reply({200, Envelope(VerifyNamespace, "<NS1:R><return>00</return></NS1:R>")});
    EXPECT_EQ(Failure(Addresses.VerifyUserSOAP, {.Stop = &stop}).Message(), "no error");
}

} // namespace
} // namespace pelorin
