#include "transfer/RowCopier.h"

#include "core/Transfer.h"
#include "core/frames/Refusals.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSet.h"
#include "platform/data/TableWriter.h"
#include "transfer/ServerWriter.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace pelorin {
namespace {

constexpr size_t RowsAStatement = 100;
// The engine's work for a statement grows faster than its values: wide rows go fewer to a statement.
constexpr size_t ValuesAStatement = 1000;
// A server statement binds an array a column, whatever its rows.
constexpr size_t RowsAServerStatement = 1000;

size_t RowsFor(Engine engine, const NamedValues& values)
{
    if (engine == Engine::PostgreSQL)
        return RowsAServerStatement;
    return std::clamp(ValuesAStatement / std::max<size_t>(values.size(), 1), size_t(1), RowsAStatement);
}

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

/// A text that is a number or a code of something else: cut, it would be another one's, so its row is refused
/// instead. A citizen id ends in "PID" (a father's is FatherPID), a code in "Code".
bool Identifies(const QString& column)
{
    return column.endsWith(QLatin1String("PID"), Qt::CaseInsensitive) ||
           column.endsWith(QLatin1String("Code"), Qt::CaseInsensitive);
}

bool TooLong(const ColumnShape& column, const QString& text)
{
    return column.Length > 0 && text.size() > column.Length && LetterCount(text) > column.Length;
}

/// The text as the column can take it when it is only written wider: its blanks around it left out, and for a
/// citizen id typed with separators ("1-1007-00001-23-4") its digits alone. Nothing when it is too long even so.
std::optional<QString> Narrowed(const ColumnShape& column, const QString& text)
{
    QString narrow = text.trimmed();
    if (!TooLong(column, narrow))
        return narrow;
    if (column.Name.endsWith(QLatin1String("PID"), Qt::CaseInsensitive)) {
        narrow.remove(QRegularExpression(R"([\s\-./])"));
        if (!TooLong(column, narrow) && std::ranges::all_of(narrow, [](QChar each) { return each.isDigit(); }))
            return narrow;
    }
    return std::nullopt;
}

QStringList Names(const NamedValues& values)
{
    QStringList names;
    for (const NamedValue& each : values)
        names << each.Name;
    return names;
}

} // namespace

/// The key of a table's first row in a bulk...
struct RowCopier::TableKey {
    QStringList Names;
    /// ...whether it is the table's primary key, which no two rows share...
    bool Primary = false;
    /// ...and on SQLite, whether the last row of it was found there already.
    bool FindFirst = false;
};

/// What bulk writing keeps: the keys already in each table, and the rows still to write.
struct RowCopier::Bulk {
    struct Keys {
        QStringList Columns;
        KeyTable Rows;
    };
    /// On a server, the keys of each table read once.
    std::map<QString, Keys> Tables;
    /// The key of each table's first row.
    std::map<QString, TableKey> KeyNames;
    /// On a server, the rows that wait for a statement of many.
    std::unique_ptr<ServerWriter> Server;
    /// On a server, whether a change waits too.
    bool ChangesWait = false;
    /// On SQLite, the new rows written since the last statement of many would have gone, and the lines of those
    /// refused, with whether each goes under the number of the line before it.
    size_t Unsettled = 0;
    std::vector<std::pair<QString, bool>> Lines;
    /// Room for the bytes of a key, made again for each row.
    std::string Key;
    /// On a server when no outcome is read: the rows not yet known to be new or there, looked for many at a time
    /// (counted added meanwhile), each with the bytes of its key...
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

RowCopier::RowCopier(Connection& db, TransferProgress& progress, Refusals refusals)
    : Db_(db), Progress_(progress), Refusals_(refusals)
{
}

RowCopier::~RowCopier()
{
    if (Bulk_ && Bulk_->ChangesWait)
        Progress_.SetBeforeLine({});
}

namespace {

bool Skipped(const QStringList& skip, const QString& name)
{
    return std::ranges::any_of(skip, [&](const QString& each) {
        return each.size() == name.size() && (each == name || each.compare(name, Qt::CaseInsensitive) == 0);
    });
}

} // namespace

NamedValues RowCopier::ByName(const Record& source, const QStringList& skip)
{
    NamedValues values;
    if (!source.Fields())
        return values;
    const QStringList& names = source.Fields()->List();
    values.reserve(size_t(names.size()));
    for (size_t index = 0; index < size_t(names.size()); ++index)
        if (!Skipped(skip, names[qsizetype(index)]))
            values.push_back({names[qsizetype(index)], source.Values()[index]});
    return values;
}

void RowCopier::Columns::Of(const Record& source, NamedValues& into)
{
    if (!source.Fields()) {
        into.clear();
        return;
    }
    const QStringList& names = source.Fields()->List();
    if (Names_ != source.Fields()) {
        Names_ = source.Fields();
        Skipped_.clear();
        for (const QString& name : names)
            Skipped_.push_back(Skipped(Skip_, name));
        Taken_ = size_t(std::ranges::count(Skipped_, false));
    }
    into.resize(Taken_);
    NamedValue* place = into.data();
    const Value* value = source.Values().data();
    for (size_t index = 0; index < Skipped_.size(); ++index, ++value) {
        if (Skipped_[index])
            continue;
        const QString& name = names[qsizetype(index)];
        if (!SameText(place->Name, name))
            place->Name = name;
        (place++)->Content = *value;
    }
}

const NamedValues& RowCopier::Acceptable(const QString& table, const TableShape& shape, const NamedValues& key,
                                         const NamedValues& columns, QString& keyRefusal)
{
    if (!LastPlaces_ || !SameText(LastTable_, table)) {
        LastTable_ = table;
        LastPlaces_ = &Places_[table];
    }
    Places& places = *LastPlaces_;
    // A shape read again (the schema forgotten) may come at the same address; its names are its own.
    if (places.Shape != &shape || places.ShapeNames != shape.Names)
        places = {&shape, shape.Names};
    // Rows mostly come with the very names of the row before them, shared, in the same places.
    bool same = places.Givens.size() == key.size() + columns.size() && places.KeyCount == key.size();
    if (same) {
        const Places::Given* plan = places.Givens.data();
        for (const NamedValues* part : {&key, &columns})
            for (auto each = part->begin(); same && each != part->end(); ++each)
                same = SameText((plan++)->Name, each->Name);
    }
    if (!same)
        Plan(places, key, columns);
    NamedValues& accepted = places.Accepted;
    if (!places.MissingKey.isNull()) {
        keyRefusal =
            QString("ตาราง%1 ไม่มีคอลัมน์ %2 ที่ใช้หาแถว จึงไม่ได้จัดเก็บแถวนี้").arg(TableCaption(table), places.MissingKey);
        accepted.clear();
        return accepted;
    }
    // The values of the table's last row are written over in their places, mostly under the same names; a value
    // left out leaves one place fewer.
    accepted.resize(places.WrittenCount);
    NamedValue* const into = accepted.data();
    size_t used = 0;
    const auto put = [&](const QString& name, auto&& value) {
        NamedValue& place = into[used++];
        if (!SameText(place.Name, name))
            place.Name = name;
        place.Content = std::forward<decltype(value)>(value);
    };
    const Places::Given* plan = places.Givens.data();
    for (const NamedValues* part : {&key, &columns}) {
        for (const NamedValue& each : *part) {
            const Places::Given& given = *plan++;
            if (given.Column < 0)
                continue;
            const ColumnShape& column = shape.Columns[size_t(given.Column)];
            // A name given twice keeps its last value, as writing the field twice would, in the place of the last;
            // the value given before it is still looked at, and said of when the column cannot take it.
            if (column.Keeps(each.Content)) {
                if (given.Kept)
                    put(column.Name, each.Content);
                continue;
            }
            try {
                Value taken = column.Accept(each.Content);
                if (given.Kept)
                    put(column.Name, std::move(taken));
            } catch (const Error& error) {
                std::optional<Value> fitted =
                    Refitted(table, column, each, key, part == &key || given.Keyed, error, keyRefusal);
                if (fitted && given.Kept)
                    put(column.Name, std::move(*fitted));
            }
        }
    }
    accepted.resize(used);
    return accepted;
}

void RowCopier::Plan(Places& places, const NamedValues& key, const NamedValues& columns)
{
    const TableShape& shape = *places.Shape;
    places.Givens.clear();
    places.KeyCount = key.size();
    places.MissingKey = QString();
    const auto columnOf = [&](const QString& name) {
        const ColumnShape* column = shape.Find(name);
        return column ? int(column - shape.Columns.data()) : -1;
    };
    // Which of the table's columns the key names. The key's names go into the statements that find the row: each
    // must be one of the table's own columns, whoever named it (an older database's layout names some).
    std::vector<char> keyed(shape.Columns.size(), false);
    for (const NamedValue& each : key) {
        const int column = columnOf(each.Name);
        if (column < 0 && places.MissingKey.isNull())
            places.MissingKey = each.Name;
        if (column >= 0)
            keyed[size_t(column)] = true;
    }
    // The column of each value given, the key's first. A primary key that does not find the row is the database's
    // own numbering, never an old row's number.
    std::vector<int> last(shape.Columns.size(), -1);
    const auto locate = [&](const NamedValue& each, bool inKey) {
        int column = columnOf(each.Name);
        if (column >= 0 && shape.Columns[size_t(column)].IsKey && !inKey && !keyed[size_t(column)])
            column = -1;
        if (column >= 0)
            last[size_t(column)] = int(places.Givens.size());
        places.Givens.push_back({each.Name, column, false, column >= 0 && keyed[size_t(column)]});
    };
    for (const NamedValue& each : key)
        locate(each, true);
    for (const NamedValue& each : columns)
        locate(each, false);
    places.WrittenCount = 0;
    for (size_t at = 0; at < places.Givens.size(); ++at) {
        Places::Given& plan = places.Givens[at];
        plan.Kept = plan.Column >= 0 && last[size_t(plan.Column)] == int(at);
        places.WrittenCount += plan.Kept;
    }
}

std::optional<Value> RowCopier::Refitted(const QString& table, const ColumnShape& column, const NamedValue& each,
                                         const NamedValues& key, bool keyed, const Error& error, QString& keyRefusal)
{
    const QString text = each.Content.AsString();
    if (column.Type != Value::Kind::Text || !TooLong(column, text)) {
        // Left out, a key's column would add a row without its key, again on every run.
        if (keyed)
            keyRefusal = QString("%1.%2 ไม่รับค่า %3: %4").arg(table, each.Name, Quoted(text), error.Message());
        else if (Refusals_ == Refusals::Logged)
            Progress_.Log(QString("%1: %2 %3 ใช้ไม่ได้ จึงเว้นว่างไว้ ตรวจและแก้ค่านี้หลังโอน (%4)")
                              .arg(RowName(table, key), each.Name, Quoted(text), error.Message()));
        return std::nullopt;
    }
    // A value too long for its column is never left out without a word: a name or an address is cut to the column,
    // a code or an id refuses its row. A key is found again by the value as given, so it is never narrowed.
    if (const std::optional<QString> narrow = keyed ? std::nullopt : Narrowed(column, text))
        return column.Accept(*narrow);
    // A post code cut would name another district; the address is worth keeping without it.
    if (!keyed && column.Name.compare(QLatin1String("PostCode"), Qt::CaseInsensitive) == 0) {
        Progress_.Log(QString("%1: %2 %3 ยาวเกิน %4 ตัวอักษร ตัดให้สั้นลงก็จะเป็นรหัสอื่น จึงไม่ได้จัดเก็บค่านี้ "
                              "ส่วนอื่นของแถวจัดเก็บแล้ว แก้ค่านี้ที่ต้นทางหรือหลังโอน")
                          .arg(RowName(table, key), each.Name, Quoted(text))
                          .arg(column.Length));
        return std::nullopt;
    }
    if (keyed || Identifies(column.Name)) {
        keyRefusal = QString("%1: %2 %3 ยาวเกิน %4 ตัวอักษร ตัดให้สั้นลงก็จะเป็นรหัสอื่น จึงไม่ได้จัดเก็บ "
                             "แก้ค่านี้ที่ต้นทางแล้วโอนอีกครั้ง")
                         .arg(RowName(table, key), each.Name, Quoted(text))
                         .arg(column.Length);
        return std::nullopt;
    }
    Value cut = column.Accept(CutAtLetter(text.trimmed(), column.Length));
    Progress_.Log(QString("%1: %2 ยาวเกิน %3 ตัวอักษร จึงเก็บเพียง \"%4\" จาก %5 ตรวจและแก้ค่านี้หลังโอน")
                      .arg(RowName(table, key), each.Name)
                      .arg(column.Length)
                      .arg(cut.AsString(), Quoted(text)));
    return cut;
}

QString RowCopier::RowName(const QString& table, const NamedValues& key)
{
    if (key.empty())
        return TableCaption(table);
    // A key too long to be stored is named by its start, as its value is quoted.
    NamedValues named = key;
    for (NamedValue& each : named)
        if (each.Content.Type() == Value::Kind::Text)
            each.Content = Shortened(each.Content.AsString());
    return RowText(Db_, table, Record(named));
}

RowCopier::Written RowCopier::Store(const QString& table, const NamedValues& values, const QString& notStored,
                                    const std::function<Written()>& write, bool defer)
{
    try {
        // SQLite undoes a refused statement alone, and a row takes one statement that writes there (TableWriter).
        if (Db_.Provider() == Engine::SQLite)
            return write();
        Written written;
        Db_.Transaction([&] { written = write(); });
        return written;
    } catch (const DatabaseError& error) {
        // What was not stored and why, in the office's words; the engine's own text after it, under its number.
        QString line = notStored.isEmpty() ? QString("ข้อมูล%1 จัดเก็บไม่ได้").arg(TableCaption(table)) : notStored;
        const QString reason =
            RefusalText(Db_, DataSetError({}, error, DataSetError::Change::Post, table, Record(values)))
                .section('\n', 0, 0);
        if (const qsizetype because = reason.indexOf("เพราะ"); because >= 0)
            line += " " + reason.mid(because);
        if (defer) {
            Bulk_->Lines.emplace_back(line, false);
            Bulk_->Lines.emplace_back(error.Message(), true);
        } else {
            Progress_.Log(line);
            Progress_.LogUnnumbered(error.Message());
        }
        return {};
    }
}

Record RowCopier::KeyOf(const TableShape& shape, const Record& stored)
{
    NamedValues key;
    for (const ColumnShape& column : shape.Columns)
        if (column.IsKey)
            key.push_back({column.Name, stored[column.Name]});
    return Record(key);
}

RowCopier::Written RowCopier::Kept(TableWriter& writer, const NamedValues& values, const Record& found)
{
    if (found.IsBlank())
        return {Outcome::Added, writer.Add(values)};
    writer.Change(values, found);
    return {Outcome::Changed, found};
}

const NamedValues& RowCopier::StoredKey(const NamedValues& key, const NamedValues& values)
{
    FindBy_.resize(key.size());
    for (size_t at = 0; at < key.size(); ++at) {
        const QString& name = key[at].Name;
        const auto stored = std::ranges::find_if(values, [&](const NamedValue& each) {
            return each.Name.size() == name.size() && (SameText(each.Name, name) || SameName(each.Name, name));
        });
        if (!SameText(FindBy_[at].Name, name))
            FindBy_[at].Name = name;
        FindBy_[at].Content = stored == values.end() ? key[at].Content : stored->Content;
    }
    return FindBy_;
}

RowCopier::Written RowCopier::WriteOne(const Row& row, const TableShape& shape, const NamedValues& values,
                                       const NamedValues& findBy)
{
    if (Db_.Provider() == Engine::SQLite)
        return Store(row.Table, values, row.NotStored, [&] {
            TableWriter& writer = *Db_.Writer(row.Table);
            return Kept(writer, values, writer.Find(findBy));
        });
    return Store(row.Table, values, row.NotStored, [&]() -> Written {
        const Record found = FindOnServer(row.Table, shape, findBy);
        if (found.IsBlank())
            return {Outcome::Added, KeyOf(shape, Db_.Insert(row.Table, values))};
        NamedValues where;
        for (const QString& name : found.Names())
            where.push_back({name, found[name]});
        // The found row keeps its own key.
        NamedValues changes;
        for (const NamedValue& each : values)
            if (!std::ranges::any_of(where, [&](const NamedValue& key) { return SameName(key.Name, each.Name); }))
                changes.push_back(each);
        if (!changes.empty())
            Db_.Update(row.Table, changes, where);
        return {Outcome::Changed, found};
    });
}

Record RowCopier::FindOnServer(const QString& table, const TableShape& shape, const NamedValues& findBy)
{
    NamedValues condition;
    QStringList terms;
    for (const auto& [name, value] : findBy) {
        // A missing value finds the row that misses it too, so that a second run finds what the first stored.
        if (value.IsNull()) {
            terms << name + " IS NULL";
            continue;
        }
        terms << QString("%1 = :Key%2").arg(name).arg(condition.size());
        condition.push_back({QString("Key%1").arg(condition.size()), value});
    }
    QStringList keyColumns;
    for (const ColumnShape& column : shape.Columns)
        if (column.IsKey)
            keyColumns << column.Name;
    return Db_.First(
        QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(keyColumns.join(", "), table, terms.join(" AND ")),
        condition);
}

RowCopier::Written RowCopier::Write(const Row& row)
{
    Written written = WriteRow(row);
    Progress_.Counted(written.Result, row.Table);
    return written;
}

RowCopier::Written RowCopier::WriteRow(const Row& row)
{
    const TableShape& shape = Db_.Shape(row.Table);
    QString keyRefusal;
    const NamedValues& values = Acceptable(row.Table, shape, row.Key, row.Columns, keyRefusal);
    if (!keyRefusal.isEmpty()) {
        Progress_.Log(keyRefusal);
        if (!row.NotStored.isEmpty())
            Progress_.Log(row.NotStored);
        return {};
    }
    // A row is found by its key as its columns store it: a blank text where a number goes is stored as none.
    const NamedValues& findBy = StoredKey(row.Key, values);
    if (!Bulk_)
        return WriteOne(row, shape, values, findBy);
    if (Db_.Provider() == Engine::SQLite)
        return WriteLocal(row, shape, values, findBy);
    if (Bulk_->ChangesWait)
        return WriteUndecided(row, shape, values, findBy);

    auto keys = Bulk_->Tables.find(row.Table);
    if (keys == Bulk_->Tables.end()) {
        Bulk::Keys read{Names(row.Key), {}};
        QStringList primary;
        for (const ColumnShape& column : shape.Columns)
            if (column.IsKey)
                primary << column.Name;
        // One list of names for every key read, and the rows read one at a time: a table's keys can be many.
        const auto primaryNames = std::make_shared<const FieldNames>(primary);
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
                     read.Rows.Put(bytes,
                                   Record(primaryNames, std::vector<Value>(values.begin() + keyColumns, values.end())));
                 });
        keys = Bulk_->Tables.emplace(row.Table, std::move(read)).first;
    }
    std::string& key = Bulk_->Key;
    key.clear();
    for (const NamedValue& each : findBy)
        AppendKey(key, each.Content);
    const Record* found = keys->second.Rows.Find(key);
    const bool sameKey = NamesAre(keys->second.Columns, row.Key);
    // A table written with another key, a row that another of this run changed or added: look for it as usual.
    if (!sameKey || found != nullptr) {
        WriteWaiting();
        // A row read with the table's keys is changed by its primary key, with others in one statement.
        if (Bulk_->ChangesWait && sameKey && !found->IsBlank()) {
            Bulk_->Server->Change({row.Table, std::move(values), *found, row.NotStored});
            return {Outcome::Changed, *found};
        }
        if (Bulk_->Server)
            Bulk_->Server->WriteChanged();
        return WriteOne(row, shape, values, findBy);
    }
    keys->second.Rows.Put(key, Record());
    const size_t rows = RowsFor(Db_.Provider(), values);
    Bulk_->Server->Add({row.Table, std::move(values), {}, row.NotStored});
    if (Bulk_->Server->Adding() >= rows)
        WriteWaiting();
    return {Outcome::Added, {}};
}

RowCopier::TableKey& RowCopier::KeyOf(const Row& row, const TableShape& shape)
{
    auto found = Bulk_->KeyNames.find(row.Table);
    if (found == Bulk_->KeyNames.end()) {
        TableKey key{Names(row.Key)};
        const auto primary = std::ranges::count_if(shape.Columns, [](const ColumnShape& each) { return each.IsKey; });
        key.Primary = primary == key.Names.size() && std::ranges::all_of(row.Key, [&](const NamedValue& each) {
                          const ColumnShape* column = shape.Find(each.Name);
                          return column && column->IsKey;
                      });
        found = Bulk_->KeyNames.emplace(row.Table, std::move(key)).first;
    }
    return found->second;
}

RowCopier::Written RowCopier::WriteLocal(const Row& row, const TableShape& shape, const NamedValues& values,
                                         const NamedValues& findBy)
{
    // A table written with another key than its first row's: as outside a bulk.
    TableKey& tableKey = KeyOf(row, shape);
    if (!NamesAre(tableKey.Names, row.Key)) {
        WriteWaiting();
        return WriteOne(row, shape, values, findBy);
    }
    // The row is found through the table's own index, by a statement kept prepared, so that nothing of the rows
    // written stays behind in memory, however many. The lines of a new row refused wait as long as the row would
    // have waited for its statement of many, so that the log reads as on a server.
    TableWriter& writer = *Db_.Writer(row.Table);
    // A row whose primary key misses no value is new when it can be added, for no two rows share that key: while
    // rows come new, each is added without a look first. One that cannot be added is looked for, and so are the
    // rows after it until one is new again.
    const bool whole = std::ranges::none_of(findBy, [](const NamedValue& each) { return each.Content.IsNull(); });
    if (tableKey.Primary && whole && !tableKey.FindFirst) {
        try {
            const Written added{Outcome::Added, writer.Add(values)};
            if (++Bulk_->Unsettled >= RowsFor(Db_.Provider(), values))
                WriteWaiting();
            return added;
        } catch (const DatabaseError&) {
            // Its key may be another row's, or the row may be refused for itself: the look below tells which.
            tableKey.FindFirst = true;
        }
    }
    const Record found = writer.Find(findBy);
    const bool isNew = found.IsBlank();
    tableKey.FindFirst = !isNew;
    if (!isNew)
        WriteWaiting();
    Written written = Store(
        row.Table, values, row.NotStored, [&] { return Kept(writer, values, found); }, isNew);
    if (isNew && ++Bulk_->Unsettled >= RowsFor(Db_.Provider(), values))
        WriteWaiting();
    return written;
}

RowCopier::Written RowCopier::WriteUndecided(const Row& row, const TableShape& shape, const NamedValues& values,
                                             const NamedValues& findBy)
{
    if (!NamesAre(KeyOf(row, shape).Names, row.Key)) {
        Decide();
        WriteWaiting();
        Bulk_->Server->WriteChanged();
        return WriteOne(row, shape, values, findBy);
    }
    if (!Bulk_->Undecided.empty() && Bulk_->Undecided.front().Given.Table != row.Table)
        Decide();
    std::string key;
    for (const NamedValue& each : findBy)
        AppendKey(key, each.Content);
    Bulk_->Undecided.push_back({{row.Table, findBy, values, row.NotStored}, std::move(key)});
    if (Bulk_->Undecided.size() >= RowsAServerStatement)
        Decide();
    return {Outcome::Added, {}};
}

void RowCopier::Decide()
{
    if (!Bulk_ || Bulk_->Undecided.empty() || Bulk_->Deciding)
        return;
    Bulk* bulk = Bulk_.get();
    bulk->Deciding = true;
    const auto decided = qScopeGuard([bulk] { bulk->Deciding = false; });
    std::vector<Bulk::Pending> rows = std::exchange(bulk->Undecided, {});
    const QString& table = rows.front().Given.Table;
    const TableShape& shape = Db_.Shape(table);
    // The rows whose keys miss no value are looked for in one statement, by the table's index; the others alone.
    std::vector<std::vector<Value>> given;
    std::vector<size_t> places;
    for (size_t at = 0; at < rows.size(); ++at) {
        const NamedValues& key = rows[at].Given.Key;
        if (std::ranges::any_of(key, [](const NamedValue& each) { return each.Content.IsNull(); }))
            continue;
        std::vector<Value>& values = given.emplace_back();
        for (const NamedValue& each : key)
            values.push_back(each.Content);
        places.push_back(at);
    }
    std::vector<Record> found(rows.size());
    std::vector<bool> looked(rows.size());
    std::vector<Record> foundGiven = Db_.FindRows(table, Names(rows.front().Given.Key), given);
    for (size_t at = 0; at < places.size(); ++at) {
        found[places[at]] = std::move(foundGiven[at]);
        looked[places[at]] = true;
    }
    // The keys added since the look: a row of one of them is there by now, or soon.
    std::unordered_set<std::string> added;
    for (size_t at = 0; at < rows.size(); ++at) {
        Row& row = rows[at].Given;
        const std::string& key = rows[at].Key;
        // A row of a key that this run added: what waits is written, and the row is looked for as usual.
        if (bulk->Adding.contains(key) || added.contains(key)) {
            WriteWaiting();
            bulk->Server->WriteChanged();
            const Written written = WriteOne(row, shape, row.Columns, row.Key);
            if (written.Result == Outcome::Changed)
                Progress_.AddedChanged();
            else if (written.Result == Outcome::Refused)
                Progress_.AddedRefused();
            continue;
        }
        if (!looked[at])
            found[at] = FindOnServer(table, shape, row.Key);
        // A row there already is changed by its primary key, with others in one statement.
        if (!found[at].IsBlank()) {
            WriteWaiting();
            bulk->Server->Change({table, std::move(row.Columns), found[at], row.NotStored});
            Progress_.AddedChanged();
            continue;
        }
        added.insert(key);
        bulk->Adding.insert(key);
        const size_t count = RowsFor(Db_.Provider(), row.Columns);
        bulk->Server->Add({table, std::move(row.Columns), {}, row.NotStored});
        if (bulk->Server->Adding() >= count)
            WriteWaiting();
    }
}

RowCopier::Written RowCopier::Add(const QString& table, const NamedValues& columns, const QString& notStored)
{
    const TableShape& shape = Db_.Shape(table);
    QString keyRefusal;
    const NamedValues& values = Acceptable(table, shape, {}, columns, keyRefusal);
    Written written;
    if (Bulk_ && Bulk_->Server) {
        Decide();
        Bulk_->Server->WriteChanged();
    }
    if (!keyRefusal.isEmpty()) {
        Progress_.Log(keyRefusal);
        if (!notStored.isEmpty())
            Progress_.Log(notStored);
    } else {
        written = Store(table, values, notStored, [&]() -> Written {
            if (TableWriter* writer = Db_.Writer(table))
                return {Outcome::Added, writer->Add(values)};
            return {Outcome::Added, KeyOf(shape, Db_.Insert(table, values))};
        });
    }
    Progress_.Counted(written.Result, table);
    return written;
}

void RowCopier::StartBulk(Outcomes outcomes)
{
    if (Bulk_ && Bulk_->ChangesWait)
        Progress_.SetBeforeLine({});
    Bulk_ = std::make_unique<Bulk>();
    if (Db_.Provider() == Engine::SQLite)
        return;
    // A row whose statement of many the server refused goes alone, with its lines. The values are those already
    // accepted, the key among them: a key that is the table's primary key stays with its row.
    Bulk_->Server = std::make_unique<ServerWriter>(Db_, [this](const ServerWriter::Row& row) {
        const bool change = !row.Primary.IsBlank();
        const Written written = Store(row.Table, row.Values, row.NotStored, [&]() -> Written {
            if (!change)
                return {Outcome::Added, KeyOf(Db_.Shape(row.Table), Db_.Insert(row.Table, row.Values))};
            NamedValues where, changes;
            for (const QString& name : row.Primary.Names())
                where.push_back({name, row.Primary[name]});
            for (const NamedValue& each : row.Values)
                if (!std::ranges::any_of(where, [&](const NamedValue& key) { return SameName(key.Name, each.Name); }))
                    changes.push_back(each);
            Db_.Update(row.Table, changes, where);
            return {Outcome::Changed, row.Primary};
        });
        // Counted when it was put to wait.
        if (written.Result == Outcome::Refused) {
            if (change)
                Progress_.ChangedRefused();
            else
                Progress_.AddedRefused();
        }
    });
    if (outcomes == Outcomes::Unread) {
        Bulk_->ChangesWait = true;
        // The lines of a refused change come before any that follows it. Once the transaction that the bulk began
        // in has gone (a failure undid it), what waits is dropped, never written outside it; inside a transaction
        // of the caller's own, which could be undone alone, it waits on.
        Progress_.SetBeforeLine([this, depth = Db_.TransactionDepth()] {
            if (!Bulk_ || !Bulk_->Server)
                return;
            if (Db_.TransactionDepth() == depth) {
                Decide();
                Bulk_->Server->WriteChanged();
            } else if (Db_.TransactionDepth() < depth) {
                Bulk_->Server->Drop();
                Bulk_->Undecided.clear();
                Bulk_->Adding.clear();
            }
        });
    }
}

void RowCopier::Flush()
{
    if (!Bulk_)
        return;
    Decide();
    WriteWaiting();
    if (Bulk_->Server)
        Bulk_->Server->WriteChanged();
    if (Bulk_->ChangesWait)
        Progress_.SetBeforeLine({});
    Bulk_.reset();
}

void RowCopier::WriteWaiting()
{
    for (const auto& [line, unnumbered] : Bulk_->Lines) {
        if (unnumbered)
            Progress_.LogUnnumbered(line);
        else
            Progress_.Log(line);
    }
    Bulk_->Lines.clear();
    Bulk_->Unsettled = 0;
    // The changes waiting came before the rows waiting to be added.
    if (Bulk_->Server && Bulk_->Server->Adding() > 0) {
        Bulk_->Server->WriteChanged();
        Bulk_->Server->WriteAdded();
        Bulk_->Adding.clear();
    }
}

} // namespace pelorin
