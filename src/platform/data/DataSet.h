#pragma once

#include "platform/base/Event.h"
#include "platform/data/Connection.h"

#include <functional>
#include <set>

namespace pelorin {

enum class DataState { Inactive, Browse, Edit, Insert };

/// A post, edit or delete of a data set that the engine refused, with the name of the data set and what it was
/// writing, so that the message can say in the office's words what stood in the way.
class DataSetError : public DatabaseError {
public:
    enum class Change { Post, Delete };

    DataSetError(QString dataSet, const QString& message) : DatabaseError(message), DataSet_(std::move(dataSet)) {}
    DataSetError(QString dataSet, const DatabaseError& cause, Change change, QString table, Record row)
        : DatabaseError(cause), DataSet_(std::move(dataSet)), Change_(change), Table_(std::move(table)),
          Row_(std::move(row))
    {
    }

    const QString& DataSetName() const { return DataSet_; }
    Change What() const { return Change_; }
    /// The table that was written to, empty when not known.
    const QString& Table() const { return Table_; }
    /// The row being posted, with its pending values, or the row being deleted.
    const Record& Row() const { return Row_; }
    /// The row was one of several posted together as one record (see DataSet::PostWith), and none of them was
    /// stored.
    bool IsRecordUndone() const { return RecordUndone_; }
    void SetRecordUndone() { RecordUndone_ = true; }

private:
    QString DataSet_;
    Change Change_ = Change::Post;
    QString Table_;
    Record Row_;
    bool RecordUndone_ = false;
};

/// What a control bound to a data set has to show anew.
struct DataChange {
    enum Kind {
        /// Opened or closed: fields and rows are new.
        Structure,
        /// Another row is current.
        Position,
        /// Rows came, went or changed.
        Rows,
        /// Browse, edit or insert.
        State,
        /// One field of the current row, named in Field.
        Value,
    };
    Kind What;
    QString Field;
};

struct LocateOptions {
    bool IgnoreCase = false;
    /// A text matches when it begins with the value sought.
    bool Partial = false;
};

/// The rows of one query, held in memory, with a current row that can be edited, inserted or deleted. Changes are
/// written at once to the one table that the query updates: inserted with the assigned columns only, updated by the
/// row's old key in the changed columns only. A data set belongs to the thread of its connection.
///
/// Every operation throws: Error for what the program asked wrongly or a value a column cannot hold, DataSetError
/// when the engine refuses a change. A failed post leaves the row pending with its values, as before the post.
class DataSet {
public:
    DataSet(Connection& connection, QString name);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QString& Name() const { return Name_; }
    Connection& Db() const { return Connection_; }

    // What the data set is; to be set while it is closed.
    void SetSql(QString sql);
    const QString& Sql() const { return Sql_; }
    /// Takes effect at the next Open or Refresh.
    void SetParameter(const QString& name, Value value);
    Value Parameter(const QString& name) const;
    /// The table that changes are written to; by default the first one named after FROM.
    void SetUpdateTable(QString table);
    const QString& UpdateTable() const { return UpdateTable_; }
    /// The fields that find the row of the update table; by default its primary key.
    void SetKeyFields(QStringList fields);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return ReadOnly_; }
    /// How much of the school the query reads (see Breadth).
    void SetBreadth(Breadth breadth) { Breadth_ = breadth; }
    /// Reads the query in parts at once (see Connection::QueryParts): `part` reads one part, `parts` gives the
    /// values of each as the query opens, and `ordered` names the column that both are ordered by, if any.
    using PartValues = std::function<std::vector<NamedValues>(Connection&, const NamedValues& parameters)>;
    void SetParts(QString part, PartValues parts, QString ordered = {})
    {
        PartSql_ = std::move(part), Parts_ = std::move(parts), Ordered_ = std::move(ordered);
    }
    /// The value that a new row starts with.
    void SetDefault(const QString& field, Value value);
    /// A field that is never stored, worked out from the row whenever it is read.
    void AddCalculated(const QString& field, std::function<Value(const Record&)> calculate);
    /// Makes this a detail of `master`: each field is also a parameter of the query, set from the master's field of
    /// that name, and a new row starts with the master's values. Moving the master first posts this data set's
    /// pending row, then opens the rows of the master's new row. Posting a new master row keeps a pending detail row
    /// and gives it the master's new values.
    void SetMaster(DataSet* master, QStringList fields);
    /// Makes the pending rows of `rows` part of this data set's post, as the details of one record: they are posted
    /// in their order after this row is written, in the same transaction, so that the record is stored whole or not
    /// at all. Posting a row while its own post is under way, as a detail's "before post" handler may, does nothing.
    void PostWith(std::vector<DataSet*> rows);
    /// Posts the pending rows of `rows` in their order, in one transaction of their connection; a new row that
    /// was not typed into, and has no such rows posted with it, is left pending. When one is refused, nothing of
    /// them is stored, each is put back as it was before (its current row, and a pending row with its values) and the
    /// refusal goes on, marked as undoing the whole record when there were several.
    static void PostWhole(const std::vector<DataSet*>& rows);
    /// Shows only the rows for which `keep` is true; an empty function shows all.
    void SetFilter(std::function<bool(const Record&)> keep);

    void Open();
    /// Drops a pending row.
    void Close();
    bool IsOpen() const { return State_ != DataState::Inactive; }
    /// Runs the query again and stays on the row with the same key, if it is still there. Posts a pending row first.
    void Refresh();

    DataState State() const { return State_; }
    bool IsEditing() const { return State_ == DataState::Edit || State_ == DataState::Insert; }
    /// Whether a field was assigned since the row began its edit or insert.
    bool IsModified() const { return Modified_; }

    /// The rows that the filter shows.
    int Count() const { return int(Visible_.size()); }
    bool IsEmpty() const { return Visible_.empty(); }
    /// From 0; -1 when there is no row.
    int Position() const { return Position_; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int position);
    /// Moves to the first row whose fields hold the values; false, without moving, when there is none.
    bool Locate(const NamedValues& values, LocateOptions options = {});

    bool HasField(QAnyStringView field) const;
    QStringList FieldNames() const;
    /// The current row: the pending values while it is edited. NULL for every field when there is no row.
    Value operator[](QAnyStringView field) const;
    Value ValueAt(int position, QAnyStringView field) const;
    /// A field resolved once, for reading it from many rows without looking its name up on each: valid until the
    /// data set opens again. Throws Error, as reading it would, for a name that is no field.
    int FieldIndex(QAnyStringView field) const;
    /// The value of a field resolved by FieldIndex.
    Value ValueAt(int position, int field) const;
    const Record& Current() const;
    /// The current row as it was read, before its pending edit; blank while browsing and for a new row.
    Record Original() const { return State_ == DataState::Edit ? Original_ : Record(); }

    /// Assigns a field of the pending row. Throws Error when the column cannot hold the value.
    void Set(QAnyStringView field, Value value);

    /// Puts the current row in edit; on an empty data set, inserts.
    void Edit();
    /// A new row before the current one.
    void Insert();
    /// A new row after the last.
    void Append();
    void Post();
    void Cancel();
    void Delete();
    /// Posts a pending row that was changed, and cancels one that was not.
    void CheckBrowseMode();
    /// Has the editors bound to the data set write what they hold and have not written yet (see Flushing). Post,
    /// PostWhole, CheckBrowseMode of a pending row and a move to another row (MoveTo) do it first, so that the row's
    /// checks see its values however they came into the editors: typed, picked from a list with the mouse, pasted, or
    /// left in a cell as a button that takes no focus posts the row.
    void Flush();

    /// Before anything else of a post, or of settling a pending row: the bound editors write what they hold. It
    /// comes before BeforePost, so that every check of the row, whenever it was added, sees the row whole. A handler
    /// refuses by throwing, as a "before" handler does.
    Event<DataSet&> Flushing;
    // A "before" handler refuses by throwing; Abort ends the operation quietly.
    Event<DataSet&> BeforeOpen, AfterOpen, AfterClose, BeforeScroll, AfterScroll;
    Event<DataSet&> BeforeInsert, AfterInsert, NewRow, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event<DataSet&> BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    /// After a field of the pending row was assigned.
    Event<DataSet&, const QString&> FieldChanged;
    /// For bound controls.
    Event<const DataChange&> Changed;
    /// As the data set goes, while it is still whole: whatever shows its rows lets go of them. A screen's data sets
    /// go before its widgets do.
    Event<> Destroying;

private:
    struct Calculated {
        QString Field;
        std::function<Value(const Record&)> Calculate;
    };

    void Load();
    void Filter();
    void Begin(DataState state, int at);
    void Move(int position);
    void Scrolled();
    void MasterMoved();
    void MasterPosted();
    /// Gives the pending row, and the query, the master's values of the link fields.
    void TakeLinks();
    /// Pending, and changed or with changed rows posted with it.
    bool HasChanges() const;
    void Notify(DataChange::Kind kind, const QString& field = {});
    void CheckWritable() const;
    void CheckOpen() const;
    NamedValues KeyOf(const Record& row) const;
    NamedValues LinkValues() const;
    const ColumnShape* Column(QAnyStringView field) const;
    const Calculated* FindCalculated(QAnyStringView field) const;
    Value Read(const Record& row, QAnyStringView field) const;
    void Write();
    /// What a post changes of a data set in memory, to be put back when the transaction is undone.
    struct Saved;
    Saved Save() const;
    void Restore(const Saved& saved);

    Connection& Connection_;
    QString Name_;
    QString Sql_;
    NamedValues Parameters_;
    QString UpdateTable_;
    QStringList KeyFields_;
    bool ReadOnly_ = false;
    Breadth Breadth_ = Breadth::Narrow;
    QString PartSql_;
    PartValues Parts_;
    QString Ordered_;
    NamedValues Defaults_;
    std::vector<Calculated> Calculated_;
    DataSet* Master_ = nullptr;
    QStringList LinkFields_;
    std::vector<DataSet*> Details_;
    std::vector<DataSet*> PostedWith_;
    /// The pending row is being written, with the rows posted with it.
    bool Writing_ = false;
    /// The editors are writing what they hold: a write of theirs that settles the row does not ask them again.
    bool InFlush_ = false;
    std::function<bool(const Record&)> Keep_;

    DataState State_ = DataState::Inactive;
    std::shared_ptr<const pelorin::FieldNames> Names_;
    Records Rows_;
    /// Indexes into Rows_ of the rows that the filter shows, in order.
    std::vector<int> Visible_;
    int Position_ = -1;
    /// The pending row, the row as it was, and the fields assigned to it.
    Record Pending_;
    Record Original_;
    std::set<QString> Assigned_;
    bool Modified_ = false;
};

} // namespace pelorin
