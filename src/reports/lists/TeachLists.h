#pragma once

#include "platform/print/Page.h"
#include "reports/framework/ParamsFrames.h"

namespace pelorin {

/// The subjects that each teacher teaches in a term, under the teacher's code and name.
Pages TeachByTeacher(const TeachParams& params, Connection& db);
/// The teachers of each subject in a term, under the subject's code and name.
Pages TeachBySubject(const TeachParams& params, Connection& db);

} // namespace pelorin
