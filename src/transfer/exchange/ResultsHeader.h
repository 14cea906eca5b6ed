#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace pelorin {

// The header line of a school-MIS results file names, from its fourth column on, academic years, terms and
// subjects: "2567 ภาคเรียนที่ 1", then "ท21101 ภาษาไทย", "ค21101 คณิตศาสตร์", a blank column, more subjects. The
// first three columns are the student's number, code and name.

/// A column of the file that holds one subject's grades.
struct ResultColumn {
    int Column = 0;
    qint64 SubjectId = 0;
    int Year = 0;
    int Term = 0;

    friend bool operator==(const ResultColumn&, const ResultColumn&) = default;
};

/// The year that the header of the fourth column names ("2567" or "2567 ภาคเรียนที่ 1"): the file's year, by which
/// its curriculum is found. `academicYear` when that header names none, or names a four-letter word.
int FirstYearOf(const QStringList& header, int academicYear);

/// The subject columns of a header, each with its year and term, in the order of the columns; a column whose subject
/// is not found (`subjectId` gives nothing) is none. Reading from the fourth column with `firstYear` and term 0:
/// - a header whose first word has four characters names a year (the current academic year when that word is no
///   number), and, when it holds "ภาค", the term that its last character gives (0 when that is no digit);
/// - a header of another first word, followed by a blank and more, is a subject: its code is that first word;
/// - in a secondary curriculum (above 1) a blank header starts the term: term 1 right after a year, term 2 else;
/// - any other header changes nothing but that it is no year.
std::vector<ResultColumn>
ResultColumnsOf(const QStringList& header, int firstYear, int academicYear, int curriculumId,
                const std::function<std::optional<qint64>(int year, const QString& code)>& subjectId);

} // namespace pelorin
