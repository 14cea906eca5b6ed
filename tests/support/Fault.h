#pragma once

#include "platform/data/Connection.h"

#include <csignal>
#include <sys/resource.h>

namespace pelorin {

/// While it lives, a screen's writes fail as they do in the office: on the file engine the disk is full
/// (no file may grow, not even the journal that every write begins with); on the server the screen's backend
/// is ended, as when the server stops.
class Fault {
public:
    Fault(Engine engine, Connection& screen, Connection& other) : Engine_(engine)
    {
        if (engine == Engine::SQLite) {
            Previous_ = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &Limit_);
            const rlimit full{0, Limit_.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
        } else {
            const Value backend = screen.Scalar("SELECT pg_backend_pid()");
            other.Scalar("SELECT pg_terminate_backend(:Backend)", {{"Backend", backend}});
        }
    }
    ~Fault() { End(); }

    /// The disk has room again; a server is back at once, as only the backend went.
    void End()
    {
        if (Engine_ == Engine::SQLite && Previous_ != SIG_ERR) {
            setrlimit(RLIMIT_FSIZE, &Limit_);
            std::signal(SIGXFSZ, Previous_);
            Previous_ = SIG_ERR;
        }
    }

private:
    Engine Engine_;
    rlimit Limit_{};
    void (*Previous_)(int) = SIG_ERR;
};

} // namespace pelorin
