/*
 * Fits each row to its table, hands it to the engine's target and counts the outcome, refused rows
 * included. A refusal by the fitter is logged here and the target never gets that row. Between
 * StartBulk and Flush the target may hold rows back, so an outcome returned then can still change.
 */
#include "transfer/copier/RowCopier.h"

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "transfer/copier/RowTarget.h"

namespace pelorin {

RowCopier::RowCopier(Connection& db, TransferProgress& progress, Refusals refusals)
    : Db_(db), Progress_(progress), Target_(RowTarget::For(db, progress)), Fitter_(db, progress, refusals)
{
}

RowCopier::~RowCopier() = default;

RowCopier::Written RowCopier::Write(const Row& row)
{
    Written written = WriteRow(row);
    Progress_.Counted(written.Result, row.Table);
    return written;
}

RowCopier::Written RowCopier::WriteRow(const Row& row)
{
    const TableShape& shape = Db_.Shape(row.Table);
    QString keyRefusal;
    const NamedValues& values = Fitter_.Acceptable(
        row.Table, shape, row.Key, row.Stamp.empty() ? row.Columns : row.Columns + row.Stamp, keyRefusal);
    if (!keyRefusal.isEmpty()) {
        Progress_.Log(keyRefusal);
        if (!row.NotStored.isEmpty())
            Progress_.Log(row.NotStored.Text());
        // A default Written is Refused with a blank key, so Write still counts this row.
        return {};
    }
    // A row is found by its key as its columns store it: a blank text where a number goes is stored as none.
    return Target_->Write(row, shape, values, Fitter_.StoredKey(row.Key, values));
}

RowCopier::Written RowCopier::Add(const QString& table, const NamedValues& columns, const NotStoredLine& notStored)
{
    const TableShape& shape = Db_.Shape(table);
    QString keyRefusal;
    // With no key given, a primary key column among the columns is dropped, and fitting refuses
    // the row only for a code or id too long.
    const NamedValues& values = Fitter_.Acceptable(table, shape, {}, columns, keyRefusal);
    Written written;
    // Waiting rows go first, even when this one is refused, so that their lines come before its
    // own.
    Target_->Settle();
    if (!keyRefusal.isEmpty()) {
        Progress_.Log(keyRefusal);
        if (!notStored.isEmpty())
            Progress_.Log(notStored.Text());
    } else {
        written = Target_->Add(table, shape, values, notStored);
    }
    Progress_.Counted(written.Result, table);
    return written;
}

void RowCopier::StartBulk(Outcomes outcomes)
{
    Target_->StartBulk(outcomes);
}

void RowCopier::Flush()
{
    Target_->Flush();
}

} // namespace pelorin
