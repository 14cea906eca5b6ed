#pragma once

#include "platform/base/Files.h"
#include "platform/data/Value.h"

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
    /// Room for the longest line of the grade file, which has one for every result.
    Line() { Text_.reserve(256); }
    Line& operator<<(const Field& field);
    Line& operator<<(const QString& quoted);
    Line& operator<<(const char* quoted) { return *this << QString::fromUtf8(quoted); }
    /// A stored value, quoted, as its text reads.
    Line& operator<<(const Value& quoted);
    Line& operator<<(Empty empty);
    /// Text after the last field, as it stands.
    void Append(QStringView text) { Text_ += text; }
    const QString& Text() const { return Text_; }

private:
    void Separate();

    QString Text_;
    bool First_ = true;
};

/// Writes the lines to `path` in Windows-874, each ended by CR LF, without a signature: beside the file first, then
/// moved in, so that a failure leaves an older file as it was. Throws Error in Thai.
void SaveLines(const QString& path, const QStringList& lines);
/// The same for lines already in the code page, each with its CR LF.
void SaveBytes(const QString& path, const QByteArray& bytes);

/// A text file of the GPA program written as its lines come, in Windows-874 with CR LF: the grade file of a whole
/// school runs to hundreds of megabytes, which are never held at once. The lines are put into the code page a block
/// at a time, as they are written out: the same bytes as line by line, for a fraction of the calls. It is written
/// beside `path`, in blocks, and
/// takes the place of an older file only at Commit, so that a failure on the way, or a file never committed, leaves
/// the older one as it was and nothing beside it. Every write is checked. Throws Error in Thai.
class LineFile {
public:
    explicit LineFile(const QString& path);

    /// The file is begun at its first block, so that a run that finds nothing touches nothing.
    void Add(const QString& line);
    /// Writes out the rest and puts the file in place; a file of no lines is empty.
    void Commit();
    int Count() const { return Count_; }

    /// The characters kept before they are written, a byte each in the code page.
    static constexpr qsizetype Block = 1 << 20;

private:
    void WriteBlock();
    /// Throws the Thai message of a part that was not written.
    void Check(const QString& reason) const;

    WholeFile File_;
    QString Block_;
    int Count_ = 0;
};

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
