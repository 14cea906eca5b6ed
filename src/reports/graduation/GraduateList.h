#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

class Connection;

struct GraduateListParams {
    QDate PermitDate;
    int CurriculumID = 0;
    QString Year;
    int TermID = 0;
    int DesignID = 0;
};

const ParamsFrame& ParamsPP3();
GraduateListParams ReadGraduateListParams(const ParamChoices& choices);

/// The list of a curriculum's graduates approved on one date, printed onto the two-sided A3 stock at the saved
/// design's places: odd pages are fronts with the whole heading and foot, even pages backs.
Pages GraduateListA3(const GraduateListParams& params, Connection& db);

} // namespace pelorin
