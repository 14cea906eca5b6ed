/*
 * Prints the sheet on which a student asks for remedial tests, bare or with columns for the tests'
 * results. The choices made in the parameter frame become RepairParams, and RemedialRequest hands
 * them to StudentFailPages with what sets this form apart: the condition on the grades, the
 * sentence of request, the blank columns and the signature lines. Queries and page layout are left
 * to StudentFailPages.
 */
#include "reports/results/RemedialRequest.h"

#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/results/StudentPages.h"

namespace pelorin {
namespace {

// Ignores the row, so the cell prints blank and can be filled in by hand.
const auto Empty = [](const Record&) { return QString(); };

// The widths decide what is left for the subject's name on the 190 mm page. The plain form takes 4
// × 22 = 88 mm, which with 22 for the code and 28 for credits and grade leaves 52; with results it
// takes 4 × 17 + 2 × 13 = 94 and leaves 46.
std::vector<Column> HandColumns(RequestForm form)
{
    if (form == RequestForm::Plain)
        return {{"อาจารย์ผู้สอน\nซ่อมครั้งที่ 1", 22_mm, Empty},
                {"อาจารย์ทำหน้าที่\nสอบครั้งที่ 1", 22_mm, Empty},
                {"อาจารย์ผู้สอน\nซ่อมครั้งที่ 2", 22_mm, Empty},
                {"อาจารย์ทำหน้าที่\nสอบครั้งที่ 2", 22_mm, Empty}};
    return {{"อาจารย์\nผู้สอนซ่อม\nครั้งที่ 1", 17_mm, Empty},
            {"อาจารย์\nทำหน้าที่\nสอบครั้งที่ 1", 17_mm, Empty},
            {"ผลการ\nสอบแก้ตัว", 13_mm, Empty},
            {"อาจารย์\nผู้สอนซ่อม\nครั้งที่ 2", 17_mm, Empty},
            {"อาจารย์\nทำหน้าที่\nสอบครั้งที่ 2", 17_mm, Empty},
            {"ผลการ\nสอบแก้ตัว", 13_mm, Empty}};
}

/// The student signs under the rows; with the results, the office of assessment and registration too.
Band Signatures(RequestForm form)
{
    Band band;
    double y = 8;
    const auto sign = [&](const QString& who) {
        band.Add(Label({40, y, 110, 7}, "ลงชื่อ  " + QString(60, '.') + "  " + who).Bold());
        y += 10;
    };
    sign("นักเรียนผู้ยื่นคำร้อง");
    if (form == RequestForm::WithResults)
        sign("ฝ่ายวัดและประเมินผล/ทะเบียน");
    // Starting at 8 and adding 10 for each signature, the band is 18 high on the plain form and 28
    // with the results.
    band.Height = y;
    return band;
}

} // namespace

const ParamsFrame& ParamsRepair()
{
    static const ParamsFrame frame = [] {
        ParamsFrame f{"TFrameParamsRepair",
                      {Param::Radio("PanelResult", "EditNotResult", "ไม่แสดง", true),
                       Param::Radio("PanelResult", "EditResult", "แสดง"),
                       Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
                       Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
                       Param::Year("PanelClassRoom", "EditYear", "ปีการศึกษา"),
                       Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
                       Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                       Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
                       Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน")},
                      {{"PanelResult", "แสดงช่องผลการสอบแก้ตัว"},
                       {"PanelClassRoom", "กำหนดข้อมูลรายห้อง"},
                       {"PanelPerson", "กำหนดข้อมูลรายบุคคล"}},
                      {{{"EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
                       {{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }}}};
        f.Forms = {"Request", "RequestResults"};
        f.Form = FormBy({{{"EditResult"}, "RequestResults"}, {{}, "Request"}});
        f.Focus = "EditPerson";
        return f;
    }();
    return frame;
}

RepairParams ReadRepairParams(const ParamChoices& c)
{
    // No student chosen becomes -1, which StudentFailPages answers with a message of its own.
    return {.OnePerson = !c.On("EditPrintRoom"),
            .PersonID = c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson"),
            .AcademicYear = c.Int("EditYear"),
            .TermID = c.Int("EditTerm"),
            .ClassID = c.Int("EditClass"),
            .RoomID = c.Int("EditRoom")};
}

Pages RemedialRequest(const RepairParams& p, Connection& db, RequestForm form)
{
    // Title stays empty because a form with a Request prints the year line in its place. Grades
    // and ByTerm keep their defaults, so credits and grade are shown but year and term are not.
    return StudentFailPages({.OnePerson = p.OnePerson,
                             .PersonID = p.PersonID,
                             .AcademicYear = p.AcademicYear,
                             .ClassID = p.ClassID,
                             .RoomID = p.RoomID,
                             .TermID = p.TermID},
                            db,
                            {.Selection = "t.GradeID IN (1, 9, 10, 12)",
                             .Title = {},
                             .Request = "ขอยื่นคำร้องขอสอบแก้ตัวในรายวิชาต่างๆ ต่อไปนี้",
                             .HandColumns = HandColumns(form),
                             .Footer = Signatures(form)});
}

} // namespace pelorin
