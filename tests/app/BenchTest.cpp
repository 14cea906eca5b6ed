#include "app/Catalogue.h"
#include "platform/data/Connection.h"
#include "support/Printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

/// Runs the developers' tool; its standard output, with the exit code checked.
QString RunTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev", arguments);
    EXPECT_TRUE(tool.waitForFinished(240000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The benchmark names what it measured, a figure each: the start, every built item of the menus, each step of its
// table in order, then the peak memory.
TEST(Bench, PrintsAFigureForEachBuiltStep)
{
    QTemporaryDir school;
    RunTool({"school", school.path(), "--students", "24"});
    const QStringList lines = RunTool({"bench", school.path()}).split('\n', Qt::SkipEmptyParts);

    QStringList expected{"start"};
    for (const Menu& menu : MenuCatalogue())
        for (const MenuGroup& group : menu.Groups)
            for (const MenuItem& item : group.Items)
                if (item.Create && item.Code)
                    expected << QString("open_%1").arg(item.Code);
    expected << "next_student"
             << "register_room"
             << "graduate_room"
             << "person_search_key"
             << "pp1_room_prepare"
             << "pp1_room_paint"
             << "pp1_backs_prepare"
             << "pp1_backs_paint"
             << "notice_room_prepare"
             << "notice_room_paint"
             << "notice_mail_prepare"
             << "notice_mail_paint"
             << "assure_room_prepare"
             << "english_room_prepare"
             << "english_room_paint"
             << "results_book_write"
             << "results_book_read"
             << "gpa57_files"
             << "pp3_workbook"
             << "list_room"
             << "history_room"
             << "register_school"
             << "count_class"
             << "pp7_room_prepare"
             << "pp2_graduates_prepare"
             << "pp3_graduates_prepare"
             << "pp3_graduates_a3_prepare"
             << "pp3_check_prepare"
             << "pp4_room_prepare"
             << "pp1_ledger_prepare"
             << "pp2_ledger_prepare"
             << "pp7_receipt_prepare"
             << "fail_class"
             << "fail_class_paint"
             << "fail_school"
             << "fail_school_paint"
             << "fail_room_forms"
             << "fail_room_forms_paint"
             << "fail_activity_school"
             << "fail_activity_school_paint"
             << "repair_room"
             << "repair_room_paint"
             << "rule_fail_class"
             << "rule_fail_class_paint"
             << "gpa_send_class"
             << "gpa_send_class_paint"
             << "sum_gpa_school"
             << "sum_gpa_school_paint"
             << "grades_class"
             << "grades_class_paint"
             << "grades_subject_class"
             << "grades_subject_class_paint"
             << "gpa_list_class"
             << "gpa_list_class_paint"
             << "gpa_abstract_class"
             << "gpa_abstract_class_paint"
             << "area_gpa_room"
             << "area_gpa_room_paint"
             << "sum_quality_school"
             << "sum_quality_school_paint"
             << "sum_literature_school"
             << "sum_literature_school_paint"
             << "load_group"
             << "post_score"
             << "form_write"
             << "form_read"
             << "pivot_regroup"
             << "t2k_room_prepare"
             << "t2k_room_paint"
             << "t2k_scores_prepare"
             << "pp5_group_prepare"
             << "pp5_group_paint"
             << "pp5_summary_prepare"
             << "score_room_prepare"
             << "subject_room_prepare"
             << "covers_room_prepare"
             << "top_class_prepare"
             << "areas_year_prepare"
             << "peak_mib";

    const QRegularExpression shape(R"(^([a-z0-9_]+)\t(\d+\.\d)$)");
    QStringList names;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        names << match.captured(1);
        EXPECT_GT(match.captured(2).toDouble(), 0) << line.toStdString();
    }
    EXPECT_EQ(names, expected);

    // Some of them by name: no start, and no screen opened for nothing.
    const QStringList chosen = RunTool({"bench", school.path(), "--only", "^(next_student|grades_class_paint)$"})
                                   .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_TRUE(chosen[0].startsWith("next_student\t"));
    EXPECT_TRUE(chosen[1].startsWith("grades_class_paint\t"));
    EXPECT_TRUE(chosen[2].startsWith("peak_mib\t"));
}

// The older version's import, from a small Access file of the import's tests into a folder of its own: the time, the
// time of a second import over the same rows, the rows read, the time a row, the longest wait of the window's thread,
// the memory. A bare copy to compare with is made only from an SQLite file.
TEST(Bench, TimesTheImportOfAnOlderDatabase)
{
    QTemporaryDir target;
    const QStringList lines =
        RunTool({"bench", target.path(), "--import", QString(OLDVERSION_FIXTURES) + "/version09.mdb"})
            .split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines) {
        names << line.section('\t', 0, 0);
        // The window's thread may never wait a tenth of a millisecond on a small run; every other figure is more.
        if (names.last().endsWith("_gap_max"))
            EXPECT_GE(line.section('\t', 1).toDouble(), 0) << line.toStdString();
        else
            EXPECT_GT(line.section('\t', 1).toDouble(), 0) << line.toStdString();
    }
    EXPECT_EQ(names, QStringList({"import", "import_again", "import_rows", "import_us_per_row", "import_gap_max",
                                  "import_peak_mib"}));
}

// The school-MIS results import, on a small file of the benchmark's own: the time, the rows, the longest wait of
// the window's thread, a bare store of the same rows and the import's time over it, the memory; and the grades are
// in.
TEST(Bench, TimesTheSchoolMisResultsImport)
{
    QTemporaryDir target;
    const QStringList lines = RunTool({"bench", target.path(), "--mis", "30"}).split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines) {
        names << line.section('\t', 0, 0);
        // The window's thread may never wait a tenth of a millisecond on a small run; every other figure is more.
        if (names.last().endsWith("_gap_max"))
            EXPECT_GE(line.section('\t', 1).toDouble(), 0) << line.toStdString();
        else
            EXPECT_GT(line.section('\t', 1).toDouble(), 0) << line.toStdString();
    }
    EXPECT_EQ(names, QStringList({"mis_results", "mis_results_again", "mis_results_rows", "mis_results_gap_max",
                                  "mis_results_bare", "mis_results_ratio", "mis_results_again_ratio",
                                  "mis_results_peak_mib"}));
    Connection db({.Provider = Engine::SQLite, .Database = target.filePath("PelorinDB.sqlite")});
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM RegTTranscript WHERE GradeID > 0"), 60);
}

// The school-MIS student file, on a small file of the benchmark's own: the figures of both imports and of the bare
// store, and the five record steps' rows are in.
TEST(Bench, TimesTheSchoolMisStudentFile)
{
    QTemporaryDir target;
    const QStringList lines = RunTool({"bench", target.path(), "--mis-students", "20"}).split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines)
        names << line.section('\t', 0, 0);
    EXPECT_EQ(names, QStringList({"mis_students", "mis_students_again", "mis_students_rows", "mis_students_gap_max",
                                  "mis_students_bare", "mis_students_ratio", "mis_students_again_ratio",
                                  "mis_students_peak_mib"}));
    Connection db({.Provider = Engine::SQLite, .Database = target.filePath("PelorinDB.sqlite")});
    for (const char* table : {"ComMPerson", "ComMAddress", "RegTEducation", "RegMStudent"})
        EXPECT_EQ(db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)), 20) << table;
    // Each student is placed in his class this year and every earlier year of its level: ม.1 to ม.6, ป.4 and ป.6
    // in turn give 1 + 2 + 3 + 1 + 2 + 3 + 4 + 6 = 22 rooms a round of eight, so 22 + 22 + (1 + 2 + 3 + 1) for
    // twenty.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM RegTClassRoom"), 51);
}

// The print list of the benchmark takes its output as the shell gives it, from the folder it was started in, and
// says in Thai what stands in the way of a folder that is not there.
TEST(Bench, ThePrintListWritesWhereTheCallerNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("school") && QDir(folder.path()).mkdir("lists"));
    RunTool({"school", folder.filePath("school"), "--students", "12"});
    const auto printList = [&folder](const QString& output) {
        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        tool.start(QCoreApplication::applicationDirPath() + "/../print-list", {"school", output});
        EXPECT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        return std::pair{tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    };

    const auto [written, writtenErrors] = printList("lists/out.pdf");
    EXPECT_EQ(written, 0) << writtenErrors.toStdString();
    QFile pdf(folder.filePath("lists/out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_FALSE(QFile::exists(folder.filePath("school/lists/out.pdf")));

    const auto [refused, refusedErrors] = printList("none/out.pdf");
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(refusedErrors.contains("ไม่สามารถบันทึกแฟ้มในโฟลเดอร์ " + folder.filePath("none")))
        << refusedErrors.toStdString();
}

} // namespace
} // namespace pelorin
