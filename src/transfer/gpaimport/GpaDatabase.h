#pragma once

#include "transfer/gpaimport/GpaImport.h"

#include <QString>

namespace pelorin {

class TableSource;
struct TransferContext;

/// The status of a run that could not open the GPA program's database, or found it incomplete.
extern const QString CannotOpenGpaDatabase;

/// Throws Error, saying in the office's words what is missing, when the database lacks a table or a column that the
/// import cannot go without: the tables of students, branches, results, subjects, the school and its authority, the
/// columns that join them and those that decide where a row goes. Checked before anything is written. Columns that
/// only fill a value may be missing: the value is then left as it was.
void CheckGpaDatabase(TableSource& gpa, const QString& shown);

/// The work of an import: opens the Access file, checks it, then runs the three steps. When the file cannot be read
/// or is no complete GPA database, nothing is written: the log says why, the status that it cannot be opened, and the
/// run ends as failed. The file is closed when the run ends, however it ends.
void ImportGpaDatabase(TransferContext& context, const QString& path, const GpaImportState& state);

} // namespace pelorin
