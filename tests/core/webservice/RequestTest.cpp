/*
 * Calls the SOAP clients against a local canned service and checks the requests they post. Each
 * call needs its reply set first; the service then keeps the request, whose path, headers and body
 * are compared. Bodies go through XmlOutline, so a change of namespace prefix does not matter,
 * while a change of order, type or text does in the comparisons of whole outlines. The last test
 * turns the recorded request into the next reply, so writing and reading are checked against each
 * other.
 */
#include "XmlOutline.h"
#include "core/webservice/Endpoints.h"
#include "core/webservice/PersonService.h"
#include "support/Printers.h"
#include "support/service/CannedService.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::StartsWith;

// The type prefixes are part of the reply; the text 00 is what PutPerson hands back below.
const QString TextReturn = R"(<return xsi:type="xsd:string">00</return>)";

class Request : public testing::Test {
protected:
    /// The one request the service was sent, copied: Requests() gives a copy of its list.
    CannedService::Request Sent()
    {
        // A count other than one is recorded as a failure without ending the test, since a
        // function that returns a value cannot use ASSERT. With no request at all, an empty one is
        // returned, because back() on an empty list is undefined.
        const std::vector<CannedService::Request> requests = Service.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? CannedService::Request{} : requests.back();
    }

    CannedService Service;
    // Built from the service's base address, so Service must stay declared above it: members are
    // initialized in the order of declaration.
    const Endpoints Addresses = BuildEndpoints(Service.Base() + "/ws");
};

TEST_F(Request, IsAnEncodedCallPostedWithItsActionAndTheParametersInOrder)
{
    struct Case {
        const char* Operation;
        const char* Namespace;
        QString Endpoint;
        // Takes the endpoint as an argument, so the lambdas below need no capture.
        std::function<void(const QString&)> Call;
        QStringList Parameters;
    };
    const Case cases[] = {
        {"VerifyUser",
         "urn:VerifyUser-IVerifyUser",
         Addresses.VerifyUserSOAP,
         [](const QString& at) { VerifyUserClient(at).VerifyUser("สมชาย", "9f86d081"); },
         {"UserName xsi:type=xsd:string = สมชาย", "UserPassword xsi:type=xsd:string = 9f86d081"}},
        {"ChangePassword",
         "urn:VerifyUser-IVerifyUser",
         Addresses.VerifyUserSOAP,
         [](const QString& at) { VerifyUserClient(at).ChangePassword("somchai", "old", "new"); },
         {"UserName xsi:type=xsd:string = somchai", "OldPassword xsi:type=xsd:string = old",
          "NewPassword xsi:type=xsd:string = new"}},
        {"GetByID",
         "urn:GetPerson-IGetPerson",
         Addresses.GetPersonSOAP,
         [](const QString& at) { GetPersonClient(at).GetByID("somchai", "9f86d081", "1234567890121"); },
         {"UserName xsi:type=xsd:string = somchai", "UserPassword xsi:type=xsd:string = 9f86d081",
          "CitizenID xsi:type=xsd:string = 1234567890121"}},
        // Names go as typed, spaces and all; the markup characters are escaped, not lost.
        {"GetByName",
         "urn:GetPerson-IGetPerson",
         Addresses.GetPersonSOAP,
         [](const QString& at) { GetPersonClient(at).GetByName("somchai", "9f86d081", "สมหญิง ", "<ใจดี&>"); },
         {"UserName xsi:type=xsd:string = somchai", "UserPassword xsi:type=xsd:string = 9f86d081",
          "FirstName xsi:type=xsd:string = สมหญิง ", "LastName xsi:type=xsd:string = <ใจดี&>"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Operation);
        // Set before the call, as the client waits for its answer. The result is not looked at
        // here, so one text reply serves all four operations.
        Service.Reply({200, Envelope(test.Namespace, "<NS1:Response>" + TextReturn + "</NS1:Response>")});
        // The service lives through all the cases and its list grows: the first call takes it from
        // 0 to 1, the fourth from 3 to 4. Sent() expects exactly one request and so would fail
        // from the second case on.
        const size_t before = Service.Requests().size();
        test.Call(test.Endpoint);
        ASSERT_EQ(Service.Requests().size(), before + 1);
        const CannedService::Request sent = Service.Requests().back();

        EXPECT_EQ(sent.Method, "POST");
        // The request holds only its path, so scheme, host and port are put back before it is
        // compared with the endpoint.
        EXPECT_EQ("http://127.0.0.1:" + QString::number(QUrl(Service.Base()).port()) + sent.Path, test.Endpoint);
        // The quotes belong to the header's value: "urn:GetPerson-IGetPerson#GetByID", for
        // example.
        EXPECT_EQ(sent.Headers.value("soapaction"), QString("\"%1#%2\"").arg(test.Namespace, test.Operation));
        EXPECT_THAT(sent.Headers.value("content-type").toStdString(), StartsWith("text/xml"));

        // Leading spaces are the depth of the element: envelope 0, body 1, operation 2, parameters
        // 3.
        QStringList expected = {
            "env:Envelope",
            " env:Body env:encodingStyle=http://schemas.xmlsoap.org/soap/encoding/",
            QString("  {%1}%2").arg(test.Namespace, test.Operation),
        };
        for (const QString& parameter : test.Parameters)
            expected << "   " + parameter;
        // The whole list is compared, so an extra, missing or reordered parameter fails too.
        EXPECT_EQ(XmlOutline(sent.Body), expected);
    }
}

TEST_F(Request, CarriesAPersonAsATypedRecordWithItsPartsAndLists)
{
    PersonStruct person;
    person.PID = "1234567890121";
    person.Picture = QByteArray::fromHex("89504e47");
    // Address and Student are optional parts: emplace() creates one and gives a reference to it.
    // Teacher is left without a value on purpose.
    person.Address.emplace().ProvinceName = "เชียงใหม่";
    // Two entries, so that the array has to state its length as [2].
    person.Student.emplace().Transcript = {{.SubjectCode = "ท21101"}, {.SubjectCode = "ค21101"}};
    Service.Reply({200, Envelope("urn:PutPerson-IPutPerson",
                                 "<NS1:PutPersonResponse>" + TextReturn + "</NS1:PutPersonResponse>")});
    EXPECT_EQ(PutPersonClient(Addresses.PutPersonSOAP).PutPerson("somchai", "9f86d081", person), "00");

    EXPECT_EQ(Sent().Path, "/ws/soap/IPutPerson");
    EXPECT_EQ(Sent().Headers.value("soapaction"), "\"urn:PutPerson-IPutPerson#PutPerson\"");
    const QStringList outline = XmlOutline(Sent().Body);
    // The person's own elements, in the order of the record; the teacher part is absent, and so left out.
    QStringList children;
    // Exactly four spaces picks the fields of Person, which itself stands at depth 3; a fifth
    // space means a field of Address or Student. The section up to the first space is the bare
    // element name.
    for (const QString& line : outline)
        if (line.startsWith("    ") && !line.startsWith("     "))
            children << line.trimmed().section(' ', 0, 0);
    // Texts never set, such as SchoolCode, are still sent as elements; only an optional part
    // without a value is left out.
    EXPECT_THAT(children,
                ElementsAre("SchoolCode", "SchoolName", "SchoolProvinceName", "PersonTypeName", "PersonCode",
                            "PrefixName", "FirstName", "LastName", "GenderName", "BloodName", "PID", "BirthDate",
                            "NationName", "LineageName", "ReligionName", "Picture", "Address", "Student"));
    // The record types keep the GetPerson namespace even though the operation is PutPerson.
    const QString record = "{urn:@:GetPerson}";
    const QStringList lines = {
        "   UserName xsi:type=xsd:string = somchai",
        "   Person xsi:type=" + record + "TPersonStruct",
        "    PID xsi:type=xsd:string = 1234567890121",
        "    Picture xsi:type=xsd:base64Binary = iVBORw==",
        "    Address xsi:type=" + record + "TAddressStruct",
        "     ProvinceName xsi:type=xsd:string = เชียงใหม่",
        "    Student xsi:type=" + record + "TStudentStruct",
        "     Transcript xsi:type=enc:Array enc:arrayType=" + record + "TTranscriptStruct[2]",
        "      item xsi:type=" + record + "TTranscriptStruct",
        "       SubjectCode xsi:type=xsd:string = ค21101",
    };
    // Looks for these lines anywhere, in any order; the order of the person's fields was checked
    // above.
    EXPECT_THAT(outline, IsSupersetOf(lines));
}

// Every text of every record, each with a value of its own.
PersonStruct EveryField()
{
    int next = 0;
    // Walks the record's own table of text fields and writes through the member pointers, so a
    // field added to Texts() is covered without a change here. The counter is shared by all the
    // records: two Transcript entries never hold equal texts, and a swap between them shows. The
    // <, > and & survive only if they are escaped.
    const auto fill = [&next]<typename Record>(Record& record) {
        for (const TextField<Record>& field : Record::Texts())
            record.*field.Member = QString("%1 ค่า<%2>&").arg(field.Name).arg(++next);
    };
    PersonStruct person;
    fill(person);
    fill(person.Address.emplace());
    fill(person.Student.emplace());
    fill(person.Student->Transcript.emplace_back());
    fill(person.Student->Transcript.emplace_back());
    fill(person.Teacher.emplace());
    fill(person.Teacher->Graduates.emplace_back());
    fill(person.Teacher->Knowledges.emplace_back());
    fill(person.Teacher->Knowledges.emplace_back());
    // Every byte value, zero included, so the picture cannot pass through as plain text. The
    // counter is an int because a char cannot reach 256.
    for (int byte = 0; byte < 256; ++byte)
        person.Picture += char(byte);
    return person;
}

TEST_F(Request, APersonSentComesBackWholeWhenTheServiceEchoesIt)
{
    PersonStruct person = EveryField();
    // XML cannot carry a control character at all; it is dropped, and the rest of the text goes.
    person.Student->NickName = "ต้น\x01\x1f";
    Service.Reply({200, Envelope("urn:PutPerson-IPutPerson",
                                 "<NS1:PutPersonResponse>" + TextReturn + "</NS1:PutPersonResponse>")});
    PutPersonClient(Addresses.PutPersonSOAP).PutPerson("somchai", "9f86d081", person);
    // Stops here if nothing was sent, as back() below needs an entry.
    ASSERT_EQ(Service.Requests().size(), 1u);

    // The request's envelope, its Person renamed to the result, is a reply of GetByID.
    QByteArray echo = Service.Requests().back().Body;
    // The space after <Person keeps PersonCode and PersonTypeName from being renamed. Texts cannot
    // match either, since their < is escaped. UserName and UserPassword stay in front of the
    // result, and GetByID has to read past them.
    echo.replace("<Person ", "<return ").replace("</Person>", "</return>");
    Service.Reply({200, echo});
    // The arguments do not matter: the reply is already fixed.
    const std::optional<PersonStruct> back = GetPersonClient(Addresses.GetPersonSOAP).GetByID("a", "b", "c");
    // Changed only after the sending, to what should be left of the name once its two control
    // characters are dropped.
    person.Student->NickName = "ต้น";
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, person);
}

} // namespace
} // namespace pelorin
