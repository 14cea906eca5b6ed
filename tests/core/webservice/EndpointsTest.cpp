#include "core/webservice/Endpoints.h"
#include "support/Printers.h"
#include "support/service/CannedService.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

const QString VerifyNamespace = "urn:VerifyUser-IVerifyUser";

TEST(Endpoints, FollowTheBaseAtOnceWithThePathOfEachInterface)
{
    EXPECT_EQ(BuildEndpoints("http://school.example/ws"), (Endpoints{
                                                              "http://school.example/ws/wsdl/IVerifyUser",
                                                              "http://school.example/ws/soap/IVerifyUser",
                                                              "http://school.example/ws/wsdl/IGetPerson",
                                                              "http://school.example/ws/soap/IGetPerson",
                                                              "http://school.example/ws/wsdl/IPutPerson",
                                                              "http://school.example/ws/soap/IPutPerson",
                                                          }));
    // The base is taken as it stands.
    EXPECT_EQ(BuildEndpoints("http://school.example/").GetPersonSOAP, "http://school.example//soap/IGetPerson");
    EXPECT_EQ(BuildEndpoints("http://school.example  ").GetPersonSOAP, "http://school.example  /soap/IGetPerson");
}

TEST(Endpoints, ABaseTooLongForTheLongestEndpointLeavesTheServiceOff)
{
    const QString fits = "http://" + QString(175, 'a');
    ASSERT_EQ(fits.size(), 182);
    EXPECT_EQ(BuildEndpoints(fits).VerifyUserWSDL.size(), 199);
    EXPECT_EQ(BuildEndpoints(fits).PutPersonSOAP, fits + "/soap/IPutPerson");

    for (const QString& off : {fits + "a", QString()}) {
        SCOPED_TRACE(off.size());
        const Endpoints none = BuildEndpoints(off);
        EXPECT_TRUE(none.IsEmpty());
        EXPECT_EQ(none, Endpoints());
    }
}

TEST(VerifyAccount, OnlyAnAnswerBeginningWithTwoZerosVerifiesAndAnyOtherEndSaysWhy)
{
    const auto answer = [](const QString& result) {
        return Envelope(VerifyNamespace, "<NS1:VerifyUserResponse>" + result + "</NS1:VerifyUserResponse>");
    };
    const char* const unknown = "บริการเว็บไม่รู้จักผู้ใช้นี้ตอนเข้าสู่ระบบ: ตรวจสอบที่อยู่บริการเว็บและรหัสผ่าน";
    const char* const unreadable = "บริการเว็บตอบตอนเข้าสู่ระบบแต่อ่านคำตอบไม่ได้ (";
    // The answer, whether it verifies, and how the reason begins.
    const std::tuple<const char*, CannedService::Answer, bool, const char*> cases[] = {
        {"00 alone", {200, answer(R"(<return xsi:type="xsd:string">00</return>)")}, true, ""},
        {"00 and a text", {200, answer(R"(<return xsi:type="xsd:string">00 ยินดีต้อนรับ</return>)")}, true, ""},
        {"another status", {200, answer(R"(<return xsi:type="xsd:string">01 ไม่พบผู้ใช้</return>)")}, false, unknown},
        {"a zero and a letter", {200, answer("<return>0O</return>")}, false, unknown},
        {"one character", {200, answer("<return>0</return>")}, false, unknown},
        {"empty", {200, answer("<return/>")}, false, unknown},
        {"nil", {200, answer(R"(<return xsi:nil="true"/>)")}, false, unknown},
        {"a fault",
         {500, Envelope(VerifyNamespace, "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                                         "<faultstring>00 is not for you</faultstring></SOAP-ENV:Fault>")},
         false,
         unreadable},
        {"not XML", {200, "00"}, false, unreadable},
        {"too slow", {200, answer("<return>00</return>"), 2s}, false, "บริการเว็บที่ "},
    };
    CannedService service;
    const Endpoints endpoints = BuildEndpoints(service.Base());
    for (const auto& [name, reply, verified, problem] : cases) {
        SCOPED_TRACE(name);
        service.Reply(reply);
        const AccountCheck check = CheckAccount(endpoints, "somchai", "9f86d081", {.Timeout = 300ms});
        EXPECT_EQ(check.Verified, verified);
        EXPECT_THAT(check.Problem.toStdString(), testing::StartsWith(problem));
        EXPECT_EQ(check.Problem.isEmpty(), verified);
    }
    ASSERT_EQ(service.Requests().size(), std::size(cases));
    EXPECT_EQ(service.Requests().back().Path, "/soap/IVerifyUser");
}

TEST(VerifyAccount, AServiceThatCannotBeReachedOrIsNotConfiguredLeavesTheAccountUnverified)
{
    EXPECT_FALSE(VerifyAccount(BuildEndpoints(CannedService::ClosedBase()), "somchai", "9f86d081"));
    EXPECT_FALSE(VerifyAccount(BuildEndpoints("not an address"), "somchai", "9f86d081"));
    EXPECT_FALSE(VerifyAccount(Endpoints(), "somchai", "9f86d081"));
}

} // namespace
} // namespace pelorin
