/*
 * Asks for a folder, starting at the one KeptFolder gives for the key. A cancelled dialog returns
 * a null string and leaves the kept folder as it was.
 */
#include "platform/widgets/FolderDialog.h"

#include "platform/base/UserSettings.h"

#include <QFileDialog>
#include <QFileInfo>

namespace pelorin {

QString AskFolder(QWidget* parent, const QString& title, const QString& key)
{
    QFileDialog dialog(parent, title, KeptFolder(key));
    dialog.setObjectName(FolderDialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Made absolute first, so the kept path does not depend on the working directory.
    const QString folder = QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
    KeepFolder(key, folder);
    return folder;
}

} // namespace pelorin
