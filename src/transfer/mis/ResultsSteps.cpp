#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/data/Connection.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/exchange/NameLookup.h"
#include "transfer/exchange/ResultsHeader.h"
#include "transfer/mis/MisRun.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <tuple>

namespace pelorin {

// A school-MIS results file: a header that names years, terms and subjects from its fourth column on, and a line for
// each student with the code in its second column and a grade under each subject.

namespace {

/// The subject columns of the file in hand, for the curriculum of each student: that of his class room in the file's
/// year, so that a file of several curricula puts each student in his own subjects. The columns of a curriculum are
/// read when its first student comes; a subject that it lacks is told once.
class SubjectColumns {
public:
    explicit SubjectColumns(MisRun& run)
        : Run_(run), AcademicYear_(run.Choices().AcademicYear), Year_(FirstYearOf(run.Header(), AcademicYear_)),
          Placed_(run.CurriculaIn(Year_))
    {
    }

    /// The columns of the student of row `r`, found by his code; nothing, with the reason logged, for a row that
    /// cannot be placed.
    std::optional<std::pair<qint64, const std::vector<ResultColumn>*>> Place(int r)
    {
        const QString& cell = Run_.Cell(1, r);
        const std::optional<qint64> student = Run_.StudentOf(cell, true);
        if (!student) {
            if (CodeNumber(cell))
                Run_.Log(MisRun::CodeLine(cell, " ไม่มีนักเรียนรหัสนี้ในโปรแกรม จึงข้ามแถวนี้: ตรวจรหัสในแฟ้ม "
                                                "หรือโอนประวัตินักเรียนก่อน แล้วโอนอีกครั้ง"));
            else if (cell.trimmed().isEmpty() && HasText(r))
                // Counted as a spreadsheet shows the file, the header as row 1.
                Run_.Log(QString("แถวที่ %1 ของแฟ้มไม่มีรหัสนักเรียน จึงข้ามแถวนี้: ใส่รหัสในแฟ้มแล้วโอนอีกครั้ง").arg(r + 1));
            return std::nullopt;
        }
        const auto placed = Placed_.constFind(*student);
        if (placed == Placed_.constEnd()) {
            Run_.Log(MisRun::CodeLine(cell, QString(" ไม่ได้จัดห้องเรียนในปีการศึกษา %1 จึงไม่รู้หลักสูตรของนักเรียน "
                                                    "และข้ามแถวนี้: จัดห้องเรียนของปีนั้นแล้วโอนอีกครั้ง")
                                                .arg(Year_)));
            return std::nullopt;
        }
        return std::pair(*student, &Of(*placed));
    }

    /// The subject code that the header of a column names.
    QString CodeOf(const ResultColumn& column) const { return Run_.Header()[column.Column].section(u' ', 0, 0); }

private:
    bool HasText(int r) const
    {
        const QStringList& line = Run_.Grid()[r];
        return std::any_of(line.begin(), line.end(), [](const QString& text) { return !text.trimmed().isEmpty(); });
    }

    const std::vector<ResultColumn>& Of(int curriculum)
    {
        if (const auto found = Columns_.find(curriculum); found != Columns_.end())
            return found->second;
        const QString name = Run_.Db()
                                 .Scalar("SELECT CurriculumName FROM RegBCurriculum WHERE CurriculumID = :Curriculum",
                                         {{"Curriculum", curriculum}})
                                 .AsString();
        std::vector<ResultColumn> columns = ResultColumnsOf(
            Run_.Header(), Year_, AcademicYear_, curriculum,
            [&](int year, const QString& code) -> std::optional<qint64> {
                const Value subject =
                    Run_.Db().Scalar("SELECT MIN(SubjectID) FROM RegMSubject WHERE AcademicYear = :Year AND "
                                     "SubjectCode = :Code AND CurriculumID = :Curriculum",
                                     {{"Year", year}, {"Code", code}, {"Curriculum", curriculum}});
                if (subject.IsNull()) {
                    Run_.Log(
                        QString("วิชา %1 ของปีการศึกษา %2 ไม่มีในหลักสูตร%3 จึงไม่ได้โอนช่องวิชานี้ของนักเรียนในหลักสูตรนี้: "
                                "เพิ่มรายวิชาของปีนั้นแล้วโอนอีกครั้ง")
                            .arg(code, QString::number(year), name.isEmpty() ? QString(" %1").arg(curriculum) : name));
                    return std::nullopt;
                }
                return subject.AsInt64();
            });
        return Columns_.emplace(curriculum, std::move(columns)).first->second;
    }

    MisRun& Run_;
    const int AcademicYear_;
    const int Year_;
    const QHash<qint64, int> Placed_;
    std::map<int, std::vector<ResultColumn>> Columns_;
};

} // namespace

namespace {

/// The students of a subject column who have a grade stored, read when the column is first met.
class StoredGrades {
public:
    explicit StoredGrades(Connection& db) : Db_(db) {}

    bool Has(const ResultColumn& column, qint64 student)
    {
        const std::tuple key(column.SubjectId, column.Year, column.Term);
        auto held = Graded_.find(key);
        if (held == Graded_.end()) {
            QSet<qint64> graded;
            Db_.Scan("SELECT PersonID FROM RegTTranscript WHERE SubjectID = :Subject AND AcademicYear = :Year AND "
                     "TermID = :Term AND GradeID <> 0",
                     {{"Subject", column.SubjectId}, {"Year", column.Year}, {"Term", column.Term}},
                     [&](const Record& row) { graded.insert(row["PersonID"].AsInt64()); });
            held = Graded_.emplace(key, std::move(graded)).first;
        }
        return held->second.contains(student);
    }

private:
    Connection& Db_;
    std::map<std::tuple<qint64, int, int>, QSet<qint64>> Graded_;
};

} // namespace

void ImportTranscripts(MisRun& run, bool grades)
{
    SubjectColumns subjects(run);
    const NameLookup gradeIds(run.Db(), "RegBGrade", "GradeID", {"GradeName"});
    StoredGrades stored(run.Db());
    KeptCells kept;
    run.ReadStudents();
    RowCopier& copier = run.Copier();
    copier.StartBulk();
    run.ForEachRow(
        0, MisRun::Share::Import,
        [&](int r) {
            const auto placed = subjects.Place(r);
            if (!placed)
                return;
            const QString& cell = run.Cell(1, r);
            for (const ResultColumn& column : *placed->second) {
                NamedValues values = run.Stamp();
                if (grades) {
                    // An empty cell keeps the grade stored: a teacher who has not entered his grades in the ministry's
                    // system yet wipes none entered here. A new row has none. A text that names no grade keeps it too.
                    const QString& text = run.Cell(column.Column, r);
                    if (text.trimmed().isEmpty()) {
                        if (stored.Has(column, placed->first))
                            kept.Note(MisRun::CodeLine(cell, " วิชา " + subjects.CodeOf(column)));
                    } else if (const std::optional<qint64> grade = gradeIds.Find({text.trimmed()}))
                        values.push_back({"GradeID", *grade});
                    else
                        run.Log(MisRun::CodeLine(cell, " วิชา " + subjects.CodeOf(column) + " ผลการเรียน \"" + text +
                                                           "\" ไม่ใช่ผลการเรียนที่โปรแกรมรู้จัก จึงคงผลการเรียนเดิมไว้: "
                                                           "แก้ในแฟ้มเป็น เช่น 4, 3.5, ร หรือ มส แล้วโอนอีกครั้ง"));
                }
                copier.Write({"RegTTranscript",
                              {{"PersonID", placed->first},
                               {"SubjectID", column.SubjectId},
                               {"AcademicYear", column.Year},
                               {"TermID", column.Term}},
                              values,
                              "รหัส " + cell + " จัดเก็บไม่ได้"});
            }
        },
        [&] { copier.Flush(); });
    if (const QString line = kept.Line(u"ช่อง"_qs, u"ช่องผลการเรียน"_qs, u"โอน"_qs); !line.isEmpty())
        run.Log(line);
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
    // The school's grades go into the file only for a user who may change the screen's data: a run whose connection
    // refuses writes writes no file either.
    if (run.Db().RefusesWrites())
        throw Error(run.Db().WriteRefusal());
    SubjectColumns subjects(run);
    // The grades of each subject column, read when a student first needs them.
    std::map<std::tuple<qint64, int, int>, QHash<qint64, QString>> grades;
    run.ReadStudents();
    run.ForEachRow(0, MisRun::Share::Export, [&](int r) {
        const auto placed = subjects.Place(r);
        if (!placed)
            return;
        run.Progress().Counted(RowOutcome::Changed);
        for (const ResultColumn& column : *placed->second) {
            const std::tuple key(column.SubjectId, column.Year, column.Term);
            auto held = grades.find(key);
            if (held == grades.end())
                held = grades.emplace(key, GradesOf(run.Db(), column)).first;
            const QString name = held->second.value(placed->first);
            // No grade, or "-", leaves what the file had.
            if (!name.isEmpty() && name != u"-")
                run.SetCell(column.Column, r, name);
        }
    });
    run.ShowGrid();
    // Thai first, what and where, then the system's words: a folder that takes no work folder says so by itself.
    if (const QString reason = WriteWhole(run.File(), ResultsFileText(run.Grid(), run.Columns())); !reason.isEmpty())
        throw Error(QString("บันทึกผลการเรียนลงแฟ้ม %1 ในโฟลเดอร์ %2 ไม่ได้ แฟ้มเดิมยังอยู่ครบ: ตรวจว่าที่เก็บยังมีที่ว่าง "
                            "และแฟ้มไม่ได้เปิดค้างหรือห้ามเขียน แล้วส่งออกอีกครั้ง (%3)")
                        .arg(QFileInfo(run.File()).fileName(),
                             QDir::toNativeSeparators(QFileInfo(run.File()).absolutePath()), reason));
}

} // namespace pelorin
