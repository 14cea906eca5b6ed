#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace pelorin {

/// The stop of the calls that a screen or a transfer makes, pressed from any thread: each call under way wakes at
/// once from its wait on the connection and ends with WebServiceError::Kind::Stopped, and later calls end so at once,
/// until it is reset.
class CallStop {
public:
    CallStop() = default;
    CallStop(const CallStop&) = delete;
    CallStop& operator=(const CallStop&) = delete;

    void Press();
    /// For the next calls, once those that the last press stopped have ended.
    void Reset() { Pressed_ = false; }
    bool Pressed() const { return Pressed_.load(); }

private:
    friend class HttpClient;
    /// A call's connections, woken by a press while the call waits on them.
    void Watch(void* multi);
    void Unwatch(void* multi);

    std::atomic<bool> Pressed_ = false;
    std::mutex Lock_;
    std::vector<void*> Waiting_;
};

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
    /// Once it is pressed, the call under way ends at once, and later calls end before they start.
    CallStop* Stop = nullptr;
    /// Told about once a second, on the calling thread, how long the call under way has waited for its whole
    /// answer, so that a screen can say who waits and for how long.
    std::function<void(std::chrono::milliseconds waited)> Waiting;
};

} // namespace pelorin
