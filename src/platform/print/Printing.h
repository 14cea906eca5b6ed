#pragma once

#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"

#include <optional>

namespace pelorin {

/// A report run as its hooks see it: the row, the page and column, the room left, and the commands that move on.
class Printing {
public:
    /// Each page goes to `sink` as it is closed.
    Printing(pelorin::Report report, const Rows& rows, int pageTotal, PageSink sink);

    /// The row the printing band belongs to: a page header's is the page's first row, a group footer's the
    /// group's last. Blank (every field NULL) when there are no rows.
    const Record& Row() const { return Row_; }
    /// Detail rows printed so far, this one included: the running number of a list.
    int RowNumber() const { return RowNumber_; }
    bool LastRow() const { return RowIndex_ == Rows_.Count - 1; }
    int PageNumber() const { return PageNumber_; }
    /// The pages of the whole run. Asking for it makes the report run twice.
    int PageCount() const;
    int Column() const { return Column_; }
    /// Millimetres left in the column above the page footer.
    double SpaceLeft() const { return Bottom_ - Y_; }

    /// Goes on at the top of the next column (the first of a new page after the last). A column that holds
    /// nothing yet and that no command opened stays: the rows that exactly filled the column before it moved
    /// there, and a new column from there would leave it empty.
    void NewColumn();
    /// Goes on at the top of that column of the page, from any column before it, used or not.
    void ToColumn(int column);
    /// Goes on at the top of a new page; stays on a page that holds nothing yet and that no command opened.
    void NewPage();

    /// This run's own copy of the report, whose bands and items the hooks may change.
    pelorin::Report& Layout() { return Report_; }
    /// The width of a text item's current text in its font, in millimetres.
    double TextWidth(const Item& item) const;
    double TextWidth(const QString& text, const Font& font) const;
    QString TextOf(const Item& item) const;
    pelorin::Font FontOf(const Item& item) const { return item.Style.Over(Report_.Font); }
    /// How the item's text is set in its box (FitText), for a fitted item; as it stands for any other.
    TextFit FitOf(const Item& item) const;
    /// The same for `text`, the item's current text.
    TextFit FitOf(const Item& item, const QString& text) const;

    void Run();
    bool WantsPageCount() const { return WantsPageCount_; }

private:
    void OpenPage();
    void ClosePage();
    void PrintPageFooter();
    void OpenColumn();
    void MoveOn(bool command);
    void KeepHeadingsWithRow(int first, double footers);
    double AnchoredFooters(int index, const std::vector<Value>& keys) const;
    /// A band as it prints this time: each visible text item's text and how it is set, in their order, and the
    /// height the band takes with them. Worked out once a print, before its marks are made: a source may
    /// give another text once the page has moved on. The room kept for the headings and footers that go with a row
    /// is their height so set, ahead of their print.
    struct SetText {
        QString Text;
        TextFit Fit;
        /// The height of its lines, for a text that grows its band on them.
        std::optional<double> Lines;
    };
    struct SetBand {
        double Height = 0;
        std::vector<SetText> Texts;
    };

    void Print(Band& band, bool fit);
    SetBand Set(const Band& band) const;
    std::optional<double> LinesHeight(const Item& item, const QString& text, const TextFit& fit) const;
    void Emit(const Band& band, const SetBand& set, double x, double y, double width);
    void EmitItem(const Item& item, const SetText* set, double x, double y);
    void AddMark(Mark mark);
    double ColumnLeft() const;
    double ColumnWidth() const;

    pelorin::Report Report_;
    const Rows& Rows_;
    int PageTotal_;
    mutable bool WantsPageCount_ = false;

    PageSink Sink_;
    /// The page being laid out.
    Page Page_;
    int PageNumber_ = 0;
    // The solid upright lines of the page that a line starting where one ends continues, as a list's column rules
    // run on from row to row: one mark a column, not one a row. Emptied by anything opaque, which a later part of
    // a joined line would otherwise be drawn under.
    std::vector<std::size_t> OpenRules_;
    Record Row_;
    Record LastPlaced_;
    int RowIndex_ = -1;
    int RowNumber_ = 0;
    int Column_ = 1;
    double Y_ = 0;
    double ColumnTop_ = 0;
    double Bottom_ = 0;
    // Whether the column and the page hold anything yet, and whether a command opened them.
    bool ColumnUsed_ = false;
    bool PageUsed_ = false;
    bool ColumnOnCommand_ = false;
    bool PageOnCommand_ = false;
    bool Closing_ = false;
};

} // namespace pelorin
