#pragma once

#include "core/webservice/SoapOptions.h"
#include "core/webservice/WebServiceError.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <memory>
#include <utility>

namespace pelorin {

/// What an HTTP server answered.
struct HttpAnswer {
    int Status = 0;
    QString Reason;
    QByteArray Body;
    /// Where a redirection points, made whole against the address asked; none is followed, for the request holds
    /// the user's login.
    QString Location;
};

/// Posts requests over HTTP/1.1, or HTTPS, one at a time, through libcurl. The connection stays open between the
/// calls of one client, so that a run of calls costs one connection and one TLS handshake. The proxy is the
/// system's: `https_proxy` for an https address, `http_proxy` for an http one, `all_proxy` where these are unset,
/// none for the hosts of `no_proxy`; a login in the proxy's address is sent as the proxy asks (Basic, Digest, NTLM
/// or Negotiate). Over HTTPS the service must prove its name by a certificate that the machine trusts before any
/// of the request goes. An answer is counted as it comes, decoded when compressed, and given up once it passes
/// `maxBody`, whatever it said of its length, or once its head, or the trailers after a body in chunks, pass
/// MaxReplyHeadBytes. A call blocks its thread until it ends, waiting on its connection alone, and a look-up of the
/// service's name that the system's resolver never finishes holds it no longer than its time-out or the stop: calls
/// from the windows go through RunOffWindows, so that the windows keep painting. Throws WebServiceError: Transport when
/// no connection is made or it ends before the whole answer, Timeout at any of the options' time-outs, Reply when the
/// answer is no HTTP or its body is larger than `maxBody`, Stopped when the options' stop is pressed. `where` names the
/// service in the messages.
class HttpClient {
public:
    explicit HttpClient(SoapOptions options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpAnswer Post(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                    qint64 maxBody, const QString& where);

private:
    struct Handles;
    struct Call;
    void SetOptions(Call& call, const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body);
    /// Runs the call to its end, or to the stop; curl's result.
    int Wait(Call& call);
    HttpAnswer Answered(Call& call);
    /// What went wrong, in the words of the school's office: the first of the table of messages that fits.
    WebServiceError Failure(const Call& call, int code) const;
    SoapOptions Options_;
    std::unique_ptr<Handles> Handles_;
};

} // namespace pelorin
