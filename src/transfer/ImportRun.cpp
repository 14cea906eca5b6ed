/*
 * Keeps a reference to the transfer's context, which must outlive the run, and makes one copier on
 * the same database and progress.
 */
#include "transfer/ImportRun.h"

#include "transfer/copier/RowCopier.h"

namespace pelorin {

ImportRun::ImportRun(TransferContext& context)
    : Context_(context), Copier_(std::make_unique<RowCopier>(context.Db, context.Progress, RowCopier::Refusals::Logged))
{
}

// Defined here because deleting the copier through its unique_ptr needs the complete RowCopier,
// which the header only declares.
ImportRun::~ImportRun() = default;

Connection& ImportRun::Db()
{
    return Context_.Db;
}

TransferProgress& ImportRun::Progress()
{
    return Context_.Progress;
}

void ImportRun::Log(const QString& text)
{
    Context_.Progress.Log(text);
}

} // namespace pelorin
