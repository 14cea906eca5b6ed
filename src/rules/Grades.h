#pragma once

#include <optional>
#include <span>

namespace pelorin {

/// The grade ids that a total earns.
namespace GradeId {
constexpr int None = 0;
constexpr int Zero = 1; // a failing grade: a total above 0 that reaches no bound
constexpr int One = 2;
constexpr int OneHalf = 3;
constexpr int Two = 4;
constexpr int TwoHalf = 5;
constexpr int Three = 6;
constexpr int ThreeHalf = 7;
constexpr int Four = 8;
constexpr int NotAllowed = 9;  // มส, not allowed to sit the exam
constexpr int Incomplete = 10; // ร
constexpr int Pass = 11;       // an activity
constexpr int NotPass = 12;
} // namespace GradeId

/// A score-grade scale: the lowest total of each grade, and the pass mark of an activity. An empty bound reads 0.
struct ScoreGradeScale {
    int Id = 0;
    bool Active = true;
    double Begin4 = 0;
    double Begin3Haft = 0;
    double Begin3 = 0;
    double Begin2Haft = 0;
    double Begin2 = 0;
    double Begin1Haft = 0;
    double Begin1 = 0;
    double Activity = 0;
};

/// The scale that a subject's set-up names, retired or not; when it names none (or one that does not exist), the
/// active scale with the lowest id. Nothing when there is no such scale either.
const ScoreGradeScale* ChooseScoreGradeScale(std::span<const ScoreGradeScale> scales, std::optional<int> named);

/// The grade of a total. The bounds are tried from 4 down, the first reached wins, so they may stand in any order.
/// An activity passes at its pass mark. Without a scale there is no grade.
int GradeOfTotal(double total, const ScoreGradeScale* scale, bool isActivity);

} // namespace pelorin
