/*
 * Runs a report under a notes collector of its own and looks up variants by form.
 */
#include "reports/framework/ReportEntry.h"

#include "platform/print/Report.h"
#include "reports/framework/ReportNotes.h"

namespace pelorin {

Pages ReportVariant::Run(const ParamChoices& choices, Connection& db, QStringList* notes) const
{
    // Must exist before Make runs, since Say reaches only a collector already alive.
    const ReportNotes said;
    Pages pages = Make(choices, db);
    ReleasePreparingMemory();
    if (notes)
        *notes = said.Said();
    return pages;
}

const ReportVariant* ReportEntry::Find(const QString& form) const
{
    // Of variants with equal forms, the first wins.
    for (const ReportVariant& variant : Variants)
        if (variant.Form == form)
            return &variant;
    return nullptr;
}

} // namespace pelorin
