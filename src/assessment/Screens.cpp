/*
 * Lets callers create the score screen knowing only Frame.
 */
#include "assessment/Screens.h"

#include "assessment/AssessmentFrame.h"

namespace pelorin {

Frame* NewAssessmentFrame(Shell& shell, QWidget* owner)
{
    return new AssessmentFrame(shell, owner);
}

} // namespace pelorin
