#pragma once

#include <array>
#include <span>

namespace pelorin {

/// What the summary of a subject reads of one student's result.
struct SummaryRow {
    /// The stored special grade (9 มส, 10 ร), 0 for none.
    int SpecialGrade = 0;
    /// The grade worked out from the scores.
    int Grade = 0;
    /// The two rating results, assessment ids 0 to 4.
    int Reading = 0;
    int Quality = 0;
    double Total = 0;
    bool SatFinalExam = false;
};

struct ScoreSummary {
    int Students = 0;
    int SatFinalExam = 0;
    /// Students with no special grade, by the grade worked out: index 0 for grade id 1 (0) up to 7 for id 8 (4).
    std::array<int, 8> Grades{};
    int NotAllowed = 0; // มส
    int Incomplete = 0; // ร
    /// The highest and lowest total, both 0 when there are no students; kept to whole numbers.
    double Highest = 0;
    double Lowest = 0;
    /// By rating result: index 0 for id 1 (ไม่ผ่าน) up to 3 for id 4 (ดีเยี่ยม).
    std::array<int, 4> Reading{};
    std::array<int, 4> Quality{};
};

ScoreSummary Summarise(std::span<const SummaryRow> rows);

} // namespace pelorin
