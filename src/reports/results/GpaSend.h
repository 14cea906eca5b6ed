#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <QDate>

namespace pelorin {

/// The year, the last class, the curriculum named in the heading, five or six terms, and the split by major.
const ParamsFrame& ParamsGPASend();

struct GpaSendParams {
    int AcademicYear = 0;
    int ClassID = 0;
    int CurriculumID = 0;
    /// 0 to 3: the core curriculum, the arts institute's, the monks' schools', the Islamic schools'.
    int Course = 0;
    /// Six terms: only the graduates approved on PermitDate, with the way they finished.
    bool SixTerms = false;
    QDate PermitDate;
    QString Flag;
    bool SplitByMajor = true;
};

GpaSendParams ReadGpaSendParams(const ParamChoices& choices);

/// A major's line under the heading: its subject type and branch as the office codes them.
QString MajorLine(bool institute, const Value& majorId, const QString& majorName);

/// The citizen id in its groups of 1, 4, 5, 2 and 1 digits; any other length as it stands.
QString DashedPid(const QString& pid);

/// Each student's GPA over the curriculum and by learning area, for the education office, by major or in one run.
Pages GpaSend(const GpaSendParams& params, Connection& db);

} // namespace pelorin
