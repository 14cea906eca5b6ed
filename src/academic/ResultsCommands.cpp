#include "academic/ResultsCommands.h"

#include "academic/ResultsBook.h"
#include "academic/TranscriptFrame.h"
#include "core/DataModule.h"
#include "core/frames/RoomBar.h"
#include "core/frames/SharedDialogs.h"
#include "platform/base/Files.h"
#include "platform/widgets/Guard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace pelorin {
namespace {

const QString ExportRunning = "กำลังส่งออกคะแนนผลการประเมิน";
const QString ExportAllRunning = "กำลังส่งออกผลการประเมินทุกรายวิชา";
const QString ExportFinished = "ส่งออกคะแนนการประเมินเสร็จสิ้น";
const QString ImportRunning = "กำลังนำเข้าคะแนนผลการประเมิน";
const QString ImportAllRunning = "กำลังนำเข้าผลการประเมินทุกรายวิชา";
const QString ImportFinished = "นำเข้าคะแนนการประเมินเสร็จสิ้น";
const QString NoKey = "แฟ้มคะแนนผลการประเมินดังกล่าวไม่สามารถนำเข้าแบบทั้งหมดได้ ให้ท่านนำเข้าแบบวิชาปัจจุบันแทน";
const QString NoGroup = "ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า";
const QString Filter = "Microsoft Excel Files 2003 (*.xls)";

// Every subject, room and study group with results in the term, as the all-subjects export makes its workbooks.
const QString TeachAllSql =
    "SELECT DISTINCT RegMSubject.CurriculumID, RegMSubject.SubjectID, RegMSubject.SubjectCode, "
    "RegMSubject.SubjectName, RegTClassRoom.ClassID, RegTClassRoom.RoomID, RegTTranscript.StudyGroupID, "
    "RegBClass.ClassSName, RegBRoom.RoomName, RegBStudyGroup.StudyGroupName "
    "FROM ((((RegTTranscript INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID AND "
    "RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear) "
    "INNER JOIN RegBClass ON RegBClass.ClassID = RegTClassRoom.ClassID) "
    "INNER JOIN RegBRoom ON RegBRoom.RoomID = RegTClassRoom.RoomID) "
    "INNER JOIN RegBStudyGroup ON RegBStudyGroup.StudyGroupID = RegTTranscript.StudyGroupID) "
    "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTranscript.SubjectID "
    "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID "
    "ORDER BY RegTClassRoom.ClassID, RegTClassRoom.RoomID, RegMSubject.SubjectID";

QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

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

QString FileName(const QString& code, const Value& curriculum, const QString& group, const QString& suffix)
{
    return SafeFileName(code + "." + curriculum.AsString() + "_" + group + suffix + ".xls");
}

} // namespace

ResultsCommands::ResultsCommands(TranscriptFrame& screen)
    : PanelAssess(new QWidget(&screen)),
      BtnExport1(Button("BtnExport1", "วิชาปัจจุบัน", "สร้างแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", PanelAssess)),
      BtnExportAll(Button("BtnExportAll", "ทุกรายวิชา", "สร้างแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", PanelAssess)),
      BtnImport1(Button("BtnImport1", "วิชาปัจจุบัน", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel วิชาปัจจุบัน", PanelAssess)),
      BtnImportAll(Button("BtnImportAll", "ทุกรายวิชา", "นำเข้าคะแนนจากแบบกรอกคะแนนด้วย Excel ทุกรายวิชา", PanelAssess)),
      PanelTransfer(new ProgressPanel(screen, "สถานะการดำเนินการ", "สถานะการโอนคะแนน")), Screen_(screen)
{
    PanelAssess->setObjectName("PanelAssess");
    auto* layout = new QGridLayout(PanelAssess);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("สร้างแบบกรอกคะแนน", PanelAssess), 0, 0);
    layout->addWidget(BtnExport1, 0, 1);
    layout->addWidget(BtnExportAll, 0, 2);
    layout->addWidget(new QLabel("นำเข้าคะแนน", PanelAssess), 1, 0);
    layout->addWidget(BtnImport1, 1, 1);
    layout->addWidget(BtnImportAll, 1, 2);
    OnSignal(BtnExport1, &QPushButton::clicked, &screen, [this] { BtnExport1Click(); });
    OnSignal(BtnExportAll, &QPushButton::clicked, &screen, [this] { BtnExportAllClick(); });
    OnSignal(BtnImport1, &QPushButton::clicked, &screen, [this] { BtnImport1Click(); });
    OnSignal(BtnImportAll, &QPushButton::clicked, &screen, [this] { BtnImportAllClick(); });
}

void ResultsCommands::MakeReadOnly()
{
    for (QPushButton* button : {BtnExport1, BtnExportAll, BtnImport1, BtnImportAll})
        button->setEnabled(false);
}

void ResultsCommands::SetDetail(int position, int maximum)
{
    QProgressBar* bar = PanelTransfer->ProgressDetail;
    bar->setRange(0, maximum);
    bar->setValue(position);
    bar->repaint();
}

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
    return FileName(s.EditCode->text(), s.Curriculum->CurriculumID(), group, TeacherSuffix);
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
    TranscriptFrame& s = Screen_;
    const QString shown = QFileInfo(file).fileName();
    // A file that is no workbook, or is cut short, fails here, before the screen or the list is touched.
    const ResultsSheet sheet = ReadResultsSheet(xls::Workbook::Load(file));
    if (AllSubjects) {
        if (sheet.Key.isEmpty()) {
            PresentError(&s, Error(shown + "\n" + NoKey));
            return false;
        }
        const GroupKey key = GroupKey::Parse(sheet.Key);
        SelectGroup(key.Year, key.TermID, key.SubjectID, key.StudyGroupID, key.ClassID, key.RoomID);
        if (!s.QueryTranscript.IsOpen() || s.QueryTranscript.IsEmpty()) {
            PresentError(&s, Error(shown + "\n" + NoGroup));
            return false;
        }
    }
    DataSet& list = s.QueryTranscript;
    if (!list.IsOpen()) {
        PresentError(&s, Error("ยังไม่ได้เลือกวิชาที่จะนำเข้าผลการประเมิน"));
        return false;
    }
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
    if (!plan.Refusal.isEmpty()) {
        PresentError(&s, Error(shown + "\n" + plan.Refusal));
        return false;
    }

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
    if (!plan.Kept.isEmpty()) {
        constexpr int Listed = 15;
        QStringList lines = plan.Kept.mid(0, Listed);
        if (plan.Kept.size() > Listed)
            lines << QString("และอีก %1 รายการ").arg(plan.Kept.size() - Listed);
        PresentError(&s, Error(shown + "\nนำเข้าแล้ว แต่ช่องต่อไปนี้คงผลเดิมไว้\n" + lines.join('\n')));
    }
    return true;
}

void ResultsCommands::ExportCurrent(const QString& path)
{
    AllSubjects = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus(ExportRunning);
    PanelTransfer->SetOverall(0, 1);
    try {
        WriteResultsWorkbook(path);
    } catch (...) {
        PanelTransfer->SetStatus("การส่งออกไม่สำเร็จ");
        throw;
    }
    PanelTransfer->SetStatus(ExportFinished);
    PanelTransfer->SetOverall(1);
}

BatchOutcome ResultsCommands::ExportAll(const QString& folder)
{
    TranscriptFrame& s = Screen_;
    AllSubjects = true;
    s.EditCode->clear();
    const Records groups = Dm().Db().Select(TeachAllSql, {{"AcademicYear", s.Year()}, {"TermID", s.TermID()}});
    Batch batch;
    batch.Count = int(groups.size());
    batch.Running = ExportAllRunning;
    batch.Finished = ExportFinished;
    batch.Stopped = "การส่งออกหยุดที่";
    batch.Name = [&groups](int index) {
        const Record& row = groups[index];
        return row["SubjectCode"].AsString() + " " +
               (row["StudyGroupID"].AsInt() != 0 ? row["StudyGroupName"].AsString()
                                                 : row["ClassSName"].AsString() + "." + row["RoomName"].AsString());
    };
    batch.Step = [&](int index) {
        const Record& row = groups[index];
        const int group = row["StudyGroupID"].AsInt();
        SelectGroup(s.Year(), s.TermID().AsInt(), row["SubjectID"].AsInt(), group, row["ClassID"].AsInt(),
                    row["RoomID"].AsInt());
        TeacherNames();
        if (s.QueryTranscript.IsOpen() && !s.QueryTranscript.IsEmpty()) {
            const QString where = group != 0 ? row["StudyGroupName"].AsString()
                                             : row["ClassSName"].AsString() + "." + row["RoomName"].AsString();
            const QString name = FileName(row["SubjectCode"].AsString(), row["CurriculumID"], where, TeacherSuffix);
            WriteResultsWorkbook(QDir(folder).filePath(name), &row);
        }
        return true;
    };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    CloseLists();
    return outcome;
}

void ResultsCommands::ImportCurrent(const QString& file)
{
    AllSubjects = false;
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus(ImportRunning);
    PanelTransfer->SetOverall(0, 1);
    try {
        if (!ReadResultsWorkbook(file)) {
            PanelTransfer->SetStatus("ไม่ได้นำเข้าแฟ้ม " + QFileInfo(file).fileName());
            return;
        }
    } catch (...) {
        PanelTransfer->SetStatus("การนำเข้าไม่สำเร็จ ไม่มีการบันทึกผลจากแฟ้ม " + QFileInfo(file).fileName());
        throw;
    }
    PanelTransfer->SetStatus(ImportFinished);
    PanelTransfer->SetOverall(1);
}

BatchOutcome ResultsCommands::ImportAll(const QStringList& files)
{
    AllSubjects = true;
    Screen_.EditCode->clear();
    Batch batch;
    batch.Count = int(files.size());
    batch.Running = ImportAllRunning;
    batch.Finished = ImportFinished;
    batch.Stopped = "การนำเข้าหยุดที่แฟ้ม";
    batch.Name = [&files](int index) { return QFileInfo(files[index]).fileName(); };
    batch.Step = [&](int index) { return ReadResultsWorkbook(files[index]); };
    const BatchOutcome outcome = RunBatch(*PanelTransfer, batch);
    CloseLists();
    return outcome;
}

void ResultsCommands::BtnExport1Click()
{
    // A row being typed is settled first: the commands reopen or rewrite the list under it.
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = false;
    TeacherNames();
    QFileDialog dialog(&Screen_, "สร้างแบบนำเข้า Microsoft Excel", {}, Filter);
    dialog.setObjectName("SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xls");
    dialog.selectFile(ProposedName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportCurrent(dialog.selectedFiles().front());
}

void ResultsCommands::BtnExportAllClick()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = true;
    const QString folder = FormDialogFolder(&Screen_).Execute();
    if (!folder.isEmpty())
        ExportAll(folder);
}

void ResultsCommands::BtnImport1Click()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = false;
    QFileDialog dialog(&Screen_, "เลือกแฟ้มข้อมูล Microsoft Excel", {}, Filter);
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ImportCurrent(dialog.selectedFiles().front());
}

void ResultsCommands::BtnImportAllClick()
{
    if (!SettlePending(&Screen_, Screen_.QueryTranscript))
        return;
    AllSubjects = true;
    QFileDialog dialog(&Screen_, "เลือกแฟ้มข้อมูล Microsoft Excel", {}, Filter);
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ImportAll(dialog.selectedFiles());
}

} // namespace pelorin
