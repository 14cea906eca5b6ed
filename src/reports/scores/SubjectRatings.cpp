/*
 * Lays out a subject's rating sheet on A4: a row for each student with eight rated items and their
 * result, then five more and theirs. The group is read first; the heading, the columns and the
 * signatures then go into a report that Prepare turns into pages. A running x and a list of rule
 * positions are shared by the header and the detail, which keeps their columns in line. The cell
 * callbacks reach the students through a reference to the local group, so it has to stay in place
 * while they run.
 */
#include "reports/scores/SubjectRecord.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/SubjectPages.h"

#include <cmath>

namespace pelorin {

namespace {

/// A rating result as the sheet prints it: the level, but "-" for none and for level 0.
QString RatingText(int result)
{
    // Stored results sit one above the printed level: 4 prints as "3" and 2 as "1", while 1 (level
    // 0) and 0 (none) both print as "-".
    return result >= 2 ? QString::number(result - 1) : QString("-");
}

} // namespace

Pages PP5Quality(const PP5Params& params, Connection& db, Paper5 paper)
{
    const PP5Group group = ReadPP5Group(params, db);
    const bool landscape = paper == Paper5::Landscape;
    Report report;
    report.Paper = Paper::A4;
    report.Landscape = landscape;
    report.Font = {"AngsanaUPC", 12};
    const double width = landscape ? 277 : 190;

    Band& header = report.PageHeader;
    const Record& subject = group.Subject;
    // The text is worked out once and copied into the callback. A null figure leaves its dots
    // blank, but a stored zero prints as "0".
    const auto figure = [](const Value& value) {
        const QString text = value.IsNull() ? QString() : Trimmed(value.AsFloat(), 1);
        return [text](const Record&) { return text; };
    };
    const QString hours = params.TermID == 0 ? "รวมเวลาเรียนตลอดปี" : "รวมเวลาเรียนตลอดภาคเรียน";
    const QString name = (subject["SubjectCode"].AsString() + "  " + subject["SubjectName"].AsString()).trimmed();
    // Upright, the subject takes the room that the class and the hours can spare.
    DotLine first{{"รายวิชา", landscape ? 95.0 : 110.0, [name](const Record&) { return name; }},
                  {group.GroupCaption.startsWith(".") ? QString() : "ชั้น", landscape ? 55.0 : 32.0,
                   [text = group.GroupText](const Record&) { return text; }, true},
                  {"เวลาเรียน", landscape ? 35.0 : 28.0, figure(subject["WeekHours"]), true}};
    std::vector<DotLine> lines;
    if (landscape) {
        // A caption prints ahead of its own value, so this one is the unit of the weekly hours
        // before it, and the credits that follow it get their unit from the next entry. Upright,
        // the credits move to the second line behind their own caption.
        first.push_back({"คาบ/สัปดาห์", 40, figure(subject["Credits"]), true});
        first.push_back({"หน่วยการเรียน", 25});
        lines = {first, {{hours, 100, figure(subject["SubjectHours"]), true}, {"คาบ", 15}}};
    } else {
        first.push_back({"คาบ/สัปดาห์", 20});
        lines = {first,
                 {{"หน่วยการเรียน", 60, figure(subject["Credits"]), true},
                  {hours, 80, figure(subject["SubjectHours"]), true},
                  {"คาบ", 15}}};
    }
    const double top = AddDotLines(header, 0, 0, lines, {report.Font, 8}) + 1;
    // Starts at item 0 because the dot lines are the first items put in this band; the table's
    // labels come after.
    FitDotValues(header, 0, report.Font);
    constexpr double Row = 6, Item = 7, Result = 12, Number = 8;
    // The rating columns take 8 * 7 + 12 + 5 * 7 + 12 = 115. Upright they end at the right edge,
    // so they start at 190 - 115 = 75; in landscape they run from 98 to 213 and leave 64 for the
    // two columns after them.
    const double name0 = Number, ratings = landscape ? 98 : width - (8 * Item + Result + 5 * Item + Result);
    const double bottom = top + 3 * Row;
    header.Height = bottom;
    header.Add(HLine(0, top, width)).Add(HLine(0, bottom, width));
    header.Add(HLine(ratings - 16, top + Row, width - ratings + 16 - (landscape ? width - ratings - 115 : 0)));
    header.Add(HLine(ratings - 16, top + 2 * Row, 16));
    header.Add(Label({0, top, Number, 3 * Row}, "เลขที่").Aligned(Qt::AlignCenter));
    header.Add(Label({name0, top, ratings - 16 - name0, 3 * Row}, "ชื่อ-นามสกุล").Size(14).Aligned(Qt::AlignCenter));
    header.Add(Label({ratings - 16, top + Row, 16, Row}, "ข้อที่").Aligned(Qt::AlignCenter));
    header.Add(Label({ratings - 16, top + 2 * Row, 16, Row}, "คะแนนเต็ม").Aligned(Qt::AlignCenter).Fitted(9));

    Band& detail = report.Detail;
    detail.Height = Row;
    // Row numbers count from 1 and the students from 0, so the rows given to Prepare must be the
    // students in this same order.
    const auto student = [&group](const Printing& p) -> const PP5Student& { return group.Students[p.RowNumber() - 1]; };
    const auto number = [](const Printing& p) { return QString::number(p.RowNumber()); };
    detail.Add(HLine(0, Row, width));
    detail.Add(Computed({0, 0, Number, Row}, number).Aligned(Qt::AlignCenter));
    AddStudentNames(detail, group, name0 + 1, 27, ratings - 1, Row, report.Font);
    std::vector<double> rules{0, Number, ratings};
    // Drawn apart from the shared rules because it belongs to the header alone: in the detail the
    // last name runs on under this column.
    header.Add(VLine(ratings - 16, top + Row, 2 * Row));
    // The two groups of items, each with its result.
    double x = ratings;
    const struct {
        const char* Caption;
        const char* Prefix;
        int Items;
        bool Quality;
    } groups[] = {{"ผลการประเมินคุณลักษณะอันพึงประสงค์", "SQ", 8, true},
                  {"ผลการประเมินอ่าน คิด วิเคราะห์ และเขียน", "SL", 5, false}};
    for (const auto& g : groups) {
        header.Add(Label({x, top, g.Items * Item + Result, Row}, g.Caption).Aligned(Qt::AlignCenter).Fitted(9));
        for (int item = 1; item <= g.Items; ++item, x += Item) {
            header.Add(Label({x, top + Row, Item, Row}, QString::number(item)).Aligned(Qt::AlignCenter));
            header.Add(Label({x, top + 2 * Row, Item, Row}, "3").Aligned(Qt::AlignCenter));
            // The prefix and the item number make the field's name in the student's row, SQ1 to
            // SQ8 and then SL1 to SL5.
            const QString field = g.Prefix + QString::number(item);
            detail.Add(Computed({x, 0, Item, Row},
                                [student, field](const Printing& p) { return ScoreText(student(p).Row[field]); })
                           .Size(11)
                           .Aligned(Qt::AlignCenter));
            rules.push_back(x + Item);
        }
        // The item loop has moved x on to the result column, from 75 to 131 for the first group
        // upright.
        header.Add(Label({x, top + Row, Result, 2 * Row}, "ผลประเมิน").Bold().Aligned(Qt::AlignCenter).Fitted(9));
        const bool quality = g.Quality;
        detail.Add(Computed({x, 0, Result, Row},
                            [student, quality](const Printing& p) {
                                const StudentResult& result = student(p).Result;
                                return RatingText(quality ? result.Quality : result.Reading);
                            })
                       .Size(11)
                       .Aligned(Qt::AlignCenter));
        x += Result;
        rules.push_back(x);
    }
    if (landscape) {
        header.Add(Label({x, top, 9, 3 * Row}, "เลขที่").Bold().Aligned(Qt::AlignCenter));
        detail.Add(Computed({x, 0, 9, Row}, number).Aligned(Qt::AlignCenter));
        rules.push_back(x += 9);
        // No detail item goes with this heading, so the column prints empty between its rules.
        header.Add(Label({x, top, width - x, 3 * Row}, "หมายเหตุ").Bold().Aligned(Qt::AlignCenter));
        rules.push_back(width);
    }
    // Upright, the rules at 75, 143 and 190 bound the groups and run the header's full height,
    // while those between, such as 131 before the first result, start one row lower. The 0.1 keeps
    // rounding in the summed positions from turning a boundary into an inner rule.
    for (double rule : rules) {
        // Within a group the rules between items start under its caption.
        const bool inner =
            rule > ratings + 0.1 && rule < ratings + 115 - 0.1 && std::abs(rule - (ratings + 8 * Item + Result)) > 0.1;
        header.Add(VLine(rule, inner ? top + Row : top, bottom - (inner ? top + Row : top)));
        detail.Add(VLine(rule, 0, Row));
    }
    // The order of these steps matters: KeepLastRowWithSignatures copies the summary's height and
    // wraps the row hook as they are when it is called, so the signatures and the growing of rows
    // must be set up before it.
    report.Summary = SignatureBlock(params, db, width);
    GrowWithTexts(report.Detail, report.Font);
    KeepLastRowWithSignatures(report);
    return Prepare(report, Rows(int(group.Students.size()), [&group](int row) { return group.Students[row].Row; }));
}

} // namespace pelorin
