#include "reports/framework/ReportEntry.h"

namespace pelorin {

const ReportVariant* ReportEntry::VariantAt(int index) const
{
    const int slot = index >= 0 && index <= 4 ? index : 5;
    return slot < int(Variants.size()) ? &Variants[slot] : nullptr;
}

} // namespace pelorin
