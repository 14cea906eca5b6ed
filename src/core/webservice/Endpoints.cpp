#include "core/webservice/Endpoints.h"

#include "core/webservice/PersonService.h"

namespace pelorin {

Endpoints BuildEndpoints(const QString& baseAddress)
{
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

bool VerifyAccount(const Endpoints& endpoints, const QString& userLogin, const QString& userPassword,
                   SoapOptions options)
{
    if (endpoints.IsEmpty())
        return false;
    try {
        VerifyUserClient client(endpoints.VerifyUserSOAP, options);
        return IsAccepted(client.VerifyUser(userLogin, userPassword));
    } catch (const std::exception&) {
        // Start-up goes on without the service, and says nothing: the lookups and the upload stay off.
        return false;
    }
}

} // namespace pelorin
