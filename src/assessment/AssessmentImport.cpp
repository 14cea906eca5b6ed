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

} // namespace

bool AssessmentFrame::ReadScoreForm(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    xls::Workbook book;
    try {
        book = xls::Workbook::Load(path);
    } catch (const Error& error) {
        Tell(QString("อ่านแฟ้ม %1 ไม่ได้: %2\nไม่มีคะแนนใดถูกเปลี่ยน").arg(file, error.Message()));
        return false;
    }
    if (book.sheets.empty()) {
        Tell(QString("แฟ้ม %1 ไม่มีแผ่นงาน จึงไม่มีคะแนนให้นำเข้า").arg(file));
        return false;
    }
    const xls::Sheet& sheet = book.sheets.front();
    if (AllGroupsMode) {
        const QString key = sheet.Text(3, CaptionRow).trimmed();
        if (key.isEmpty()) {
            Tell(NoKey);
            return false;
        }
        const GroupKey group = GroupKey::Parse(key);
        // A damaged key names no group; a year the year box cannot hold would load another year's.
        if (std::min({group.TermID, group.SubjectID, group.StudyGroupID, group.ClassID, group.RoomID}) < 0 ||
            group.Year < EditYear->minimum() || group.Year > EditYear->maximum()) {
            Tell(NoRegistration);
            return false;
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
            return false;
        }
    }
    if (!QueryTranscript.IsOpen() || QueryTranscript.IsEmpty()) {
        Tell(NoRegistration);
        return false;
    }
    if (QueryTranscript.IsReadOnly()) {
        Tell(QString("คะแนนของกลุ่มนี้แก้ไขไม่ได้ จึงไม่นำเข้าแฟ้ม %1").arg(file));
        return false;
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
        return false;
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
    return true;
}

} // namespace pelorin
