/*
 * Builds the summary on the back of a record and adapts it to the student being printed.
 * BackSummary lays the band out for a whole run: fixed labels and rules, Fields bound to a column
 * by name, and computed values that look up the student by the row at print time. FillSummary then
 * takes one student's row and shows, hides or writes items by their names, so it needs a band that
 * BackSummary has filled. The form and the curriculum decide which sections are drawn and where.
 */
#include "reports/pp1/BackSummary.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "platform/rtf/Rtf.h"

#include <QTextDocument>

namespace pelorin {
namespace {

using Source = std::function<QString(const BackRun&, const BackStudent&, const Record&)>;

// Binds a Source to a box. The source runs when the item prints, not when the band is built, so
// one band serves all students of the run.
Item Value_(const std::shared_ptr<const BackRun>& run, QRectF box, Source source)
{
    // The shared pointer is captured by value: the printed item keeps the run alive after the
    // caller has let go of it.
    return Computed(box, [run, source](const Printing& p) { return source(*run, run->Of(p.Row()), p.Row()); });
}

// A Source that prints a column of the student's row as text. It keeps the bare pointer, so `name`
// must outlive the band; the callers here pass string literals.
Source Column(const char* name)
{
    return [name](const BackRun&, const BackStudent&, const Record& row) { return row[name].AsString(); };
}

QString Credit(double credits)
{
    return FormatNumber(credits, "0.0");
}

/// One line of the assessment summary: its heading, and where its result and decision print.
struct SummaryLine {
    // Headings for a primary record and for a secondary or arts one. An empty heading drops the
    // line from that layout.
    QString Primary, Secondary;
    // The columns to print from. Null means that no column is printed there: the line has no such
    // entry, or its figures come from the credit sums instead.
    const char* PrimaryResult;
    const char* SecondaryResult;
    const char* PrimaryDecision;
    const char* SecondaryDecision;
};

// The primary layout has four lines and the secondary one five, because the secondary first point
// spreads over two lines of credits. From there the two run one line apart: the third entry is
// point 3 on a primary record and point 2 on a secondary one. AssessmentSummary treats the first
// two secondary entries by their position, so the order matters.
const SummaryLine Lines[] = {
    {"1. ผลการประเมินรายวิชาพื้นฐาน", "1. จำนวนหน่วยกิตรายวิชาพื้นฐานที่เรียน", nullptr, nullptr, "DecisionSubjectNormalName",
     "DecisionSubjectNormalName"},
    {"2. ผลการประเมินการอ่าน คิดวิเคราะห์ และเขียน", "    จำนวนหน่วยกิตรายวิชาเพิ่มเติมที่เรียน", "AssessLiteratureName", nullptr,
     "DecisionLiteratureName", "DecisionSubjectExtendName"},
    {"3. ผลการประเมินคุณลักษณะอันพึงประสงค์", "2. ผลการประเมินการอ่าน คิดวิเคราะห์ และเขียน", "AssessQualityName",
     "AssessLiteratureName", "DecisionQualityName", "DecisionLiteratureName"},
    {"4. ผลการประเมินกิจกรรมพัฒนาผู้เรียน", "3. ผลการประเมินคุณลักษณะอันพึงประสงค์", "AssessActivityName", "AssessQualityName",
     "DecisionActivityName", "DecisionQualityName"},
    {{}, "4. ผลการประเมินกิจกรรมพัฒนาผู้เรียน", nullptr, "AssessActivityName", nullptr, "DecisionActivityName"},
};

// Draws the headings, results and decisions in the column from 0 to `right`. The items named
// "Result…", "Decision…" and "PassedAll" are the ones that FillSummary later changes for the
// student.
void AssessmentSummary(Band& band, const std::shared_ptr<const BackRun>& run, double right)
{
    const bool arts = run->Form == BackForm::Arts;
    // The arts form takes the secondary layout whatever its curriculum.
    const bool secondary = arts || run->Curriculum >= 2;
    band.Add(Label({124_px, 321_px, 108_px, 28_px}, "สรุปผลการประเมิน").Bold());
    band.Add(Label({370_px, 321_px, right - 370_px, 28_px}, "ผลการตัดสิน").Bold().Centre());
    band.Add(HLine(0, 345_px, right)).Add(VLine(367_px, 316_px, 149_px)).Add(HLine(0, 465_px, right));
    for (int n = 0; n < 5; ++n) {
        const SummaryLine& line = Lines[n];
        // Lines stand 21 px apart. The fifth starts at 352 + 84 = 436 px and its dotted rule lies
        // at 457 px, just above the closing rule at 465 px.
        const double y = 352_px + 21_px * n;
        const QString heading = secondary ? line.Secondary : line.Primary;
        if (heading.isEmpty())
            continue;
        if (arts && n == 1)
            band.Add(Label({12_px, y, 250_px, 28_px}, "    จำนวนหน่วยกิตรายวิชาชีพและเพิ่มเติมที่เรียน"));
        else
            band.Add(Label({12_px, y, 250_px, 28_px}, heading));
        const char* result = secondary ? line.SecondaryResult : line.PrimaryResult;
        const char* decision = secondary ? line.SecondaryDecision : line.PrimaryDecision;
        // Secondary lines have "ได้" before the result, which moves it 30 px to the right.
        const double resultX = secondary ? 322_px : 292_px;
        if (secondary && n < 2) {
            // Credits studied, "ได้", credits earned.
            const int type = n + 1;
            band.Add(Value_(run, {234_px, y, 60_px, 28_px},
                            [type](const BackRun&, const BackStudent& s, const Record&) {
                                return Credit(s.Sums.StudiedOfType(type));
                            })
                         .Right()
                         .Named(QString("Studied%1").arg(type)));
            band.Add(Label({301_px, y, 14_px, 28_px}, "ได้"));
            band.Add(Value_(run, {316_px, y, 48_px, 28_px},
                            [type](const BackRun&, const BackStudent& s, const Record&) {
                                return Credit(s.Sums.EarnedOfType(type));
                            })
                         .Centre()
                         .Named(QString("Earned%1").arg(type)));
        } else if (result) {
            if (secondary)
                band.Add(Label({301_px, y, 14_px, 28_px}, "ได้"));
            band.Add(Value_(run, {resultX, y, 45_px, 28_px}, Column(result)).Named(QString("Result%1").arg(n + 1)));
        }
        // Added empty to hold the place: FillSummary finds it by name and writes the student's
        // text into it.
        if (!secondary && n == 0)
            band.Add(Label({292_px, y, 77_px, 28_px}, {}).Named("PassedAll"));
        // Two dotted rules, one under the result and one under the decision. The credit lines go
        // without the first, since their figures fill that space. The second starts at 374 px and
        // ends 4 px short of `right`.
        for (double x : {resultX - 4_px, 374_px})
            if (!(secondary && n < 2 && x < 374_px))
                band.Add(HLine(x, y + 21_px, x < 374_px ? 45_px : right - 378_px).Dotted());
        if (decision)
            band.Add(Value_(run, {378_px, y, right - 382_px, 28_px}, Column(decision))
                         .Aligned(arts ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop)
                         .Named(QString("Decision%1").arg(n + 1)));
    }
}

/// The three leaving lines from `y`, `pitch` apart, each written on a dotted line `pitch` under its top.
void Leaving(Band& band, const std::shared_ptr<const BackRun>& run, double y, double right, double pitch)
{
    // The arts form speaks of an institution where the others speak of a school.
    const bool arts = run->Form == BackForm::Arts;
    const QString captions[] = {arts ? "วันอนุมัติการจบหลักสูตร" : "วันอนุมัติการจบ",
                                arts ? "วันออกจากสถานศึกษา" : "วันออกจากโรงเรียน",
                                arts ? "สาเหตุที่ออกจากสถานศึกษา" : "สาเหตุที่ออกจากโรงเรียน"};
    const Source sources[] = {
        [](const BackRun&, const BackStudent&, const Record& row) {
            return RecordDate(row["PermitDate"].AsDate(), "-");
        },
        [](const BackRun&, const BackStudent&, const Record& row) { return RecordDate(row["EndDate"].AsDate(), "-"); },
        Column("CauseName")};
    for (int n = 0; n < 3; ++n) {
        const double top = y + pitch * n;
        band.Add(Label({12_px, top, 150_px, 28_px}, captions[n]).AutoSized());
        // The dotted line starts where the caption ends, measured in EucrosiaUPC 14. A caption
        // printed in another face or size would run into its line or leave a gap, so the two must
        // change together.
        const double x = 12_px + TextSize(captions[n], {"EucrosiaUPC", 14}).width() + 2;
        band.Add(HLine(x, top + pitch, right - x - 4_px).Dotted());
        // The value starts 8 px into the dotted line and ends with it, at `right` less 4 px.
        band.Add(Value_(run, {x + 8_px, top, right - x - 12_px, 28_px}, sources[n]));
    }
}

// Draws the registrar's block and, 80 px below it, the director's, then the director's post and
// the date. Heights are measured first, because a long name or post moves what stands under it.
void Signatures(Band& band, const std::shared_ptr<const BackRun>& run, double x, double y, double width)
{
    // A genuine record leaves the names blank between the brackets unless the directors' names are
    // asked for; any other prints them.
    const bool names = !run->Params.Genuine || run->Params.DirectorNames;
    const SchoolHeading& school = run->School;
    // The dotted line takes the middle 80 percent of the width, and the brackets share the rest.
    // For a width of 240 px the line is 192 px and each side 24 px.
    const double line = width * 0.8, inner = (width - line) / 2;
    const Font face{"EucrosiaUPC", 14};
    const double least = LegiblePoints(face), single = TextSize(u"ก"_qs, face).height();
    // The height a text takes in its box, written smaller down to the least legible size and then wrapped.
    const auto taken = [&](const QString& text, double wide, double high) {
        // A text that fits on one line after shrinking counts as one line of the size it shrank
        // to; one that still needs wrapping counts with its full height.
        const TextFit fit = FitText(text, face, least, {wide, high});
        return fit.Wrap ? fit.Size.height() : TextSize(u"ก"_qs, fit.Font).height();
    };
    // A director's name that takes two lines, with the room of the marks below its last, stands up to 3 mm
    // higher, its dotted line with it, and puts the post lower by the rest and a millimetre; a post of more lines
    // than two puts the date lower by the lines it adds.
    const QString director = names ? school.Director : QString();
    // Measured with the same width as the label below, the line less 1 mm, so that the space
    // reserved matches what prints.
    const double named = taken(director, line - 1_mm, 28_px);
    // The small tolerance keeps rounding in the measured heights from passing for a second line.
    const double extra = named > single + 1e-6 ? named - single + 1_mm : 0;
    const double raise = std::min(extra, 3_mm);
    for (int n = 0; n < 2; ++n) {
        // The raise applies to the director's block alone; the registrar's stays at `y`.
        const double top = y + 80_px * n - (n == 1 ? raise : 0);
        band.Add(HLine(x + inner, top + 20_px, line).Dotted());
        // The name between its brackets, which stand at the dotted line's ends.
        band.Add(Label({x, top + 22_px, inner, 28_px}, "(").Right());
        band.Add(Label({x + width - inner, top + 22_px, inner, 28_px}, ")"));
        // The director's box grows by `extra`, so that its second line has room.
        band.Add(Label({x + inner + 0.5_mm, top + 22_px, line - 1_mm, 28_px + (n == 1 ? extra : 0)},
                       names ? (n == 0 ? school.Registrar : director) : QString())
                     .Centre()
                     .Fitted(least));
    }
    band.Add(Label({x, y + 44_px, width, 28_px}, "นายทะเบียน").Centre());
    // What the raise did not absorb pushes the post down, with 1 mm to spare. With an extra of 5
    // mm the name rises 3 mm and the post drops 5 + 1 - 3 = 3 mm; with 2 mm the name rises 2 mm
    // and the post drops 1 mm.
    const double postTop = y + 124_px + (extra > 0 ? extra + 1_mm : 0) - raise;
    const double post = taken(school.DirectorPost, width, 56_px);
    band.Add(Label({x, postTop, width, std::max(56_px, post)}, school.DirectorPost).Centre().Fitted(least));
    // The date keeps its place at 170 px unless the post reaches below it. With the post unmoved
    // at 124 px, that happens once it is taller than 46 px.
    const double dateTop = std::max(y + 170_px, postTop + post);
    const QDate date = run->Params.IssueDate;
    const QStringList parts = RecordDate(date).split("  ");
    // Without a date to print, the caption and the dotted line still stand, with nothing written
    // on the line.
    const bool print = run->Params.PrintDate && date.isValid();
    band.Add(Label({x + 30_px, dateTop, 30_px, 28_px}, "วันที่").Right());
    band.Add(HLine(x + 62_px, dateTop + 21_px, 150_px).Dotted());
    band.Add(Label({x + 62_px, dateTop, 150_px, 28_px}, print ? parts.join("  ") : QString()).Centre());
}

// Draws the table of learning areas, a row for each with its credits and average, and a total row
// at the foot. The figures come from the student's CreditSums when the row prints.
void LearningAreas(Band& band, const std::shared_ptr<const BackRun>& run)
{
    const double x = 478_px, name = 650_px, credit = 684_px, right = 718_px;
    // On a primary record the headings name classes ป.4-6, in step with the sums, which ReadBack
    // limits to those years for curriculum 1.
    const bool primary = run->Curriculum == 1;
    band.Add(Label({x, 331_px, 172_px, 28_px}, "กลุ่มสาระการเรียนรู้/").Size(13).Bold().Centre());
    band.Add(Label({x, 352_px, 172_px, 28_px}, "การศึกษาค้นคว้าด้วยตนเอง").Size(13).Bold().Centre());
    // The turned headings at the least legible size: their two lines just fill the cells' width.
    const double turned = LegiblePoints({"EucrosiaUPC"});
    band.Add(Label({name + 1_px, 318_px, 33_px, 68_px}, primary ? "หน่วยน้ำหนัก\nรวม(ป.4-6)" : "หน่วยกิต\nรวม")
                 .Size(turned)
                 .Bold()
                 .Turned(90)
                 .Centre());
    band.Add(Label({credit + 1_px, 318_px, 33_px, 68_px}, primary ? "ผลการเรียน\nเฉลี่ย(ป.4-6)" : "ผลการเรียน\nเฉลี่ย")
                 .Size(turned)
                 .Bold()
                 .Turned(90)
                 .Centre());
    band.Add(HLine(x, 387_px, right - x)).Add(VLine(name, 316_px, 260_px)).Add(VLine(credit, 316_px, 260_px));
    // Area 9 has no row; the read behind the sums leaves it out as well.
    for (int area : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
        // Area 10 closes the gap that area 9 leaves: area 8 stands at 395 + 112 = 507 px and area
        // 10 directly below at 523 px.
        const double y = 395_px + 16_px * (area == 10 ? 8 : area - 1);
        band.Add(
            Label({487_px, y, 160_px, 23_px}, run->Areas.contains(area) ? run->Areas.at(area) : QString()).Size(12));
        band.Add(Value_(run, {name, y, 31_px, 23_px},
                        [area](const BackRun&, const BackStudent& s, const Record&) {
                            // The student's own research is marked "-" when it holds no credit.
                            return area == 10 && s.Sums.Studied(10) == 0 ? QString("-") : Credit(s.Sums.Studied(area));
                        })
                     .Size(12)
                     .Centre());
        band.Add(Value_(run, {credit, y, 34_px, 23_px},
                        [area](const BackRun&, const BackStudent& s, const Record&) {
                            if (area == 10 && s.Sums.Studied(10) == 0)
                                return QString("-");
                            // With nothing counted towards an average, the cell stays blank.
                            return s.Sums.Counted() ? s.Sums.Gpa(area) : QString();
                        })
                     .Size(12)
                     .Centre());
    }
    band.Add(HLine(x, 550_px, right - x));
    band.Add(Label({x, 552_px, 172_px, 23_px}, primary ? "ผลการเรียนเฉลี่ยตลอด 3 ปี (ป.4-6)" : "ผลการเรียนเฉลี่ยตลอดหลักสูตร")
                 .Size(12)
                 .Bold()
                 .Centre());
    band.Add(Value_(run, {name, 552_px, 34_px, 23_px},
                    [](const BackRun&, const BackStudent& s, const Record&) { return Credit(s.Sums.Studied()); })
                 .Size(12)
                 .Centre());
    band.Add(Value_(run, {credit, 552_px, 34_px, 23_px},
                    [](const BackRun&, const BackStudent& s, const Record&) {
                        return s.Sums.Counted() ? s.Sums.Gpa() : QString();
                    })
                 .Size(12)
                 .Centre());
    // This closes the table at 576 px, where the two vertical rules, 260 px long from 316 px, also
    // end.
    band.Add(HLine(x, 576_px, right - x));
}

/// The share of the average and of the national tests, as the form's three rows.
void Proportions(Band& band, const std::shared_ptr<const BackRun>& run, double x, double y, double width, double size)
{
    using Scores = PP1Params::ONet;
    const Scores scores = run->Params.Scores;
    // Any choice other than the three weighted ones gives 0, which below means that there are no
    // figures to work out.
    const double weight = scores == Scores::Weight8020   ? 0.8
                          : scores == Scores::Weight7030 ? 0.7
                          : scores == Scores::Weight5050 ? 0.5
                                                         : 0;
    // The national tests' form can show the three rows with dashes for figures; the arts form
    // cannot.
    const bool dashes =
        run->Form == BackForm::NationalTests &&
        (scores == Scores::SubjectDash || scores == Scores::ResultDash || scores == Scores::BlankScores);
    band.Add(Label({x, y, width, 28_px}, "สัดส่วนผลการเรียนและผลการทดสอบระดับชาติ")
                 .Size(run->Form == BackForm::Arts ? 13 : 14)
                 .Bold()
                 .Centre());
    // With neither a weight nor dashes, the heading stands alone.
    if (weight == 0 && !dashes)
        return;
    const QString primaryShare =
        run->Curriculum == 1 ? "ของผลการเรียนเฉลี่ยตลอด 3 ปี (ป.4-6)" : "ของผลการเรียนเฉลี่ยตลอดหลักสูตร";
    // Each line is "n. ร้อยละ", the weight and the share's caption, set one after the other at the line's size, the
    // caption on two lines where it would reach the "=", then the "=" and the figure on its last line. A line of two
    // puts the lines below it lower by the one it adds.
    const QString captions[] = {primaryShare, "ของผลการทดสอบทางการศึกษาระดับชาติขั้นพื้นฐาน", "3. ผลการเรียนเฉลี่ยรวม"};
    // The two percentages add up to 100: a weight of 0.7 prints 70 and 30.
    const QString percents[] = {weight > 0 ? FormatNumber(weight * 100, "0") : " -",
                                weight > 0 ? FormatNumber(100 - weight * 100, "0") : " -"};
    const Font font{"EucrosiaUPC", size};
    // The height of one line at this size, against which a wrapped caption is compared.
    const double single = TextSize(u"ก"_qs, font).height();
    double top = y + 29_px;
    for (int n = 0; n < 3; ++n) {
        double from = x + 6_px;
        if (n < 2) {
            const QString lead = QString("%1. ร้อยละ").arg(n + 1);
            band.Add(Label({from, top, 60_px, 28_px}, lead).Size(size));
            from += TextSize(lead, font).width() + 1;
            // The room for the percentage is that of "100" whatever is printed, so that the
            // captions of the first two rows start at the same place.
            const double percent = TextSize("100", font).width() + 2;
            band.Add(Label({from, top, percent, 28_px}, percents[n]).Size(size).Centre());
            from += percent + 1;
        }
        // The caption must stop 48 px before the right edge: the "=" stands at 46 px and the
        // figure at 38 px from it.
        const double wide = x + width - 48_px - from;
        const double high = TextSize(captions[n], font, wide).height();
        // For a caption on one line this is `top` itself; on two lines it is one line lower, so
        // that "=" and the figure stand beside the caption's end.
        const double last = top + high - single;
        band.Add(Label({from, top, wide, std::max(21_px, high)}, captions[n]).Size(size).Wrapped());
        band.Add(Label({x + width - 46_px, last, 8_px, 28_px}, "=").Size(size));
        band.Add(
            Value_(run, {x + width - 38_px, last, 36_px, 28_px},
                   [weight, n](const BackRun&, const BackStudent& s, const Record&) -> QString {
                       if (weight == 0)
                           return "  -";
                       // The average is held in hundredths: 333 with a weight of 0.7 gives 3.33 ×
                       // 0.7 = 2.331.
                       const double share = s.Sums.GpaHundredths() / 100.0 * weight;
                       // The tests' figure is taken as stored, without applying the weight here; a
                       // student without one counts as 0.
                       const double tests = s.ONetGpa.IsNull() ? 0 : s.ONetGpa.AsFloat();
                       const QString first = CutHundredths(share), second = CutHundredths(tests);
                       // The total adds the two figures as they were cut for printing, not the
                       // exact ones, so that it agrees with the rows above it.
                       return n == 0 ? first : n == 1 ? second : CutHundredths(first.toDouble() + second.toDouble());
                   })
                .Size(size)
                .Centre());
        // A row takes 21 px, plus whatever its caption added beyond one line.
        top += 21_px + std::max(0.0, high - single);
    }
}

// The text that stands in for the national results when dashes are asked for: a lone dash for
// ResultDash, otherwise a title and the four subjects with a dash for each score.
QString TestDashes(int curriculum, PP1Params::ONet scores)
{
    if (scores == PP1Params::ONet::ResultDash)
        return "\n" + QString(70, ' ') + "-";
    // Indexed by curriculum, 1 to 3, with an empty entry at 0 to keep the numbers aligned. A
    // curriculum outside that range gets the subjects without a title.
    const QString titles[] = {{}, "O-NET ระดับชั้นประถมศึกษาปีที่ 6", "O-NET ระดับชั้นมัธยมศึกษาปีที่ 3", "O-NET ระดับชั้นมัธยมศึกษาปีที่ 6"};
    QString text = curriculum >= 1 && curriculum <= 3 ? titles[curriculum] + "\n" : QString();
    // The runs of spaces set the two columns of subjects; changing a word's length shifts the
    // dashes after it.
    return text + "ภาษาไทย               คะแนนเต็ม 100 ได้      -       วิทยาศาสตร์            คะแนนเต็ม 100 ได้     -\n"
                  "คณิตศาสตร์            คะแนนเต็ม 100 ได้      -       ภาษาอังกฤษ            คะแนนเต็ม 100 ได้    -";
}

// Prints the curriculum's criteria in `box`, with the caption 25 px above its top, so the caller
// must leave that room free.
void Criteria(Band& band, const BackRun& run, QRectF box, const QString& caption)
{
    band.Add(Label({box.left(), box.top() - 25_px, box.width(), 28_px}, caption).Bold().Centre());
    auto document = std::make_shared<QTextDocument>();
    // The rich text is read here, while the band is built, because it is the same for every
    // student of the run.
    ReadRtf(run.Requirements, *document);
    // The text starts a little under the heading's foot, so that neither its first line nor its shading covers it.
    band.Add(Rich(box.adjusted(0, 4_px, 0, 0), document));
}

} // namespace

// Draws the sections for the run's form into the band. It decides positions from the form, not
// from a student, and must run before FillSummary, which looks for the items added here.
void BackSummary(Band& band, const std::shared_ptr<const BackRun>& run)
{
    const BackForm form = run->Form;
    const bool arts = form == BackForm::Arts, tests = form == BackForm::NationalTests;
    const double left = arts ? 453_px : 478_px;
    band.Add(Rectangle({0, 316_px, 718_px, 657_px}));
    // The top of the national results on the forms that have them across the page. The leaving
    // lines must end above it: 474 + 3 × 21 = 537 px against 546, and on the general back 467 + 3
    // × 19.5 = 525.5 px against 531.
    const double nation = tests || arts ? 546_px : 531_px;
    // The signature column's rule stops at the national results' box; the summary's rules end on it.
    band.Add(VLine(left, 316_px, tests ? 657_px : nation - 316_px));
    AssessmentSummary(band, run, left);
    // The general back has less room above the national results: its lines stand closer.
    if (tests || arts)
        Leaving(band, run, 474_px, left, 21_px);
    else
        Leaving(band, run, 467_px, left, 19.5_px);
    // On the national tests' form the areas' table draws its own rule across the right.
    band.Add(HLine(0, nation, tests ? left : 718_px));
    // This relies on the order of the enumerators: a new ONet value placed before Weight5050 would
    // count as weighted here, while Proportions would give it a weight of 0.
    const bool weighted = run->Params.Scores <= PP1Params::ONet::Weight5050;
    if (tests) {
        LearningAreas(band, run);
        // From 610 px the date's dotted line falls at 610 + 170 + 21 = 801 px, above the rule at
        // 819 px, as long as the name and post do not push it down.
        Signatures(band, run, left, 630_px - 20_px, 718_px - left);
        band.Add(HLine(left, 819_px, 718_px - left));
        band.Add(Label({487_px, 824_px, 56_px, 28_px}, "หมายเหตุ").Bold());
        band.Add(Label({6_px, 550_px, 462_px, 28_px}, "ผลการทดสอบระดับชาติ").Bold().Centre());
        const PP1Params::ONet scores = run->Params.Scores;
        // Hidden leaves the box with its heading alone. The two dash choices print fixed text, and
        // the remaining ones, BlankScores included, print the row's NationResult.
        if (scores != PP1Params::ONet::Hidden) {
            const bool dash = scores == PP1Params::ONet::SubjectDash || scores == PP1Params::ONet::ResultDash;
            if (dash)
                band.Add(Label({12_px, 571_px, 457_px, 80_px}, TestDashes(run->Curriculum, scores)).Size(10));
            else
                band.Add(Field({12_px, 571_px, 457_px, 86_px}, "NationResult").Size(10).Wrapped());
        }
        band.Add(HLine(0, 657_px, left));
        Proportions(band, run, 6_px, 662_px, 462_px, 14);
        band.Add(HLine(0, 763_px, left));
        Criteria(band, *run, {6_px, 792_px, 466_px, 175_px}, "เกณฑ์การประเมินของสถานศึกษา");
        // The duplicate note takes two lines above the remark, which then starts 32 px lower. Its
        // box ends at 882 + 88 = 970 px, still inside the frame that ends at 973 px.
        const bool note = run->Params.DuplicateNote;
        band.Add(Field({487_px, note ? 882_px : 850_px, 226_px, 88_px}, "Remark").Size(10).Wrapped());
        if (note) {
            band.Add(Label({487_px, 846_px, 226_px, 22_px}, "เอกสารนี้เป็นเอกสารคู่ฉบับ").Size(13));
            band.Add(
                Value_(run, {487_px, 862_px, 226_px, 24_px}, [](const BackRun&, const BackStudent&, const Record& row) {
                    return "ของเอกสารต้นฉบับชุดที่" + row["PP1SET"].AsString() + "  เลขที่" + row["PP1NO"].AsString();
                }).Size(13));
        }
        // The national tests' form is complete here; what follows is laid out for the arts and
        // general backs.
        return;
    }
    // Up to the heading's line, so that the date stands clear of the national results' rule.
    Signatures(band, run, left, 326_px, 718_px - left);
    if (arts) {
        band.Add(Label({6_px, 550_px, 444_px, 28_px}, "ผลการทดสอบระดับชาติ").Size(13).Bold().Centre());
        // On the arts form the results print only when they are weighted into the average; the
        // general back below prints them whatever the choice.
        if (weighted)
            band.Add(Field({4_px, 571_px, 446_px, 80_px}, "NationResult").Size(10).Wrapped());
        // The shares stand to the right of the results, in a narrower box than on the national
        // tests' form, hence the smaller size.
        Proportions(band, run, 456_px, 552_px, 261_px, 10);
        band.Add(HLine(0, 657_px, 718_px));
        Criteria(band, *run, {10_px, 686_px, 700_px, 230_px}, "คำอธิบายเกณฑ์การประเมินของสถานศึกษา");
    } else {
        band.Add(Label({6_px, 534_px, 706_px, 28_px}, "ผลการประเมินระดับชาติ").Bold().Centre());
        band.Add(Field({8_px, 556_px, 705_px, 80_px}, "NationResult").Size(10).Wrapped());
        band.Add(HLine(0, 642_px, 718_px));
        Criteria(band, *run, {8_px, 670_px, 705_px, 215_px}, "คำอธิบายเกณฑ์การประเมินของสถานศึกษา");
    }
    band.Add(HLine(0, 920_px, 718_px));
    band.Add(Label({12_px, 924_px, 56_px, 28_px}, "หมายเหตุ").Size(arts ? 14 : 13).Bold());
    band.Add(Field({74_px, 926_px, 639_px, 45_px}, "Remark").Size(10).Wrapped());
    if (run->Params.DuplicateNote)
        band.Add(Value_(run, {74_px, 944_px, 600_px, 28_px}, [](const BackRun&, const BackStudent&, const Record& row) {
                     return "เอกสารนี้เป็นเอกสารคู่ฉบับของเอกสารต้นฉบับชุดที่" + row["PP1SET"].AsString() + "  เลขที่" +
                            row["PP1NO"].AsString();
                 }).Size(13));
}

// Sets the band for one student before it prints. Visibility and text are written in both cases,
// on and off, so that nothing set for the student before is carried over.
void FillSummary(Band& band, const BackRun& run, const BackStudent& student, const Record& row)
{
    const bool arts = run.Form == BackForm::Arts;
    // Results and decisions print for a student who finished or left for causes 1 to 3; the arts form always.
    const int cause = row["CauseID"].AsString().toInt();
    // A blank or non-numeric CauseID reads as 0 and so hides the results, except on the arts form.
    const bool shown = arts || (cause >= 1 && cause <= 3);
    // Items are matched by the start of their names as AssessmentSummary gives them, so renaming
    // one there takes it out of this rule. The credit figures, "Studied…" and "Earned…", are not
    // affected.
    for (Item& item : band.Items)
        if (item.Name.startsWith("Result") || item.Name.startsWith("Decision"))
            item.Visible = shown;
    // This must stay the same condition as the one under which AssessmentSummary adds "PassedAll":
    // not the arts form, and a curriculum below 2.
    if (!arts && run.Curriculum <= 1) {
        // Passing everything takes cause 1 and credits earned equal to credits studied: 30 of 30
        // prints the text, 29 of 30 leaves it empty.
        const bool passedAll = cause == 1 && student.Sums.Studied() == student.Sums.Earned();
        band["PassedAll"].Text = passedAll ? "ผ่านทุกรายวิชา" : QString();
    }
}

} // namespace pelorin
