#pragma once

#include "platform/data/DataSet.h"

namespace pelorin {

/// The registrar's name of a table ("การลงทะเบียนและผลการเรียน" for RegTTranscript); the table's own name when
/// it has none. Any letter case.
QString TableCaption(const QString& table);

/// The registrar's words for a row by the values that find it: "ที่อยู่ รหัส 500 สมชาย ใจดี", "รายวิชา SubjectCode
/// ท21101 ปีการศึกษา 2567". Reads the persons and subjects that it names through `db`.
QString RowText(Connection& db, const QString& table, const Record& key);

/// What the database error dialog says of a refused change before the engine's own text, in the office's words:
/// what stood in the way (the records that still refer to a row being deleted, the record that a row refers to and
/// that is not there, the row that already holds a key) and what was kept. Empty when there is nothing to add.
/// Reads what it names through `db` when it is open; what it cannot read, it leaves out.
QString RefusalText(Connection& db, const DataSetError& refused);

} // namespace pelorin
