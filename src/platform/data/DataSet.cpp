/*
 * Reads a query's rows into memory, shows those that a filter keeps with one of them current, and
 * has detail data sets follow their master. Loading fills Rows_, filtering lists in Visible_ the
 * indexes of the rows kept, and Position_ counts in Visible_, so the current row is
 * Rows_[Visible_[Position_]], or Pending_ while it is edited. A move settles the pending row
 * first, then announces the new row and passes it down to the details. A detail compares its
 * parameters with the master's link values to tell whether it must read again.
 */
#include "platform/data/DataSet.h"

#include <QRegularExpression>
#include <algorithm>

namespace pelorin {
namespace {

// Opening brackets after FROM are skipped, so "FROM (Room r" gives Room. Without a FROM the result
// is empty, and a data set with no update table refuses changes.
QString FirstTable(const QString& sql)
{
    static const QRegularExpression from(R"(\bFROM\s*\(*\s*(\w+))", QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).captured(1);
}

// The options count only when both values are texts; other kinds must be equal. With Partial,
// "Som" finds "Somchai", and an empty text finds every text.
bool Matches(const Value& stored, const Value& sought, LocateOptions options)
{
    if (stored.Type() != Value::Kind::Text || sought.Type() != Value::Kind::Text)
        return stored == sought;
    const Qt::CaseSensitivity sensitivity = options.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.Partial ? stored.AsString().startsWith(sought.AsString(), sensitivity)
                           : stored.AsString().compare(sought.AsString(), sensitivity) == 0;
}

} // namespace

DataSet::DataSet(Connection& connection, QString name) : Connection_(connection), Name_(std::move(name)) {}

// Handlers run first, while the rows can still be read. Master and details point at each other
// without ownership, so both directions are cut here, or one would be left with a pointer to a
// data set that is gone.
DataSet::~DataSet()
{
    Destroying();
    SetMaster(nullptr, {});
    for (DataSet* detail : Details_)
        detail->Master_ = nullptr;
}

void DataSet::SetSql(QString sql)
{
    Sql_ = std::move(sql);
    if (UpdateTable_.isEmpty())
        UpdateTable_ = FirstTable(Sql_);
}

void DataSet::SetParameter(const QString& name, Value value)
{
    const auto found = std::ranges::find_if(Parameters_, [&](const auto& each) { return SameName(each.Name, name); });
    if (found == Parameters_.end())
        Parameters_.push_back({name, std::move(value)});
    else
        found->Content = std::move(value);
}

Value DataSet::Parameter(const QString& name) const
{
    const auto found = std::ranges::find_if(Parameters_, [&](const auto& each) { return SameName(each.Name, name); });
    return found == Parameters_.end() ? Value() : found->Content;
}

void DataSet::SetUpdateTable(QString table)
{
    UpdateTable_ = std::move(table);
}

void DataSet::SetKeyFields(QStringList fields)
{
    KeyFields_ = std::move(fields);
}

void DataSet::SetReadOnly(bool readOnly)
{
    ReadOnly_ = readOnly;
}

void DataSet::SetDefault(const QString& field, Value value)
{
    Defaults_.push_back({field, std::move(value)});
}

void DataSet::AddCalculated(const QString& field, std::function<Value(const Record&)> calculate)
{
    Calculated_.push_back({field, std::move(calculate)});
}

// Only links the two: no rows are read until this data set opens or the master next announces its
// row. A null master just unlinks.
void DataSet::SetMaster(DataSet* master, QStringList fields)
{
    if (Master_)
        std::erase(Master_->Details_, this);
    Master_ = master;
    LinkFields_ = std::move(fields);
    if (Master_)
        Master_->Details_.push_back(this);
}

void DataSet::SetFilter(std::function<bool(const Record&)> keep)
{
    Keep_ = std::move(keep);
    if (!IsOpen())
        return;
    CheckBrowseMode();
    // The row is remembered by its index in Rows_, since positions shift with the filter. If
    // Visible_ was {0, 2, 5} at position 2 and becomes {2, 5}, row 5 is found again at position 1.
    // A row now hidden gives way to the first one shown, or to -1 when none is.
    const int row = Position_ >= 0 ? Visible_[Position_] : -1;
    Filter();
    const auto found = std::ranges::find(Visible_, row);
    Position_ = found != Visible_.end() ? int(found - Visible_.begin()) : Visible_.empty() ? -1 : 0;
    Notify(DataChange::Rows);
    Scrolled();
}

void DataSet::Open()
{
    if (IsOpen())
        return;
    // Handlers can still set parameters here, ahead of the query. The state changes only after
    // Load, so a handler or a query that throws leaves the data set closed.
    BeforeOpen(*this);
    Load();
    State_ = DataState::Browse;
    Notify(DataChange::Structure);
    AfterOpen(*this);
    Scrolled();
}

// Replaces the rows and goes to the first, dropping any pending row: callers settle that
// beforehand, and announce the change afterwards.
void DataSet::Load()
{
    for (const NamedValue& link : LinkValues())
        SetParameter(link.Name, link.Content);
    QueryResult result = PartSql_.isEmpty()
                             ? Connection_.Query(Sql_, Parameters_, int(Calculated_.size()), Breadth_)
                             : Connection_.QueryParts(Sql_, PartSql_, Parameters_, Parts_(Connection_, Parameters_),
                                                      int(Calculated_.size()), Ordered_);
    QStringList names = result.Names;
    for (const Calculated& each : Calculated_)
        names << each.Field;
    Names_ = std::make_shared<const pelorin::FieldNames>(names);
    Rows_.clear();
    Rows_.reserve(result.Rows.size());
    for (Record& row : result.Rows) {
        std::vector<Value> values = std::move(row).TakeValues();
        // Adds a place for each calculated field so that values and names line up: 5 columns and 2
        // calculated fields make 7 values. The added places stay NULL, as the fields are worked
        // out on reading.
        values.resize(names.size());
        Rows_.emplace_back(Names_, std::move(values));
    }
    Filter();
    Position_ = Visible_.empty() ? -1 : 0;
    Pending_ = Original_ = Record();
}

// Leaves Position_ alone, so each caller must set it anew before the current row is read.
void DataSet::Filter()
{
    Visible_.clear();
    for (int index = 0; index < int(Rows_.size()); ++index)
        if (!Keep_ || Keep_(Rows_[index]))
            Visible_.push_back(index);
}

void DataSet::Close()
{
    if (!IsOpen())
        return;
    State_ = DataState::Inactive;
    Rows_.clear();
    Visible_.clear();
    Position_ = -1;
    Pending_ = Original_ = Record();
    Notify(DataChange::Structure);
    AfterClose(*this);
    for (DataSet* detail : Details_)
        detail->Close();
}

void DataSet::Refresh()
{
    if (!IsOpen())
        return Open();
    CheckBrowseMode();
    // Taken after the pending row is settled, so that it is the key as stored, and before Load
    // replaces the rows. If no row has it any more, the first row stays current.
    const NamedValues key = Position_ >= 0 ? KeyOf(Current()) : NamedValues();
    Load();
    if (!key.empty())
        Locate(key);
    Notify(DataChange::Structure);
    Scrolled();
}

void DataSet::First()
{
    MoveTo(0);
}

void DataSet::Last()
{
    MoveTo(Count() - 1);
}

void DataSet::Next()
{
    MoveTo(std::min(Position_ + 1, Count() - 1));
}

void DataSet::Prior()
{
    MoveTo(std::max(Position_ - 1, 0));
}

void DataSet::MoveTo(int position)
{
    CheckOpen();
    if (IsEmpty())
        return;
    position = std::clamp(position, 0, Count() - 1);
    // A pending row goes on even when the position is the same: Next on the last of 5 rows asks
    // for 4 again, and so posts the edit without scrolling.
    if (position == Position_ && !IsEditing())
        return;
    // A cell opened on a row only browsed and changed puts the row in edit here: moving on by a button that takes no
    // focus, as the navigator's arrows, posts it with its checks, as a click on the next row does.
    if (!IsEditing())
        Flush();
    CheckBrowseMode();
    // Posting may have changed the rows.
    Move(std::clamp(position, 0, Count() - 1));
}

// Until Position_ is set, a handler or a detail that throws stops the move. Details settle their
// pending rows while the master is still on the row they belong to.
void DataSet::Move(int position)
{
    if (position == Position_)
        return;
    BeforeScroll(*this);
    for (DataSet* detail : Details_)
        detail->CheckBrowseMode();
    Position_ = position;
    Scrolled();
}

void DataSet::Scrolled()
{
    Notify(DataChange::Position);
    AfterScroll(*this);
    for (DataSet* detail : Details_)
        detail->MasterMoved();
}

bool DataSet::Locate(const NamedValues& values, LocateOptions options)
{
    CheckOpen();
    for (int position = 0; position < Count(); ++position) {
        const Record& row = Rows_[Visible_[position]];
        if (std::ranges::all_of(
                values, [&](const auto& each) { return Matches(Read(row, each.Name), each.Content, options); })) {
            MoveTo(position);
            // Settling a pending row on the way can change the rows, so success is judged by where
            // the move ended.
            return Position_ == position;
        }
    }
    return false;
}

bool DataSet::HasField(QAnyStringView field) const
{
    return Names_ && Names_->Find(field) >= 0;
}

QStringList DataSet::FieldNames() const
{
    return Names_ ? Names_->List() : QStringList();
}

const Record& DataSet::Current() const
{
    static const Record blank;
    if (IsEditing())
        return Pending_;
    return Position_ >= 0 ? Rows_[Visible_[Position_]] : blank;
}

Value DataSet::operator[](QAnyStringView field) const
{
    if (!IsOpen())
        throw Error(QString("Data set %1 is closed").arg(Name_));
    return Read(Current(), field);
}

Value DataSet::ValueAt(int position, QAnyStringView field) const
{
    if (IsEditing() && position == Position_)
        return Read(Pending_, field);
    return Read(Rows_.at(Visible_.at(position)), field);
}

int DataSet::FieldIndex(QAnyStringView field) const
{
    // Calculated fields come first, as Read looks them up, and count down from -1.
    if (const Calculated* calculated = FindCalculated(field))
        return -1 - int(calculated - Calculated_.data());
    if (!Names_)
        throw Error(QString("Data set %1 is closed").arg(Name_));
    return Names_->IndexOf(field);
}

Value DataSet::ValueAt(int position, int field) const
{
    if (field < 0) {
        const Record& row = IsEditing() && position == Position_ ? Pending_ : Rows_.at(Visible_.at(position));
        return row.IsBlank() ? Value() : Calculated_.at(-1 - field).Calculate(row);
    }
    // A pending row is read by name: its fields are those it was given.
    if (IsEditing() && position == Position_)
        return Pending_[Names_->List().at(field)];
    const Record& row = Rows_.at(Visible_.at(position));
    return row.IsBlank() ? Value() : row.Values().at(field);
}

Value DataSet::Read(const Record& row, QAnyStringView field) const
{
    if (const Calculated* calculated = FindCalculated(field))
        return row.IsBlank() ? Value() : calculated->Calculate(row);
    // Called for its check alone: a name that is no field throws here, whatever the row holds.
    if (Names_)
        Names_->IndexOf(field);
    return row[field];
}

// The pointer goes into Calculated_ and does not outlast the adding of another calculated field.
const DataSet::Calculated* DataSet::FindCalculated(QAnyStringView field) const
{
    const auto found = std::ranges::find_if(Calculated_, [&](const auto& each) { return SameName(each.Field, field); });
    return found == Calculated_.end() ? nullptr : &*found;
}

const ColumnShape* DataSet::Column(QAnyStringView field) const
{
    return UpdateTable_.isEmpty() ? nullptr : Connection_.Shape(UpdateTable_).Find(field);
}

void DataSet::Notify(DataChange::Kind kind, const QString& field)
{
    Changed(DataChange{kind, field});
}

void DataSet::CheckOpen() const
{
    if (!IsOpen())
        throw Error(QString("Data set %1 is closed").arg(Name_));
}

void DataSet::CheckWritable() const
{
    CheckOpen();
    if (ReadOnly_ || UpdateTable_.isEmpty())
        throw Error("ข้อมูลชุดนี้แก้ไขไม่ได้");
}

// A key field that the row lacks counts as NULL. With neither key fields nor an update table the
// key is empty, and Refresh then looks for no row.
NamedValues DataSet::KeyOf(const Record& row) const
{
    QStringList fields = KeyFields_;
    if (fields.isEmpty() && !UpdateTable_.isEmpty())
        fields = Connection_.Shape(UpdateTable_).PrimaryKey;
    NamedValues key;
    for (const QString& field : fields)
        key.push_back({field, row.Has(field) ? row[field] : Value()});
    return key;
}

NamedValues DataSet::LinkValues() const
{
    NamedValues values;
    if (Master_)
        for (const QString& field : LinkFields_)
            values.push_back({field, Master_->IsOpen() ? (*Master_)[field] : Value()});
    return values;
}

void DataSet::MasterMoved()
{
    const NamedValues links = LinkValues();
    // Moving between master rows with equal link values costs no query. A NULL link never counts
    // as unchanged, so the rows are read again.
    const bool same = IsOpen() && std::ranges::all_of(links, [&](const auto& each) {
                          return Parameter(each.Name) == each.Content && !each.Content.IsNull();
                      });
    if (same)
        return;
    if (!Master_->IsOpen())
        return Close();
    // The master's opening, refresh or new filter also leads here without Move having settled the
    // details, and Load would drop a pending row.
    CheckBrowseMode();
    if (!IsOpen())
        return Open();
    Load();
    Notify(DataChange::Structure);
    Scrolled();
}

} // namespace pelorin
