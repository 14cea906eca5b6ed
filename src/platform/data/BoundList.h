#pragma once

#include "platform/data/Dialect.h"

namespace pelorin {

/// The condition that `column` holds one of `values`, with its values under names from `prefix`, as the engine takes
/// it (see InList): one array on a server, a parameter each on SQLite. A list of constants lets the server take the
/// filter down into a grouped view, as it cannot with a subquery. `1 = 0` when there are none.
using BoundList = Condition;

template <typename Values>
BoundList BindList(Engine engine, const QString& column, const QString& prefix, const Values& values)
{
    std::vector<Value> list;
    for (const auto& value : values)
        list.push_back(Value(value));
    return InList(engine, column, prefix, list);
}

} // namespace pelorin
