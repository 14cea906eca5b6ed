#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace pelorin::gpa {

/// A field of a comma-separated line of the GPA program's files: quoted or bare by its place, never escaped.
struct Field {
    QString Text;
    bool Quoted = true;
};
inline Field Bare(QString text)
{
    return {std::move(text), false};
}
/// `count` empty bare fields.
struct Empty {
    int Count = 1;
};

/// The fields joined by commas, each quoted or bare; a value is written as it stands.
class Line {
public:
    Line& operator<<(const Field& field);
    Line& operator<<(const QString& quoted) { return *this << Field{quoted}; }
    Line& operator<<(const char* quoted) { return *this << Field{QString::fromUtf8(quoted)}; }
    Line& operator<<(Empty empty);
    const QString& Text() const { return Text_; }

private:
    QString Text_;
    bool First_ = true;
};

/// Writes the lines to `path` in Windows-874, each ended by CR LF, without a signature: beside the file first, then
/// moved in, so that a failure leaves an older file as it was. Throws Error in Thai.
void SaveLines(const QString& path, const QStringList& lines);
/// The same for lines already in the code page, each with its CR LF.
void SaveBytes(const QString& path, const QByteArray& bytes);

/// The text without its first ".".
QString RemovePoint(const QString& text);
/// Cut to `width` characters, or filled with blanks on the right up to it. A Thai vowel or tone sign is a character,
/// as it is one byte of the code page.
QString FixWidth(const QString& text, int width);

/// The GPA program's table files, the same on every run.
QStringList Grade57Lines();
QStringList SubBranch57Lines();
QStringList Type57Lines();

} // namespace pelorin::gpa
