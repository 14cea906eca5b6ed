#pragma once

#include "platform/print/Page.h"
#include "platform/print/RuledList.h"

namespace pelorin {

class Connection;

/// One student, or every student of a room in a year; the term names the year's line only.
struct StudentPagesParams {
    bool OnePerson = true;
    int PersonID = -1;
    int AcademicYear = 0;
    int ClassID = 0;
    int RoomID = 0;
    int TermID = 0;
};

/// A form of a student's failing results, a student to a page group. The results are of every year: the year
/// chosen picks the room and the class line only.
struct StudentFailForm {
    /// The condition on the results, over VRegTTranscript t and RegMSubject s.
    QString Selection;
    /// The line under the school's name; empty for the request form, whose year line stands there.
    QString Title;
    /// Credits (or hours) and grade columns.
    bool Grades = true;
    /// The year and term of each result as columns, and the rows in their order.
    bool ByTerm = false;
    /// The request form's sentence over its table, and the columns left empty for the teachers' hands.
    QString Request = {};
    std::vector<Column> HandColumns = {};
    /// Printed under each student's rows.
    Band Footer = {};
};

Pages StudentFailPages(const StudentPagesParams& params, Connection& db, const StudentFailForm& form);

} // namespace pelorin
