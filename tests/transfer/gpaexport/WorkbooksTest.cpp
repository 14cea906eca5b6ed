#include "Fixture.h"
#include "platform/base/Error.h"
#include "platform/workbook/Peer.h"
#include "platform/workbook/Xlsx.h"
#include "transfer/gpaexport/Run.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace pelorin::gpa {
namespace {

using xls::Python;
using xls::ReadBack;

class GpaWorkbooks : public DatabaseTest<Content::New> {
protected:
    void SetUp() override { FillSchool(Db); }

    ExportChoice Obec()
    {
        ExportChoice choice;
        choice.Kind = ExportKind::Obec;
        choice.Path = Folder.filePath("1010.xlsx");
        choice.AcademicYear = 2567;
        choice.ClassID = 15;
        choice.ClassCurriculumID = 3;
        return choice;
    }
    ExportChoice PP3()
    {
        ExportChoice choice;
        choice.Kind = ExportKind::PP3;
        choice.Path = Folder.filePath("pp3.xlsx");
        choice.AcademicYear = 2567;
        choice.CurriculumID = 3;
        choice.PP3Date = QDate(2025, 3, 31);
        return choice;
    }
    /// The private-education office's three workbooks, of every class, into the folder.
    ExportChoice Opec()
    {
        ExportChoice choice;
        choice.Kind = ExportKind::Opec;
        choice.Path = Folder.path();
        choice.AcademicYear = 2567;
        choice.OneClass = false;
        return choice;
    }
    /// Runs the export, which must be refused with a message that holds `said`, the file at `path` left as it was.
    void ExpectRefusedAndKept(const ExportChoice& choice, const QString& path, const QString& said)
    {
        const QByteArray before = Bytes(path);
        try {
            Export(Db, choice);
            ADD_FAILURE() << "the export went through";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr(said.toStdString()));
        }
        EXPECT_EQ(Bytes(path), before);
    }
    /// The row's cells from column A on, as openpyxl reads them; "-" for a cell that is not there.
    static QStringList Row(const QJsonObject& sheet, int row, int columns)
    {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            const QJsonValue cell = sheet[xlsx::ColumnName(column) + QString::number(row)];
            cells << (cell.isUndefined() ? QString("-") : cell.toArray()[0].toString());
        }
        return cells;
    }

    QTemporaryDir Folder;
};

TEST_P(GpaWorkbooks, TheAdmissionOfficeGetsEachStudentsGpaPrAndLearningAreas)
{
    const Ended ended = Export(Db, Obec());
    EXPECT_TRUE(Logged(ended, "รหัส 100 สมหมาย ยิ้มแย้ม ไม่มีผลการเรียนเฉลี่ยของหลักสูตรนี้ จึงไม่ได้ส่งออก"))
        << ended.Log.join('\n').toStdString();
    // The step ends with the count of its rows: the two students of the class with a GPA.
    EXPECT_TRUE(Logged(ended, "แฟ้มส่ง ทปอ.: อ่าน 2 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << ended.Log.join('\n').toStdString();
    EXPECT_EQ(ended.Status, "ถ่ายโอนข้อมูลเสร็จสิ้น (ไม่ได้ส่งออกนักเรียน 1 คน ดูเหตุผลในรายการ)");
    const QJsonObject theirs = Python(ReadBack, Obec().Path);
    EXPECT_EQ(theirs["sheets"].toArray(), QJsonArray({"GPAXOBEC2564"}));
    const QJsonObject sheet = theirs["GPAXOBEC2564"].toObject();
    EXPECT_EQ(Row(sheet, 1, 45).first(), "ชื่อสถานศึกษา");
    EXPECT_EQ(Row(sheet, 1, 45)[14], "GPA กลุ่มสาระการเรียนรู้ภาษาไทย (21)");
    EXPECT_EQ(Row(sheet, 1, 45).last(), "รหัสหลักสูตร");
    // Highest GPA first; a cell without a value is no cell, so a missing birth date leaves none.
    EXPECT_EQ(Row(sheet, 2, 45),
              QStringList({"บ้านนา", "9",        "นาย",  "สมชาย", "ใจดี", " 1",   "3.60", "50.00", "1100000000001",
                           "2567",  "1",        "-",    "21",    "1.5", "4.00", "22",   "1",     "3.00",
                           "23",    "0",        "0.00", "24",    "0",   "0.00", "25",   "0",     "0.00",
                           "26",    "0",        "0.00", "27",    "0",   "0.00", "28",   "0",     "0.00",
                           "2.5",   "25510305", "-",    "สมพงษ์", "ใจดี", "-",    "สมใจ", "ใจดี",   "1"}));
    const QStringList somsri = Row(sheet, 3, 45);
    EXPECT_EQ(somsri.mid(5, 3), QStringList({" 2", "1.60", "16.66"}));
    EXPECT_EQ(somsri.mid(12, 6), QStringList({"21", "1.5", "2.00", "22", "1", "1.00"}));
    EXPECT_EQ(somsri[37], "-");
    EXPECT_EQ(Row(sheet, 4, 1), QStringList({"-"})); // no GPA, no row
}

// A list written over an older, longer one in a workbook that the office's own program saved: the caption row, the
// other sheets and the cells outside the written columns stay, and no earlier student is left below.
TEST_P(GpaWorkbooks, AShorterListReplacesTheRowsOfALongerOneInAPeersWorkbook)
{
    Python(R"py(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "ของเดิม"
sheet["A1"] = "หัวตารางของโรงเรียน"
for r in range(2, 7):
    for c in range(1, 46):
        sheet.cell(row=r, column=c, value="เก่า")
    sheet.cell(row=r, column=47, value="บันทึก%d" % r)
book.create_sheet("สรุป")["B2"] = 3.5
book.save(sys.argv[1])
)py",
           Obec().Path);
    Db.Execute("UPDATE RegTEducation SET PermitDate = :Other WHERE PersonID = 2", {{"Other", QDate(2025, 4, 1)}});
    ExportChoice six = Obec();
    six.Term5 = false;
    six.PermitDate = QDate(2025, 3, 31);
    Export(Db, six);

    const QJsonObject theirs = Python(ReadBack, six.Path);
    EXPECT_EQ(theirs["sheets"].toArray(), QJsonArray({"GPAXOBEC2564", "สรุป"}));
    const QJsonObject sheet = theirs["GPAXOBEC2564"].toObject();
    EXPECT_EQ(Row(sheet, 1, 2), QStringList({"หัวตารางของโรงเรียน", "-"}));
    // Six terms: only the one approved on the date, whose class of one puts him at half of himself.
    EXPECT_EQ(Row(sheet, 2, 12), QStringList({"บ้านนา", "9", "นาย", "สมชาย", "ใจดี", " 1", "3.60", "50.00",
                                              "1100000000001", "2567", "2", "25680331"}));
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(Row(sheet, row, 45), QStringList(45, "-")) << row;
        EXPECT_EQ(sheet[QString("AU%1").arg(row)].toArray()[0].toString(), QString("บันทึก%1").arg(row));
    }
    EXPECT_EQ(theirs["สรุป"].toObject()["B2"].toArray()[0].toDouble(), 3.5);
}

// A choice that finds nobody must not cost the office its earlier list, nor pass for a finished export.
TEST_P(GpaWorkbooks, AnExportThatFindsNobodyKeepsTheEarlierRowsAndSaysSo)
{
    Export(Db, Obec());
    ExportChoice nobody = Obec();
    nobody.Term5 = false;
    nobody.PermitDate = QDate(2025, 4, 1);
    const auto bytes = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray earlier = bytes(nobody.Path);
    EXPECT_EQ(Export(Db, nobody).Status, "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนรายการลงแฟ้ม 1010.xlsx");
    EXPECT_EQ(bytes(nobody.Path), earlier);
    const QJsonObject sheet = Python(ReadBack, nobody.Path)["GPAXOBEC2564"].toObject();
    EXPECT_EQ(Row(sheet, 2, 2), QStringList({"บ้านนา", "9"}));
    EXPECT_EQ(Row(sheet, 3, 2), QStringList({"บ้านนา", "10"}));

    // No workbook of captions alone is made.
    nobody.Path = Folder.filePath("new.xlsx");
    EXPECT_EQ(Export(Db, nobody).Status, "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนแฟ้ม new.xlsx");
    EXPECT_FALSE(QFileInfo::exists(nobody.Path));
}

// The office's workbook on a share that is not mounted is a link to nothing: it is said, and no workbook is made where
// the link points, which would pass for the office's while the share is away.
TEST_P(GpaWorkbooks, AWorkbookThatIsALinkToNothingIsSaidAndNothingIsMade)
{
    const QTemporaryDir share;
    const QString gone = share.filePath("1010.xlsx");
    const ExportChoice choice = Obec();
    ASSERT_TRUE(QFile::link(gone, choice.Path));
    try {
        Export(Db, choice);
        ADD_FAILURE() << "the export went through";
    } catch (const Error& error) {
        EXPECT_THAT(
            error.Message().toStdString(),
            testing::HasSubstr(
                QString("ไม่สามารถอ่านแฟ้ม %1 เพราะที่นั่นเป็นลิงก์ไปยัง %2 ซึ่งไม่มีอยู่").arg(choice.Path, gone).toStdString()));
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo(choice.Path).isSymLink());
}

TEST_P(GpaWorkbooks, ThePP3ListNumbersTheGraduatesAndKeepsTheSchoolsRemarks)
{
    Export(Db, PP3());
    // The school writes its remarks in column Y, and a sheet of its own.
    Python(R"py(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
book.active["Y2"] = "หมายเหตุ 1"
book.active["Y3"] = "หมายเหตุ 2"
book.create_sheet("อื่น")["A1"] = "คงไว้"
book.save(sys.argv[1])
)py",
           PP3().Path);
    QJsonObject sheet = Python(ReadBack, PP3().Path)["PP3_2567"].toObject();
    EXPECT_EQ(Row(sheet, 1, 26)[25], "  อื่นๆ (กรณีที่ไม่มีหลักฐาน) ระบุลำดับคอลัมภ์ที่พบว่าไม่มี");
    // 9 before 10: codes sort by their value.
    EXPECT_EQ(Row(sheet, 2, 26),
              QStringList({"1",    "9",     "1100000000001", "1",   "1",     "1",   "นาย",       "สมชาย", "ใจดี",
                           "5",    "มีนาคม", "2551",          "นาย", "สมพงษ์", "ใจดี", "นาง",       "สมใจ",  "ใจดี",
                           "2.50", "2.50",  "3.60",          "ดี",   "ดีเยี่ยม", "ผ่าน", "หมายเหตุ 1", "ครบ"}));
    EXPECT_EQ(Row(sheet, 3, 26), QStringList({"2",         "10",    "1100000000002",
                                              "1",         "2",     "2",
                                              "เด็กหญิง",    "สมศรี",  "มีสุข",
                                              "-",         "-",     "-",
                                              "-",         "-",     "-",
                                              "-",         "-",     "-",
                                              "2.50",      "2.50",  "1.60",
                                              "ดี",         "ดีเยี่ยม", "ผ่าน",
                                              "หมายเหตุ 2", "-"}));

    // Approved on another day now: a list of one over the list of two, in the next year's sheet.
    Db.Execute("UPDATE RegTEducation SET PermitDate = :Other WHERE PersonID = 1", {{"Other", QDate(2025, 4, 1)}});
    ExportChoice again = PP3();
    again.AcademicYear = 2568;
    Export(Db, again);
    const QJsonObject theirs = Python(ReadBack, PP3().Path);
    EXPECT_EQ(theirs["sheets"].toArray(), QJsonArray({"PP3_2568", "อื่น"}));
    sheet = theirs["PP3_2568"].toObject();
    EXPECT_EQ(Row(sheet, 2, 3), QStringList({"1", "10", "1100000000002"}));
    EXPECT_EQ(Row(sheet, 3, 26), QStringList(24, "-") + QStringList({"หมายเหตุ 2", "-"}));
    EXPECT_EQ(theirs["อื่น"].toObject()["A1"].toArray()[0].toString(), "คงไว้");
}

TEST_P(GpaWorkbooks, AGraduateWithoutHisPrefixOrAnAssessmentIsNamedWithWhatHeLacks)
{
    Db.Execute("UPDATE RegTEducation SET AssessQualityID = NULL, AssessActivityID = 99 WHERE PersonID = 2");
    Db.Execute("UPDATE ComMPerson SET PrefixID = NULL WHERE PersonID = 1");
    Db.Insert("RegTEducation", {{"PersonID", 3},
                                {"CurriculumID", 3},
                                {"PermitDate", QDate(2025, 3, 31)},
                                {"AssessLiteratureID", 3},
                                {"AssessQualityID", 4},
                                {"AssessActivityID", 1}});
    const Ended ended = Export(Db, PP3());
    const QJsonObject sheet = Python(ReadBack, PP3().Path)["PP3_2567"].toObject();
    EXPECT_EQ(Row(sheet, 2, 3), QStringList({"1", "100", "1100000000003"}));
    EXPECT_EQ(Row(sheet, 3, 1), QStringList({"-"}));
    EXPECT_TRUE(Logged(ended, "รหัส 9 สมชาย ใจดี ไม่มีคำนำหน้า จึงไม่ได้ส่งออก")) << ended.Log.join('\n').toStdString();
    EXPECT_TRUE(Logged(ended, "รหัส 10 สมศรี มีสุข ไม่มีผลการประเมินคุณลักษณะอันพึงประสงค์, ผลการประเมินกิจกรรมพัฒนาผู้เรียน "
                              "จึงไม่ได้ส่งออก"))
        << ended.Log.join('\n').toStdString();
    EXPECT_EQ(ended.Status, "ถ่ายโอนข้อมูลเสร็จสิ้น (ไม่ได้ส่งออกนักเรียน 2 คน ดูเหตุผลในรายการ)");
}

// The export names the first sheet; another sheet of that name, in any case, would make two of one name.
TEST_P(GpaWorkbooks, AWorkbookWhoseOtherSheetBearsTheExportsNameIsRefusedAndKept)
{
    const ExportChoice opec = Opec();
    const std::tuple<ExportChoice, QString, const char*> cases[] = {
        {Obec(), Obec().Path, "gpaxobec2564"},
        {PP3(), PP3().Path, "PP3_2567"},
        {opec, Folder.filePath("student.xlsx"), "Student"},
    };
    for (const auto& [choice, path, other] : cases) {
        SCOPED_TRACE(path.toStdString());
        Python(QString(R"py(
import sys, openpyxl
book = openpyxl.Workbook()
book.active.title = "ของโรงเรียน"
book.active["A1"] = "เดิม"
book.create_sheet("%1")["A1"] = "ของเดิม"
book.save(sys.argv[1])
)py")
                   .arg(other),
               path);
        ExpectRefusedAndKept(choice, path,
                             QString("ส่งออกลงแฟ้ม %1 ไม่ได้ แฟ้มยังเป็นอย่างเดิม: แผ่นงานที่ 2 ของแฟ้มชื่อ \"%2\" อยู่แล้ว")
                                 .arg(QFileInfo(path).fileName(), other));
    }
}

// The office's workbook is read before anything is written: one whose sheet declares an entity (a few kilobytes that
// read as gigabytes), or whose first sheet is the workbook part itself (its rows were never saved, though the run
// ended done), is refused naming the file, and stays as it was.
TEST_P(GpaWorkbooks, AnOfficesWorkbookThatDeclaresEntitiesOrReadsOnePartTwiceIsRefusedAndKept)
{
    const ExportChoice opec = Opec();
    const QString path = Folder.filePath("student.xlsx");
    const std::pair<const char*, const char*> cases[] = {
        {"sheet = parts['xl/worksheets/sheet1.xml']\n"
         "at = sheet.index(b'<worksheet')\n"
         "parts['xl/worksheets/sheet1.xml'] = (sheet[:at] + b'<!DOCTYPE worksheet [<!ENTITY a \"' + b'a' * 4000"
         " + b'\">]>' + sheet[at:].replace(b'<row ', b'<row x=\"&a;&a;\" '))",
         "ส่วน \"xl/worksheets/sheet1.xml\" ของแฟ้มมีการประกาศ DTD"},
        {"rels = 'xl/_rels/workbook.xml.rels'\n"
         "parts[rels] = parts[rels].replace(b'worksheets/sheet1.xml', b'workbook.xml')\n"
         "parts['xl/workbook.xml'] = parts['xl/workbook.xml'].replace(b'</workbook>', b'<sheetData/></workbook>')",
         "ส่วน \"xl/workbook.xml\" ของแฟ้มถูกใช้เป็นทั้งสมุดงานและแผ่นงานแรก"},
    };
    for (const auto& [damage, said] : cases) {
        SCOPED_TRACE(said);
        Python(QString(R"py(
import sys, zipfile, openpyxl
book = openpyxl.Workbook()
book.active.title = "student"
book.active["A1"] = "เดิม"
book.save(sys.argv[1])
with zipfile.ZipFile(sys.argv[1]) as source:
    parts = {name: source.read(name) for name in source.namelist()}
%1
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as target:
    for name, content in parts.items():
        target.writestr(name, content)
)py")
                   .arg(damage),
               path);
        ExpectRefusedAndKept(opec, path,
                             QString("แฟ้ม %1 เสียหาย จึงไม่ได้แก้ไขแฟ้มนี้: %2").arg(QDir::toNativeSeparators(path), said));
    }
}

TEST_P(GpaWorkbooks, ThePrivateEducationOfficeGetsItsThreeWorkbooks)
{
    ExportChoice choice;
    choice.Kind = ExportKind::Opec;
    choice.Path = Folder.path();
    choice.AcademicYear = 2567;
    choice.OneClass = true;
    choice.ClassEx = 15;
    choice.ClassExCurriculumID = 3;
    const Ended ended = Export(Db, choice);
    EXPECT_EQ(ended.Bar, 300);

    const QJsonObject students = Python(ReadBack, Folder.filePath("student.xlsx"));
    EXPECT_EQ(students["sheets"].toArray(), QJsonArray({"student"}));
    // Only the student with a family row; a title before a point is dropped, a single English word splits into none.
    EXPECT_EQ(Row(students["student"].toObject(), 2, 13),
              QStringList(
                  {"1100000000001", "-", "003", "สมพงษ์", "ใจดี", "John", "Smith", "-", "005", "สมใจ", "ใจดี", "-", "-"}));
    EXPECT_EQ(Row(students["student"].toObject(), 3, 1), QStringList({"-"}));

    const QJsonObject courses = Python(ReadBack, Folder.filePath("course.xlsx"))["course"].toObject();
    EXPECT_EQ(Row(courses, 1, 9).first(), "รหัสวิชา *");
    EXPECT_EQ(Row(courses, 3, 9),
              QStringList({"ค33101", "คณิตศาสตร์ 6", "-", "1", "40", "2", "มัธยมศึกษาตอนปลาย", "รายวิชาพื้นฐาน", "คณิตศาสตร์"}));

    // Term 0 is written as 1; without a teaching set-up there is no score. The grade is the one that counts.
    const QJsonObject results = Python(ReadBack, Folder.filePath("transcript.xlsx"))["transcript"].toObject();
    EXPECT_EQ(Row(results, 2, 6), QStringList({"2567", "1", "ท33101", "10", "-", "2"}));
    EXPECT_EQ(Row(results, 3, 6), QStringList({"2567", "1", "ค33101", "10", "-", "1"}));
    EXPECT_EQ(Row(results, 6, 6), QStringList({"2567", "1", "ก33901", "9", "-", "ผ"}));
}

TEST_P(GpaWorkbooks, ATranscriptScoreIsTheTotalOfTheTeachingsSections)
{
    // One before and one final objective; 8.5 of 10 and 62 of 90.
    Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                            {"TermID", 0},
                            {"SubjectID", 1},
                            {"ClassID", 15},
                            {"RoomID", 1},
                            {"StudyGroupID", 0},
                            {"Before", 1},
                            {"Middle", 0},
                            {"After", 0},
                            {"Final", 1},
                            {"SC1", 10},
                            {"SC2", 90}});
    Db.Execute("UPDATE RegTTranscript SET SC1 = 8.5, SC2 = 62 WHERE PersonID = 1 AND SubjectID = 1");
    Db.Execute("UPDATE RegTTranscript SET SC1 = 0, SC2 = 0 WHERE PersonID = 2 AND SubjectID = 1");
    Export(Db, Opec());
    const QJsonObject results = Python(ReadBack, Folder.filePath("transcript.xlsx"))["transcript"].toObject();
    EXPECT_EQ(Row(results, 2, 6)[4], "-"); // a total of 0 is no score
    EXPECT_EQ(Row(results, 4, 6)[4], "70.5");
}

TEST(GpaRules, TheOfficesCodesAndEnglishNames)
{
    const std::tuple<const char*, bool, const char*> prefixes[] = {{"2", false, "003"},   {"4", true, "005"},
                                                                   {"", false, "003"},    {"21", true, "005"},
                                                                   {"151", false, "839"}, {"0", true, "001"}};
    for (const auto& [id, mother, code] : prefixes)
        EXPECT_EQ(OpecPrefixCode(id, mother), code) << id;
    const std::tuple<const char*, const char*, const char*> names[] = {{"Mr. John Smith", "John", "Smith"},
                                                                       {"Mary", "", ""},
                                                                       {"John Paul Smith", "John", "Paul Smith"},
                                                                       {"M.R. John Smith", "R.", "John Smith"},
                                                                       {"  Mrs.  Ann   Lee ", "Ann", "Lee"}};
    for (const auto& [name, first, last] : names)
        EXPECT_EQ(SplitEnglishName(name), (std::pair<QString, QString>(first, last))) << name;
}

ON_BOTH_ENGINES(GpaWorkbooks);

} // namespace
} // namespace pelorin::gpa
