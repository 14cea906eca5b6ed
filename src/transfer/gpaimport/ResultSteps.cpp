// The results of the GPA program: each row of its MASTER table, joined with the subject of that year, code and course
// in SUBJECT, is a student's grade in a subject and term. The subjects come first, each added to curriculum 3 once,
// then the grades, each found by the student, year, term and subject.

#include "core/Transfer.h"
#include "platform/data/Connection.h"
#include "platform/data/TableSource.h"
#include "rules/SubjectCode.h"
#include "transfer/copier/RowCopier.h"
#include "transfer/exchange/KeptNames.h"
#include "transfer/gpaimport/GpaImport.h"

namespace pelorin {
namespace {

constexpr int Curriculum = 3;
/// The width of a subject's code: a longer code of the GPA program is cut before it is looked for, as it is stored.
constexpr int CodeWidth = 15;

QString Joined(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QChar(0x1f));
}

/// The join of a result with its subject: NULL joins nothing.
QString JoinKey(const Record& row)
{
    for (const char* column : {"YEARS", "SUJ_ID", "COURSE_ID"})
        if (row[column].IsNull())
            return {};
    return Joined({row["YEARS"].AsString(), row["SUJ_ID"].AsString(), row["COURSE_ID"].AsString()});
}

/// The line of a result left out, and the counted refusal.
void RefuseResult(GpaImport& run, const Record& result, const QString& why)
{
    run.Progress().Refuse(QString("ผลการเรียนวิชา %1 ของนักเรียนรหัส %2 %3 จึงไม่ได้นำเข้า ให้แก้ไขในโปรแกรม GPA แล้วนำเข้าอีกครั้ง")
                              .arg(result["SUJ_ID"].AsString(), result["STUDID13"].AsString(), why));
}

/// The subjects by their join, the first row of each in stored order. The GPA program keeps one row a subject of a
/// year and course; where it holds more, their results take the first, and the others are named in the log.
QHash<QString, Record> ReadSubjects(GpaImport& run)
{
    return FirstRowsByKey(run, "SUBJECT", JoinKey, [](const Record& first, int rows) {
        return QString("แฟ้มรายวิชามีวิชา %1 ของปีการศึกษา %2 หลักสูตร %3 ซ้ำกัน %4 แถว ผลการเรียนของวิชานี้จึงใช้แถวแรก (%5) "
                       "ส่วนแถวอื่นไม่ได้นำเข้า ให้ลบแถวที่ซ้ำในโปรแกรม GPA แล้วนำเข้าอีกครั้งหากแถวแรกไม่ถูกต้อง")
            .arg(first["SUJ_ID"].AsString(), first["YEARS"].AsString(), first["COURSE_ID"].AsString())
            .arg(rows)
            .arg(Text(first, "NAME"));
    });
}

/// Hands each result with its subject to `each`, the rows of MASTER in stored order, counting them for the bar. A
/// result without its subject is refused with its line when `sayUnmatched`.
void ForEachResult(GpaImport& run, const QHash<QString, Record>& subjects,
                   const std::function<void(const Record& result, const Record& subject)>& each,
                   bool sayUnmatched = false)
{
    run.Gpa().Scan("MASTER", [&](const Record& result) {
        run.NextRow();
        const QString key = JoinKey(result);
        const auto subject = key.isEmpty() ? subjects.end() : subjects.find(key);
        if (subject == subjects.end()) {
            if (sayUnmatched)
                RefuseResult(run, result, "ไม่พบวิชานี้ของปีการศึกษาและหลักสูตรของผลการเรียนในแฟ้มรายวิชา");
            return;
        }
        each(result, *subject);
    });
}

std::optional<double> Number(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number ? std::optional(value) : std::nullopt;
}

/// Credits as the GPA program gives them, or its hours over 40, or none.
double Credits(const QString& credits, const QString& hours)
{
    if (!credits.isEmpty())
        return Number(credits).value_or(0);
    if (!hours.isEmpty())
        return Number(hours).value_or(0) / 40;
    return 0;
}

/// Hours as whole hours (a fraction counts as none), or forty an credit, cut to a whole hour.
int Hours(const QString& credits, const QString& hours)
{
    if (!hours.isEmpty())
        return WholeNumberOf(hours).value_or(0);
    if (!credits.isEmpty())
        return int(std::trunc(Number(credits).value_or(0) * 40));
    return 0;
}

/// The digit at the second place of a code, or `otherwise`.
int SecondDigit(const QString& text, int otherwise)
{
    return text.size() >= 2 && text[1] >= '0' && text[1] <= '9' ? text[1].unicode() - '0' : otherwise;
}

/// The program's subject type from the GPA program's type code (its second digit) and course: 9 when the code has
/// no digit there and the course is not "02".
int SubjectType(const QString& type, const QString& course)
{
    int number = SecondDigit(type, 3);
    if (course == "02")
        number = number == 4 ? 9 : number == 3 ? 2 : number;
    else if (number == 3)
        number = 9;
    return number;
}

/// A rating of the GPA program ("13": its second digit 1 to 3) as the program numbers it (2 to 4); 0 for none.
int Rating(const QString& text)
{
    int level = SecondDigit(text, 0);
    if (level > 0)
        ++level;
    return level > 4 ? 0 : level;
}

/// A subject of the year by its code as a registrar reads it: a code stored or given with blanks around it is the
/// same subject.
QString SubjectKey(int year, const QString& code)
{
    return Joined({QString::number(year), SubjectCodeAsRead(code)});
}

struct Placed {
    int Year;
    int Term;
    QString Code;
};

/// The year, term and subject code of a result; nothing when the year or the term is no whole number.
std::optional<Placed> Place(const Record& result)
{
    const std::optional<int> year = WholeNumberOf(result["YEAR"]);
    const std::optional<int> term = WholeNumberOf(result["TERM"]);
    if (!year || !term)
        return std::nullopt;
    return Placed{*year, *term, result["SUJ_ID"].AsString().left(CodeWidth)};
}

/// Adds the subject of a result's year and code, in the bulk with the others: its id is read back with theirs once
/// the bulk has gone.
void AddSubject(GpaImport& run, const Record& subject, const Placed& place)
{
    // The code is stored cut, as it is looked for; the cut is said.
    run.Fitted("RegMSubject", "SubjectCode", subject["SUJ_ID"], u"รหัสวิชา (SUJ_ID)"_qs);
    TargetRow row(run, subject, "RegMSubject");
    row.Set("ReportSubjectCode", place.Code)
        .Copy("SubjectName", "NAME")
        .Copy("SubjectCodeEng", "SUJ_ID_ENG")
        .Copy("SubjectNameEng", "NAME_ENG");
    const QString credits = Text(subject, "CREDIT");
    const QString hours = Text(subject, "HOUR");
    row.Set("Credits", Credits(credits, hours)).Set("SubjectHours", Hours(credits, hours)).Set("WeekHours", 0);
    int type = 9;
    if (const std::optional<Value> code = Column(subject, "TYPE_ID")) {
        type = SubjectType(code->AsString(), Text(subject, "COURSE_ID"));
        row.Set("SubjectTypeID", type);
    }
    int group = 9;
    if (const std::optional<Value> code = Column(subject, "GROUP_ID")) {
        group = WholeNumberOf(*code).value_or(0);
        // Activities and subjects of no known learning area are of the ninth.
        if (group == 0 || group > 9 || type == 9)
            group = 9;
        row.Set("SubjectGroupID", group);
    }
    row.Set("SubjectSubGroupID", group * 10);
    run.Copier().Write(
        {.Table = "RegMSubject",
         .Key = {{"CurriculumID", Curriculum}, {"AcademicYear", place.Year}, {"SubjectCode", place.Code}},
         .Columns = row.Values(),
         .NotStored = "ข้อมูลวิชาเรียนรหัส " + subject["SUJ_ID"].AsString() + " จัดเก็บไม่ได้",
         .Stamp = run.Stamp()});
}

/// The program's subjects of the curriculum by year and code as a registrar reads it, the first of each.
QHash<QString, Value> SubjectIds(Connection& db)
{
    QHash<QString, Value> ids;
    for (const Record& row : db.Select("SELECT AcademicYear, SubjectCode, SubjectID FROM RegMSubject "
                                       "WHERE CurriculumID = :Curriculum ORDER BY SubjectID DESC",
                                       {{"Curriculum", Curriculum}}))
        if (!row["AcademicYear"].IsNull())
            ids.insert(SubjectKey(row["AcademicYear"].AsInt(), row["SubjectCode"].AsString()), row["SubjectID"]);
    return ids;
}

void WriteResult(GpaImport& run, const Record& result, const Placed& place, const Value& subjectId, KeptCells& kept)
{
    const Value studentId = run.StudentId(result["STUDID13"].AsString());
    // A subject refused has its line already.
    if (subjectId.IsNull())
        return;
    if (studentId.IsNull())
        return RefuseResult(run, result, "ไม่มีนักเรียนรหัสนี้ในแฟ้มประวัตินักเรียนที่นำเข้า");
    TargetRow row(run, result, "RegTTranscript");
    row.Lookup("GradeID", "GRADE_ID", "RegBGrade", "GradeID", "GradeName")
        .Lookup("ReGradeID", "แก้ตัว", "RegBGrade", "GradeID", "GradeName");
    // An empty rating keeps the one stored; a new row has none (0) by default.
    for (const auto& [column, source] :
         {std::pair("AssessQualityID", "คุณลักษณะ"), std::pair("AssessLiteratureID", "อ่านคิดวิเคราะห์")})
        if (const std::optional<Value> rating = Column(result, source); rating && !row.NotedEmpty(*rating, source))
            row.Set(column, Rating(rating->AsString()));
    const RowCopier::Written written =
        run.Copier().Write({.Table = "RegTTranscript",
                            .Key = {{"PersonID", studentId},
                                    {"AcademicYear", place.Year},
                                    {"TermID", place.Term},
                                    {"SubjectID", subjectId}},
                            .Columns = row.Values(),
                            .NotStored = "ข้อมูลผลการเรียนรหัส " + result["SUJ_ID"].AsString() + " จัดเก็บไม่ได้",
                            .Stamp = run.Stamp()});
    if (written.Result != RowCopier::Outcome::Added && written.Result != RowCopier::Outcome::Refused &&
        !row.LeftEmpty().isEmpty())
        kept.Note(QString("นักเรียนรหัส %1 วิชา %2 (%3)")
                      .arg(result["STUDID13"].AsString(), result["SUJ_ID"].AsString(), row.LeftEmpty().join(", ")));
}

} // namespace

void GpaImport::ImportResults()
{
    const QHash<QString, Record> subjects = ReadSubjects(*this);
    QHash<QString, Value> subjectIds = SubjectIds(Db());
    ReadStudents();
    const int count = int(Gpa().Count("MASTER"));

    Stretch(
        count, 100, 150,
        [&] {
            ForEachResult(*this, subjects, [&](const Record& result, const Record& subject) {
                const std::optional<Placed> place = Place(result);
                // Written under the current year, such a result would be another subject at each run.
                if (!place) {
                    Log(QString("ผลการเรียนวิชา %1 ของนักเรียนรหัส %2 ไม่มีปีการศึกษาหรือภาคเรียน จึงไม่ได้นำเข้า "
                                "ให้แก้ไขในโปรแกรม GPA แล้วนำเข้าอีกครั้ง")
                            .arg(result["SUJ_ID"].AsString(), result["STUDID13"].AsString()));
                    return;
                }
                // Each subject that the program lacks is added once, from its first result.
                if (const QString key = SubjectKey(place->Year, place->Code); !subjectIds.contains(key)) {
                    subjectIds.insert(key, Value());
                    AddSubject(*this, subject, *place);
                }
            });
        },
        false);
    // The subjects added, and those refused, which their results' rows leave out, their line said.
    subjectIds = SubjectIds(Db());
    KeptCells kept;
    Stretch(count, 150, 200, [&] {
        ForEachResult(
            *this, subjects,
            [&](const Record& result, const Record&) {
                if (const std::optional<Placed> place = Place(result))
                    WriteResult(*this, result, *place, subjectIds.value(SubjectKey(place->Year, place->Code)), kept);
                else
                    Progress().Counted(RowCopier::Outcome::Refused); // logged with the subjects
            },
            true);
    });
    if (const QString line = kept.Line(u"แถว"_qs, u"ช่อง"_qs, u"ถ่ายโอน"_qs); !line.isEmpty())
        Log(line);
}

} // namespace pelorin
