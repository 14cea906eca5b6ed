/*
 * Turns a parameter form's choices into a transcript selection, one field per control; ByPerson
 * and HighestCurriculum are the negation of their controls, so with neither box on the selection
 * is by person and highest curriculum.
 */
#include "reports/transcripts/TranscriptSelection.h"

namespace pelorin {

TranscriptSelection ReadTranscriptSelection(const ParamChoices& c)
{
    TranscriptSelection p;
    p.ByPerson = !c.On("EditPrintRoom");
    p.PersonID = c.Int("EditPerson");
    p.HighestCurriculum = !c.On("EditCurriculumAll");
    p.CurriculumID = c.Int("EditCurriculumID");
    p.AcademicYear = c.Int("EditAcademicYear");
    p.ClassID = c.Int("EditClass");
    p.ClassCurriculumID = c.Int("EditClass.CurriculumID");
    p.RoomID = c.Int("EditRoom");
    p.UpTo = c.On("EditYearEnd");
    p.Year = c.Int("EditYear");
    p.TermID = c.Int("EditTermID");
    return p;
}

} // namespace pelorin
