#pragma once

#include "platform/base/Error.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class QIODevice;
struct zip;

namespace pelorin {

/// How far the work has gone, 0 to 100. Called on the thread that does the work.
using Progress = std::function<void(int percent)>;

/// The progress of a step that makes up `from` to `to` percent of the work that `whole` follows; none without `whole`.
Progress PartOf(const Progress& whole, int from, int to);

/// Writes the zip archive `path` holding one entry, `name`, with the content of the file `source`, deflated.
/// Whatever the failure, no file is left at `path`. Throws Error.
void WriteZip(const QString& path, const QString& name, const QString& source, const Progress& progress = {});

/// A zip archive opened for reading. Its directory is checked as it opens.
class ZipReader {
public:
    /// Throws Error: not a zip archive, cut short, or unreadable.
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// The entries' names as stored, in the archive's order.
    QStringList Names() const;
    /// The entry's size once extracted, as the archive's directory declares it.
    quint64 DeclaredSize(int index) const;
    /// When the archive says the entry was last written; invalid when it does not say.
    QDateTime Written(int index) const;
    /// Copies the entry into `out`, checking its CRC, and that it is no longer than its declared size: of an entry
    /// that goes on, no more than that size is written before it is refused. Throws Error; a damaged entry's message
    /// names it.
    void Extract(int index, QIODevice& out, const Progress& progress = {}) const;

private:
    QString Path_;
    zip* Archive_ = nullptr;
};

/// Whether extracting an entry of this name could write outside the folder it is extracted into.
bool PointsOutside(const QString& entryName);

} // namespace pelorin
