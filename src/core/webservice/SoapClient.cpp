#include "core/webservice/SoapClient.h"

#include "core/webservice/ReplyLimits.h"
#include "core/webservice/WebServiceError.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace pelorin {

namespace {

using Kind = WebServiceError::Kind;

struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

QString Seconds(std::chrono::milliseconds timeout)
{
    return QString::number(double(timeout.count()) / 1000.0);
}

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

    QNetworkRequest http(Endpoint_);
    http.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=\"utf-8\"");
    http.setRawHeader("SOAPAction", '"' + request.Action().toUtf8() + '"');
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(Network_.post(http, request.Finish()));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A reply that says, or turns out, larger than any answer of ours is given up as soon as that is known.
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (received > MaxReplyBytes || total > MaxReplyBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    deadline.start(Options_.Timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (tooLarge || reply->bytesAvailable() > MaxReplyBytes) {
        reply->abort();
        throw WebServiceError(Kind::Reply, QString("คำตอบของบริการเว็บที่ %1 มีข้อมูลมากเกินกว่าข้อมูลบุคคลใดจะมีได้ "
                                                   "จึงไม่อ่านคำตอบนี้: ใหญ่เกิน %2 เมกะไบต์")
                                               .arg(where)
                                               .arg(MaxReplyBytes / (1024 * 1024)));
    }
    if (!reply->isFinished()) {
        reply->abort();
        throw WebServiceError(Kind::Timeout,
                              QString("บริการเว็บที่ %1 ไม่ตอบกลับภายใน %2 วินาที").arg(where, Seconds(Options_.Timeout)));
    }

    // Errors below the content range are the connection's: nothing came, or what came was cut off.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() ||
        (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied))
        throw WebServiceError(Kind::Transport, QString("ติดต่อบริการเว็บที่ %1 ไม่ได้: %2").arg(where, reply->errorString()));

    const QByteArray body = reply->readAll();
    const int code = status.toInt();
    if (code >= 200 && code <= 299)
        return SoapReply::Parse(body);
    // A fault comes with status 500, and its text says more than the status does.
    try {
        SoapReply::Parse(body);
    } catch (const WebServiceError& error) {
        if (error.Which() == Kind::Fault)
            throw;
    }
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    throw WebServiceError(Kind::Http,
                          QString("บริการเว็บที่ %1 ตอบกลับด้วยรหัส HTTP %2 %3").arg(where).arg(code).arg(reason).trimmed());
}

} // namespace pelorin
