/*
 * Builds the workbook that teachers fill in, names its file, and turns a filled-in copy back into
 * result ids without touching the database. ResultsWorkbook and ReadResultsSheet share one cell
 * layout, so moving a row or column in one means moving it in the other. On the way back
 * ReadResultsSheet collects the cells as they stand, and PlanResults sets them against the listed
 * students by position. It returns either a refusal or one set of ids per student, which the
 * caller then stores.
 */
#include "academic/ResultsBook.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Quote.h"

namespace pelorin {
namespace {

const char* const Headings[] = {"รหัส", "ชื่อ", "สกุล", "สอบ", "ซ่อม", "เรียนซ้ำ", "อ่านคิดฯ", "คุณลักษณะฯ"};
// Column I only carries the key: it stays narrow, as on the screen.
// The eight columns fit the width of a portrait page.
const double Widths[] = {10, 14, 16, 6, 6, 8, 9, 11, 0.8};
// Thai marks above and below the line need more than the default height.
constexpr double RowPoints = 18;
constexpr int KeyColumn = ResultsKeyColumn;

// Both arguments count from 0, so column 4 and row 3 give "E4". The name has a single letter, so
// the column must stay below 26.
QString CellName(int column, int row)
{
    return QChar('A' + column) + QString::number(row + 1);
}

/// A code cell matches its student when it holds the code, or the number a spreadsheet made of a code of digits
/// ("00123" typed into a cell becomes 123).
bool CodeMatches(const xls::Value& cell, const QString& code)
{
    // A blank code cell matches whichever student stands at that position; only a code that is
    // there and differs refuses the file.
    if (const auto* text = std::get_if<QString>(&cell))
        return text->trimmed().isEmpty() || text->trimmed() == code.trimmed();
    if (const auto* number = std::get_if<double>(&cell)) {
        bool digits = false;
        const qlonglong stored = code.trimmed().toLongLong(&digits);
        // The code "00123" reads as 123 and equals the cell's 123.0. A code with letters, or an
        // empty one, is no number and so never matches a numeric cell.
        return digits && double(stored) == *number;
    }
    return std::holds_alternative<std::monostate>(cell);
}

} // namespace

QString ResultsFileName(const QString& code, const QString& curriculum, const QString& group, const QString& teacher)
{
    const QString head = code + "." + curriculum + "_" + group;
    const QString tail = QString(" ") + ResultsBookName + ".xls";
    QString named = teacher.simplified();
    // The limit is in UTF-8 bytes, where a Thai letter takes three, so QString's own length would
    // not do. The extra " " is the space put before the teacher's name at the end.
    const qsizetype room = FileNameBytes - (head + " " + tail).toUtf8().size();
    if (named.toUtf8().size() > room) {
        // Too long for a file name: the teacher's name gives way, cut at a whole letter, so that the name still
        // ends in the workbook's name. It keeps its brackets.
        const bool bracketed = named.startsWith('(') && named.endsWith(')');
        const QString inner = bracketed ? named.mid(1, named.size() - 2) : named;
        const QString close = QString("…") + (bracketed ? ")" : "");
        const QString open = bracketed ? "(" : "";
        named.clear();
        // Starts one letter short, as the whole name is known not to fit, and stops at the first
        // cut that does, which is the longest. A cut that leaves only brackets and "…" does not
        // count; if none fits, the file name goes without the teacher.
        for (qsizetype letters = LetterCount(inner) - 1; letters > 0 && named.isEmpty(); --letters) {
            const QString cut = open + CutAtLetter(inner, letters).trimmed() + close;
            if (cut.toUtf8().size() <= room && cut.size() > (open + close).size())
                named = cut;
        }
    }
    return SafeFileName(head + (named.isEmpty() ? QString() : " " + named) + tail);
}

xls::Workbook ResultsWorkbook(const QString& title, const GroupKey& key, const std::vector<ResultsLine>& lines)
{
    xls::Workbook book;
    xls::Sheet& sheet = book.AddSheet(ResultsSheetName);
    const xls::Line thin(xls::LineStyle::Thin, 0x808080);
    const std::uint16_t heading = sheet.Style(xls::Format{
        .bold = true, .fill = 0xDDE6F0, .horizontal = xls::Horizontal::Centre, .vertical = xls::Vertical::Centre}
                                                  .Box(thin));
    // Codes stay texts, so that a code with leading zeros keeps them.
    const std::uint16_t text =
        sheet.Style(xls::Format{.vertical = xls::Vertical::Centre, .numberFormat = "@"}.Box(thin));
    // A text format here too: a grade typed as "1.0" would otherwise turn into the number 1, and
    // PlanResults looks names up by their exact text.
    const std::uint16_t result = sheet.Style(
        xls::Format{.horizontal = xls::Horizontal::Centre, .vertical = xls::Vertical::Centre, .numberFormat = "@"}.Box(
            thin));

    sheet.Set(0, 0, "ผลการประเมินวิชา " + title).format =
        sheet.Style(xls::Format{.bold = true, .colour = xls::Black, .wrap = false});
    for (int column = 0; column < 8; ++column)
        sheet.Set(column, 2, QString(Headings[column])).format = heading;
    sheet.SetRowHeight(0, 20);
    sheet.SetRowHeight(2, RowPoints);
    // Filled rather than overflowing, the key keeps to its narrow column on the screen and on paper.
    sheet.Set(KeyColumn, KeyRow, key.Text()).format = sheet.Style(xls::Format{.horizontal = xls::Horizontal::Fill});
    // Runs through the key's column as well, so Widths needs an entry for each column from A to
    // KeyColumn.
    for (int column = 0; column <= KeyColumn; ++column)
        sheet.SetColumnWidth(column, Widths[column]);

    int row = FirstStudentRow;
    for (const ResultsLine& line : lines) {
        sheet.SetRowHeight(row, RowPoints);
        const QString people[] = {line.Code, line.FirstName, line.LastName};
        for (int column = 0; column < 3; ++column)
            sheet.Set(column, row, people[column]).format = text;
        for (int index = 0; index < 5; ++index) {
            xls::Cell& cell = sheet.At(FirstResultColumn + index, row);
            // Without a result the cell gets its frame and format but no value, so it can be
            // filled in and does not read back as an empty name.
            if (!line.Results[index].isEmpty())
                cell.value = line.Results[index];
            cell.format = result;
        }
        ++row;
    }
    return book;
}

ResultsSheet ReadResultsSheet(const xls::Workbook& book)
{
    if (book.sheets.empty())
        throw Error("แฟ้มนี้ไม่มีแผ่นงาน จึงไม่ใช่แบบกรอกผลการประเมิน");
    const xls::Sheet& sheet = book.sheets.front();
    ResultsSheet read;
    read.Key = sheet.Text(KeyColumn, KeyRow).trimmed();
    // A whole key in the results workbook's own place settles the matter; the score form's place
    // counts only when that one fails.
    read.ScoreForm =
        !GroupKey::IsWhole(read.Key) && GroupKey::IsWhole(sheet.Text(ScoreFormKeyColumn, KeyRow).trimmed());
    const int rows = sheet.RowCount();
    for (int row = FirstStudentRow; row < rows; ++row) {
        // Blank rows get an entry too. Rows[i] must stay sheet row FirstStudentRow + i, or later
        // students would be compared with the wrong codes.
        ResultsSheet::Row& line = read.Rows.emplace_back();
        if (const xls::Cell* code = sheet.Find(0, row)) {
            line.Code = code->value;
            line.Present = !code->IsBlank();
        }
        // The name columns B and C only help to mark the row as present; their text is not kept or
        // compared.
        for (int column = 1; column < FirstResultColumn + 5; ++column) {
            const xls::Cell* cell = sheet.Find(column, row);
            if (!cell || cell->IsBlank())
                continue;
            line.Present = true;
            if (column >= FirstResultColumn)
                line.Results[column - FirstResultColumn] = cell->Text();
        }
    }
    return read;
}

ResultsPlan PlanResults(const ResultsSheet& sheet, const std::vector<ListedStudent>& list, const NameIds& grades,
                        const NameIds& assesses)
{
    ResultsPlan plan;
    // Only positions that both sides have are compared; rows of the file beyond the end of the
    // list are ignored.
    const int shared = int(std::min(sheet.Rows.size(), list.size()));
    for (int index = 0; index < shared; ++index)
        if (!CodeMatches(sheet.Rows[index].Code, list[index].Code)) {
            const int row = FirstStudentRow + index;
            // All codes are checked before any result is planned, so a refused plan has empty
            // Results. The last three texts go into one arg call, so that a "%1" typed in a cell
            // is not taken for a place marker.
            plan.Refusal =
                QString("แถวที่ %1 ของแฟ้มมีรหัส %2 แต่นักเรียนลำดับที่ %3 ในรายชื่อคือรหัส %4 "
                        "แถวในแฟ้มไม่ตรงกับรายชื่อ จึงไม่นำเข้าแฟ้มนี้")
                    .arg(row + 1)
                    .arg(xls::Cell{sheet.Rows[index].Code}.Text(), QString::number(index + 1), list[index].Code);
            return plan;
        }
    plan.Results.reserve(list.size());
    for (int index = 0; index < int(list.size()); ++index) {
        std::array<int, 5> results = list[index].Stored;
        const int row = FirstStudentRow + index;
        // With 30 students and 28 rows in the file, indexes 28 and 29 land here and are reported
        // as rows 32 and 33. They still push a set, as the caller reads Results by the student's
        // index.
        if (index >= int(sheet.Rows.size()) || !sheet.Rows[index].Present) {
            plan.Kept << QString("แถวที่ %1 (รหัส %2): ไม่มีในแฟ้ม คงผลเดิมไว้").arg(row + 1).arg(list[index].Code);
            plan.Results.push_back(results);
            continue;
        }
        for (int result = 0; result < 5; ++result) {
            const QString& name = sheet.Rows[index].Results[result];
            if (name.isEmpty()) {
                results[result] = 0;
                continue;
            }
            const NameIds& names = IsGradeResult(result) ? grades : assesses;
            const auto found = names.constFind(name);
            if (found != names.constEnd()) {
                results[result] = *found;
                continue;
            }
            // Nothing is assigned, as `results` began as a copy of the stored ids. An unknown name
            // in the second result of the first student is reported as E4.
            plan.Kept << QString("%1 (รหัส %2): ไม่รู้จัก \"%3\" คงผลเดิมไว้")
                             .arg(CellName(FirstResultColumn + result, row), list[index].Code, name);
        }
        plan.Results.push_back(results);
    }
    return plan;
}

} // namespace pelorin
