#pragma once

#include <array>
#include <optional>
#include <span>

namespace pelorin {

// A result and its set-up each have 35 score slots: the set-up's hold the full score of each objective, the
// result's the score obtained, empty where none was entered. The set-up's four counts lay the slots out as
// before, middle, after and final sections; while remedial work is open, the slots after the final section hold
// the remedial scores of the middle objectives, in their order.

constexpr int ScoreSlotCount = 35;
/// Slot n is at index n - 1.
using ScoreSlots = std::array<std::optional<double>, ScoreSlotCount>;

struct SectionCounts {
    int Before = 0;
    int Middle = 0;
    int After = 0;
    int Final = 0;
};

/// School rules round halves away from zero. Going through whole ten-thousandths first keeps 5.25, which a double
/// may hold as 5.2499..., at 5.3.
double RoundScore(double value, int decimals);

/// Slots `first` to `last` (from 1, cut at 35) added up, an empty slot as 0, and rounded.
double SumSlots(const ScoreSlots& slots, int first, int last, int decimals);

/// The before and after sections are kept to one decimal, the middle and final ones to whole numbers.
struct SectionSums {
    double Before = 0;
    double Middle = 0;
    double After = 0;
    double Final = 0;
};
SectionSums SumSections(const ScoreSlots& slots, const SectionCounts& counts);

/// The set-up's full scores: the sections, their plain sum, and half the middle section, which a remedial sum may
/// not pass.
struct FullScores {
    SectionSums Sections;
    double Total = 0;
    double HalfMiddle = 0;
};
FullScores SumFullScores(const ScoreSlots& fullScores, const SectionCounts& counts);

struct StudentSums {
    SectionSums Sections;
    /// Set only when remedial work is open, the middle sum is below half its full score and a remedial score has
    /// been entered (0 counts as entered).
    std::optional<double> Remedial;
    /// The middle sum that counts: the remedial sum when it is greater.
    double Middle = 0;
    double Total = 0;
};

/// A student's sums. The remedial sum takes, objective by objective, the greater of the own and the remedial
/// score, rounded and capped at half the middle section's full score. Only the remedial slots up to 35 exist.
StudentSums SumStudentScores(const ScoreSlots& scores, const SectionCounts& counts, const FullScores& full,
                             bool remedialOpen);

/// Whether a student sat the final exam: the first slot of the final section holds a score (0 included). Without a
/// set-up (no objective in any section), whether any slot holds one.
bool SatFinalExam(const ScoreSlots& scores, const SectionCounts& counts);

} // namespace pelorin
