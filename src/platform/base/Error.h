#pragma once

#include <QString>
#include <stdexcept>

namespace pelorin {

/// A failure whose message is fit to show to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromUtf8(what()); }
};

/// Ends the running command without a message: the user has been told already, or has said no.
class Abort : public std::exception {};

} // namespace pelorin
