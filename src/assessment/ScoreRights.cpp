#include "assessment/ScoreRights.h"

#include "assessment/ScoreGroup.h"
#include "core/DataModule.h"

namespace pelorin {

bool ScoreRights::MayChange(const ScoreChoice& choice) const
{
    if (Level == 1)
        return false;
    if (Level != 3)
        return true;
    // A teacher changes this year's and this term's scores only; a whole-year subject has term 0.
    const RunState& now = Dm().State;
    return choice.Year == now.AcademicYear && (choice.TermID.AsInt() == now.TermID || choice.TermID.AsInt() == 0);
}

std::optional<int> ScoreRights::Teacher() const
{
    return Level == 3 ? std::optional(Dm().State.PersonID) : std::nullopt;
}

bool ScoreRights::MayOpen(int person, int person2, int person3) const
{
    const int me = Dm().State.PersonID;
    return Level != 3 || me == person || me == person2 || me == person3;
}

} // namespace pelorin
