#include "platform/data/Connection.h"
#include "rules/ONetText.h"
#include "rules/SubjectCode.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/Conversions.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/exchange/NameLookup.h"
#include "transfer/xls/WorkbookImport.h"

#include <cmath>

namespace pelorin {
namespace {

constexpr int Student = 0;

/// The subject type that the words of the sheet name: a basic subject, an activity, or else an additional one.
int SubjectTypeOf(const QString& text)
{
    return text.contains("ฐาน") ? 1 : text.contains("กรรม") ? 9 : 2;
}

/// The learning area whose stem the words hold first, in the order of the areas; 9 for none of them.
int SubjectGroupOf(const QString& text)
{
    static const char* const Stems[] = {"ไทย", "คณ", "วิท", "สัง", "สุข", "ศิล", "งาน", "ต่าง"};
    for (int area = 0; area < 8; ++area)
        if (text.contains(QString::fromUtf8(Stems[area])))
            return area + 1;
    return 9;
}

/// The term that the last character of the cell gives, 0 when it is no digit.
int TermOf(const QString& text)
{
    return !text.isEmpty() && text.back() >= '0' && text.back() <= '9' ? text.back().unicode() - '0' : 0;
}

/// The sub-groups of the learning areas by area and name, the first of a name in each area.
class SubGroups {
public:
    explicit SubGroups(Connection& db)
    {
        for (const Record& row : db.Select("SELECT SubjectSubGroupID, SubjectGroupID, SubjectSubGroupName FROM "
                                           "RegBSubjectSubGroup WHERE SubjectSubGroupName IS NOT NULL ORDER BY "
                                           "SubjectSubGroupID"))
            Ids_.emplace(std::pair(row["SubjectGroupID"].AsInt(), row["SubjectSubGroupName"].AsString()),
                         row["SubjectSubGroupID"].AsInt64());
    }
    /// None of that name in the area gives the area's own, ten times its number.
    qint64 Find(int group, const QString& name) const
    {
        const auto found = Ids_.find({group, name});
        return found == Ids_.end() ? group * 10 : found->second;
    }

private:
    std::map<std::pair<int, QString>, qint64> Ids_;
};

/// A grade by its name; a number that the sheet's format shows with more decimals than the name ("4.0", "3.50")
/// finds it too.
std::optional<qint64> GradeOf(const NameLookup& grades, const QString& text)
{
    if (const std::optional<qint64> grade = grades.Find({text}))
        return grade;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && text.contains(u'.') ? grades.Find({QString::number(number)}) : std::nullopt;
}

struct Subject {
    std::optional<qint64> Id;
    bool Stored = true;
};

/// The subjects stored of each year and curriculum, read once a run when its first row comes: by their code as a
/// registrar reads it, the first of each code, with the code that the reports print. What the run adds or changes
/// of them is kept here too, with the columns last written to each, so that a row that brings the same again is not
/// written again.
class StoredSubjects {
public:
    explicit StoredSubjects(Connection& db) : Db_(db) {}

    struct Stored {
        qint64 Id = 0;
        QString ReportCode;
        /// What the run last wrote to it, when it did.
        std::optional<NamedValues> Written;
    };

    Stored* Find(int year, int curriculum, const QString& code)
    {
        Codes& codes = Of(year, curriculum);
        const auto found = codes.find(code);
        return found == codes.end() ? nullptr : &found.value();
    }
    Stored& Put(int year, int curriculum, const QString& code, qint64 id)
    {
        return Of(year, curriculum)[code] = {id, {}, {}};
    }

private:
    using Codes = QHash<QString, Stored>;

    Codes& Of(int year, int curriculum)
    {
        const auto found = Subjects_.find({year, curriculum});
        if (found != Subjects_.end())
            return found->second;
        Codes codes;
        Db_.Scan("SELECT SubjectID, SubjectCode, ReportSubjectCode FROM RegMSubject WHERE AcademicYear = :Year AND "
                 "CurriculumID = :Curriculum ORDER BY SubjectID",
                 {{"Year", year}, {"Curriculum", curriculum}}, [&](const Record& row) {
                     // A code with blanks around it, stored or in the sheet, is the same subject.
                     const QString code = SubjectCodeAsRead(row["SubjectCode"].AsString());
                     if (!codes.contains(code))
                         codes.insert(code, {row["SubjectID"].AsInt64(), row["ReportSubjectCode"].AsString(), {}});
                 });
        return Subjects_.emplace(std::pair(year, curriculum), std::move(codes)).first->second;
    }

    Connection& Db_;
    std::map<std::pair<int, int>, Codes> Subjects_;
};

/// The stored subjects that the sheet's empty cells left as they were, each counted once.
struct KeptSubjects {
    KeptCells Cells;
    QSet<qint64> Noted;
};

/// Finds the row's subject of the curriculum and year, and writes it unless it is the one that the row before wrote,
/// or the run has written it with the same columns already (counted kept, as the write would find it). A stored
/// subject keeps what the row leaves empty: its credits and hours, its type, its learning area. `copier` writes each
/// subject at once, its id known.
Subject WriteSubject(WorkbookImport& run, RowCopier& copier, const SubGroups& subGroups, StoredSubjects& subjects,
                     const QStringList& row, int year, int curriculum, std::optional<qint64>& lastSubject,
                     KeptSubjects& kept)
{
    // A code with blanks around it, stored or in the sheet, is the same subject, and its stored code stays as it is.
    const QString code = SubjectCodeAsRead(row[2]);
    StoredSubjects::Stored* stored = subjects.Find(year, curriculum, code);
    const std::optional<qint64> id = stored ? std::optional(stored->Id) : std::nullopt;
    // A run of rows of one subject writes it once, from its first row.
    if (id && id == lastSubject)
        return {id};
    NamedValues columns{{"CurriculumID", curriculum}};
    if (!row[0].isEmpty())
        columns.push_back({"AcademicYear", row[0]});
    if (!row[2].isEmpty() && !id)
        columns = columns + NamedValues{{"SubjectCode", row[2]}, {"ReportSubjectCode", row[2]}};
    else if (!row[2].isEmpty() && SubjectCodeAsRead(stored->ReportCode) != code)
        columns.push_back({"ReportSubjectCode", row[2]});
    if (!row[3].isEmpty())
        columns.push_back({"SubjectName", row[3]});
    const int group = SubjectGroupOf(row[6]);
    bool isNumber = false;
    double credits = row[4].trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(credits))
        credits = 0;
    // Hours that are not given follow from the credits, forty to a credit, and credits that are not from the hours.
    const int hours = row[8].isEmpty() ? int(std::trunc(credits * 40)) : WholeNumber(row[8]).value_or(0);
    if (credits == 0 && hours != 0)
        credits = hours / 40.0;
    if (!row[9].isEmpty())
        columns.push_back({"WeekHours", row[9]});
    const auto empty = [&](int cell) { return row[cell].trimmed().isEmpty(); };
    const bool keepType = id && empty(5), keepGroup = id && empty(6), keepHours = id && empty(4) && empty(8);
    if (!keepType)
        columns.push_back({"SubjectTypeID", SubjectTypeOf(row[5])});
    if (!keepGroup)
        columns =
            columns + NamedValues{{"SubjectGroupID", group}, {"SubjectSubGroupID", subGroups.Find(group, row[7])}};
    if (!keepHours)
        columns = columns + NamedValues{{"SubjectHours", hours}, {"Credits", credits}};
    if ((keepType || keepGroup || keepHours) && !kept.Noted.contains(*id)) {
        kept.Noted.insert(*id);
        kept.Cells.Note(QString("รหัส %1 ปีการศึกษา %2").arg(row[2], QString::number(year)));
    }
    const auto same = [](const NamedValue& a, const NamedValue& b) {
        return a.Name == b.Name && a.Content == b.Content;
    };
    if (stored && stored->Written && std::ranges::equal(*stored->Written, columns, same)) {
        run.Progress().Kept("RegMSubject");
        return {id};
    }
    NamedValues key{{"CurriculumID", curriculum}, {"AcademicYear", year}, {"SubjectCode", row[2]}};
    if (id)
        key = {{"SubjectID", *id}};
    const RowCopier::Written written = copier.Write({.Table = "RegMSubject",
                                                     .Key = key,
                                                     .Columns = columns,
                                                     .NotStored = "รหัส " + row[2] + " จัดเก็บไม่ได้",
                                                     .Stamp = run.Stamp()});
    if (written.Result == RowCopier::Outcome::Refused)
        return {id, false};
    const qint64 writtenId = written.Key["SubjectID"].AsInt64();
    StoredSubjects::Stored& now = stored ? *stored : subjects.Put(year, curriculum, code, writtenId);
    if (!row[2].isEmpty() && (!stored || SubjectCodeAsRead(stored->ReportCode) != code))
        now.ReportCode = row[2];
    now.Written = columns;
    return {writtenId};
}

} // namespace

void ImportTranscripts(WorkbookImport& run)
{
    std::optional<qint64> lastSubject;
    const SubGroups subGroups(run.Db());
    StoredSubjects subjects(run.Db());
    const NameLookup grades(run.Db(), "RegBGrade", "GradeID", {"GradeName"});
    KeptSubjects kept;
    // Subjects are written at once by a copier of their own, so that a new one's id reaches its results; the results
    // go in bulk, looked for many at a time, as nothing reads what became of each.
    RowCopier subjectCopier(run.Db(), run.Progress(), RowCopier::Refusals::Logged);
    run.ForEachRow(
        0, 1,
        [&](const QStringList& row) {
            // A row that cannot be placed says why, by its row of the sheet.
            const auto skip = [&](const QString& why, const QString& mend) {
                run.Log(QString("แถว %1 %2 จึงไม่ได้นำเข้าผลการเรียนของแถวนี้: %3 แล้วถ่ายโอนอีกครั้ง")
                            .arg(run.SheetRow())
                            .arg(why, mend));
            };
            if (row[10].trimmed().isEmpty())
                return skip("ไม่มีรหัสนักเรียน", "ใส่รหัสนักเรียนในแฟ้ม");
            const std::optional<qint64> student = run.PersonId(Student, row[10]);
            if (!student)
                return skip(QString("รหัสนักเรียน \"%1\" ไม่มีในประวัตินักเรียน").arg(row[10]),
                            "แก้รหัสในแฟ้ม หรือเพิ่มนักเรียนที่ประวัตินักเรียนก่อน");
            const std::optional<int> year = WholeNumber(row[0]);
            if (!year)
                return skip(QString("ปีการศึกษา \"%1\" ไม่ใช่ตัวเลข").arg(row[0]), "แก้ปีการศึกษาในแฟ้ม");
            const std::optional<int> curriculum = run.CurriculumInYear(*student, *year);
            if (!curriculum)
                return skip(QString("นักเรียนรหัส %1 ไม่มีห้องเรียนในปีการศึกษา %2").arg(row[10], QString::number(*year)),
                            "จัดห้องเรียนของปีนั้นให้นักเรียนก่อน");
            const Subject subject =
                WriteSubject(run, subjectCopier, subGroups, subjects, row, *year, *curriculum, lastSubject, kept);
            lastSubject = subject.Id;
            if (!subject.Id)
                return;
            NamedValues marks;
            for (const auto& [cell, column] : {std::pair{11, "GradeID"}, {12, "ReGradeID"}, {13, "ReStudyGradeID"}})
                if (const auto grade = GradeOf(grades, row[cell]))
                    marks.push_back({column, *grade});
            run.Copier().Write({.Table = "RegTTranscript",
                                .Key = {{"AcademicYear", *year},
                                        {"TermID", TermOf(row[1])},
                                        {"SubjectID", *subject.Id},
                                        {"PersonID", *student}},
                                .Columns = marks,
                                .NotStored = "รหัส " + row[10] + " จัดเก็บไม่ได้",
                                .Stamp = run.Stamp()});
        },
        RowCopier::Outcomes::Unread);
    if (const QString line = kept.Cells.Line(u"วิชา"_qs, u"ช่องหน่วยกิตและชั่วโมง ประเภทวิชา หรือกลุ่มสาระ"_qs, u"ถ่ายโอน"_qs);
        !line.isEmpty())
        run.Log(line);
}

namespace {

/// The education row of the student whose citizen id the row's first cell holds, for the curriculum of the
/// student's class in the year chosen; nothing when either is not found.
std::optional<NamedValues> EducationOf(WorkbookImport& run, const QStringList& row)
{
    const std::optional<qint64> student = run.StudentByPid(row[0]);
    const std::optional<int> curriculum = student ? run.CurriculumInYear(*student, run.Job().Year) : std::nullopt;
    if (!curriculum)
        return std::nullopt;
    return NamedValues{{"PersonID", *student}, {"CurriculumID", *curriculum}};
}

/// The sheet's score columns from B, and the national test's subject of each.
struct ScoreColumn {
    const char* Column;
    ONetSubject Subject;
};

const ScoreColumn ScoreColumns[] = {
    {"ThaiScore", ONetSubject::Thai},     {"MathScore", ONetSubject::Math},     {"ScienceScore", ONetSubject::Science},
    {"SocialScore", ONetSubject::Social}, {"HealthScore", ONetSubject::Health}, {"ArtScore", ONetSubject::Art},
    {"JobScore", ONetSubject::Job},       {"EngScore", ONetSubject::English},   {"ONetGPA", ONetSubject::Result},
};

} // namespace

void ImportONet(WorkbookImport& run)
{
    QStringList names;
    for (const ScoreColumn& score : ScoreColumns)
        names << score.Column;
    run.ForEachRow(0, 1, [&](const QStringList& row) {
        const std::optional<NamedValues> key = EducationOf(run, row);
        if (!key)
            return;
        const Record stored = run.Stored("RegTEducation", *key, names);
        NamedValues columns;
        ONetScores scores;
        bool any = false;
        for (int at = 0; at < 9; ++at) {
            const ScoreColumn& score = ScoreColumns[at];
            const QString& cell = row[at + 1];
            std::optional<double> value = stored.IsBlank() ? std::nullopt : stored[score.Column].OptionalFloat();
            if (!cell.isEmpty()) {
                columns.push_back({score.Column, cell});
                bool isNumber = false;
                // What the column refuses leaves the stored score, in the summary as in the row.
                if (const double typed = cell.toDouble(&isNumber); isNumber && std::isfinite(typed))
                    value = typed;
            }
            ScoreOf(scores, score.Subject) = value;
            any = any || (value && score.Subject != ONetSubject::Result);
        }
        // The overall figure alone is no reason to write the summary.
        if (any)
            columns.push_back({"NationResult", ONetSummary((*key)[1].Content.AsInt(), scores)});
        run.Copier().Write({.Table = "RegTEducation",
                            .Key = *key,
                            .Columns = columns,
                            .NotStored = "รหัส" + row[0] + " จัดเก็บไม่ได้",
                            .Stamp = run.Stamp()});
    });
}

QString BNetText(int curriculumId, const QStringList& scores)
{
    // Only the two secondary levels sit the test; another curriculum has no heading.
    const QString heading = curriculumId == 2 ? "B-NET ระดับชั้นมัธยมศึกษาปีที่ 3"
                            : curriculumId == 3 ? "B-NET ระดับชั้นมัธยมศึกษาปีที่ 6"
                                                : QString();
    const auto score = [&](int at) { return scores.value(at).isEmpty() ? QString("00") : scores.value(at); };
    return heading + '\n' + "ภาษาบาลี     ได้ " + score(0) + "     ธรรม  ได้ " + score(2) + '\n' + "พุทธประวัติ   ได้ " +
           score(1) + "     วินัย    ได้ " + score(3) + '\n';
}

void ImportBNet(WorkbookImport& run)
{
    KeptCells kept;
    run.ForEachRow(0, 1, [&](const QStringList& row) {
        const std::optional<NamedValues> key = EducationOf(run, row);
        if (!key)
            return;
        // A row of no score keeps the remark stored: its text would be of nothing but 00.
        if (std::ranges::all_of(row.mid(1, 4), [](const QString& cell) { return cell.trimmed().isEmpty(); })) {
            run.Progress().Kept("RegTEducation");
            kept.Note(QString("แถว %1").arg(run.SheetRow()));
            return;
        }
        run.Copier().Write({.Table = "RegTEducation",
                            .Key = *key,
                            .Columns = NamedValues{{"Remark", BNetText((*key)[1].Content.AsInt(), row.mid(1, 4))}},
                            .NotStored = "รหัส" + row[0] + " จัดเก็บไม่ได้",
                            .Stamp = run.Stamp()});
    });
    if (const QString line = kept.Line(u"แถว"_qs, u"ช่องคะแนน B-NET ทุกช่อง"_qs, u"ถ่ายโอน"_qs); !line.isEmpty())
        run.Log(line);
}

} // namespace pelorin
