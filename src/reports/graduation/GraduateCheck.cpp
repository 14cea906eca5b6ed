#include "reports/graduation/GraduateCheck.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {
namespace {

const Column Columns[] = {
    {"ลำดับที่", 46_px, RowNumber, Qt::AlignHCenter},
    {"เลขประจำตัว", 76_px, "PersonCode", Qt::AlignHCenter},
    {"ชื่อ", 112_px, "FirstName", Qt::AlignLeft, {}, false},
    {"ชื่อสกุล", 118_px, "LastName"},
    {"ข้อมูลที่ไม่ครบ", 356_px, "Error"},
};

} // namespace

const ParamsFrame& ParamsCurriculumPermitDate()
{
    static const ParamsFrame frame = [] {
        ParamsFrame f{"TFrameParamsCurriculumPermitDate",
                      {Param::List("PanelDate", "EditCurriculum", "หลักสูตร", Lists::Curriculum),
                       Param::Date("PanelDate", "EditDate", "อนุมัติจบ ณ วันที่", Start::PermitDate)},
                      {{"PanelDate", "กำหนดข้อมูลผู้สำเร็จการศึกษา"}}};
        f.Focus = "EditDate";
        return f;
    }();
    return frame;
}

CurriculumPermitParams ReadCurriculumPermitParams(const ParamChoices& c)
{
    return {c.Int("EditCurriculum"), c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate()};
}

Pages GraduateCheck(const CurriculumPermitParams& params, Connection& db)
{
    // The check reads the repeated-class rule for every graduate, which the server takes some 10 ms to plan and 15
    // to run; its plan does not hang on the curriculum or the date, so the server keeps the one it made at the first
    // check for every check after.
    const Records gaps =
        db.Query("SELECT v.PersonCode, v.FirstName, v.LastName, v.Error FROM VRegPP3Check v "
                 "WHERE v.CurriculumID = :Curriculum AND v.PermitDate = :Permit ORDER BY " +
                     PaddedCode("v") + ", v.Error",
                 {{"Curriculum", params.CurriculumID}, {"Permit", params.PermitDate}}, 0, Breadth::Record)
            .Rows;
    Report report = SchoolList(db, {.Columns = Columns, .Headings = {{"รายงานการตรวจสอบข้อมูล ปพ.๓", 18, false}}});
    return Prepare(report, gaps);
}

} // namespace pelorin
