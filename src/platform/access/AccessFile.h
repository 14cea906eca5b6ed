#pragma once

#include "platform/data/TableSource.h"

#include <memory>
#include <vector>

namespace pelorin {

/// An MS Access database (.mdb, .accdb, .mde), read through libmdb in a program of its own, the Access reader,
/// built beside this one: a damaged file that makes the library fault ends the reader, and the read ends in an
/// Error that says the file is damaged. Numbers, dates and pictures come from the stored bytes rather than from the
/// library's text, so they are exact; NULL stays apart from the empty text. A date keeps its day and drops its time.
/// A scan reads every row the table says it holds, or fails. A scan may read other tables while it runs.
class AccessFile final : public TableSource {
public:
    /// Throws Error when the file cannot be read as an Access database.
    explicit AccessFile(const QString& path);
    ~AccessFile() override;

    QStringList Tables() override;
    qint64 Count(const QString& table) override;
    void Scan(const QString& table, const std::function<void(const Record&)>& row) override;

    /// Reads every table through once, as a scan would, without handing out its rows: throws Error, naming the
    /// table, where the file is damaged. What reads a file whole calls it before it writes anything.
    void CheckEveryTable();

    /// The Access reader that this program starts. Throws Error when it is missing.
    static QString ReaderProgram();

private:
    class Reader;
    /// The reader of a request at the present depth of scans, started when first needed.
    Reader& Current();

    QString Path_;
    /// A reader for each depth of scans within scans: each reads one table at a time.
    std::vector<std::unique_ptr<Reader>> Readers_;
    int Depth_ = 0;
    QStringList Tables_;
};

} // namespace pelorin
