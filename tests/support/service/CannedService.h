#pragma once

#include "support/service/PeerThread.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <chrono>
#include <vector>

namespace pelorin {

/// An HTTP server on loopback, on a thread of its own, that answers every request, or every call of an operation,
/// with one canned answer and keeps what it was sent. Its settings may change between calls, from the test's thread.
class CannedService {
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
    ~CannedService();
    CannedService(const CannedService&) = delete;
    CannedService& operator=(const CannedService&) = delete;

    void Reply(Answer answer);
    /// Answers the calls of one operation, those whose body names it, in place of the common answer.
    void ReplyTo(const QByteArray& operation, Answer answer);
    /// Stops listening once it has answered this many requests, as a service that goes down: later calls find
    /// nothing at the address.
    void CloseAfter(int requests);
    /// Keeps each connection open after its answer, as a service that lets a client send on it again.
    void KeepOpen();
    /// The connections that clients opened to it.
    int Connections() const;
    /// "http://127.0.0.1:PORT", with no slash at the end.
    QString Base() const;
    /// What it was sent so far, in order.
    std::vector<Request> Requests() const;

    /// A base address on which nothing listens.
    static QString ClosedBase();

private:
    void Read(class QTcpSocket* socket);

    PeerThread Thread_;
    /// Lives on the thread, as does all that it serves.
    QTcpServer* Server_ = nullptr;
    quint16 Port_ = 0;
    mutable QMutex Lock_;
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
