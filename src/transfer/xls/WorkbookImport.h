#pragma once

#include "platform/data/Record.h"
#include "transfer/ImportRun.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <map>
#include <memory>
#include <optional>

namespace pelorin {

/// What a run of the workbook import is given when it starts; the screen may change afterwards.
struct WorkbookJob {
    QString Path;
    WorkbookKind Kind = WorkbookKind::Student;
    /// The academic year (Buddhist era) that the class-room, O-NET and B-NET steps place their rows in.
    int Year = 0;
    /// Whose change the rows' stamp records.
    int UserID = 0;
};

/// Brings a workbook that the school filled in into the database: reads its first sheet, then runs the steps of its
/// kind, each over every row: for students the persons, their addresses, education, class rooms and families; for
/// teachers the persons and addresses; for results, O-NET and B-NET one step each. Each row is found by its key and
/// changed, or added; an empty cell leaves a stored value as it was. A row that cannot be stored is logged and
/// skipped. It runs on a transfer's worker thread.
class WorkbookImport : public ImportRun {
public:
    static const QString Finished;
    /// The status of a run whose workbook cannot be read.
    static const QString Unreadable;

    WorkbookImport(TransferContext& context, WorkbookJob job);

    /// Throws Abort, the status and the log saying why, when the workbook cannot be read; the rows read stay in Rows()
    /// afterwards.
    void Run();
    /// The workbook's records as read, the title row and what stands above it left out.
    const SheetRows& Rows() const { return Sheet_.Rows; }
    /// The sheet's row number, from 1, of the first of Rows().
    int FirstRow() const { return Sheet_.FirstRow; }

    // What the steps share.

    const WorkbookJob& Job() const { return Job_; }
    /// Logs the status, then hands each record with its number from 0 to `row`, its share of the total bar moved
    /// from `from` by one `share`-th of the rows done. One transaction holds the step, a savepoint each row; the rows
    /// of the run's copier go to the database in bulk, their outcomes read or not as `bulk` says, or each at once
    /// with its key known when it is nothing. A row that repeats the titles is passed over.
    void ForEachRow(int from, int share, const std::function<void(const QStringList&)>& row,
                    std::optional<RowCopier::Outcomes> bulk = RowCopier::Outcomes::Read);
    /// The sheet's row number, from 1, of the record that ForEachRow is handing: what a log line names.
    int SheetRow() const { return Sheet_.FirstRow + At_; }
    /// The stamp that every row written carries.
    NamedValues Stamp() const;

    /// The program's id of a person by type and code, or nothing. Read once a step.
    std::optional<qint64> PersonId(int personType, const QString& code);
    /// A student's id by citizen id, the first that the database gives; nothing when none has it. Read once a step.
    std::optional<qint64> StudentByPid(const QString& pid);
    /// The curriculum of the student's class in a year, or nothing when the student is placed in none. The class
    /// rooms of a year are read once a step.
    std::optional<int> CurriculumInYear(qint64 personId, int year);
    /// What the row's id columns hold in the database, blank for a new row: what a lookup scoped by a stored id reads.
    Record Stored(const QString& table, const NamedValues& key, const QStringList& columns);

private:
    struct Step {
        const char* Status;
        /// Where the total bar stands while the step's status is read.
        int Mark;
        void (*Routine)(WorkbookImport&);
    };
    void RunSteps(std::initializer_list<Step> steps);
    /// Marks the rows that no step reads, each named once: all but the first of the rows that give one key, and on a
    /// sheet of students a code that is no student's.
    void MarkUnread();

    WorkbookJob Job_;
    ImportSheet Sheet_;
    int At_ = 0;
    /// By record: whether no step reads it.
    std::vector<bool> Unread_;
    std::map<int, std::map<QString, qint64>> PersonIds_;
    std::optional<QHash<QString, qint64>> StudentsByPid_;
    /// By year, the curriculum of each student's class room.
    std::map<int, QHash<qint64, std::optional<int>>> Curricula_;
    QString Stamp_;
};

// The steps.
void ImportPersons(WorkbookImport& run);
void ImportAddresses(WorkbookImport& run);
void ImportEducation(WorkbookImport& run);
void ImportClassRooms(WorkbookImport& run);
void ImportFamilies(WorkbookImport& run);
void ImportTranscripts(WorkbookImport& run);
void ImportONet(WorkbookImport& run);
void ImportBNet(WorkbookImport& run);

/// The result text of a B-NET row: the heading of the curriculum's final class, then the four scores on two lines, an
/// empty score written as 00.
QString BNetText(int curriculumId, const QStringList& scores);

} // namespace pelorin
