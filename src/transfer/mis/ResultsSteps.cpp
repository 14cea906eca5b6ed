#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/data/Connection.h"
#include "transfer/RowCopier.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/NameLookup.h"
#include "transfer/exchange/ResultsHeader.h"
#include "transfer/mis/MisRun.h"

#include <QFileInfo>

namespace pelorin {

// A school-MIS results file: a header that names years, terms and subjects from its fourth column on, and a line for
// each student with the code in its second column and a grade under each subject.

namespace {

/// The subject columns of the file in hand, with the subjects of its curriculum.
std::vector<ResultColumn> SubjectColumns(MisRun& run)
{
    const int academicYear = run.Choices().AcademicYear;
    const int firstYear = FirstYearOf(run.Header(), academicYear);
    const int curriculum = run.CurriculumOfFile(firstYear);
    return ResultColumnsOf(
        run.Header(), firstYear, academicYear, curriculum, [&](int year, const QString& code) -> std::optional<qint64> {
            const Value subject =
                run.Db().Scalar("SELECT MIN(SubjectID) FROM RegMSubject WHERE AcademicYear = :Year AND "
                                "SubjectCode = :Code AND CurriculumID = :Curriculum",
                                {{"Year", year}, {"Code", code}, {"Curriculum", curriculum}});
            return subject.IsNull() ? std::nullopt : std::optional(subject.AsInt64());
        });
}

} // namespace

void ImportTranscripts(MisRun& run, bool grades)
{
    const std::vector<ResultColumn> columns = SubjectColumns(run);
    const NameLookup gradeIds(run.Db(), "RegBGrade", "GradeID", {"GradeName"});
    run.ReadStudents();
    RowCopier& copier = run.Copier();
    copier.StartBulk();
    run.ForEachRow(
        0, MisRun::Share::Import,
        [&](int r) {
            const QString& cell = run.Cell(1, r);
            const std::optional<qint64> student = run.StudentOf(cell, true);
            if (!student)
                return;
            for (const ResultColumn& column : columns) {
                NamedValues values = run.Stamp();
                // An empty cell, or a grade the program does not know, is no grade.
                if (grades)
                    values.push_back({"GradeID", gradeIds.Find({run.Cell(column.Column, r)}).value_or(0)});
                copier.Write({"RegTTranscript",
                              {{"PersonID", *student},
                               {"SubjectID", column.SubjectId},
                               {"AcademicYear", column.Year},
                               {"TermID", column.Term}},
                              values,
                              "รหัส " + cell + " จัดเก็บไม่ได้"});
            }
        },
        [&] { copier.Flush(); });
}

namespace {

/// The grade names of one subject column, by student: the first that the view gives of each.
QHash<qint64, QString> GradesOf(Connection& db, const ResultColumn& column)
{
    QHash<qint64, QString> names;
    for (const Record& grade :
         db.Select("SELECT t.PersonID, g.GradeName FROM VRegTTranscript t JOIN RegBGrade g ON g.GradeID = t.GradeID "
                   "WHERE t.AcademicYear = :Year AND t.TermID = :Term AND t.SubjectID = :Subject",
                   {{"Year", column.Year}, {"Term", column.Term}, {"Subject", column.SubjectId}}))
        if (!names.contains(grade["PersonID"].AsInt64()))
            names.insert(grade["PersonID"].AsInt64(), grade["GradeName"].AsString());
    return names;
}

bool IsWholeNumber(const QString& text)
{
    return WholeNumber(text).has_value();
}

/// The file as the system reads it back: the mark of UTF-8, a line feed after each line and an empty line at the
/// end; the texts of the fourth column between quotes, and the header's words from the fifth on; and quotes around
/// whatever holds a comma, a quote or a line break.
QByteArray ResultsFileText(const CsvRows& rows, int columns)
{
    QString text;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList fields = rows[r];
        while (fields.size() < columns)
            fields << QString();
        text += CsvLine(fields, [r](int column, const QString& value) {
            if (value.isEmpty())
                return false;
            return r == 0 ? column >= 4 && !IsWholeNumber(value) : column == 3;
        });
        text += u'\n';
    }
    text += u"\r\n";
    return "\xef\xbb\xbf" + text.toUtf8();
}

} // namespace

void ExportTranscripts(MisRun& run)
{
    const std::vector<ResultColumn> columns = SubjectColumns(run);
    std::vector<std::optional<QHash<qint64, QString>>> grades(columns.size());
    run.ReadStudents();
    run.ForEachRow(0, MisRun::Share::Export, [&](int r) {
        const std::optional<qint64> student = run.StudentOf(run.Cell(1, r), true);
        if (!student)
            return;
        run.Progress().Counted(RowOutcome::Changed);
        for (size_t index = 0; index < columns.size(); ++index) {
            if (!grades[index])
                grades[index] = GradesOf(run.Db(), columns[index]);
            const QString name = grades[index]->value(*student);
            // No grade, or "-", leaves what the file had.
            if (!name.isEmpty() && name != u"-")
                run.SetCell(columns[index].Column, r, name);
        }
    });
    run.ShowGrid();
    try {
        WriteFile(run.File(), ResultsFileText(run.Grid(), run.Columns()));
    } catch (const Error& error) {
        throw Error("บันทึกผลการเรียนลงแฟ้ม " + QFileInfo(run.File()).fileName() +
                    " ไม่ได้ แฟ้มเดิมยังอยู่ครบ: ตรวจว่าแฟ้มไม่ได้เปิดค้างหรือห้ามเขียน (" + error.Message() + ")");
    }
}

} // namespace pelorin
