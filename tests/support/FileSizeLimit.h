#pragma once

#include <csignal>
#include <sys/resource.h>

namespace pelorin::test {

/// While it lives, no file that the process writes may grow past `bytes`, as on a disk that fills up there: a write
/// past it is refused, its signal ignored, rather than ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Before_);
        Handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = Before_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Before_);
        std::signal(SIGXFSZ, Handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Before_{};
    void (*Handler_)(int) = SIG_DFL;
};

} // namespace pelorin::test
