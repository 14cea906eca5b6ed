/*
 * Turns one configured base address into the six service addresses, and asks the service whether
 * it knows an account. CheckAccount takes the set that BuildEndpoints made and calls only its
 * VerifyUser SOAP address. What goes wrong in that call comes back as text in Problem, not as an
 * exception.
 */
#include "core/webservice/Endpoints.h"

#include "core/webservice/PersonService.h"
#include "core/webservice/WebServiceError.h"

namespace pelorin {

Endpoints BuildEndpoints(const QString& baseAddress)
{
    // The set is refused whole, so IsEmpty can judge all six addresses by VerifyUserSOAP alone.
    if (baseAddress.isEmpty() || baseAddress.size() > MaxBaseLength)
        return {};
    const auto path = [&](const char* kind, const char* interfaceName) {
        return baseAddress + "/" + kind + "/" + interfaceName;
    };
    return {
        .VerifyUserWSDL = path("wsdl", VerifyUserInterface),
        .VerifyUserSOAP = path("soap", VerifyUserInterface),
        .GetPersonWSDL = path("wsdl", GetPersonInterface),
        .GetPersonSOAP = path("soap", GetPersonInterface),
        .PutPersonWSDL = path("wsdl", PutPersonInterface),
        .PutPersonSOAP = path("soap", PutPersonInterface),
    };
}

AccountCheck CheckAccount(const Endpoints& endpoints, const QString& userLogin, const QString& userPassword,
                          SoapOptions options, const QString& asked)
{
    // Problem stays empty here, which tells a service that is off from one that failed.
    if (endpoints.IsEmpty())
        return {};
    try {
        // Built inside the try, so that a throw from its constructor becomes a Problem too.
        VerifyUserClient client(endpoints.VerifyUserSOAP, std::move(options));
        const QString reply = client.VerifyUser(userLogin, userPassword);
        if (IsAccepted(reply))
            return {.Verified = true, .Answered = true};
        // Both values go in with one arg call, so a "%1" inside the reply is not filled again.
        return {.Answered = true,
                .Problem = QString("บริการเว็บไม่รู้จักผู้ใช้นี้%1: ตรวจสอบที่อยู่บริการเว็บและรหัสผ่าน แล้วเข้าสู่ระบบใหม่ (%2)")
                               .arg(asked, reply.isEmpty() ? "ตอบเป็นข้อความว่าง" : reply)};
    } catch (const WebServiceError& error) {
        if (error.Which() == WebServiceError::Kind::Address)
            return {.Problem = "บริการเว็บไม่ตอบ" + asked + ": " + error.Message()};
        const bool silent =
            error.Which() == WebServiceError::Kind::Transport || error.Which() == WebServiceError::Kind::Timeout;
        // What happened, without the call's own advice: what to do is said once, with the screen's button.
        if (silent)
            return {.Problem = error.Message().section(": ", 0, 0) + " " + asked.trimmed() +
                               ": ตรวจการเชื่อมต่อเครือข่าย แล้วถามบริการเว็บอีกครั้ง"};
        return {.Answered = true, .Problem = "บริการเว็บตอบ" + asked + "แต่อ่านคำตอบไม่ได้ (" + error.Message() + ")"};
    } catch (const std::exception& error) {
        return {.Problem = "ตรวจผู้ใช้กับบริการเว็บ" + asked + "ไม่ได้: " + QString::fromUtf8(error.what())};
    }
}

} // namespace pelorin
