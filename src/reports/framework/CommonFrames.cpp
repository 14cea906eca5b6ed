/*
 * Builds the parameter frames that several reports share and turns the choices made in them into
 * plain structs. Each frame is a local static, built on the first call and handed out by
 * reference. The readers find values by control name, so a name such as EditClass has to match
 * between a frame and its reader.
 */
#include "reports/framework/CommonFrames.h"

#include "reports/framework/ParamControls.h"

namespace pelorin {
namespace {

/// The class list of the class-and-term frame keeps the full name for its reports' titles.
const ListSource ClassWithName{Named::Class, {"CurriculumID", "ClassName"}};

} // namespace

const ParamsFrame& ParamsBlank()
{
    static const ParamsFrame frame{"TFrameParamsBlank", {}};
    return frame;
}

const ParamsFrame& ParamsClass()
{
    static const ParamsFrame frame{
        "TFrameParamsClass",
        {Param::Year("PanelClass", "EditYear", "ปีการศึกษา"), Param::List("PanelClass", "EditClass", "ชั้น", Lists::Class)},
        {{"PanelClass", "กำหนดข้อมูลรายชั้น"}}};
    return frame;
}

YearListParams ReadClassParams(const ParamChoices& c)
{
    return {.AcademicYear = c.Int("EditYear"), .ClassID = c.Int("EditClass")};
}

const ParamsFrame& ParamsClassTerm()
{
    static const ParamsFrame frame{"TFrameParamsClassTerm",
                                   {Param::Year("PanelClass", "EditYear", "ปี"),
                                    Param::List("PanelClass", "EditClass", "ชั้น", ClassWithName),
                                    Param::List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term)},
                                   {{"PanelClass", "กำหนดข้อมูลรายชั้น"}}};
    return frame;
}

ClassTermParams ReadClassTermParams(const ParamChoices& c)
{
    // The values go in by position and four of them are ints, so a swapped pair would still
    // compile. The two dotted names are the columns that ClassWithName lists.
    return {c.Int("EditYear"), c.Int("EditTerm"), c.Int("EditClass"), c.Int("EditClass.CurriculumID"),
            c.Text("EditClass.ClassName")};
}

RoomTermParams ReadRoomTermParams(const ParamChoices& c)
{
    return {ReadClassTermParams(c), c.Int("EditRoom")};
}

// ByPerson is the opposite of EditPrintRoom. PersonID is filled from EditPerson even when a room
// is printed, so ByPerson decides, not PersonID.
StudentOrRoom ReadStudentOrRoom(const ParamChoices& c, const QString& year)
{
    // No student chosen is -1, whatever the box holds.
    return {!c.On("EditPrintRoom"), c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson"), c.Int(year),
            c.Int("EditClass"), c.Int("EditRoom")};
}

} // namespace pelorin
