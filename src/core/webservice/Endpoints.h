#pragma once

#include "core/webservice/SoapOptions.h"

#include <QString>

namespace pelorin {

/// The addresses of the person web service, built once at start-up from the configured base address. The WSDL
/// documents are never read; their addresses are kept beside the SOAP ones all the same.
struct Endpoints {
    QString VerifyUserWSDL, VerifyUserSOAP;
    QString GetPersonWSDL, GetPersonSOAP;
    QString PutPersonWSDL, PutPersonSOAP;

    bool IsEmpty() const { return VerifyUserSOAP.isEmpty(); }
    bool operator==(const Endpoints&) const = default;
};

/// The stored form holds an endpoint in at most this many characters.
inline constexpr int MaxEndpointLength = 199;
/// The longest path is "/wsdl/IVerifyUser", so a base of up to 182 characters fits all six endpoints.
inline constexpr int MaxBaseLength = MaxEndpointLength - 17;

/// The base followed at once by "/wsdl/" or "/soap/" and the interface, the base taken as it stands (a slash at its
/// end doubles, spaces stay). An empty base, or one too long for every endpoint to fit, gives none: the service
/// counts as off.
Endpoints BuildEndpoints(const QString& baseAddress);

/// What the service said of an account.
struct AccountCheck {
    /// True only when VerifyUser answered a text that begins with "00".
    bool Verified = false;
    /// Whether the service answered at all, though not with a verdict that we take.
    bool Answered = false;
    /// Why the account is not verified, in the registrar's words; empty when it is, or when there is no service.
    QString Problem;
};

/// Asks the service whether it knows the account. Every failure (no endpoints, no network, a fault, an unreadable
/// answer) leaves the account unknown, with its reason: the program then runs without the service. `asked` says in
/// the reason when the question was put ("ตอนเข้าสู่ระบบ เมื่อ 09:15 น.").
AccountCheck CheckAccount(const Endpoints& endpoints, const QString& userLogin, const QString& userPassword,
                          SoapOptions options = {}, const QString& asked = "ตอนเข้าสู่ระบบ");
inline bool VerifyAccount(const Endpoints& endpoints, const QString& userLogin, const QString& userPassword,
                          SoapOptions options = {})
{
    return CheckAccount(endpoints, userLogin, userPassword, std::move(options)).Verified;
}

} // namespace pelorin
