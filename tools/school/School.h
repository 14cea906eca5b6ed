#pragma once

#include "platform/data/Connection.h"

namespace pelorin {

struct SchoolOptions {
    /// On the roll this year; 480 give one room of 40 to each of the twelve classes, 4,800 ten.
    int Students = 480;
    /// The academic year (Buddhist era) that the data is in now; the six before it are the school's past.
    int Year = 0;
    /// Of every user the school has.
    QString Password = "sample";
    /// Every text that the reports print as long as its column holds: the school to look at their layout on.
    bool Longest = false;
};

/// What was made, and where to look first.
struct SchoolSummary {
    QStringList Counts;
    /// Logins, codes and ids worth trying, a line each.
    QStringList Examples;
};

/// The academic year of a day, by the school's rule: term 1 opens on 15 May.
int SchoolYearOf(const QDate& day);

/// Fills a new database, with no person in it yet, with an invented school: the same rows for the same options.
/// Runs in one transaction; throws Error (and leaves the database as it was) when the options or the database do not
/// do.
SchoolSummary MakeSchool(Connection& db, const SchoolOptions& options);

} // namespace pelorin
