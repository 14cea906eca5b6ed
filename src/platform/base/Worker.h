#pragma once

#include <QPointer>
#include <QThread>
#include <functional>

namespace pelorin {

/// Work that runs on a thread of its own, away from the windows' thread, which keeps painting meanwhile: a call to
/// the web service, the check of the user's web account, a transfer. One work at a time.
class Worker {
public:
    explicit Worker(QThread::Priority priority = QThread::InheritPriority);
    /// Waits for the work under way.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Starts `work`, once any earlier one has ended. Once it has ended, `done` runs on the thread of `context`, by
    /// its event loop, unless `context` is gone first. What the work throws is its own to catch.
    void Start(std::function<void()> work, QObject* context = nullptr, std::function<void()> done = {});
    bool IsRunning() const;
    /// Waits for the end of the work. On the windows' thread the windows keep painting meanwhile, and the keyboard and
    /// the mouse wait while `takesInput` says no (or always, when it is none).
    void Wait(const std::function<bool()>& takesInput = {});

private:
    QThread::Priority Priority_;
    QThread* Thread_ = nullptr;
};

/// Runs `call` away from the windows' thread and returns once it has ended, throwing what it threw: called on the
/// windows' thread, on a worker, the windows painting meanwhile and input waiting while `takesInput` says no; called on
/// any other thread, at once.
void RunOffWindows(const std::function<void()>& call, const std::function<bool()>& takesInput = {});

} // namespace pelorin
