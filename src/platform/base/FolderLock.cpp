#include "platform/base/FolderLock.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <optional>
#include <thread>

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
    /// The machine's own id and its boot's, which the library writes after the holder's name; empty in a file of an
    /// older version of it.
    QByteArray MachineId;
    QByteArray BootId;
};

/// The most that a hold's file holds: the process, the program, the machine's name and its two ids, a line each.
constexpr qint64 MostOfAHold = 4096;

/// Why the file at `path` is no hold that the library could have written, in Thai; empty when it may be one, or
/// when there is none. Only a plain file of its size is read: a pipe put in its place would stop every reader until
/// something writes into it, and a file of megabytes would be read whole at each try.
QString NotAHold(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isSymLink() || !file.isFile())
        return QString("แฟ้ม %1 ไม่ใช่แฟ้มธรรมดา (เป็นลิงก์ ท่อ หรือโฟลเดอร์) จึงไม่ใช่แฟ้มที่โปรแกรมใช้กันโปรแกรมชุดอื่น "
                       "โปรแกรมจึงไม่เปิดอ่าน และยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูลในโฟลเดอร์นี้ ให้ผู้ดูแลเครื่องลบ %1 แล้วลองอีกครั้ง")
            .arg(shown);
    if (file.size() > MostOfAHold)
        return QString("แฟ้ม %1 มีขนาด %2 ไบต์ ใหญ่เกินกว่าแฟ้มที่โปรแกรมใช้กันโปรแกรมชุดอื่น (ไม่เกิน %3 ไบต์) "
                       "จึงไม่ใช่แฟ้มที่โปรแกรมทำไว้ และยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูลในโฟลเดอร์นี้ ให้ผู้ดูแลเครื่องลบ %1 แล้วลองอีกครั้ง")
            .arg(shown)
            .arg(file.size())
            .arg(MostOfAHold);
    return {};
}

/// NotAHold of the hold at `path` and of the file beside it by which the library takes over an ended holder's: the
/// library opens either as it stands.
QString NoHolds(const QString& path)
{
    const QString problem = NotAHold(path);
    return problem.isEmpty() ? NotAHold(path + ".rmlock") : problem;
}

/// The hold's lines as the library writes them, from a plain file of a hold's size only.
std::optional<LockInfo> Read(const QString& path)
{
    // Opened before it is judged, so that a pipe swapped in after a look at the name holds nothing either.
    const PlainFileRead read = ReadPlainFile(path, MostOfAHold + 1);
    if (read.Found != PlainFileFound::Read || read.Content.size() > MostOfAHold)
        return std::nullopt;
    const QList<QByteArray> lines = read.Content.split('\n');
    LockInfo info;
    info.Pid = lines[0].toLongLong();
    if (info.Pid <= 0)
        return std::nullopt;
    info.Program = QString::fromUtf8(lines.value(1));
    info.Host = QString::fromUtf8(lines.value(2));
    info.MachineId = lines.value(3);
    info.BootId = lines.value(4);
    return info;
}

/// Whether the holder runs on this machine, by the library's own rule: by the machine's id where the file has one
/// (two office machines may share a name), else by its name, as a file of an older version says it.
bool OfThisMachine(const LockInfo& info)
{
    const QByteArray id = QSysInfo::machineUniqueId();
    if (!info.MachineId.isEmpty() && !id.isEmpty())
        return info.MachineId == id;
    return info.Host.isEmpty() || info.Host == QSysInfo::machineHostName();
}

/// Whether the hold was written by a process of an earlier boot of this machine. Such a process has ended, whoever
/// has its number now.
bool OfAnEarlierBoot(const LockInfo& info)
{
    const QByteArray boot = QSysInfo::bootUniqueId();
    return !info.MachineId.isEmpty() && !info.BootId.isEmpty() && !boot.isEmpty() &&
           info.MachineId == QSysInfo::machineUniqueId() && info.BootId != boot;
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
    // The library reads the hold at each try, and its file of removal beside it when it takes over an ended
    // holder's, opening either as it stands: each is judged before every try, so that a pipe put in its place during a
    // wait stops the wait at once rather than the library's next read.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (auto pause = std::chrono::milliseconds(20);; pause = std::min(pause * 2, std::chrono::milliseconds(200))) {
        if (const QString problem = NoHolds(Path_); !problem.isEmpty())
            throw Error(problem);
        // One try of the library: it takes over the file of a holder of this machine that has ended as it goes.
        if (Lock_->tryLock(0))
            return true;
        if (Lock_->error() != QLockFile::LockFailedError)
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            return false;
        std::this_thread::sleep_for(std::min(pause, left));
    }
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
    const std::optional<LockInfo> info = Read(Path_);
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
    const std::optional<LockInfo> info = Read(Path_);
    return info && OfThisMachine(*info);
}

bool FolderLock::HolderEnded() const
{
    const std::optional<LockInfo> info = Read(Path_);
    if (!info || !OfThisMachine(*info))
        return false;
    // After a power cut its number may be any process's, even a copy of the program.
    if (OfAnEarlierBoot(*info))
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
    if (Lock_->isLocked() || !QFileInfo::exists(Path_) || !HolderEnded() || !CanTakeOver() || !NoHolds(Path_).isEmpty())
        return false;
    // Taken over as the library does it, so that two copies that find it at once do not both remove it, and let go.
    if (!Lock_->tryLock(0))
        return false;
    Lock_->unlock();
    return true;
}

} // namespace pelorin
