#pragma once

#include "core/webservice/HttpClient.h"
#include "core/webservice/SoapMessage.h"

namespace pelorin {

/// Posts calls to one SOAP endpoint over HTTP or HTTPS, through the system's proxy, on one connection kept from call
/// to call (HttpClient). A call blocks its thread until it ends: the windows call through RunOffWindows. Used on one
/// thread at a time; every failure throws WebServiceError, whose message never repeats the request, so the
/// credentials it carries appear nowhere else.
class SoapClient {
public:
    explicit SoapClient(const QString& endpoint, SoapOptions options = {});

    SoapReply Call(SoapRequest& request);

    const QUrl& Endpoint() const { return Endpoint_; }

private:
    QUrl Endpoint_;
    /// The address as it was given, for the message when it does not parse.
    QString Typed_;
    HttpClient Http_;
};

} // namespace pelorin
