#pragma once

#include <QDate>
#include <QString>

namespace pelorin {

// Users see and type dates day first with the Buddhist year, "28/12/2569"; the database keeps the Christian date.

/// "DD/MM/YYYY" with the Buddhist year; the invalid date gives the empty text.
QString DateText(const QDate& date);

/// What a typed date means. A blank text (a mask's "  /  /    " included) is no date and no error.
struct TypedDate {
    /// The Christian-era date; invalid when the text is blank or refused.
    QDate Date;
    /// Why the text was refused, fit to show; empty otherwise.
    QString Problem;

    bool IsBlank() const { return !Date.isValid() && Problem.isEmpty(); }
};

/// Reads what a user types: day, month and Buddhist year, separated by "/" (or "-", "."), in Arabic or Thai digits,
/// with or without leading zeros: "1/2/2569", "01/02/2569" and "๑/๒/๒๕๖๙" are the same day. The year must have four
/// digits: "69" could mean 2569 or 2469, and a year before 2400 is most likely a Christian one typed by habit, so
/// both are refused rather than guessed. An impossible date such as 29/02/2569 or 31/04/2569 is refused too.
TypedDate ReadDateText(const QString& text);

} // namespace pelorin
