#pragma once

#include "platform/base/Error.h"

namespace pelorin {

/// A call to the web service that failed. The screens show its Message(), in Thai, and the program's log adds its
/// TypeName(); the message never holds the credentials of the call.
class WebServiceError : public Error {
public:
    enum class Kind {
        /// The endpoint is empty or not an http or https address.
        Address,
        /// No connection, a name that does not resolve, a connection dropped, before the answer or inside it.
        Transport,
        /// No whole answer within the client's time-out.
        Timeout,
        /// An HTTP status other than success, without a SOAP fault in the body.
        Http,
        /// An answer that is not a SOAP envelope of the expected shape.
        Reply,
        /// The service's own refusal; the message is its faultstring.
        Fault,
        /// The caller stopped the call.
        Stopped,
    };

    WebServiceError(Kind kind, const QString& message, QString faultCode = {})
        : Error(message), Kind_(kind), FaultCode_(std::move(faultCode))
    {
    }

    Kind Which() const { return Kind_; }
    /// The faultcode of a fault, such as "SOAP-ENV:Server"; empty for the other kinds.
    const QString& FaultCode() const { return FaultCode_; }

    QString TypeName() const
    {
        switch (Kind_) {
        case Kind::Address: return "WebServiceAddressError";
        case Kind::Transport: return "WebServiceTransportError";
        case Kind::Timeout: return "WebServiceTimeout";
        case Kind::Http: return "WebServiceHttpError";
        case Kind::Reply: return "WebServiceReplyError";
        case Kind::Fault: return "SoapFault";
        case Kind::Stopped: return "WebServiceStopped";
        }
        return "WebServiceError";
    }

private:
    Kind Kind_;
    QString FaultCode_;
};

} // namespace pelorin
