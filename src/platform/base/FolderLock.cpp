#include "platform/base/FolderLock.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace pelorin {

FolderLock::FolderLock(const QString& folder)
    : Path_(QDir(folder).absoluteFilePath(FileName)), Lock_(std::make_unique<QLockFile>(Path_))
{
    // Its age says nothing: an upgrade of a large school holds it for minutes.
    Lock_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

bool FolderLock::TryLock()
{
    if (Lock_->tryLock(0))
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
    qint64 pid = 0;
    QString host;
    QString program;
    if (!Lock_->getLockInfo(&pid, &host, &program))
        return {};
    QString said = QString("เครื่อง %1").arg(host.isEmpty() ? QString("ที่ไม่ทราบชื่อ") : host);
    if (pid > 0)
        said += QString(" (โปรแกรม %1 โปรเซสที่ %2)").arg(program.isEmpty() ? QString("ที่ไม่ทราบชื่อ") : program).arg(pid);
    return said;
}

bool FolderLock::HeldHere() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    return Lock_->getLockInfo(&pid, &host, &program) && (host.isEmpty() || host == QSysInfo::machineHostName());
}

} // namespace pelorin
