#pragma once

#include <QtGlobal>
#include <cstdint>
#include <iterator>

namespace pelorin {

/// A seeded generator of our own (SplitMix64), so that a seed gives the same school on every machine and library:
/// the standard distributions may differ from one library to the next.
class Random {
public:
    explicit Random(std::uint64_t seed) : State_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (State_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// 0 to count - 1.
    int Below(int count) { return int((Next() >> 33) * std::uint64_t(count) >> 31); }
    int Between(int lowest, int highest) { return lowest + Below(highest - lowest + 1); }
    /// 0 up to, not including, 1.
    double Fraction() { return double(Next() >> 11) / double(1ull << 53); }
    /// True once in `odds`-many times on average.
    bool OneIn(int odds) { return Below(odds) == 0; }
    bool Chance(double probability) { return Fraction() < probability; }

    template <typename Items>
    const auto& Pick(const Items& items)
    {
        return items[Below(int(std::size(items)))];
    }

    /// A generator of its own for a part of the school, so that adding draws to one part leaves the others alone.
    Random Fork(std::uint64_t salt) { return Random(Next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t State_;
};

} // namespace pelorin
