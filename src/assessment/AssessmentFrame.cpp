#include "assessment/AssessmentFrame.h"

#include "core/DataModule.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace pelorin {
namespace {

struct ListQuery {
    DataSet TFrameDataAssessment::*Query;
    const char* Name;
    const char* Sql;
};

const ListQuery Lists[] = {
    {&TFrameDataAssessment::QueryBTerm, "QueryBTerm",
     "SELECT TermID, TermName FROM RegBTerm WHERE ActiveStatus = 1 ORDER BY TermID"},
    {&TFrameDataAssessment::QueryBCurriculum, "QueryBCurriculum",
     "SELECT CurriculumID, CurriculumName FROM RegBCurriculum WHERE ActiveStatus = 1 ORDER BY CurriculumID"},
    {&TFrameDataAssessment::QueryBClass, "QueryBClass",
     "SELECT ClassID, ClassSName, CurriculumID FROM RegBClass WHERE ActiveStatus = 1 ORDER BY ClassID"},
    {&TFrameDataAssessment::QueryBRoom, "QueryBRoom",
     "SELECT RoomID, RoomName FROM RegBRoom WHERE ActiveStatus = 1 ORDER BY RoomID"},
    {&TFrameDataAssessment::QueryBStudyGroup, "QueryBStudyGroup",
     "SELECT StudyGroupID, StudyGroupName FROM RegBStudyGroup WHERE ActiveStatus = 1 ORDER BY StudyGroupID"},
    {&TFrameDataAssessment::QueryBScoreGrade, "QueryBScoreGrade",
     "SELECT * FROM RegBScoreGrade WHERE ActiveStatus = 1 ORDER BY ScoreGradeID"},
    {&TFrameDataAssessment::QueryBGrade, "QueryBGrade",
     "SELECT GradeID, GradeName FROM RegBGrade WHERE ActiveStatus = 1 ORDER BY GradeID"},
    {&TFrameDataAssessment::QueryBAssess, "QueryBAssess",
     "SELECT AssessID, AssessScore FROM RegBAssess WHERE ActiveStatus = 1 ORDER BY AssessID"},
    {&TFrameDataAssessment::QueryBTeacher, "QueryBTeacher",
     "SELECT FirstName || ' ' || LastName AS TeacherName, PersonID, PersonCode FROM ComMPerson "
     "WHERE PersonTypeID = 1 ORDER BY FirstName COLLATE Thai, LastName COLLATE Thai"},
};

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("color: white;");
    return label;
}

} // namespace

TFrameDataAssessment::TFrameDataAssessment(Shell& shell, QWidget* parent)
    : Frame(shell, parent), QueryBTerm(Dm().Db(), "QueryBTerm"), QueryBCurriculum(Dm().Db(), "QueryBCurriculum"),
      QueryBClass(Dm().Db(), "QueryBClass"), QueryBRoom(Dm().Db(), "QueryBRoom"),
      QueryBStudyGroup(Dm().Db(), "QueryBStudyGroup"), QueryBScoreGrade(Dm().Db(), "QueryBScoreGrade"),
      QueryBGrade(Dm().Db(), "QueryBGrade"), QueryBAssess(Dm().Db(), "QueryBAssess"),
      QueryBTeacher(Dm().Db(), "QueryBTeacher"), QueryTeach(Dm().Db(), "QueryTeach"),
      QueryTranscript(Dm().Db(), "QueryTranscript"), Terms(QueryBTerm, "TermID", "TermName"),
      Curricula(QueryBCurriculum, "CurriculumID", "CurriculumName"), Classes(QueryBClass, "ClassID", "ClassSName"),
      Rooms(QueryBRoom, "RoomID", "RoomName"), StudyGroups(QueryBStudyGroup, "StudyGroupID", "StudyGroupName"),
      ScoreGrades(QueryBScoreGrade, "ScoreGradeID", "ScoreGradeName"),
      Teachers(QueryBTeacher, "PersonID", "TeacherName"),
      Grades(std::make_shared<LookupList>(QueryBGrade, "GradeID", "GradeName")),
      Assessments(std::make_shared<LookupList>(QueryBAssess, "AssessID", "AssessScore"))
{
    setObjectName("FrameDataAssessment");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataAssessment { background: #44484F; }");
    FindOnF5 = true;
    for (const ListQuery& list : Lists) {
        (this->*list.Query).SetSql(list.Sql);
        (this->*list.Query).SetReadOnly(true);
    }

    QueryTeach.SetUpdateTable("RegTTeach");
    QueryTeach.BeforePost += [this](DataSet& data) { TeachBeforePost(data); };
    QueryTeach.AfterPost += [this](DataSet&) { Arrange(); };
    QueryTeach.FieldChanged += [this](DataSet&, const QString& field) {
        if (field.startsWith("SC") || field == "Before" || field == "Middle" || field == "After" || field == "Final" ||
            field == "RepairStatus")
            LabelObjectives(), ShowFullScoreSums();
    };
    QueryTranscript.SetUpdateTable("RegTTranscript");
    QueryTranscript.SetKeyFields({"PersonID", "SubjectID", "AcademicYear", "TermID"});
    QueryTranscript.BeforePost += [this](DataSet& data) { TranscriptBeforePost(data); };
    // Each row is graded when it is read, from the set-up held in memory: typing a score asks nothing of the
    // database until the row is posted.
    const auto sums = [this](auto pick) {
        return [this, pick](const Record& row) { return Value(pick(GradeStudent(row, Setup_))); };
    };
    QueryTranscript.AddCalculated("SumSB", sums([](const StudentResult& r) { return r.Sums.Sections.Before; }));
    QueryTranscript.AddCalculated("SumSM", sums([](const StudentResult& r) { return r.Sums.Sections.Middle; }));
    QueryTranscript.AddCalculated("SumSA", sums([](const StudentResult& r) { return r.Sums.Sections.After; }));
    QueryTranscript.AddCalculated("SumSF", sums([](const StudentResult& r) { return r.Sums.Sections.Final; }));
    QueryTranscript.AddCalculated("SumSR", sums([](const StudentResult& r) { return Value(r.Sums.Remedial); }));
    QueryTranscript.AddCalculated("SumST", sums([](const StudentResult& r) { return r.Sums.Total; }));
    QueryTranscript.AddCalculated("CGradeID", sums([](const StudentResult& r) { return r.Grade; }));
    QueryTranscript.AddCalculated("LGradeID", sums([](const StudentResult& r) { return r.Reading; }));
    QueryTranscript.AddCalculated("QGradeID", sums([](const StudentResult& r) { return r.Quality; }));
    for (DataSet* data : {&QueryTeach, &QueryTranscript})
        data->AfterPost += [this](DataSet&) { LockNavigator(); };

    LabelError = new QLabel("Error", this);
    LabelError->setObjectName("LabelError");
    LabelError->setStyleSheet("background: rgb(255, 255, 179); color: red; font-weight: bold; padding: 2px;");
    LabelError->hide();

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addWidget(MakeFullScorePage());
    PageControl1->addWidget(MakeResultsPage());
    PageControl1->addWidget(MakeSummaryPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(MakeChoiceBar());
    layout->addWidget(PageControl1, 1);
    MakeTransferPanel();
}

QWidget* TFrameDataAssessment::MakeChoiceBar()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    rows->addLayout(top);
    rows->addLayout(bottom);

    EditYear = new QSpinBox(bar);
    EditYear->setObjectName("EditYear");
    EditYear->setRange(2400, 2700);
    EditTerm = new LookupBox(Terms, nullptr, {}, bar);
    EditTerm->setObjectName("EditTerm");
    EditCurriculum = new LookupBox(Curricula, nullptr, {}, bar);
    EditCurriculum->setObjectName("EditCurriculum");
    // Wide enough for "ภาคเรียนที่ 1" and "มัธยมศึกษาตอนปลาย".
    EditTerm->setMinimumWidth(105);
    EditCurriculum->setMinimumWidth(125);
    EditSubject = new QLineEdit(bar);
    EditSubject->setObjectName("EditSubject");
    EditSubject->setMinimumWidth(90);
    BtnFind = new QPushButton("ค้นหา", bar);
    BtnFind->setObjectName("BtnFind");
    LabelSubjectName = Caption("ชื่อวิชา", bar);
    LabelSubjectName->setObjectName("LabelSubjectName");
    for (auto [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"ปีการศึกษา", EditYear}, {"ภาคเรียน", EditTerm}, {"หลักสูตร", EditCurriculum}, {"รหัสวิชา", EditSubject}}) {
        top->addWidget(Caption(caption, bar));
        top->addWidget(widget, widget == EditSubject ? 0 : 1);
    }
    top->addWidget(BtnFind);

    BtnRoom = new QRadioButton("ห้อง", bar);
    BtnRoom->setObjectName("BtnRoom");
    BtnGroup = new QRadioButton("กลุ่มเรียน", bar);
    BtnGroup->setObjectName("BtnGroup");
    BtnRoom->setChecked(true);
    for (QRadioButton* button : {BtnRoom, BtnGroup})
        button->setStyleSheet("color: white;");
    PageControl = new QStackedWidget(bar);
    PageControl->setObjectName("PageControl");
    auto* roomPage = new QWidget(PageControl);
    auto* roomRow = new QHBoxLayout(roomPage);
    roomRow->setContentsMargins(0, 0, 0, 0);
    EditClass = new LookupBox(Classes, nullptr, {}, roomPage);
    EditClass->setObjectName("EditClass");
    EditRoom = new LookupBox(Rooms, nullptr, {}, roomPage);
    EditRoom->setObjectName("EditRoom");
    roomRow->addWidget(Caption("ชั้น", roomPage));
    roomRow->addWidget(EditClass);
    roomRow->addWidget(Caption("ห้อง", roomPage));
    roomRow->addWidget(EditRoom);
    auto* groupPage = new QWidget(PageControl);
    auto* groupRow = new QHBoxLayout(groupPage);
    groupRow->setContentsMargins(0, 0, 0, 0);
    EditStudyGroup = new LookupBox(StudyGroups, nullptr, {}, groupPage);
    EditStudyGroup->setObjectName("EditStudyGroup");
    groupRow->addWidget(Caption("กลุ่มเรียน", groupPage));
    groupRow->addWidget(EditStudyGroup);
    PageControl->addWidget(roomPage);
    PageControl->addWidget(groupPage);
    PageControl->setMaximumHeight(EditClass->sizeHint().height() + 4);

    bottom->addWidget(Caption("เรียนเป็น", bar));
    bottom->addWidget(BtnRoom);
    bottom->addWidget(BtnGroup);
    bottom->addWidget(PageControl, 2);
    // The subject's name and the error share the room left of the page buttons.
    auto* named = new QVBoxLayout;
    named->setSpacing(0);
    named->addWidget(LabelSubjectName);
    named->addWidget(LabelError);
    bottom->addLayout(named, 2);
    auto* tabs = new QButtonGroup(bar);
    const char* captions[] = {"คะแนนเต็ม", "ผลการประเมิน", "สรุปผลประเมิน"};
    for (int page = 0; page < 3; ++page) {
        BtnTab[page] = new QPushButton(captions[page], bar);
        BtnTab[page]->setObjectName(QString("BtnTab%1").arg(page + 1));
        BtnTab[page]->setCheckable(true);
        tabs->addButton(BtnTab[page], page);
        bottom->addWidget(BtnTab[page]);
        OnSignal(BtnTab[page], &QPushButton::clicked, this, [this, page] { ShowPage(page); });
    }
    BtnTab[0]->setChecked(true);

    // Each change of the choice settles what is being typed before anything is closed (the save question).
    for (LookupBox* box : {EditTerm, EditClass, EditRoom, EditStudyGroup})
        box->Chosen.Add(this, [this](const Value&) { Guard(this, [this] { ChoiceChanged(); }); });
    EditCurriculum->Chosen.Add(this, [this](const Value&) {
        Guard(this, [this] {
            if (Reverting_ || !Settle())
                return;
            EditSubject->clear();
            LabelSubjectName->clear();
            CurrentSubjectID = -1;
            CloseScores();
        });
    });
    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        Guard(this, [this] {
            if (Reverting_ || !Settle())
                return;
            if (!EditSubject->text().isEmpty())
                FindSubjectByCode();
            else
                LoadScores();
        });
    });
    connect(EditSubject, &QLineEdit::returnPressed, this, [this] {
        Guard(this, [this] {
            if (EditSubject->text().isEmpty()) {
                if (!Settle())
                    return;
                LabelSubjectName->clear();
                CurrentSubjectID = -1;
                CloseScores();
                return;
            }
            FindSubjectByCode();
        });
    });
    // A code being typed no longer names the loaded subject; the scores close, after the save question.
    connect(EditSubject, &QLineEdit::textEdited, this, [this] {
        Guard(this, [this] {
            if (CurrentSubjectID == -1 || !Settle())
                return;
            LabelSubjectName->clear();
            CurrentSubjectID = -1;
            CloseScores();
        });
    });
    OnSignal(BtnFind, &QPushButton::clicked, this, [this] { FindData(); });
    for (QRadioButton* button : {BtnRoom, BtnGroup})
        OnSignal(button, &QRadioButton::clicked, this, [this] {
            PageControl->setCurrentIndex(BtnGroup->isChecked() ? 1 : 0);
            ChoiceChanged();
        });
    return bar;
}

void TFrameDataAssessment::ShowFrame(int permit)
{
    Permit_ = permit;
    Frame::ShowFrame(permit);
    EnableFormButtons();
}

void TFrameDataAssessment::MakeReadOnly()
{
    SetEditable(false);
    DBETeacherID->SetReadOnly(true);
}

void TFrameDataAssessment::SetEditable(bool editable)
{
    Editable_ = editable;
    QueryTeach.SetReadOnly(!editable);
    QueryTranscript.SetReadOnly(!editable);
    GridSubject->SetReadOnly(!editable);
    BtnCopy->setEnabled(editable);
    BtnPaste->setEnabled(editable && Copied_.has_value());
    BtnTransfer->setEnabled(editable && (Permit_ != 3 || TransferAllowed_));
}

void TFrameDataAssessment::OpenData()
{
    for (const ListQuery& list : Lists)
        (this->*list.Query).Open();
    // Every scale, so that a set-up naming a retired one is still graded by it; the box offers the active ones.
    Scales_ = ReadScoreGradeScales(Dm().Db().Select("SELECT * FROM RegBScoreGrade ORDER BY ScoreGradeID"));
    const Records config = Dm().Db().Select("SELECT * FROM SysMConfig");
    const Record settings = config.empty() ? Record() : config.front();
    TransferAllowed_ = !settings.IsBlank() && settings["GradeUploadStatus"].AsInt() == 1;
    // The school's rule for the characteristics, read when the screen opens: exactly "Mode" or the criterion.
    QualityByMode = Dm().GetParam(3, 2) == "Mode";
    for (const char* field : {"Before", "Middle", "After", "Final", "RepairStatus"})
        if (!settings.IsBlank())
            QueryTeach.SetDefault(field, settings[field]);
    if (Permit_ == 3) {
        // A teacher neither names another teacher nor exports or imports every group.
        DBETeacherID->SetReadOnly(true);
        BtnTransfer->setEnabled(TransferAllowed_);
    } else if (Permit_ != 1) {
        SetEditable(true);
    }
    Reverting_ = true;
    for (LookupBox* box : {EditTerm, EditCurriculum, EditClass, EditRoom, EditStudyGroup})
        if (box->List().Count() > 0)
            box->SetKey(box->List().KeyAt(0));
    EditYear->setValue(Dm().State.AcademicYear);
    Reverting_ = false;
    Loaded_ = Choice();
    LockNavigator();
    EditYear->setFocus();
}

ScoreChoice TFrameDataAssessment::Choice() const
{
    return {EditYear->value(),     EditTerm->Key(),  EditCurriculum->Key(), CurrentSubjectID,
            BtnGroup->isChecked(), EditClass->Key(), EditRoom->Key(),       EditStudyGroup->Key()};
}

void TFrameDataAssessment::LockNavigator()
{
    // Set-ups and students' rows come from the teaching and registration screens, never from this navigator.
    Host().EnableNavigatorButton(NavigatorButton::Insert, false);
    Host().EnableNavigatorButton(NavigatorButton::Delete, false);
}

bool TFrameDataAssessment::Settle()
{
    if (!QueryTeach.IsEditing() && !QueryTranscript.IsEditing())
        return true;
    if (FormDialogSaveData(this).Execute()) {
        bool saved = true;
        for (DataSet* data : {&QueryTranscript, &QueryTeach})
            if (data->IsEditing())
                saved = Guard(this, [data] { data->Post(); }) && saved;
        if (saved)
            return true;
        // What was typed stays on the screen to be mended, with the choice that it belongs to.
        Reverting_ = true;
        EditYear->setValue(Loaded_.Year);
        EditTerm->SetKey(Loaded_.TermID);
        EditCurriculum->SetKey(Loaded_.CurriculumID);
        EditClass->SetKey(Loaded_.ClassID);
        EditRoom->SetKey(Loaded_.RoomID);
        EditStudyGroup->SetKey(Loaded_.StudyGroupID);
        (Loaded_.ByGroup ? BtnGroup : BtnRoom)->setChecked(true);
        PageControl->setCurrentIndex(Loaded_.ByGroup ? 1 : 0);
        Reverting_ = false;
        return false;
    }
    for (DataSet* data : {&QueryTranscript, &QueryTeach})
        if (data->IsEditing())
            data->Cancel();
    return true;
}

void TFrameDataAssessment::ChoiceChanged()
{
    if (!Reverting_ && Settle())
        LoadScores();
}

void TFrameDataAssessment::AskSave()
{
    if (!Settle())
        throw Abort();
}

void TFrameDataAssessment::CloseScores()
{
    QueryTranscript.Close();
    QueryTeach.Close();
    Setup_ = ReadScoreSetup({}, CurrentSubjectTypeID, Scales_, false);
}

void TFrameDataAssessment::ShowError(const QString& text)
{
    LabelError->setText(text);
    LabelError->setVisible(!text.isEmpty());
}

std::optional<int> TFrameDataAssessment::Teacher() const
{
    return Permit_ == 3 ? std::optional(Dm().State.PersonID) : std::nullopt;
}

Records TFrameDataAssessment::FindSubject(const NamedValue& by) const
{
    // A teacher at his own level finds only the subjects that he teaches, whether typed or searched for.
    QString sql = "SELECT SubjectID, SubjectCode, SubjectName, SubjectTypeID FROM RegMSubject "
                  "WHERE AcademicYear = :AcademicYear AND CurriculumID = :CurriculumID AND " +
                  by.Name + " = :" + by.Name;
    NamedValues parameters{{"AcademicYear", EditYear->value()}, {"CurriculumID", EditCurriculum->Key()}, by};
    if (const std::optional<int> teacher = Teacher()) {
        sql += QString(" AND ") + TaughtBy;
        for (const char* name : {"Teacher1", "Teacher2", "Teacher3"})
            parameters.push_back({name, *teacher});
    }
    return Dm().Db().Select(sql + " ORDER BY SubjectID", parameters);
}

void TFrameDataAssessment::FindSubjectByCode()
{
    if (!Settle())
        return;
    CloseScores();
    const Records found = FindSubject({"SubjectCode", EditSubject->text()});
    if (found.empty()) {
        LabelSubjectName->clear();
        CurrentSubjectID = CurrentSubjectTypeID = -1;
        FormDialogDataNotFound notice(this);
        if (auto* label = notice.findChild<QLabel*>("Label1"))
            label->setText("ไม่พบวิชาดังกล่าวในฐานข้อมูล");
        notice.exec();
        return;
    }
    CurrentSubjectID = found.front()["SubjectID"].AsInt();
    LabelSubjectName->setText(found.front()["SubjectName"].AsString());
    LoadScores();
}

void TFrameDataAssessment::FindData()
{
    // What is being typed is settled before the scores close for the search.
    if (!Settle())
        return;
    CloseScores();
    const int chosen = SubjectSearch(this).Execute(EditYear->value(), EditCurriculum->Key().AsInt(), Teacher());
    CurrentSubjectID = chosen;
    if (chosen == -1)
        return;
    const Records found = FindSubject({"SubjectID", chosen});
    if (found.empty()) {
        LabelSubjectName->clear();
        EditSubject->clear();
        CurrentSubjectID = CurrentSubjectTypeID = -1;
        FormDialogDataNotFound::Show(this);
        return;
    }
    CurrentSubjectID = chosen;
    EditSubject->setText(found.front()["SubjectCode"].AsString());
    LabelSubjectName->setText(found.front()["SubjectName"].AsString());
    LoadScores();
}

void TFrameDataAssessment::LoadScores()
{
    ShowError({});
    const ScoreChoice choice = Choice();
    if (Permit_ == 3) {
        const bool current = choice.Year == Dm().State.AcademicYear &&
                             (choice.TermID.AsInt() == Dm().State.TermID || choice.TermID.AsInt() == 0);
        SetEditable(current);
    }
    CloseScores();
    Loaded_ = choice;
    if (CurrentSubjectID == -1)
        return Arrange();
    // The subject's type is read on every load: an activity is graded pass or not pass, a subject by its scale.
    CurrentSubjectTypeID = Dm().Lookup("SELECT SubjectTypeID FROM RegMSubject WHERE SubjectID = :SubjectID",
                                       "SubjectTypeID", {{"SubjectID", CurrentSubjectID}})
                               .toInt();
    const QString where =
        "AcademicYear = :AcademicYear AND TermID = :TermID AND SubjectID = :SubjectID AND " +
        QString(choice.ByGroup ? "StudyGroupID = :StudyGroupID" : "ClassID = :ClassID AND RoomID = :RoomID");
    QueryTeach.SetSql("SELECT * FROM RegTTeach WHERE " + where);
    const NamedValues parameters{{"AcademicYear", choice.Year},   {"TermID", choice.TermID},
                                 {"SubjectID", CurrentSubjectID}, {"StudyGroupID", choice.StudyGroupID},
                                 {"ClassID", choice.ClassID},     {"RoomID", choice.RoomID}};
    for (const auto& [name, value] : parameters)
        QueryTeach.SetParameter(name, value);
    QueryTeach.Open();
    if (QueryTeach.IsEmpty()) {
        ShowError(NoTeacher);
        ShowPage(0);
        DBETeacherID->setFocus();
        // A teacher sees only the groups that a teaching record gives him, and cannot make one to claim a group.
        if (Permit_ == 3) {
            SetEditable(false);
            QueryTeach.Close();
            return Arrange();
        }
    } else if (Permit_ == 3) {
        const int me = Dm().State.PersonID;
        if (me != QueryTeach["PersonID"].AsInt() && me != QueryTeach["Person2ID"].AsInt() &&
            me != QueryTeach["Person3ID"].AsInt()) {
            QueryTeach.Close();
            Arrange();
            return ShowError(NotYourGroup);
        }
    }
    Arrange();

    QueryTranscript.SetSql(
        "SELECT RegTTranscript.*, ComMPerson.PersonCode, ComMPerson.FirstName, ComMPerson.LastName "
        "FROM (RegTTranscript INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTTranscript.PersonID) "
        "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID "
        "AND RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear "
        "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID "
        "AND RegTTranscript.SubjectID = :SubjectID AND " +
        QString(choice.ByGroup ? "RegTTranscript.StudyGroupID = :StudyGroupID"
                               : "RegTClassRoom.ClassID = :ClassID AND RegTClassRoom.RoomID = :RoomID") +
        " " + RoomOrder());
    for (const auto& [name, value] : parameters)
        QueryTranscript.SetParameter(name, value);
    QueryTranscript.Open();
    if (QueryTranscript.IsEmpty()) {
        QueryTranscript.Close();
        QueryTeach.Close();
        Arrange();
        ShowError(NoStudents);
    }
}

} // namespace pelorin
