#include "reports/framework/TranscriptSelection.h"

#include "reports/framework/ParamControls.h"

namespace pelorin {

std::vector<Control> SelectionControls()
{
    return {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
            Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
            Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
            Param::Radio("PanelPerson", "EditCurrentClass", "หลักสูตรสูงสุด", true),
            Param::Radio("PanelPerson", "EditCurriculumAll", "ในหลักสูตร"),
            Param::List("PanelPerson", "EditCurriculumID", "", Lists::Curriculum),
            Param::Year("PanelClassRoom", "EditAcademicYear", "ปีการศึกษา"),
            Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
            Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)};
}

std::vector<Control> RangeControls()
{
    return {Param::Radio("PanelReport", "EditYearAll", "ทุกปีการศึกษา", true),
            Param::Radio("PanelReport", "EditYearEnd", "ถึงปี"), Param::Year("PanelReport", "EditYear", ""),
            Param::List("PanelReport", "EditTermID", "ภาคเรียน", Lists::Term)};
}

std::vector<Control> Join(std::initializer_list<std::vector<Control>> parts)
{
    std::vector<Control> joined;
    for (const std::vector<Control>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::vector<Enabling> SelectionEnablings()
{
    return {
        {{"EditAcademicYear", "EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
        {{"EditPerson", "EditCurrentClass", "EditCurriculumAll", "EditCurriculumID"},
         [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }},
    };
}

std::vector<Reaction> SelectionReactions()
{
    const auto upTo = [](ParamChoices& c, Connection&) {
        c.Set("EditYearAll", 0);
        c.Set("EditYearEnd", 1);
    };
    return {{"EditTermID", upTo}, {"EditYear", upTo}, {"EditCurriculumID", [](ParamChoices& c, Connection&) {
                                                           c.Set("EditCurrentClass", 0);
                                                           c.Set("EditCurriculumAll", 1);
                                                       }}};
}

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
