#include "platform/base/UserSettings.h"

#include "platform/base/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>
#include <utility>

namespace pelorin {

QString UserSettingsFile()
{
    // It holds some lines; the library would read a larger file whole, and its lock to its first line's end.
    constexpr qint64 MostBytes = 1 << 20;
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Pelorin/Pelorin.ini";
    // The library reads the lock of another copy where it cannot make its own, following a link: whatever is there
    // that is no plain file, a link too, is in the way.
    QString entry = file + ".lock";
    QString what = NoPlainEntry(entry);
    if (!what.isEmpty()) {
        what = QString("มี%1 ซึ่งไม่ใช่แฟ้มธรรมดา").arg(what);
    } else if (QFileInfo(entry).size() > MostBytes) {
        what = "มีแฟ้มที่ใหญ่เกิน 1 MB";
    } else {
        entry = file;
        const PlainFileRead read = ReadPlainFile(file, MostBytes + 1, true);
        if (read.Found == PlainFileFound::NotPlain)
            what = QString("มี%1 ซึ่งไม่ใช่แฟ้มธรรมดา").arg(read.What);
        else if (read.Content.size() > MostBytes)
            what = "มีแฟ้มที่ใหญ่เกิน 1 MB";
    }
    if (what.isEmpty())
        return file;
    const QString message = QString("ในที่ของแฟ้ม %1 ซึ่งเก็บค่าที่โปรแกรมจำไว้ให้ผู้ใช้นี้ (โฟลเดอร์ที่ใช้ล่าสุด เมนูที่เปิดไว้) %2 "
                                    "โปรแกรมจึงไม่ใช้แฟ้มนั้น ไม่จำค่าเหล่านั้นในครั้งนี้ และไม่ได้สร้างสิ่งใดแทน "
                                    "ให้ย้าย %1 ออกไป แล้วเปิดโปรแกรมอีกครั้ง")
                                .arg(QDir::toNativeSeparators(entry), what);
    // Said once, however many times the settings are read meanwhile.
    static std::mutex lock;
    static QString said;
    const std::lock_guard guard(lock);
    if (std::exchange(said, message) != message)
        qWarning("Pelorin: %s", qPrintable(message));
    return {};
}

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
