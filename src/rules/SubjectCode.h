#pragma once

#include <QString>

namespace pelorin {

/// A subject code as a registrar reads it: without the blanks around it, as the views read the class that a code
/// names (TRIM): "ท31101 " and "ท31101" are one code. Blanks inside it stay. Where an import finds a stored subject
/// by its code, both sides are read so.
QString SubjectCodeAsRead(const QString& code);

} // namespace pelorin
