/*
 * Prints score sheets for the students of one room, a new page for each student. The whole class's
 * results are read first, because each subject's highest, lowest, mean, deviation and class rank
 * count the other rooms too; the room's own results then become sorted lines, each pointing back
 * at its result and its subject's figures. The chosen section and whether the term is 0 decide the
 * captions and columns, and from these the page header, the groups and the detail band are built.
 * The bands find their current line through an accessor over the sorted lines, so results, figures
 * and lines must stay in place, unchanged, until the report is prepared.
 */
#include "reports/scores/SectionSheet.h"

#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/Lines.h"
#include "reports/scores/ScoreRows.h"
#include "rules/Ranks.h"
#include "rules/Scores.h"

#include <algorithm>
#include <map>

namespace pelorin {
namespace {

/// The class's figures of one subject, over the value that the sheet ranks.
struct SubjectFigures {
    double Max = 0, Min = 0, Mean = 0, Deviation = 0;
    // The numbers of results that the ranks are shown out of, such as the 20 in "3/20".
    int ClassCount = 0, RoomCount = 0;
};

/// One printed row: a student's result of a subject, with what the sheet shows beside it.
struct SheetLine {
    // Points into the vector that SectionSheet read; the line does not own it.
    const ScoreRow* Score;
    Record Person;
    Record Subject;
    // Points into ClassResults::Figures, one entry shared by the lines of a subject.
    const SubjectFigures* Figures;
    QString RoomRank, ClassRank;
};

using LineText = std::function<QString(const SheetLine&)>;

/// A column of the table, edges in millimetres from the band's left. A caption with a lower one stands over this
/// column and the next, the lower under it; a caption without spans both rows; no caption shares the one before.
struct SheetColumn {
    double Left, Right;
    QString Upper;
    QString Lower;
    LineText Text;
    bool LeftAligned = false;
    /// The grade stays readable under the activities' bar.
    bool Covered = true;
};

/// What the sheet ranks and sums up: the section, or the sections it adds.
double Ranked(const ScoreRow& row, SheetSection section)
{
    // With Sums of 10, 20, 15 and 30 this gives 10 for Before, 30 for Middle, 15 for After and 75
    // for the final sheet, which takes the default. The value is not rounded here, though SumOf
    // rounds what it prints: sums of 30.6 and 31.2 both show as 31 and still rank apart.
    switch (section) {
    case SheetSection::Before: return row.Sums[0];
    case SheetSection::Middle: return row.Sums[0] + row.Sums[1];
    case SheetSection::After: return row.Sums[2];
    default: return row.Sum();
    }
}

LineText Number(std::function<double(const ScoreRow&)> value, QString mask)
{
    return [value = std::move(value), mask = std::move(mask)](const SheetLine& line) {
        return FormatNumber(value(*line.Score), mask);
    };
}

LineText Figure(double SubjectFigures::*figure, QString mask)
{
    // An empty mask prints up to 15 significant digits without trailing zeros, so 72.5 stays
    // "72.5" and 72 stays "72". The values were already rounded to two places in FiguresOf, which
    // keeps such a text short.
    return [figure, mask = std::move(mask)](const SheetLine& line) {
        const double value = line.Figures->*figure;
        return mask.isEmpty() ? QString::number(value, 'g', 15) : FormatNumber(value, mask);
    };
}

std::function<double(const ScoreRow&)> SumOf(std::initializer_list<int> sections, bool full)
{
    // The sections are copied into a vector because the list's elements end with the call, while
    // the returned function runs later, when cells are printed. Student sums of 10.4 and 20.3 give
    // 30.7 and so 31; 10.4 alone stays 10.4 and is left to the mask.
    return [parts = std::vector<int>(sections), full](const ScoreRow& row) {
        double sum = 0;
        for (int part : parts)
            sum += full ? row.Full[part] : row.Sums[part];
        // The student's sum of several sections is kept to a whole number; a full score stays as it adds up.
        return full || parts.size() == 1 ? sum : RoundScore(sum, 0);
    };
}

// Width is what the picture and titles are centred over; the table takes its own edges from the
// columns. Columns run from left to right, and the first two must be the code and the name, since
// Cells and RulesAndShades treat columns from index 2 on as coverable.
struct SheetForm {
    double Width;
    QString Title;
    std::vector<SheetColumn> Columns;
};

SheetForm FormOf(SheetSection section, bool year)
{
    const QString term = year ? "กลางปี" : "กลางภาค";
    const LineText code = [](const SheetLine& l) { return l.Subject["SubjectCode"].AsString(); };
    const LineText name = [](const SheetLine& l) { return l.Subject["SubjectName"].AsString(); };
    // The year form shows the subject's hours where the term form shows its credits; `unit` below
    // changes the caption to match.
    const LineText credits = [year](const SheetLine& l) {
        return year ? FormatNumber(l.Subject["SubjectHours"].AsFloat(), "###0")
                    : FormatNumber(l.Subject["Credits"].AsFloat(), "###0.0");
    };
    const QString unit = year ? "เวลา\nชั่วโมง" : "หน่วย\nกิต";
    const bool final = section == SheetSection::Final;
    const QString statMask = final ? "###0" : "###0.0";
    const QString meanMask = final ? QString() : "###0.00";
    // The statistics and ranks at the right, from `x` on.
    const auto right = [&](double x, std::vector<SheetColumn> columns, double end) {
        // Column edges from `x`: 107.0 gives 107, 117, 127.1, 137.2, 146.7 and 158.8. The class
        // rank takes whatever is left up to `end`, 14.9 mm there and 12.7 mm in the wider forms.
        const double edges[] = {x, x + 10, x + 20.1, x + 30.2, x + 39.7, x + 51.8, end};
        columns.push_back({edges[0], edges[1], "คะแนน", "สูงสุด", Figure(&SubjectFigures::Max, statMask)});
        columns.push_back({edges[1], edges[2], "", "ต่ำสุด", Figure(&SubjectFigures::Min, statMask)});
        // ColumnHeading looks for the caption "X" to draw the bar over it, so the two must change
        // together.
        columns.push_back({edges[2], edges[3], "ค่าสถิติ", "X", Figure(&SubjectFigures::Mean, meanMask)});
        columns.push_back({edges[3], edges[4], "", "S.D.", Figure(&SubjectFigures::Deviation, meanMask)});
        // Cells recognises the rank columns by these two lower captions, here and in the next
        // line; another wording would keep the ranks printing when they are switched off.
        columns.push_back({edges[4], edges[5], "ลำดับที่", "ห้อง", [](const SheetLine& l) { return l.RoomRank; }});
        columns.push_back({edges[5], edges[6], "", "ชั้น", [](const SheetLine& l) { return l.ClassRank; }});
        return columns;
    };
    switch (section) {
    case SheetSection::Before:
    case SheetSection::After: {
        const bool before = section == SheetSection::Before;
        // The index of the section in ScoreRow's Sums and Full: 0 is before, 2 is after.
        const int part = before ? 0 : 2;
        const QString title = QString("รายงานผลการสอบ") + (before ? "ก่อน" : "หลัง") + term;
        return {190, title,
                right(107.0,
                      {{12.8, 28.7, "รหัสวิชา", "", code},
                       {28.7, 79.5, "ชื่อวิชา", "", name, true},
                       {79.5, 90.1, unit, "", credits},
                       {90.1, 98.6, QString("คะแนน\n") + (before ? "ก่อน" : "หลัง") + "\n" + term, "เต็ม",
                        Number(SumOf({part}, true), "###0")},
                       {98.6, 107.0, "", "ได้", Number(SumOf({part}, false), "###0.0")}},
                      173.7)};
    }
    // The last pair adds sections 0 and 1, the same sum that Ranked gives for this sheet, so the
    // statistics beside it describe that total and not the middle score alone.
    case SheetSection::Middle:
        return {193.1, "รายงานผลการสอบ" + term,
                right(128.2,
                      {{0.1, 16.0, "รหัสวิชา", "", code},
                       {16.0, 66.8, "ชื่อวิชา", "", name, true},
                       {66.8, 77.4, unit, "", credits},
                       {77.4, 85.9, "คะแนน\nก่อน\n" + term, "เต็ม", Number(SumOf({0}, true), "###0")},
                       {85.9, 94.3, "", "ได้", Number(SumOf({0}, false), "###0.0")},
                       {94.3, 102.8, "คะแนน\n" + term, "เต็ม", Number(SumOf({1}, true), "###0")},
                       {102.8, 111.3, "", "ได้", Number(SumOf({1}, false), "###0")},
                       {111.3, 119.7, "คะแนน\nรวม", "เต็ม", Number(SumOf({0, 1}, true), "###0")},
                       {119.7, 128.2, "", "ได้", Number(SumOf({0, 1}, false), "###0")}},
                      192.7)};
    // The grade is the one column with Covered false. It parts the coverable columns into two
    // runs, 62.6 to 119.7 and 128.2 to 192.7, and RulesAndShades draws a bar for each.
    default:
        return {193.1, year ? "รายงานผลการสอบปลายปี" : "รายงานผลการสอบปลายภาค",
                right(128.2,
                      {{0.1, 13.9, "รหัสวิชา", "", code},
                       {13.9, 62.6, "ชื่อวิชา", "", name, true},
                       {62.6, 71.0, unit, "", credits},
                       {71.0, 79.5, year ? "คะแนน\nรวม\nระหว่างปี" : "คะแนน\nรวม\nระหว่างภาค", "เต็ม",
                        Number(SumOf({0, 1, 2}, true), "###0")},
                       {79.5, 88.0, "", "ได้", Number(SumOf({0, 1, 2}, false), "###0")},
                       // The end-of-term caption is the same in the year form.
                       {88.0, 95.4, "คะแนน\nปลายภาค", "เต็ม", Number(SumOf({3}, true), "###0")},
                       {95.4, 102.8, "", "ได้", Number(SumOf({3}, false), "###0")},
                       {102.8, 111.3, "คะแนน\nรวม", "เต็ม", Number(SumOf({0, 1, 2, 3}, true), "###0")},
                       {111.3, 119.7, "", "ได้", Number(SumOf({0, 1, 2, 3}, false), "###0")},
                       {119.7, 128.2, "เกรด", "", [](const SheetLine& l) { return l.Score->GradeName; }, false, false}},
                      192.7)};
    }
}

/// "rank/count" of each row, by competition ranks of the exact values of each subject, highest first.
std::map<const ScoreRow*, int> RanksOf(const std::vector<const ScoreRow*>& rows, SheetSection section)
{
    // Each row's key is worked out once, before the sort: its subject, and its exact value, highest first.
    struct Keyed {
        int Subject;
        // Whole ten-thousandths, so that 0.1 + 0.2 and 0.3 both become 3000 and tie, which the
        // doubles themselves would not.
        long long Value;
        const ScoreRow* Row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const ScoreRow* row : rows)
        keyed.push_back({row->SubjectID, Exact(Ranked(*row, section)), row});
    // Puts each subject's rows in one unbroken run, highest value first; the loop below finds a
    // subject's end by the first row of another.
    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
        return a.Subject != b.Subject ? a.Subject < b.Subject : a.Value > b.Value;
    });
    // Holds the bare rank, keyed by the row's address; LinesOf adds the count. A lookup must use a
    // pointer into the same vector of rows.
    std::map<const ScoreRow*, int> ranks;
    // Each pass ranks one subject, the rows from `from` up to but not including `to`, and the next
    // pass starts at `to`. Values of 80, 75, 75 and 70 rank 1, 2, 2 and 4.
    for (size_t from = 0; from < keyed.size();) {
        size_t to = from;
        std::vector<QString> values;
        for (; to < keyed.size() && keyed[to].Subject == keyed[from].Subject; ++to)
            values.push_back(QString::number(keyed[to].Value));
        const std::vector<int> subjectRanks = CompetitionRanks(values);
        for (size_t at = from; at < to; ++at)
            ranks[keyed[at].Row] = subjectRanks[at - from];
        from = to;
    }
    return ranks;
}

QImage SheetPicture(Connection& db)
{
    // A picture that cannot be read leaves its box empty, said so; the sheet prints all the same.
    return SchoolPicture(db.Scalar("SELECT Picture FROM ComMSchool ORDER BY SchoolID").AsBytes());
}

} // namespace

const ParamsFrame& ParamsScore()
{
    // Built once, on the first call; later calls return the same object, so the reference stays
    // good.
    static const ParamsFrame frame = [] {
        // ReadSectionSheetParams looks the choices up by these control names, and the form rule
        // below uses the report buttons' names, so a renamed control must be renamed there as
        // well.
        ParamsFrame frame{"TFrameParamsScore",
                          {Param::Year("PanelClassRoom", "EditYear", "ปี"),
                           Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
                           Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                           Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
                           Param::Radio("PanelReport", "BtnReport1", "คะแนนผลการสอบก่อนกลางภาค/ปี", true),
                           Param::Radio("PanelReport", "BtnReport2", "คะแนนผลการสอบกลางภาค/ปี"),
                           Param::Radio("PanelReport", "BtnReport3", "คะแนนผลการสอบหลังกลางภาค/ปี"),
                           Param::Radio("PanelReport", "BtnReport4", "คะแนนผลการสอบปลายภาค/ปี"),
                           Param::Radio("PanelActivity", "BtnActivity1", "แสดงคะแนนกิจกรรม"),
                           Param::Radio("PanelActivity", "BtnActivity2", "ไม่แสดงคะแนนกิจกรรม"),
                           Param::Radio("PanelActivity", "BtnActivity3", "แสดงแถบสีปิดช่องคะแนนกิจกรรม", true),
                           Param::Check("PanelRange", "EditRange", "แสดงลำดับที่ของคะแนน", true, "แสดงลำดับที่ของคะแนน"),
                           Param::Radio("PanelConsultant", "EditConsultant", "อาจารย์ที่ปรึกษา"),
                           Param::Radio("PanelConsultant", "EditHomeroom", "ครูประจำชั้น", true)},
                          {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"},
                           {"PanelReport", "เลือกรูปแบบรายงาน"},
                           {"PanelActivity", "เลือกรูปแบบคะแนนกิจกรรม"}}};
        frame.Forms = {"Before", "Middle", "After", "Final"};
        // The entry without a control comes last and stands for what remains when none of reports
        // 2 to 4 is chosen, which is why BtnReport1 is not named.
        frame.Form =
            FormBy({{{"BtnReport2"}, "Middle"}, {{"BtnReport3"}, "After"}, {{"BtnReport4"}, "Final"}, {{}, "Before"}});
        return frame;
    }();
    return frame;
}

SectionSheetParams ReadSectionSheetParams(const ParamChoices& c)
{
    // The values are matched to the members of SectionSheetParams by position, so their order must
    // follow its declaration. The activity mode is 0 to show the scores, 1 to leave them blank and
    // 2 to cover them with the grey bar; 2 also results when neither of the first two buttons is
    // on.
    return {c.Int("EditYear"),
            c.Int("EditTerm"),
            c.Int("EditClass"),
            c.Int("EditRoom"),
            c.On("BtnActivity1")   ? 0
            : c.On("BtnActivity2") ? 1
                                   : 2,
            c.On("EditRange"),
            c.On("EditConsultant")};
}

namespace {

/// The whole class's results of the term, of which its figures and ranks count every room, and the rows of the room.
struct ClassResults {
    // These pointers, and the keys of the rank maps below, are addresses in the vector given to
    // FiguresOf, which must neither be reallocated nor destroyed while the results are in use.
    std::vector<const ScoreRow*> InRoom;
    std::map<int, SubjectFigures> Figures;
    std::map<const ScoreRow*, int> RoomRanks, ClassRanks;
};

ClassResults FiguresOf(const std::vector<ScoreRow>& rows, int roomId, SheetSection section)
{
    ClassResults results;
    std::vector<const ScoreRow*> inClass;
    std::map<int, std::vector<double>> values;
    std::map<int, SubjectFigures>& figures = results.Figures;
    // A single pass collects the class's values and both counts. Rows of other rooms add to the
    // class figures but not to InRoom. Every row counts, scored or not, since ReadScoreRows
    // returns both.
    for (const ScoreRow& row : rows) {
        inClass.push_back(&row);
        values[row.SubjectID].push_back(Ranked(row, section));
        ++figures[row.SubjectID].ClassCount;
        if (row.RoomID == roomId) {
            results.InRoom.push_back(&row);
            ++figures[row.SubjectID].RoomCount;
        }
    }
    // No list is empty here, as an entry in `values` is made only by adding a value to it; the
    // largest and smallest can therefore be dereferenced without a check.
    for (auto& [subject, list] : values) {
        SubjectFigures& f = figures[subject];
        f.Max = *std::ranges::max_element(list);
        f.Min = *std::ranges::min_element(list);
        const Spread spread = SpreadOf(list);
        f.Mean = RoundScore(spread.Mean, 2);
        f.Deviation = RoundScore(spread.Deviation, 2);
    }
    // The same ranking over two sets of rows: among the room's own results, then among all of the
    // class's. A student may be 3rd of 20 in the room and 7th of 40 in the class.
    results.RoomRanks = RanksOf(results.InRoom, section);
    results.ClassRanks = RanksOf(inClass, section);
    return results;
}

/// The room's lines: each of its students' results with the subject and the figures beside it, students by their
/// code as thirteen padded characters, then their subjects by type, learning area and code.
std::vector<SheetLine> LinesOf(const std::vector<ScoreRow>& rows, const ClassResults& results,
                               const SectionSheetParams& params, Connection& db)
{
    const NamedValues room{
        {"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}};
    std::map<int, Record> people;
    // The prefix is joined from the left so that a person without one is still listed. Should a
    // person come back twice, emplace keeps the first row.
    for (Record& row : db.Select("SELECT p.PersonID, p.PersonCode, x.PrefixName, p.FirstName, p.LastName "
                                 "FROM (RegTClassRoom c INNER JOIN ComMPerson p ON p.PersonID = c.PersonID) "
                                 "LEFT JOIN ComBPrefix x ON x.PrefixID = p.PrefixID "
                                 "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID",
                                 room))
        people.emplace(row["PersonID"].AsInt(), std::move(row));
    // The statement ends before any WHERE because SubjectsOf appends its own. A subject without a
    // known type still comes back, with no type name.
    const std::map<int, Record> subjects =
        SubjectsOf(rows,
                   "SELECT s.SubjectID, s.SubjectCode, s.SubjectName, s.Credits, s.SubjectHours, s.SubjectTypeID, "
                   "s.SubjectGroupID, y.SubjectTypeName FROM RegMSubject s "
                   "LEFT JOIN RegBSubjectType y ON y.SubjectTypeID = s.SubjectTypeID",
                   db);

    std::vector<SheetLine> lines;
    for (const ScoreRow* row : results.InRoom) {
        const auto person = people.find(row->PersonID);
        const auto subject = subjects.find(row->SubjectID);
        // A result whose person or subject row was not found gets no line, but it has already been
        // counted in the figures and ranks, so the printed ranks may skip a number.
        if (person == people.end() || subject == subjects.end())
            continue;
        // FiguresOf made an entry for the subject of each row, so `at` finds it. The address taken
        // of it below stays valid because entries of a std::map do not move.
        const SubjectFigures& f = results.Figures.at(row->SubjectID);
        lines.push_back({row, person->second, subject->second, &f,
                         QString("%1/%2").arg(results.RoomRanks.at(row)).arg(f.RoomCount),
                         QString("%1/%2").arg(results.ClassRanks.at(row)).arg(f.ClassCount)});
    }
    const auto order = [](const SheetLine& l) {
        // Padding makes codes of different lengths sort as numbers: 99 becomes 0000000000099 and
        // comes before 100, where plain text would put it after. Code and type come first because
        // the report groups by them, and a group's lines must stand together.
        return std::tuple(l.Person["PersonCode"].AsString().rightJustified(13, '0'), l.Subject["SubjectTypeID"].AsInt(),
                          l.Subject["SubjectGroupID"].AsInt(), l.Subject["SubjectCode"].AsString());
    };
    std::ranges::stable_sort(lines, [&order](const SheetLine& a, const SheetLine& b) { return order(a) < order(b); });
    return lines;
}

using At = LineOf<SheetLine>;

/// The school's picture and name, the sheet's title with its term and year, and the student's line.
void Titles(Band& header, const SectionSheetParams& params, Connection& db, const SheetForm& form, At at)
{
    // Term 0 means the sheet of a whole year, so the title then names no term.
    const bool year = params.TermID == 0;
    const double width = form.Width;
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    const QString classRoom = "   ชั้น " + ShownText(db, "RegBClass", "ClassID", "ClassSName", params.ClassID) + spliter +
                              ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
    QString title = form.Title;
    if (!year)
        title += " " + ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    title += "   ปีการศึกษา " + QString::number(params.AcademicYear);

    header.Add(Picture({width / 2 - 13.25, 0, 26.5, 26.5}, SheetPicture(db)).Kept());
    header.Add(Label({0, 27, width, 10}, SchoolName(db)).Size(20).Bold().Centre().Fitted(14));
    header.Add(Label({0, 37, width, 7}, title).Bold().Centre().Fitted(11));
    // Worked out at printing, as the student changes from page to page while the labels above stay
    // the same. The class and room text is captured by copy, since this function has returned by
    // then.
    header.Add(Computed({0, 44, width, 7},
                        [at, classRoom](const Printing& p) {
                            const SheetLine* line = at(p);
                            // With no current line an empty record stands in, so the fields below
                            // are not read through a null pointer.
                            const Record person = line ? line->Person : Record();
                            return "เลขประจำตัว " + person["PersonCode"].AsString() + "  ชื่อ " +
                                   person["PrefixName"].AsString() + person["FirstName"].AsString() + "   " +
                                   person["LastName"].AsString() + classRoom;
                        })
                   .Bold()
                   .Centre()
                   .Fitted(11));
}

/// The column heading: upper captions over pairs, lower ones under a rule.
void ColumnHeading(Band& header, const SheetForm& form)
{
    // The captions start just below the student's line, which ends at 51 mm, and the lower edge of
    // 77 equals the header's height set in SectionSheet; change both together or the table parts
    // from its heading.
    const double top = 52, middle = 67, bottom = 77;
    const double left = form.Columns.front().Left, end = form.Columns.back().Right;
    header.Add(HLine(left, top, end - left)).Add(HLine(left, bottom, end - left));
    for (size_t i = 0; i < form.Columns.size(); ++i) {
        const SheetColumn& c = form.Columns[i];
        // A column without an upper caption lies under the one before it, so its left rule starts
        // at the middle line and does not cut through the shared caption.
        const bool shared = c.Upper.isEmpty();
        if (!shared)
            header.Add(VLine(c.Left, top, bottom - top));
        else
            header.Add(VLine(c.Left, middle, bottom - middle));
        if (!c.Upper.isEmpty() && c.Lower.isEmpty()) {
            header.Add(Label({c.Left, top, c.Right - c.Left, bottom - top}, c.Upper)
                           .Bold()
                           .Aligned(Qt::AlignCenter)
                           .Fitted(10));
            continue;
        }
        if (!c.Upper.isEmpty()) {
            // A column with both captions needs a neighbour on its right, whose right edge ends
            // the shared caption; FormOf must therefore never put one last.
            const double right = form.Columns[i + 1].Right;
            header.Add(
                Label({c.Left, top, right - c.Left, middle - top}, c.Upper).Bold().Aligned(Qt::AlignCenter).Fitted(10));
            header.Add(HLine(c.Left, middle, right - c.Left));
        }
        header.Add(Label({c.Left, middle, c.Right - c.Left, bottom - middle}, c.Lower).Bold().Aligned(Qt::AlignCenter));
        if (c.Lower == "X") // the mean's bar
            header.Add(HLine((c.Left + c.Right) / 2 - 1.2, middle + 2.2, 2.4).Width(0.4));
    }
    header.Add(VLine(end, top, bottom - top));
}

/// A new page for each student, with the signatures at its foot, and the subjects under their type.
std::vector<Group> StudentsAndTypes(const SheetForm& form, bool consultant, At at)
{
    const double left = form.Columns.front().Left, end = form.Columns.back().Right;
    Group student;
    // Both group keys name fields that SectionSheet puts in each printed row; a name missing there
    // would leave nothing to group by.
    student.Key = ByField("PersonCode");
    student.NewPage = true;
    Band& signatures = student.Footer;
    signatures.Height = 36;
    const QString captions[] = {consultant ? "ลายเซ็นอาจารย์ที่ปรึกษา" : "ลายเซ็นครูประจำชั้น", "ลายเซ็นผู้บริหารสถานศึกษา",
                                "ลายเซ็นผู้ปกครอง"};
    // Lines at 6, 16 and 26 mm, with the dotted rule 6 mm below each start; the last label ends at
    // 33, inside the band's 36.
    for (int i = 0; i < 3; ++i) {
        const double y = 6 + i * 10;
        signatures.Add(Label({left + 20, y, 48, 7}, captions[i]));
        signatures.Add(HLine(left + 68, y + 6, 70).Dotted());
    }
    Group type;
    type.Key = ByField("SubjectTypeID");
    type.Header.Height = 5.8;
    type.Header.Add(Computed({form.Columns[0].Left + 1, 0, 100, 5.8},
                             [at](const Printing& p) {
                                 const SheetLine* line = at(p);
                                 return line ? line->Subject["SubjectTypeName"].AsString() : QString();
                             })
                        .Size(13)
                        .Bold()
                        .Aligned(Qt::AlignLeft | Qt::AlignVCenter));
    // The side rules carry the table's frame on through the type's heading.
    type.Header.Add(VLine(left, 0, 5.8)).Add(VLine(end, 0, 5.8)).Add(HLine(left, 5.8, end - left));
    std::vector<Group> groups;
    // The outer group goes first: types are grouped within a student.
    groups.push_back(std::move(student));
    groups.push_back(std::move(type));
    return groups;
}

// Shared by the detail band, its cells, its rules and its bars, which must agree for the rows to
// join without gaps.
constexpr double RowHeight = 6.35;

/// A line's cells. Whether a cell is under the activities' cover: blank in both modes, the grey bar drawn in the
/// second.
void Cells(Band& detail, const SheetForm& form, const SectionSheetParams& params, At at)
{
    const int mode = params.ActivityMode;
    const auto covered = [mode](const SheetLine& line, const SheetColumn& column, size_t index) {
        // Only lines of subject type 9 are covered, and of these the code, the name and any column
        // with Covered false still print.
        return mode != 0 && column.Covered && index >= 2 && line.Subject["SubjectTypeID"].AsInt() == 9;
    };
    for (size_t i = 0; i < form.Columns.size(); ++i) {
        const SheetColumn& c = form.Columns[i];
        const bool rank = c.Lower == "ห้อง" || c.Lower == "ชั้น";
        // Left-aligned text starts 1 mm inside its column and is narrowed by as much, so the right
        // edge does not move: the name column from 28.7 to 79.5 gets a cell at 29.7, 49.8 wide.
        Item cell =
            Computed({c.Left + (c.LeftAligned ? 1 : 0), 0, c.Right - c.Left - (c.LeftAligned ? 1 : 0), RowHeight},
                     [at, c, i, covered, rank, ranks = params.Ranks](const Printing& p) {
                         const SheetLine* line = at(p);
                         // Switching the ranks off blanks their cells only; the columns and their
                         // headings stay.
                         if (!line || covered(*line, c, i) || (rank && !ranks))
                             return QString();
                         return c.Text(*line);
                     })
                .Size(13)
                .Aligned((c.LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter)
                .Fitted(9)
                // A long subject name goes on lines rather than smaller than reads well, its row growing.
                .Wrapped(true);
        detail.Add(std::move(cell));
    }
}

/// A line's rules, and the grey bars over the covered runs of columns and their inner rules, drawn before the rules
/// that frame them and shown on the activities' lines in the second mode.
void RulesAndShades(Band& detail, const SheetForm& form, int mode, At at)
{
    const double left = form.Columns.front().Left, end = form.Columns.back().Right;
    for (const SheetColumn& c : form.Columns)
        detail.Add(VLine(c.Left, 0, RowHeight));
    // Joins neighbouring coverable columns into one bar, inset 0.1 mm on each side. In the Middle
    // form all columns from 66.8 to 192.7 make a single bar 125.7 wide. Both branches move `i` on,
    // so the loop ends.
    for (size_t i = 2; i < form.Columns.size();) {
        if (!form.Columns[i].Covered) {
            ++i;
            continue;
        }
        const double from = form.Columns[i].Left;
        while (i < form.Columns.size() && form.Columns[i].Covered)
            ++i;
        detail.Add(Rectangle({from + 0.1, 0, form.Columns[i - 1].Right - from - 0.2, RowHeight})
                       .Filled(QColor(158, 158, 158))
                       .Named("Shade")
                       .Hidden());
    }
    // Draws again the rules that must show over a bar: those up to the third column, and those
    // beside an uncovered one. In the final form, past the third, these are at 119.7 and 128.2.
    // Testing `i <= 2` first also keeps `i - 1` from being read at 0.
    for (size_t i = 0; i < form.Columns.size(); ++i)
        if (i <= 2 || !form.Columns[i].Covered || form.Columns[i - 1].Covered != form.Columns[i].Covered)
            detail.Add(VLine(form.Columns[i].Left, 0, RowHeight));
    detail.Add(VLine(end, 0, RowHeight)).Add(HLine(left, RowHeight, end - left));
    detail.BeforePrint = [at, mode](Band& band, Printing& p) {
        const SheetLine* line = at(p);
        const bool shaded = mode == 2 && line && line->Subject["SubjectTypeID"].AsInt() == 9;
        // Set for every line, both on and off, because the band is used again for the next line
        // and would otherwise keep the last one's bars.
        for (Item& item : band.Items)
            if (item.Name == "Shade")
                item.Visible = shaded;
    };
}

} // namespace

Pages SectionSheet(const SectionSheetParams& params, Connection& db, SheetSection section)
{
    const std::vector<ScoreRow> rows =
        ReadScoreRows({params.AcademicYear, params.TermID, params.ClassID, {}, {}, {}}, db);
    const ClassResults results = FiguresOf(rows, params.RoomID, section);
    const std::vector<SheetLine> lines = LinesOf(rows, results, params, db);

    const SheetForm form = FormOf(section, params.TermID == 0);
    Report report;
    report.Font = {"AngsanaUPC", 14};
    // These two forms are 193.1 mm wide against 190 for the others and take margins of their own.
    if (section == SheetSection::Middle || section == SheetSection::Final)
        report.Margins = {10, 10, 7, 10};
    // Holds the address of `lines`, which must not be sorted or added to from here on.
    const At at{&lines};
    Band& header = report.PageHeader;
    header.Height = 77;
    Titles(header, params, db, form, at);
    ColumnHeading(header, form);
    report.Groups = StudentsAndTypes(form, params.Consultant, at);

    Band& detail = report.Detail;
    detail.Height = RowHeight;
    Cells(detail, form, params, at);
    // Comes after Cells so that the bars lie over the cells, which are blank where a bar shows.
    RulesAndShades(detail, form, params.ActivityMode, at);
    // Needs the finished band, with its cells and rules, and the report's font to measure wrapped
    // texts by.
    GrowWithTexts(detail, report.Font);

    return Prepare(
        report, LineRows(lines, [](const SheetLine& l) {
            // The two fields that the groups are keyed by; everything else printed comes from the
            // line itself.
            return NamedValues{{"PersonCode", l.Person["PersonCode"]}, {"SubjectTypeID", l.Subject["SubjectTypeID"]}};
        }));
}

} // namespace pelorin
