/*
 * Builds the score workbook of one teaching group, together with the spreadsheet formulas that
 * grade it. MakeScoreForm maps the set-up to columns once, and that one list then drives the
 * captions, headings, widths, styles and students' rows, so an index into it plus
 * FirstMappedColumn is a sheet column throughout. RowFormulas first notes where the scores and
 * sums stand and then writes formulas that refer to those cells. Typed columns receive stored
 * values, the others a formula or, where there is nothing to work out, only a style. Rows are
 * counted from 0 and become 1-based only in formula texts.
 */
#include "assessment/ScoreForm.h"

#include "platform/base/Error.h"
#include "platform/workbook/Formula.h"

#include <QStringList>

namespace pelorin {
namespace {

// Puts `range` between neighbouring pieces, so n pieces name it n - 1 times. A formula text must
// therefore be split exactly where the range belongs.
QString Joined(const QStringList& pieces, const QString& range)
{
    return pieces.join(range);
}

// The most frequent level among the filled cells, a tie going to the higher level; `items` is 5 or 8.
QString ModeFormula(const QString& range, int items)
{
    // Levels are tried from 3 down, and a later test need not look at the levels above it: if 3
    // lost to 0 or 1, and 2 is at least level with both, then 2 has beaten 3 as well. The levels
    // 2, 2, 1, 1 and a blank give 2. The result is "-" only when all `items` cells are blank.
    return Joined({"IF(COUNTIF(", QString(",\"\")=%1,\"-\",IF(AND(COUNTIF(").arg(items), ",3)>=COUNTIF(",
                   ",0),COUNTIF(", ",3)>=COUNTIF(", ",1),COUNTIF(", ",3)>=COUNTIF(", ",2)),3,IF(AND(COUNTIF(",
                   ",2)>=COUNTIF(", ",0),COUNTIF(", ",2)>=COUNTIF(", ",1)),2,IF(COUNTIF(", ",1)>=COUNTIF(",
                   ",0),1,0))))"},
                  range);
}

struct SectionLook {
    ScoreSection Section;
    xls::Rgb Fill;
};

const SectionLook Looks[] = {
    {ScoreSection::Before, 0xFFFFC6},  {ScoreSection::Middle, 0xBBFFBB}, {ScoreSection::After, 0xA4D1FF},
    {ScoreSection::Final, 0xFFC4FF},   {ScoreSection::Result, 0xFFAE88}, {ScoreSection::Reading, 0xE8E8E8},
    {ScoreSection::Quality, 0xE8E8E8}, {ScoreSection::Note, 0xFFFFFF},
};

xls::Rgb FillOf(ScoreSection section)
{
    for (const SectionLook& look : Looks)
        if (look.Section == section)
            return look.Fill;
    return xls::White;
}

// Wrapping is on because most headings carry a line break, which a spreadsheet shows as two lines
// only in a wrapped cell.
xls::Format Boxed(xls::Rgb fill, bool bold = false)
{
    xls::Format format{.bold = bold, .fill = fill, .horizontal = xls::Horizontal::Centre, .wrap = true};
    format.vertical = xls::Vertical::Centre;
    format.Box(xls::LineStyle::Thin);
    return format;
}

/// The cells of one student's row, by the kind of formula that each needs.
class RowFormulas {
public:
    // Both arguments are kept by reference, so they must outlive this object. Scores and remedial
    // columns are gathered in the map's order, by which RemedialSum later pairs them.
    RowFormulas(const std::vector<ScoreColumn>& columns, const ScoreSetup& setup) : Columns_(columns), Setup_(setup)
    {
        for (size_t index = 0; index < columns.size(); ++index) {
            const int at = FirstMappedColumn + int(index);
            const ScoreColumn& column = columns[index];
            const int section = int(column.Section);
            // Before, Middle, After and Final have the values 0 to 3, which index the arrays of
            // four; reordering the enum would break this.
            if (column.Kind == ScoreColumnKind::Score && section < 4)
                Scores_[section].push_back(at);
            else if (column.Kind == ScoreColumnKind::Remedial)
                Remedials_.push_back(at);
            else if (column.Kind == ScoreColumnKind::SectionSum)
                Sums_[section] = at;
            else if (column.Kind == ScoreColumnKind::RemedialSum)
                RemedialSum_ = at;
        }
    }

    /// The formula of a mapped column in 1-based row `row`; empty for a column that holds a value.
    QString Of(const ScoreColumn& column, int index, int row) const
    {
        const auto cell = [row](int at) { return xls::ColumnName(at) + QString::number(row); };
        const int at = FirstMappedColumn + index;
        const int section = int(column.Section);
        switch (column.Kind) {
        case ScoreColumnKind::SectionSum: {
            // A section without objectives still gets a 0, because the total refers to its sum's
            // cell.
            const std::vector<int>& scores = Scores_[section];
            if (scores.empty())
                return "0";
            // Remedial columns now stand between the middle scores, so a range would add them in.
            // The cells are named singly instead: scores in F and H of row 7 give ROUND(F7+H7,0).
            if (section == int(ScoreSection::Middle) && Setup_.RemedialOpen) {
                QStringList added;
                for (int score : scores)
                    added << cell(score);
                return "ROUND(" + added.join("+") + ",0)";
            }
            // The section's scores stand side by side here, so the first and last cell span them.
            // The odd section values tested below are Middle (1) and Final (3).
            const QString sum = "SUM(" + cell(scores.front()) + ":" + cell(scores.back()) + ")";
            // The middle and final sections are kept to whole numbers, the others as summed.
            return section % 2 == 1 ? "ROUND(" + sum + ",0)" : sum;
        }
        // Counts the better of score and remedial score for each middle objective. While all the
        // remedial cells are blank the result is an empty text, by which the total knows to take
        // the ordinary middle sum.
        case ScoreColumnKind::RemedialSum: {
            if (Remedials_.empty())
                return "0";
            QStringList blanks, larger;
            for (size_t j = 0; j < Remedials_.size(); ++j) {
                // The j-th remedial column belongs to the j-th middle score; this holds because
                // MakeScoreForm refuses a set-up that would leave some objective without its
                // remedial slot.
                const QString score = cell(Scores_[int(ScoreSection::Middle)][j]);
                const QString remedial = cell(Remedials_[j]);
                blanks << "ISBLANK(" + remedial + ")";
                larger << "IF(" + remedial + ">" + score + "," + remedial + "," + score + ")";
            }
            const QString sum = larger.join("+");
            // Remedial work earns at most half of the middle section's full score, cut to a whole
            // number. With a full score of 25 the cap is 12: scores 5 and 4 with remedials 9 and
            // blank make 9 + 4 = 13, which becomes 12.
            const QString cap = QString::number(int(Setup_.Full.Sections.Middle / 2));
            return "IF(AND(" + blanks.join(",") + "),\"\",ROUND(IF((" + sum + ")>" + cap + "," + cap + "," + sum +
                   "),0))";
        }
        // The remedial sum replaces the middle sum and is not added to it. It is compared with ""
        // first, since adding an empty text would turn the total into an error.
        case ScoreColumnKind::Total: {
            const QString middle = Setup_.RemedialOpen ? "IF(" + cell(RemedialSum_) + "=\"\"," + cell(Sums_[1]) + "," +
                                                             cell(RemedialSum_) + ")"
                                                       : cell(Sums_[1]);
            return "ROUND(" + cell(Sums_[0]) + "+" + middle + "+" + cell(Sums_[2]) + "+" + cell(Sums_[3]) + ",0)";
        }
        // Reads the cell directly to the left, so the map must keep the total immediately before
        // the grade.
        case ScoreColumnKind::Grade: return Setup_.Scale ? GradeFormula(*Setup_.Scale, cell(at - 1)) : QString();
        // The items are taken as the 5 or 8 cells directly to the left, so a result column must
        // follow its items without a gap.
        case ScoreColumnKind::RatingResult: {
            const int items = column.Section == ScoreSection::Reading ? 5 : 8;
            const QString range = cell(at - items) + ":" + cell(at - 1);
            return items == 5 ? ReadingFormula(range) : QualityFormula(range, Setup_.QualityByMode);
        }
        default: return {};
        }
    }

private:
    const std::vector<ScoreColumn>& Columns_;
    const ScoreSetup& Setup_;
    std::vector<int> Scores_[4];
    std::vector<int> Remedials_;
    int Sums_[4] = {};
    int RemedialSum_ = 0;
};

// A null stays an empty cell and does not become 0, because the formulas tell "not entered" from a
// real zero by blank cells.
xls::Value ValueOf(const Value& value)
{
    if (value.IsNull())
        return {};
    if (value.IsNumber())
        return value.AsFloat();
    return value.AsString();
}

// Writes one merged caption over each run of columns of the same section. Cells hidden by a merge
// are formatted too, so that the box is drawn along its whole length.
void WriteCaptions(xls::Sheet& sheet, const std::vector<ScoreColumn>& columns)
{
    const auto caption = [&sheet](int first, int last, const QString& text, xls::Rgb fill) {
        sheet.Set(first, CaptionRow, text).format = sheet.Style(Boxed(fill, true));
        for (int at = first + 1; at <= last; ++at)
            sheet.SetFormat(at, CaptionRow, Boxed(fill, true));
        if (last > first)
            sheet.merges.push_back({first, CaptionRow, last, CaptionRow});
    };
    caption(0, 2, "นักเรียน", 0xDDDDDD);
    size_t first = 0;
    // Runs one step past the last column so that the final run is closed as well; an empty list
    // never enters the loop.
    for (size_t index = 1; index <= columns.size(); ++index)
        if (index == columns.size() || columns[index].Section != columns[first].Section) {
            const ScoreSection section = columns[first].Section;
            if (section != ScoreSection::Note)
                caption(FirstMappedColumn + int(first), FirstMappedColumn + int(index) - 1, SectionCaption(section),
                        FillOf(section));
            first = index;
        }
}

} // namespace

QString GradeFormula(const ScoreGradeScale& scale, const QString& totalCell)
{
    // The first bound reached decides, so the steps must stay in descending order. With 80 and 75
    // as the first two bounds, a total of 77 fails the first and gets "3.5".
    const std::pair<double, const char*> steps[] = {
        {scale.Begin4, "4"}, {scale.Begin3Haft, "3.5"}, {scale.Begin3, "3"}, {scale.Begin2Haft, "2.5"},
        {scale.Begin2, "2"}, {scale.Begin1Haft, "1.5"}, {scale.Begin1, "1"},
    };
    QString formula = "IF(";
    for (const auto& [bound, grade] : steps)
        formula += totalCell + ">=" + xls::GeneralText(bound) + ",\"" + grade + "\",IF(";
    // A total above 0 that reaches no bound is grade "0", while a total of 0 counts as nothing
    // entered. The brackets close one IF for each step and one for this test, so another step
    // needs another bracket.
    return formula + totalCell + ">0,\"0\",\"-\"))))))))";
}

QString ReadingFormula(const QString& range)
{
    return ModeFormula(range, 5);
}

QString QualityFormula(const QString& range, bool byMode)
{
    // The two rules can differ. For 3, 3, 3, 3, 3, 2, 2, 1 the mode is 3, but the criterion gives
    // 2: the 1 bars the top result, and seven items at 3 or 2 are enough for the next. Four 3s and
    // four blanks give 3 by mode and 1 by criterion.
    if (byMode)
        return ModeFormula(range, 8);
    // Any 0 fails; five 3s with no 1 excel; five 2s with no 1, or five 3s and 2s together, are good.
    return Joined({"IF(COUNTIF(", ",\"\")=8,\"-\",IF(COUNTIF(", ",0)>0,0,IF(AND(AND((COUNTIF(", ",3)>=5),(COUNTIF(",
                   ",1)=0)),(COUNTIF(", ",0)=0)),3,IF(OR(AND((COUNTIF(", ",2)>=5),(COUNTIF(", ",1)=0)),(COUNTIF(",
                   ",3)+COUNTIF(", ",2)>=5)),2,1))))"},
                  range);
}

FormHeading ScoreFormHeading(const ScoreColumn& column, const ScoreSlots& fullScores, const FullScores& sums,
                             bool remedialOpen)
{
    const auto number = [](std::optional<double> value) { return value ? xls::GeneralText(*value) : QString(); };
    const double sectionSums[] = {sums.Sections.Before, sums.Sections.Middle, sums.Sections.After, sums.Sections.Final};
    QString second;
    switch (column.Kind) {
    // Slots count from 1 and the array from 0. An objective without a full score gets an empty
    // second line.
    case ScoreColumnKind::Score: second = number(fullScores[column.Slot - 1]); break;
    case ScoreColumnKind::Remedial:
    case ScoreColumnKind::RemedialSum: break;
    case ScoreColumnKind::SectionSum: second = number(sectionSums[int(column.Section)]); break;
    case ScoreColumnKind::Total: second = number(sums.Total); break;
    case ScoreColumnKind::Rating: second = "3"; break;
    default: return {ColumnHeading(column, remedialOpen), false};
    }
    // Both lines stand inside quoted literals of the formula, so neither may contain a quotation
    // mark.
    return {"\"" + ColumnHeading(column, remedialOpen) + "\"&CHAR(10)&\"" + second + "\"", true};
}

xls::Workbook MakeScoreForm(const ScoreFormContent& content)
{
    const ScoreSetup& setup = content.Setup;
    // Checked before mapping, because the map simply leaves out what lies past slot 35. Objectives
    // of 5, 10, 5 and 5 use 25 slots, and exactly 35 with remedial work open.
    if (SlotsInUse(setup.Counts, setup.RemedialOpen) > ScoreSlotCount)
        throw Error("จำนวนจุดประสงค์รวมได้ไม่เกิน 35 จึงสร้างแบบกรอกคะแนนไม่ได้");
    const std::vector<ScoreColumn> columns = MapScoreColumns(setup.Counts, setup.RemedialOpen);
    xls::Workbook book;
    xls::Sheet& sheet = book.AddSheet("ผลการประเมิน");
    sheet.Set(0, TitleRow, "ผลการประเมินวิชา " + content.Title).format =
        sheet.Style({.points = 14, .bold = true, .colour = xls::Black, .wrap = false});
    // The key goes into the column between the students' caption and the first mapped one, where
    // no caption overwrites it.
    sheet.Set(3, CaptionRow, content.Key.Text());
    WriteCaptions(sheet, columns);

    const char* students[] = {"รหัส", "ชื่อ", "สกุล"};
    const std::uint16_t plainHeading = sheet.Style(Boxed(0xDDDDDD, true));
    for (int at = 0; at < 3; ++at)
        sheet.Set(at, HeadingRow, students[at]).format = plainHeading;
    for (size_t index = 0; index < columns.size(); ++index) {
        const int at = FirstMappedColumn + int(index);
        const FormHeading heading =
            ScoreFormHeading(columns[index], content.FullScores, setup.Full, setup.RemedialOpen);
        xls::Cell& cell =
            heading.Formula ? sheet.SetFormula(at, HeadingRow, heading.Text) : sheet.Set(at, HeadingRow, heading.Text);
        cell.format = sheet.Style(Boxed(FillOf(columns[index].Section), true));
        const ScoreColumnKind kind = columns[index].Kind;
        sheet.SetColumnWidth(at, kind == ScoreColumnKind::Note ? 24
                                 : kind == ScoreColumnKind::Score || kind == ScoreColumnKind::Remedial ||
                                         kind == ScoreColumnKind::Rating
                                     ? 5
                                     : 7);
    }
    // Thai letters stack their vowels and tone marks above and below the line: rows need the room.
    sheet.SetRowHeight(TitleRow, 24);
    sheet.SetRowHeight(CaptionRow, 32);
    sheet.SetRowHeight(HeadingRow, 32);
    sheet.SetColumnWidth(0, 10);
    sheet.SetColumnWidth(1, 14);
    sheet.SetColumnWidth(2, 14);
    sheet.SetColumnWidth(3, 2);

    const RowFormulas formulas(columns, setup);
    xls::Format plain;
    plain.Box(xls::LineStyle::Thin);
    const std::uint16_t typed = sheet.Style(plain);
    // Runs parallel to `columns`, so each style is built once and then reused for every student.
    std::vector<std::uint16_t> worked;
    for (const ScoreColumn& column : columns) {
        xls::Format format = plain;
        format.fill = FillOf(column.Section);
        if (column.Kind == ScoreColumnKind::Grade || column.Kind == ScoreColumnKind::RatingResult)
            format.horizontal = xls::Horizontal::Centre;
        worked.push_back(sheet.Style(format));
    }
    for (size_t i = 0; i < content.Students.size(); ++i) {
        const Record& student = content.Students[i];
        // A field that a row does not carry is empty on the form.
        const auto field = [&student](const QString& name) { return student.Has(name) ? student[name] : Value(); };
        const int row = FirstStudentRow + int(i);
        sheet.SetRowHeight(row, 18);
        const char* named[] = {"PersonCode", "FirstName", "LastName"};
        // Written as text, so that a code such as "00123" keeps its leading zeros.
        for (int at = 0; at < 3; ++at)
            sheet.Set(at, row, field(named[at]).AsString()).format = typed;
        for (size_t index = 0; index < columns.size(); ++index) {
            const ScoreColumn& column = columns[index];
            const int at = FirstMappedColumn + int(index);
            if (!column.Typed) {
                // `row` counts from 0, but cell names in formulas count from 1.
                const QString formula = formulas.Of(column, int(index), row + 1);
                // Without any scale there is no grade to work out.
                if (formula.isEmpty())
                    sheet.At(at, row).format = worked[index];
                else
                    sheet.SetFormula(at, row, formula).format = worked[index];
                continue;
            }
            xls::Value value;
            if (column.Kind == ScoreColumnKind::SpecialGrade) {
                const int grade = field("SGradeID").AsInt();
                const auto name = content.GradeNames.find(grade);
                // The row stores an id and the form shows its name; 0 or an id without a name
                // leaves the cell empty.
                if (grade != 0 && name != content.GradeNames.end())
                    value = name->second;
            } else {
                value = ValueOf(field(column.Field));
            }
            sheet.Set(at, row, value).format = typed;
        }
    }
    return book;
}

} // namespace pelorin
