#pragma once

#include "platform/workbook/Workbook.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <vector>

// The results workbook of one subject and class room or study group: handed out to the teachers and read back. Row
// 1 holds the title, row 3 the headings and, in the narrow column I, the key; row 4 + i the i-th student of the
// screen's list, with the results written as the names the screen shows.
namespace pelorin {

inline const QString ResultsSheetName = "ผลการประเมิน";

/// The five results of a row, in the order of the columns D to H; the first three are grades, the last two
/// assessments.
inline constexpr std::array<const char*, 5> ResultFields{"GradeID", "ReGradeID", "ReStudyGradeID", "AssessLiteratureID",
                                                         "AssessQualityID"};
constexpr int FirstResultColumn = 3;
constexpr int FirstStudentRow = 3;
constexpr bool IsGradeResult(int result)
{
    return result < 3;
}

/// The group a workbook belongs to, as its key cell names it: "2567,1,345,0,7,2".
struct ResultsKey {
    int Year = -1, TermID = -1, SubjectID = -1, StudyGroupID = -1, ClassID = -1, RoomID = -1;

    QString Text() const;
    /// Six decimal numbers joined by commas; one that is missing or no number reads as -1.
    static ResultsKey Parse(const QString& text);
};

/// A student's row as it is written: code, names and the five results' names (empty for none).
struct ResultsLine {
    QString Code, FirstName, LastName;
    std::array<QString, 5> Results;
};

/// The workbook of one group, in one sheet.
xls::Workbook ResultsWorkbook(const QString& title, const ResultsKey& key, const std::vector<ResultsLine>& lines);

/// `path` with its extension set to ".xls", as the file is always written.
QString WithXlsExtension(const QString& path);

/// The cells of a filled-in workbook that the reader uses.
struct ResultsSheet {
    struct Row {
        /// Column A as stored: a text, or a number when a spreadsheet turned the code into one.
        xls::Value Code;
        std::array<QString, 5> Results;
        /// Whether the row holds any cell at all from A to H: an empty result of a present row clears it.
        bool Present = false;
    };
    QString Key;
    std::vector<Row> Rows;
};

/// Takes the cells from the first sheet. Throws Error for a workbook without a sheet.
ResultsSheet ReadResultsSheet(const xls::Workbook& book);

/// The ids of a lookup table's names, inactive rows included: a file may name any of them.
using NameIds = QHash<QString, int>;

/// A student of the list on screen, in the list's order, with the results stored now.
struct ListedStudent {
    QString Code;
    std::array<int, 5> Stored{};
};

/// What reading a workbook into a list comes to, before anything is written.
struct ResultsPlan {
    /// Set when the file is refused as a whole: it names the row whose code is not its student's.
    QString Refusal;
    /// The results to store, one set per listed student; a kept value is the stored one.
    std::vector<std::array<int, 5>> Results;
    /// The cells and rows whose stored values were kept, each with its reason.
    QStringList Kept;
};

/// Matches the workbook's rows to the list by position, and refuses the file when a code in column A is not that
/// row's student. A name that no lookup row holds, and a row that the file lacks, keep the stored values and are
/// reported; only an empty cell of a present row clears its value to 0 (none).
ResultsPlan PlanResults(const ResultsSheet& sheet, const std::vector<ListedStudent>& list, const NameIds& grades,
                        const NameIds& assesses);

} // namespace pelorin
