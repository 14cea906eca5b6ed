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
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv.toUtf8());
        file.close();
        xls::Convert(from, to, {"--export-type=Gnumeric_Excel:excel_biff8"});
        return to;
    }
};

TEST_P(PeerWorkbooks, CellsThatAnotherProgramTypedReadAsTheySeeThem)
{
    QStringList titles = LayoutOf(WorkbookKind::Student).Titles;
    QStringList first(53, QString()), second(53, QString());
    first[0] = "65001", first[2] = "สมชาย", first[4] = "1103700012345", first[9] = "2010-06-15";
    first[35] = "3.25", first[36] = "ม.2", first[37] = "3";
    // Typed as a number, the code loses its zeros, as a spreadsheet shows it; a Buddhist year stays text.
    second[0] = "0042", second[2] = "มานี", second[9] = "15/6/2553", second[36] = "ม.2", second[37] = "4";
    const QString path = FromCsv(titles.join(',') + '\n' + first.join(',') + '\n' + second.join(',') + '\n');

    const SheetRows rows = ReadImportSheet(path, WorkbookKind::Student);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4], "1103700012345");
    EXPECT_EQ(rows[0][9], "15/6/2010");
    EXPECT_EQ(rows[0][35], "3.25");
    EXPECT_EQ(rows[0][37], "3");
    EXPECT_EQ(rows[1][0], "42");
    EXPECT_EQ(rows[1][9], "15/6/2553");

    Import(WorkbookKind::Student, path);
    const Record a = Db.First("SELECT PersonID, PID, BirthDate FROM ComMPerson WHERE PersonCode = '65001'");
    EXPECT_EQ(a["PID"], "1103700012345");
    EXPECT_EQ(a["BirthDate"].AsDate(), QDate(2010, 6, 15));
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
        ASSERT_EQ(back.sheets.size(), 1u);
        const xls::Sheet& sheet = back.sheets[0];
        EXPECT_EQ(sheet.name, layout.Caption);
        EXPECT_EQ(sheet.RowCount(), 1) << layout.Caption;
        ASSERT_EQ(sheet.ColumnCount(), layout.Titles.size());
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            EXPECT_EQ(sheet.Text(column, 0), layout.Titles[column]);
            EXPECT_TRUE(sheet.FormatOf(*sheet.Find(column, 0)).bold) << column;
            EXPECT_GE(sheet.ColumnWidth(column).value_or(0), xls::FittedWidth(layout.Titles[column]) - 1) << column;
        }
        // The converter reads the footer and writes it back with the section that it takes it for.
        EXPECT_TRUE(sheet.footer.endsWith("Page &P of &N")) << sheet.footer.toStdString();
    }
}

ON_BOTH_ENGINES(PeerWorkbooks);

} // namespace
} // namespace pelorin
