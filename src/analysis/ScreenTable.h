#pragma once

#include <vector>

namespace pelorin {

/// The row of a table of screens whose module code is `code`, or null.
template <typename Screen>
const Screen* FindByCode(const std::vector<Screen>& screens, int code)
{
    for (const Screen& screen : screens)
        if (screen.Code == code)
            return &screen;
    return nullptr;
}

/// The row of a table of screens whose module code is `code`, or null; the table is made at the first look-up.
template <typename Screen, std::vector<Screen> (*Make)()>
const Screen* FindInTable(int code)
{
    static const std::vector<Screen> screens = Make();
    return FindByCode(screens, code);
}

} // namespace pelorin
