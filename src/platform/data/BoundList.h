#pragma once

#include "platform/data/Record.h"

#include <QStringList>

namespace pelorin {

/// A list of values for "column IN (...)", bound one parameter each, as neither engine binds a list as one value.
/// A list of constants lets the server take the filter down into a grouped view, as it cannot with a subquery.
struct BoundList {
    QString Marks;      ///< ":P0, :P1, ...", for the parentheses.
    NamedValues Values; ///< The values under those names, to add to the statement's own.
};

/// The list of `values` under the names `prefix`0, `prefix`1, ...; empty when there are none, which no IN takes.
template <typename Values>
BoundList BindList(const QString& prefix, const Values& values)
{
    BoundList list;
    QStringList marks;
    for (const auto& value : values) {
        const QString name = prefix + QString::number(marks.size());
        marks << ':' + name;
        list.Values.push_back({name, Value(value)});
    }
    list.Marks = marks.join(", ");
    return list;
}

} // namespace pelorin
