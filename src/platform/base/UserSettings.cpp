#include "platform/base/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelorin {

QString KeptFolder(const QString& key)
{
    const QString kept = UserSettings().value(key).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void KeepFolder(const QString& key, const QString& folder)
{
    UserSettings().setValue(key, QFileInfo(folder).absoluteFilePath());
}

} // namespace pelorin
