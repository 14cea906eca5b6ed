#pragma once

#include <QDate>
#include <QString>

namespace pelorin {

/// The year (Buddhist era) and term that a run started on `today` works in, from the school record's term openings
/// "DD/MM". An opening that is not five characters, or whose month reads above 12, stands for 15 May (term 1) or
/// 1 November (term 2). The term-2 opening is tried first, so one set before term 1 leaves term 1 unreachable.
struct StartTerm {
    int AcademicYear = 0;
    int TermID = 0;

    friend bool operator==(const StartTerm&, const StartTerm&) = default;
};
StartTerm StartTermOf(const QDate& today, const QString& term1Date, const QString& term2Date);

/// The permit date of the year that `today` lies in: the school's "DD/MM" in the calendar year that ends the
/// academic year (this one up to May, the next from June), or 31 March of it when the text gives no date.
QDate PermitDateOf(const QDate& today, const QString& permitDate);

} // namespace pelorin
