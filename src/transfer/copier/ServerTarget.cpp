#include "transfer/copier/RowTarget.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "transfer/copier/ServerBatch.h"

#include <QScopeGuard>
#include <bit>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace pelorin {
namespace {

// A server statement binds an array a column, whatever its rows.
constexpr size_t RowsAStatement = 1000;

/// A key's values as bytes, each ended by 0x1f: the text of each value, as keys compare (the number 5 finds "5"), a
/// character past ASCII as 0x80 and its two bytes, a NULL as a zero byte. Two keys give the same bytes only when
/// their texts are the same.
void AppendKey(std::string& bytes, const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Null: bytes += '\0'; break;
    case Value::Kind::Integer: {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value.AsInt64()).ptr;
        bytes.append(digits, size_t(end - digits));
        break;
    }
    default:
        for (const QChar each : value.AsString()) {
            const char16_t unit = each.unicode();
            if (unit < 0x80) {
                bytes += char(unit);
            } else {
                bytes += char(0x80);
                bytes += char(unit >> 8);
                bytes += char(unit & 0xff);
            }
        }
    }
    bytes += '\x1f';
}

/// Whether a value read from a row is the one given, as a change of the row compares them (a number by its bytes):
/// values of two kinds are taken as different, which at worst sends a change that the server then finds kept.
bool SameStored(const Value& stored, const Value& given)
{
    if (stored.Type() != given.Type())
        return false;
    switch (given.Type()) {
    case Value::Kind::Null: return true;
    case Value::Kind::Integer: return stored.AsInt64() == given.AsInt64();
    case Value::Kind::Float: return std::bit_cast<quint64>(stored.AsFloat()) == std::bit_cast<quint64>(given.AsFloat());
    case Value::Kind::Text: return stored.Text() == given.Text();
    case Value::Kind::Date: return stored.AsDate() == given.AsDate();
    case Value::Kind::Blob: return stored.AsBytes() == given.AsBytes();
    }
    return false;
}

/// The keys of a table's rows, each kept once in blocks that never move, and found without a text made for a
/// lookup: a table's keys can be a million.
class KeyTable {
public:
    /// The primary key of the row that has the key (blank when its row was added in bulk and not read back); null
    /// when no row has it.
    const Record* Find(std::string_view key) const
    {
        const auto found = Rows_.find(key);
        return found == Rows_.end() ? nullptr : &found->second;
    }
    /// Keeps the key for that row, in place of the one that had it.
    void Put(std::string_view key, Record primary)
    {
        if (const auto found = Rows_.find(key); found != Rows_.end())
            found->second = std::move(primary);
        else
            Rows_.emplace(Keep(key), std::move(primary));
    }

private:
    static constexpr size_t BlockSize = 64 * 1024;

    std::string_view Keep(std::string_view key)
    {
        char* place = nullptr;
        if (key.size() > BlockSize) {
            place = Long_.emplace_back(std::make_unique<char[]>(key.size())).get();
        } else {
            if (Free_ < key.size()) {
                Blocks_.push_back(std::make_unique<char[]>(BlockSize));
                Free_ = BlockSize;
            }
            place = Blocks_.back().get() + (BlockSize - Free_);
            Free_ -= key.size();
        }
        std::ranges::copy(key, place);
        return {place, key.size()};
    }

    std::vector<std::unique_ptr<char[]>> Blocks_;
    /// The room left in the last block.
    size_t Free_ = 0;
    /// Keys longer than a block, each in one of its own.
    std::vector<std::unique_ptr<char[]>> Long_;
    std::unordered_map<std::string_view, Record> Rows_;
};

/// The rows of a server, many to a statement (ServerBatch). A server undoes a refused statement only back to a
/// savepoint: a row written alone takes one of its own.
class ServerTarget final : public RowTarget {
public:
    using RowTarget::RowTarget;

    ~ServerTarget() override
    {
        if (Bulk_)
            Progress_.SetBeforeLine({});
    }

    Written Write(const Row& row, const TableShape& shape, const NamedValues& values,
                  const NamedValues& findBy) override;
    void Settle() override
    {
        if (!Bulk_)
            return;
        Decide();
        Bulk_->Batch->WriteChanged();
    }
    void StartBulk(Outcomes outcomes) override;
    void Flush() override;

protected:
    Written Guarded(const std::function<Written()>& write) override
    {
        Written written;
        Db_.Transaction([&] { written = write(); });
        return written;
    }

private:
    /// What bulk writing keeps: the keys already in each table, and the rows still to write.
    struct Bulk {
        struct Keys {
            QStringList Columns;
            KeyTable Rows;
        };
        /// The keys of each table read once.
        std::map<QString, Keys> Tables;
        /// The rows that wait for a statement of many.
        std::unique_ptr<ServerBatch> Batch;
        /// Whether the caller reads no outcome, so that rows wait undecided (WriteUndecided).
        bool ChangesWait = false;
        /// Room for the bytes of a key, made again for each row.
        std::string Key;
        /// When no outcome is read: the rows not yet known to be new or there, looked for many at a time (counted
        /// added meanwhile), each with the bytes of its key...
        struct Pending {
            Row Given;
            std::string Key;
        };
        std::vector<Pending> Undecided;
        /// ...the keys of the new rows that wait to be added...
        std::unordered_set<std::string> Adding;
        /// ...and whether they are being written, which a line logged meanwhile must not start again.
        bool Deciding = false;
    };

    Written WriteOne(const Row& row, const TableShape& shape, const NamedValues& values, const NamedValues& findBy);
    /// A row of a bulk whose outcome is read: found among the table's keys, read once.
    Written WriteKnown(const Row& row, const TableShape& shape, const NamedValues& values, const NamedValues& findBy);
    /// A row of a bulk whose outcome is not read: it waits to be looked for with others (Decide).
    Written WriteUndecided(const Row& row, const TableShape& shape, const NamedValues& values,
                           const NamedValues& findBy);
    /// Looks for the rows that wait undecided, all in one statement, and has each changed or added as it would have
    /// been at once; the counts of those found go from added to changed.
    void Decide();
    /// Writes the changes waiting and then the rows waiting to be added, which came after them.
    void WriteWaiting();
    /// A row whose statement of many the server refused, alone, with its lines.
    void WriteAlone(const ServerBatch::Row& row);

    std::unique_ptr<Bulk> Bulk_;
};

RowTarget::Written ServerTarget::Write(const Row& row, const TableShape& shape, const NamedValues& values,
                                       const NamedValues& findBy)
{
    if (!Bulk_)
        return WriteOne(row, shape, values, findBy);
    if (Bulk_->ChangesWait)
        return WriteUndecided(row, shape, values, findBy);
    return WriteKnown(row, shape, values, findBy);
}

RowTarget::Written ServerTarget::WriteOne(const Row& row, const TableShape& shape, const NamedValues& values,
                                          const NamedValues& findBy)
{
    return Store(row.Table, values, row.NotStored, [&]() -> Written {
        const Record found = Db_.FindByKey(row.Table, findBy);
        if (found.IsBlank())
            return {Outcome::Added, KeyOf(shape, Db_.Insert(row.Table, values))};
        return {ChangeOutcome(Db_.ChangeByKey(row.Table, values, found, Stamps(row))), found};
    });
}

RowTarget::Written ServerTarget::WriteKnown(const Row& row, const TableShape& shape, const NamedValues& values,
                                            const NamedValues& findBy)
{
    auto keys = Bulk_->Tables.find(row.Table);
    if (keys == Bulk_->Tables.end()) {
        Bulk::Keys read{Names(row.Key), {}};
        // One list of names for every key read, and the rows read one at a time: a table's keys can be many.
        const QStringList& primary = shape.PrimaryKey;
        const qsizetype keyColumns = read.Columns.size();
        // The first row of a key is the one that a search would find.
        Db_.Scan(QString("SELECT %1, %2 FROM %3 ORDER BY %2 DESC")
                     .arg(read.Columns.join(", "), primary.join(", "), row.Table),
                 {}, [&](const Record& stored) {
                     const std::vector<Value>& values = stored.Values();
                     std::string& bytes = Bulk_->Key;
                     bytes.clear();
                     for (qsizetype index = 0; index < keyColumns; ++index)
                         AppendKey(bytes, values[size_t(index)]);
                     read.Rows.Put(bytes, Record(shape.PrimaryKeyNames,
                                                 std::vector<Value>(values.begin() + keyColumns, values.end())));
                 });
        keys = Bulk_->Tables.emplace(row.Table, std::move(read)).first;
    }
    std::string& key = Bulk_->Key;
    key.clear();
    for (const NamedValue& each : findBy)
        AppendKey(key, each.Content);
    const bool sameKey = NamesAre(keys->second.Columns, row.Key);
    const Record* found = sameKey ? keys->second.Rows.Find(key) : nullptr;
    // A row stored before the bulk is changed by its primary key, with others in one statement: counted changed
    // until then, and kept when the statement finds it holding its values.
    if (found != nullptr && !found->IsBlank()) {
        Bulk_->Batch->Change({row.Table, values, *found, row.NotStored, Stamps(row)});
        return {Outcome::Changed, *found};
    }
    // A table written with another key, a row that another of this run added: look for it as usual.
    if (!sameKey || found != nullptr) {
        WriteWaiting();
        Bulk_->Batch->WriteChanged();
        return WriteOne(row, shape, values, findBy);
    }
    keys->second.Rows.Put(key, Record());
    Bulk_->Batch->Add({row.Table, values, {}, row.NotStored});
    if (Bulk_->Batch->Adding() >= RowsAStatement)
        WriteWaiting();
    return {Outcome::Added, {}};
}

RowTarget::Written ServerTarget::WriteUndecided(const Row& row, const TableShape& shape, const NamedValues& values,
                                                const NamedValues& findBy)
{
    if (!NamesAre(KeyOf(row, shape).Names, row.Key)) {
        Decide();
        WriteWaiting();
        Bulk_->Batch->WriteChanged();
        return WriteOne(row, shape, values, findBy);
    }
    if (!Bulk_->Undecided.empty() && Bulk_->Undecided.front().Given.Table != row.Table)
        Decide();
    std::string key;
    for (const NamedValue& each : findBy)
        AppendKey(key, each.Content);
    Bulk_->Undecided.push_back({{row.Table, findBy, values, row.NotStored, row.Stamp}, std::move(key)});
    if (Bulk_->Undecided.size() >= RowsAStatement)
        Decide();
    return {Outcome::Added, {}};
}

void ServerTarget::Decide()
{
    if (!Bulk_ || Bulk_->Undecided.empty() || Bulk_->Deciding)
        return;
    Bulk* bulk = Bulk_.get();
    bulk->Deciding = true;
    const auto decided = qScopeGuard([bulk] { bulk->Deciding = false; });
    std::vector<Bulk::Pending> rows = std::exchange(bulk->Undecided, {});
    const QString& table = rows.front().Given.Table;
    const TableShape& shape = Db_.Shape(table);
    // Looked for all at once, by the table's index, each row found read with its values of the columns that the
    // first row would change: a row that holds them all already is kept without a statement. The changes waiting go
    // first, so that the look reads what they wrote.
    bulk->Batch->WriteChanged();
    const Row& first = rows.front().Given;
    const QStringList firstNames = Names(first.Columns), firstStamps = Stamps(first);
    QStringList compared;
    for (const NamedValue& each : first.Columns)
        if (!shape.PrimaryKey.contains(each.Name, Qt::CaseInsensitive) && !IsStamp(firstStamps, each.Name))
            compared << each.Name;
    std::vector<std::vector<Value>> given;
    given.reserve(rows.size());
    for (const Bulk::Pending& each : rows) {
        std::vector<Value>& values = given.emplace_back();
        for (const NamedValue& part : each.Given.Key)
            values.push_back(part.Content);
    }
    std::vector<Record> found = Db_.FindByKey(table, Names(first.Key), given, compared);
    const size_t primaryColumns = size_t(shape.PrimaryKey.size());
    // Whether a row found holds the values that its change would set, as read by the look: not when a row before it
    // in this look was put to change it since.
    std::unordered_set<QString> changing;
    const auto holds = [&](const Row& row, const Record& stored, const QString& primary) {
        if (stored.Values().size() != primaryColumns + size_t(compared.size()) || changing.contains(primary) ||
            !NamesAre(firstNames, row.Columns) || Stamps(row) != firstStamps)
            return false;
        size_t place = primaryColumns;
        for (const NamedValue& each : row.Columns)
            if (!shape.PrimaryKey.contains(each.Name, Qt::CaseInsensitive) && !IsStamp(firstStamps, each.Name) &&
                !SameStored(stored.Values()[place++], each.Content))
                return false;
        return true;
    };
    // The keys added since the look: a row of one of them is there by now, or soon.
    std::unordered_set<std::string> added;
    for (size_t at = 0; at < rows.size(); ++at) {
        Row& row = rows[at].Given;
        const std::string& key = rows[at].Key;
        // A row of a key that this run added: what waits is written, and the row is looked for as usual.
        if (bulk->Adding.contains(key) || added.contains(key)) {
            WriteWaiting();
            bulk->Batch->WriteChanged();
            const Written written = WriteOne(row, shape, row.Columns, row.Key);
            if (written.Result == Outcome::Refused) {
                Progress_.AddedRefused(table);
            } else if (written.Result != Outcome::Added) {
                Progress_.AddedChanged();
                if (written.Result == Outcome::Kept)
                    Progress_.ChangedKept(1, table);
            }
            continue;
        }
        // A row there already is changed by its primary key, with others in one statement.
        if (!found[at].IsBlank()) {
            const std::vector<Value>& values = found[at].Values();
            Record primary(shape.PrimaryKeyNames,
                           std::vector<Value>(values.begin(), values.begin() + qsizetype(primaryColumns)));
            QString primaryText;
            for (const Value& part : primary.Values())
                primaryText += part.AsString() + QChar(0x1f);
            Progress_.AddedChanged();
            if (holds(row, found[at], primaryText)) {
                Progress_.ChangedKept(1, table);
                continue;
            }
            changing.insert(primaryText);
            WriteWaiting();
            bulk->Batch->Change({table, std::move(row.Columns), std::move(primary), row.NotStored, Stamps(row)});
            continue;
        }
        added.insert(key);
        bulk->Adding.insert(key);
        bulk->Batch->Add({table, std::move(row.Columns), {}, row.NotStored});
        if (bulk->Batch->Adding() >= RowsAStatement)
            WriteWaiting();
    }
}

void ServerTarget::WriteAlone(const ServerBatch::Row& row)
{
    // The values are those already accepted, the key among them: a key that is the table's primary key stays with
    // its row.
    const bool change = !row.Primary.IsBlank();
    const Written written = Store(row.Table, row.Values, row.NotStored, [&]() -> Written {
        if (!change)
            return {Outcome::Added, KeyOf(Db_.Shape(row.Table), Db_.Insert(row.Table, row.Values))};
        return {ChangeOutcome(Db_.ChangeByKey(row.Table, row.Values, row.Primary, row.Stamps)), row.Primary};
    });
    // Counted when it was put to wait.
    if (written.Result == Outcome::Kept)
        Progress_.ChangedKept(1, row.Table);
    if (written.Result == Outcome::Refused) {
        if (change)
            Progress_.ChangedRefused(row.Table);
        else
            Progress_.AddedRefused(row.Table);
    }
}

void ServerTarget::StartBulk(Outcomes outcomes)
{
    if (Bulk_)
        Progress_.SetBeforeLine({});
    Bulk_ = std::make_unique<Bulk>();
    KeyNames_.clear();
    Bulk_->Batch = std::make_unique<ServerBatch>(
        Db_, [this](const ServerBatch::Row& row) { WriteAlone(row); },
        [this](int rows, const QString& table) { Progress_.ChangedKept(rows, table); });
    Bulk_->ChangesWait = outcomes == Outcomes::Unread;
    // The lines of a refused change come before any that follows it, and the changes found holding their values are
    // counted kept before the step's count ends. Once the transaction that the bulk began in has gone (a failure
    // undid it), what waits is dropped, never written outside it; inside a transaction of the caller's own, which
    // could be undone alone, it waits on.
    Progress_.SetBeforeLine([this, depth = Db_.TransactionDepth()] {
        if (!Bulk_)
            return;
        if (Db_.TransactionDepth() == depth) {
            Decide();
            Bulk_->Batch->WriteChanged();
        } else if (Db_.TransactionDepth() < depth) {
            Bulk_->Batch->Drop();
            Bulk_->Undecided.clear();
            Bulk_->Adding.clear();
        }
    });
}

void ServerTarget::Flush()
{
    if (!Bulk_)
        return;
    Decide();
    WriteWaiting();
    Bulk_->Batch->WriteChanged();
    Progress_.SetBeforeLine({});
    Bulk_.reset();
}

void ServerTarget::WriteWaiting()
{
    // The changes waiting came before the rows waiting to be added.
    if (Bulk_->Batch->Adding() > 0) {
        Bulk_->Batch->WriteChanged();
        Bulk_->Batch->WriteAdded();
        Bulk_->Adding.clear();
    }
}

} // namespace

std::unique_ptr<RowTarget> NewServerTarget(Connection& db, TransferProgress& progress)
{
    return std::make_unique<ServerTarget>(db, progress);
}

} // namespace pelorin
