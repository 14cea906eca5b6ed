#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace pelorin {

/// Where a report printed or exported to a file is proposed: the folder of the last one, else the user's documents
/// folder, else the home folder.
QString ReportFolder();
/// Keeps the folder of `file` for the next print or export to a file.
void KeepReportFolder(const QString& file);

/// The print dialog for `printer` (object name PrintDialog), its document named `title`. Printing to a file proposes
/// `title`.pdf in ReportFolder() where Qt would propose print.pdf in the home folder; the folder of a file printed
/// to is kept. Returns whether the dialog was accepted.
bool ExecPrintDialog(QPrinter& printer, const QString& title, QWidget* parent);

} // namespace pelorin
