#include "platform/base/Files.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace pelorin {
namespace {

Error CannotWrite(const QString& path, const QString& reason)
{
    return Error(QString("ไม่สามารถบันทึกแฟ้ม %1\n%2").arg(QDir::toNativeSeparators(path), reason));
}

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

/// Writes out what `file` holds in buffers, and what the system holds of it, to the disk itself.
bool SyncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error(QString("ไม่สามารถอ่านแฟ้ม %1\n%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return content;
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw CannotWrite(path, file.errorString());
}

QString SafeFileName(QString name)
{
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = '-';
    const auto trimmable = [](QChar c) { return c == '.' || c.isSpace(); };
    qsizetype first = 0;
    while (first < name.size() && trimmable(name[first]))
        ++first;
    qsizetype last = name.size();
    while (last > first && trimmable(name[last - 1]))
        --last;
    name = name.mid(first, last - first);
    return name.isEmpty() ? QString("-") : name;
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    const QString current = QFileInfo(path).suffix();
    if (current.compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return (current.isEmpty() ? path : path.left(path.size() - current.size() - 1)) + "." + suffix;
}

void MoveIntoPlace(const QString& from, const QString& to)
{
    // QFile::rename refuses to replace a file.
    std::error_code error;
    std::filesystem::rename(QFile(from).filesystemFileName(), QFile(to).filesystemFileName(), error);
    if (error)
        throw CannotWrite(to, QString::fromStdString(error.message()));
}

void CreateOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        throw CannotWrite(path, file.errorString());
}

void CopyToNewFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw Error(QString("ไม่สามารถอ่านแฟ้ม %1\n%2").arg(QDir::toNativeSeparators(from), source.errorString()));
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, source.permissions()))
        throw CannotWrite(to, target.errorString());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read <= 0 || target.write(buffer.constData(), read) != read)
            break;
    }
    if (source.error() != QFile::NoError || target.error() != QFile::NoError || !SyncToDisk(target)) {
        const QString reason = source.error() != QFile::NoError ? source.errorString() : target.errorString();
        target.remove();
        throw CannotWrite(to, reason);
    }
}

} // namespace pelorin
