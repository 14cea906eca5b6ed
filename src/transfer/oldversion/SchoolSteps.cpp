#include "core/Transfer.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/oldversion/OldVersionImport.h"
#include "transfer/oldversion/OwnedRows.h"
#include "transfer/oldversion/Steps.h"

namespace pelorin {

void CopySchool(OldVersionImport& import)
{
    const std::optional<Records> rows = import.ReadWhole("ComMSchool");
    if (!rows)
        return;
    import.StartRows(int(rows->size()));
    if (rows->empty())
        return;
    // The program keeps one school: the old one's values go onto it, whatever its code, and it keeps its own id.
    const Record& old = rows->front();
    import.NextRow();
    const Value current = import.Db().Scalar("SELECT MIN(SchoolID) FROM ComMSchool");
    const QString notStored = "รหัส" + Shortened(old["SchoolCode"].AsString()) + " จัดเก็บไม่ได้";
    import.Db().Transaction([&] {
        if (current.IsNull())
            import.Copier().Add("ComMSchool", RowCopier::ByName(old, {"SchoolID"}), notStored);
    else import.Copier().Write({.Table = "ComMSchool",
                                .Key = {{"SchoolID", current}},
                                .Columns = RowCopier::ByName(old, {"SchoolID"}),
                                .NotStored = notStored});
});
for (size_t further = 1; further < rows->size(); ++further) {
    import.NextRow();
    import.Refuse("ComMSchool", "เป็นสถานศึกษารหัส " + Shortened((*rows)[further]["SchoolCode"].AsString()) +
                                    " ซึ่งโปรแกรมเก็บได้เพียงแห่งเดียว (เก็บแห่งแรกแล้ว)");
}
} // namespace pelorin

void CopyArea(OldVersionImport& import)
{
    CopyOwned(import, {.Table = "SchTArea", .Of = Owner::School, .Key = {"AreaTypeID", "Rai", "Ngan"}});
}

void CopyBuildings(OldVersionImport& import)
{
    CopyOwned(import, {.Table = "SchTBuilding", .Of = Owner::School, .Key = {"BuildingType"}});
}

void CopyRewards(OldVersionImport& import)
{
    CopyOwned(import,
              {.Table = "SchTReward", .Of = Owner::School, .Key = {"RewardYear", "RewardName", "RewardSource"}});
}

void CopyRooms(OldVersionImport& import)
{
    CopyOwned(import, {.Table = "SchTRoom", .Of = Owner::School, .Key = {"RoomType"}});
}

} // namespace pelorin
