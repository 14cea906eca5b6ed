#include "analysis/ExportFrame.h"
#include "core/DataModule.h"
#include "platform/widgets/Grid.h"
#include "platform/workbook/Workbook.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QDir>
#include <QFileDialog>
#include <QSpinBox>
#include <QTemporaryDir>

namespace pelorin {
namespace {

/// A school of one record, three students over two years and two teachers, with the detail rows that the exports
/// flatten into numbered columns.
class ExportScreensTest : public ScreenTest<ExportFrame> {
protected:
    ExportScreensTest() : ScreenTest({.Year = 2568, .Shown = Errors::Unchanged})
    {
        Module.State.SchoolCode = "1099";
        Module.State.SchoolName = "โรงเรียนบ้านเดิม";
        Db.ExecuteScript(R"(
UPDATE ComMSchool SET SchoolCode = 'S001', SchoolName = 'บ้านนา', EstablishDate = '1975-06-01', UTMX = 712345.5,
    GroupNo = 4;
INSERT INTO SchTArea (SchoolID, AreaTypeID, Rai, Ngan, Va) VALUES (1, 1, 12, 3, 45);
INSERT INTO SchTArea (SchoolID, AreaTypeID, Rai, Ngan, Va) VALUES (1, 99, 5, 5, 5);
INSERT INTO SchTArea (SchoolID, AreaTypeID, Rai, Ngan, Va) VALUES (1, 2, 0, 2, 10);
INSERT INTO SchTArea (SchoolID, AreaTypeID, Rai, Ngan, Va) VALUES (1, 4, 2.5, NULL, NULL);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 1', 1);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 2', 2);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 3', NULL);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 4', 4);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 5', 5);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 6', 6);
INSERT INTO SchTBuilding (SchoolID, BuildingType, BuildingQuantity) VALUES (1, 'อาคาร 7', 7);
INSERT INTO SchTReward (SchoolID, RewardYear, RewardName, RewardSource) VALUES (1, 2566, 'โรงเรียนพระราชทาน', 'สพฐ.');

INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName, GenderID, BirthDate)
    VALUES (101, 0, '9', 0, 'สมชาย', 'ใจดี', 0, '2012-05-16');
INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName, GenderID)
    VALUES (102, 0, '10', 1, 'สมหญิง', 'รักเรียน', 1);
INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName) VALUES (103, 0, '11', 'ปีก่อน');
INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES (101, 2568, 10, 1, 1);
INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES (102, 2568, 10, 2, 1);
INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES (103, 2567, 9, 1, 1);
INSERT INTO RegMStudent (PersonID, FatherFirstName, FatherSalary) VALUES (101, 'สมศักดิ์', 15000);
INSERT INTO RegTEducation (PersonID, CurriculumID, PP1NO, ThaiScore) VALUES (101, 2, '007', 55.5);

INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES (201, 1, 'T2', 4, 'มาลี', 'สอนดี');
INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName) VALUES (202, 1, 'T1', 2, 'ประเสริฐ', 'ขยัน');
INSERT INTO PsnMTeacher (PersonID, PositionName, Salary, WorkDate, LicenseStatus) VALUES (201, 'ครู', 30000, '2010-10-01', 1);
INSERT INTO PsnTGraduate (PersonID, GraduateID, DegreeName, MajorName) VALUES (201, 2, 'ครุศาสตรบัณฑิต', 'คณิตศาสตร์');
INSERT INTO PsnTGraduate (PersonID, GraduateID, DegreeName, MajorName) VALUES (201, 99, 'ไม่มีระดับ', 'x');
INSERT INTO PsnTGraduate (PersonID, GraduateID, DegreeName, MajorName, MinorName) VALUES (201, 4, 'ค.ม.', 'วัดผล', 'สถิติ');
)");
        for (int course = 1; course <= 7; ++course)
            Db.Execute("INSERT INTO PsnTKnowledge (PersonID, KnowledgeID, Course, CourseYear) VALUES (201, 1, "
                       ":Course, 2565)",
                       {{"Course", "หลักสูตร " + QString::number(course)}});
    }

    ExportFrame* Open(int code)
    {
        auto* frame = new ExportFrame(Shell, *FindExportScreen(code), &Shell.Panel);
        frame->ShowFrame(2);
        return frame;
    }

    /// The grid's cell under `caption`, as shown.
    static QString Shown(ExportFrame* frame, int row, const QString& caption)
    {
        const DataModel& model = *frame->GridExport->Model();
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.Column(column).Caption == caption)
                return model.CellText(model.index(row, column));
        ADD_FAILURE() << "no column " << caption.toStdString();
        return {};
    }
};

TEST_P(ExportScreensTest, SchoolFlattensItsFirstFiveDetailRowsOfEachKind)
{
    ExportFrame* frame = Open(5205);
    ASSERT_EQ(frame->QueryExport.Count(), 1);
    EXPECT_EQ(frame->GridExport->Model()->columnCount(), 47);
    EXPECT_EQ(frame->LabeRecordCoun->text(), "1/1");
    EXPECT_EQ(Shown(frame, 0, "รหัสสถานศึกษา"), "S001");
    EXPECT_EQ(Shown(frame, 0, "หมู่ที่"), "4");
    // A land row of an unlisted kind takes no slot; a fraction of a rai counts as 0, and so does nothing.
    const QStringList areas{"12,3,45,ที่ราชพัสดุ", "0,2,10,ที่ธรณีสงฆ์", "0,0,0,กรรมสิทธิ์ของโรงเรียน", "", ""};
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Shown(frame, 0, "เนื้อที่ " + QString::number(slot)), areas[slot - 1]) << slot;
    // Seven buildings: the first five, and an empty quantity leaves the entry ending in its comma.
    EXPECT_EQ(Shown(frame, 0, "อาคาร/สิ่งก่อสร้าง 3"), "อาคาร 3,");
    EXPECT_EQ(Shown(frame, 0, "อาคาร/สิ่งก่อสร้าง 5"), "อาคาร 5,5");
    EXPECT_EQ(Shown(frame, 0, "รางวัล 1"), "2566,โรงเรียนพระราชทาน,สพฐ.");
    EXPECT_EQ(Shown(frame, 0, "รางวัล 2"), "");
    EXPECT_EQ(Shown(frame, 0, "ห้องเรียนพิเศษ 1"), "");

    // An entry longer than the 255 bytes that the offices' programs read is cut there.
    Db.Execute("UPDATE SchTReward SET RewardName = :Name", {{"Name", QString(250, QChar(0x0E01))}});
    frame = Open(5205);
    const QString reward = Shown(frame, 0, "รางวัล 1");
    EXPECT_EQ(reward.size(), 255);
    EXPECT_EQ(reward, "2566," + QString(250, QChar(0x0E01)));

    // Without the right to see it, the screen stays hidden and reads nothing.
    auto* hidden = new ExportFrame(Shell, *FindExportScreen(5205), &Shell.Panel);
    hidden->ShowFrame(0);
    EXPECT_FALSE(hidden->IsShowing());
    EXPECT_FALSE(hidden->QueryExport.IsOpen());
    EXPECT_EQ(Shell.Caption, Frame::NoPermission);
}

TEST_P(ExportScreensTest, StudentsOfTheYearInTheBoxOrderedByCodeAsText)
{
    ExportFrame* frame = Open(5206);
    EXPECT_EQ(frame->EditYear->value(), 2568);
    ASSERT_EQ(frame->QueryExport.Count(), 2);
    EXPECT_EQ(frame->GridExport->Model()->columnCount(), 102);
    // "10" sorts before "9" as text.
    EXPECT_EQ(Shown(frame, 0, "รหัสนักเรียน"), "10");
    EXPECT_EQ(Shown(frame, 1, "รหัสนักเรียน"), "9");
    EXPECT_EQ(Shown(frame, 1, "คำนำหน้าชื่อ"), "เด็กชาย");
    EXPECT_EQ(Shown(frame, 1, "ชั้นปี"), "ม.1");
    EXPECT_EQ(Shown(frame, 1, "ชื่อบิดา"), "สมศักดิ์");
    EXPECT_EQ(Shown(frame, 1, "เลขที่ ปพ.1"), "007");
    // The school of the database's record, by its bare name.
    EXPECT_EQ(Shown(frame, 0, "รหัสสถานศึกษา"), "S001");
    EXPECT_EQ(Shown(frame, 0, "ชื่อสถานศึกษา"), "บ้านนา");

    frame->EditYear->stepDown();
    ASSERT_EQ(frame->QueryExport.Count(), 1);
    EXPECT_EQ(Shown(frame, 0, "รหัสนักเรียน"), "11");
    frame->EditYear->setValue(2500);
    EXPECT_EQ(frame->QueryExport.Count(), 0);
    EXPECT_EQ(frame->LabeRecordCoun->text(), "0/0");
}

TEST_P(ExportScreensTest, AnEmptySchoolRecordFallsBackOnTheSchoolOfTheRun)
{
    // A code but no name: the row's code, and the run's full name with its prefix.
    Db.Execute("UPDATE ComMSchool SET SchoolName = ''");
    ExportFrame* frame = Open(5207);
    ASSERT_EQ(frame->QueryExport.Count(), 2);
    EXPECT_EQ(Shown(frame, 0, "รหัสสถานศึกษา"), "S001");
    EXPECT_EQ(Shown(frame, 0, "ชื่อสถานศึกษา"), "โรงเรียนบ้านเดิม");
    Db.Execute("UPDATE ComMSchool SET SchoolCode = NULL");
    frame = Open(5207);
    EXPECT_EQ(Shown(frame, 0, "รหัสสถานศึกษา"), "1099");
}

TEST_P(ExportScreensTest, TeachersWithTheirDegreesAndCoursesWrittenToAWorkbook)
{
    ExportFrame* frame = Open(5207);
    ASSERT_EQ(frame->QueryExport.Count(), 2);
    EXPECT_EQ(frame->GridExport->Model()->columnCount(), 54);
    EXPECT_EQ(Shown(frame, 1, "เลขประจำตัว"), "T2");
    // A degree of an unlisted level takes no slot; an empty minor leaves the entry ending in a comma.
    EXPECT_EQ(Shown(frame, 1, "การศึกษา 1"), "ปริญญาตรี,ครุศาสตรบัณฑิต,คณิตศาสตร์,");
    EXPECT_EQ(Shown(frame, 1, "การศึกษา 2"), "ปริญญาโท,ค.ม.,วัดผล,สถิติ");
    EXPECT_EQ(Shown(frame, 1, "การศึกษา 3"), "");
    EXPECT_EQ(Shown(frame, 1, "การพัฒนาความรู้ 5"), "อบรม,หลักสูตร 5,2565");
    EXPECT_EQ(Shown(frame, 0, "การศึกษา 1"), "");

    QTemporaryDir folder;
    ModalScript script;
    script.Then("SaveDialog", [&](QWidget* dialog) {
        // Offered first under its own name; chosen under another extension, it is written as .xls.
        EXPECT_EQ(static_cast<QFileDialog*>(dialog)->selectedFiles().value(0).section('/', -1), "export1.xls");
        ChooseFile(dialog, folder.filePath("ครู.htm"));
        static_cast<QDialog*>(dialog)->accept();
    });
    frame->ExportData();
    EXPECT_TRUE(script.IsDone());
    ASSERT_TRUE(QFile::exists(folder.filePath("ครู.xls")));
    EXPECT_FALSE(QFile::exists(folder.filePath("ครู.htm")));

    const xls::Workbook book = xls::Workbook::Load(folder.filePath("ครู.xls"));
    const xls::Sheet& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.ColumnCount(), 54);
    EXPECT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Text(0, 0), "รหัสสถานศึกษา");
    EXPECT_EQ(sheet.Text(53, 0), "การพัฒนาความรู้ 5");
    EXPECT_EQ(sheet.Text(2, 2), "T2");
    // Salary a number, the start of work a date, and the degree as the grid shows it.
    EXPECT_EQ(sheet.Find(39, 2)->value, xls::Value(30000.0));
    EXPECT_EQ(sheet.Find(37, 2)->value, xls::Value(QDateTime(QDate(2010, 10, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(sheet.Text(44, 2), "ปริญญาตรี,ครุศาสตรบัณฑิต,คณิตศาสตร์,");
    // A teacher without a salary leaves the cell blank.
    EXPECT_EQ(sheet.Find(39, 1), nullptr);
}

ON_BOTH_ENGINES(ExportScreensTest);

} // namespace
} // namespace pelorin
