// The results workbook of the subject results screen, written apart: its header and the score form's name their
// rows alike.
#include "academic/ResultsBook.h"

namespace pelorin {

void WriteResultsBook(const QString& path, const GroupKey& group, const QString& code)
{
    ResultsWorkbook("ท11101 ภาษาไทย", group, {{code, "นักเรียน" + code, "สกุล", {"4", "", "", "3", "3"}}}).Save(path);
}

} // namespace pelorin
