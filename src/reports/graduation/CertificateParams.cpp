/*
 * Builds the parameter frame of the certificate and turns the choices made in it into
 * CertificateParams. Control names tie the two halves together: MakePP7 declares them, and its
 * enabling rules, reactions and form rules as well as ReadCertificateParams look them up as plain
 * strings, so a renamed control must be changed in all of these places. The frame is built once
 * and shared, while the parameters are read anew from the choices passed in. The form name is
 * picked by the frame itself and is not part of the parameters.
 */
#include "reports/framework/ParamControls.h"
#include "reports/graduation/Certificate.h"

namespace pelorin {
namespace {

// The fields named here are the ones ReadCertificateParams asks for as "EditClass.CurriculumID",
// "EditClass.ClassName" and "EditClass.ClassNameEng"; the two lists must agree.
const ListSource ClassNames{Named::Class, {"CurriculumID", "ClassName", "ClassNameEng"}};

ParamsFrame MakePP7()
{
    ParamsFrame frame{
        "TFrameParamsPP7",
        {Param::Radio("PanelLanguage", "EditThai", "ภาษาไทย", true),
         Param::Radio("PanelLanguage", "EditEng", "ภาษาอังกฤษ"),
         Param::Check("PanelLanguage", "EditPID", "แสดงเลขประชาชน", true),
         Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
         Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
         Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
         Param::Year("PanelClassRoom", "EditAcademicYear", "ปีการศึกษา"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", ClassNames),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Param::Date("PanelClassRoom", "EditDate", "ออก ณ วันที่"),
         Param::Radio("PanelTitle", "EditTitle1", "ผลฯ", true),
         Param::Radio("PanelTitle", "EditTitle2", "เป็น นร."),
         Param::Radio("PanelTitle", "EditTitle3", "อื่นๆ"),
         Param::Text("PanelTitle", "EditTitle4", ""),
         Param::Radio("PanelStatus", "EditStatus1", "กำลังศึกษา", true),
         Param::Radio("PanelStatus", "EditStatus2", "สำเร็จการศึกษา"),
         Param::Radio("PanelStatus", "EditStatus3", "อื่นๆ"),
         Param::Text("PanelStatus", "EditStatus", "ระบุ"),
         Param::Radio("PanelLogo", "EditLogoK", "ตราครุฑ", true),
         Param::Radio("PanelLogo", "EditLogoS", "ตราโรงเรียน"),
         Param::Check("PanelGPA", "EditGPA", "แสดง GPA", true),
         Param::Radio("PanelGPA", "EditGPAAll", "สะสม", true),
         Param::Radio("PanelGPA", "EditGPAYr", "ปีการศึกษา"),
         Param::Radio("PanelGPA", "EditGPACur", "ภาคเรียน"),
         Param::Year("PanelGPA", "EditGPAYear", "ปีการศึกษา"),
         Param::List("PanelGPA", "EditGPATerm", "ภาคเรียน", Lists::Term),
         Param::Check("PanelGPA", "EditPrimary46", "GPA เฉพาะ ป.4-6"),
         Param::Text("PanelRows", "EditBehave", "ความประพฤติ"),
         Param::Text("PanelRows", "EditSkill", "ความสามารถพิเศษ"),
         Param::Check("PanelOptions", "EditMajor", "แสดงแผนการเรียน", true),
         Param::Check("PanelOptions", "EditRegister", "นายทะเบียนลงนาม", true),
         Param::Check("PanelOptions", "EditPicture", "แสดงกรอบรูป", true),
         Param::Check("PanelOptions", "EditPicturePsn", "พิมพ์รูปถ่าย"),
         Param::Check("PanelOptions", "EditRemark", "หมดอายุ (วัน)", true),
         Param::Number("PanelOptions", "EditExp", "วัน", 120, 1, 999)},
        {{"PanelPerson", "กำหนดข้อมูลรายบุคคล"}, {"PanelTitle", "รับรอง"}, {"PanelStatus", "สถานภาพ"}},
    };
    // The year box serves two modes, the GPA of a year and that of a term, so it opens for
    // anything but the accumulated GPA; the term box opens for the term alone.
    frame.Enablings = {
        {{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }},
        {{"EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
        {{"EditTitle4"}, [](const ParamChoices& c) { return c.On("EditTitle3"); }},
        {{"EditStatus"}, [](const ParamChoices& c) { return c.On("EditStatus3"); }},
        {{"EditGPAAll", "EditGPAYr", "EditGPACur"}, [](const ParamChoices& c) { return c.On("EditGPA"); }},
        {{"EditPrimary46"}, [](const ParamChoices& c) { return c.On("EditGPA") && c.On("EditGPAAll"); }},
        {{"EditGPAYear"}, [](const ParamChoices& c) { return c.On("EditGPA") && !c.On("EditGPAAll"); }},
        {{"EditGPATerm"}, [](const ParamChoices& c) { return c.On("EditGPA") && c.On("EditGPACur"); }},
        {{"EditExp"}, [](const ParamChoices& c) { return c.On("EditRemark"); }},
    };
    frame.Reactions = {
        // The year of the GPA follows the year of the room.
        {"EditAcademicYear", [](ParamChoices& c, Connection&) { c.Set("EditGPAYear", c["EditAcademicYear"]); }},
        // A photo needs its frame.
        {"EditPicturePsn",
         [](ParamChoices& c, Connection&) {
             // Works one way: ticking the photo turns the frame on, while clearing it leaves the
             // frame as it stands.
             if (c.On("EditPicturePsn"))
                 c.Set("EditPicture", 1);
         }},
    };
    frame.Forms = {"Thai", "ThaiNoId", "English", "EnglishNoId"};
    // With EditEng and EditPID both on, the conditions of the later rows hold as well, so the
    // fuller combination stands first and the empty one, which asks for nothing, last. English
    // with EditPID cleared gives "EnglishNoId". The names must be among those in Forms.
    frame.Form = FormBy(
        {{{"EditEng", "EditPID"}, "English"}, {{"EditEng"}, "EnglishNoId"}, {{"EditPID"}, "Thai"}, {{}, "ThaiNoId"}});
    frame.Focus = "EditPerson";
    return frame;
}

} // namespace

const ParamsFrame& ParamsPP7()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ParamsFrame frame = MakePP7();
    return frame;
}

CertificateParams ReadCertificateParams(const ParamChoices& c)
{
    using P = CertificateParams;
    P p;
    // Assigns the inherited student-or-room part alone; the other members keep their defaults
    // until the lines below set them.
    static_cast<StudentOrRoom&>(p) = ReadStudentOrRoom(c);
    p.CurriculumID = c.Int("EditClass.CurriculumID");
    p.ClassName = c.Text("EditClass.ClassName");
    p.ClassNameEng = c.Text("EditClass.ClassNameEng");
    // A null date becomes an invalid QDate, so users of IssueDate must test isValid().
    p.IssueDate = c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate();
    // Other is the fallback when neither of the first two radios is on; the mode and status below
    // are chosen the same way, falling back to Term and Other.
    p.TitleKind = c.On("EditTitle1") ? P::Title::Results : c.On("EditTitle2") ? P::Title::Student : P::Title::Other;
    p.OtherTitle = c.Text("EditTitle4");
    p.SchoolEmblem = c.On("EditLogoS");
    p.Gpa = c.On("EditGPA");
    p.GpaMode = c.On("EditGPAAll") ? P::Gpas::Accumulated : c.On("EditGPAYr") ? P::Gpas::Year : P::Gpas::Term;
    // Year and term are copied whatever the mode, so they mean something only together with Gpa
    // and GpaMode.
    p.GpaYear = c.Int("EditGPAYear");
    p.GpaTerm = c.Int("EditGPATerm");
    p.Primary46 = c.On("EditPrimary46");
    p.Major = c.On("EditMajor");
    p.Behave = c.Text("EditBehave");
    p.Skill = c.Text("EditSkill");
    p.Registrar = c.On("EditRegister");
    p.PhotoFrame = c.On("EditPicture");
    p.Photo = c.On("EditPicturePsn");
    p.Remark = c.On("EditRemark");
    p.Days = c.Int("EditExp");
    p.StatusKind = c.On("EditStatus1")   ? P::Status::Studying
                   : c.On("EditStatus2") ? P::Status::Graduated
                                         : P::Status::Other;
    p.OtherStatus = c.Text("EditStatus");
    return p;
}

} // namespace pelorin
