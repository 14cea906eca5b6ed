#pragma once

#include "core/webservice/SoapOptions.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace pelorin {

/// Presses a call's stop from another thread once the call has got so far, as a user would while it hangs, and
/// times what comes after the press: once the call says that it waits (its Waiting), or, for a call that is told
/// nothing of its wait, `after` once `reached` holds, which is asked every millisecond (a peer that has the request).
class PressedStop {
public:
    PressedStop() = default;
    PressedStop(std::function<bool()> reached, std::chrono::milliseconds after)
        : Reached_(std::move(reached)), After_(after)
    {
    }
    ~PressedStop() { Join(); }
    PressedStop(const PressedStop&) = delete;
    PressedStop& operator=(const PressedStop&) = delete;

    CallStop Stop;

    /// The call's Waiting: the first word of a wait lets the press go.
    std::function<void(std::chrono::milliseconds)> Waiting()
    {
        return [this](std::chrono::milliseconds) { Waiting_.release(); };
    }
    /// Milliseconds since the press.
    qint64 SincePress() const { return Clock_.elapsed(); }
    /// Waits for the press, once the call has ended: a call that never got so far lets the press go here, so that its
    /// test fails rather than hangs.
    void Join()
    {
        if (!Presser_.joinable())
            return;
        Ended_ = true;
        Waiting_.release();
        Presser_.join();
    }

private:
    void Press()
    {
        if (Reached_) {
            while (!Ended_ && !Reached_())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QElapsedTimer since;
            since.start();
            while (!Ended_ && since.elapsed() < After_.count())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            Waiting_.acquire();
        }
        Clock_.start();
        Stop.Press();
    }

    std::function<bool()> Reached_;
    std::chrono::milliseconds After_{0};
    std::atomic<bool> Ended_ = false;
    QSemaphore Waiting_;
    QElapsedTimer Clock_;
    /// Last: it starts once the rest is there.
    std::thread Presser_{[this] { Press(); }};
};

} // namespace pelorin
