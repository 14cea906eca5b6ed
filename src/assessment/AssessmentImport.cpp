#include "assessment/AssessmentFrame.h"
#include "assessment/ScoreForm.h"
#include "assessment/ScoreFormReader.h"

#include "core/DataModule.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <algorithm>

namespace pelorin {
namespace {

/// The cells named in a message: enough to find them, not a page of them.
QString Listed(const QStringList& cells)
{
    constexpr int Shown = 12;
    QString text = cells.mid(0, Shown).join(", ");
    if (cells.size() > Shown)
        text += QString(" และอีก %1 ช่อง").arg(cells.size() - Shown);
    return text;
}

/// A name of the key's group as the office says it, after its caption unless the name says it itself (a term's
/// name is "ภาคเรียนที่ 1"); an id that names nothing is said as a number, so that a form of a class the school
/// lacks is seen for what it is.
QString Named(const QString& caption, const QString& table, const QString& idField, const QString& nameField, int id,
              bool captioned = true)
{
    const QString name = Dm().Lookup(QString("SELECT %1 FROM %2 WHERE %3 = :ID").arg(nameField, table, idField),
                                     nameField, {{"ID", id}});
    if (name.isEmpty())
        return QString("%1 รหัส %2 (ไม่มีในระบบ)").arg(caption).arg(id);
    return captioned ? caption + " " + name : name;
}

QString Described(const GroupKey& key)
{
    QStringList parts{QString("ปีการศึกษา %1").arg(key.Year),
                      Named("ภาคเรียน", "RegBTerm", "TermID", "TermName", key.TermID, false),
                      Named("วิชา", "RegMSubject", "SubjectID", "SubjectCode", key.SubjectID)};
    if (key.StudyGroupID != 0)
        parts << Named("กลุ่มเรียน", "RegBStudyGroup", "StudyGroupID", "StudyGroupName", key.StudyGroupID);
    else
        parts << Named("ชั้น", "RegBClass", "ClassID", "ClassSName", key.ClassID)
              << Named("ห้อง", "RegBRoom", "RoomID", "RoomName", key.RoomID);
    return parts.join(" ");
}

/// Whether a form's key names the group on the screen: a study group by itself, a room by its class and room.
bool SameGroup(const GroupKey& form, const GroupKey& shown)
{
    if (form.Year != shown.Year || form.TermID != shown.TermID || form.SubjectID != shown.SubjectID ||
        form.StudyGroupID != shown.StudyGroupID)
        return false;
    return shown.StudyGroupID != 0 || (form.ClassID == shown.ClassID && form.RoomID == shown.RoomID);
}

} // namespace

GroupKey AssessmentFrame::ShownGroup() const
{
    const ScoreChoice choice = Choice();
    return {choice.Year,
            choice.TermID.AsInt(),
            choice.SubjectID,
            choice.ByGroup ? choice.StudyGroupID.AsInt() : 0,
            choice.ClassID.AsInt(),
            choice.RoomID.AsInt()};
}

std::optional<int> AssessmentFrame::ReadScoreForm(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    xls::Workbook book;
    try {
        book = xls::Workbook::Load(path);
    } catch (const Error& error) {
        Tell(QString("อ่านแฟ้ม %1 ไม่ได้: %2\nไม่มีคะแนนใดถูกเปลี่ยน").arg(file, error.Message()));
        return std::nullopt;
    }
    if (book.sheets.empty()) {
        Tell(QString("แฟ้ม %1 ไม่มีแผ่นงาน จึงไม่มีคะแนนให้นำเข้า").arg(file));
        return std::nullopt;
    }
    const xls::Sheet& sheet = book.sheets.front();
    if (GroupKey::IsWhole(sheet.Text(ResultsKeyColumn, KeyRow).trimmed()) &&
        !GroupKey::IsWhole(sheet.Text(ScoreFormKeyColumn, KeyRow).trimmed())) {
        Tell(QString(ResultsBookRefused).arg(file));
        return std::nullopt;
    }
    if (AllGroupsMode) {
        const QString key = sheet.Text(3, CaptionRow).trimmed();
        if (key.isEmpty()) {
            Tell(NoKey);
            return std::nullopt;
        }
        const GroupKey group = GroupKey::Parse(key);
        // A damaged key names no group; a year the year box cannot hold would load another year's.
        if (std::min({group.TermID, group.SubjectID, group.StudyGroupID, group.ClassID, group.RoomID}) < 0 ||
            group.Year < EditYear->minimum() || group.Year > EditYear->maximum()) {
            Tell(NoRegistration);
            return std::nullopt;
        }
        ScoreChoice choice = Choice();
        choice.Year = group.Year;
        choice.TermID = group.TermID;
        choice.ByGroup = group.StudyGroupID != 0;
        choice.StudyGroupID = group.StudyGroupID;
        choice.ClassID = group.ClassID;
        choice.RoomID = group.RoomID;
        Bar->Show(choice);
        Bar->SetSubject(group.SubjectID, Dm().Lookup("SELECT SubjectName FROM RegMSubject WHERE SubjectID = :SubjectID",
                                                     "SubjectName", {{"SubjectID", group.SubjectID}}));
        LoadScores();
        // The loader refuses a group that is not this teacher's; its reason stands in the error label.
        if (!QueryTranscript.IsOpen()) {
            Tell(LabelError->text() == NotYourGroup ? QString(NotYourGroup) : QString(NoRegistration));
            return std::nullopt;
        }
    } else if (const QString key = sheet.Text(3, CaptionRow).trimmed(); !key.isEmpty()) {
        // A form handed out for one group, read into another, would put its scores on other students (or on the
        // same students in the wrong subject): the key must name the group on the screen. A form without a key, as
        // a teacher may make by hand, is matched by its students' codes alone.
        const GroupKey form = GroupKey::Parse(key);
        if (!SameGroup(form, ShownGroup())) {
            Tell(QString("แฟ้ม %1 เป็นแบบกรอกคะแนนของ %2 แต่กลุ่มที่เลือกไว้บนหน้าจอคือ %3 จึงไม่นำเข้า "
                         "ไม่มีคะแนนใดถูกเปลี่ยน ให้เลือกวิชาและห้องให้ตรงกับแฟ้ม หรือนำเข้าแบบทุกรายวิชา")
                     .arg(file, Described(form), Described(ShownGroup())));
            return std::nullopt;
        }
    }
    if (!QueryTranscript.IsOpen() || QueryTranscript.IsEmpty()) {
        Tell(NoRegistration);
        return std::nullopt;
    }
    if (QueryTranscript.IsReadOnly()) {
        Tell(QString("คะแนนของกลุ่มนี้แก้ไขไม่ได้ จึงไม่นำเข้าแฟ้ม %1").arg(file));
        return std::nullopt;
    }
    QueryTranscript.CheckBrowseMode();
    QStringList codes;
    for (int row = 0; row < QueryTranscript.Count(); ++row)
        codes << QueryTranscript.ValueAt(row, "PersonCode").AsString();
    const ScoreFormReading reading =
        pelorin::ReadScoreForm(sheet, Setup().Counts, Setup().RemedialOpen, codes, [](const QString& name) {
            const QString id = Dm().Lookup("SELECT GradeID FROM RegBGrade WHERE GradeName = :GradeName", "GradeID",
                                           {{"GradeName", name}});
            return id.isEmpty() ? std::nullopt : std::optional(id.toInt());
        });
    if (!reading.Refusal.isEmpty()) {
        Tell(QString("ไม่นำเข้าแฟ้ม %1: %2").arg(file, reading.Refusal));
        return std::nullopt;
    }
    ProgressDetail->setRange(0, QueryTranscript.Count());
    ProgressDetail->setValue(0);
    // Every row is posted, and so stamped, as the screen does when a column is typed through. A form is stored
    // whole or not at all: a row refused, or a process ended halfway, leaves the group as it was, so that the same
    // file can be read again.
    try {
        Dm().Db().Transaction([&] {
            for (int row = 0; row < QueryTranscript.Count(); ++row) {
                QueryTranscript.MoveTo(row);
                QueryTranscript.Edit();
                for (const auto& [field, value] : reading.Rows[row])
                    QueryTranscript.Set(field, value);
                QueryTranscript.Post();
                ProgressDetail->setValue(row + 1);
                ProgressDetail->repaint();
            }
        });
    } catch (...) {
        // The rows posted before the refusal show values that the engine no longer holds.
        if (QueryTranscript.IsEditing())
            QueryTranscript.Cancel();
        QueryTranscript.Refresh();
        throw;
    }
    QueryTranscript.First();
    if (!reading.Refused.isEmpty())
        Tell(QString("แฟ้ม %1 มี %2 ช่องที่ไม่ใช่คะแนนหรือระดับที่รับได้ ช่องเหล่านี้ไม่ได้นำเข้า และคงค่าเดิมไว้: %3")
                 .arg(file)
                 .arg(reading.Refused.size())
                 .arg(Listed(reading.Refused)));
    return int(std::count_if(reading.Rows.begin(), reading.Rows.end(),
                             [](const FormChanges& changes) { return !changes.empty(); }));
}

} // namespace pelorin
