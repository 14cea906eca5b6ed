#include "reports/framework/Params.h"

namespace pelorin {

const Value& ParamChoices::operator[](const QString& name) const
{
    static const Value Null;
    const auto found = Values_.find(name);
    return found == Values_.end() ? Null : found->second;
}

void ParamChoices::Enable(const QString& name, bool enabled)
{
    if (enabled)
        Disabled_.erase(name);
    else
        Disabled_.insert(name);
}

} // namespace pelorin
