/*
 * Copies the school and the tables that belong to it. CopySchool writes the first old school onto
 * the program's one, its code included, and the other steps pass their table to CopyOwned, which
 * finds the school by that code. CopySchool must therefore run first, or rows under a code that
 * the program does not yet have are refused.
 */
#include "core/Transfer.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/OwnedRows.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {

void CopySchool(OldVersionImport& run)
{
    const std::optional<Records> rows = run.ReadWhole("ComMSchool");
    if (!rows)
        return;
    run.StartRows(int(rows->size()));
    if (rows->empty())
        return;
    // The program keeps one school: the old one's values go onto it, whatever its code, and it keeps its own id.
    const Record& old = rows->front();
    run.NextRow();
    // MIN gives NULL on an empty table, and the school is then added as a new row.
    const Value current = run.Db().Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    const QString notStored = "รหัส" + Shortened(old["SchoolCode"].AsString()) + " จัดเก็บไม่ได้";
    run.Db().Transaction([&] {
        if (current.IsNull())
            run.Copier().Add("ComMSchool", RowCopier::ByName(old, {"SchoolID"}), notStored);
        else
            run.Copier().Write({.Table = "ComMSchool",
                                .Key = {{"SchoolID", current}},
                                .Columns = RowCopier::ByName(old, {"SchoolID"}),
                                .NotStored = notStored});
    });
    // Each further school still counts as a row, so the progress reaches the number given to
    // StartRows.
    for (size_t further = 1; further < rows->size(); ++further) {
        run.NextRow();
        run.Refuse("ComMSchool", "เป็นสถานศึกษารหัส " + Shortened((*rows)[further]["SchoolCode"].AsString()) +
                                     " ซึ่งโปรแกรมเก็บได้เพียงแห่งเดียว (เก็บแห่งแรกแล้ว)");
    }
}

void CopyArea(OldVersionImport& run)
{
    // The measures are part of the key: an old area of 12 Rai does not match a stored one of 10
    // and becomes a new row.
    CopyOwned(run, {.Table = "SchTArea", .Of = Owner::School, .Key = {"AreaTypeID", "Rai", "Ngan"}});
}

void CopyBuildings(OldVersionImport& run)
{
    // BuildingType alone tells a school's buildings apart, so an old row goes onto the program's
    // row of the same type.
    CopyOwned(run, {.Table = "SchTBuilding", .Of = Owner::School, .Key = {"BuildingType"}});
}

void CopyRewards(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "SchTReward", .Of = Owner::School, .Key = {"RewardYear", "RewardName", "RewardSource"}});
}

void CopyRooms(OldVersionImport& run)
{
    CopyOwned(run, {.Table = "SchTRoom", .Of = Owner::School, .Key = {"RoomType"}});
}

} // namespace pelorin
