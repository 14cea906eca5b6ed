#include "core/webservice/SoapClient.h"

#include "core/webservice/HttpPost.h"
#include "core/webservice/ReplyLimits.h"
#include "core/webservice/WebServiceError.h"

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;

} // namespace

SoapClient::SoapClient(const QString& endpoint, SoapOptions options)
    : Endpoint_(endpoint, QUrl::StrictMode), Options_(options)
{
}

SoapReply SoapClient::Call(SoapRequest& request)
{
    // An address that holds a login shows without it.
    const QString where = Endpoint_.toDisplayString(QUrl::RemoveUserInfo);
    if (Endpoint_.isEmpty())
        throw WebServiceError(Kind::Address, "ยังไม่ได้กำหนดที่อยู่ของบริการเว็บ");
    if (!Endpoint_.isValid() || Endpoint_.host().isEmpty() ||
        (Endpoint_.scheme() != "http" && Endpoint_.scheme() != "https"))
        throw WebServiceError(Kind::Address, "ที่อยู่ของบริการเว็บใช้ไม่ได้: " + where);

    const HttpAnswer answer = HttpPost(
        Endpoint_,
        {{"Content-Type", "text/xml; charset=\"utf-8\""}, {"SOAPAction", '"' + request.Action().toUtf8() + '"'}},
        request.Finish(), MaxReplyBytes, Options_.Timeout, where);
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
    if (code >= 300 && code <= 399 && !answer.Location.isEmpty())
        throw WebServiceError(Kind::Http, QString("บริการเว็บที่ %1 ตอบกลับด้วยรหัส HTTP %2 ว่าย้ายไปที่ %3 แล้ว: "
                                                  "ให้แก้ที่อยู่ของบริการเว็บในการตั้งค่าเป็นที่อยู่ใหม่นี้")
                                              .arg(where)
                                              .arg(code)
                                              .arg(QUrl(answer.Location).toDisplayString(QUrl::RemoveUserInfo)));
    throw WebServiceError(
        Kind::Http, QString("บริการเว็บที่ %1 ตอบกลับด้วยรหัส HTTP %2 %3").arg(where).arg(code).arg(answer.Reason).trimmed());
}

} // namespace pelorin
