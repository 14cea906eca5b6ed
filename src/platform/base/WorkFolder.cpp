#include "platform/base/WorkFolder.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

constexpr int NameLetters = 8;

QString Marker(const QString& kind)
{
    return ".pelorin-" + kind + "-";
}

QString RandomLetters()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int index = 0; index < NameLetters; ++index)
        letters += QChar(Letters[QRandomGenerator::system()->bounded(int(sizeof Letters) - 1)]);
    return letters;
}

/// Locks the folder `path` for this process alone, without waiting: the descriptor that holds the lock, or -1 when
/// another holds it or the folder is gone. The lock goes when the descriptor is closed, or the process ends.
int TryLock(const QString& path)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
#else
    // Elsewhere a file that a run holds open cannot be removed, which keeps its folder.
    Q_UNUSED(path);
    return 0;
#endif
}

void Unlock(int descriptor)
{
#ifdef Q_OS_UNIX
    if (descriptor >= 0)
        ::close(descriptor);
#else
    Q_UNUSED(descriptor);
#endif
}

/// Whether `path` still names the folder that `descriptor` holds: a sweep may have taken a new folder away between
/// its making and its locking.
bool StillThere(const QString& path, int descriptor)
{
#ifdef Q_OS_UNIX
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
#else
    Q_UNUSED(descriptor);
    return QFileInfo(path).isDir();
#endif
}

} // namespace

WorkFolder::WorkFolder(const QString& folder, const QString& base, const QString& kind)
{
    const QString stem = QDir(folder).filePath(base + Marker(kind));
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString path = stem + RandomLetters();
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            continue;
        const int lock = TryLock(path);
        if (lock >= 0 && StillThere(path, lock)) {
            Path_ = path;
            Lock_ = lock;
            return;
        }
        Unlock(lock);
    }
    throw Error(QString("ไม่สามารถบันทึกแฟ้มในโฟลเดอร์ %1\nให้ตรวจว่าโฟลเดอร์นี้มีอยู่ และผู้ใช้เครื่องนี้เขียนแฟ้มลงไปได้")
                    .arg(QDir::toNativeSeparators(folder)));
}

WorkFolder::~WorkFolder()
{
    // Removed while still locked, so that no sweep finds it half gone.
    if (!QDir(Path_).removeRecursively())
        qWarning("Pelorin: ไม่สามารถลบโฟลเดอร์ทำงาน %s", qPrintable(QDir::toNativeSeparators(Path_)));
    Unlock(Lock_);
}

void SweepWorkFolders(const QString& folder, const QString& kind)
{
    const QRegularExpression name("^.+" + QRegularExpression::escape(Marker(kind)) +
                                  QString("[a-z0-9]{%1}$").arg(NameLetters));
    const QFileInfoList found =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& each : found) {
        if (!name.match(each.fileName()).hasMatch())
            continue;
        const int lock = TryLock(each.filePath());
        if (lock < 0)
            continue;
        if (!QDir(each.filePath()).removeRecursively())
            qWarning("Pelorin: ไม่สามารถลบโฟลเดอร์ทำงานที่ค้างอยู่ %s", qPrintable(QDir::toNativeSeparators(each.filePath())));
        Unlock(lock);
    }
}

QStringList WorkFoldersOwnedAs(const QString& folder, const QString& like)
{
    QStringList owned;
#ifdef Q_OS_UNIX
    struct stat model {};
    if (::stat(QFile::encodeName(like).constData(), &model) != 0)
        return owned;
    const QRegularExpression name(QString("^.+\\.pelorin-[a-z]+-[a-z0-9]{%1}$").arg(NameLetters));
    for (const QFileInfo& each :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
        struct stat found {};
        if (name.match(each.fileName()).hasMatch() &&
            ::lstat(QFile::encodeName(each.filePath()).constData(), &found) == 0 && found.st_uid == model.st_uid)
            owned << each.filePath();
    }
#else
    Q_UNUSED(folder);
    Q_UNUSED(like);
#endif
    return owned;
}

} // namespace pelorin
