#include "platform/data/Record.h"

#include "platform/base/Error.h"

#include <algorithm>

namespace pelorin {
namespace {

// Field names are ASCII.
std::string Folded(QAnyStringView name)
{
    std::string folded;
    name.visit([&](auto view) {
        for (const auto character : view) {
            const char ascii = QChar(character).toLatin1();
            folded += ascii >= 'A' && ascii <= 'Z' ? char(ascii - 'A' + 'a') : ascii;
        }
    });
    return folded;
}

} // namespace

NamedValues operator+(NamedValues a, const NamedValues& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool SameName(QAnyStringView a, QAnyStringView b)
{
    return a.size() == b.size() && Folded(a) == Folded(b);
}

FieldNames::FieldNames(QStringList names) : Names_(std::move(names))
{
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

const Value& Record::operator[](QAnyStringView name) const
{
    return Names_ ? Values_[Names_->IndexOf(name)] : Null;
}

void Record::Set(QAnyStringView name, Value value)
{
    if (!Names_)
        throw Error(QString("Field '%1' not found").arg(name.toString()));
    Values_[Names_->IndexOf(name)] = std::move(value);
}

bool Record::Matches(const NamedValues& values) const
{
    return std::ranges::all_of(values, [&](const NamedValue& each) { return (*this)[each.Name] == each.Content; });
}

} // namespace pelorin
