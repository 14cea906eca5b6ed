#pragma once

#include "core/webservice/Records.h"
#include "core/webservice/SoapClient.h"

// The clients of the three interfaces of the person web service. Each call carries the signed-in user's login and
// password digest as its first two parameters: the service checks them on every call. Every call throws
// WebServiceError; a client may make any number of calls, one after the other.

namespace pelorin {

/// The interface names, as they end the endpoints and name the namespaces.
inline constexpr const char* VerifyUserInterface = "IVerifyUser";
inline constexpr const char* GetPersonInterface = "IGetPerson";
inline constexpr const char* PutPersonInterface = "IPutPerson";

/// A reply text that begins with this accepts.
inline constexpr const char* Accepted = "00";
inline bool IsAccepted(const QString& reply)
{
    return reply.startsWith(QLatin1String(Accepted));
}

class VerifyUserClient {
public:
    explicit VerifyUserClient(const QString& endpoint, SoapOptions options = {});

    /// A status text; IsAccepted tells whether the service knows the account.
    QString VerifyUser(const QString& userName, const QString& userPassword);
    QString ChangePassword(const QString& userName, const QString& oldPassword, const QString& newPassword);

private:
    SoapClient Client_;
};

class GetPersonClient {
public:
    explicit GetPersonClient(const QString& endpoint, SoapOptions options = {});

    /// Nothing when the service sends no record; a record with an empty PID also means that none was found.
    std::optional<PersonStruct> GetByID(const QString& userName, const QString& userPassword, const QString& citizenId);
    /// The matches in the service's order; none is a valid answer.
    std::vector<PersonStruct> GetByName(const QString& userName, const QString& userPassword, const QString& firstName,
                                        const QString& lastName);

private:
    SoapClient Client_;
};

class PutPersonClient {
public:
    explicit PutPersonClient(const QString& endpoint, SoapOptions options = {});

    /// A status text; IsAccepted tells whether the service took the record, and the rest is its reason.
    QString PutPerson(const QString& userName, const QString& userPassword, const PersonStruct& person);

private:
    SoapClient Client_;
};

} // namespace pelorin
