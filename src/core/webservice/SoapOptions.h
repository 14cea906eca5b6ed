#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

namespace pelorin {

/// How a SOAP call behaves; apart from the client, so that what names the service needs no network classes.
struct SoapOptions {
    /// A call that has no whole answer by then gives up with WebServiceError::Kind::Timeout.
    std::chrono::milliseconds Timeout = std::chrono::seconds(10);
    /// A connection to the service, or to the proxy, not made by then gives up the same way.
    std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(5);
    /// A call that moves fewer than LowSpeedBytes a second, either way, for LowSpeedTime gives up the same way, its
    /// total time notwithstanding.
    int LowSpeedBytes = 16;
    std::chrono::seconds LowSpeedTime = std::chrono::seconds(8);
    /// The certificates that a service over https may prove its name by, a PEM file, in place of all the system's
    /// (its bundle and its folder); empty for the system's.
    QString TrustedCertificates;
    /// Once this is set, from any thread, the call under way ends within a fraction of a second with
    /// WebServiceError::Kind::Stopped, and later calls end so at once.
    const std::atomic<bool>* Stop = nullptr;
    /// Told about once a second, on the calling thread, how long the call under way has waited for its whole
    /// answer, so that a screen can say who waits and for how long.
    std::function<void(std::chrono::milliseconds waited)> Waiting;
};

} // namespace pelorin
