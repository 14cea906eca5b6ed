#include "platform/print/Printing.h"

#include "platform/base/Memory.h"
#include "platform/print/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace pelorin {
namespace {

// Rows that exactly fill a column must not be pushed on by the rounding of their heights.
constexpr double Tolerance = 1e-6;

} // namespace

Printing::Printing(pelorin::Report report, const Rows& rows, int pageTotal, PageSink sink)
    : Report_(std::move(report)), Rows_(rows), PageTotal_(pageTotal), Sink_(std::move(sink))
{
}

int Printing::PageCount() const
{
    if (PageTotal_ == 0)
        WantsPageCount_ = true;
    return PageTotal_;
}

double Printing::ColumnWidth() const
{
    const int columns = std::max(1, Report_.Columns);
    const double body = Report_.PaperSize().width() - Report_.Margins.left() - Report_.Margins.right();
    return (body - Report_.ColumnGap * (columns - 1)) / columns;
}

double Printing::ColumnLeft() const
{
    return Report_.Margins.left() + (Column_ - 1) * (ColumnWidth() + Report_.ColumnGap);
}

void Printing::NewColumn()
{
    if (ColumnUsed_ || ColumnOnCommand_)
        MoveOn(true);
}

void Printing::ToColumn(int column)
{
    while (Column_ < std::min(column, std::max(1, Report_.Columns)))
        MoveOn(true);
}

void Printing::NewPage()
{
    if (!PageUsed_ && !PageOnCommand_)
        return;
    ClosePage();
    OpenPage();
    PageOnCommand_ = ColumnOnCommand_ = true;
}

void Printing::MoveOn(bool command)
{
    if (Column_ < std::max(1, Report_.Columns)) {
        ++Column_;
        OpenColumn();
    } else {
        ClosePage();
        OpenPage();
        PageOnCommand_ = command;
    }
    ColumnOnCommand_ = command;
}

void Printing::OpenPage()
{
    Page_ = {Report_.PaperSize(), {}};
    ++PageNumber_;
    OpenRules_.clear();
    Column_ = 1;
    if (Report_.StartPage)
        Report_.StartPage(*this);

    const double foot = Report_.PaperSize().height() - Report_.Margins.bottom();
    Y_ = Report_.Margins.top();
    Bottom_ = foot;
    if (PageNumber() > 1 || Report_.FirstPageHeader)
        Print(Report_.PageHeader, false);
    if (PageNumber() == 1)
        Print(Report_.Title, false);
    const Band& footer = Report_.PageFooter;
    Bottom_ = foot - (footer.Visible ? footer.Height : 0);
    ColumnTop_ = Y_;
    PageUsed_ = PageOnCommand_ = false;
    OpenColumn();
}

void Printing::OpenColumn()
{
    Y_ = ColumnTop_;
    const bool pageUsed = PageUsed_;
    Print(Report_.ColumnHeader, false);
    PageUsed_ = pageUsed;
    ColumnUsed_ = ColumnOnCommand_ = false;
}

void Printing::ClosePage()
{
    PrintPageFooter();
    // A page is complete once closed: it goes on as it stands.
    Sink_(std::move(Page_));
    Page_ = {};
}

void Printing::PrintPageFooter()
{
    Band& footer = Report_.PageFooter;
    if (!footer.Visible || (Closing_ && !Report_.LastPageFooter))
        return;
    // The footer belongs to the page that ends: it sees the last row printed there.
    const Record current = Row_;
    Row_ = LastPlaced_;
    if (footer.BeforePrint)
        footer.BeforePrint(footer, *this);
    if (const SetBand set = footer.Visible ? Set(footer) : SetBand{}; set.Height > 0) {
        const double width = Report_.PaperSize().width() - Report_.Margins.left() - Report_.Margins.right();
        Emit(footer, set, Report_.Margins.left(), Report_.PaperSize().height() - Report_.Margins.bottom() - set.Height,
             width);
    }
    if (footer.AfterPrint)
        footer.AfterPrint(*this);
    Row_ = current;
}

void Printing::Print(Band& band, bool fit)
{
    if (!band.Visible)
        return;
    if (band.BeforePrint)
        band.BeforePrint(band, *this);
    // A band of no height prints nothing, though its hooks run.
    if (SetBand set = band.Visible ? Set(band) : SetBand{}; set.Height > 0) {
        // What does not fit an empty column would fit no other better: it prints there, reaching over the foot.
        // Its texts are set again on the new page, which they may name, and it takes the room they take there.
        if (fit && ColumnUsed_ && Y_ + set.Height > Bottom_ + Tolerance) {
            MoveOn(false);
            set = Set(band);
        }
        const double height = set.Height;
        // An anchored band stands on the foot of the column it prints in, whether it fitted there or moved on.
        const double top = band.AnchorBottom ? std::max(Y_, Bottom_ - height) : Y_;
        const bool spans = band.Spans || &band == &Report_.PageHeader || &band == &Report_.Title;
        const double width = Report_.PaperSize().width() - Report_.Margins.left() - Report_.Margins.right();
        Emit(band, set, spans ? Report_.Margins.left() : ColumnLeft(), top, spans ? width : ColumnWidth());
        Y_ = top + height;
        if (fit) {
            ColumnUsed_ = PageUsed_ = true;
            LastPlaced_ = Row_;
        }
    }
    if (band.AfterPrint)
        band.AfterPrint(*this);
}

std::optional<double> Printing::LinesHeight(const Item& item, const QString& text, const TextFit& fit) const
{
    // A text that grows its band on lines reaches down as far as they do.
    if (item.Visible && item.Type == Item::Kind::Text && item.Grow && (item.Wrap || fit.Wrap))
        return TextSize(text, fit.Font, item.Box.width()).height();
    return std::nullopt;
}

Printing::SetBand Printing::Set(const Band& band) const
{
    if (band.Height <= 0)
        return {};
    SetBand set{band.Height, {}};
    for (const Item& item : band.Items) {
        if (item.Visible && item.Type == Item::Kind::Text) {
            SetText& text = set.Texts.emplace_back(SetText{TextOf(item), {}, {}});
            text.Fit = FitOf(item, text.Text);
            if ((text.Lines = LinesHeight(item, text.Text, text.Fit)))
                set.Height = std::max(set.Height, item.Box.top() + *text.Lines);
        }
    }
    return set;
}

void Printing::Emit(const Band& band, const SetBand& set, double x, double y, double width)
{
    if (band.Background.isValid())
        AddMark(RectMark{QRectF(x, y, width, set.Height), 0, Qt::NoPen, Qt::black, band.Background});
    // A band that grew takes its rules along: a line or a box that reaches its foot reaches the new foot.
    const double grown = set.Height - band.Height;
    // The band's visible texts, in their order.
    auto text = set.Texts.begin();
    for (const Item& item : band.Items) {
        const bool rule = item.Type == Item::Kind::Line || item.Type == Item::Kind::Rect;
        if (grown <= Tolerance || !rule ||
            std::abs(std::max(item.Box.top(), item.Box.bottom()) - band.Height) > Tolerance) {
            EmitItem(item, item.Visible && item.Type == Item::Kind::Text ? &*text++ : nullptr, x, y);
            continue;
        }
        Item stretched = item;
        QRectF& box = stretched.Box;
        if (item.Type == Item::Kind::Line && std::abs(box.top() - box.bottom()) <= Tolerance)
            box.translate(0, grown);
        else if (box.bottom() >= box.top())
            box.setBottom(box.bottom() + grown);
        else
            box.setTop(box.top() + grown);
        EmitItem(stretched, nullptr, x, y);
    }
}

void Printing::EmitItem(const Item& item, const SetText* set, double x, double y)
{
    if (!item.Visible)
        return;
    QRectF box = item.Box.translated(x, y);
    const QColor colour = item.Style.Color.value_or(Report_.Font.Color);
    switch (item.Type) {
    case Item::Kind::Text: {
        const QString& text = set->Text;
        const TextFit& fit = set->Fit;
        const Font& font = fit.Font;
        const bool wrap = item.Wrap || fit.Wrap;
        if (item.AutoSize && item.Angle == 0) {
            const double needed = TextSize(text, font).width();
            if (item.Align & Qt::AlignRight)
                box.setLeft(box.right() - needed);
            else if (item.Align & Qt::AlignHCenter)
                box = QRectF(box.center().x() - needed / 2, box.top(), needed, box.height());
            else
                box.setWidth(needed);
        }
        if (wrap && item.Grow)
            box.setHeight(
                std::max(box.height(), item.AutoSize ? TextSize(text, font, box.width()).height() : *set->Lines));
        AddMark(TextMark{box, text, font, item.Align, wrap, font.Points < FontOf(item).Points, std::int16_t(item.Angle),
                         item.Background});
        break;
    }
    case Item::Kind::Line: AddMark(LineMark{box.topLeft(), box.bottomRight(), item.LineWidth, item.Pen, colour}); break;
    case Item::Kind::Rect: AddMark(RectMark{box, item.LineWidth, item.Pen, colour, item.Fill}); break;
    case Item::Kind::Picture:
        if (!item.Picture.isNull())
            AddMark(PictureMark{box, item.Picture, item.KeepAspect});
        break;
    case Item::Kind::Rich:
        if (item.Document)
            AddMark(RichMark{box, PrintableDocument(*item.Document, FontOf(item), box.width()), item.Background});
        break;
    }
}

void Printing::AddMark(Mark mark)
{
    std::vector<Mark>& marks = Page_.Marks;
    const auto opaque = [](const Mark& each) {
        if (const auto* text = std::get_if<TextMark>(&each))
            return text->Background.isValid();
        if (const auto* rect = std::get_if<RectMark>(&each))
            return rect->Fill.isValid();
        return !std::holds_alternative<LineMark>(each);
    };
    if (const auto* line = std::get_if<LineMark>(&mark);
        line && line->Style == Qt::SolidLine && line->From.x() == line->To.x() && line->From.y() < line->To.y()) {
        for (const std::size_t index : OpenRules_) {
            auto& open = std::get<LineMark>(marks[index]);
            if (open.To.x() == line->From.x() && std::abs(open.To.y() - line->From.y()) < Tolerance &&
                open.Width == line->Width && open.Color == line->Color) {
                open.To = line->To;
                return;
            }
        }
        // A page of many unjoined uprights (a chart's ticks) keeps only the latest few to look through.
        if (OpenRules_.size() == 64)
            OpenRules_.erase(OpenRules_.begin());
        OpenRules_.push_back(marks.size());
    } else if (opaque(mark)) {
        OpenRules_.clear();
    }
    marks.push_back(std::move(mark));
}

TextFit Printing::FitOf(const Item& item) const
{
    return FitOf(item, TextOf(item));
}

TextFit Printing::FitOf(const Item& item, const QString& text) const
{
    const Font font = FontOf(item);
    if (item.MinPoints > 0 && item.Angle == 0 && !text.isEmpty()) {
        // Most values fit their boxes as they stand: those are measured once, and no smaller size is looked for.
        if (const QSizeF size = TextSize(text, font); size.width() <= item.Box.width())
            return {font, false, size};
        // A text whose band grows to hold its lines goes on them before it becomes hard to read.
        return FitText(text, font, item.Grow ? std::max(item.MinPoints, LegiblePoints(font)) : item.MinPoints,
                       item.Box.size());
    }
    return {font, item.Wrap, {}};
}

QString Printing::TextOf(const Item& item) const
{
    return item.Source ? item.Source(*this) : item.Text;
}

double Printing::TextWidth(const Item& item) const
{
    return TextWidth(TextOf(item), FontOf(item));
}

double Printing::TextWidth(const QString& text, const Font& font) const
{
    return TextSize(text, font).width();
}

void Printing::KeepHeadingsWithRow(int first, double footers)
{
    // A group's heading is not left at a column's foot without a row under it: where the headings from `first` on
    // and a row at the detail's own height do not fit below, they start the next column. The same holds for the
    // footers that close after the row when one of them stands on the foot: they go on with the row.
    double headings = 0;
    for (std::size_t level = first; level < Report_.Groups.size(); ++level)
        if (const Band& header = Report_.Groups[level].Header; header.Visible)
            headings += Set(header).Height;
    if ((headings > 0 || footers > 0) && ColumnUsed_ &&
        Y_ + headings + Report_.Detail.Height + footers > Bottom_ + Tolerance)
        MoveOn(false);
}

double Printing::AnchoredFooters(int index, const std::vector<Value>& keys) const
{
    // The footers that the row closes: all of them after the last row, else those from the first key that changes.
    const std::vector<Group>& groups = Report_.Groups;
    int closing = 0;
    if (index + 1 < Rows_.Count) {
        const Record next = Rows_.At(index + 1);
        closing = int(groups.size());
        for (int level = 0; level < int(groups.size()); ++level)
            if (!(keys[level] == (groups[level].Key ? groups[level].Key(next) : Value()))) {
                closing = level;
                break;
            }
    }
    double height = 0;
    bool anchored = false;
    for (int level = closing; level < int(groups.size()); ++level)
        if (const Band& footer = groups[level].Footer; footer.Visible) {
            height += Set(footer).Height;
            anchored = anchored || footer.AnchorBottom;
        }
    return anchored ? height : 0;
}

void Printing::Run()
{
    if (Report_.BeforeRun)
        Report_.BeforeRun(*this);
    std::vector<Group>& groups = Report_.Groups;
    const int levels = int(groups.size());
    if (Rows_.Count <= 0) {
        if (Report_.Empty == WhenEmpty::NoPages)
            return;
        OpenPage();
        Print(Report_.Summary, true);
        Closing_ = true;
        ClosePage();
        return;
    }

    // Only a report with a footer on the foot looks a row ahead.
    const bool anchored = std::ranges::any_of(groups, [](const Group& group) { return group.Footer.AnchorBottom; });
    std::vector<Value> keys(levels), previous;
    for (int index = 0; index < Rows_.Count; ++index) {
        const Record row = Rows_.At(index);
        for (int level = 0; level < levels; ++level)
            keys[level] = groups[level].Key ? groups[level].Key(row) : Value();
        int changed = 0;
        if (index == 0) {
            Row_ = row;
            RowIndex_ = 0;
            OpenPage();
        } else {
            while (changed < levels && keys[changed] == previous[changed])
                ++changed;
            // The footers still see the group's last row.
            for (int level = levels - 1; level >= changed; --level)
                Print(groups[level].Footer, true);
        }
        Row_ = row;
        RowIndex_ = index;
        KeepHeadingsWithRow(changed, anchored ? AnchoredFooters(index, keys) : 0);
        for (int level = changed; level < levels; ++level) {
            if (groups[level].NewPage && PageUsed_) {
                ClosePage();
                OpenPage();
            }
            Print(groups[level].Header, true);
        }
        ++RowNumber_;
        Print(Report_.Detail, true);
        previous = keys;
    }
    for (int level = levels - 1; level >= 0; --level)
        Print(groups[level].Footer, true);
    Print(Report_.Summary, true);
    Closing_ = true;
    ClosePage();
}

void Prepare(const Report& report, const Rows& rows, const PageSink& sink)
{
    // The first pass does not know the page count. Its pages are held while none has asked for it, and are the
    // report's if none does; once one has, they are wrong and go, and so does every page after, counted alone.
    Pages held;
    Printing first(report, rows, 0, [&](Page&& page) {
        if (first.WantsPageCount()) {
            Pages().swap(held);
        } else {
            page.Marks.shrink_to_fit();
            held.push_back(std::move(page));
        }
    });
    first.Run();
    if (!first.WantsPageCount()) {
        for (Page& page : held)
            sink(std::move(page));
        return;
    }
    Printing(report, rows, first.PageNumber(), sink).Run();
}

Pages Prepare(const Report& report, const Rows& rows)
{
    Pages pages;
    Prepare(report, rows, [&](Page&& page) {
        // A page is complete once closed: it keeps no room to grow.
        page.Marks.shrink_to_fit();
        pages.push_back(std::move(page));
    });
    return pages;
}

void ReleasePreparingMemory()
{
    ForgetMeasures();
    ReturnFreeMemory();
}

} // namespace pelorin
