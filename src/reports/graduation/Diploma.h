#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

class Connection;

/// The certificate's two stocks: the new form, with the affiliation and the director's block, and the old one.
enum class DiplomaForm { New, Old };

struct DiplomaParams {
    QDate PermitDate;
    int CurriculumID = 0;
    int LayoutID = 0;
    bool ThaiDigits = true;
};

const ParamsFrame& ParamsPP2();
DiplomaParams ReadDiplomaParams(const ParamChoices& choices);

/// One A5 landscape certificate for each graduate of the curriculum approved on the date, in the order of their
/// codes, numbered from 1, printed onto the school's stock at the layout's places. No graduate is an Error that says
/// so.
Pages Diploma(const DiplomaParams& params, Connection& db, DiplomaForm form);

} // namespace pelorin
