#pragma once

#include <QByteArray>
#include <QString>

namespace pelorin {

/// The whole content of a file. Throws Error.
QByteArray ReadFile(const QString& path);

/// Writes beside `path` and moves into place, so a failure leaves an existing file as it was. Throws Error.
void WriteFile(const QString& path, const QByteArray& content);

/// Puts the finished file `from` in the place of `to`, in one step. Throws Error.
void MoveIntoPlace(const QString& from, const QString& to);

} // namespace pelorin
