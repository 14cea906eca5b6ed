#pragma once

#include "platform/data/Connection.h"
#include "support/TestDatabase.h"
#include "transfer/gpaexport/GpaExport.h"

#include <QFile>
#include <QTemporaryDir>

namespace pelorin::gpa {

/// A school of three students in ม.6 of 2567, curriculum 3:
///  - นายสมชาย ใจดี, code 9, male, born 5 March 2008: ท33101 (1.5 credits) 4, ค33101 (1 credit) 3, the activity ก33901
///    ผ; GPA (1.5 × 4 + 1 × 3) / 2.5 = 3.60. His father is Mr. John Smith, his mother Mary.
///  - เด็กหญิงสมศรี มีสุข, code 10, no birth date: ท33101 2, ค33101 0 re-tested to 1; GPA (3 + 1) / 2.5 = 1.60.
///  - นายสมหมาย, code 100, no result at all: a member of the class without a GPA.
/// Both graduates were approved on 31 March 2568 (Christian 2025), in 2567 the year of their education rows.
inline void FillSchool(Connection& db)
{
    db.Execute("UPDATE ComMSchool SET SchoolCode = '1010', SchoolName = 'บ้านนา', Department = 'สพฐ.'");
    const auto person = [&](int id, const char* code, int prefix, const char* first, const char* last, int gender,
                            const Value& born) {
        db.Insert("ComMPerson", {{"PersonID", id},
                                 {"PersonTypeID", 0},
                                 {"PersonCode", code},
                                 {"PrefixID", prefix},
                                 {"FirstName", first},
                                 {"LastName", last},
                                 {"GenderID", gender},
                                 {"PID", QString("11000000000%1").arg(id, 2, 10, QChar('0'))},
                                 {"BirthDate", born},
                                 {"NationID", 1}});
        db.Insert("RegTClassRoom", {{"PersonID", id},
                                    {"AcademicYear", 2567},
                                    {"ClassID", 15},
                                    {"RoomID", 1},
                                    {"OrderNumber", id},
                                    {"ActiveStatus", 1}});
    };
    person(1, "9", 2, "สมชาย", "ใจดี", 0, QDate(2008, 3, 5));
    person(2, "10", 1, "สมศรี", "มีสุข", 1, Value());
    person(3, "100", 2, "สมหมาย", "ยิ้มแย้ม", 0, QDate(2008, 1, 1));
    db.Insert("RegMStudent", {{"PersonID", 1},
                              {"FatherPrefixID", 2},
                              {"FatherFirstName", "สมพงษ์"},
                              {"FatherLastName", "ใจดี"},
                              {"FatherNameEng", "Mr. John Smith"},
                              {"MotherPrefixID", 4},
                              {"MotherFirstName", "สมใจ"},
                              {"MotherLastName", "ใจดี"},
                              {"MotherNameEng", "Mary"}});
    db.Insert("ComMAddress", {{"PersonID", 1}, {"HomeNo", "12/3"}, {"Road", "สุขุมวิท"}});
    const QDate approved(2025, 3, 31);
    for (int id : {1, 2})
        db.Insert("RegTEducation", {{"PersonID", id},
                                    {"CurriculumID", 3},
                                    {"MajorID", id == 1 ? 3 : 12},
                                    {"PermitDate", approved},
                                    {"PP1SET", "1"},
                                    {"PP1NO", QString::number(id)},
                                    {"AssessLiteratureID", 3},
                                    {"AssessQualityID", 4},
                                    {"AssessActivityID", 1},
                                    {"RemarkPP3", id == 1 ? "ครบ" : ""}});
    const auto subject = [&](int id, const char* code, const char* name, int type, int group, double credits) {
        db.Insert("RegMSubject", {{"SubjectID", id},
                                  {"CurriculumID", 3},
                                  {"AcademicYear", 2567},
                                  {"SubjectCode", code},
                                  {"SubjectName", name},
                                  {"SubjectTypeID", type},
                                  {"SubjectGroupID", group},
                                  {"Credits", credits},
                                  {"SubjectHours", credits * 40},
                                  {"WeekHours", credits * 2}});
    };
    subject(1, "ท33101", "ภาษาไทย 6", 1, 1, 1.5);
    subject(2, "ค33101", "คณิตศาสตร์ 6", 1, 2, 1.0);
    subject(3, "ก33901", "แนะแนว", 9, 9, 0);
    const auto result = [&](int person, int subject, int grade, int regrade) {
        db.Insert("RegTTranscript", {{"PersonID", person},
                                     {"SubjectID", subject},
                                     {"AcademicYear", 2567},
                                     {"TermID", 0},
                                     {"GradeID", grade},
                                     {"ReGradeID", regrade},
                                     {"ReStudyGradeID", 0}});
    };
    result(1, 1, 8, 0);
    result(1, 2, 6, 0);
    result(1, 3, 11, 0);
    result(2, 1, 4, 0);
    result(2, 2, 1, 2);
}

/// How a run ended: the status line, where the bar stood, the log.
struct Ended {
    QString Status;
    int Bar = 0;
    QStringList Log;
};

/// Runs an export as the screen's worker does, without its thread or its pauses.
inline Ended Export(Connection& db, ExportChoice choice)
{
    TransferProgress progress;
    TransferContext context{db, progress, [](int) {}};
    ShownLines shown;
    choice.SchoolCode = "1010";
    ExportToGpa(context, choice, shown);
    return {progress.Status(), progress.Record, progress.Lines()};
}

/// Whether a line of the log holds `text`.
inline bool Logged(const Ended& ended, const QString& text)
{
    return std::any_of(ended.Log.begin(), ended.Log.end(), [&](const QString& line) { return line.contains(text); });
}

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace pelorin::gpa
