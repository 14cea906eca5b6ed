#include "reports/transcripts/EnglishSheet.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/rtf/Rtf.h"

#include <QTextDocument>

namespace pelorin::english {
namespace {

/// The assessments' results by their stored id; an id the table does not know prints "-".
QString Assessed(const Value& id, bool activity)
{
    static const QString results[] = {"-", "Fail", "Pass", "Good", "Excellent"};
    static const QString activities[] = {"-", "Pass", "Fail"};
    const int i = id.AsInt();
    if (activity)
        return i >= 0 && i < 3 ? activities[i] : u"-"_qs;
    return i >= 0 && i < 5 ? results[i] : u"-"_qs;
}

/// The student's own sums, from the run's current student.
using CurrentStudent = std::function<const Student&()>;

// The credit table's rows run from under its headings to its foot, in millimetres; as drawn they are three class
// levels and the total, at these tops.
constexpr double CreditRowsTop = 141.4, CreditRowsFoot = 166.0;
constexpr double DrawnRules[] = {141.4, 147.8, 154.1, 160.0};
constexpr double CreditCells[] = {21.4, 39.7, 57.7, 76.2};

/// The credit table of a secondary level: core and selective credits enrolled and passed in each class level's
/// latest year, in each year whose class is not settled, and the totals. `rows` is the most rows above the total
/// that a student of the run has; each student's are placed by PlaceCreditTable.
void AddCreditTable(Band& band, const CurrentStudent& current, int rows)
{
    band.Add(Label({21.2, 126.2, 35.5, 5}, "No. of  Credit of ").Size(12).Centre());
    band.Add(Label({57.7, 126.2, 35.5, 5}, "No. of  Credit of ").Size(12).Centre());
    band.Add(Label({1.3, 129.9, 19.1, 5}, "Academic").Size(12).Centre());
    band.Add(Label({21.2, 129.6, 35.5, 5}, "Core Course").Size(12).Centre());
    band.Add(Label({57.7, 129.6, 35.5, 5}, "Selective Course").Size(12).Centre());
    band.Add(Label({1.3, 134.1, 19.1, 5}, "Year").Size(12).Centre());
    const char* heads[] = {"Enrolled", "Passed", "Enrolled", "Passed"};
    for (int c = 0; c < 4; ++c)
        band.Add(Label({CreditCells[c], 135.2, 16.7, 5}, heads[c]).Size(12).Centre());
    // Row r holds the student's r-th row, or the total just after the last; any further row is empty.
    for (int r = 0; r <= rows; ++r) {
        band.Add(Computed({1.1, 0, 18.8, 5},
                          [current, r](const Printing&) {
                              const auto& table = current().CreditTable;
                              return r < int(table.size()) ? table[size_t(r)].Year : QString();
                          })
                     .Size(12)
                     .Centre()
                     .Named(QString("CreditYear%1").arg(r)));
        for (int c = 0; c < 4; ++c) {
            const int type = c < 2 ? 1 : 2;
            const bool earned = c % 2 == 1;
            band.Add(Computed({CreditCells[c], 0, 16.7, 5},
                              [current, r, type, earned](const Printing&) {
                                  const Student& s = current();
                                  const int above = int(s.CreditTable.size());
                                  if (r > above)
                                      return QString();
                                  const CreditSums& sums = r == above ? s.Sums : s.CreditTable[size_t(r)].Sums;
                                  return FormatNumber(earned ? sums.EarnedOfType(type) : sums.StudiedOfType(type),
                                                      "###.#");
                              })
                         .Size(12)
                         .Centre()
                         .Named(QString("Credit%1_%2").arg(r).arg(c)));
        }
        if (r > 0)
            band.Add(HLine(1.1, DrawnRules[std::min(r, 3)], 92).Named(QString("CreditRule%1").arg(r)));
    }
    band.Add(Label({2.9, 0, 18.8, 5}, "Total Credits").Size(12).Named("CreditTotal"));
    band.Add(Rectangle({1.1, 125.9, 92, CreditRowsFoot - 125.9}));
    // "Academic Year" heads its column over the table's two heading rows: the rule between them starts right of it.
    band.Add(HLine(21.2, 135.0, 71.9));
    band.Add(HLine(1.1, CreditRowsTop, 92));
    for (double x : {21.2, 39.5, 57.5, 76.0})
        band.Add(VLine(x, x == 39.5 || x == 76.0 ? 135.0 : 125.9, x == 39.5 || x == 76.0 ? 31.0 : 40.1));
}

/// Places the current student's rows of the credit table (AddCreditTable's `rows`): three levels and the total as
/// drawn; more share the table's height alike, set smaller where they need to, down to the legible size.
void PlaceCreditTable(Band& band, const Student& student, int rows)
{
    const int shown = int(student.CreditTable.size()) + 1;
    const bool drawn = shown <= 4;
    const double pitch = (CreditRowsFoot - CreditRowsTop) / shown;
    double points = 12;
    const Font face{"AngsanaUPC", 12};
    if (!drawn) {
        const double least = LegiblePoints(face);
        for (; points > least; points -= 0.5)
            if (TextSize(u"2024"_qs, {face.Family, points}).height() <= pitch - 0.4)
                break;
    }
    for (int r = 0; r <= rows; ++r) {
        const bool on = r < shown;
        const double top = drawn ? DrawnRules[std::min(r, 3)] : CreditRowsTop + pitch * r;
        const auto place = [&](Item& item) {
            item.Visible = on;
            item.Style.Points = points;
            if (drawn) {
                item.Box = {item.Box.left(), top + 0.4, item.Box.width(), 5};
                item.Align = (item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            } else {
                item.Box = {item.Box.left(), top, item.Box.width(), pitch};
                item.Align = (item.Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            }
        };
        place(band[QString("CreditYear%1").arg(r)]);
        for (int c = 0; c < 4; ++c)
            place(band[QString("Credit%1_%2").arg(r).arg(c)]);
        if (r == shown - 1)
            place(band["CreditTotal"]);
        if (r > 0) {
            Item& rule = band[QString("CreditRule%1").arg(r)];
            rule.Visible = on;
            rule.Box.moveTop(top);
        }
    }
}

/// The signatures: the registrar on the left, the director lower on the right, each with the issue date. Gives the
/// foot of the director's post where it takes more lines than its place holds, else 0.
double AddSignatures(Band& band, const Layout& layout, const Record& school, const QString& issued, bool primary)
{
    const QString registrar = school["RegisterNameEng"].AsString(), director = school["DirectorNameEng"].AsString();
    const auto named = [](const QString& name) { return name.isEmpty() ? name : "(" + name + ")"; };
    const double reg = primary ? 197.6 : 227.5, dir = primary ? 221.5 : 244.7;
    const double regLeft = primary ? 1.1 : -0.8, regWidth = primary ? 49.2 : 55.3;
    // A name too long for one line at the least size a shrunk text may take wraps there, its line of dots and it
    // standing higher by the lines it adds, so that the caption under it and the date keep their places.
    const Font signature{"AngsanaUPC", 14};
    const double least = LegiblePoints(signature);
    const auto signedBy = [&](const QString& name, double left, double top, double width) {
        const TextFit fit = FitText(name, signature, least, {width, 7.1});
        const double lines = fit.Wrap ? double(WrapText(name, fit.Font, width).size()) : 1;
        const double lineHeight = TextSize(u"(M"_qs, fit.Font).height();
        const double raise = fit.Wrap ? std::max(0.0, lines * lineHeight - 5.3) : 0;
        band.Add(Label({left, top - raise, width, 7.1}, QString(49, '.')).Size(14).Centre());
        band.Add(Label({left, top + 5.3 - raise, width, std::max(7.1, lines * lineHeight)}, name)
                     .Size(14)
                     .Centre()
                     .Fitted(least));
    };
    signedBy(named(registrar), regLeft, reg, regWidth);
    band.Add(Label({regLeft, reg + 10.6, regWidth, 7.1}, "Registrar").Size(14).Centre());
    band.Add(Label({regLeft, reg + 15.9, regWidth, 7.1}, issued).Size(14).Centre());
    signedBy(named(director), 40.2, dir, 55.3);
    // The post on the lines its place holds; one that would take more is set smaller, down to the least size, on
    // the lines it needs, and the date stands under it.
    const QString post = school["DirectorPostNameEng"].AsString();
    double postBottom = 0;
    if (TextSize(post, signature, 55.3).height() <= 16.7) {
        band.Add(Label({40.2, dir + 10.6, 55.3, 16.7}, post).Size(14).Centre().Wrapped());
    } else {
        const TextFit fit = FitText(post, signature, least, {55.3, 16.7});
        const double height = fit.Wrap ? fit.Size.height() : 7.1;
        band.Add(Label({40.2, dir + 10.6, 55.3, std::max(16.7, height)}, post).Size(14).Centre().Fitted(least));
        postBottom = dir + 10.6 + height;
    }
    band.Add(Label({40.2, layout.DirectorDateTop, 55.3, 7.1}, issued).Size(14).Centre().Named("DirectorDate"));
    return postBottom;
}

} // namespace

Band Summary(const std::shared_ptr<EnglishRun>& run, const Layout& layout, const Record& school,
             const QString& requirements, const QString& issued)
{
    const bool primary = run->Level == EnglishLevel::Primary;
    Band band{250};
    auto document = std::make_shared<QTextDocument>();
    ReadRtf(requirements, *document);
    band.Add(Rich({0.5, 0, 93.9, 120}, document));
    // Over the credit table the heading stands a little higher, so that the table's top clears its descenders.
    band.Add(Label({1.3, primary ? 121.2 : 119.8, 60, 7}, "Summary of Result").Size(14).Bold());
    const auto line = [&band](double top, const QString& caption, double valueLeft, TextSource value) {
        band.Add(Label({2.9, top, valueLeft - 2.9, 6}, caption.simplified()).Size(12));
        band.Add(Computed({valueLeft, top, 93 - valueLeft, 6}, std::move(value)).Size(12).Named("Value"));
    };
    const auto current = [run]() -> const Student& { return run->Current(); };
    // The most rows above the total that a student's credit table has.
    int rows = 3;
    for (const auto& [person, student] : run->Students)
        rows = std::max(rows, int(student.CreditTable.size()));
    double top = 131.2;
    if (primary) {
        line(131.2, "Result of Core Courses  :", 32.3, [current](const Printing&) {
            const CreditSums& sums = current().Sums;
            return sums.Studied() == sums.Earned() ? u"Across all subjects."_qs : u"-"_qs;
        });
        top = 137.1;
    } else {
        AddCreditTable(band, current, rows);
        line(167.0, "Total Credits Enrolled  :", 32.3,
             [current](const Printing&) { return FormatNumber(current().Sums.Studied(), "##0.0"); });
        line(173.3, "Total Credits Earned    :", 32.3,
             [current](const Printing&) { return FormatNumber(current().Sums.Earned(), "##0.0"); });
        line(179.9, "GPA                           :", 32.3,
             [current](const Printing&) { return current().Sums.Gpa(); });
        top = 186.8;
    }
    line(top, "Result of Reading, Analytical Thinking and Writing Skills :", 74.2,
         [current](const Printing&) { return Assessed(current().His["AssessLiteratureID"], false); });
    line(top + 5.8, "Result of Desired Characteristics  :", 44.5,
         [current](const Printing&) { return Assessed(current().His["AssessQualityID"], false); });
    line(top + 11.6, "Result of Learner Development Activities :", 53.7,
         [current](const Printing&) { return Assessed(current().His["AssessActivityID"], true); });
    band.Add(Label({2.9, top + 17.4, 25.9, 6}, "Community Service :").Size(12));
    band.Add(Computed({28.8, top + 17.4, 18.0, 6},
                      [current](const Printing&) { return FormatNumber(current().CommunityHours, "###,##0"); })
                 .Size(12)
                 .Centre());
    band.Add(Label({47.5, top + 17.4, 10, 6}, "Hrs.").Size(12));
    line(top + 23.2, "Date of Graduation   :", 30.7,
         [current](const Printing&) { return EnglishDate(current().His["PermitDate"].AsDate()); });
    line(top + 29.1, "Date of Leaving        :", 30.7,
         [current](const Printing&) { return EnglishDate(current().His["EndDate"].AsDate()); });

    // The signatures, and the foot of a director's post of more lines than its place holds.
    const double postBottom = AddSignatures(band, layout, school, issued, primary);
    const QString post = school["DirectorPostNameEng"].AsString();
    // A post that takes two lines puts the date one line lower.
    band.BeforePrint = [layout, post, postBottom, run, primary, rows](Band& b, Printing& p) {
        if (!primary)
            PlaceCreditTable(b, run->Current(), rows);
        KeepClear(b, p);
        const double designed =
            p.TextWidth(post, {"AngsanaUPC", 12}) >= 200_px ? layout.DirectorDateLowered : layout.DirectorDateTop;
        b["DirectorDate"].Box.moveTop(std::max(designed, postBottom));
        // The closing line left the flow in the third column at least; the summary takes the next one, which is
        // a back page's on a sheet of two pages. It is too tall for a column under a front page's record, or for
        // a back page's left column over the remark, so after rows that ran onto a third page, or filled a back
        // page, it goes on to the right column of the next back page.
        p.NewColumn();
        while (!run->Back() || p.Column() == 1)
            p.NewColumn();
    };
    return band;
}

} // namespace pelorin::english
