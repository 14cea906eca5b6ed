#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"
#include "reports/framework/TranscriptSelection.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The English transcript's two forms: the primary one lists hours, two years a column; the secondary one lists
/// credits by term, a year a column, with the credit table and the average.
enum class EnglishLevel { Primary, Secondary };

struct EnglishParams : TranscriptSelection {
    QDate Date;
    /// The school's own picture at the head; otherwise the state emblem.
    bool SchoolLogo = false;
    bool PrintPicture = false;
    bool Primary46 = false;
};

/// The frame of the English transcript; it picks the primary form up to curriculum 1 and the secondary above.
const ParamsFrame& ParamsTranscriptEng();
EnglishParams ReadEnglishParams(const ParamChoices& choices);

/// "October 18, 2001"; the invalid date gives the empty text.
QString EnglishDate(const QDate& date);

/// Splits a subject's name at a blank so that the first line stays within `limit` as `width` measures it; the
/// last word always goes to the second line of a name too wide for one, and a first word too wide leaves the first
/// line empty.
std::pair<QString, QString> SplitName(const QString& name, double limit,
                                      const std::function<double(const QString&)>& width);

/// Each student's results of one curriculum in English, on a front page with the student's record and a back page
/// with the summary; a sheet longer than two pages goes on front, back, front, and every student starts on a front.
Pages EnglishTranscript(const EnglishParams& params, Connection& db, EnglishLevel level);

} // namespace pelorin
