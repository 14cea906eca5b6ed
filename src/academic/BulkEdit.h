#pragma once

#include "platform/data/DataSet.h"

#include <functional>
#include <vector>

namespace pelorin {

/// What a box left empty means to a dialog that writes one value into every row.
enum class WhenEmpty {
    /// The row keeps its value: an empty box is how the user says "leave this alone".
    Keep,
    /// The row's value is cleared.
    Clear,
};

/// One box of such a dialog: the field it writes and the value chosen in it, NULL when the box was left empty.
struct BulkValue {
    QString Field;
    Value Chosen;
    WhenEmpty Empty = WhenEmpty::Keep;
    /// Which rows take the value; empty for every row.
    std::function<bool(const DataSet& row)> Applies = {};
};

/// The step that the bulk dialogs share: from the first row, in list order, each row is put into edit, given the
/// values (then whatever `more` sets), and posted, so that the list's own before-post work stamps it. Every row is
/// posted, also when no value applies to it. A refused post ends the pass there and goes on to the caller: the
/// rows before it keep what they were given, the row itself stays pending for the user to post or cancel.
void EditEveryRow(DataSet& rows, const std::vector<BulkValue>& values,
                  const std::function<void(DataSet& row)>& more = {});

} // namespace pelorin
