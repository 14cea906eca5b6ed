#include "Fixture.h"
#include "platform/base/Error.h"
#include "platform/base/Windows874.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "transfer/gpaexport/Run.h"
#include "transfer/gpaexport/TextFile.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <map>
#include <optional>

namespace pelorin::gpa {
namespace {

/// A text and as many blanks as bring it to `width` characters.
QString P(const QString& text, int width)
{
    return text + QString(width - text.size(), ' ');
}

QStringList LinesOf(const QString& path)
{
    QStringList lines = FromWindows874(Bytes(path)).split("\r\n");
    EXPECT_EQ(lines.back(), "") << "the last line ends with CR LF";
    lines.removeLast();
    return lines;
}

class GpaFiles : public DatabaseTest<Content::New> {
protected:
    void SetUp() override { FillSchool(Db); }

    ExportChoice Gpa57(int year = 2567)
    {
        ExportChoice choice;
        choice.Kind = ExportKind::Gpa57;
        choice.Path = Folder.path();
        choice.AcademicYear = year;
        choice.OneClass = false;
        choice.ClassEx = 15;
        choice.ClassExCurriculumID = 3;
        return choice;
    }
    ExportChoice Department()
    {
        ExportChoice choice;
        choice.Kind = ExportKind::Department;
        choice.Path = Folder.filePath("1010.txt");
        choice.AcademicYear = 2567;
        choice.ClassID = 15;
        choice.ClassCurriculumID = 3;
        return choice;
    }
    QString File(const char* name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
};

TEST_P(GpaFiles, TheGpaProgramGetsItsEightFilesInWindows874WithCrLf)
{
    Db.Execute("UPDATE ComMSchool SET Tel = '053-111', Fax = NULL, PostCode = '50000', RegisterName = 'นางสาวศิริ', "
               "DirectorName = 'นายวร'");
    const Ended progress = Export(Db, Gpa57());
    EXPECT_EQ(progress.Status, "ถ่ายโอนข้อมูลเสร็จสิ้น");
    EXPECT_EQ(progress.Bar, 510);
    EXPECT_EQ(Bytes(File("TEACHER57.txt")), "");
    // Thai in its code page, one byte a character, and no signature: บ is 0xBA, า 0xD2.
    const QByteArray school = Bytes(File("SCHOOL57.txt"));
    EXPECT_TRUE(school.startsWith("\"1010\",\"01\",\"\xca\xbe\xb0.\",\"\xba\xe9\xd2\xb9\xb9\xd2\"")) << school.data();
    EXPECT_EQ(
        LinesOf(File("SCHOOL57.txt")),
        QStringList(
            R"("1010","01","สพฐ.","บ้านนา","","","","053-111","","50000","นางสาวศิริ","นายทะเบียน","นายวร","ผู้อำนวยการ")" +
            QString(24, ',')));

    // By the code as text: 10, 100, 9.
    const QStringList students = LinesOf(File("STUDENT57.txt"));
    ASSERT_EQ(students.size(), 3);
    const QStringList somchai = students[2].split(',');
    ASSERT_EQ(somchai.size(), 111);
    const std::pair<int, QString> fields[] = {
        {1, "\"1010\""},
        {2, "\"9\""},
        {3, "\"นาย\""},
        {8, "\"01\""},
        {12, "\"1100000000001\""},
        {13, "\"2567\""},
        {14, "\"5\""},
        {16, "\"1\""},
        {34, "5/3/2008 0:00:00"},
        {38, "\"นายสมพงษ์  ใจดี\""},
        {39, "\"นางสมใจ  ใจดี\""},
        {46, "30/12/1899 0:00:00"},
        {47, "31/3/2025 0:00:00"},
        {49, "\"-\""},
        {50, "\"2565\""},
        {62, "1"},
        {76, "1"},
        {80, "\" เลขที่ 12/3 ถ.สุขุมวิท\""},
        {95, "\"40\""},
        {111, ".00"},
    };
    for (const auto& [field, text] : fields)
        EXPECT_EQ(somchai[field - 1], text) << "field " << field;
    const QStringList sommai = students[1].split(',');
    EXPECT_EQ(sommai[15], "\"1\"");
    EXPECT_EQ(sommai[39], "\"\""); // no study record
    EXPECT_EQ(sommai[79], "\"\"");
    EXPECT_EQ(students[0].split(',')[15], "\"2\"");

    EXPECT_EQ(LinesOf(File("SUBJECT57.txt")),
              QStringList({R"("2551","01","ก33901","แนะแนว","13","0",0,0,1,,0,"","")",
                           R"("2551","01","ค33101","คณิตศาสตร์ 6","11","2",1,0,1,,40,"","")",
                           R"("2551","01","ท33101","ภาษาไทย 6","11","1",1.5,0,1,,60,"","")"}));
    QString tail;
    for (int n = 0; n < 15; ++n)
        tail += ",.00";
    for (int n = 0; n < 18; ++n)
        tail += ",0";
    EXPECT_EQ(LinesOf(File("MASTER57.txt")),
              QStringList({R"("10","2567","0",,"2551","01","ท33101",,"11","1","2","1",0,.00,.00,0,0,)" + tail,
                           R"("10","2567","0",,"2551","01","ค33101",,"11","2","0","1",0,.00,.00,0,0,1)" + tail,
                           R"("9","2567","0",,"2551","01","ท33101",,"11","1","4","1",0,.00,.00,0,0,)" + tail,
                           R"("9","2567","0",,"2551","01","ค33101",,"11","2","3","1",0,.00,.00,0,0,)" + tail,
                           R"("9","2567","0",,"2551","01","ก33901",,"13","0","ผ","1",0,.00,.00,0,0,)" + tail}));
    // A line a file, with what its lines are, and the folder at the end.
    const auto table = [](const char* name, const QStringList& lines) {
        return QString("%1: ตารางรหัส %2 รายการ").arg(name).arg(lines.size());
    };
    EXPECT_EQ(
        progress.Log,
        (QStringList{"1: TEACHER57.txt: ไม่มีรายการ ตามแบบของโปรแกรม GPA", "2: " + table("GRADE57.txt", Grade57Lines()),
                     "3: " + table("SSBRANCH57.txt", SubBranch57Lines()), "4: " + table("TYPE57.txt", Type57Lines()),
                     "5: SCHOOL57.txt: สถานศึกษา 1 แห่ง", "6: STUDENT57.txt: นักเรียน 3 คน",
                     "7: SUBJECT57.txt: รายวิชา 3 วิชา", "8: MASTER57.txt: ผลการเรียน 5 รายการ",
                     "9: แฟ้มทั้งหมดอยู่ในโฟลเดอร์ " + QDir::toNativeSeparators(Folder.path())}));
}

TEST_P(GpaFiles, OneClassAndAnotherCurriculumChangeWhoIsSentAndTheCode)
{
    Db.Execute("UPDATE RegTClassRoom SET ClassID = 14 WHERE PersonID = 2");
    ExportChoice choice = Gpa57();
    choice.OneClass = true;
    choice.Course = 3;
    Export(Db, choice);
    const QStringList students = LinesOf(File("STUDENT57.txt"));
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[0].split(',')[7], "\"04\"");
    for (const QString& line : LinesOf(File("MASTER57.txt")))
        EXPECT_TRUE(line.startsWith("\"9\"")) << line.toStdString();
}

// A year without students writes neither the student nor the grade file; the older ones must not pass for this run's.
TEST_P(GpaFiles, AnEmptyQueryLeavesTheOlderFileAndSaysWhichFilesWereNotWritten)
{
    Export(Db, Gpa57());
    const QByteArray before = Bytes(File("STUDENT57.txt"));
    const Ended progress = Export(Db, Gpa57(2570));
    EXPECT_EQ(progress.Status, "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนแฟ้ม STUDENT57.txt, MASTER57.txt");
    EXPECT_EQ(Bytes(File("STUDENT57.txt")), before);
    EXPECT_THAT(progress.Log, testing::Contains("6: STUDENT57.txt: ไม่พบข้อมูล ไม่ได้เขียนแฟ้ม"));

    // The class has results, but none of the curriculum chosen: found only once the grade lines are read.
    const QByteArray grades = Bytes(File("MASTER57.txt"));
    ExportChoice otherCurriculum = Gpa57();
    otherCurriculum.OneClass = true;
    otherCurriculum.ClassExCurriculumID = 99;
    const Ended none = Export(Db, otherCurriculum);
    EXPECT_EQ(none.Status, "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนแฟ้ม MASTER57.txt");
    EXPECT_THAT(none.Log, testing::Contains("8: MASTER57.txt: ไม่พบข้อมูล ไม่ได้เขียนแฟ้ม"));
    EXPECT_EQ(Bytes(File("MASTER57.txt")), grades);

    ExportChoice nobody = Department();
    nobody.ClassID = 13;
    EXPECT_EQ(Export(Db, nobody).Status, "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนแฟ้ม 1010.txt");
    EXPECT_FALSE(QFile::exists(nobody.Path));
}

// On a disk that has filled up since the last export, the GPA program's files and the admission office's workbook
// stay as that export left them, and the run stops saying in Thai which file could not be written.
TEST_P(GpaFiles, AFullDiskKeepsTheEarlierFilesWholeAndStopsTheRun)
{
    ON_SMALL_DISK(disk, 256);
    ExportChoice files = Gpa57();
    files.Path = disk;
    ExportChoice workbook = Gpa57();
    workbook.Kind = ExportKind::Obec;
    workbook.Path = disk + "/1010.xlsx";
    workbook.ClassID = 15;
    workbook.ClassCurriculumID = 3;
    Export(Db, files);
    Export(Db, workbook);
    const QStringList names = QDir(disk).entryList(QDir::Files);
    ASSERT_THAT(names, testing::Contains("GRADE57.txt"));
    std::map<QString, QByteArray> earlier;
    for (const QString& name : names)
        earlier[name] = Bytes(disk + "/" + name);
    test::FillDisk(disk, 0);

    const struct {
        ExportChoice Choice;
        const char* Said;
    } runs[] = {
        {files, "เขียนแฟ้ม GRADE57.txt ไม่ได้ แฟ้มเดิมยังอยู่ตามเดิม"},
        {workbook, "บันทึกแฟ้ม 1010.xlsx ในโฟลเดอร์ "},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Said);
        try {
            Export(Db, run.Choice);
            ADD_FAILURE() << "an export that did not fit went through";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith(run.Said)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().endsWith("(No space left on device)")) << error.Message().toStdString();
        }
    }
    for (const QString& name : names)
        EXPECT_EQ(Bytes(disk + "/" + name), earlier[name]) << name.toStdString();
    // Nothing but those files and what fills the disk.
    EXPECT_EQ(QDir(disk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), names.size() + 1);
}

TEST_P(GpaFiles, TheDepartmentFileHasFixedLinesOf213BytesHighestGpaFirst)
{
    const Ended progress = Export(Db, Department());
    EXPECT_EQ(progress.Bar, 110);
    const QByteArray bytes = Bytes(Folder.filePath("1010.txt"));
    const QStringList lines = LinesOf(Folder.filePath("1010.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(bytes.size(), 2 * 215);
    EXPECT_EQ(lines[0], P("1010", 10) + "0000000009" + P("นาย", 10) + P("สมชาย", 25) + P("ใจดี", 25) + "360" + "5000" +
                            "0" + "1" + "0103" + "1100000000001" + "2567" + "5" + " 1" +
                            "2140022300230002400025000260002700028000" + "25510305  " + P("สมพงษ์", 25) + P("สมใจ", 25));
    // No birth date leaves its ten places blank; no family row leaves the parents' names blank.
    EXPECT_EQ(lines[1], P("1010", 10) + "0000000010" + P("เด็กหญิง", 10) + P("สมศรี", 25) + P("มีสุข", 25) + "160" + "1666" +
                            "0" + "1" + "0112" + "1100000000002" + "2567" + "5" + " 2" +
                            "2120022100230002400025000260002700028000" + QString(10 + 25 + 25, ' '));
    // The member without a GPA has no line, and the log and the status say so.
    EXPECT_TRUE(Logged(progress, "รหัส 100 สมหมาย ยิ้มแย้ม ไม่มีผลการเรียนเฉลี่ยของหลักสูตรนี้ จึงไม่ได้ส่งออก"))
        << progress.Log.join('\n').toStdString();
    EXPECT_EQ(progress.Status, "ถ่ายโอนข้อมูลเสร็จสิ้น (ไม่ได้ส่งออกนักเรียน 1 คน ดูเหตุผลในรายการ)");
}

TEST_P(GpaFiles, SixTermsTakeOnlyThoseApprovedOnTheDateAndWriteTheKindOfGraduation)
{
    Db.Execute("UPDATE RegTEducation SET PermitDate = :Other WHERE PersonID = 2", {{"Other", QDate(2025, 4, 1)}});
    ExportChoice choice = Department();
    choice.Term5 = false;
    choice.PermitDate = QDate(2025, 3, 31);
    choice.Flag = 1;
    choice.Course = 1; // the performing-arts college names its majors
    Db.Execute("UPDATE RegBMajor SET MajorName = 'คีตศิลป์สากล' WHERE MajorID = 3");
    const Ended progress = Export(Db, choice);
    const QStringList lines = LinesOf(choice.Path);
    ASSERT_EQ(lines.size(), 1);
    // Those not approved on the date are no graduates of it: none is named as left out.
    EXPECT_EQ(progress.Status, "ถ่ายโอนข้อมูลเสร็จสิ้น");
    // Alone in a class of one approved member: half of one below nobody.
    EXPECT_EQ(lines[0].mid(80, 7), "3605000");
    EXPECT_EQ(lines[0].mid(88, 5), "20302");
    EXPECT_EQ(lines[0].mid(110, 1), "S");
}

TEST(GpaRules, PercentileRanksAreCutAtTheSecondDecimal)
{
    const std::tuple<double, double, double, const char*> cases[] = {
        {3, 0, 1, "16.66"},  {3, 1, 1, "50.00"}, {3, 2, 1, "83.33"},   {40, 12, 4, "35.00"},
        {40, 0, 1, "01.25"}, {7, 6, 1, "92.85"}, {40, 0, 40, "50.00"}, {1, 0, 2, "100.00"}};
    for (const auto& [size, below, ties, text] : cases)
        EXPECT_EQ(PrText(size, below, ties), text) << size << " " << below << " " << ties;
    PrTable table;
    table.Add(0, "10.00");
    table.Add(0, "20.00");
    table.Add(3.25, "30.00");
    EXPECT_EQ(PrOf(table, "0"), "10.00");
    EXPECT_EQ(PrOf(table, "3.25"), "30.00");
    EXPECT_EQ(PrOf(table, "3.26"), "0000");
    EXPECT_EQ(PrOf(table, ""), "00.00");
}

TEST(GpaRules, FieldsAreCutOrFilledByCharactersAndLoseTheirFirstPoint)
{
    const std::pair<const char*, const char*> points[] = {{"3.25", "325"}, {"12.5.1", "125.1"}, {".5", "5"},
                                                          {"7.", "7"},     {".", ""},           {"", ""}};
    for (const auto& [text, result] : points)
        EXPECT_EQ(RemovePoint(text), result) << text;
    const std::tuple<const char*, int, const char*> widths[] = {{"ABC", 5, "ABC  "}, {"ABCDEFG", 5, "ABCDE"},
                                                                {"", 3, "   "},      {"ABC", 0, ""},
                                                                {"ABC", -1, ""},     {"สมศรี", 7, "สมศรี  "}};
    for (const auto& [text, width, result] : widths)
        EXPECT_EQ(FixWidth(text, width), result) << text << " " << width;
}

TEST(GpaRules, TheTableFilesHoldTheGpaProgramsLines)
{
    const QStringList grades = Grade57Lines();
    ASSERT_EQ(grades.size(), 266);
    QList<int> empty;
    for (int line = 0; line < grades.size(); ++line)
        if (grades[line].isEmpty())
            empty << line + 1;
    EXPECT_EQ(empty, QList<int>({19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 48, 67, 128}));
    EXPECT_EQ(grades[12], R"("01","มผ",0,"ไม่ผ่านการประเมิน",0,1,13,0,0,0,0)");
    EXPECT_EQ(grades[13], R"("01","ร",0,"รอการตัดสิน",1,0,9,,1,0,0)");
    EXPECT_TRUE(grades.contains(R"("05","ม.ส.",0,"ไม่สมบูรณ์",1,1,22,,1,0,0)"));
    const QStringList branches = SubBranch57Lines();
    EXPECT_EQ(branches.size(), 202);
    EXPECT_EQ(branches[0], R"("01","00","00","00","ไม่ระบุ",,,,)");
    EXPECT_TRUE(branches.contains(R"("05","01","01","00","ไม่ระบุ",,,100.00,)"));
    const QStringList types = Type57Lines();
    EXPECT_EQ(types.size(), 64);
    EXPECT_TRUE(types.contains(R"("05","61","ชุมนุม","ชน",)"));
    EXPECT_TRUE(types.contains(R"("13","42","กิจกรรม","กก",1)"));
}

/// The folder's files but `kept`, with their sizes.
std::map<QString, qint64> FilesBeside(const QString& folder, const QString& kept)
{
    std::map<QString, qint64> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        if (file.fileName() != kept)
            files[file.fileName()] = file.size();
    return files;
}

/// The size of the file that this process has open in `folder` but `path`: a file being written.
std::optional<qint64> BeingWritten(const QString& folder, const QString& path)
{
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (const QString target = fd.symLinkTarget(); target.startsWith(folder + "/") && target != path)
            return QFileInfo(fd.filePath()).size();
    return std::nullopt;
}

/// The numbered lines of a grade file, 64 bytes each in the code page with their CR LF: ก is 0xA1.
struct NumberedLines {
    int Count;
    QString Line(int n) const { return QString("\"%1\",\"ก\",").arg(n, 8, 10, QChar('0')) + QString(47, 'x'); }
    QByteArray Bytes() const
    {
        QByteArray bytes;
        for (int n = 0; n < Count; ++n)
            bytes +=
                QString("\"%1\",\"").arg(n, 8, 10, QChar('0')).toLatin1() + "\xa1\"," + QByteArray(47, 'x') + "\r\n";
        return bytes;
    }
};

// The grade file of a large school is written out as its lines come, beside the older file, which it replaces whole
// only at the end.
TEST(GpaLineFile, GoesOutAsItComesAndTakesTheOlderFilesPlaceWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("MASTER57.txt");
    WriteFile(path, "older");
    const NumberedLines lines{50000}; // 3.2 MB: three blocks and some
    ASSERT_GT(qint64(lines.Count) * 64, 3 * LineFile::Block);

    LineFile file(path);
    for (int n = 0; n < lines.Count; ++n)
        file.Add(lines.Line(n));
    EXPECT_EQ(Bytes(path), "older");
    EXPECT_GE(BeingWritten(folder.path(), path).value_or(0), 3 * LineFile::Block) << "written out before the end";
    file.Commit();
    EXPECT_EQ(file.Count(), lines.Count);
    EXPECT_EQ(Bytes(path), lines.Bytes());
    EXPECT_TRUE(FilesBeside(folder.path(), "MASTER57.txt").empty());

    LineFile none(path);
    none.Commit();
    EXPECT_EQ(Bytes(path), "");
}

// A write refused half-way (here by the process's limit on a file's size, as a full disk would) stops the export
// with the file's name, and leaves the older file whole with nothing beside it.
TEST(GpaLineFile, AWriteRefusedHalfWayLeavesTheOlderFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("MASTER57.txt");
    WriteFile(path, "older");
    {
        const test::FileSizeLimit limit(2 * LineFile::Block - 100);
        const NumberedLines lines{50000};
        LineFile file(path);
        try {
            for (int n = 0; n < lines.Count; ++n)
                file.Add(lines.Line(n));
            file.Commit();
            ADD_FAILURE() << "a file over the limit was committed";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith("เขียนแฟ้ม MASTER57.txt ไม่ได้ แฟ้มเดิมยังอยู่ตามเดิม"))
                << error.Message().toStdString();
            // The block that reaches the limit is written in part, which the system does not call an error.
            EXPECT_TRUE(error.Message().endsWith("(เขียนลงแฟ้มได้ไม่ครบ ที่เก็บอาจเต็ม)")) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(Bytes(path), "older");
    EXPECT_TRUE(FilesBeside(folder.path(), "MASTER57.txt").empty());
}

ON_BOTH_ENGINES(GpaFiles);

} // namespace
} // namespace pelorin::gpa
