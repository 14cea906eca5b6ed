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

} // namespace pelorin
