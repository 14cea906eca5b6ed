#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace pelorin {

/// A name server on loopback that reads every query and answers none, as a school's that drops them does. The
/// resolver's file names no port, so it listens on port 53 of an address of the loopback range of its own, which
/// wants root.
class SilentNameServer {
public:
    SilentNameServer();
    ~SilentNameServer();
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    /// Empty when no address could be had.
    QString Address() const { return Address_; }
    int Queries() const { return Queries_.load(); }

    /// Makes the system's resolver of the calling thread, and of the threads that it starts from then on, ask this
    /// server alone and wait `seconds` for its answer: the thread gets a namespace of mounts of its own, in which
    /// the resolver's file is one of the test's; the proxies of the environment are taken away, for every thread.
    /// Empty when done, else why not.
    QString AskedAloneByThisThread(int seconds) const;

private:
    void Read();

    int Socket_ = -1;
    int Wake_[2] = {-1, -1};
    QString Address_;
    std::atomic<int> Queries_ = 0;
    std::thread Reader_;
};

} // namespace pelorin
