#pragma once

#include <QString>
#include <memory>

namespace pelorin {

class Connection;
class RowCopier;
class TransferProgress;
struct TransferContext;

/// What an import that copies another database's rows into the program's shares, on its transfer's worker thread:
/// the transfer's database and progress, and the copier that writes every row, logging each one refused.
class ImportRun {
public:
    explicit ImportRun(TransferContext& context);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    Connection& Db();
    TransferProgress& Progress();
    RowCopier& Copier() { return *Copier_; }
    void Log(const QString& text);

protected:
    TransferContext& Context_;
    std::unique_ptr<RowCopier> Copier_;
};

} // namespace pelorin
