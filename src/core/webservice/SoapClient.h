#pragma once

#include "core/webservice/SoapMessage.h"
#include "core/webservice/SoapOptions.h"

#include <QUrl>

namespace pelorin {

/// Posts calls to one SOAP endpoint over HTTP or HTTPS, as the program sets no HTTP option of its own (no proxy,
/// no HTTP login). A call waits in an event loop of its own, so the windows keep painting and timers and sockets
/// keep running meanwhile, while the keyboard and mouse wait: a caller paced by a timer stops it for the call.
/// Lives on the thread that made it (the user-interface thread, or a transfer's worker); every failure throws
/// WebServiceError, whose message never repeats the request, so the credentials it carries appear nowhere else.
class SoapClient {
public:
    explicit SoapClient(const QString& endpoint, SoapOptions options = {});

    SoapReply Call(SoapRequest& request);

    const QUrl& Endpoint() const { return Endpoint_; }

private:
    QUrl Endpoint_;
    SoapOptions Options_;
};

} // namespace pelorin
