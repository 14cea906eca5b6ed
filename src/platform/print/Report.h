#pragma once

#include "platform/data/Record.h"
#include "platform/print/Item.h"
#include "platform/print/Page.h"

#include <QMarginsF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace pelorin {

/// A strip of the page that prints as a whole. Bands other than the title and the page header and footer take
/// a column's width unless they span the page.
struct Band {
    double Height = 0;
    std::vector<Item> Items;
    /// A hidden band prints nothing and takes no room.
    bool Visible = true;
    bool Spans = false;
    /// A footer that stands on the foot of its column. One that does not fit below its group's last row takes
    /// that row (and the headings just over it) along to the next column, and stands on that column's foot.
    bool AnchorBottom = false;
    /// Painted over its whole area before its items, covering what earlier bands drew there.
    QColor Background;
    /// Runs before the band prints, with the row it prints for: it may change the band, or start a new column
    /// or page. Hiding the band there suppresses it.
    std::function<void(Band&, Printing&)> BeforePrint;
    std::function<void(Printing&)> AfterPrint;

    /// The item of that name. Throws Error when there is none.
    Item& operator[](QAnyStringView name);
    Band& Add(Item item) { return Items.push_back(std::move(item)), *this; }
};

/// Rows of one key print under one header and close with one footer. Groups nest in their order, the outer first:
/// a change of an outer key opens every inner group again, and footers print innermost first.
struct Group {
    std::function<Value(const Record&)> Key;
    Band Header;
    Band Footer;
    /// Each group after the first starts a new page.
    bool NewPage = false;
};

/// Groups rows by one field.
std::function<Value(const Record&)> ByField(QString field);

namespace Paper {
// Sizes in millimetres, portrait. B4 and B5 are the Japanese sizes that Windows printers offer under these names.
inline const QSizeF A3{297, 420}, A4{210, 297}, A5{148, 210}, B4{257, 364}, B5{182, 257};
inline const QSizeF Letter{215.9, 279.4}, Legal{215.9, 355.6}, F4{210, 330};
} // namespace Paper

enum class WhenEmpty {
    /// No rows, no pages.
    NoPages,
    /// One page with the title, headers, summary and footer, without a detail row.
    OnePage,
};

/// A report's paper and bands: a declaration, apart from the code that works out its values.
struct Report {
    QSizeF Paper = pelorin::Paper::A4;
    bool Landscape = false;
    QMarginsF Margins{10, 10, 10, 10};
    int Columns = 1;
    double ColumnGap = 0;
    pelorin::Font Font;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    WhenEmpty Empty = WhenEmpty::OnePage;

    Band Title;
    Band PageHeader;
    Band ColumnHeader;
    std::vector<Group> Groups;
    Band Detail;
    Band Summary;
    Band PageFooter;

    /// Runs once before the first page: the place to start the report's own counts afresh.
    std::function<void(Printing&)> BeforeRun;
    /// Runs as each page begins, its number known, before its header: heights that change by page go here.
    std::function<void(Printing&)> StartPage;

    QSizeF PaperSize() const { return Landscape ? Paper.transposed() : Paper; }
};

/// The rows a report prints: a result's records, or any source that can give its n-th row.
struct Rows {
    Rows(const Records& records);
    Rows(int count, std::function<Record(int)> at) : Count(count), At(std::move(at)) {}

    int Count;
    std::function<Record(int)> At;
};

/// Lays the rows out into pages. The report is copied for the run: what its hooks change stays in this run.
Pages Prepare(const Report& report, const Rows& rows);

/// Takes each page as soon as it is complete, in their order.
using PageSink = std::function<void(Page&&)>;

/// Lays the rows out as Prepare does and hands the pages on, in their order. Only a report that asks for its page
/// count (that numbers its pages "n/m") hands each page on as it is complete, from its second run, once its pages are
/// counted: drawn straight onto a file, it holds one page at a time. Any other report holds all of its pages until
/// its last row, since a count asked as late as its summary would make those already laid out wrong.
void Prepare(const Report& report, const Rows& rows, const PageSink& sink);

/// Once a report's pages are prepared, before they are shown or drawn: lets go of the sizes of texts that preparing
/// remembers for the pages to come, and gives the heap's free memory back to the system.
void ReleasePreparingMemory();

} // namespace pelorin
