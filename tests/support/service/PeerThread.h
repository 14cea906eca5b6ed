#pragma once

#include <QObject>
#include <QThread>
#include <functional>

namespace pelorin {

/// A thread of its own, with its event loop, for a peer of the tests on loopback: the peer answers whatever the
/// test's thread does meanwhile, as a service on another machine would.
class PeerThread {
public:
    PeerThread()
    {
        Context_.moveToThread(&Thread_);
        Thread_.start();
    }
    /// What lives on the thread goes first, in `Run`.
    ~PeerThread()
    {
        Thread_.quit();
        Thread_.wait();
    }
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

    /// Runs `work` on the peer's thread and returns once it has run.
    void Run(const std::function<void()>& work) const
    {
        QMetaObject::invokeMethod(&Context_, work, Qt::BlockingQueuedConnection);
    }
    /// The object that the peer's objects belong to, for their connections.
    QObject* Context() { return &Context_; }

private:
    QThread Thread_;
    mutable QObject Context_;
};

} // namespace pelorin
