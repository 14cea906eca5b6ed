/*
 * Takes a data set's current row through browsing, editing and inserting, and writes it to its
 * table. Edit and Begin copy the row into Pending_, which takes the changes, and Original_, which
 * keeps the values to compare with. Post sends Pending_ through Write and then stores it in Rows_,
 * while Cancel drops it. Visible_ holds indexes into Rows_ and Position_ is a place in Visible_,
 * so a row put in or taken out must shift both. Data sets named by PostWith are stored in one
 * transaction with this one.
 */
#include "platform/data/DataSet.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace pelorin {
namespace {

QString Folded(QAnyStringView name)
{
    return name.toString().toLower();
}

} // namespace

void DataSet::Set(QAnyStringView field, Value value)
{
    if (!IsEditing())
        throw Error(QString("Data set %1 is not being edited").arg(Name_));
    if (FindCalculated(field))
        throw Error(QString("Field '%1' is calculated").arg(field.toString()));
    if (const ColumnShape* column = Column(field))
        value = column->Accept(value);
    Pending_.Set(field, std::move(value));
    // Remembered even when the value is null: Write then names the column in an INSERT, where an
    // untouched null field is left out and gets the table's own default.
    Assigned_.insert(Folded(field));
    Modified_ = true;
    const QString name = Names_->List().at(Names_->IndexOf(field));
    Notify(DataChange::Value, name);
    FieldChanged(*this, name);
}

void DataSet::Edit()
{
    CheckWritable();
    if (IsEditing())
        return;
    if (IsEmpty())
        return Insert();
    BeforeEdit(*this);
    Original_ = Pending_ = Rows_[Visible_[Position_]];
    Assigned_.clear();
    Modified_ = false;
    State_ = DataState::Edit;
    Notify(DataChange::State);
    AfterEdit(*this);
}

void DataSet::Insert()
{
    // Position_ is -1 when no row is left, hence the floor of 0.
    Begin(DataState::Insert, std::max(Position_, 0));
}

void DataSet::Append()
{
    Begin(DataState::Insert, Count());
}

// The new row takes its place in the list at once, so that a grid shows it where it will stay.
void DataSet::Begin(DataState state, int at)
{
    CheckWritable();
    CheckBrowseMode();
    // Clamped only after CheckBrowseMode, which may cancel an untouched new row: appending at 5
    // with such a row among the five leaves four, and the place becomes 4.
    at = std::min(at, Count());
    BeforeInsert(*this);
    BeforeScroll(*this);
    for (DataSet* detail : Details_)
        detail->CheckBrowseMode();

    // With Visible_ {0, 2, 5} and at = 1 the new row goes to index 2 of Rows_. The rows behind it
    // move up, giving {0, 3, 6}, and the insertion makes {0, 2, 3, 6}.
    const int row = at < Count() ? Visible_[at] : int(Rows_.size());
    Rows_.insert(Rows_.begin() + row, Record(Names_, {}));
    for (int& index : Visible_)
        index += index >= row;
    Visible_.insert(Visible_.begin() + at, row);
    Position_ = at;
    Original_ = Pending_ = Rows_[row];
    Assigned_.clear();
    State_ = state;
    // Written past Set, so these values neither count as assigned nor announce themselves; Write
    // still sends them because they are not null.
    for (const auto& [field, value] : Defaults_ + LinkValues())
        if (HasField(field) && !value.IsNull())
            Pending_.Set(field, value);
    NewRow(*this);
    // Cleared after the NewRow handlers, so that what they fill in does not count as typing and
    // CheckBrowseMode cancels the row if it is left untouched.
    Modified_ = false;
    Notify(DataChange::Rows);
    Notify(DataChange::State);
    Scrolled();
    AfterInsert(*this);
}

void DataSet::Flush()
{
    // A Flushing handler may itself lead back here, through Post for one; the flag ends that
    // circle and is reset even when a handler throws.
    if (InFlush_ || Writing_ || !IsOpen())
        return;
    const QScopedValueRollback flushing(InFlush_, true);
    Flushing(*this);
}

void DataSet::Post()
{
    if (Writing_)
        return;
    // An editor still open may hold the row's change, or put a browsing row in edit with it.
    Flush();
    for (DataSet* row : PostedWith_)
        row->Flush();
    if (!IsEditing())
        return;
    BeforePost(*this);
    // A "before post" handler may have posted this row itself, as a detail does when it first posts its master.
    if (!IsEditing())
        return;
    // Writing the row gives it its generated key and defaults: a post that fails leaves it as it was typed.
    const Record typed = Pending_;
    // Keeps handlers that run during the write from posting or flushing this row a second time.
    // The guard below lifts it on every failure.
    Writing_ = true;
    auto undo = qScopeGuard([&] {
        Pending_ = typed;
        Writing_ = false;
    });
    try {
        if (PostedWith_.empty())
            Write();
        else
            Connection_.Transaction([&] {
                Write();
                // A detail of a new row takes its new key before it is written.
                for (DataSet* row : PostedWith_)
                    if (row->Master_ == this && row->IsEditing())
                        row->TakeLinks();
                PostWhole(PostedWith_);
            });
    } catch (DataSetError& refused) {
        if (!PostedWith_.empty())
            refused.SetRecordUndone();
        throw;
    } catch (const DatabaseError& error) {
        DataSetError refused(Name_, error, DataSetError::Change::Post, UpdateTable_, typed);
        if (!PostedWith_.empty())
            refused.SetRecordUndone();
        throw refused;
    }
    // From here the write stands, so Pending_ must keep the key and defaults that Write read back.
    undo.dismiss();
    Writing_ = false;
    Rows_[Visible_[Position_]] = Pending_;
    Original_ = Pending_ = Record();
    State_ = DataState::Browse;
    Modified_ = false;
    Notify(DataChange::Rows);
    Notify(DataChange::State);
    for (DataSet* detail : Details_)
        detail->MasterPosted();
    AfterPost(*this);
}

void DataSet::PostWith(std::vector<DataSet*> rows)
{
    // The pointers are kept, not owned: each data set must stay alive until another list replaces
    // this one.
    PostedWith_ = std::move(rows);
}

struct DataSet::Saved {
    DataState State;
    int Position;
    Record Row, Pending, Original;
    std::set<QString> Assigned;
    bool Modified;
};

DataSet::Saved DataSet::Save() const
{
    return {State_,    Position_, Position_ >= 0 ? Rows_[Visible_[Position_]] : Record(), Pending_, Original_,
            Assigned_, Modified_};
}

// The list of rows itself is not saved, so this is right only if no row was added or removed since
// Save.
void DataSet::Restore(const Saved& saved)
{
    // Only the current row of a data set changes when it is posted.
    if (saved.Position >= 0 && saved.Position < Count())
        Rows_[Visible_[saved.Position]] = saved.Row;
    Position_ = saved.Position;
    State_ = saved.State;
    Pending_ = saved.Pending;
    Original_ = saved.Original;
    Assigned_ = saved.Assigned;
    Modified_ = saved.Modified;
    Notify(DataChange::Rows);
    Notify(DataChange::State);
}

bool DataSet::HasChanges() const
{
    // An existing row in edit counts even if nothing was set; a new one needs a typed value or a
    // change in a row posted with it.
    return IsEditing() && (State_ == DataState::Edit || Modified_ ||
                           std::ranges::any_of(PostedWith_, [](const DataSet* row) { return row->HasChanges(); }));
}

void DataSet::PostWhole(const std::vector<DataSet*>& rows)
{
    for (DataSet* data : rows)
        data->Flush();
    // A new row that nobody typed into, as a grid opens below its last, is no change to store: it stays as it is.
    const auto pending = std::ranges::count_if(rows, [](const DataSet* data) { return data->HasChanges(); });
    // This also covers an empty list, so rows.front() below has an element.
    if (pending == 0)
        return;
    std::vector<Saved> before;
    for (const DataSet* data : rows)
        before.push_back(data->Save());
    try {
        // Opened on the first data set's connection, so the others must share it to be rolled back
        // with it.
        rows.front()->Db().Transaction([&] {
            for (DataSet* data : rows)
                if (data->HasChanges())
                    data->Post();
        });
    } catch (...) {
        // Rows posted before the failure have already gone back to browsing; the snapshots put
        // them in edit again with what was typed.
        for (size_t index = 0; index < rows.size(); ++index)
            rows[index]->Restore(before[index]);
        if (pending < 2)
            throw;
        // Thrown again only to reach the DataSetError by its type; other exceptions pass through
        // unchanged.
        try {
            throw;
        } catch (DataSetError& refused) {
            refused.SetRecordUndone();
            throw;
        }
    }
}

void DataSet::Write()
{
    const TableShape& shape = Connection_.Shape(UpdateTable_);
    NamedValues values;
    const QStringList names = Names_->List();
    for (int index = 0; index < names.size(); ++index) {
        const QString& name = names[index];
        // Of a name that occurs twice, as in a join, only the column that Find returns is written.
        if (!shape.Find(name) || FindCalculated(name) || Names_->Find(name) != index)
            continue;
        const Value& value = Pending_[name];
        const bool wanted = State_ == DataState::Insert ? Assigned_.contains(Folded(name)) || !value.IsNull()
                                                        : value != Original_[name];
        if (wanted)
            values.push_back({name, value});
    }
    if (State_ == DataState::Insert) {
        const Record stored = Connection_.Insert(UpdateTable_, values);
        for (const QString& name : stored.Names())
            if (HasField(name))
                Pending_.Set(name, stored[name]);
        return;
    }
    if (values.empty())
        return;
    // Taken from the original values, so a key changed from 5 to 7 still updates the row stored
    // under 5.
    const NamedValues key = KeyOf(Original_);
    if (key.empty())
        throw Error(QString("Data set %1 has no key to update %2 by").arg(Name_, UpdateTable_));
    if (Connection_.Update(UpdateTable_, values, key) != 1)
        throw DatabaseError("ไม่พบแถวที่จะบันทึก อาจถูกลบหรือแก้ไขจากที่อื่นแล้ว");
}

void DataSet::Cancel()
{
    if (!IsEditing())
        return;
    BeforeCancel(*this);
    const bool inserted = State_ == DataState::Insert;
    State_ = DataState::Browse;
    Original_ = Pending_ = Record();
    Modified_ = false;
    if (inserted) {
        const int row = Visible_[Position_];
        Rows_.erase(Rows_.begin() + row);
        Visible_.erase(Visible_.begin() + Position_);
        for (int& index : Visible_)
            index -= index > row;
        // Removing the last remaining row gives -1, the position of an empty data set.
        Position_ = std::min(Position_, Count() - 1);
        for (DataSet* detail : Details_)
            detail->Cancel();
    }
    Notify(DataChange::Rows);
    Notify(DataChange::State);
    if (inserted)
        Scrolled();
    AfterCancel(*this);
}

void DataSet::Delete()
{
    CheckWritable();
    // A new row was never stored, so there is nothing to delete from the table.
    if (State_ == DataState::Insert)
        return Cancel();
    if (IsEmpty())
        return;
    Cancel();
    BeforeDelete(*this);
    // Rows_ changes only after the table's row is gone; a refused delete leaves the list as it
    // was.
    const int row = Visible_[Position_];
    try {
        if (Connection_.Delete(UpdateTable_, KeyOf(Rows_[row])) != 1)
            throw DatabaseError("ไม่พบแถวที่จะลบ อาจถูกลบจากที่อื่นแล้ว");
    } catch (const DatabaseError& error) {
        throw DataSetError(Name_, error, DataSetError::Change::Delete, UpdateTable_, Rows_[row]);
    }
    Rows_.erase(Rows_.begin() + row);
    Visible_.erase(Visible_.begin() + Position_);
    for (int& index : Visible_)
        index -= index > row;
    Position_ = std::min(Position_, Count() - 1);
    Notify(DataChange::Rows);
    Scrolled();
    AfterDelete(*this);
}

void DataSet::CheckBrowseMode()
{
    if (!IsEditing())
        return;
    // Whether the row changed counts what its editors hold too. A row only browsed leaves an editor's text with the
    // editor, which goes as the row is left, unless the row is left by a move of its own (MoveTo).
    Flush();
    // A row put in edit but never changed is cancelled, so it causes no write and no BeforePost.
    if (Modified_)
        Post();
    else
        Cancel();
}

void DataSet::MasterPosted()
{
    if (IsEditing())
        return TakeLinks();
    MasterMoved();
}

void DataSet::TakeLinks()
{
    const NamedValues links = LinkValues();
    for (const auto& [field, value] : links)
        if (HasField(field))
            Pending_.Set(field, value);
    for (const auto& [field, value] : links)
        SetParameter(field, value);
}

} // namespace pelorin
