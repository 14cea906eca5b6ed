#pragma once

#include <QString>

namespace pelorin {

/// The line that a row leaves in the log when it is not stored: a text, or a pattern whose %1 (and %2) take values,
/// each quoted by its start (Shortened), put together only when the line is logged. A step's rows are many and its
/// refused rows few: the line of each row is not written out for nothing.
class NotStoredLine {
public:
    NotStoredLine() = default;
    NotStoredLine(QString text) : Pattern_(std::move(text)) {}
    NotStoredLine(const char* text) : Pattern_(QString::fromUtf8(text)) {}
    NotStoredLine(QString pattern, QString first) : Pattern_(std::move(pattern)), First_(std::move(first)), Values_(1)
    {
    }
    NotStoredLine(QString pattern, QString first, QString second)
        : Pattern_(std::move(pattern)), First_(std::move(first)), Second_(std::move(second)), Values_(2)
    {
    }

    bool isEmpty() const { return Pattern_.isEmpty(); }
    QString Text() const;

private:
    QString Pattern_;
    QString First_;
    QString Second_;
    /// How many of the values the pattern takes.
    int Values_ = 0;
};

} // namespace pelorin
