#pragma once

#include "academic/GroupKey.h"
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

/// A student's row as it is written: code, names and the five results' names (empty for none).
struct ResultsLine {
    QString Code, FirstName, LastName;
    std::array<QString, 5> Results;
};

/// What the screen calls a results workbook on its buttons, its dialogs and its messages, and the words that end its
/// file name, so that it is not taken for a score form of the same group in the same folder (which ends in "คะแนน").
constexpr const char* ResultsBookName = "แบบกรอกคะแนน";

/// "ท11101.1_ป.1.2 (ครูเอ สกุล) แบบกรอกคะแนน.xls": the subject's code, its curriculum, the class and room or the
/// study group, `teacher`, the suffix that names the group's teacher (empty for none), and the workbook's name.
/// The teacher's name takes single spaces; what a file name cannot hold becomes "-", as the names come from the
/// database. A name too long for a file system loses the end of the teacher's name, cut at a whole letter and marked
/// "…", and still ends in the workbook's name.
QString ResultsFileName(const QString& code, const QString& curriculum, const QString& group, const QString& teacher);

/// The workbook of one group, in one sheet.
xls::Workbook ResultsWorkbook(const QString& title, const GroupKey& key, const std::vector<ResultsLine>& lines);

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
    /// Whether the file is a score entry's score form, which keeps its key elsewhere, rather than a results
    /// workbook.
    bool ScoreForm = false;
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
