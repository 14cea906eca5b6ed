#include "core/IniFile.h"

#include "platform/base/Files.h"
#include "platform/base/Windows874.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pelorin {
namespace {

/// The section that a "[Name]" line opens, or nothing for another line.
std::optional<QString> SectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

/// A settings file of the program holds some lines; a larger one is some other file.
constexpr qint64 MostIniBytes = 1 << 20;

bool IsComment(const QString& line)
{
    return line.trimmed().startsWith(';');
}

} // namespace

IniFile IniFile::Load(const QString& path)
{
    IniFile file;
    // Only a file that is not there at all is no settings: a link to nothing (a share not mounted), a pipe or a
    // device in its place is said, and the start makes nothing of its own meanwhile.
    if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return file;
    const QByteArray bytes = ReadFile(path, MostIniBytes);
    // Files written on Windows are in its Thai code page; ours are UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = FromWindows874(bytes);
        file.ThaiCodePage_ = true;
    }
    file.ByteOrderMark_ = bytes.startsWith("\xEF\xBB\xBF");
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    file.CrLf_ = text.contains("\r\n");
    text.replace("\r\n", "\n");
    file.EndsLastLine_ = text.isEmpty() || text.endsWith('\n');
    file.Lines_ = text.split('\n');
    if (!file.Lines_.isEmpty() && file.Lines_.last().isEmpty())
        file.Lines_.removeLast();
    return file;
}

int IniFile::Find(const QString& section, const QString& key, int* end) const
{
    bool inside = false;
    if (end)
        *end = -1;
    for (int index = 0; index < Lines_.size(); ++index) {
        const QString& line = Lines_[index];
        if (const auto name = SectionOf(line)) {
            inside = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inside && end)
                *end = index + 1;
            continue;
        }
        if (!inside || IsComment(line))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return index;
        if (end && !line.trimmed().isEmpty())
            *end = index + 1;
    }
    return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    const int index = Find(section, key);
    if (index < 0)
        return std::nullopt;
    const QString& line = Lines_[index];
    return line.mid(line.indexOf('=') + 1).trimmed();
}

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const
{
    return Value(section, key).value_or(fallback);
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    int end = -1;
    const int index = Find(section, key, &end);
    const QString line = key + "=" + value;
    if (index >= 0) {
        Lines_[index] = line;
    } else if (end >= 0) {
        Lines_.insert(end, line);
    } else {
        if (!Lines_.isEmpty() && !Lines_.last().trimmed().isEmpty())
            Lines_ << QString();
        Lines_ << "[" + section + "]" << line;
    }
}

QString IniFile::Save(const QString& path) const
{
    const QString end = CrLf_ ? "\r\n" : "\n";
    const QString text = Lines_.join(end) + (EndsLastLine_ ? end : QString());
    if (ThaiCodePage_) {
        const QByteArray thai = ToWindows874(text);
        if (FromWindows874(thai) == text)
            return WriteFile(path, thai);
    }
    return WriteFile(path, (ByteOrderMark_ ? QString(QChar(0xFEFF)) : QString()).append(text).toUtf8());
}

} // namespace pelorin
