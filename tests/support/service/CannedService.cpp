/*
 * Plays a small HTTP service: it gathers each request from its socket, records it, picks a canned
 * answer and sends that after the chosen delay. The server, its sockets and `Pending_` are used on
 * the peer thread alone, while settings and records shared with the test's thread are guarded by
 * `Lock_`. Settings take effect for requests that are read after the change.
 */
#include "support/service/CannedService.h"

#include <QTcpSocket>
#include <QTimer>

namespace pelorin {

CannedService::CannedService()
{
    // `Run` blocks until the work is done, so `Port_` is set before the constructor returns and
    // `Base` can read it without the lock.
    Thread_.Run([this] {
        Server_ = new QTcpServer(Thread_.Context());
        Server_->listen(QHostAddress::LocalHost);
        Port_ = Server_->serverPort();
        QObject::connect(Server_, &QTcpServer::newConnection, Server_, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = Server_->nextPendingConnection()) {
                {
                    const QMutexLocker lock(&Lock_);
                    ++Connections_;
                }
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    Pending_.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    });
}

CannedService::~CannedService()
{
    // The server's connections are its children.
    Thread_.Run([this] { delete Server_; });
}

void CannedService::Reply(Answer answer)
{
    const QMutexLocker lock(&Lock_);
    Answer_ = std::move(answer);
}

void CannedService::ReplyTo(const QByteArray& operation, Answer answer)
{
    const QMutexLocker lock(&Lock_);
    ByOperation_.insert(operation, std::move(answer));
}

void CannedService::CloseAfter(int requests)
{
    // The count runs from the service's construction, not from this call, and is compared for
    // equality: a number that has already been passed has no effect.
    const QMutexLocker lock(&Lock_);
    CloseAfter_ = requests;
}

void CannedService::KeepOpen()
{
    const QMutexLocker lock(&Lock_);
    KeepOpen_ = true;
}

int CannedService::Connections() const
{
    const QMutexLocker lock(&Lock_);
    return Connections_;
}

std::vector<CannedService::Request> CannedService::Requests() const
{
    const QMutexLocker lock(&Lock_);
    return Requests_;
}

QString CannedService::Base() const
{
    return QString("http://127.0.0.1:%1").arg(Port_);
}

QString CannedService::ClosedBase()
{
    // Port 0, the default, lets the system choose a free port; closing the probe leaves its number
    // with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString("http://127.0.0.1:%1").arg(port);
}

void CannedService::Read(QTcpSocket* socket)
{
    // A request may arrive in pieces, so the bytes gather here per socket, and each early return
    // below waits for the next `readyRead`.
    QByteArray& data = Pending_[socket];
    data += socket->readAll();
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    // "POST /soap HTTP/1.1" gives the method POST and the path /soap; `value` yields an empty
    // array where a part is absent.
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    request.Method = start.value(0);
    request.Path = start.value(1);
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        request.Headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // Without a Content-Length the conversion gives 0, and the request counts as complete at the
    // end of its headers.
    const qsizetype length = request.Headers.value("content-length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with the headers ending at 100 and a length of 20, 124
    // bytes must be there.
    if (data.size() < headerEnd + 4 + length)
        return;
    request.Body = data.mid(headerEnd + 4, length);
    // Ends the life of what `data` refers to, so the body is copied out first and `data` must not
    // be used below.
    Pending_.remove(socket);

    const QMutexLocker lock(&Lock_);
    Requests_.push_back(request);
    // This stops new connections only; the socket already accepted still gets its answer.
    if (int(Requests_.size()) == CloseAfter_)
        Server_->close();
    Answer answer = Answer_;
    // A hash has no fixed order, so when a body contains several keys, which one wins is
    // undefined. Keys should not be parts of one another.
    for (auto each = ByOperation_.cbegin(); each != ByOperation_.cend(); ++each)
        if (request.Body.contains(each.key()))
            answer = each.value();
    // With the socket as context, the answer is dropped if the socket is deleted during the delay.
    // The captured copies let it run without the lock and unaffected by later settings.
    QTimer::singleShot(answer.Delay, socket, [socket, answer, keep = KeepOpen_] {
        const QByteArray reason =
            !answer.Reason.isEmpty() ? answer.Reason : QByteArray(answer.Status == 200 ? "OK" : "Failed");
        socket->write("HTTP/1.1 " + QByteArray::number(answer.Status) + " " + reason +
                      QString("\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: %1\r\n%2\r\n")
                          .arg(answer.Body.size())
                          .arg(keep ? "" : "Connection: close\r\n")
                          .toLatin1() +
                      answer.Body);
        // Qt sends what is still waiting to be written before it closes the connection.
        if (!keep)
            socket->disconnectFromHost();
    });
}

QByteArray Envelope(const QString& operationNamespace, const QString& content)
{
    // `content` goes in as markup, so its text must already be escaped. Both arguments are
    // replaced in one pass, so a "%1" inside `content` stays as it is.
    return QString(R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:NS1="%1" xmlns:NS2="urn:@:GetPerson">
<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">%2</SOAP-ENV:Body>
</SOAP-ENV:Envelope>)")
        .arg(operationNamespace, content)
        .toUtf8();
}

} // namespace pelorin
