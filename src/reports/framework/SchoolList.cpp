#include "reports/framework/SchoolList.h"

#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"

namespace pelorin {
namespace {

constexpr double RowPadding = 1;

double TableWidth(std::span<const Column> columns)
{
    double width = 0;
    for (const Column& column : columns)
        width += column.Width;
    return width;
}

/// A count of the rows printed since the last reset, kept apart from the report so that hooks can share it.
struct Counter {
    int Rows = 0;
};

void Shift(Band& band, double dx)
{
    for (Item& item : band.Items)
        item.Box.translate(dx, 0);
}

} // namespace

QString SchoolName(Connection& db)
{
    // Joined here rather than in SQL: the two engines join texts with different operators.
    const Record school = db.First("SELECT SchooPrefix, SchoolName FROM ComMSchool");
    return school["SchooPrefix"].AsString() + school["SchoolName"].AsString();
}

double AddHeadingLine(Band& band, double y, double width, double height, const QString& text, const Font& font,
                      double minPoints)
{
    const TextFit fit = FitText(text, font, minPoints, {width, height});
    Item line = Label({0, y, width, height}, text).Size(fit.Font.Points).Bold(font.Bold).Centre();
    // A text of lines of its own takes their height as a wrapped one does.
    if (fit.Wrap || text.contains('\n')) {
        line.Wrapped();
        line.Box.setHeight(std::max(height, TextSize(text, fit.Font, width).height()));
    }
    band.Add(line);
    return line.Box.height();
}

QString KeepLastPartWhole(const QString& head, const QString& last, const Font& font, double width)
{
    const QStringList lines = WrapText(head + last, font, width);
    return lines.isEmpty() || lines.last().contains(last.trimmed()) ? head + last : head + '\n' + last.trimmed();
}

Band TableRow(double width, double height, std::vector<Item> items)
{
    Band band{.Height = height, .Items = std::move(items)};
    band.Add(VLine(0, 0, height)).Add(VLine(width, 0, height)).Add(HLine(0, height, width));
    return band;
}

void ShareNames(Band& band, std::array<double, 3> room, double minPoints)
{
    constexpr double NameSpare = 0.3;
    band.BeforePrint = [room, minPoints, previous = band.BeforePrint](Band& b, Printing& p) {
        if (previous)
            previous(b, p);
        Item& firstName = b["FirstName"];
        Item& lastName = b["LastName"];
        firstName.Style.Points = lastName.Style.Points = std::nullopt;
        const Font font = p.FontOf(firstName);
        // Each name a little short of its box's end: one set to the exact width of its box may break before its
        // last letter.
        const SharedRoom shared =
            ShareRoom(p.TextOf(firstName), p.TextOf(lastName), font, std::max(minPoints, LegiblePoints(font)),
                      {room[0], room[1], room[2] - NameSpare}, 1.5 + NameSpare);
        firstName.Box.setLeft(room[0]), firstName.Box.setRight(shared.Split - 1.5);
        lastName.Box.setLeft(shared.Split), lastName.Box.setRight(room[2]);
        firstName.Style.Points = lastName.Style.Points = shared.Points;
        // Names too long for the row even so go on lines of their own part, and the row grows to hold them.
        firstName.MinPoints = lastName.MinPoints = shared.Points;
        firstName.Grow = lastName.Grow = true;
    };
}

void ShareNameColumns(Report& report, size_t at)
{
    Band& detail = report.Detail;
    detail.Items[at].Named("FirstName");
    detail.Items[at + 1].Named("LastName");
    const QRectF first = detail.Items[at].Box, last = detail.Items[at + 1].Box;
    ShareNames(detail, {first.left(), last.left(), last.right()});
}

void FitStudentRows(Report& report, size_t at)
{
    const double legible = LegiblePoints(report.Font);
    for (Item& item : report.Detail.Items)
        if (item.Type == Item::Kind::Text)
            item.Fitted(legible);
    CentreOnFirstLine(report, "PersonCode");
    ShareNameColumns(report, at);
    StackLongNames(report, legible);
}

double AddSignature(Band& band, double x, double y, double width, const QString& leader, const QString& name,
                    const QString& post, const Font& font, double widest)
{
    constexpr double Line = 7;
    const double legible = LegiblePoints(font);
    // The name keeps within the dots, clear of the brackets, a little above them as a hand writes it.
    const double bracket = TextSize("(", font).width() + 1;
    // A name longer than the dots lengthens them, to the right of `x`, as far as `widest` holds.
    QString line = leader;
    const double wanted = TextSize(name, font).width() + 2 * bracket;
    const double room = std::max(width, widest);
    while (TextSize(line, font).width() < wanted && TextSize(line + "..", font).width() <= room)
        line.insert(1, "..");
    const double box = std::max(width, TextSize(line, font).width());
    const double dots = std::min(box, TextSize(line, font).width()) - 2 * bracket;
    const TextFit named = FitText(name, font, legible, {dots, Line});
    const double nameHeight = named.Wrap ? named.Size.height() : Line;
    const double below = nameHeight - Line;
    // Each text is set in `font` as it was measured, whatever the report's own font.
    const auto set = [&font](Item item, double points) { return item.Family(font.Family).Size(points).Centre(); };
    Item nameItem = set(Label({x + (box - dots) / 2, y - 1, dots, nameHeight}, name), named.Font.Points);
    band.Add(set(Label({x, y + below, box, Line}, line), font.Points));
    band.Add(named.Wrap ? nameItem.Wrapped() : nameItem);
    const TextFit posted = FitText(post, font, legible, {box, Line});
    const double postHeight = posted.Wrap ? posted.Size.height() : Line;
    Item postItem = set(Label({x, y + below + Line, box, postHeight}, post), posted.Font.Points);
    band.Add(posted.Wrap ? postItem.Wrapped() : postItem);
    return below + postHeight - Line;
}

Band SignatureBand(double width)
{
    Band band{.Height = 16};
    band.Add(Label({width / 2, 8, width / 2, 7}, "ลงชื่อ  " + QString(79, '.')));
    return band;
}

Report SchoolList(Connection& db, const SchoolListForm& form)
{
    ListOptions options = form.Options;
    options.Title.clear();
    options.PageNumbers = false;
    Report report = RuledList(options, form.Columns);
    const double page = report.PaperSize().width() - report.Margins.left() - report.Margins.right();
    const double width = TableWidth(form.Columns);
    const double row = options.RowHeight;

    Band& header = report.PageHeader;
    header.Items.clear();
    Font font = options.Font;
    font.Bold = true;
    font.Points = form.SchoolPoints;
    const QString school = form.School.isEmpty() ? SchoolName(db) : form.School;
    double y = AddHeadingLine(header, 0, page, 11, school, font, std::min(form.SchoolPoints, 16.0)) - 1;
    for (const Heading& line : form.Headings) {
        font.Points = line.Points;
        font.Bold = line.Bold;
        y += AddHeadingLine(header, y, page, line.Points / 2, line.Text, font, std::min(line.Points, 14.0));
    }
    header.Height = y + 2;

    // Every group counts the rows printed since its footer last printed; the run starts them afresh.
    std::vector<std::shared_ptr<Counter>> counters;
    for (const ListGroup& group : form.Groups) {
        Group band{.Key = ByField(group.KeyField), .NewPage = group.NewPage};
        if (group.Header)
            band.Header = TableRow(
                width, row,
                {Computed({group.Indent + RowPadding, 0.5, width - group.Indent - 2, row}, group.Header).Bold()});
        if (!group.CountBefore.isEmpty() || !group.CountAfter.isEmpty()) {
            auto counter = std::make_shared<Counter>();
            counters.push_back(counter);
            band.Footer =
                TableRow(width, row,
                         {Computed({RowPadding, 0.5, width - 2, row},
                                   [counter, before = group.CountBefore, after = group.CountAfter](const Printing&) {
                                       return before + "  " + QString::number(counter->Rows) + "  " + after;
                                   })
                              .Bold()
                              .Centre()});
            band.Footer.AfterPrint = [counter](Printing&) { counter->Rows = 0; };
        }
        report.Groups.push_back(std::move(band));
    }
    if (!counters.empty()) {
        report.Detail.AfterPrint = [counters](Printing&) {
            for (const auto& counter : counters)
                ++counter->Rows;
        };
        report.BeforeRun = [counters](Printing&) {
            for (const auto& counter : counters)
                counter->Rows = 0;
        };
    }
    if (!form.TotalBefore.isEmpty() || !form.TotalAfter.isEmpty())
        report.Summary = TableRow(width, row,
                                  {Computed({RowPadding, 0.5, width - 2, row},
                                            [before = form.TotalBefore, after = form.TotalAfter](const Printing& p) {
                                                return before + "  " + QString::number(p.RowNumber()) + "  " + after;
                                            })
                                       .Bold()
                                       .Centre()});

    if (form.Centred && width < page) {
        const double dx = (page - width) / 2;
        for (Band* band : {&report.ColumnHeader, &report.Detail, &report.Summary})
            Shift(*band, dx);
        for (Group& group : report.Groups)
            Shift(group.Header, dx), Shift(group.Footer, dx);
    }

    report.PageFooter.Height = 7;
    report.PageFooter.Add(Label({page - 30, 1, 22, 5}, "หน้า").Size(10).Right());
    report.PageFooter.Add(
        Computed({page - 7.5, 1, 8, 5}, [](const Printing& p) { return QString::number(p.PageNumber()); }).Size(10));
    return report;
}

QString ShownText(Connection& db, const QString& table, const QString& key, const QString& shown, int id)
{
    // Table and column names come from the program's own list sources, never from input.
    return db.Scalar(QString("SELECT %1 FROM %2 WHERE %3 = :ID").arg(shown, table, key), {{"ID", id}}).AsString();
}

} // namespace pelorin
