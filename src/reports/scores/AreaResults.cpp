/*
 * Prints a table of score percentages for a year, a line to a class and a column to a learning
 * area. AreaResults maps subjects to areas, scans the year's score rows once while adding up
 * percentages and counts by class and area, and turns these into ClassLine means. The report's
 * cells are then computed from those lines by row number, so the lines must be complete before the
 * report is prepared.
 */
#include "reports/scores/AreaResults.h"

#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/Lines.h"
#include "reports/scores/ScoreRows.h"

#include <map>

namespace pelorin {
namespace {

/// A class's line: the mean percentage of each learning area that has scored results.
struct ClassLine {
    QString Name;
    std::map<int, double> Areas;

    double Mean() const
    {
        // Each area weighs the same, however many results it has: 60 and 80 give 70. An area
        // without results is not in the map and does not pull the mean down.
        double sum = 0;
        for (const auto& [area, mean] : Areas)
            sum += mean;
        return Areas.empty() ? 0 : sum / double(Areas.size());
    }
};

constexpr double NameWidth = 33.1, AreaWidth = 16.4;
// The table is 33.1 + 9 × 16.4 = 180.7 wide, which leaves 4.65 on each side of the 190 page.
constexpr double Table = NameWidth + AreaWidth * 9, Left = (190 - Table) / 2;
// The first eight stand over the area ids 1 to 8 in that order, the ninth over the mean.
const char* const Captions[] = {"ไทย", "คณิต", "วิทย์", "สังคม", "สุขศึกษา", "ศิลปะ", "การงานฯ", "ภาษาฯ", "รวม"};

} // namespace

const ParamsFrame& ParamsYear()
{
    static const ParamsFrame frame = [] {
        Control year = Param::Year("", "EditYear", "ปี พ.ศ.");
        year.Hint = u"* โปรแกรมอาจใช้เวลาในการประมวลผล นานหลายนาที โปรดรอ"_qs;
        return ParamsFrame{"TFrameParamsYear", {year}};
    }();
    return frame;
}

YearParams ReadYearParams(const ParamChoices& c)
{
    return {c.Int("EditYear")};
}

Pages AreaResults(const YearParams& params, Connection& db)
{
    // Every subject row by its id, whatever its year: a result may be of a subject row of another year (a subject
    // carried over, a student who repeats), and the year's results are summed as they are read, never held.
    std::map<int, int> areaOf;
    for (const Record& row : db.Select("SELECT SubjectID, SubjectGroupID FROM RegMSubject"))
        areaOf.emplace(row["SubjectID"].AsInt(), row["SubjectGroupID"].AsInt());
    // Each result of the year counts once, in every room, term and subject, as the percentage of its full score;
    // a result whose full scores add up to nothing counts nowhere.
    std::map<int, std::map<int, std::pair<double, int>>> sums; // class, area: percentages and their count
    ScanScoreRows({params.AcademicYear}, db, [&](const ScoreRow& row) {
        const auto area = areaOf.find(row.SubjectID);
        if (row.FullSum() == 0 || row.ClassID == 0 || area == areaOf.end())
            return;
        // Reached only after the checks above, so an entry comes into being with its first counted
        // result and its count is never 0 when the mean is taken. A score of 45 out of 60 adds 75;
        // with another of 85 the area's mean is 80.
        auto& [sum, count] = sums[row.ClassID][area->second];
        sum += row.Sum() * 100 / row.FullSum();
        ++count;
    });
    std::map<int, QString> names;
    for (const Record& row : db.Select("SELECT ClassID, ClassName FROM RegBClass"))
        names.emplace(row["ClassID"].AsInt(), row["ClassName"].AsString());
    std::vector<ClassLine> lines;
    // The map's order puts the lines in order of ClassID; a class without a name row is printed as
    // "-".
    for (const auto& [classId, areas] : sums) {
        const auto name = names.find(classId);
        ClassLine line{name == names.end() ? u"-"_qs : name->second, {}};
        for (const auto& [area, sum] : areas)
            line.Areas[area] = sum.first / sum.second;
        lines.push_back(std::move(line));
    }

    Report report;
    report.Font = {"AngsanaUPC", 14};
    Band& header = report.PageHeader;
    header.Height = 46.8;
    header.Add(Label({0, 0, 190, 10}, SchoolName(db)).Size(22).Bold().Centre().Fitted(14));
    header.Add(Label({0, 10, 190, 10}, "รายงานผลสัมฤทธิ์ทางการเรียนของนักเรียนรายกลุ่มสาระการเรียนรู้")
                   .Size(20)
                   .Bold()
                   .Centre()
                   .Fitted(14));
    header.Add(Label({0, 20, 190, 8}, "   ปีการศึกษา " + QString::number(params.AcademicYear)).Size(16).Bold().Centre());
    const double top = 37;
    header.Add(HLine(Left, top, Table).Width(0.5)).Add(HLine(Left, header.Height, Table).Width(0.5));
    header.Add(Label({Left, top, NameWidth, header.Height - top}, "ชั้น").Aligned(Qt::AlignCenter));
    for (int c = 0; c < 9; ++c)
        header.Add(Label({Left + NameWidth + AreaWidth * c, top, AreaWidth, header.Height - top}, Captions[c])
                       .Aligned(Qt::AlignCenter)
                       .Fitted(10));

    Band& detail = report.Detail;
    constexpr double RowHeight = 7.1;
    detail.Height = RowHeight;
    // Refers to the local lines without copying them, so they must stay unchanged while the report
    // is prepared.
    const auto line = [&lines](const Printing& p) -> const ClassLine& { return *LineAt(lines, p); };
    detail.Add(Computed({Left + 1, 0, NameWidth - 1.5, RowHeight}, [line](const Printing& p) { return line(p).Name; })
                   .Aligned(Qt::AlignLeft | Qt::AlignVCenter)
                   .Fitted(10));
    for (int c = 0; c < 9; ++c)
        detail.Add(Computed({Left + NameWidth + AreaWidth * c, 0, AreaWidth, RowHeight}, [line, area = c + 1](
                                                                                             const Printing& p) {
                       // Area 9 is the column of the mean. An area without results prints 0.00
                       // although Mean leaves it out: with 60 and 80 alone the last column shows
                       // 70.00, not 17.50.
                       const ClassLine& l = line(p);
                       if (area == 9)
                           return FormatNumber(l.Mean(), "0.00");
                       const auto found = l.Areas.find(area);
                       return FormatNumber(found == l.Areas.end() ? 0 : found->second, "0.00");
                   }).Aligned(Qt::AlignCenter));
    detail.Add(HLine(Left, RowHeight, Table).Width(0.5));
    // Eleven uprights: the left edge at 4.65, the name column's end at 37.75, then one every 16.4
    // up to 185.35, the end of the horizontal rules. Header and rows use the same x, so the rules
    // join.
    for (int c = 0; c <= 10; ++c) {
        const double x = c == 0 ? Left : Left + NameWidth + AreaWidth * (c - 1);
        header.Add(VLine(x, top, header.Height - top));
        detail.Add(VLine(x, 0, RowHeight));
    }
    report.PageFooter.Height = 10.6;
    // The rows carry no values of their own, as the cells find their line through LineAt.
    return Prepare(report, LineRows(lines, [](const ClassLine&) { return NamedValues(); }));
}

} // namespace pelorin
