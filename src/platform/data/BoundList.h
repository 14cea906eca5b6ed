#pragma once

#include "platform/data/Dialect.h"

#include <iterator>
#include <type_traits>

namespace pelorin {

/// The server's array type of a list of `Element`, from the C++ type alone: whole numbers of up to 32 bits
/// INTEGER[], wider ones BIGINT[], floating point DOUBLE PRECISION[], texts TEXT[]. A Value carries no type of its
/// own: a list of them is typed by what it holds (nullptr, see InList).
template <typename Element>
constexpr const char* ListArrayType()
{
    if constexpr (std::is_integral_v<Element> && !std::is_same_v<Element, bool>)
        return sizeof(Element) <= 4 ? "INTEGER[]" : "BIGINT[]";
    else if constexpr (std::is_floating_point_v<Element>)
        return "DOUBLE PRECISION[]";
    else if constexpr (std::is_same_v<Element, QString>)
        return "TEXT[]";
    else {
        static_assert(std::is_same_v<Element, Value>, "a list of a type that the server has no array of");
        return nullptr;
    }
}

/// The condition that `column` holds one of `values`, with its values under names from `prefix`, as the engine takes
/// it (see InList): one array on a server, of the type of the list's elements (ListArrayType), and a parameter each
/// on SQLite. A list of constants lets the server take the filter down into a grouped view, as it cannot with a
/// subquery. `1 = 0` when there are none.
using BoundList = Condition;

template <typename Values>
BoundList BindList(Engine engine, const QString& column, const QString& prefix, const Values& values)
{
    using Element = std::remove_cvref_t<decltype(*std::begin(values))>;
    std::vector<Value> list;
    for (const auto& value : values)
        list.push_back(Value(value));
    if constexpr (std::is_same_v<Element, Value>)
        return InList(engine, column, prefix, list);
    else
        return InList(engine, column, prefix, list, ListArrayType<Element>());
}

} // namespace pelorin
