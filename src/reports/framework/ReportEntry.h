#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QMarginsF>

namespace pelorin {

/// One report variant: the choices and the database in, pages out. It keeps nothing from one run to the next.
struct ReportVariant {
    std::function<Pages(const ParamChoices&, Connection&)> Run;
    /// The page margins the report is drawn for, in millimetres: what the margin boxes start from.
    QMarginsF Margins{10, 10, 10, 10};
};

/// A report that takes a value made from the choices by `read`.
template <typename Params>
ReportVariant Variant(Pages (*report)(const Params&, Connection&), Params (*read)(const ParamChoices&),
                      QMarginsF margins = {10, 10, 10, 10})
{
    return {[report, read](const ParamChoices& choices, Connection& db) { return report(read(choices), db); }, margins};
}

/// One form of a report drawn in several, as a variant of its own.
template <typename Params, typename Form>
ReportVariant Variant(Pages (*report)(const Params&, Connection&, Form), Form form, Params (*read)(const ParamChoices&),
                      QMarginsF margins = {10, 10, 10, 10})
{
    return {
        [report, form, read](const ParamChoices& choices, Connection& db) { return report(read(choices), db, form); },
        margins};
}

/// A report that takes no choices.
inline ReportVariant Variant(Pages (*report)(Connection&), QMarginsF margins = {10, 10, 10, 10})
{
    return {[report](const ParamChoices&, Connection& db) { return report(db); }, margins};
}

/// What a report item of the menu opens: a parameter frame and one to six variants, in the order of the frame's
/// variant index.
struct ReportEntry {
    int Id;
    const ParamsFrame* Params;
    std::vector<ReportVariant> Variants;

    /// The variant of an index: 0 to 4 name their own, any other the sixth. Null where the entry has none.
    const ReportVariant* VariantAt(int index) const;
};

} // namespace pelorin
