#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <chrono>
#include <utility>

namespace pelorin {

/// What an HTTP server answered.
struct HttpAnswer {
    int Status = 0;
    QString Reason;
    QByteArray Body;
    /// Where a redirection points; none is followed, for the request holds the user's login.
    QString Location;
};

/// Posts one request over HTTP/1.1, or HTTPS, on a connection of its own, and takes the answer as it comes: the
/// socket holds at most a little of it at a time, and the body is counted as it arrives, so that an answer without
/// an end is given up once it passes `maxBody`, whatever it said of its length. Waits in an event loop of its own,
/// the windows painting meanwhile and the keyboard and mouse waiting. Throws WebServiceError: Transport when no
/// connection is made or it ends before the whole answer, Timeout when the answer is not whole by `timeout`, Reply
/// when the answer is no HTTP or its body is larger than `maxBody`. `where` names the service in the messages.
HttpAnswer HttpPost(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                    qint64 maxBody, std::chrono::milliseconds timeout, const QString& where);

} // namespace pelorin
