#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The ledgers that go with the issue of the graduation documents: who was handed a record book, a certificate or a
/// certificate of study results, and the sheets on which they sign for it.
enum class LedgerForm {
    /// The record books (PP1) handed out, and the sheet of those received.
    TranscriptIssue,
    TranscriptReceipt,
    /// The report of the certificates (PP2) issued, with its counts and signatures, and the graduates' receipt.
    CertificateIssue,
    CertificateReceipt,
    /// The receipt of the certificates of study results (PP7) of a class level or a room.
    StudyReceipt,
};

struct LedgerParams {
    int AcademicYear = 0;
    int ClassID = 0;
    bool ByRoom = false;
    int RoomID = 0;
    /// The graduation approval date of the listed students; the receipt of study certificates takes no date.
    QDate PermitDate;
    /// The date the record books were handed out.
    QDate IssueDate;
};

/// The issue or receipt option, a year, a class level or one of its rooms, and the dates (2405, 2406).
const ParamsFrame& ParamsReceiveExpense();
/// A year, a class level or one of its rooms (2410).
const ParamsFrame& ParamsPP7Receive();
LedgerParams ReadLedgerParams(const ParamChoices& choices);

/// The students of the class level (or room) placed in the year: for the record books and certificates those whose
/// graduation was approved on the date, for the study certificates those of the class's curriculum. A ledger
/// without a row still prints its heading on one page.
Pages Ledger(const LedgerParams& params, Connection& db, LedgerForm form);

} // namespace pelorin
