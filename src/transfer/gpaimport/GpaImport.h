#pragma once

#include "platform/data/Record.h"
#include "transfer/ImportRun.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <optional>

namespace pelorin {

class TableSource;

/// What the import takes from the signed-in program before its thread starts.
struct GpaImportState {
    /// Stamped into every row written.
    int UserId = 0;
    /// A result's year and term when the GPA program's row gives no whole number.
    int AcademicYear = 0;
    int TermId = 0;
};

/// Brings the students, their results and the school out of the GPA program's database (an Access file) into the
/// program's: a student's person, addresses, family, education record of curriculum 3 and three class rooms, then the
/// subjects with each student's grades, then the school's own record. Each row is found by its key and changed, or
/// added; a row that the database refuses is logged with the student's or the subject's code, and the rest goes on.
/// A name that the program's lists lack leaves its column as it was; causes of leaving and study plans are the two
/// lists that grow. An address's district is looked for within its province and its tambon within its district: where
/// one is not found there, the address keeps its place, and a line says why. It runs on a transfer's worker thread.
class GpaImport : public ImportRun {
public:
    /// The overall bar: the students fill it to 100, the results to 200.
    static constexpr int TotalSteps = 200;
    static const QString Finished;

    GpaImport(TransferContext& context, TableSource& gpa, GpaImportState state);

    void Run();

    // The steps (StudentSteps.cpp, ResultSteps.cpp, SchoolStep.cpp).
    void ImportStudents();
    void ImportResults();
    void ImportSchool();

    // What the steps share.

    TableSource& Gpa() { return Gpa_; }
    const GpaImportState& State() const { return State_; }

    /// A stretch of a step over `count` rows, the overall bar going from `from` to `to` over them: its rows in one
    /// transaction and in bulk, a savepoint each. `work` calls NextRow at the start of each row. A stretch `counted`
    /// ends with the line that counts its rows (TransferProgress::EndCount).
    void Stretch(int count, int from, int to, const std::function<void()>& work, bool counted = true);
    void NextRow();

    /// The id of the first row (the lowest id) of a list whose name is the text, exactly; NULL when there is none.
    /// Each list is read once a run, and grows with the rows that the run adds.
    Value Lookup(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& name);
    /// Adds a cause of leaving or a study plan of that name under the next id and returns it; NULL when the database
    /// refuses it (a full list), which leaves the caller's column as it was, without a word.
    Value AddCause(const QString& name);
    Value AddMajor(const QString& name);

    /// The program's id of a student (person type 0) by its code, or NULL; read again after the persons are written.
    Value StudentId(const QString& code);
    void ReadStudents();

    /// The row stamp: now and the user.
    NamedValues Stamp() const;
    /// The text cut to the width of the table's column, or the value unchanged for a column of another kind. A text
    /// cut is said once a run, `what` naming it ("แผนการเรียน").
    Value Fitted(const QString& table, const QString& column, const Value& value, const QString& what);

private:
    struct Span {
        int Count = 0;
        int From = 0;
        int To = 0;
        int Row = 0;
    };

    Value AddListRow(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& name,
                     const NamedValues& more);

    TableSource& Gpa_;
    GpaImportState State_;
    std::map<QString, QHash<QString, Value>> Lists_;
    /// The texts whose cut has been said, by table and column.
    QSet<QString> SaidCut_;
    QHash<QString, Value> Students_;
    Span Span_;
};

/// A source column by its name in any letter case; nothing when the GPA program's table lacks it, so that the
/// column it fills keeps what it had.
std::optional<Value> Column(const Record& row, QAnyStringView name);
/// Its text, a NULL and a missing column read as empty.
QString Text(const Record& row, QAnyStringView name);
/// The rows of one of the GPA program's tables by a key that should name one row, the first of each in stored order;
/// a row whose key is empty is left out. For each key that more rows bear, `repeated` gives the log's line, from the
/// first row and the count of rows, so that the others are named rather than read twice.
QHash<QString, Record> FirstRowsByKey(GpaImport& run, const QString& table,
                                      const std::function<QString(const Record&)>& key,
                                      const std::function<QString(const Record& first, int rows)>& repeated);
/// A whole number, or one written as text with blanks around it, or nothing: "12" and 12 give 12; "", "1.5" and "M"
/// nothing.
std::optional<int> WholeNumberOf(const Value& value);

/// The values of a target row as the GPA import builds them, column by column: a source column that is missing
/// leaves its target out (so a found row keeps it), a text is cut to its column's width.
class TargetRow {
public:
    TargetRow(GpaImport& import, const Record& source, QString table);

    TargetRow& Set(const QString& column, const Value& value);
    /// What an empty source value (NULL, or a text of blanks) does to its column.
    enum class Empty {
        /// Leaves what a found row holds: the GPA program's empty field is no value to write over a stored one.
        Keeps,
        /// Writes the empty value, for a column that a new row must not leave NULL.
        Writes,
    };
    /// The source column's value, as stored.
    TargetRow& Copy(const QString& column, QAnyStringView source, Empty empty = Empty::Keeps);
    /// A date: stored as it is, a text read as a date (day/month/year, a year above 2500 of the Buddhist era, or the
    /// ISO form); an empty one keeps the column, and so does a text that is no date.
    TargetRow& CopyDate(const QString& column, QAnyStringView source);
    /// The id of the list row whose name is the source column's text; the column is left as it was when none has it.
    TargetRow& Lookup(const QString& column, QAnyStringView source, const QString& table, const QString& idColumn,
                      const QString& nameColumn);

    const NamedValues& Values() const { return Values_; }
    NamedValues Stamped() const;
    /// Whether the column has been given a value.
    bool Has(const QString& column) const;
    /// The source columns whose empty value left their column as it was.
    const QStringList& LeftEmpty() const { return LeftEmpty_; }

private:
    /// Whether the value is empty, noting its source column when it is.
    bool NotedEmpty(const Value& value, QAnyStringView source);

    GpaImport& Import_;
    const Record& Source_;
    QString Table_;
    NamedValues Values_;
    QStringList LeftEmpty_;
};

} // namespace pelorin
