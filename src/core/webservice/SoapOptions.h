#pragma once

#include <chrono>

namespace pelorin {

/// How a SOAP call behaves; apart from the client, so that what names the service needs no network classes.
struct SoapOptions {
    /// A call that has no whole answer by then gives up with WebServiceError::Kind::Timeout.
    std::chrono::milliseconds Timeout = std::chrono::seconds(10);
};

} // namespace pelorin
