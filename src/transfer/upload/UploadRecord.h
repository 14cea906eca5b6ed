#pragma once

#include "core/webservice/Records.h"
#include "platform/data/Record.h"

namespace pelorin {

class Connection;

/// Whom the upload sends: the students placed in a room in a year, or every active teacher whatever the year.
struct UploadChoice {
    bool Students = true;
    /// Buddhist era.
    int Year = 0;
};

/// The persons of the choice, ordered by their code as text (10 before 9), with the columns of the screen's list:
/// PersonID, PersonTypeID, PersonCode, PrefixName, FirstName, LastName, GenderName, NationName, LineageName,
/// ReligionName, PID, BirthDate, BloodName. A student is listed once, whatever the placement's status.
QString PersonListSql(const UploadChoice& choice);
NamedValues PersonListParameters(const UploadChoice& choice);

/// What every record of a run carries of the school.
struct SchoolTexts {
    QString Code, Name, ProvinceName;
};
SchoolTexts ReadUploadSchool(Connection& db);

/// A value as the service takes it: a date as "dd/MM/yyyy" of the Buddhist era, a number in its plain decimal form
/// (1.5, and 1 for 1.0), a text as stored, NULL as the empty text.
QString UploadText(const Value& value, bool isDate = false);

/// The whole record of one person, read from the database: the person's own texts and address, then the student part
/// with the results of the placement's curriculum (all years) or the teacher part with the degrees and trainings, as
/// the choice says. A database error goes on to the caller.
PersonStruct BuildRecord(Connection& db, const UploadChoice& choice, const SchoolTexts& school, const Value& personId);

} // namespace pelorin
