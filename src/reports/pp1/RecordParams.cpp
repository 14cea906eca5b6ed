/*
 * Builds the parameter form for this record and turns the choices made on it into the PP1Params
 * that the report code reads. MakePP1 declares the controls with the rules that enable them, react
 * to changes and pick one of six forms; ParamsPP1 keeps the one built frame, and ReadPP1Params
 * reads the choices back. The two ends are joined only by control names held as strings, so the
 * compiler does not notice a name changed on one side. ArtSchool is no control but a value that
 * the Shown step sets from the database, and the form rules, an enabling rule and ReadPP1Params
 * all depend on it.
 */
#include "reports/pp1/RecordParams.h"

#include "platform/data/Connection.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/TranscriptSelection.h"

namespace pelorin {
namespace {

const QStringList RoomControls{"EditAcademicYear", "EditClass", "EditRoom"};
const QStringList PersonControls{"EditPerson", "EditCurrentClass", "EditCurriculumAll", "EditCurriculumID"};
const QStringList ONetWeights{"EditONet1", "EditONet2", "EditONet3", "EditONet4", "EditONet5"};

ParamsFrame MakePP1()
{
    // Within each panel that has radios, one alone starts on. The defaults thus give a single
    // student, all years, the front, a copy and a new column per year.
    ParamsFrame frame{
        "TFrameParamsPP1",
        {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
         Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
         Param::Year("PanelClassRoom", "EditAcademicYear", "ปีการศึกษา"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
         Param::Radio("Panel8", "EditCurrentClass", "หลักสูตรสูงสุด", true),
         Param::Radio("Panel8", "EditCurriculumAll", "ในหลักสูตร"),
         Param::List("Panel8", "EditCurriculumID", "", Lists::Curriculum),
         Param::Radio("PanelLange", "EditYearAll", "ทุกปีการศึกษา", true),
         Param::Radio("PanelLange", "EditYearEnd", "จนถึง"),
         Param::Radio("PanelLange", "EditYearStart", "เริ่มจาก"),
         Param::Year("PanelLange", "EditYear", "ปี"),
         Param::List("PanelLange", "EditTermID", "ภาคเรียน", Lists::Term),
         Param::Radio("PanelPage", "EditFront", "ด้านหน้า", true),
         Param::Radio("PanelPage", "EditBack", "ด้านหลัง"),
         Param::Radio("PanelCopy", "EditDraft", "ฉบับสำเนา", true),
         Param::Radio("PanelCopy", "EditTrue", "ฉบับจริง"),
         Param::Radio("PanelYear", "EditNewColumn", "ขึ้น", true),
         Param::Radio("PanelYear", "EditNotNew", "ไม่ขึ้น"),
         Param::Date("PanelDate", "EditDate", "ออกให้ ณ วันที่"),
         Param::Check("PanelDate", "EditPrintDate", "พิมพ์วันที่", true),
         Param::Check("PanelSetup", "EditPrimary46", "พิมพ์เฉพาะ ป.4-6", false,
                      "พิมพ์รายงานเฉพาะข้อมูลประถมศึกษาปีที่ 4-6 เท่านั้น"),
         Param::Check("PanelSetup", "EditPicture", "พิมพ์รูปถ่าย", false, "พิมพ์รูปถ่ายออกรายงาน"),
         Param::Check("PanelSetup", "EditPrintDirReg", "พิมพ์ชื่อผู้บริหาร", false, "พิมพ์ชื่อผู้บริหารและนายทะเบียนใบฉบับจริง"),
         Param::Check("PanelSetup", "EditPrintGPA", "พิมพ์ GPA ประถม", false, "พิมพ์ GPA ของชั้นประถมศึกษา"),
         Param::Check("PanelSetup", "EditPrint4Col", "พิมพ์ 4 คอลัมน์", false, "พิมพ์รายงานโดยแบ่งเป็น 4 คอลัมน์"),
         Param::Check("PanelSetup", "EditClassPrint", "พิมพ์ระดับชั้น", true, "พิมพ์ระดับชั้นต่อท้ายปีการศึกษา"),
         Param::Check("PanelSetup", "EditPrintCopy", "พิมพ์เอกสารคู่ฉบับ", false, "กรณีออก ปพ.1 ฉบับสำเนา"),
         Param::Check("PanelSetup", "EditAtSchool", "พิมพ์เฉพาะวิชา รร.นี้", false, "พิมพ์เฉพาะวิชาที่เข้าเรียน ณ สถานศึกษาปัจจุบัน"),
         Param::Check("PanelONet", "EditPrintONet", "พิมพ์แบบ O-NET", true, "พิมพ์แบบมีผลคะแนน O-NET"),
         Param::Radio("PanelONet", "EditONet1", "80:20"),
         Param::Radio("PanelONet", "EditONet2", "70:30"),
         Param::Radio("PanelONet", "EditONet3", "50:50"),
         Param::Radio("PanelONet", "EditONet4", "ไม่แสดง"),
         Param::Radio("PanelONet", "EditONet5", "วิชา -"),
         Param::Radio("PanelONet", "EditONet6", "ว่าง -"),
         Param::Radio("PanelONet", "EditONet7", "แสดงวิชา สัดส่วน -", true)},
        {{"PanelYear", "ขึ้นคอลัมน์ตามปีการศึกษา"}},
    };
    frame.Enablings = {
        {RoomControls, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
        {PersonControls, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }},
        {ONetWeights, [](const ParamChoices& c) { return c.On("EditPrintONet"); }},
        // The arts institute's forms have no such options.
        {{"EditPrint4Col", "EditPrintONet", "EditPrintGPA", "EditPrimary46"},
         [](const ParamChoices& c) { return !c.On("ArtSchool"); }},
    };
    // Using the up-to year or term chooses the up-to range, unless a from-range is chosen.
    const auto upTo = [](ParamChoices& c, Connection&) {
        // A chosen EditYearStart is left alone: changing EditYear then still reads back as
        // Years::From.
        if (c.On("EditYearAll")) {
            c.Set("EditYearAll", 0);
            c.Set("EditYearEnd", 1);
        }
    };
    frame.Reactions = {{"EditTermID", upTo}, {"EditYear", upTo}, {"EditCurriculumID", [](ParamChoices& c, Connection&) {
                                                                      // Picking a curriculum turns EditCurriculumAll on,
                                                                      // which makes ReadPP1Params read HighestCurriculum
                                                                      // as false.
                                                                      c.Set("EditCurrentClass", 0);
                                                                      c.Set("EditCurriculumAll", 1);
                                                                  }}};
    // These are appended after the assignment above, which would otherwise replace them.
    for (Reaction& shown : HighestShown())
        frame.Reactions.push_back(std::move(shown));
    // Records whether the school belongs to the arts department, then overrides defaults that the
    // panels set for other schools: EditClassPrint and EditNewColumn start on but go off here.
    // With EditNotNew on, NewColumnPerYear reads as false.
    frame.Shown = [](ParamChoices& c, Connection& db) {
        const bool art = db.Scalar("SELECT Department FROM ComMSchool").AsString() == ArtDepartment;
        c.Set("ArtSchool", art ? 1 : 0);
        if (art) {
            c.Set("EditPrintONet", 1);
            c.Set("EditClassPrint", 0);
            c.Set("EditNewColumn", 0);
            c.Set("EditNotNew", 1);
        }
    };
    frame.Forms = {"Front", "Back", "FrontFourColumns", "BackNationalTests", "FrontArts", "BackArts"};
    // Several entries can hold at once: with ArtSchool, EditBack and EditPrintONet on, the first
    // four all do. The narrower sets therefore stand before the wider ones, and the empty set,
    // which asks for nothing, comes last. Each name here also has to stand in Forms.
    frame.Form = FormBy({{{"ArtSchool", "EditBack"}, "BackArts"},
                         {{"ArtSchool"}, "FrontArts"},
                         {{"EditBack", "EditPrintONet"}, "BackNationalTests"},
                         {{"EditBack"}, "Back"},
                         {{"EditPrint4Col"}, "FrontFourColumns"},
                         {{}, "Front"}});
    frame.Facts = {"ArtSchool"};
    frame.Focus = "EditDate";
    return frame;
}

} // namespace

const ParamsFrame& ParamsPP1()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Shown writes to the choices, not to this shared frame.
    static const ParamsFrame frame = MakePP1();
    return frame;
}

PP1Params ReadPP1Params(const ParamChoices& c)
{
    PP1Params p{ReadStudentOrRoom(c)};
    p.HighestCurriculum = !c.On("EditCurriculumAll");
    p.CurriculumID = c.Int("EditCurriculumID");
    // With neither radio on, the range is All. Year and TermID are filled in regardless, so test
    // Range before using them.
    p.Range = c.On("EditYearEnd")     ? PP1Params::Years::UpTo
              : c.On("EditYearStart") ? PP1Params::Years::From
                                      : PP1Params::Years::All;
    p.Year = c.Int("EditYear");
    p.TermID = c.Int("EditTermID");
    p.Genuine = c.On("EditTrue");
    // Read through the opposite radio, so it is true unless EditNotNew is on.
    p.NewColumnPerYear = !c.On("EditNotNew");
    // An empty date control gives a null QDate, to be checked with isNull or isValid before
    // formatting.
    p.IssueDate = c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate();
    p.PrintDate = c.On("EditPrintDate");
    p.Primary46 = c.On("EditPrimary46");
    p.Picture = c.On("EditPicture");
    p.DirectorNames = c.On("EditPrintDirReg");
    p.PrimaryGpa = c.On("EditPrintGPA");
    p.ClassAfterYear = c.On("EditClassPrint");
    p.DuplicateNote = c.On("EditPrintCopy");
    p.AtSchoolOnly = c.On("EditAtSchool");
    // Outside the arts form, this keeps the summary box off the front even when PrimaryGpa is set.
    p.ONetForm = c.On("EditPrintONet");
    p.Scores = PP1Params::ONet::BlankScores;
    // Control n maps to the enumerator of value n - 1: EditONet1 gives 0, EditONet7 gives 6. The
    // order of PP1Params::ONet must therefore follow the control numbers. If several are on, the
    // highest wins; if none is, BlankScores stays.
    for (int n = 1; n <= 7; ++n)
        if (c.On(QString("EditONet%1").arg(n)))
            p.Scores = PP1Params::ONet(n - 1);
    p.ArtSchool = c.On("ArtSchool");
    return p;
}

} // namespace pelorin
