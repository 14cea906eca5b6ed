/*
 * Finds a record's values by field name, with the case of ASCII letters ignored. FieldNames maps
 * each folded name to its place, and a record pairs a shared FieldNames with one value for each
 * name. Since the records of one read can share that object, FieldPlaces and FieldsByName keep the
 * places they have found for as long as the same object comes back, and search again when another
 * one does. A record without names reads as NULL throughout, but a name that is missing among
 * existing names throws.
 */
#include "platform/data/Record.h"

#include "platform/base/Error.h"

#include <algorithm>

namespace pelorin {
namespace {

// Letter case counts for nothing in the ASCII letters of a field name. A name in other letters (a Thai column of
// another program's file) is compared as its UTF-8 bytes, whichever view it comes in.
void AppendUtf8(std::string& folded, char32_t code)
{
    if (code < 0x80) {
        folded += code >= 'A' && code <= 'Z' ? char(code - 'A' + 'a') : char(code);
    } else if (code < 0x800) {
        folded += char(0xC0 | (code >> 6));
        folded += char(0x80 | (code & 0x3F));
    } else {
        // The Thai letter U+0E01 takes this branch and becomes the bytes E0 B8 81.
        folded += char(0xE0 | (code >> 12));
        folded += char(0x80 | ((code >> 6) & 0x3F));
        folded += char(0x80 | (code & 0x3F));
    }
}

std::string Folded(QAnyStringView name)
{
    std::string folded;
    folded.reserve(size_t(name.size()));
    name.visit([&](auto view) {
        using View = decltype(view);
        for (const auto character : view) {
            if constexpr (std::is_same_v<View, QUtf8StringView>) {
                // UTF-8 input is already in the form of the key. The bytes of a longer sequence
                // are all 0x80 or above, so lowering A to Z cannot touch them.
                const auto byte = static_cast<unsigned char>(character);
                folded += byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : char(byte);
            } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
                AppendUtf8(folded, static_cast<unsigned char>(character));
            } else {
                AppendUtf8(folded, char32_t(QChar(character).unicode()));
            }
        }
    });
    return folded;
}

} // namespace

// Names are not merged: one that is in both lists stays twice, and a Record made from the sum
// finds the value from a.
NamedValues operator+(NamedValues a, const NamedValues& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool SameName(QAnyStringView a, QAnyStringView b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool IsStamp(const QStringList& stamps, QAnyStringView name)
{
    return std::ranges::any_of(stamps, [&](const QString& stamp) { return SameName(stamp, name); });
}

bool NamesAre(const QStringList& names, const NamedValues& values)
{
    // The sizes must agree before the loop, which steps through values by a bare pointer with no
    // check of its own. The order counts as well: A, B does not match B, A.
    if (names.size() != qsizetype(values.size()))
        return false;
    const NamedValue* value = values.data();
    for (const QString& name : names)
        if (!SameText(name, (value++)->Name))
            return false;
    return true;
}

FieldNames::FieldNames(QStringList names) : Names_(std::move(names))
{
    // The first of several equal names wins: for Id, Name, ID the key id leads to 0, and the third
    // column can be reached only by its place.
    for (int index = 0; index < Names_.size(); ++index)
        Indexes_.try_emplace(Folded(Names_.at(index)), index);
}

int FieldNames::Find(QAnyStringView name) const
{
    const auto found = Indexes_.find(Folded(name));
    return found == Indexes_.end() ? -1 : found->second;
}

int FieldNames::IndexOf(QAnyStringView name) const
{
    const int index = Find(name);
    if (index < 0)
        throw Error(QString("Field '%1' not found").arg(name.toString()));
    return index;
}

Record::Record(std::shared_ptr<const FieldNames> names, std::vector<Value> values)
    : Names_(std::move(names)), Values_(std::move(values))
{
    // Keeps one value for each name, so that a place found by name is always within the values:
    // missing ones are filled with NULL and surplus ones dropped. The names must not be null here.
    Values_.resize(Names_->List().size());
}

Record::Record(const NamedValues& values)
{
    QStringList names;
    for (const auto& [name, value] : values) {
        names << name;
        Values_.push_back(value);
    }
    Names_ = std::make_shared<FieldNames>(names);
}

// The reference points into the record, or to the shared Null when the record has no names.
const Value& Record::operator[](QAnyStringView name) const
{
    return Names_ ? Values_[Names_->IndexOf(name)] : Null;
}

// Replaces the value of an existing field and never adds one. Unlike reading, it throws for a
// record without names too.
void Record::Set(QAnyStringView name, Value value)
{
    if (!Names_)
        throw Error(QString("Field '%1' not found").arg(name.toString()));
    Values_[Names_->IndexOf(name)] = std::move(value);
}

namespace {

/// Whether the places found so far belong to the names of `record`'s read: when they do not, the read's names are
/// kept and the places start again.
template <class Places>
bool Follow(const Record& record, std::shared_ptr<const FieldNames>& kept, Places& places)
{
    const std::shared_ptr<const FieldNames>& fields = record.Fields();
    if (!fields)
        return false;
    // Comparing pointers is enough because kept shares ownership: the old names stay alive, so a
    // new object cannot turn up at their address.
    if (fields != kept) {
        kept = fields;
        places.clear();
    }
    return true;
}

/// The field at its place, or by its name where the read lacks it, which throws as `record[name]` does.
const Value& AtPlace(const Record& record, int place, const char* name)
{
    return place < 0 ? record[name] : record.Values()[size_t(place)];
}

} // namespace

const Value& FieldPlaces::Of(const Record& record, size_t index)
{
    if (!Follow(record, For_, Places_))
        return Null;
    // Empty after a change of names, so the places of all the names are found together on the
    // first call. A field that the read lacks is kept as -1 and throws only when it is asked for
    // itself.
    if (Places_.empty())
        for (const char* name : Names_)
            Places_.push_back(For_->Find(name));
    return AtPlace(record, Places_[index], Names_[index]);
}

const Value& FieldsByName::operator()(const Record& record, const char* name)
{
    if (!Follow(record, For_, Places_))
        return Null;
    // Each name is searched for when first asked for, and its place then serves the following
    // records of the same read.
    const auto [found, fresh] = Places_.try_emplace(name, -1);
    if (fresh)
        found->second = For_->Find(name);
    return AtPlace(record, found->second, name);
}

// An empty list matches any record. The comparison stops at the first difference, so a missing
// field throws only if the fields before it were equal.
bool Record::Matches(const NamedValues& values) const
{
    return std::ranges::all_of(values, [&](const NamedValue& each) { return (*this)[each.Name] == each.Content; });
}

} // namespace pelorin
