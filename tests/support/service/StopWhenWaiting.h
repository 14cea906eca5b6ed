#pragma once

#include "core/webservice/SoapOptions.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <thread>

namespace pelorin {

/// Presses a call's stop from another thread once the call says that it waits, as a user would while it hangs, and
/// times what comes after the press.
class StopWhenWaiting {
public:
    StopWhenWaiting()
        : Presser_([this] {
              Waiting_.acquire();
              Clock_.start();
              Stop.Press();
          })
    {
    }
    ~StopWhenWaiting() { Join(); }
    StopWhenWaiting(const StopWhenWaiting&) = delete;
    StopWhenWaiting& operator=(const StopWhenWaiting&) = delete;

    CallStop Stop;

    /// The call's Waiting: the first word of a wait lets the press go.
    std::function<void(std::chrono::milliseconds)> Waiting()
    {
        return [this](std::chrono::milliseconds) { Waiting_.release(); };
    }
    /// Milliseconds since the press.
    qint64 SincePress() const { return Clock_.elapsed(); }
    /// Waits for the press, once the call has ended: a call that never said it waits lets the press go here, so
    /// that its test fails rather than hangs.
    void Join()
    {
        if (!Presser_.joinable())
            return;
        Waiting_.release();
        Presser_.join();
    }

private:
    QSemaphore Waiting_;
    QElapsedTimer Clock_;
    std::thread Presser_;
};

} // namespace pelorin
