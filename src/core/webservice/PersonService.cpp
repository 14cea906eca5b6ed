#include "core/webservice/PersonService.h"

#include "core/webservice/RecordXml.h"
#include "core/webservice/WebServiceError.h"

namespace pelorin {

namespace {

// Each interface lives in a namespace of its own; every call's SOAPAction is that namespace, "#" and the operation.
const QString VerifyUserNamespace = "urn:VerifyUser-IVerifyUser";
const QString GetPersonNamespace = "urn:GetPerson-IGetPerson";
const QString PutPersonNamespace = "urn:PutPerson-IPutPerson";

QString TextResult(const SoapReply& reply)
{
    const XmlNode& result = reply.Result();
    if (!result.Children.empty())
        throw WebServiceError(WebServiceError::Kind::Reply, "คำตอบของบริการเว็บอ่านไม่ได้: ผลลัพธ์ไม่ใช่ข้อความ");
    return result.Nil ? QString() : result.Text;
}

} // namespace

VerifyUserClient::VerifyUserClient(const QString& endpoint, SoapOptions options) : Client_(endpoint, options) {}

QString VerifyUserClient::VerifyUser(const QString& userName, const QString& userPassword)
{
    SoapRequest request(VerifyUserNamespace, "VerifyUser");
    request.Text("UserName", userName);
    request.Text("UserPassword", userPassword);
    return TextResult(Client_.Call(request));
}

QString VerifyUserClient::ChangePassword(const QString& userName, const QString& oldPassword,
                                         const QString& newPassword)
{
    SoapRequest request(VerifyUserNamespace, "ChangePassword");
    request.Text("UserName", userName);
    request.Text("OldPassword", oldPassword);
    request.Text("NewPassword", newPassword);
    return TextResult(Client_.Call(request));
}

GetPersonClient::GetPersonClient(const QString& endpoint, SoapOptions options) : Client_(endpoint, options) {}

std::optional<PersonStruct> GetPersonClient::GetByID(const QString& userName, const QString& userPassword,
                                                     const QString& citizenId)
{
    SoapRequest request(GetPersonNamespace, "GetByID");
    request.Text("UserName", userName);
    request.Text("UserPassword", userPassword);
    request.Text("CitizenID", citizenId);
    const SoapReply reply = Client_.Call(request);
    return ReadPerson(reply, reply.Result());
}

std::vector<PersonStruct> GetPersonClient::GetByName(const QString& userName, const QString& userPassword,
                                                     const QString& firstName, const QString& lastName)
{
    SoapRequest request(GetPersonNamespace, "GetByName");
    request.Text("UserName", userName);
    request.Text("UserPassword", userPassword);
    request.Text("FirstName", firstName);
    request.Text("LastName", lastName);
    const SoapReply reply = Client_.Call(request);
    return ReadPersons(reply, reply.Result());
}

PutPersonClient::PutPersonClient(const QString& endpoint, SoapOptions options) : Client_(endpoint, options) {}

QString PutPersonClient::PutPerson(const QString& userName, const QString& userPassword, const PersonStruct& person)
{
    SoapRequest request(PutPersonNamespace, "PutPerson", RecordPrefixes());
    request.Text("UserName", userName);
    request.Text("UserPassword", userPassword);
    WritePerson(request, "Person", person);
    return TextResult(Client_.Call(request));
}

} // namespace pelorin
