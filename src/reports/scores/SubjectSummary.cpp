/*
 * Tallies one PP5 group into a single boxed table: students enrolled and examined, grades, other
 * results, reading and characteristics levels, and the highest and lowest totals. ReadPP5Group
 * supplies the students, one SummaryRow is made of each, and Summarise counts them before any
 * drawing starts. The figures are then set as fixed labels in the summary band, so the report
 * itself runs over no rows.
 */
#include "reports/scores/SubjectRecord.h"

#include "reports/scores/SubjectPages.h"
#include "rules/ScoreSummary.h"

namespace pelorin {

Pages PP5Summary(const PP5Params& params, Connection& db)
{
    const PP5Group group = ReadPP5Group(params, db);
    std::vector<SummaryRow> rows;
    rows.reserve(group.Students.size());
    for (const PP5Student& student : group.Students) {
        ScoreSlots slots = SlotsOf(student.Row);
        rows.push_back({student.Row["SGradeID"].AsInt(), student.Result.Grade, student.Result.Reading,
                        student.Result.Quality, student.Result.Sums.Total, SatFinalExam(slots, group.Setup.Counts)});
    }
    const ScoreSummary sum = Summarise(rows);

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Font = {"AngsanaUPC", 14};
    Band& header = report.PageHeader;
    header.Height = AddHeading(header, group, params, report.Font) + 2;

    Band& box = report.Summary;
    const double left = 70, width = 196;
    box.Add(Label({0, 2, RecordWidth, 10}, "สรุปผลการเรียน").Size(18).Bold().Centre());
    // The box runs from 13 to 90: one caption line of 7 and ten lines' height below it. The
    // columns and rows further down are fractions of these 77 units, so a change here moves them
    // all.
    const double top = 13, line = 7, rows10 = 10 * line, bottom = top + line + rows10;
    const double columns[] = {left, left + 40, left + 86, left + 126, left + 156, width + left};
    box.Add(Rectangle({left, top, width, bottom - top}));
    for (int c = 1; c < 5; ++c)
        box.Add(VLine(columns[c], top, bottom - top));
    const auto cell = [&box, line](double x, double y, double w, QString text, double h = 0) {
        box.Add(Label({x, y, w, h > 0 ? h : line}, std::move(text)).Aligned(Qt::AlignCenter));
    };
    const auto count = [](int n) { return QString::number(n); };
    // Students: those of the group above, those who sat the final exam below.
    const double half = (bottom - top) / 2;
    box.Add(HLine(left, top + half, 40));
    for (int part = 0; part < 2; ++part) {
        // Centres three lines of text in the half: each half is 38.5 high, so the upper text
        // starts at 13 + 19.25 - 10.5 = 21.75.
        const double y = top + part * half + half / 2 - 1.5 * line;
        cell(left, y, 40, "จำนวนนักเรียน");
        cell(left, y + line, 40, part == 0 ? "เต็ม" : "เข้าสอบ");
        cell(left, y + 2 * line, 26, count(part == 0 ? sum.Students : sum.SatFinalExam));
        cell(left + 26, y + 2 * line, 14, "คน");
    }
    box.Add(HLine(columns[1], top + line, columns[3] - columns[1]));
    cell(columns[1], top, 46, "ระดับผลการเรียน");
    cell(columns[2], top, 40, "จำนวน");
    const char* levels[] = {"4", "3.5", "3", "2.5", "2", "1.5", "1", "0"};
    for (int i = 0; i < 8; ++i) {
        const double y = top + line + i * (rows10 / 8);
        cell(columns[1], y, 46, levels[i]);
        // Grades is indexed from the lowest grade up while the captions run down from the highest:
        // "4" takes Grades[7] and "0" takes Grades[0].
        cell(columns[2], y, 40, count(sum.Grades[7 - i]));
    }
    // Other results, then the reading and the characteristics by level.
    const double step = (bottom - top) / 14;
    // Rows are counted from the box's top in steps of 77 / 14 = 5.5, less than the 7 of a usual
    // line, hence the explicit height given to cell.
    const auto other = [&](int row, QString caption, QString value, bool rule = false) {
        const double y = top + row * step;
        if (rule)
            box.Add(HLine(columns[3], y, columns[5] - columns[3]));
        // Centred in its own row, between the rules that part the kinds of result.
        cell(columns[3], y, 30, std::move(caption), step);
        cell(columns[4], y, columns[5] - columns[4], std::move(value), step);
    };
    other(0, "ผลการเรียน", "จำนวน");
    other(1, "ร", count(sum.Incomplete), true);
    other(2, "มส", count(sum.NotAllowed));
    const char* names[] = {"ดีเยี่ยม", "ดี", "ผ่าน", "ไม่ผ่าน"};
    other(3, "อ่าน คิด ฯ", "จำนวน", true);
    // Index 3 holds the best level and 0 the failing one, the reverse of the captions; the
    // characteristics below are read the same way.
    for (int i = 0; i < 4; ++i)
        other(4 + i, names[i], count(sum.Reading[3 - i]), i == 0);
    other(8, "คุณลักษณะ ฯ", "จำนวน", true);
    for (int i = 0; i < 4; ++i)
        other(9 + i, names[i], count(sum.Quality[3 - i]), i == 0);
    box.Add(Label({left, bottom + 3, 40, line}, "คะแนนสูงสุด"));
    box.Add(Label({left + 30, bottom + 3, 30, line}, Trimmed(sum.Highest, 0)));
    box.Add(Label({left + 100, bottom + 3, 40, line}, "คะแนนต่ำสุด"));
    box.Add(Label({left + 130, bottom + 3, 30, line}, Trimmed(sum.Lowest, 0)));
    box.Height = bottom + 3 + line + 2;
    report.Detail.Visible = false;
    return Prepare(report, Rows(0, [](int) { return Record(); }));
}

} // namespace pelorin
