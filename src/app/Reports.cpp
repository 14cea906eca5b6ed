#include "app/Reports.h"

#include "reports/framework/ParamsFrames.h"
#include "reports/lists/UserList.h"

namespace pelorin {
namespace {

// Every report of the menu, by its id. The order of the variants is that of the frame's variant index.
const std::vector<ReportEntry>& Entries()
{
    static const std::vector<ReportEntry> entries{
        {2109, &ParamsBlank(), {Variant(UserList)}},
    };
    return entries;
}

} // namespace

const ReportEntry* FindReport(int id)
{
    for (const ReportEntry& entry : Entries())
        if (entry.Id == id)
            return &entry;
    return nullptr;
}

} // namespace pelorin
