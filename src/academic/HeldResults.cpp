/*
 * Applies one rule about transcript rows in two ways: HoldsResultsSql builds it as an SQL
 * condition, and HeldResultsText checks it on a row already read and words the outcome. Both loop
 * over the same grade and score tables, so a change there keeps the two in step.
 */
#include "academic/HeldResults.h"

#include "platform/data/Connection.h"

#include <QStringList>

namespace pelorin {
namespace {

// Grade 0 is none; grade id 1 is a grade of 0, which counts. An empty score slot is NULL.
const struct {
    const char* Field;
    const char* Caption;
} GradeFields[] = {{"GradeID", "สอบ"}, {"ReGradeID", "ซ่อม"}, {"ReStudyGradeID", "เรียนซ้ำ"}, {"SGradeID", "พิเศษ"}};
const char* const ScoreFields[] = {"SC", "SR"};
constexpr int ScoreSlots = 35;

} // namespace

QString HoldsResultsSql(const QString& table)
{
    QStringList held;
    for (const auto& grade : GradeFields)
        held << QString("%1.%2 > 0").arg(table, grade.Field);
    // Slots count from 1, giving SC1 to SC35 and SR1 to SR35: 70 terms beside the 4 grades.
    for (const char* scores : ScoreFields)
        for (int slot = 1; slot <= ScoreSlots; ++slot)
            held << QString("%1.%2%3 IS NOT NULL").arg(table, scores).arg(slot);
    // The brackets hold the OR terms together when a caller joins the condition to others with
    // AND.
    return "(" + held.join(" OR ") + ")";
}

QString HeldResultsText(Connection& db, const Record& row)
{
    QStringList grades;
    for (const auto& grade : GradeFields)
        if (const int id = row[grade.Field].AsInt(); id > 0) {
            const Value name = db.Scalar("SELECT GradeName FROM RegBGrade WHERE GradeID = :GradeID", {{"GradeID", id}});
            grades << QString("%1 %2").arg(grade.Caption, name.IsNull() ? QString::number(id) : name.AsString());
        }
    int scores = 0;
    for (const char* field : ScoreFields)
        for (int slot = 1; slot <= ScoreSlots; ++slot)
            scores += !row[field + QString::number(slot)].IsNull();
    QStringList held;
    if (!grades.isEmpty())
        held << "ผลการเรียน " + grades.join(' ');
    if (scores > 0)
        held << QString("คะแนน %1 ช่อง").arg(scores);
    return held.join(" และ");
}

} // namespace pelorin
