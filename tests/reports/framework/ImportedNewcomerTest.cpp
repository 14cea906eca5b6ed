/*
 * Imports one student from a generated workbook, gives him earlier results by SQL, then runs
 * report 2408 and checks how its year headings read. The fixture writes through its own
 * connection, while the report reads the same database through the data module. The import has to
 * come first, since both the copied results and the report's student choice find him by code
 * 99001.
 */
#include "app/Reports.h"
#include "core/DataModule.h"
#include "core/Transfer.h"
#include "platform/workbook/Workbook.h"
#include "reports/framework/ParamsPanel.h"
#include "rules/ThaiText.h"
#include "support/TestDatabase.h"
#include "transfer/xls/WorkbookImport.h"

#include <QTemporaryDir>

#include <set>

namespace pelorin {
namespace {

// A newcomer of 2568 brought in by the student workbook, whose line gives his former school and his last class there
// (ม.5) but no day of entry; his former results, typed afterwards, are the invented school's transfer 10756's of
// 2566 (ม.4) and 2567 (ม.5). The certificate of study prints those years as the former school's.
class ImportedNewcomer : public DatabaseTest<Content::Sample> {
protected:
    ImportedNewcomer()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2568;
    }

    void ImportNewcomer()
    {
        constexpr WorkbookKind kind = WorkbookKind::Student;
        xls::Table table = TemplateTable(kind);
        std::vector<xls::Value> row(LayoutOf(kind).Titles.size());
        // The numbers are zero-based positions in the template's titles, and indexing is
        // unchecked, so each must stay below the title count. Columns not named here keep a
        // default value.
        for (const auto& [column, text] : std::initializer_list<std::pair<int, QString>>{
                 {0, "99001"}, {2, "มาใหม่"}, {3, "ต่างถิ่น"}, {32, "โรงเรียนเดิม"}, {34, "ม.5"}, {36, "ม.6"}, {37, "1"}})
            row[size_t(column)] = xls::Value(text);
        table.rows.push_back(std::move(row));
        const QString path = Folder.filePath("newcomer.xls");
        xls::WriteTable(table, path);
        TransferProgress progress;
        TransferContext context{Db, progress, [](int) {}};
        WorkbookImport(context, {path, kind, 2568, 1}).Run();
        // Joins on the newcomer's code to get the PersonID the import gave him. Had the import
        // added nobody, this would insert no rows and raise no error.
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "SELECT n.PersonID, t.SubjectID, t.AcademicYear, t.TermID, t.GradeID FROM RegTTranscript t "
                   "JOIN ComMPerson p ON p.PersonID = t.PersonID JOIN ComMPerson n ON n.PersonCode = '99001' "
                   "WHERE p.PersonCode = '10756' AND t.AcademicYear IN (2566, 2567)");
    }

    // Gathers the distinct texts of all pages, trimmed and with Arabic digits, so expectations can
    // be written as 2566. A form with no matching variant gives an empty set without failing here.
    std::set<QString> Assurance()
    {
        for (const ReportEntry& entry : BuiltReports()) {
            if (entry.Id != 2408)
                continue;
            ParamsPanel panel(*entry.Params, Module.Db());
            panel.ShowParams();
            panel.Use("EditPerson", "99001");
            std::set<QString> texts;
            if (const ReportVariant* variant = entry.Find(panel.Form()))
                for (const Page& page : variant->Run(panel.Current(), Module.Db()))
                    for (const TextMark* mark : page.Texts())
                        texts.insert(ToArabicDigits(mark->Text).trimmed());
            return texts;
        }
        ADD_FAILURE() << "no report 2408";
        return {};
    }

    DataModule Module;
    QTemporaryDir Folder;
};

TEST_P(ImportedNewcomer, HisYearsUpToHisFormerClassAreTheFormerSchools)
{
    ImportNewcomer();
    // With no room placement before 2568, the former years cannot be recognised from one.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTClassRoom r JOIN ComMPerson p ON p.PersonID = r.PersonID "
                        "WHERE p.PersonCode = '99001' AND r.AcademicYear < 2568"),
              0);
    const std::set<QString> texts = Assurance();
    for (const char* year : {"2566", "2567"}) {
        EXPECT_TRUE(texts.contains(QString("ปีการศึกษาที่ %1 (โรงเรียนเดิม)").arg(year))) << year;
        // Texts are compared whole, so a heading for 2566 with the suffix does not count as the
        // bare one.
        EXPECT_FALSE(texts.contains(QString("ปีการศึกษาที่ %1").arg(year))) << year;
    }
}

ON_BOTH_ENGINES(ImportedNewcomer);

} // namespace
} // namespace pelorin
