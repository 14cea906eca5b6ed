#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <chrono>
#include <vector>

namespace pelorin {

/// An HTTP server on loopback that answers every request, or every call of an operation, with one canned answer and
/// keeps what it was sent.
class CannedService : public QObject {
public:
    struct Answer {
        int Status = 200;
        QByteArray Body;
        /// How long it waits before it answers.
        std::chrono::milliseconds Delay{0};
        /// The words of its status line, as bytes; OK or Failed when empty.
        QByteArray Reason;
    };

    struct Request {
        QByteArray Method;
        QByteArray Path;
        /// Names in lower case.
        QHash<QByteArray, QByteArray> Headers;
        QByteArray Body;
    };

    CannedService();

    void Reply(Answer answer) { Answer_ = std::move(answer); }
    /// Answers the calls of one operation, those whose body names it, in place of the common answer.
    void ReplyTo(const QByteArray& operation, Answer answer) { ByOperation_.insert(operation, std::move(answer)); }
    /// Stops listening once it has answered this many requests, as a service that goes down: later calls find
    /// nothing at the address.
    void CloseAfter(int requests) { CloseAfter_ = requests; }
    /// Keeps each connection open after its answer, as a service that lets a client send on it again.
    void KeepOpen() { KeepOpen_ = true; }
    /// The connections that clients opened to it.
    int Connections() const { return Connections_; }
    /// "http://127.0.0.1:PORT", with no slash at the end.
    QString Base() const;
    const std::vector<Request>& Requests() const { return Requests_; }

    /// A base address on which nothing listens.
    static QString ClosedBase();

private:
    void Read(class QTcpSocket* socket);

    QTcpServer Server_;
    Answer Answer_;
    QHash<QByteArray, Answer> ByOperation_;
    std::vector<Request> Requests_;
    QHash<QTcpSocket*, QByteArray> Pending_;
    int CloseAfter_ = -1;
    bool KeepOpen_ = false;
    int Connections_ = 0;
};

/// A reply envelope around `content`, which may use the prefixes SOAP-ENV, SOAP-ENC, xsd, xsi, NS1 (the
/// operation's namespace, given) and NS2 (the records').
QByteArray Envelope(const QString& operationNamespace, const QString& content);

} // namespace pelorin
