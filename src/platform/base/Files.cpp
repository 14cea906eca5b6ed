#include "platform/base/Files.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

namespace pelorin {
namespace {

Error CannotWrite(const QString& path, const QString& reason)
{
    return Error(QString("ไม่สามารถบันทึกแฟ้ม %1\n%2").arg(QDir::toNativeSeparators(path), reason));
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

} // namespace pelorin
