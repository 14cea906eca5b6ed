#include "reports/framework/ReportEntry.h"

#include "platform/print/Report.h"

namespace pelorin {

Pages ReportVariant::Run(const ParamChoices& choices, Connection& db) const
{
    Pages pages = Make(choices, db);
    ReleasePreparingMemory();
    return pages;
}

const ReportVariant* ReportEntry::Find(const QString& form) const
{
    for (const ReportVariant& variant : Variants)
        if (variant.Form == form)
            return &variant;
    return nullptr;
}

} // namespace pelorin
