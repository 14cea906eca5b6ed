#pragma once

// What the benchmark's commands share: the median of their runs and the process's peak memory.

#include <QFile>
#include <algorithm>
#include <vector>

namespace pelorin::dev {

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
