#pragma once

#include "platform/data/Value.h"

#include <QAnyStringView>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelorin {

struct NamedValue {
    QString Name;
    Value Content;
};

/// Query parameters, or the columns of a row to write or to find: `{{"PersonID", 5}, {"AcademicYear", 2569}}`.
using NamedValues = std::vector<NamedValue>;

NamedValues operator+(NamedValues a, const NamedValues& b);

bool SameName(QAnyStringView a, QAnyStringView b);
/// Whether `name` is among the stamps of a write (the run's version and user): columns written with a row that
/// changes, which do not by themselves make it change.
bool IsStamp(const QStringList& stamps, QAnyStringView name);

/// The same text, letter case and all. Names read row after row are mostly the very texts met before, shared: those
/// need no comparing.
inline bool SameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.data_ptr().data() == b.data_ptr().data() || a == b);
}

/// Whether the values come under those names, in that order, letter case and all.
bool NamesAre(const QStringList& names, const NamedValues& values);

/// The field names that the records of one result share. They match in any letter case.
class FieldNames {
public:
    explicit FieldNames(QStringList names);

    const QStringList& List() const { return Names_; }
    /// -1 when there is no such field; of two with one name, the first.
    int Find(QAnyStringView name) const;
    /// Throws Error when there is no such field.
    int IndexOf(QAnyStringView name) const;

private:
    QStringList Names_;
    std::unordered_map<std::string, int> Indexes_;
};

/// One row of a query's result.
class Record {
public:
    /// A blank record: every field, whatever its name, reads as NULL.
    Record() = default;
    Record(std::shared_ptr<const FieldNames> names, std::vector<Value> values);
    explicit Record(const NamedValues& values);

    bool IsBlank() const { return !Names_; }
    bool Has(QAnyStringView name) const { return Names_ && Names_->Find(name) >= 0; }
    QStringList Names() const { return Names_ ? Names_->List() : QStringList(); }
    /// The names that it shares with the other records of its read; null for a blank record.
    const std::shared_ptr<const FieldNames>& Fields() const { return Names_; }
    const std::vector<Value>& Values() const { return Values_; }
    /// The values, taken out of a record that is done with.
    std::vector<Value> TakeValues() && { return std::move(Values_); }

    /// Throws Error for a name that the query did not select.
    const Value& operator[](QAnyStringView name) const;
    void Set(QAnyStringView name, Value value);

    bool Matches(const NamedValues& values) const;

private:
    std::shared_ptr<const FieldNames> Names_;
    std::vector<Value> Values_;
};

using Records = std::vector<Record>;

/// Some fields of the records of a read, found by name once for the names that the read's records share, then by
/// their places: for a loop over many rows, in place of finding each field by name in every row.
class FieldPlaces {
public:
    FieldPlaces(std::initializer_list<const char*> names) : Names_(names) {}

    /// The field that `index` (of the names given) names in the record: as `record[name]` would give it, throwing
    /// Error as it does when the record lacks the field.
    const Value& Of(const Record& record, size_t index);

private:
    std::vector<const char*> Names_;
    /// Kept, so that the names' place in memory cannot be taken by other names.
    std::shared_ptr<const FieldNames> For_;
    std::vector<int> Places_;
};

/// The fields of the records of a read by their names, as `record[name]` gives them, each name found once for the
/// names that the read's records share and then by its place. The names are kept by their address: literals only.
class FieldsByName {
public:
    const Value& operator()(const Record& record, const char* name);

private:
    std::shared_ptr<const FieldNames> For_;
    std::unordered_map<const char*, int> Places_;
};

} // namespace pelorin
