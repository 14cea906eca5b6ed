#include "assessment/ScoreFormReader.h"

#include "assessment/ScoreColumns.h"
#include "assessment/ScoreForm.h"
#include "platform/workbook/Formula.h"

#include <cmath>

namespace pelorin {
namespace {

QString CellName(int column, int row)
{
    return xls::ColumnName(column) + QString::number(row + 1);
}

/// The number a cell holds: a number, or a text that reads as one ("7.5"). Nothing for anything else.
std::optional<double> NumberIn(const xls::Cell& cell)
{
    if (const auto* number = std::get_if<double>(&cell.value))
        return *number;
    if (const auto* text = std::get_if<QString>(&cell.value)) {
        bool ok = false;
        const double read = text->trimmed().toDouble(&ok);
        if (ok && std::isfinite(read))
            return read;
    }
    return std::nullopt;
}

bool SameCode(const xls::Cell& cell, const QString& code)
{
    if (cell.Text().trimmed() == code.trimmed())
        return true;
    // A code of figures that the spreadsheet took for a number has lost its leading zeros.
    const std::optional<double> number = NumberIn(cell);
    bool figures = false;
    const qlonglong stored = code.trimmed().toLongLong(&figures);
    return number && figures && *number == double(stored);
}

class RowReader {
public:
    RowReader(const xls::Sheet& sheet, int row, ScoreFormReading& reading) : Sheet_(sheet), Row_(row), Reading_(reading)
    {
    }

    /// The cell, or nothing when it is empty.
    const xls::Cell* Filled(int column) const
    {
        const xls::Cell* cell = Sheet_.Find(column, Row_);
        if (!cell || std::holds_alternative<std::monostate>(cell->value))
            return nullptr;
        if (const auto* text = std::get_if<QString>(&cell->value); text && text->trimmed().isEmpty())
            return nullptr;
        return cell;
    }

    void Refuse(int column, const xls::Cell& cell)
    {
        Reading_.Refused << QString("%1 (%2)").arg(CellName(column, Row_), cell.Text());
    }

    /// A score: any number, above the full score too.
    void Score(int column, const QString& field, FormChanges& changes)
    {
        const xls::Cell* cell = Filled(column);
        if (!cell)
            return;
        if (const auto number = NumberIn(*cell))
            changes.push_back({field, *number});
        else
            Refuse(column, *cell);
    }

    /// A rating is a whole number; one above 3 is kept, and shown as wrong, as the screen does with a typed one.
    void Rating(int column, const QString& field, FormChanges& changes)
    {
        const xls::Cell* cell = Filled(column);
        if (!cell)
            return;
        const auto number = NumberIn(*cell);
        if (number && *number >= 0 && *number <= 255 && *number == std::floor(*number))
            changes.push_back({field, int(*number)});
        else
            Refuse(column, *cell);
    }

private:
    const xls::Sheet& Sheet_;
    int Row_;
    ScoreFormReading& Reading_;
};

} // namespace

ScoreFormReading ReadScoreForm(const xls::Sheet& sheet, const SectionCounts& counts, bool remedialOpen,
                               const QStringList& codes,
                               const std::function<std::optional<int>(const QString&)>& gradeIdByName)
{
    ScoreFormReading reading;
    if (SlotsInUse(counts, remedialOpen) > ScoreSlotCount) {
        reading.Refusal = "จำนวนจุดประสงค์รวมได้ไม่เกิน 35 จึงนำเข้าคะแนนไม่ได้";
        return reading;
    }
    // Every row is checked before anything is taken, so that a refused file changes no score.
    for (int i = 0; i < codes.size(); ++i) {
        const xls::Cell* code = sheet.Find(0, FirstStudentRow + i);
        if (code && !code->Text().trimmed().isEmpty() && !SameCode(*code, codes[i])) {
            reading.Refusal = QString("แถวที่ %1 ของแฟ้มเป็นรหัส %2 ไม่ใช่นักเรียนลำดับที่ %3 (รหัส %4) "
                                      "แฟ้มนี้อาจถูกเรียงลำดับใหม่หรือการลงทะเบียนเปลี่ยนไป จึงไม่นำเข้าคะแนนใด ๆ")
                                  .arg(FirstStudentRow + i + 1)
                                  .arg(code->Text(), QString::number(i + 1), codes[i]);
            return reading;
        }
    }
    // A student below the group's last (one added by hand, or one who has left the group since) would lose his
    // scores without a word.
    for (int row = FirstStudentRow + int(codes.size()); row < sheet.RowCount(); ++row)
        if (const QString extra = sheet.Text(0, row).trimmed(); !extra.isEmpty()) {
            reading.Refusal = QString("แถวที่ %1 ของแฟ้มเป็นรหัส %2 แต่กลุ่มนี้มีนักเรียนเพียง %3 คน "
                                      "แฟ้มนี้อาจมีนักเรียนเพิ่มหรือการลงทะเบียนเปลี่ยนไป จึงไม่นำเข้าคะแนนใด ๆ")
                                  .arg(row + 1)
                                  .arg(extra)
                                  .arg(codes.size());
            return reading;
        }
    const std::vector<ScoreColumn> columns = MapScoreColumns(counts, remedialOpen);
    reading.Rows.resize(codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        RowReader row(sheet, FirstStudentRow + i, reading);
        FormChanges& changes = reading.Rows[i];
        bool scored = false; // the middle objective left of a remedial column has a score
        for (size_t index = 0; index < columns.size(); ++index) {
            const ScoreColumn& column = columns[index];
            const int at = FirstMappedColumn + int(index);
            switch (column.Kind) {
            case ScoreColumnKind::Score: {
                const size_t before = changes.size();
                row.Score(at, column.Field, changes);
                scored = changes.size() > before;
                break;
            }
            case ScoreColumnKind::Remedial:
                // Read with its objective's score: an empty remedial cell beside a score clears the remedial score.
                if (scored) {
                    if (row.Filled(at))
                        row.Score(at, column.Field, changes);
                    else
                        changes.push_back({column.Field, Value()});
                }
                break;
            case ScoreColumnKind::SpecialGrade:
                if (const xls::Cell* cell = row.Filled(at); cell && cell->Text().trimmed() != "-") {
                    if (const auto grade = gradeIdByName(cell->Text().trimmed()))
                        changes.push_back({column.Field, *grade});
                    else
                        row.Refuse(at, *cell);
                }
                break;
            case ScoreColumnKind::Rating: row.Rating(at, column.Field, changes); break;
            default: break;
            }
        }
    }
    return reading;
}

} // namespace pelorin
