/*
 * Builds the program's menu as data: five top-level menus, their groups, and items that pair a
 * caption and a module code with a factory for the screen. Small helpers make the items: some name
 * a frame class or factory directly, others look up a row in a table of reports, hosted screens or
 * lookup tables and keep a pointer to it inside the factory. The look-ups run while the catalogue
 * is built, but a frame is constructed when its factory is called with a shell and an owner.
 * MenuCatalogue builds the whole at its first call and hands out the same object from then on.
 */
#include "app/Catalogue.h"

#include "academic/CheckEndFrame.h"
#include "academic/PermitFrame.h"
#include "academic/Screens.h"
#include "analysis/AnalysisScreens.h"
#include "analysis/ExportFrame.h"
#include "analysis/PivotFrame.h"
#include "app/Reports.h"
#include "assessment/Screens.h"
#include "basic/LookupTables.h"
#include "basic/SchoolFrame.h"
#include "core/BackupFrames.h"
#include "core/ChangePasswordFrame.h"
#include "core/DataModule.h"
#include "core/LayoutDesigner.h"
#include "core/SystemConfigFrame.h"
#include "core/SystemUserFrame.h"
#include "core/start/DatabaseSettings.h"
#include "people/Screens.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"
#include "reports/framework/PreviewFrame.h"
#include "transfer/gpaexport/GpaExportFrame.h"
#include "transfer/gpaimport/GpaImportFrame.h"
#include "transfer/mis/MisExchangeFrame.h"
#include "transfer/oldversion/OldVersionImportFrame.h"
#include "transfer/upload/UploadFrame.h"
#include "transfer/xls/WorkbookImportFrame.h"

namespace pelorin {
namespace {

/// An item whose screen is not built yet.
MenuItem Missing(QString caption, int code)
{
    // No factory is given, so the item has nothing to open. Hosted comes here when a look-up by
    // code finds no row, which lets a caption stand in the menu before its screen exists.
    return {std::move(caption), code};
}

/// An item that opens its screen with the user's level on its code.
MenuItem Built(QString caption, int code, ScreenFactory create)
{
    // Passes no access mark, so the item keeps MenuItem's default; reports and the password change
    // name theirs.
    return {std::move(caption), code, std::move(create)};
}

// For a frame whose constructor takes the shell and the owner and nothing more. A screen that
// needs further arguments, such as the database settings with Dm(), goes through Built with a
// lambda or a factory function. In the Hosted templates below, the type parameter Screen hides
// this function.
template <typename Frame>
MenuItem Screen(QString caption, int code)
{
    return Built(std::move(caption), code, [](Shell& shell, QWidget* owner) { return new Frame(shell, owner); });
}

/// A report opens its preview once it is built; the id is also the module code of its permission.
MenuItem Report(QString caption, int id)
{
    // The look-up runs while the menu is built, so its answer is fixed for the run. The entry is a
    // row of the static table in Reports.cpp, which is not moved once made, and the lambda may
    // therefore keep the bare pointer.
    const ReportEntry* entry = FindReport(id);
    // Stays empty when the id has no entry; the item is then still returned with its caption, code
    // and report mark, but with nothing to open.
    ScreenFactory open;
    if (entry)
        open = [entry, caption](Shell& shell, QWidget* owner) {
            return new PreviewFrame(shell, *entry, owner, caption);
        };
    // The lambda has copied the caption for the preview before it is moved here; moving it first
    // would leave the preview with a moved-from string. The last argument marks the item as a
    // report.
    return {std::move(caption), id, std::move(open), MenuItem::Report};
}

/// An item whose screen is one row of a table of screens, made by the table's host frame; an item whose row is not
/// written yet is shown disabled.
template <typename Screen>
MenuItem Hosted(QString caption, int code, const Screen* (*find)(int), Frame* (*make)(Shell&, const Screen&, QWidget*))
{
    const Screen* screen = find(code);
    // A missing row must be caught here: the factory below dereferences the pointer when the item
    // is opened, long after this look-up.
    if (!screen)
        return Missing(std::move(caption), code);
    // The pointer is captured, not the row, so the table that find searches has to outlive the
    // menu. FindInTable meets this with a static table; a find that searched a local vector would
    // not.
    return Built(std::move(caption), code,
                 [screen, make](Shell& shell, QWidget* owner) { return make(shell, *screen, owner); });
}

/// The same, made by the frame that hosts every row of the table.
template <typename Host, typename Screen>
MenuItem Hosted(QString caption, int code, const Screen* (*find)(int))
{
    // The unary plus turns the lambda into a plain function pointer: the four-argument Hosted
    // deduces Screen from its parameters, and a lambda object matches no pointer type during
    // deduction. The written return type is needed too, since the new expression alone would make
    // the lambda return Host* and not Frame*.
    return Hosted(
        std::move(caption), code, find,
        +[](Shell& shell, const Screen& screen, QWidget* owner) -> Frame* { return new Host(shell, screen, owner); });
}

// The analysis rows are not tied to one host class: NewAnalysisFrame receives the row and makes
// the frame, so different rows can get different frames. Exports and pivots name their single host
// instead.
MenuItem Analysis(QString caption, int code)
{
    return Hosted(std::move(caption), code, FindAnalysisScreen, NewAnalysisFrame);
}

/// A grid export of the system menu.
MenuItem Export(QString caption, int code)
{
    return Hosted<ExportFrame>(std::move(caption), code, FindExportScreen);
}

// The items 3301 to 3305 share PivotFrame and differ in the row found for their code, so a further
// pivot takes a row in that table and a line in the menu.
MenuItem Pivot(QString caption, int code)
{
    return Hosted<PivotFrame>(std::move(caption), code, FindPivotScreen);
}

/// The lookup table's editor; its module code is the table's.
MenuItem Editor(QString caption, const char* className)
{
    // The class names written in Make are search keys and must be ones that FindLookupTable knows.
    // The search runs while the menu is built, so an unknown name shows at the first MenuCatalogue
    // call rather than when the item is opened.
    const LookupTable* table = FindLookupTable(className);
    // The next statement reads table->Code, so a found table is a precondition here, not a case
    // with a fallback as in Hosted. Q_ASSERT tests it in debug builds and does nothing where
    // QT_NO_DEBUG is set.
    Q_ASSERT(table);
    // The code is taken from the row, so the menu holds no second copy of it that could drift from
    // the table.
    return {std::move(caption), table->Code,
            [table](Shell& shell, QWidget* owner) { return new LookupEditor(shell, *table, owner); }};
}

// The written codes follow the layout: 1203 is the third item in the second group of the first
// menu. The place on the menu comes from the order of the braces, though, not from the code: 2412
// stands between 2403 and 2404, and 2108 is skipped. Permission goes by code, so moving an item
// leaves its rights alone, while renumbering it changes them.
Catalogue Make()
{
    // The school screen, 4501, stands among the Editor items but has a frame of its own, so its
    // code and factory are written out. The database settings take their code from
    // DatabaseConfigFrame::ModuleCode and call Dm() inside the lambda, which happens at opening
    // and not while this list is built.
    return {
        {"ข้อมูล",
         ":/art/menu-data.svg",
         {{"ทะเบียนประวัติ",
           {Screen<StudentFrame>("นักเรียน", 1101), Screen<TeacherFrame>("อาจารย์", 1102),
            Built("ห้องเรียน", 1103, NewClassRoomFrame), Screen<PermitFrame>("อนุมัติการจบ", 1104),
            Built("การเข้าศึกษา", 1105, NewEntranceFrame), Built("แผนการเรียน", 1106, NewMajorFrame),
            Screen<CheckEndFrame>("ตรวจสอบการจบการศึกษา", 1107), Built("หัวหน้าห้อง", 1108, NewHeadRoomFrame)}},
          {"หลักสูตร",
           {Built("วิชาเรียน", 1201, NewSubjectFrame), Built("แผนการลงทะเบียน", 1202, NewCourseFrame),
            Built("ลงทะเบียนจากแผนการลงทะเบียน", 1203, NewRegisterPlanFrame),
            Built("ลงทะเบียนรายห้อง", 1204, NewRegisterRoomFrame), Built("ลงทะเบียนรายบุคคล", 1205, NewRegisterPersonFrame),
            Built("ลงทะเบียนรายวิชา", 1206, NewRegisterSubjectFrame), Built("ผู้สอนรายบุคคล", 1207, NewTeachPersonFrame),
            Built("ผู้สอนรายวิชา", 1208, NewTeachSubjectFrame)}},
          {"ผลการเรียน",
           {Built("ผลการเรียนรายห้อง", 1301, NewTranscriptRoomFrame),
            Built("ผลการเรียนรายบุคคล", 1302, NewTranscriptPersonFrame),
            Built("ผลการเรียนรายวิชา", 1303, NewTranscriptSubjectFrame),
            Built("ผลการประเมิน (ปพ.5)", 1304, NewAssessmentFrame)}}},
         2},
        {"รายงาน",
         ":/art/menu-reports.svg",
         {{"ทะเบียนประวัติ",
           {Report("ประวัตินักเรียน", 2101), Report("รายชื่อและเลขประชาชน", 2102), Report("บัญชีรายชื่อนักเรียน", 2103),
            Report("ใบเช็กชื่อนักเรียน", 2104), Report("รายชื่อหัวหน้าห้อง", 2105), Report("ครอบครัวนักเรียน", 2106),
            Report("ทะเบียนนักเรียน", 2107), Report("รายชื่อผู้ใช้งานระบบ", 2109)}},
          {"หลักสูตร",
           {Report("รายวิชาตามประเภท", 2201), Report("รายวิชาตามกลุ่มสาระ", 2202), Report("แผนการลงทะเบียน", 2203),
            Report("รายวิชาที่สอนตามผู้สอน", 2204), Report("ผู้สอนตามรายวิชา", 2205)}},
          {"ผลการเรียน",
           {Report("ใบแจ้งผลการเรียน", 2301), Report("แบบแสดงผลการเรียน (ต2ก)", 2302), Report("รายชื่อผู้ที่ติด 0, ร, มส", 2303),
            Report("รายชื่อผู้ที่ไม่ผ่านกิจกรรม", 2304), Report("ผลการพัฒนาคุณภาพผู้เรียน (ปพ.5)", 2305),
            Report("คะแนนผลการสอบ", 2306), Report("แบบรายงานผลการเรียนรายวิชา", 2307),
            Report("ผลประเมินคุณลักษณะ อ่าน คิดฯ", 2308), Report("ใบคำร้องขอสอบแก้ตัว", 2309),
            Report("ปกแบบรายงานประจำตัวฯ ปพ.6", 2310)}},
          {"จบการศึกษา",
           {Report("ระเบียนผลการเรียน ปพ.1", 2401), Report("ประกาศนียบัตร ปพ.2", 2402),
            Report("แบบรายงานผู้จบการศึกษา ปพ.3", 2403), Report("แบบแสดงผลคุณลักษณะฯ ปพ.4", 2412),
            Report("ใบรับรองผลการศึกษา ปพ.7", 2404), Report("Transcript", 2407), Report("แบบรับ/จ่ายระเบียนผลฯ ปพ.1", 2405),
            Report("แบบรับ/จ่ายประกาศนียบัตร ปพ.2", 2406), Report("ตรวจสอบข้อมูล ปพ.3", 2409), Report("แบบรับ ปพ.7", 2410),
            Report("ใบรับรองผลการเรียน", 2408), Report("รายชื่อผู้ไม่ผ่านเกณฑ์การจบ", 2411),
            Report("รายงานคะแนนเรียนเฉลี่ย (GPA)", 2413)}},
          {"สารสนเทศ",
           {Report("สรุปผลการเลือกวิชาเรียน", 2501), Report("ระดับผลการเรียนเฉลี่ย", 2502), Report("สรุปผลการเรียนรายชั้น", 2503),
            Report("สรุปผลการเรียนรายวิชา", 2504), Report("ระดับผลการเรียนสูงสุด - ต่ำสุด", 2505),
            Report("สรุปผลการเรียนรวบยอด", 2506), Report("คะแนนสูงสุดของรายวิชา", 2507),
            Report("ระดับผลการเรียนรายกลุ่มสาระ", 2508), Report("ผลสัมฤทธิ์รายกลุ่มสาระ", 2509),
            Report("ระดับผลคุณลักษณะอันพึงประสงค์", 2510), Report("ระดับผลการอ่าน คิด วิเคราะห์ฯ", 2511)}}},
         4},
        {"สารสนเทศ",
         ":/art/menu-information.svg",
         {{"สารสนเทศ",
           {Analysis("ระดับผลการเรียนเฉลี่ย", 3101), Analysis("สรุปผลการเรียนรายชั้น", 3102),
            Analysis("สรุปผลการเรียนรายวิชา", 3103)}},
          {"แผนภูมิ",
           {Analysis("จำนวนนักเรียนรายชั้น", 3201), Analysis("จำนวนนักเรียนรายอายุ", 3202),
            Analysis("จำนวนนักเรียนรายระดับคะแนน", 3203), Analysis("จำนวนนักเรียนราย GPA", 3204)}},
          {"วิเคราะห์ข้อมูล",
           {Pivot("นักเรียน", 3301), Pivot("อาจารย์", 3302), Pivot("ห้องเรียน", 3303), Pivot("ผลการเรียน", 3304),
            Pivot("ผลการเรียนเฉลี่ย", 3305)}}},
         2},
        {"ข้อมูลพื้นฐาน",
         ":/art/menu-basic.svg",
         {{"ทะเบียนประวัติ",
           {Editor("ประเภทบุคคล", "TFrameBasicComPersonType"), Editor("คำนำหน้า", "TFrameBasicComPrefix"),
            Editor("เพศ", "TFrameBasicComGender"), Editor("สัญชาติ", "TFrameBasicComNation"),
            Editor("เชื้อชาติ", "TFrameBasicComLineage"), Editor("ศาสนา", "TFrameBasicComReligion"),
            Editor("หมู่เลือด", "TFrameBasicComBlood")}},
          {"นักเรียน",
           {Editor("แผนการเรียน", "TFrameBasicRegMajor"), Editor("ภาคเรียน", "TFrameBasicRegTerm"),
            Editor("ห้อง", "TFrameBasicRegRoom"), Editor("กลุ่มเรียน", "TFrameBasicRegStudyGroup"),
            Editor("หลักสูตร", "TFrameBasicRegCurriculum"), Editor("ระดับการศึกษา", "TFrameBasicRegClass"),
            Editor("สาเหตุที่ออก", "TFrameBasicRegCause"), Editor("ประเภทการเข้าศึกษา", "TFrameBasicRegEntrance"),
            Editor("ความพิการ", "TFrameBasicRegCripple"), Editor("สถานภาพบิดา-มารดา", "TFrameBasicRegMarry"),
            Editor("อาชีพ", "TFrameBasicRegOccupation"), Editor("ความสัมพันธ์กับผู้ปกครอง", "TFrameBasicRegRelation"),
            Editor("เหตุที่ย้าย", "TFrameBasicRegTranspose"), Editor("ชั้นเรียนเดิม", "TFrameBasicRegClassOld"),
            Editor("เหตุที่จำหน่าย", "TFrameBasicRegDispose")}},
          {"อาจารย์",
           {Editor("ประเภทบุคลากร", "TFrameBasicPsnTeacherType"), Editor("ระดับการศึกษา", "TFrameBasicPsnGraduate"),
            Editor("การพัฒนาความรู้", "TFrameBasicPsnKnowledge")}},
          {"หลักสูตร",
           {Editor("ประเภทวิชา", "TFrameBasicRegSubjectType"), Editor("สาระการเรียนรู้", "TFrameBasicRegSubjectGroup"),
            Editor("สาระการเรียนรู้ย่อย", "TFrameBasicRegSubjectSubGroup"), Editor("ผลการเรียน", "TFrameBasicRegGrade"),
            Editor("ผลการประเมิน", "TFrameBasicRegAssess"), Editor("การตัดสินผ่านช่วงชั้น", "TFrameBasicRegDecision"),
            Editor("ระดับคะแนนผลการเรียน", "TFrameBasicRegScoreGrade")}},
          {"ทั่วไป",
           {{"สถานศึกษา", 4501, [](Shell& shell, QWidget* owner) { return new SchoolFrame(shell, owner); }},
            Editor("จังหวัด", "TFrameBasicComProvince"),
            Editor("อำเภอ", "TFrameBasicComDistrict"),
            Editor("ตำบล", "TFrameBasicComTambon"),
            Editor("ตำแหน่งผู้บริหาร", "TFrameBasicComDirectorPost"),
            Editor("กรรมสิทธิ์การถือครอง", "TFrameBasicSchAreaType")}}},
         4},
        {"จัดการระบบ",
         ":/art/menu-system.svg",
         {{"สำรองข้อมูล", {{"สำรองข้อมูล", 5101, NewBackupScreen}, {"นำข้อมูลกลับ", 5102, NewRestoreScreen}}},
          {"นำเข้า-ส่งออก",
           {Built("นำเข้าจาก Pelorin", 5201, NewImportFromOldVersionScreen),
            Built("นำเข้าข้อมูลจาก Excel", 5202, NewImportFromWorkbookScreen),
            Built("นำเข้าข้อมูลจาก GPA", 5203, NewImportFromGpaScreen),
            Built("นำเข้า/ส่งออกข้อมูล SchoolMIS", 5204, NewMisExchangeScreen), Export("ส่งออกข้อมูลสถานศึกษา", 5205),
            Export("ส่งออกข้อมูลนักเรียน", 5206), Export("ส่งออกข้อมูลอาจารย์", 5207),
            Built("นำส่งข้อมูลออกสู่ GPA", 5208, NewExportToGpaScreen),
            Screen<UploadFrame>("นำส่งต้นสังกัดผ่านเว็บเซอร์วิส", 5209)}},
          {"ตั้งค่าตัวเลือก",
           {Built("ผู้ใช้งานระบบ", 5301, NewUserScreen),
            Built("ตั้งค่าฐานข้อมูล", DatabaseConfigFrame::ModuleCode,
                  [](Shell& shell, QWidget* owner) -> Frame* { return new DatabaseConfigFrame(shell, Dm(), owner); }),
            Built("จัดรูปแบบรายงาน ปพ.2", 5303, NewCertificateDesigner),
            Built("จัดรูปแบบรายงาน ปพ.3", 5304, NewGraduateListDesigner),
            Built("ตั้งค่าตัวเลือก", 5305, NewConfigScreen),
            // Every signed-in user may change his own password.
            {"เปลี่ยนรหัสผ่าน", 0, NewChangePasswordScreen, MenuItem::Everyone}}}},
         2},
    };
}

} // namespace

// The reference stays good until the program's statics are destroyed, so a caller can keep it
// instead of a copy; the main window, a local of main, is gone before that.
const Catalogue& MenuCatalogue()
{
    // Make runs once, at the first call. Built this late, the catalogue can use the report table,
    // itself a function-local static, without depending on the order in which source files
    // initialise their globals.
    static const Catalogue catalogue = Make();
    return catalogue;
}

} // namespace pelorin
