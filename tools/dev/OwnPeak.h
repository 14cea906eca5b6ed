#pragma once

// For the programs that the benchmark runs as children of its own. The peak memory that the system hands a parent
// for its child (wait4's ru_maxrss) counts in the parent's own, since a spawned child begins in the parent's pages
// before it becomes the program it runs: the child says its own peak instead.

#include <cstdlib>
#include <fstream>
#include <string>

namespace pelorin::dev {

/// Writes the process's peak resident memory (VmHWM, of its own image alone) in KiB into the file that
/// PELORIN_PEAK_FILE names, when it names one. Registered with atexit, it runs after main's objects are gone.
inline void ReportOwnPeak()
{
    const char* path = std::getenv("PELORIN_PEAK_FILE");
    if (path == nullptr)
        return;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::ofstream(path) << std::stol(line.substr(6)) << '\n';
            return;
        }
}

} // namespace pelorin::dev
