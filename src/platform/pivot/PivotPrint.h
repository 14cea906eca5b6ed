#pragma once

#include "platform/pivot/PivotSheet.h"
#include "platform/print/Page.h"

namespace pelorin {

struct PivotPrintOptions {
    QString Title;
    QSizeF Paper{215.9, 279.4};
    double Margin = 12.7;
    pelorin::Font Font{"Tahoma", 9};
    double RowHeight = 5.5;
};

/// The laid-out pivot on pages: rows that do not fit go on to the next page, columns that do not fit to pages after
/// those, and every page repeats the headers of its rows and columns.
Pages PivotPages(const PivotSheet& sheet, const PivotPrintOptions& options = {});

} // namespace pelorin
