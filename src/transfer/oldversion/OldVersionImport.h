#pragma once

#include "platform/data/Record.h"
#include "transfer/ImportRun.h"
#include "transfer/copier/RowCopier.h"

#include <QHash>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace pelorin {

class TableSource;

/// The groups of an older version's data that the user brings over.
struct ImportGroups {
    bool Basic = true;
    bool School = true;
    bool Student = true;
    bool Teacher = true;
};

/// Throws Error, naming each table and column, when the old database lacks a table that every older version has and
/// the chosen groups read, cannot read one, or lacks a column of one that their steps read by name (a column renamed
/// by hand, a table of another program): checked before anything is written, so that such a database is refused
/// whole instead of being imported as done without its persons or results, or stopping halfway with its first steps
/// stored. A table that only later versions have is read where it is there; one that has no rows needs no columns.
/// `shown` names the database in the message.
void CheckOldTables(TableSource& old, ImportGroups groups, const QString& shown);

/// Copies an older version's database into the program's, in 27 numbered steps of four groups. Each row of the old
/// database is matched with the program's by a natural key (a code, a login, a person's code and type), changed or
/// added, its columns copied by name; nothing is deleted. Rows that the program's database refuses are logged and
/// skipped. It runs on a transfer's worker thread.
class OldVersionImport : public ImportRun {
public:
    static constexpr int StepCount = 27;
    static const QString Finished;

    OldVersionImport(TransferContext& context, TableSource& old, ImportGroups groups);

    void Run();

    /// The old database's SysMConfig.DatabaseVersion; 0 when it cannot be read.
    int OldVersion() const { return OldVersion_; }
    /// The program's school, NULL when it has none.
    const Value& SchoolId() const { return SchoolId_; }

    // What the steps share.

    /// The old table's rows, each handed to `copy` with the progress kept, after the step's status is logged (unless
    /// `logsStatus` is false). One transaction holds the table, a savepoint each row. False, with the line that says
    /// the table cannot be read, when the old database lacks it.
    bool ForEachRow(const QString& table, const std::function<void(const Record&)>& copy, bool logsStatus = true);
    /// For a step that reads its rows its own way: logs the status and counts `count` rows to come.
    void StartRows(int count);
    /// The progress of the next row, counted as read.
    void NextRow();
    /// The row just read belongs to another step (a teacher among the students): it is not counted.
    void PassOver();
    /// Counts the row just read as refused, with the line "ตาราง T แถวที่ n <why> จึงไม่ได้นำเข้า": for a row that the
    /// step cannot place, such as one whose person the old database no longer has.
    void Refuse(const QString& table, const QString& why);
    /// Writes the row just read when it is the first of its key (the values that find its row in the program's
    /// table) in the step, and gives the copier's outcome, or nothing when a row of its key came before. A later row
    /// of a key already read would be written over the first, so it is refused, with a line that names it by `named`
    /// ("รหัส 10015", asked for only then) and the row that came first, and its old id is remembered for the rows that
    /// belong to it (OfRefusedTwin). `asRead` stands in for the key's values that the old database holds otherwise
    /// than the program finds them (a code with blanks around it, found by the code stored).
    std::optional<RowCopier::Written> WriteFirstOfKey(const RowCopier::Row& row, const std::function<QString()>& named,
                                                      const Value& oldId, const NamedValues& asRead = {});
    /// Whether the old row of `owner` whose id is `oldId` was refused as a later row of its key: then the row just
    /// read of `table`, which belongs to it and would go onto the first, is refused too, with its line.
    /// Asked of every row that belongs to another: it makes no text unless a row of `owner` was refused.
    bool OfRefusedTwin(QAnyStringView table, QAnyStringView owner, const Value& oldId);
    /// Whether the old row of `table` whose id is `oldId` was refused as a later row of its key.
    bool IsRefusedTwin(QAnyStringView table, const Value& oldId) const;
    /// The old table whole (a small one, read to join it with another), or nothing when the old database lacks it.
    std::optional<Records> ReadWhole(const QString& table);
    /// Logs that an old table cannot be read, numbered like the line before it.
    void LogUnreadable(const QString& table);
    void SetStatus(const QString& text);

    TableSource& Old() { return Old_; }

    /// The program's id of a person by its type and code, or NULL. Read once a step, as are the lookups below.
    Value PersonId(int personType, const QString& code);
    /// The program's id of a subject by its curriculum, year and code, or NULL.
    Value SubjectId(const Value& curriculum, const Value& year, const Value& code);
    /// The program's id of a registration plan by its year, curriculum and name, or NULL.
    Value CourseId(const Value& year, const Value& curriculum, const Value& name);

    /// The rows of a small old table by their id, for a step that joins them with its own rows as the old
    /// database would: a row whose joined row is missing is not read. Read once a step.
    const std::unordered_map<qint64, Record>& OldRows(const QString& table, const QString& idColumn);
    /// The old row of `table` whose id is `id`, or null.
    const Record* OldRow(const QString& table, const QString& idColumn, const Value& id);

private:
    struct Step {
        int Number;
        const char* Status;
        bool ImportGroups::*Group;
        void (*Routine)(OldVersionImport&);
    };
    static const Step Steps[];

    void ReadVersion();
    /// What the lookups read: a step may have changed it.
    void Forget();

    TableSource& Old_;
    ImportGroups Groups_;
    int OldVersion_ = 0;
    int RowNumber_ = 0;
    Value SchoolId_;
    std::map<int, std::unordered_map<QString, Value>> PersonIds_;
    std::optional<std::unordered_map<QString, Value>> SubjectIds_;
    std::optional<std::unordered_map<QString, Value>> CourseIds_;
    std::map<QString, std::unordered_map<qint64, Record>> OldRows_;
    /// The keys read in the step, each with the number of the row that had it first.
    std::unordered_map<QString, int> KeysRead_;
    /// Of each table, the old ids of the rows refused as later rows of their keys, for the whole run.
    std::map<QString, std::unordered_set<qint64>> Twins_;
};

} // namespace pelorin
