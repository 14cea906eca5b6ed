#pragma once

#include <QString>

namespace pelorin {

class Connection;
class Record;

/// The condition that a row of RegTTranscript (under the name `table` in the statement) holds a grade or a score:
/// what deleting the row, or moving it to another subject or student, would take with it. Assessments and
/// characteristics alone do not count.
QString HoldsResultsSql(const QString& table = "RegTTranscript");

/// What a stored row of RegTTranscript (all its columns) holds by the same rule, in the office's words
/// ("ผลการเรียน สอบ 3 ซ่อม 1 และคะแนน 4 ช่อง"), the grades named as RegBGrade names them; empty when it holds none.
QString HeldResultsText(Connection& db, const Record& row);

} // namespace pelorin
