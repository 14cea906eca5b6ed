/*
 * Measures the import of an .xls workbook filled with invented rows. StudentBook and ResultsBook
 * build a table in memory from the template of their kind, and every cell follows from the row's
 * number, so the same count gives the same book. BenchBook writes that table to a temporary file
 * and hands TimeTwice two callbacks on it, one for the whole import and one for reading the sheet
 * alone. The two public functions choose the book, the tables and the starting state, and return
 * BenchBook's exit code.
 */
#include "Commands.h"
#include "Measures.h"

#include "platform/base/Error.h"
#include "platform/workbook/Table.h"
#include "transfer/xls/WorkbookImport.h"
#include "transfer/xls/WorkbookLayouts.h"

#include <QTemporaryDir>
#include <iostream>

namespace pelorin::dev {
namespace {

void Say(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

/// A student workbook as a school fills it in: every column of the sheet, the names and places varied.
xls::Table StudentBook(int students)
{
    // The rows are appended to the template's table, and cells are filled by position, so the
    // indexes below must follow the template's column order.
    xls::Table table = TemplateTable(WorkbookKind::Student);
    for (int at = 0; at < students; ++at) {
        // Columns that get no text below stay empty strings and become empty values at the end.
        QStringList row(53, QString());
        // Lists shorter than the number of students start again from their beginning, so names
        // repeat while the codes do not.
        const auto pick = [&](const auto& list) { return QString(list[at % std::size(list)]); };
        // Student 12 gets 60012; from 10000 on the number is simply wider, so codes stay distinct.
        row[0] = QString("6%1").arg(at, 4, 10, QChar('0'));
        row[1] = at % 2 ? "ด.ญ." : "ด.ช.";
        row[2] = pick(BenchFirstNames);
        row[3] = pick(BenchLastNames);
        row[4] = QString("1-1037-%1-%2-3").arg(at, 5, 10, QChar('0')).arg(at % 100, 2, 10, QChar('0'));
        row[5] = at % 2 ? "หญิง" : "ชาย";
        row[6] = row[7] = "ไทย";
        row[8] = "พุทธ";
        // Days stop at 28, so that each is valid in every month. Student 30 gets 3/7/2550, a year
        // of the Buddhist era.
        row[9] = QString("%1/%2/255%3").arg(1 + at % 28).arg(1 + at % 12).arg(at % 10);
        row[10] = "O";
        row[11] = QString("5001%1").arg(at, 7, 10, QChar('0'));
        row[12] = QString("%1/%2").arg(at % 300).arg(at % 9);
        row[13] = QString::number(1 + at % 12);
        const auto& place = BenchPlaces[at % std::size(BenchPlaces)];
        // The same place fills two blocks of three columns, 16 to 18 and 24 to 26.
        for (const int first : {16, 24}) {
            row[first] = place[0];
            row[first + 1] = place[1];
            row[first + 2] = place[2];
        }
        row[19] = row[27] = "50200";
        // Copies column 12, which must therefore be filled before this.
        row[20] = row[12];
        row[29] = QString("08%1").arg(at, 8, 10, QChar('0'));
        row[31] = "16/5/2566";
        row[32] = "โรงเรียนบ้านหนองบัวทองวิทยาคาร";
        row[33] = place[2];
        row[34] = "ป.6";
        row[35] = "3.25";
        row[36] = pick(BenchClasses);
        row[37] = QString::number(1 + at % 8);
        // Three persons of four columns each, starting at 38, 42 and 46; the middle one alone has
        // the female title.
        for (const int first : {38, 42, 46}) {
            row[first] = first == 42 ? "นาง" : "นาย";
            row[first + 1] = pick(BenchFirstNames);
            row[first + 2] = row[3];
            // The block's first column is part of the number, so a student's three persons differ:
            // for student 12 the first is 3100380000012, the second 3100420000012.
            row[first + 3] = QString("3100%1%2").arg(first).arg(at, 7, 10, QChar('0'));
        }
        row[50] = QString::number(at / 100);
        row[51] = QString::number(at);
        std::vector<xls::Value> values;
        for (const QString& cell : row)
            values.push_back(cell.isEmpty() ? xls::Value() : xls::Value(cell));
        table.rows.push_back(std::move(values));
    }
    return table;
}

/// A results sheet as a school fills it in for the students of PlacedStudents: a row for each student and each of the
/// eight subjects of ม.1's first term, sorted by student, as a teacher's export from another program comes.
xls::Table ResultsBook(int students)
{
    const char* const subjects[][3] = {{"ท21101", "ภาษาไทย", "ภาษาไทย"},       {"ค21101", "คณิตศาสตร์", "คณิตศาสตร์"},
                                       {"ว21101", "วิทยาศาสตร์", "วิทยาศาสตร์"},   {"ส21101", "สังคมศึกษา", "สังคมศึกษา"},
                                       {"พ21101", "สุขศึกษา", "สุขศึกษา"},         {"ศ21101", "ศิลปะ", "ศิลปะ"},
                                       {"ง21101", "การงานอาชีพ", "การงานอาชีพ"}, {"อ21101", "ภาษาอังกฤษ", "ภาษาอังกฤษ"}};
    // Ten grades against eight subjects shift by one with each student: student 1 runs from 3.5 to
    // ร, and student 3 reaches index 10 at the last subject, which wraps to 4.
    const char* const grades[] = {"4", "3.5", "3", "2.5", "2", "1.5", "1", "0", "ร", "มส"};
    xls::Table table = TemplateTable(WorkbookKind::Transcript);
    // Students count from 1, giving the codes 000001, 000002 and so on.
    for (int student = 1; student <= students; ++student)
        for (size_t subject = 0; subject < std::size(subjects); ++subject) {
            const QStringList row = {"2567",
                                     "1",
                                     subjects[subject][0],
                                     subjects[subject][1],
                                     "1.5",
                                     "พื้นฐาน",
                                     subjects[subject][2],
                                     QString(),
                                     "60",
                                     "3",
                                     QString("%1").arg(student, 6, 10, QChar('0')),
                                     grades[(student + int(subject)) % std::size(grades)],
                                     QString(),
                                     QString()};
            std::vector<xls::Value> values;
            for (const QString& cell : row)
                values.push_back(cell.isEmpty() ? xls::Value() : xls::Value(cell));
            table.rows.push_back(std::move(values));
        }
    return table;
}

} // namespace

namespace {

/// A workbook of the kind and its rows imported twice a round beside its bare programs (TimeTwice).
int BenchBook(const QString& dir, const xls::Table& table, WorkbookKind kind, TwiceTimed timed)
{
    try {
        // Removed with its contents when this scope ends, so it has to outlive TimeTwice, whose
        // callbacks open the book.
        QTemporaryDir folder;
        const QString book = folder.filePath("book.xls");
        xls::WriteTable(table, book);
        const WorkbookJob job{book, kind, 2567, 1};
        // Both callbacks hold copies of what they need. Writing the book is done before them and
        // is no part of either.
        timed.Import = [job](TransferContext& context) { WorkbookImport(context, job).Run(); };
        timed.Read = [book, kind] { ReadImportSheet(book, kind); };
        TimeTwice(TargetOf(dir), timed);
        return 0;
    } catch (const Error& error) {
        // An Error becomes a message and exit code 1; other exceptions pass on to the caller.
        Say(error.Message());
        return 1;
    }
}

} // namespace

int BenchWorkbook(const QString& dir, int students)
{
    return BenchBook(dir, StudentBook(students), WorkbookKind::Student,
                     {.Name = "workbook",
                      .First = "workbook_import",
                      .Rows = students,
                      .Start = MakeNew,
                      .Tables = {"ComMPerson", "ComMAddress", "RegTEducation", "RegTClassRoom", "RegMStudent"}});
}

int BenchResultsBook(const QString& dir, int students)
{
    // Rows must agree with ResultsBook, which makes eight rows a student: 500 students give 4000.
    // The start places the same number of students as the sheet names.
    return BenchBook(dir, ResultsBook(students), WorkbookKind::Transcript,
                     {.Name = "results_book",
                      .Rows = students * 8,
                      .Start = [students](const ConnectionSettings& start) { PlacedStudents(start, students); },
                      .Tables = {"RegMSubject", "RegTTranscript"}});
}

} // namespace pelorin::dev
