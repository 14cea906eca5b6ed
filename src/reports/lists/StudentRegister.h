#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

/// A range of student codes, and the register's first or second page.
const ParamsFrame& ParamsStudentRegister();

struct CodeRangeParams {
    QString First;
    QString Last;
};

CodeRangeParams ReadCodeRangeParams(const ParamChoices& choices);

class Connection;

/// The students of the register whose codes lie in the range, in the order of their codes padded with zeros to 13
/// characters. The bounds are padded the same way, so that 1 to 2 means the codes 1 and 2 and not 10 to 19 or
/// 100 to 199, and 998 to 1002 finds 999 and 1000; an empty bound pads to nothing but zeros.
QString PaddedBound(const QString& code);

/// The register's two A3 pages, row n of one page the student of row n of the other: the origin and previous
/// school, and the admission and discharge. A row has three lines, fifteen to a page; one whose values need more at
/// the legible size has as many, on both pages alike, and its page takes fewer rows.
Pages StudentRegisterPage1(const CodeRangeParams& params, Connection& db);
Pages StudentRegisterPage2(const CodeRangeParams& params, Connection& db);

} // namespace pelorin
