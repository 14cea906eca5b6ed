#include "rules/SubjectCode.h"

namespace pelorin {

QString SubjectCodeAsRead(const QString& code)
{
    // The blank alone, as SQL's TRIM takes it, so that the program and the views read every code alike.
    qsizetype first = 0, last = code.size();
    while (first < last && code[first] == u' ')
        ++first;
    while (last > first && code[last - 1] == u' ')
        --last;
    return code.sliced(first, last - first);
}

} // namespace pelorin
