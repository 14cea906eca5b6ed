/*
 * Builds the set of names that a frame allows, then guards reads, writes and Enable calls on its
 * choices with that set. The constructor copies the names once, so a control added to the frame
 * later stays unknown. FormBy turns a table of rows into a function that picks a form.
 */
#include "reports/framework/Params.h"

#include "platform/base/Error.h"

#include <algorithm>

namespace pelorin {

QStringList ParamsFrame::Names() const
{
    QStringList names;
    for (const Control& control : Controls) {
        names << control.Name;
        if (control.Type == Control::List && control.Source)
            for (const QString& kept : control.Source->Kept)
                names << control.Name + "." + kept;
        if (control.Type == Control::Person)
            names << control.Name + ".Code";
    }
    return names + Facts;
}

ParamChoices::ParamChoices(const ParamsFrame& frame)
{
    for (const QString& name : frame.Names())
        Known_.insert(name);
}

void ParamChoices::Check(const QString& name) const
{
    if (!Known_.contains(name))
        throw Error(QString("รายงานนี้ไม่มีตัวเลือก %1: แจ้งผู้พัฒนาโปรแกรม").arg(name));
}

const Value& ParamChoices::operator[](const QString& name) const
{
    // Static, so that the reference handed out for an unset name outlives the call.
    static const Value Null;
    Check(name);
    const auto found = Values_.find(name);
    return found == Values_.end() ? Null : found->second;
}

void ParamChoices::Set(const QString& name, Value value)
{
    Check(name);
    Values_[name] = std::move(value);
}

void ParamChoices::Enable(const QString& name, bool enabled)
{
    Check(name);
    if (enabled)
        Disabled_.erase(name);
    else
        Disabled_.insert(name);
}

std::function<QString(const ParamChoices&)> FormBy(std::vector<FormWhen> rows)
{
    return [rows = std::move(rows)](const ParamChoices& c) {
        // The first match wins, and a row with an empty On matches whatever is chosen, so rows
        // after it are not reached.
        for (const FormWhen& row : rows)
            if (std::ranges::all_of(row.On, [&](const QString& name) { return c.On(name); }))
                return row.Form;
        return QString();
    };
}

} // namespace pelorin
