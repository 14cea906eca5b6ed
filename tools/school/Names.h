#pragma once

#include <span>

namespace pelorin {

/// A name with the spelling in Latin letters that an English transcript carries.
struct ThaiName {
    const char* Thai;
    const char* Latin;
};

/// Common Thai given names, by gender (0 male, 1 female), family names and nicknames.
std::span<const ThaiName> FirstNames(int genderId);
std::span<const ThaiName> LastNames();
std::span<const char* const> NickNames();

} // namespace pelorin
