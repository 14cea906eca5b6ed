#pragma once

#include "platform/pivot/PivotTable.h"

namespace pelorin {

enum SmallField { Room, Gender, Score, Code };

/// Five results of three rooms, one of them without a room. The data's columns are named in another case than the
/// fields, which find them all the same. Rooms whose Thai order code units get wrong: "เก" sorts by its consonant,
/// before "ข".
inline PivotTable SmallTable()
{
    PivotTable table({{"Room", "ห้อง"},
                      {"Gender", "เพศ"},
                      {"Score", "คะแนน", Summary::Average, SummaryFormat::TwoDecimals},
                      {"Code", "รหัส", Summary::Count}});
    table.SetData({{"room", "gender", "score", "code"},
                   {Record({{"Room", "เก"}, {"Gender", "ชาย"}, {"Score", 3}, {"Code", "1"}}),
                    Record({{"Room", "ข"}, {"Gender", "หญิง"}, {"Score", 2}, {"Code", "2"}}),
                    Record({{"Room", "ข"}, {"Gender", "ชาย"}, {"Score", Null}, {"Code", "3"}}),
                    Record({{"Room", "ข"}, {"Gender", "ชาย"}, {"Score", 3.5}, {"Code", Null}}),
                    Record({{"Room", Null}, {"Gender", "หญิง"}, {"Score", 1}, {"Code", "5"}})}});
    return table;
}

} // namespace pelorin
