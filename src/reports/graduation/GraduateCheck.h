#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

class Connection;

struct CurriculumPermitParams {
    int CurriculumID = 0;
    QDate PermitDate;
};

/// A curriculum and a graduation approval date.
const ParamsFrame& ParamsCurriculumPermitDate();
CurriculumPermitParams ReadCurriculumPermitParams(const ParamChoices& choices);

/// The gaps in the records of a curriculum's graduates approved on the date that would leave blanks on their list,
/// one numbered line for each, in the order of the codes.
Pages GraduateCheck(const CurriculumPermitParams& params, Connection& db);

} // namespace pelorin
