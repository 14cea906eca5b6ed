#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QMarginsF>

namespace pelorin {

/// One report variant: the choices and the database in, pages out. It keeps nothing from one run to the next.
struct ReportVariant {
    /// The report itself.
    std::function<Pages(const ParamChoices&, Connection&)> Make;
    /// The page margins the report is drawn for, in millimetres: what the margin boxes start from.
    QMarginsF Margins{10, 10, 10, 10};
    /// Reads the choices as the report would, without preparing it: throws Error for a name its frame has not.
    std::function<void(const ParamChoices&)> Read = [](const ParamChoices&) {};
    /// The form of the frame that it prints; "" for a frame of one form.
    QString Form = {};
    /// A form printed onto stock at stored positions: its pages come out at their own margins, whatever the
    /// preview's margin boxes say.
    bool OwnMargins = false;

    /// The report's pages. What it read and laid out on the way is freed by then, and given back to the system
    /// with whatever else the heap holds free: a school's register leaves a hundred megabytes and more. `notes`, when
    /// given, takes what the report said of its pages as it prepared them (see ReportNotes).
    Pages Run(const ParamChoices& choices, Connection& db, QStringList* notes = nullptr) const;
};

/// A report that takes a value made from the choices by `read`.
template <typename Params>
ReportVariant Variant(Pages (*report)(const Params&, Connection&), Params (*read)(const ParamChoices&),
                      QMarginsF margins = {10, 10, 10, 10})
{
    return {[report, read](const ParamChoices& choices, Connection& db) { return report(read(choices), db); }, margins,
            [read](const ParamChoices& choices) { (void)read(choices); }};
}

/// One form of a report drawn in several, as a variant of its own.
template <typename Params, typename Form>
ReportVariant Variant(Pages (*report)(const Params&, Connection&, Form), Form form, Params (*read)(const ParamChoices&),
                      QMarginsF margins = {10, 10, 10, 10})
{
    return {
        [report, form, read](const ParamChoices& choices, Connection& db) { return report(read(choices), db, form); },
        margins, [read](const ParamChoices& choices) { (void)read(choices); }};
}

/// A report that takes no choices.
inline ReportVariant Variant(Pages (*report)(Connection&), QMarginsF margins = {10, 10, 10, 10})
{
    return {[report](const ParamChoices&, Connection& db) { return report(db); }, margins};
}

/// The variant at its own margins, which the preview's margin boxes do not move.
inline ReportVariant OwnMargins(ReportVariant variant)
{
    variant.OwnMargins = true;
    return variant;
}

/// The variant that prints the frame's form of this name.
inline ReportVariant AsForm(QString form, ReportVariant variant)
{
    variant.Form = std::move(form);
    return variant;
}

/// What a report item of the menu opens: a parameter frame and a variant for each form the frame names.
struct ReportEntry {
    int Id;
    const ParamsFrame* Params;
    std::vector<ReportVariant> Variants;

    /// The variant of a form of the frame; null where the entry prints none.
    const ReportVariant* Find(const QString& form) const;
};

} // namespace pelorin
