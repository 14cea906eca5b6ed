/*
 * Checks that workbooks written by another spreadsheet program are read and imported correctly,
 * and that the import templates survive that program. Two tests build a source file
 * (comma-separated text or Gnumeric XML), have xls::Convert turn it into an .xls, and follow it
 * twice: through ReadImportSheet, which shows the cell texts, then through Import, whose effect is
 * read from the database and the progress log. The third goes the other way: it writes a template,
 * converts it and loads the result. Converted files lie in the fixture's Folder under fixed names,
 * so a later call with the same helper replaces the earlier file.
 */
#include "platform/workbook/Peer.h"
#include "WorkbookTest.h"

#include <QFile>

namespace pelorin {
namespace {

class PeerWorkbooks : public WorkbookTest {
protected:
    /// A workbook as a spreadsheet program saves it from the comma-separated text: numbers and dates typed.
    QString FromCsv(const QString& csv)
    {
        const QString from = Folder.filePath("typed.csv"), to = Folder.filePath("typed.xls");
        QFile file(from);
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv.toUtf8());
        // Closing flushes the buffered text to disk; the converter opens the file by its path and
        // could otherwise find it short.
        file.close();
        xls::Convert(from, to, {"--export-type=Gnumeric_Excel:excel_biff8"});
        return to;
    }

    // Row and Column count from 0, so {2, 0} is cell A3. With Number left false the value is
    // written as text and a number format does not reshape it.
    struct GnumericCell {
        int Row, Column;
        QString Value;
        bool Number = false;
    };
    /// A workbook as the spreadsheet program saves it from its own file: the cells, each column's number format
    /// ("00000" for codes kept with their zeros), and the merged ranges ("A1:F1").
    QString FromGnumeric(const std::vector<GnumericCell>& cells, const std::map<int, QString>& formats,
                         const QStringList& merges)
    {
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\"><gnm:SheetNameIndex>"
                      "<gnm:SheetName>นักเรียน</gnm:SheetName></gnm:SheetNameIndex><gnm:Sheets><gnm:Sheet>"
                      "<gnm:Name>นักเรียน</gnm:Name><gnm:MaxCol>60</gnm:MaxCol><gnm:MaxRow>40</gnm:MaxRow><gnm:Styles>";
        // One region per column, from row 0 to row 40: a cell below that would miss its format.
        // The format is escaped because it stands inside a quoted attribute.
        for (const auto& [column, format] : formats)
            xml += QString("<gnm:StyleRegion startCol=\"%1\" startRow=\"0\" endCol=\"%1\" endRow=\"40\">"
                           "<gnm:Style Format=\"%2\"/></gnm:StyleRegion>")
                       .arg(column)
                       .arg(format.toHtmlEscaped());
        xml += "</gnm:Styles><gnm:Cells>";
        // Value is the last argument filled in, so a percent sign and digit within its text is not
        // taken for a placeholder.
        for (const GnumericCell& cell : cells)
            xml += QString("<gnm:Cell Row=\"%1\" Col=\"%2\" ValueType=\"%3\">%4</gnm:Cell>")
                       .arg(cell.Row)
                       .arg(cell.Column)
                       .arg(cell.Number ? 40 : 60)
                       .arg(cell.Value.toHtmlEscaped());
        xml += "</gnm:Cells><gnm:MergedRegions>";
        // Merges are in A1 notation, whose rows count from 1, unlike the cells: "A1:J1" covers row
        // 0, columns 0 to 9.
        for (const QString& merge : merges)
            xml += "<gnm:Merge>" + merge + "</gnm:Merge>";
        xml += "</gnm:MergedRegions></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n";
        const QString from = Folder.filePath("school.gnumeric"), to = Folder.filePath("school.xls");
        QFile file(from);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
        file.close();
        xls::Convert(from, to, {"--export-type=Gnumeric_Excel:excel_biff8"});
        return to;
    }
};

TEST_P(PeerWorkbooks, AHeadingAboveTheTitlesAndCodesKeptWithTheirZerosReadAsTheSchoolSeesThem)
{
    // Row 1 a heading merged across, row 2 empty, the titles in row 3; a second page repeats them in row 6.
    std::vector<GnumericCell> cells = {{0, 0, "รายชื่อนักเรียนชั้นมัธยมศึกษาปีที่ 6 ปีการศึกษา 2567"}};
    const QStringList titles = LayoutOf(WorkbookKind::Student).Titles;
    // Rows 2 and 5 counted from 0 are sheet rows 3 and 6.
    for (const int row : {2, 5})
        for (int column = 0; column < titles.size(); ++column)
            cells.push_back({row, column, titles[column]});
    // Code, citizen id and grade go in as bare numbers, so their zeros and dashes can come only
    // from the column formats passed to FromGnumeric. The class cell carries the room after its
    // slash; the room column stays empty.
    const auto student = [&](int row, const char* code, const char* name, const char* pid, const char* gpa) {
        cells.push_back({row, 0, code, true});
        cells.push_back({row, 2, name});
        cells.push_back({row, 4, pid, true});
        cells.push_back({row, 35, gpa, true});
        cells.push_back({row, 36, "ม.6/2"});
    };
    student(3, "310", "สมชาย", "1103700012345", "3");
    student(4, "42", "มานี", "3100500123456", "2.456");
    student(6, "12345", "ปิติ", "1103700054321", "3.5");
    const QString path = FromGnumeric(cells, {{0, "00000"}, {4, "0-0000-00000-00-0"}, {35, "0.00"}}, {"A1:J1"});

    const ImportSheet sheet = ReadImportSheet(path, WorkbookKind::Student);
    // FirstRow is the sheet row, counted from 1, of Rows[0]: the titles are in row 3, so the data
    // starts in row 4.
    EXPECT_EQ(sheet.FirstRow, 4);
    // Three students and the repeated titles, which stay in Rows so that an index still leads to
    // its sheet row.
    ASSERT_EQ(sheet.Rows.size(), 4u);
    EXPECT_EQ(sheet.Rows[0][0], "00310");
    // 1103700012345 shown through 0-0000-00000-00-0.
    EXPECT_EQ(sheet.Rows[0][4], "1-1037-00012-34-5");
    EXPECT_EQ(sheet.Rows[0][35], "3.00");
    EXPECT_EQ(sheet.Rows[1][35], "2.46");
    // An index into Rows, not a sheet row: FirstRow 4 plus 2 is row 6, the number that the log
    // gives below.
    EXPECT_EQ(sheet.TitleRows, std::vector<int>{2});

    Import(WorkbookKind::Student, path);
    const Records students =
        Db.Select("SELECT PersonCode, PID, FirstName FROM ComMPerson WHERE PersonTypeID = 0 ORDER BY PersonCode");
    // The repeated titles make no person. Codes sort as text, so 00042, second in the sheet, comes
    // first here; the ids are stored without the dashes that the sheet shows.
    ASSERT_EQ(students.size(), 3u);
    EXPECT_EQ(students[0]["PersonCode"], "00042");
    EXPECT_EQ(students[0]["PID"], "3100500123456");
    EXPECT_EQ(students[1]["PersonCode"], "00310");
    EXPECT_EQ(students[1]["PID"], "1103700012345");
    EXPECT_EQ(students[2]["PersonCode"], "12345");
    const Value first = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '00310'");
    EXPECT_EQ(Db.Scalar("SELECT OldGPA FROM RegTEducation WHERE PersonID = :Id AND CurriculumID = 3", {{"Id", first}}),
              "3.00");
    // ม.6/2 places the student in room 2 for ม.6 and also for ม.5 and ม.4 in the two years before,
    // hence three rows.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom WHERE PersonID = :Id AND RoomID = 2", {{"Id", first}}), 3);
    std::vector<std::string> lines;
    for (const QString& line : Progress.Lines())
        lines.push_back(line.toStdString());
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("แถว 1 \"รายชื่อนักเรียนชั้นมัธยมศึกษาปีที่ 6 ปีการศึกษา 2567\" "
                                                            "อยู่เหนือแถวหัวข้อ (แถว 3)")));
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("แถว 6 เป็นแถวหัวข้อซ้ำ (\"รหัส\")")));
}

TEST_P(PeerWorkbooks, CellsThatAnotherProgramTypedReadAsTheySeeThem)
{
    QStringList titles = LayoutOf(WorkbookKind::Student).Titles;
    // Columns 0 to 52, blank unless set below. The lines are joined without quoting, so a comma
    // inside a value would shift the cells after it.
    QStringList first(53, QString()), second(53, QString());
    first[0] = "65001", first[2] = "สมชาย", first[4] = "1103700012345", first[9] = "2010-06-15";
    first[35] = "3.25", first[36] = "ม.2", first[37] = "3";
    // Typed as a number, the code loses its zeros, as a spreadsheet shows it; a Buddhist year stays text.
    second[0] = "0042", second[2] = "มานี", second[9] = "15/6/2553", second[36] = "ม.2", second[37] = "4";
    const QString path = FromCsv(titles.join(',') + '\n' + first.join(',') + '\n' + second.join(',') + '\n');

    const SheetRows rows = ReadImportSheet(path, WorkbookKind::Student).Rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4], "1103700012345");
    // The ISO date was typed as a date by the converter and reads back as day/month/year without
    // padding.
    EXPECT_EQ(rows[0][9], "15/6/2010");
    EXPECT_EQ(rows[0][35], "3.25");
    EXPECT_EQ(rows[0][37], "3");
    EXPECT_EQ(rows[1][0], "42");
    EXPECT_EQ(rows[1][9], "15/6/2553");

    Import(WorkbookKind::Student, path);
    const Record a = Db.First("SELECT PersonID, PID, BirthDate FROM ComMPerson WHERE PersonCode = '65001'");
    EXPECT_EQ(a["PID"], "1103700012345");
    EXPECT_EQ(a["BirthDate"].AsDate(), QDate(2010, 6, 15));
    // Both students have the same birthday: the Buddhist year 2553 less 543 is 2010. This one is
    // found under 42, since the zeros were gone before the import.
    EXPECT_EQ(Db.Scalar("SELECT BirthDate FROM ComMPerson WHERE PersonCode = '42'").AsDate(), QDate(2010, 6, 15));
    EXPECT_EQ(Db.Scalar("SELECT OldGPA FROM RegTEducation WHERE PersonID = :Id", {{"Id", a["PersonID"]}}), "3.25");
    EXPECT_EQ(Db.Scalar("SELECT RoomID FROM RegTClassRoom WHERE PersonID = :Id AND AcademicYear = 2567",
                        {{"Id", a["PersonID"]}}),
              3);
}

TEST_P(PeerWorkbooks, TheTemplatesOpenInAnotherProgramWithTheirTitlesInBold)
{
    for (const WorkbookKind kind : {WorkbookKind::Student, WorkbookKind::Teacher, WorkbookKind::Transcript,
                                    WorkbookKind::ONet, WorkbookKind::BNet}) {
        const WorkbookLayout& layout = LayoutOf(kind);
        const QString ours = Folder.filePath("template.xls"), theirs = Folder.filePath("saved.xls");
        xls::WriteTable(TemplateTable(kind), ours);
        xls::Convert(ours, theirs, {"--export-type=Gnumeric_Excel:excel_biff8"});
        const xls::Workbook back = xls::Workbook::Load(theirs);
        // Fatal, as sheets[0] is read next; the column count below is fatal too, because it bounds
        // the index into Titles.
        ASSERT_EQ(back.sheets.size(), 1u);
        const xls::Sheet& sheet = back.sheets[0];
        EXPECT_EQ(sheet.name, layout.Caption);
        EXPECT_EQ(sheet.RowCount(), 1) << layout.Caption;
        ASSERT_EQ(sheet.ColumnCount(), layout.Titles.size());
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            EXPECT_EQ(sheet.Text(column, 0), layout.Titles[column]);
            EXPECT_TRUE(sheet.FormatOf(*sheet.Find(column, 0)).bold) << column;
            // A column without a stored width counts as 0. The width may fall one unit short of
            // the fitted one: 11 passes where 12 is fitted.
            EXPECT_GE(sheet.ColumnWidth(column).value_or(0), xls::FittedWidth(layout.Titles[column]) - 1) << column;
        }
        // The converter reads the footer and writes it back with the section that it takes it for.
        EXPECT_TRUE(sheet.footer.endsWith("Page &P of &N")) << sheet.footer.toStdString();
    }
}

// The tests above are parameterized, so they run only once the fixture is instantiated with its
// parameters.
ON_BOTH_ENGINES(PeerWorkbooks);

} // namespace
} // namespace pelorin
