/*
 * Proposes a folder and a PDF name in Qt's print dialog, and keeps the folder of the file printed
 * to under one settings key for next time.
 */
#include "platform/print/FileOutput.h"

#include "platform/base/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace pelorin {
namespace {

const char* const FolderKey = "Reports/Folder";

} // namespace

QString ReportFolder()
{
    return KeptFolder(FolderKey);
}

void KeepReportFolder(const QString& file)
{
    KeepFolder(FolderKey, QFileInfo(file).absolutePath());
}

bool ExecPrintDialog(QPrinter& printer, const QString& title, QWidget* parent)
{
    // "แบบรับ/จ่าย..." would name a folder.
    const QString name = QString(title).replace('/', '-');
    printer.setDocName(name);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("PrintDialog");
    // The edit belongs to Qt's own dialog and is found by its object name; where there is none,
    // the dialog opens with its own proposal.
    if (auto* file = dialog.findChild<QLineEdit*>("filename"))
        file->setText(QDir::toNativeSeparators(QDir(ReportFolder()).filePath(name + ".pdf")));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        KeepReportFolder(printer.outputFileName());
    return true;
}

} // namespace pelorin
