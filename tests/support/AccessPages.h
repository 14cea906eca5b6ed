#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pelorin {

/// The pages of an Access file of the kinds that schools keep (Access 2000 and later: .mdb, .accdb), found by their
/// headers, so that a test can damage a file as a failing disk or a cut copy does.
namespace AccessPages {

constexpr int Size = 4096;

/// The data pages of the table whose definition names `column`: a definition page holds the names in UTF-16.
QList<int> DataPagesOf(const QByteArray& file, const QString& column);

/// Where each row of a data page starts within the page, as the page's own table of rows says.
QList<int> RowStarts(const QByteArray& file, int page);

/// Where, within the file, each part of a long value (a memo or picture stored on pages of their own) keeps its
/// pointer to the next part: the rows of the file's long-value pages, in the order of the pages.
QList<qsizetype> LongValueLinks(const QByteArray& file);

/// Turns the first chain of a long value's parts that runs over three parts or more back on itself: its last part
/// points to its second, as a page written over by another file's does.
void LoopFirstLongChain(QByteArray& file);

} // namespace AccessPages
} // namespace pelorin
