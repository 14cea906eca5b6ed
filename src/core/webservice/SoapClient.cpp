#include "core/webservice/SoapClient.h"

#include "core/webservice/ReplyLimits.h"
#include "core/webservice/WebServiceError.h"

#include <QRegularExpression>

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;

} // namespace

SoapClient::SoapClient(const QString& endpoint, SoapOptions options)
    : Endpoint_(endpoint, QUrl::StrictMode), Typed_(endpoint.trimmed()), Http_(std::move(options))
{
    // An address that holds a login shows without it, even one that does not parse.
    const qsizetype scheme = Typed_.indexOf("://");
    const qsizetype host = scheme < 0 ? 0 : scheme + 3;
    const qsizetype login = Typed_.lastIndexOf('@', Typed_.indexOf('/', host));
    if (login >= host)
        Typed_.remove(host, login - host + 1);
}

SoapReply SoapClient::Call(SoapRequest& request)
{
    // The service is named by the address of the settings: the interface that the call goes to is no word of the
    // registrar's.
    static const QRegularExpression call("/soap/I[A-Za-z]+$");
    const QString where = Endpoint_.toDisplayString(QUrl::RemoveUserInfo).remove(call);
    if (Endpoint_.isEmpty())
        throw WebServiceError(Kind::Address, "ยังไม่ได้กำหนดที่อยู่ของบริการเว็บ");
    if (!Endpoint_.isValid() || Endpoint_.host().isEmpty() ||
        (Endpoint_.scheme() != "http" && Endpoint_.scheme() != "https"))
        throw WebServiceError(Kind::Address,
                              QString("ที่อยู่ของบริการเว็บ \"%1\" ใช้ไม่ได้: ตรวจที่อยู่ในการตั้งค่า ซึ่งต้องขึ้นต้นด้วย http:// หรือ "
                                      "https:// ตามด้วยชื่อเครื่องแม่ข่าย")
                                  .arg(Typed_));

    const HttpAnswer answer = Http_.Post(
        Endpoint_,
        {{"Content-Type", "text/xml; charset=\"utf-8\""}, {"SOAPAction", '"' + request.Action().toUtf8() + '"'}},
        request.Finish(), MaxReplyBytes, where);
    const QByteArray& body = answer.Body;
    const int code = answer.Status;
    if (code >= 200 && code <= 299)
        return SoapReply::Parse(body);
    // A fault comes with status 500, and its text says more than the status does.
    try {
        SoapReply::Parse(body);
    } catch (const WebServiceError& error) {
        if (error.Which() == Kind::Fault)
            throw;
    }
    if (code >= 300 && code <= 399 && !answer.Location.isEmpty()) {
        const QUrl target(answer.Location);
        const QString moved = QString("บริการเว็บที่ %1 ตอบกลับด้วยรหัส HTTP %2 ว่าย้ายไปที่ %3 แล้ว")
                                  .arg(where)
                                  .arg(code)
                                  .arg(target.toDisplayString(QUrl::RemoveUserInfo));
        // The same machine, now over https, is the service moved to a safer address; anywhere else is for the
        // school's office to confirm before the login goes there.
        if (target.scheme() == "https" && target.host().compare(Endpoint_.host(), Qt::CaseInsensitive) == 0)
            throw WebServiceError(Kind::Http, moved + ": ให้แก้ที่อยู่ของบริการเว็บในการตั้งค่าเป็นที่อยู่ใหม่นี้");
        throw WebServiceError(Kind::Http, moved + " ซึ่งไม่ใช่เครื่องเดิมผ่าน https จึงไม่ได้ส่งข้อมูลไปที่นั่น: "
                                                  "สอบถามต้นสังกัดว่าที่อยู่ของบริการเว็บที่ถูกต้องคืออะไร");
    }
    throw WebServiceError(
        Kind::Http, QString("บริการเว็บที่ %1 ตอบกลับด้วยรหัส HTTP %2 %3").arg(where).arg(code).arg(answer.Reason).trimmed() +
                        ": ตรวจที่อยู่ของบริการเว็บในการตั้งค่า หรือแจ้งผู้ดูแลเครื่องแม่ข่าย");
}

} // namespace pelorin
