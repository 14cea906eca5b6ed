#pragma once

// What the benchmark's commands share: the median of their runs and the process's peak memory.

#include "core/Transfer.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>

namespace pelorin::dev {

/// How long a transfer took, and the longest time that the window's thread went without being woken meanwhile.
struct TransferTime {
    double Milliseconds = 0;
    double LongestGap = 0;
};

/// Runs `work` on a transfer's worker thread, while this thread keeps its event loop turning as the window's does,
/// asking to be woken every 10 ms. Throws Error when the run failed.
TransferTime TimeTransfer(const ConnectionSettings& target, std::function<void(TransferContext&)> work);

/// The database of DIR made new: the SQLite file written again, the server's tables dropped and made again.
void MakeNew(const ConnectionSettings& target);

/// A figure of the benchmark: its name, a tab, the number.
void PrintFigure(const char* name, double value);

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The process's peak resident memory in MiB, or -1 when the system does not say.
inline double PeakMiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

} // namespace pelorin::dev
