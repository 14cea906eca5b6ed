#pragma once

#include "platform/print/Printing.h"

#include <concepts>
#include <span>

namespace pelorin {

/// What a column of a list shows: a field of the row (by its mask), or a text worked out for the row.
struct Cell {
    Cell(const char* field) : Field(field) {}
    Cell(QString field) : Field(std::move(field)) {}
    template <std::invocable<const Record&> Function>
    Cell(Function function) : Source([function](const Printing& printing) { return function(printing.Row()); })
    {
    }
    template <std::invocable<const Printing&> Function>
    requires(!std::invocable<Function, const Record&>) Cell(Function function) : Source(std::move(function)) {}

    QString Field;
    TextSource Source;
};

/// The running number of the row.
QString RowNumber(const Printing& printing);

struct Column {
    QString Caption;
    double Width;
    Cell Content;
    Qt::Alignment Align = Qt::AlignLeft;
    QString Mask = {};
    /// A rule at the column's right edge; off, the column runs on into the next as one group of columns.
    bool Ruled = true;
};

struct ListOptions {
    /// Heads every page, centred; a second line may follow after a line break.
    QString Title;
    QSizeF Paper = pelorin::Paper::A4;
    bool Landscape = false;
    pelorin::Font Font = {"AngsanaUPC", 14};
    double RowHeight = 7;
    double CaptionHeight = 8;
    /// "หน้า n/m" at the foot of every page.
    bool PageNumbers = true;
};

/// A ruled list: the title and the column captions on every page, then a ruled row per record, which grows where a
/// value needs more lines than one. The report it gives stays open to change: add groups, a summary or hooks as any
/// report.
pelorin::Report RuledList(const ListOptions& options, std::span<const Column> columns);

} // namespace pelorin
