/*
 * Describes the parameter frames as data and turns finished choices into the plain structs that
 * reports take. Small helpers build single controls, and the Params functions assemble them into a
 * frame on the first call and return that same constant object afterwards. Frames and Read
 * functions are tied together by control names held as strings: ParamChoices throws Error for a
 * name its frame lacks, so a rename must reach the control, the enabling rules, the reactions and
 * the reader together. Radio buttons are stored as separate 1 or 0 values, and many rules and
 * readers test one button of a group.
 */
#include "reports/framework/ParamsFrames.h"

#include "platform/data/Connection.h"

namespace pelorin {
namespace {

// The panel comes first here but fourth in Control, so the arguments are put in another order
// below; all three are strings, and a swapped pair would still compile. The state becomes 1 or 0,
// the form that ParamChoices::On tests. Buttons of one panel are one group, so pass true for at
// most one of them.
Control Radio(QString panel, QString name, QString caption, bool on = false)
{
    return {Control::Radio, std::move(name), std::move(caption), std::move(panel), on ? 1 : 0};
}

Control Check(QString panel, QString name, QString caption, bool on = false, QString hint = {})
{
    Control check{Control::Check, std::move(name), std::move(caption), std::move(panel), on ? 1 : 0};
    // Set by name because Hint lies many fields behind Default, and positional initialisation
    // would have to fill every field between them.
    check.Hint = std::move(hint);
    return check;
}

// Default stays empty because Start::AcademicYear says where the first value comes from.
Control Year(QString panel, QString name, QString caption)
{
    return {Control::Year, std::move(name), std::move(caption), std::move(panel), {}, Start::AcademicYear};
}

// Control keeps the address of the source, not a copy, so the source must live as long as the
// frame. Pass an object with static storage, such as those in Lists or ClassWithName; a temporary
// would leave a dangling pointer behind.
Control List(QString panel, QString name, QString caption, const ListSource& source)
{
    Control list{Control::List, std::move(name), std::move(caption), std::move(panel), {}, Start::First};
    list.Source = &source;
    return list;
}

// Starts at -1, the value for nobody chosen, so that an untouched picker cannot be taken for a
// real PersonID. Student frames leave personType at 0; ParamsTeacherYearTerm passes 1.
Control Person(QString panel, QString name, QString caption, int personType = 0)
{
    Control person{Control::Person, std::move(name), std::move(caption), std::move(panel), -1};
    person.PersonType = personType;
    return person;
}

using Controls = std::vector<Control>;

// Taking the left list by value lets a chain of sums move one growing vector along instead of
// copying it at each step. The order of the operands becomes the order of the controls in the
// frame.
Controls operator+(Controls first, const Controls& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/// A class room in a year and term, as the room lists ask for it.
Controls TermRoom()
{
    // Because EditClass draws on Lists::Class, which keeps CurriculumID, a frame with these
    // controls also knows the name "EditClass.CurriculumID".
    return {Year("PanelClassRoom", "EditYear", "ปี"), List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
            List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
            List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)};
}

/// Whether a room list signs off the subject's teacher as อาจารย์ or as ครู.
Controls TeacherTitle()
{
    // The second button starts on, so Lecturer is false until EditLecturer is chosen; the reader
    // tests EditLecturer alone.
    return {Radio("PanelTeacher", "EditLecturer", "อาจารย์"), Radio("PanelTeacher", "EditTeacher", "ครู", true)};
}

// The next two lists are the two sides of the choice between a room and one person; MakePP1 gives
// them opposite conditions.
const QStringList RoomControls{"EditAcademicYear", "EditClass", "EditRoom"};
const QStringList PersonControls{"EditPerson", "EditCurrentClass", "EditCurriculumAll", "EditCurriculumID"};
// EditONet6 and EditONet7 are left out, so the rule on EditPrintONet does not touch them, and
// EditONet7, which is on at the start, stays available.
const QStringList ONetWeights{"EditONet1", "EditONet2", "EditONet3", "EditONet4", "EditONet5"};

// Fills the name, controls and panel captions in one aggregate, then adds the behaviour field by
// field. The numbers in EditONet1 to EditONet7 carry meaning: ReadPP1Params builds these names in
// a loop and converts the number to a PP1Params::ONet value, so the buttons must keep the order of
// that enum.
ParamsFrame MakePP1()
{
    ParamsFrame frame{
        "TFrameParamsPP1",
        {Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
         Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
         Year("PanelClassRoom", "EditAcademicYear", "ปีการศึกษา"),
         List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
         Radio("Panel8", "EditCurrentClass", "หลักสูตรสูงสุด", true),
         Radio("Panel8", "EditCurriculumAll", "ในหลักสูตร"),
         List("Panel8", "EditCurriculumID", "", Lists::Curriculum),
         Radio("PanelLange", "EditYearAll", "ทุกปีการศึกษา", true),
         Radio("PanelLange", "EditYearEnd", "จนถึง"),
         Radio("PanelLange", "EditYearStart", "เริ่มจาก"),
         Year("PanelLange", "EditYear", "ปี"),
         List("PanelLange", "EditTermID", "ภาคเรียน", Lists::Term),
         Radio("PanelPage", "EditFront", "ด้านหน้า", true),
         Radio("PanelPage", "EditBack", "ด้านหลัง"),
         Radio("PanelCopy", "EditDraft", "ฉบับสำเนา", true),
         Radio("PanelCopy", "EditTrue", "ฉบับจริง"),
         Radio("PanelYear", "EditNewColumn", "ขึ้น", true),
         Radio("PanelYear", "EditNotNew", "ไม่ขึ้น"),
         {Control::Date, "EditDate", "ออกให้ ณ วันที่", "PanelDate", {}, Start::Today},
         Check("PanelDate", "EditPrintDate", "พิมพ์วันที่", true),
         Check("PanelSetup", "EditPrimary46", "พิมพ์เฉพาะ ป.4-6", false, "พิมพ์รายงานเฉพาะข้อมูลประถมศึกษาปีที่ 4-6 เท่านั้น"),
         Check("PanelSetup", "EditPicture", "พิมพ์รูปถ่าย", false, "พิมพ์รูปถ่ายออกรายงาน"),
         Check("PanelSetup", "EditPrintDirReg", "พิมพ์ชื่อผู้บริหาร", false, "พิมพ์ชื่อผู้บริหารและนายทะเบียนใบฉบับจริง"),
         Check("PanelSetup", "EditPrintGPA", "พิมพ์ GPA ประถม", false, "พิมพ์ GPA ของชั้นประถมศึกษา"),
         Check("PanelSetup", "EditPrint4Col", "พิมพ์ 4 คอลัมน์", false, "พิมพ์รายงานโดยแบ่งเป็น 4 คอลัมน์"),
         Check("PanelSetup", "EditClassPrint", "พิมพ์ระดับชั้น", true, "พิมพ์ระดับชั้นต่อท้ายปีการศึกษา"),
         Check("PanelSetup", "EditPrintCopy", "พิมพ์เอกสารคู่ฉบับ", false, "กรณีออก ปพ.1 ฉบับสำเนา"),
         Check("PanelSetup", "EditAtSchool", "พิมพ์เฉพาะวิชา รร.นี้", false, "พิมพ์เฉพาะวิชาที่เข้าเรียน ณ สถานศึกษาปัจจุบัน"),
         Check("PanelONet", "EditPrintONet", "พิมพ์แบบ O-NET", true, "พิมพ์แบบมีผลคะแนน O-NET"),
         Radio("PanelONet", "EditONet1", "80:20"),
         Radio("PanelONet", "EditONet2", "70:30"),
         Radio("PanelONet", "EditONet3", "50:50"),
         Radio("PanelONet", "EditONet4", "ไม่แสดง"),
         Radio("PanelONet", "EditONet5", "วิชา -"),
         Radio("PanelONet", "EditONet6", "ว่าง -"),
         Radio("PanelONet", "EditONet7", "แสดงวิชา สัดส่วน -", true)},
        {{"PanelYear", "ขึ้นคอลัมน์ตามปีการศึกษา"}},
    };
    // The first two rules test the same button with opposite results, so one group is on whenever
    // the other is off. With the starting values EditPrintRoom is 0: the year, class and room are
    // disabled and the person's controls enabled. ReadPP1Params derives ByPerson from the same
    // test, so that the report follows the enabled side; change them together.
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
        // From the starting state, EditYearAll 1 and EditYearEnd 0 become 0 and 1, which
        // ReadPP1Params reads as UpTo. If EditYearStart is the one chosen, EditYearAll is already
        // 0 and nothing changes.
        if (c.On("EditYearAll")) {
            // Set writes a single name and knows nothing of radio groups, so the old button has to
            // be cleared by hand; otherwise both would read as on.
            c.Set("EditYearAll", 0);
            c.Set("EditYearEnd", 1);
        }
    };
    frame.Reactions = {{"EditTermID", upTo}, {"EditYear", upTo}, {"EditCurriculumID", [](ParamChoices& c, Connection&) {
                                                                      // A chosen curriculum counts only when
                                                                      // HighestCurriculum is false, and that flag is read
                                                                      // from EditCurriculumAll. Picking from the list
                                                                      // therefore moves the radio button too, with both
                                                                      // buttons of the pair written.
                                                                      c.Set("EditCurrentClass", 0);
                                                                      c.Set("EditCurriculumAll", 1);
                                                                  }}};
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
    frame.Variant = [](const ParamChoices& c) {
        const bool back = c.On("EditBack");
        if (c.On("ArtSchool"))
            return back ? 5 : 4;
        if (back)
            return c.On("EditPrintONet") ? 3 : 1;
        return c.On("EditPrint4Col") ? 2 : 0;
    };
    return frame;
}

} // namespace

// With no controls and no facts, the choices made from this frame know no names, so reading any
// value from them throws Error.
const ParamsFrame& ParamsBlank()
{
    static const ParamsFrame frame{"TFrameParamsBlank", {}};
    return frame;
}

// MakePP1 runs once, on the first call; the language makes other threads that arrive meanwhile
// wait until the frame is complete.
const ParamsFrame& ParamsPP1()
{
    static const ParamsFrame frame = MakePP1();
    return frame;
}

const ParamsFrame& ParamsCurriculum()
{
    static const ParamsFrame frame{
        "TFrameParamsCurriculum", {Year("", "EditYear", "ปี"), List("", "EditCurriculum", "หลักสูตร", Lists::Curriculum)}};
    return frame;
}

// The key in the caption map has to equal the Panel string of the controls, or the title belongs
// to no panel.
const ParamsFrame& ParamsClass()
{
    static const ParamsFrame frame{
        "TFrameParamsClass",
        {Year("PanelClass", "EditYear", "ปีการศึกษา"), List("PanelClass", "EditClass", "ชั้น", Lists::Class)},
        {{"PanelClass", "กำหนดข้อมูลรายชั้น"}}};
    return frame;
}

// Choosing to print all disables EditPerson but does not clear it. If teacher 12 was picked
// before, ReadTeacherParams gives All true together with Key 12, so a report must look at All
// before it uses Key.
const ParamsFrame& ParamsTeacherYearTerm()
{
    static const ParamsFrame frame{
        "TFrameParamsTeacherYearTerm",
        {Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true), Radio("PanelSelect", "EditPrintAll", "พิมพ์ทั้งหมด"),
         Year("PanelClassRoom", "EditYear", "ปี"), List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
         Person("PanelPerson", "EditPerson", "รหัสอาจารย์", 1)},
        {{"PanelClassRoom", "กำหนดข้อมูลการพิมพ์"}, {"PanelPerson", "กำหนดข้อมูลรายบุคคล"}},
        // Printing for everybody keeps the chosen teacher; the report follows the radio button.
        {{{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }}}};
    return frame;
}

const ParamsFrame& ParamsSubjectYearTerm()
{
    // The lambda runs once and lets the subject control be filled field by field before the frame
    // becomes constant.
    static const ParamsFrame frame = [] {
        Control subject{Control::Subject, "EditSubject", "รหัสวิชา", "PanelSubject", -1};
        // These fields hold names of other controls on this same frame. EditCurriculum appears
        // twice: the search needs its curriculum, and a new choice there makes a SubjectID found
        // earlier out of date.
        subject.YearControl = "EditYear";
        subject.CurriculumControl = "EditCurriculum";
        subject.ClearedBy = "EditCurriculum";
        return ParamsFrame{
            "TFrameParamsSubjectYearTerm",
            {Radio("PanelSelect", "EditPrintSubject", "พิมพ์รายวิชา", true),
             Radio("PanelSelect", "EditPrintAll", "พิมพ์ทั้งหมด"), Year("PanelClassRoom", "EditYear", "ปี"),
             List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
             List("PanelSubject", "EditCurriculum", "หลักสูตร", Lists::Curriculum), subject},
            {},
            {{{"EditCurriculum", "EditSubject"}, [](const ParamChoices& c) { return !c.On("EditPrintAll"); }}}};
    }();
    return frame;
}

const ParamsFrame& ParamsClassRoom()
{
    static const ParamsFrame frame{"TFrameParamsClassRoom",
                                   {Year("PanelClassRoom", "EditYear", "ปี"),
                                    List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                                    List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)},
                                   {{"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}}};
    return frame;
}

// The sum puts the room controls first, then the form and paper buttons, then the teacher's title.
// The middle part is spelt Controls{...} because a bare braced list cannot be an operand of +.
const ParamsFrame& ParamsClassRoomStudent()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{
            "TFrameParamsClassRoomStudent",
            TermRoom() +
                Controls{Radio("PanelForm", "EditF1", "บัญชีรายชื่อนักเรียน", true),
                         Radio("PanelForm", "EditF2", "แบบรายงานผลการเรียนรายวิชา"),
                         Radio("PanelPaper", "EditProA4", "A4", true),
                         Radio("PanelPaper", "EditProF4", "F4:Legal (8.5x14นิ้ว)")} +
                TeacherTitle(),
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelForm", "เลือกแบบรายงาน"}, {"PanelPaper", "เลือกรูปแบบรายงาน"}}};
        frame.Variant = [](const ParamChoices& c) { return c.On("EditF2") ? 1 : 0; };
        return frame;
    }();
    return frame;
}

// Shares TermRoom and TeacherTitle with ParamsClassRoomStudent, so a change in either helper
// reaches both frames. The three papers are one radio group, and two of them have the same
// caption. The loop puts a line over EditProA4 and EditLanF4 and empties it for the rest;
// EditProF4 belongs under the first line by its place between them, so the order of the three
// matters.
const ParamsFrame& ParamsStudentCheck()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{
            "TFrameParamsStudentCheck",
            TermRoom() +
                Controls{Radio("PanelPaper", "EditProA4", "A4", true),
                         Radio("PanelPaper", "EditProF4", "F4:Legal (8.5x14นิ้ว)"),
                         Radio("PanelPaper", "EditLanF4", "F4:Legal (8.5x14นิ้ว)"),
                         Radio("PanelLanguage", "EditThai", "ไทย", true), Radio("PanelLanguage", "EditEng", "อังกฤษ")} +
                TeacherTitle(),
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelPaper", "เลือกรูปแบบรายงาน"}, {"PanelLanguage", "เลือกภาษา"}}};
        // The two Legal papers differ by orientation alone, which the lines over them name.
        for (Control& control : frame.Controls)
            control.Above = control.Name == "EditProA4"   ? u"แนวตั้ง"_qs
                            : control.Name == "EditLanF4" ? u"แนวนอน"_qs
                                                          : QString();
        // The orientation and the language are kept apart, so either may change without the other.
        frame.Variant = [](const ParamChoices& c) { return (c.On("EditLanF4") ? 1 : 0) + (c.On("EditEng") ? 2 : 0); };
        return frame;
    }();
    return frame;
}

namespace {

/// The class list of the registration counts keeps the full name for its title.
const ListSource ClassWithName{"RegBClass", "ClassID", "ClassSName", {"CurriculumID", "ClassName"}};

/// One student by code, or a room of a year; only the chosen way's controls are enabled.
ParamsFrame StudentPick(QString name)
{
    // ParamsPersonClassRoom and ParamsStudentFamily both start from this frame, and
    // ReadStudentPickParams reads its names. The two enabling rules test EditPrintRoom with
    // opposite results, the same test that gives ByPerson.
    return {std::move(name),
            {Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
             Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"), Year("PanelClassRoom", "EditYear", "ปีการศึกษา"),
             List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
             List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room), Person("PanelPerson", "EditPerson", "รหัสนักเรียน")},
            {{"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}, {"PanelPerson", "กำหนดข้อมูลรายบุคคล"}},
            {{{"EditYear", "EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
             {{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }}}};
}

} // namespace

const ParamsFrame& ParamsPersonClassRoom()
{
    static const ParamsFrame frame = StudentPick("TFrameParamsPersonClassRoom");
    return frame;
}

const ParamsFrame& ParamsStudentFamily()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame = StudentPick("TFrameParamsStudentFamily");
        // StudentPick returns a new frame on each call, so buttons appended here do not show up on
        // ParamsPersonClassRoom.
        frame.Controls.push_back(Radio("PanelPaper", "BtnPortrait", "พิมพ์แนวตั้ง", true));
        frame.Controls.push_back(Radio("PanelPaper", "BtnLandscape", "พิมพ์แนวนอน (Legal)"));
        frame.Variant = [](const ParamChoices& c) { return c.On("BtnLandscape") ? 1 : 0; };
        return frame;
    }();
    return frame;
}

// The two code fields are plain text with neither a Default nor a Start of their own, unlike the
// pickers, which begin at -1.
const ParamsFrame& ParamsStudentRegister()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{"TFrameParamsStudentRegister",
                          {{Control::Text, "EditPersonStart", "จากรหัส", "PanelCode"},
                           {Control::Text, "EditPersonEnd", "ถึงรหัส", "PanelCode"},
                           Radio("PanelPage", "EditPage1", "ชาติภูมิ/เรื่องเดิม", true),
                           Radio("PanelPage", "EditPage2", "รายงานรับ/จำหน่าย")},
                          {{"PanelCode", "กำหนดรหัสนักเรียน"}}};
        frame.Variant = [](const ParamChoices& c) { return c.On("EditPage2") ? 1 : 0; };
        return frame;
    }();
    return frame;
}

// Uses ClassWithName rather than Lists::Class because ReadClassTermParams reads
// "EditClass.ClassName". That name is known only through the Kept columns of the list's source;
// with Lists::Class the read would throw Error.
const ParamsFrame& ParamsClassTerm()
{
    static const ParamsFrame frame{"TFrameParamsClassTerm",
                                   {Year("PanelClass", "EditYear", "ปี"),
                                    List("PanelClass", "EditClass", "ชั้น", ClassWithName),
                                    List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term)},
                                   {{"PanelClass", "กำหนดข้อมูลรายชั้น"}}};
    return frame;
}

// Fills the struct by position, and five of its six fields are int, so a swapped pair would
// compile unnoticed; keep the order of StudentPickParams. An EditPerson that holds nothing yet
// becomes -1, the same as nobody chosen.
StudentPickParams ReadStudentPickParams(const ParamChoices& c)
{
    return {!c.On("EditPrintRoom"), c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson"),
            c.Int("EditYear"),      c.Int("EditClass"),
            c.Int("EditRoom"),      c.Int("EditClass.CurriculumID")};
}

// Both ends are handed on as text and in the order given, with no trimming, swapping or conversion
// to numbers here, so a code such as 0012 keeps its zeros.
CodeRangeParams ReadCodeRangeParams(const ParamChoices& c)
{
    return {c.Text("EditPersonStart"), c.Text("EditPersonEnd")};
}

// Here the term comes before the class, as in ClassTermParams, whereas StudentPickParams has no
// term at all. The last two values are columns kept from the chosen class row, not controls of
// their own.
ClassTermParams ReadClassTermParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm"), c.Int("EditClass"), c.Int("EditClass.CurriculumID"),
            c.Text("EditClass.ClassName")};
}

RoomListParams ReadRoomListParams(const ParamChoices& c)
{
    // A frame without the paper choice prints on A4.
    return {c.Int("EditYear"),
            c.Int("EditClass"),
            c.Int("EditRoom"),
            c.Int("EditTerm"),
            c["EditProA4"].IsNull() || c.On("EditProA4"),
            c.On("EditLecturer")};
}

// Key is filled whether or not All is set, and an unset picker gives -1.
TeachParams ReadTeacherParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm"), c.On("EditPrintAll"),
            c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson")};
}

// Returns the same struct as ReadTeacherParams, but Key is a SubjectID here. Nothing in
// TeachParams tells the two apart, so a report has to be paired with the matching reader.
TeachParams ReadSubjectParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditTerm"), c.On("EditPrintAll"),
            c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject")};
}

YearListParams ReadYearListParams(const ParamChoices& c)
{
    return {c.Int("EditYear"), c.Int("EditCurriculum"), c.Int("EditClass")};
}

PP1Params ReadPP1Params(const ParamChoices& c)
{
    PP1Params p;
    // Tests the room button negated, so that one person is the outcome when neither button is on,
    // in line with the default of ByPerson.
    p.ByPerson = !c.On("EditPrintRoom");
    p.PersonID = c.Int("EditPerson");
    p.AcademicYear = c.Int("EditAcademicYear");
    p.ClassID = c.Int("EditClass");
    p.RoomID = c.Int("EditRoom");
    // CurriculumID is copied below even when this is true, so the flag decides whether it counts.
    p.HighestCurriculum = !c.On("EditCurriculumAll");
    p.CurriculumID = c.Int("EditCurriculumID");
    // EditYearAll is not read: All is what remains when neither of the other two buttons is on.
    // EditYearEnd is tested first and would win if both were on.
    p.Range = c.On("EditYearEnd")     ? PP1Params::Years::UpTo
              : c.On("EditYearStart") ? PP1Params::Years::From
                                      : PP1Params::Years::All;
    // The year and term are copied for every range, so with Years::All they still hold whatever
    // the controls show; Range tells whether they apply.
    p.Year = c.Int("EditYear");
    p.TermID = c.Int("EditTermID");
    p.Genuine = c.On("EditTrue");
    // Read through the opposite button, so a new column per year is the outcome unless EditNotNew
    // is on.
    p.NewColumnPerYear = !c.On("EditNotNew");
    // An unset date becomes a null QDate, for which isValid() is false, so a report can tell it
    // from a real day.
    p.IssueDate = c["EditDate"].IsNull() ? QDate() : c["EditDate"].AsDate();
    p.PrintDate = c.On("EditPrintDate");
    p.Primary46 = c.On("EditPrimary46");
    p.Picture = c.On("EditPicture");
    p.DirectorNames = c.On("EditPrintDirReg");
    p.PrimaryGpa = c.On("EditPrintGPA");
    p.ClassAfterYear = c.On("EditClassPrint");
    p.DuplicateNote = c.On("EditPrintCopy");
    p.AtSchoolOnly = c.On("EditAtSchool");
    p.ONetForm = c.On("EditPrintONet");
    // Holds when none of the seven buttons is on. Otherwise button n selects enumerator n - 1:
    // EditONet3 gives 2, Weight5050, and EditONet7 gives 6, BlankScores. The loop does not stop at
    // a match, so the highest number would win if several were on. A value inserted into the enum
    // shifts this mapping, and the buttons must be renumbered with it.
    p.Scores = PP1Params::ONet::BlankScores;
    for (int n = 1; n <= 7; ++n)
        if (c.On(QString("EditONet%1").arg(n)))
            p.Scores = PP1Params::ONet(n - 1);
    p.ArtSchool = c.On("ArtSchool");
    return p;
}

} // namespace pelorin
