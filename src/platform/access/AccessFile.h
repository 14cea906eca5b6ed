#pragma once

#include "platform/data/TableSource.h"

#include <memory>
#include <vector>

namespace pelorin {

/// An MS Access database (.mdb, .accdb, .mde), read through libmdb. Numbers, dates and pictures come from the stored
/// bytes rather than from the library's text, so they are exact; NULL stays apart from the empty text. A date keeps
/// its day and drops its time. A scan may read other tables while it runs.
class AccessFile final : public TableSource {
public:
    /// Throws Error when the file cannot be read as an Access database.
    explicit AccessFile(const QString& path);
    ~AccessFile() override;

    QStringList Tables() override;
    qint64 Count(const QString& table) override;
    void Scan(const QString& table, const std::function<void(const Record&)>& row) override;

private:
    struct Handle;
    static std::unique_ptr<Handle> Open(const QString& path);
    /// The handle of a read at the present depth of scans.
    Handle& Current();

    QString Path_;
    std::unique_ptr<Handle> Handle_;
    /// A handle for each scan within a scan, opened when first needed.
    std::vector<std::unique_ptr<Handle>> Nested_;
    int Depth_ = 0;
    QStringList Tables_;
};

} // namespace pelorin
