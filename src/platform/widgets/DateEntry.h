#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace pelorin {

// A date box shows and reads dates day first with the Buddhist year, "28/12/2569", and stores the Christian date.
// The program may hand its own pair of functions to UseDateText, so that every date box reads as its documents do.

/// What a typed date means: an invalid Date and an empty Problem for a blank text.
struct DateEntry {
    QDate Date;
    QString Problem;

    bool IsBlank() const { return !Date.isValid() && Problem.isEmpty(); }
};

/// "DD/MM/YYYY" with the Buddhist year; the empty text for the invalid date.
QString ShowDate(const QDate& date);

/// Day, month and four-digit Buddhist year, separated by "/", "-" or ".".
DateEntry ReadDate(const QString& text);

/// Puts another pair in place of the two above; empty functions restore them.
void UseDateText(std::function<QString(const QDate&)> show, std::function<DateEntry(const QString&)> read);

} // namespace pelorin
