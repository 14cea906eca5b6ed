#pragma once

#include "platform/data/Record.h"

#include <QByteArray>
#include <functional>

namespace pelorin {

/// The replies of the Access reader (platform/access/ReaderProtocol.h), read from its stream of bytes. Whatever the
/// stream holds, each call ends in what it asks for or in an Error: a reader that faulted halfway, or a stream that
/// is no reply at all, cannot mislead the program.
class ReaderReplies {
public:
    /// Fills `data` with up to `size` bytes and returns how many, at least one; throws Error at the stream's end.
    using Source = std::function<qsizetype(char* data, qsizetype size)>;

    /// `file` is the file as the messages show it.
    ReaderReplies(Source source, QString file);

    QStringList TableList();
    qint64 RowCount(const QString& table);
    /// Hands the rows of a scan to `row` until the scan's end.
    void Rows(const QString& table, const std::function<void(const Record&)>& row);
    void Checked();

private:
    /// The next reply's kind; a failure is thrown.
    char Next(char expected, const QString& table);
    void Need(qsizetype size);
    template <typename T>
    T Number();
    /// A value's bytes, within the buffer until the next read.
    QByteArrayView Span();
    QByteArray Bytes();
    QString Text();
    [[noreturn]] void Garbled() const;

    Source Source_;
    QString File_;
    QByteArray Buffer_;
    qsizetype At_ = 0;
};

} // namespace pelorin
