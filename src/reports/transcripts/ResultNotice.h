#pragma once

#include "platform/print/Page.h"
#include "reports/transcripts/NoticeParams.h"

namespace pelorin {

class Connection;

/// The term result notice: a page per student, on the form's paper, continued on a further page for a student
/// whose subjects do not fit.
Pages ResultNotice(const NoticeParams& params, Connection& db, NoticeForm form);

/// The margins each paper is drawn for.
QMarginsF NoticeMargins(NoticePaper paper);

} // namespace pelorin
