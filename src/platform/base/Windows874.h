#pragma once

#include <QByteArray>
#include <QString>

namespace pelorin {

/// The Thai single-byte code page. A character that it lacks becomes "?".
QByteArray ToWindows874(const QString& text);
QString FromWindows874(const QByteArray& bytes);

} // namespace pelorin
