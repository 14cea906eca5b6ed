// The results workbook of the list on screen: the teacher of the group, the title and the file name it is handed
// out under, the lines written from the list, and a filled-in workbook stored back into the list, whole or not at
// all.

#include "academic/ResultsBook.h"
#include "academic/ResultsCommands.h"
#include "academic/TranscriptFrame.h"
#include "core/DataModule.h"
#include "core/frames/RoomBar.h"
#include "platform/base/Files.h"
#include "platform/widgets/Guard.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace pelorin {
namespace {

const QString NoKey = "แฟ้มคะแนนผลการประเมินดังกล่าวไม่สามารถนำเข้าแบบทั้งหมดได้ ให้ท่านนำเข้าแบบวิชาปัจจุบันแทน";
const QString NoGroup = "ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า";

NameIds Names(const QString& sql)
{
    NameIds names;
    for (const Record& row : Dm().Db().Select(sql)) {
        const QString name = row.Values()[1].AsString();
        // Two rows of one name: the lower id, as the list shows it first.
        if (!names.contains(name))
            names.insert(name, row.Values()[0].AsInt());
    }
    return names;
}

} // namespace

void ResultsCommands::TeacherNames()
{
    TeacherSuffix.clear();
    TranscriptFrame& s = Screen_;
    if (s.ChosenID == -1)
        return;
    const bool group = s.BtnGroup->isChecked();
    const Record teacher = Dm().Db().First(
        QString("SELECT VComPerson.FirstName, VComPerson.LastName FROM VComPerson INNER JOIN RegTTeach ON "
                "VComPerson.PersonID = RegTTeach.PersonID WHERE RegTTeach.AcademicYear = :AcademicYear AND "
                "RegTTeach.TermID = :TermID AND RegTTeach.SubjectID = :SubjectID AND ") +
            (group ? "RegTTeach.StudyGroupID = :StudyGroupID"
                   : "RegTTeach.ClassID = :ClassID AND RegTTeach.RoomID = :RoomID"),
        {{"AcademicYear", s.Year()},
         {"TermID", s.TermID()},
         {"SubjectID", s.ChosenID},
         {"StudyGroupID", s.EditStudyGroup->Key()},
         {"ClassID", s.EditClass->Key()},
         {"RoomID", s.EditRoom->Key()}});
    if (!teacher.IsBlank())
        TeacherSuffix = " (" + teacher["FirstName"].AsString() + "  " + teacher["LastName"].AsString() + ")";
}

QString ResultsCommands::ProposedName() const
{
    const TranscriptFrame& s = Screen_;
    const QString group =
        s.BtnGroup->isChecked() ? s.EditStudyGroup->text() : s.EditClass->text() + "." + s.EditRoom->text();
    return ResultsFileName(s.EditCode->text(), s.Curriculum->CurriculumID().AsString(), group, TeacherSuffix);
}

QString ResultsCommands::Title(const Record* row) const
{
    const TranscriptFrame& s = Screen_;
    QString title;
    Value curriculum;
    if (row) {
        const Record& r = *row;
        title = r["SubjectCode"].AsString() + ": " + r["SubjectName"].AsString();
        title += r["StudyGroupID"].AsInt() != 0
                     ? "  กลุ่มเรียน " + r["StudyGroupName"].AsString()
                     : "  ชั้น " + r["ClassSName"].AsString() + Dm().State.Spliter + r["RoomName"].AsString();
        curriculum = r["CurriculumID"];
    } else {
        title = s.EditCode->text() + ": " + s.LabelName->text();
        title += s.BtnGroup->isChecked() ? "  กลุ่มเรียน " + s.EditStudyGroup->text()
                                         : "  ชั้น" + s.EditClass->text() + Dm().State.Spliter + s.EditRoom->text();
        curriculum = s.Curriculum->CurriculumID();
    }
    title += "  ปีการศึกษา " + QString::number(s.Year());
    if (curriculum.AsInt() > 1)
        title += "  " + s.Term.EditTerm->text();
    return title + TeacherSuffix;
}

void ResultsCommands::WriteResultsWorkbook(const QString& path, const Record* row)
{
    TranscriptFrame& s = Screen_;
    // The key must name the group whole: a box without a value would make a file that no list takes back.
    const auto key = [](const LookupBox* box, const QString& what) {
        if (box->Key().IsNull())
            throw Error("ยังไม่ได้เลือก" + what);
        return box->Key().AsInt();
    };
    const bool group = s.BtnGroup->isChecked();
    if (s.TermID().IsNull())
        throw Error("ยังไม่ได้เลือกภาคเรียน");
    const GroupKey bookKey{s.Year(),
                           s.TermID().AsInt(),
                           s.ChosenID,
                           group ? key(s.EditStudyGroup, "กลุ่มเรียน") : 0,
                           key(s.EditClass, "ชั้น"),
                           key(s.EditRoom, "ห้อง")};
    SetDetail(0, 100);
    std::vector<ResultsLine> lines;
    DataSet& list = s.QueryTranscript;
    if (list.IsOpen()) {
        lines.reserve(list.Count());
        for (int index = 0; index < list.Count(); ++index) {
            const Value person = list.ValueAt(index, "PersonID");
            ResultsLine& line = lines.emplace_back();
            line.Code = s.PersonCodes->NameOf(person);
            line.FirstName = s.FirstNames->NameOf(person);
            line.LastName = s.LastNames->NameOf(person);
            for (int result = 0; result < 5; ++result)
                line.Results[result] =
                    (IsGradeResult(result) ? s.Grades : s.Assesses)->NameOf(list.ValueAt(index, ResultFields[result]));
        }
    }
    try {
        ResultsWorkbook(Title(row), bookKey, lines).Save(WithSuffix(path, "xls"));
    } catch (...) {
        SetDetail(100, 100);
        throw;
    }
    SetDetail(100, 100);
}

void ResultsCommands::SelectGroup(int year, int term, int subject, int group, int classId, int room)
{
    TranscriptFrame& s = Screen_;
    // No subject while the boxes change, so that their own handlers neither look one up nor open a list.
    s.ChosenID = -1;
    s.EditYear->setValue(year);
    s.Term.EditTerm->SetKey(term);
    (group != 0 ? s.BtnGroup : s.BtnRoom)->click();
    s.EditStudyGroup->SetKey(group);
    s.EditClass->SetKey(classId);
    s.EditRoom->SetKey(room);
    s.ChosenID = subject;
    s.LabelName->setText(
        Dm().Db()
            .Scalar("SELECT SubjectName FROM RegMSubject WHERE SubjectID = :SubjectID", {{"SubjectID", subject}})
            .AsString());
    s.OpenRegistrations();
}

void ResultsCommands::CloseLists()
{
    TranscriptFrame& s = Screen_;
    s.ChosenID = -1;
    s.EditCode->clear();
    s.LabelName->clear();
    s.OpenRegistrations();
}

bool ResultsCommands::ReadResultsWorkbook(const QString& file)
{
    const WorkbookRead read = ReadWorkbook(file);
    if (!read.Said.isEmpty())
        PresentError(&Screen_, Error(QFileInfo(file).fileName() + "\n" + read.Said));
    return read.Stored;
}

ResultsCommands::WorkbookRead ResultsCommands::ReadWorkbook(const QString& file)
{
    TranscriptFrame& s = Screen_;
    // A file that is no workbook, or is cut short, fails here, before the screen or the list is touched. Among all
    // subjects' files it is one teacher's file refused, and the others are read.
    ResultsSheet sheet;
    try {
        sheet = ReadResultsSheet(xls::Workbook::Load(file));
    } catch (const Error& unreadable) {
        if (!AllSubjects)
            throw;
        return {false, unreadable.Message()};
    }
    if (sheet.ScoreForm)
        return {false, ScoreFormRefused};
    if (AllSubjects) {
        if (sheet.Key.isEmpty())
            return {false, NoKey};
        const GroupKey key = GroupKey::Parse(sheet.Key);
        SelectGroup(key.Year, key.TermID, key.SubjectID, key.StudyGroupID, key.ClassID, key.RoomID);
        if (!s.QueryTranscript.IsOpen() || s.QueryTranscript.IsEmpty())
            return {false, NoGroup};
    }
    DataSet& list = s.QueryTranscript;
    if (!list.IsOpen())
        return {false, "ยังไม่ได้เลือกวิชาที่จะนำเข้าผลการประเมิน"};
    list.CheckBrowseMode();
    std::vector<ListedStudent> students(list.Count());
    for (int index = 0; index < list.Count(); ++index) {
        students[index].Code = s.PersonCodes->NameOf(list.ValueAt(index, "PersonID"));
        for (int result = 0; result < 5; ++result)
            students[index].Stored[result] = list.ValueAt(index, ResultFields[result]).AsInt();
    }
    const ResultsPlan plan =
        PlanResults(sheet, students, Names("SELECT GradeID, GradeName FROM RegBGrade ORDER BY GradeID"),
                    Names("SELECT AssessID, AssessScore FROM RegBAssess ORDER BY AssessID"));
    if (!plan.Refusal.isEmpty())
        return {false, plan.Refusal};

    // One workbook is stored whole or not at all: a refused row undoes the rows before it, so the file can be
    // read again once the cause is mended.
    SetDetail(0, list.Count());
    try {
        Dm().Db().Transaction([&] {
            int shownStep = -1;
            for (int index = 0; index < list.Count(); ++index) {
                list.MoveTo(index);
                list.Edit();
                for (int result = 0; result < 5; ++result)
                    list.Set(ResultFields[result], plan.Results[index][result]);
                list.Post();
                // The bar is repainted by the hundredth, not by the row: a repaint per row would cost more than
                // the rows.
                if (const int step = (index + 1) * 100 / list.Count(); step != shownStep) {
                    shownStep = step;
                    SetDetail(index + 1, list.Count());
                }
            }
        });
    } catch (...) {
        if (list.IsEditing())
            list.Cancel();
        list.Refresh();
        throw;
    }
    if (plan.Kept.isEmpty())
        return {true, {}};
    constexpr int Listed = 15;
    QStringList lines = plan.Kept.mid(0, Listed);
    if (plan.Kept.size() > Listed)
        lines << QString("และอีก %1 รายการ").arg(plan.Kept.size() - Listed);
    return {true, "นำเข้าแล้ว แต่ช่องต่อไปนี้คงผลเดิมไว้\n" + lines.join('\n')};
}

} // namespace pelorin
