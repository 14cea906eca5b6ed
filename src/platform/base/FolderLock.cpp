#include "platform/base/FolderLock.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

struct LockInfo {
    qint64 Pid = 0;
    QString Host;
    QString Program;
};

std::optional<LockInfo> Read(const QLockFile& lock)
{
    LockInfo info;
    if (!lock.getLockInfo(&info.Pid, &info.Host, &info.Program))
        return std::nullopt;
    return info;
}

/// Whether the file was written by a process of an earlier boot of this machine: the library writes the machine's own
/// id and its boot's after the holder's name. Such a process has ended, whoever has its number now.
bool OfAnEarlierBoot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (lines.size() < 5 || lines[3].isEmpty() || lines[4].isEmpty() || boot.isEmpty())
        return false;
    return lines[3] == QSysInfo::machineUniqueId() && lines[4] != boot;
}

/// When the holder took the folder, as a registrar reads a time: today's by the clock alone.
QString Since(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDateTime local = when.toLocalTime();
    const QString time = local.toString("HH:mm");
    // The time and its "น." stay on one line.
    if (local.date() == QDate::currentDate())
        return QString("ที่เริ่มงานนี้เมื่อ %1\u00a0น.").arg(time);
    return QString("ที่เริ่มงานนี้เมื่อวันที่ %1/%2/%3 เวลา %4\u00a0น.")
        .arg(local.date().day())
        .arg(local.date().month())
        .arg(local.date().year() + 543)
        .arg(time);
}

#ifdef Q_OS_UNIX
QString LoginOf(uid_t uid)
{
    if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString("หมายเลข %1").arg(uid);
}
#endif

} // namespace

FolderLock::FolderLock(const QString& folder)
    : Path_(QDir(folder).absoluteFilePath(FileName)), Lock_(std::make_unique<QLockFile>(Path_))
{
    // Its age says nothing: an upgrade of a large school holds it for minutes.
    Lock_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

bool FolderLock::TryLock(std::chrono::milliseconds wait)
{
    // The library's own wait: it takes over the file of a holder of this machine that has ended as it goes.
    if (Lock_->tryLock(wait))
        return true;
    if (Lock_->error() == QLockFile::LockFailedError)
        return false;
    throw Error(QString("สร้างแฟ้ม %1 ในโฟลเดอร์ %2 ไม่ได้ จึงกันโปรแกรมชุดอื่นไม่ให้เปลี่ยนแฟ้มฐานข้อมูลในโฟลเดอร์นี้พร้อมกันไม่ได้ "
                        "ตรวจว่าเขียนลงโฟลเดอร์นี้ได้ แล้วลองอีกครั้ง")
                    .arg(FileName, QDir::toNativeSeparators(QFileInfo(Path_).absolutePath())));
}

bool FolderLock::IsLocked() const
{
    return Lock_->isLocked();
}

QString FolderLock::Holder() const
{
    const std::optional<LockInfo> info = Read(*Lock_);
    if (!info)
        return {};
    QString said = QString("เครื่อง %1").arg(info->Host.isEmpty() ? QString("ที่ไม่ทราบชื่อ") : info->Host);
    const QString program = info->Program.isEmpty() ? QString("ที่ไม่ทราบชื่อ") : info->Program;
    const QString since = Since(QFileInfo(Path_).lastModified());
    said += QString(" (โปรแกรม %1%2)").arg(program, since.isEmpty() ? QString() : " " + since);
    return said;
}

bool FolderLock::HeldHere() const
{
    const std::optional<LockInfo> info = Read(*Lock_);
    return info && (info->Host.isEmpty() || info->Host == QSysInfo::machineHostName());
}

bool FolderLock::HolderEnded() const
{
    const std::optional<LockInfo> info = Read(*Lock_);
    if (!info || info->Pid <= 0 || !(info->Host.isEmpty() || info->Host == QSysInfo::machineHostName()))
        return false;
    // After a power cut its number may be any process's, even a copy of the program.
    if (OfAnEarlierBoot(Path_))
        return true;
#ifdef Q_OS_UNIX
    // A process of another login answers that it may not be signalled: it lives.
    if (::kill(pid_t(info->Pid), 0) == -1 && errno == ESRCH)
        return true;
    // Its number taken since by another program (after a power cut, say).
    const QString running = QFileInfo(QString("/proc/%1/exe").arg(info->Pid)).symLinkTarget();
    return !running.isEmpty() && !info->Program.isEmpty() &&
           QFileInfo(running).fileName() != QFileInfo(info->Program).fileName();
#else
    return false;
#endif
}

bool FolderLock::CanTakeOver() const
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(Path_);
    if (::access(path.constData(), W_OK) != 0)
        return false;
    // A folder that keeps each login's files its own (the sticky bit) lets only the owner remove one.
    struct stat folder {};
    struct stat file {};
    if (::stat(QFile::encodeName(QFileInfo(Path_).absolutePath()).constData(), &folder) != 0 ||
        ::stat(path.constData(), &file) != 0)
        return true;
    const uid_t me = ::geteuid();
    return !(folder.st_mode & S_ISVTX) || me == 0 || file.st_uid == me || folder.st_uid == me;
#else
    return true;
#endif
}

QString FolderLock::Owner() const
{
    return OwnerOf(Path_);
}

QString FolderLock::OwnerOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    return LoginOf(file.st_uid);
#else
    Q_UNUSED(path);
    return {};
#endif
}

QString FolderLock::ThisLogin()
{
#ifdef Q_OS_UNIX
    return LoginOf(::geteuid());
#else
    return {};
#endif
}

bool FolderLock::RemoveEnded()
{
    if (Lock_->isLocked() || !QFileInfo::exists(Path_) || !HolderEnded() || !CanTakeOver())
        return false;
    // Taken over as the library does it, so that two copies that find it at once do not both remove it, and let go.
    if (!Lock_->tryLock(0))
        return false;
    Lock_->unlock();
    return true;
}

} // namespace pelorin
