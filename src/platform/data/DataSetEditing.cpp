#include "platform/data/DataSet.h"

#include <QScopeGuard>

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
    at = std::min(at, Count());
    BeforeInsert(*this);
    BeforeScroll(*this);
    for (DataSet* detail : Details_)
        detail->CheckBrowseMode();

    const int row = at < Count() ? Visible_[at] : int(Rows_.size());
    Rows_.insert(Rows_.begin() + row, Record(Names_, {}));
    for (int& index : Visible_)
        index += index >= row;
    Visible_.insert(Visible_.begin() + at, row);
    Position_ = at;
    Original_ = Pending_ = Rows_[row];
    Assigned_.clear();
    State_ = state;
    for (const auto& [field, value] : Defaults_ + LinkValues())
        if (HasField(field) && !value.IsNull())
            Pending_.Set(field, value);
    NewRow(*this);
    Modified_ = false;
    Notify(DataChange::Rows);
    Notify(DataChange::State);
    Scrolled();
    AfterInsert(*this);
}

void DataSet::Post()
{
    if (!IsEditing())
        return;
    BeforePost(*this);
    // A "before post" handler may have posted this row itself, as a detail does when it first posts its master.
    if (!IsEditing())
        return;
    try {
        Write();
    } catch (const DataSetError&) {
        throw;
    } catch (const DatabaseError& error) {
        throw DataSetError(Name_, error.Message());
    }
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

void DataSet::Write()
{
    const TableShape& shape = Connection_.Shape(UpdateTable_);
    NamedValues values;
    const QStringList names = Names_->List();
    for (int index = 0; index < names.size(); ++index) {
        const QString& name = names[index];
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
    if (State_ == DataState::Insert)
        return Cancel();
    if (IsEmpty())
        return;
    Cancel();
    BeforeDelete(*this);
    const int row = Visible_[Position_];
    try {
        if (Connection_.Delete(UpdateTable_, KeyOf(Rows_[row])) != 1)
            throw DatabaseError("ไม่พบแถวที่จะลบ อาจถูกลบจากที่อื่นแล้ว");
    } catch (const DatabaseError& error) {
        throw DataSetError(Name_, error.Message());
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
    if (Modified_)
        Post();
    else
        Cancel();
}

void DataSet::MasterPosted()
{
    const NamedValues links = LinkValues();
    if (IsEditing()) {
        for (const auto& [field, value] : links)
            if (HasField(field))
                Pending_.Set(field, value);
        for (const auto& [field, value] : links)
            SetParameter(field, value);
        return;
    }
    MasterMoved();
}

} // namespace pelorin
