#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelorin {

/// A pipe (FIFO) made where a file is looked for, which a read that opens it as a file would wait on for good. What
/// the test runs meanwhile ends by itself or, at the latest `most` after the pipe is made, is let go: the pipe is then
/// opened for writing and closed, which ends a read that waits on it, and Held() says so. Done() ends the watch at
/// once, so that a run that never waits takes no longer for it.
class HeldPipe {
public:
    explicit HeldPipe(const QString& path, std::chrono::milliseconds most = std::chrono::seconds(10))
        : Path_(QFile::encodeName(path)), Made_(::mkfifo(Path_.constData(), 0644) == 0),
          Watch_([this, most] { Watch(most); })
    {
    }
    ~HeldPipe() { Done(); }
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    bool Made() const { return Made_; }
    /// The run is over: the watch ends.
    void Done()
    {
        {
            const std::lock_guard guard(Lock_);
            Done_ = true;
        }
        Changed_.notify_all();
        if (Watch_.joinable())
            Watch_.join();
    }
    /// Whether a read waited on the pipe until it was let go.
    bool Held()
    {
        const std::lock_guard guard(Lock_);
        return Held_;
    }

private:
    void Watch(std::chrono::milliseconds most)
    {
        std::unique_lock guard(Lock_);
        if (Changed_.wait_for(guard, most, [this] { return Done_; }))
            return;
        // A writer opens without waiting only while a reader holds the pipe, one that waits in its opening too.
        while (!Done_) {
            guard.unlock();
            const int writer = ::open(Path_.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            guard.lock();
            if (writer >= 0)
                Held_ = true;
            Changed_.wait_for(guard, std::chrono::milliseconds(10), [this] { return Done_; });
        }
    }

    QByteArray Path_;
    bool Made_;
    std::mutex Lock_;
    std::condition_variable Changed_;
    bool Done_ = false;
    bool Held_ = false;
    /// Last: it starts once the rest is there.
    std::thread Watch_;
};

} // namespace pelorin
