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

} // namespace pelorin
