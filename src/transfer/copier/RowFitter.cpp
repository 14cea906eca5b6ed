#include "transfer/copier/RowFitter.h"

#include "core/Transfer.h"
#include "core/frames/Refusals.h"
#include "platform/base/Quote.h"
#include "platform/data/Connection.h"

#include <QRegularExpression>

namespace pelorin {
namespace {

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

bool Skipped(const QStringList& skip, const QString& name)
{
    return std::ranges::any_of(skip, [&](const QString& each) {
        return each.size() == name.size() && (each == name || each.compare(name, Qt::CaseInsensitive) == 0);
    });
}

} // namespace

RowFitter::RowFitter(Connection& db, TransferProgress& progress, Refusals refusals)
    : Db_(db), Progress_(progress), Refusals_(refusals)
{
}

NamedValues RowFitter::ByName(const Record& source, const QStringList& skip)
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

void RowFitter::Columns::Of(const Record& source, NamedValues& into)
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

const NamedValues& RowFitter::Acceptable(const QString& table, const TableShape& shape, const NamedValues& key,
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

void RowFitter::Plan(Places& places, const NamedValues& key, const NamedValues& columns)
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

std::optional<Value> RowFitter::Refitted(const QString& table, const ColumnShape& column, const NamedValue& each,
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
    Progress_.Log(
        QString("%1: %2 ยาวเกิน %3 ตัวอักษร จึงเก็บเพียง \"%4\" จาก %5 ตรวจและแก้ค่านี้หลังโอน")
            .arg(RowName(table, key), each.Name, QString::number(column.Length), cut.AsString(), Quoted(text)));
    return cut;
}

QString RowFitter::RowName(const QString& table, const NamedValues& key)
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

const NamedValues& RowFitter::StoredKey(const NamedValues& key, const NamedValues& values)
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

} // namespace pelorin
