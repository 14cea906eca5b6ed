#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace pelorin {

/// A failure whose message is fit to show to the user. It may name the paths that its message quotes, so that a
/// folder or file whose name holds a blank is shown whole.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, QStringList paths = {})
        : std::runtime_error(message.toStdString()), Paths_(std::move(paths))
    {
    }

    QString Message() const { return QString::fromUtf8(what()); }
    const QStringList& Paths() const { return Paths_; }

private:
    QStringList Paths_;
};

/// Ends the running command without a message: the user has been told already, or has said no.
class Abort : public std::exception {};

} // namespace pelorin
