/*
 * Walks a data set's rows in order and posts each one with the chosen values applied.
 */
#include "academic/BulkEdit.h"

namespace pelorin {

void EditEveryRow(DataSet& rows, const std::vector<BulkValue>& values, const std::function<void(DataSet& row)>& more)
{
    rows.CheckBrowseMode();
    for (int row = 0; row < rows.Count(); ++row) {
        rows.MoveTo(row);
        rows.Edit();
        for (const BulkValue& value : values) {
            // Under Clear a null choice gets past this test and is written over the row's value.
            if (value.Chosen.IsNull() && value.Empty == WhenEmpty::Keep)
                continue;
            if (value.Applies && !value.Applies(rows))
                continue;
            rows.Set(value.Field, value.Chosen);
        }
        if (more)
            more(rows);
        rows.Post();
    }
}

} // namespace pelorin
