/*
 * Describes the parameter dialog of the term result notice and turns the choices made in it into
 * NoticeParams. The frame and the reader are tied only by the control names, plain strings that
 * the compiler can't check, so a renamed control has to change in both. Paper and extension don't
 * reach NoticeParams: they pick one of the frame's forms instead.
 */
#include "reports/transcripts/NoticeParams.h"

#include "reports/framework/ParamControls.h"

namespace pelorin {
namespace {

ParamsFrame MakeInform()
{
    ParamsFrame frame{
        "TFrameParamsTranscriptInform",
        {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
         Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"), Param::Year("PanelYearTerm", "EditYear", "ปี"),
         Param::List("PanelYearTerm", "EditTerm", "ภาคเรียน", Lists::Term),
         Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Param::Radio("PanelPaperSize", "EditSizeA4", "ขนาด A4", true),
         Param::Radio("PanelPaperSize", "EditSizeB5", "ขนาด B5"),
         Param::Radio("PanelPaperSize", "EditSizeF4", "ขนาด F4 (ส่งแจ้งผู้ปกครองทางไปรษณีย์)"),
         Param::Check("PanelReport", "EditExtend", "แสดงผลคุณลักษณะ และอ่านคิด วิเคราะห์ฯ", false,
                      "แสดงผลคุณลักษณะ และอ่านคิด วิเคราะห์ฯ"),
         Param::Check("PanelReport", "EditOrder", "แสดงอันดับที่ของคะแนนการสอบ", true, "แสดงอันดับที่ของคะแนนการสอบ"),
         Param::Check("PanelReport", "EditActivity", "แสดงผลการประเมินกิจกรรมพัฒนาผู้เรียน", false,
                      "แสดงผลการประเมินกิจกรรมพัฒนาผู้เรียน"),
         Param::Check("PanelReport", "EditTrue", "แสดงหน่วยกิต/ชั่วโมงที่ได้", true, "แสดงหน่วยกิต/ชั่วโมงที่ได้"),
         Param::Check("PanelReport", "EditScore", "แสดงคะแนนการสอบ", false, "แสดงคะแนนการสอบ"),
         Param::Radio("PanelConsultant", "EditConsultant", "อาจารย์ที่ปรึกษา"),
         Param::Radio("PanelConsultant", "EditHomeroom", "ครูประจำชั้น", true)},
        {{"PanelPerson", "กำหนดข้อมูลรายบุคคล"}, {"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}, {"PanelPaperSize", "ขนาดกระดาษ"}},
    };
    // Both conditions test EditPrintRoom, one negated, so either the class and room or the person
    // can be filled in, not both at once.
    frame.Enablings = {
        {{"EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
        {{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }},
    };
    // The paper and the extension choose the form, in the order of the frame's variants.
    frame.Forms = {"A4", "A4Extended", "B5", "B5Extended", "F4", "F4Extended"};
    // Several entries can hold together: B5 with the extension on satisfies both B5Extended and
    // B5. The pairs therefore stand ahead of their single papers, and A4, which has no condition,
    // comes last as the fallback.
    frame.Form = FormBy({{{"EditSizeF4", "EditExtend"}, "F4Extended"},
                         {{"EditSizeF4"}, "F4"},
                         {{"EditSizeB5", "EditExtend"}, "B5Extended"},
                         {{"EditSizeB5"}, "B5"},
                         {{"EditExtend"}, "A4Extended"},
                         {{}, "A4"}});
    frame.Focus = "EditYear";
    return frame;
}

} // namespace

const ParamsFrame& ParamsTranscriptInform()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const ParamsFrame frame = MakeInform();
    return frame;
}

NoticeParams ReadNoticeParams(const ParamChoices& c)
{
    // The shared student-or-room part fills the base; the assignments below then replace each of
    // the notice's own defaults.
    NoticeParams p{ReadStudentOrRoom(c, "EditYear")};
    p.TermID = c.Int("EditTerm");
    p.Scores = c.On("EditScore");
    p.Ranks = c.On("EditOrder");
    p.Activity = c.On("EditActivity");
    p.Earned = c.On("EditTrue");
    // EditHomeroom isn't read: with EditConsultant off, the home-room teacher signs.
    p.Advisor = c.On("EditConsultant");
    return p;
}

} // namespace pelorin
