#pragma once

#include "platform/data/TableSource.h"

#include <memory>

namespace pelorin {

/// An MS Access database (.mdb, .accdb, .mde), read through libmdb. Numbers, dates and pictures come from the stored
/// bytes rather than from the library's text, so they are exact; NULL stays apart from the empty text. A date keeps
/// its day and drops its time. Scans do not nest: read the small tables whole first.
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
    std::unique_ptr<Handle> Handle_;
    QStringList Tables_;
};

} // namespace pelorin
