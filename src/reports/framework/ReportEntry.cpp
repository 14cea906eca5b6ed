#include "reports/framework/ReportEntry.h"

namespace pelorin {

const ReportVariant* ReportEntry::Find(const QString& form) const
{
    for (const ReportVariant& variant : Variants)
        if (variant.Form == form)
            return &variant;
    return nullptr;
}

} // namespace pelorin
