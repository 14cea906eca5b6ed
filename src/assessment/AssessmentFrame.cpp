/*
 * Turns what the user does in the bar, on the pages and in the navigator into calls on the
 * ScoreGroup, and shows what comes back. The pages and this frame work on the same two data sets,
 * QueryTeach for the set-up and QueryTranscript for the students' rows, which the group owns. A
 * new choice or a subject search first passes Settle, which saves, drops or keeps pending edits,
 * and then reaches Load, which fills the group and shows any refusal. ShowPage posts pending edits
 * before it moves on to a page that depends on them.
 */
#include "assessment/AssessmentFrame.h"

#include "assessment/ScoreSet.h"
#include "core/DataModule.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace pelorin {
namespace {

/// A list of the pages, read only; the bar keeps its own.
void List(DataSet& data, const char* sql)
{
    // Only the text is set here; the rows are fetched when OpenData opens the list.
    data.SetSql(sql);
    data.SetReadOnly(true);
}

} // namespace

// Members are built in the order of the header, not of this list: the two references need Group,
// the lookups need their queries, and SummaryLabels needs Summary. Moving a declaration in the
// header can break this.
AssessmentFrame::AssessmentFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), QueryTeach(Group.QueryTeach), QueryTranscript(Group.QueryTranscript),
      QueryBScoreGrade(Dm().Db(), "QueryBScoreGrade"), QueryBGrade(Dm().Db(), "QueryBGrade"),
      QueryBAssess(Dm().Db(), "QueryBAssess"), QueryBTeacher(Dm().Db(), "QueryBTeacher"),
      ScoreGrades(QueryBScoreGrade, "ScoreGradeID", "ScoreGradeName"),
      Teachers(QueryBTeacher, "PersonID", "TeacherName"),
      Grades(std::make_shared<LookupList>(QueryBGrade, "GradeID", "GradeName")),
      Assessments(std::make_shared<LookupList>(QueryBAssess, "AssessID", "AssessScore")), Bar(new ScoreChoiceBar(this)),
      Summary(new SummaryPage(this)), SummaryLabels(Summary->SummaryLabels)
{
    setObjectName("FrameDataAssessment");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataAssessment { background: #44484F; }");
    FindOnF5 = true;
    List(QueryBScoreGrade, "SELECT * FROM RegBScoreGrade WHERE ActiveStatus = 1 ORDER BY ScoreGradeID");
    List(QueryBGrade, "SELECT GradeID, GradeName FROM RegBGrade WHERE ActiveStatus = 1 ORDER BY GradeID");
    List(QueryBAssess, "SELECT AssessID, AssessScore FROM RegBAssess WHERE ActiveStatus = 1 ORDER BY AssessID");
    List(QueryBTeacher, "SELECT FirstName || ' ' || LastName AS TeacherName, PersonID, PersonCode FROM ComMPerson "
                        "WHERE PersonTypeID = 1 ORDER BY FirstName COLLATE Thai, LastName COLLATE Thai");
    // These pointers are second names for the bar's own controls, so they can be taken only once
    // Bar exists.
    EditYear = Bar->EditYear, EditTerm = Bar->EditTerm, EditCurriculum = Bar->EditCurriculum;
    EditSubject = Bar->EditSubject, EditClass = Bar->EditClass, EditRoom = Bar->EditRoom;
    EditStudyGroup = Bar->EditStudyGroup, BtnRoom = Bar->BtnRoom, BtnGroup = Bar->BtnGroup;
    LabelSubjectName = Bar->LabelSubjectName, LabelError = Bar->LabelError;
    // Has to run before the layout below, which adds the PageControl1 that it creates.
    MakePages();

    Group.Arranged += [this] { Arranged(); };
    Group.QueryTeach.FieldChanged += [this](DataSet&, const QString& field) {
        // These fields decide how many score slots the set-up takes, so the numbering and the "too
        // many" message follow each change without waiting for a post.
        if (field.startsWith("SC") || field == "Before" || field == "Middle" || field == "After" || field == "Final" ||
            field == "RepairStatus")
            ShowObjectives();
    };
    for (DataSet* data : {&QueryTeach, &QueryTranscript})
        data->AfterPost += [this](DataSet&) { LockNavigator(); };

    // What the bar reports once the question to save has been answered.
    Bar->Settle = [this] { return Settle(); };
    Bar->Settled.Add(this, [this](const ScoreChoice& choice) { Load(choice); });
    Bar->SubjectForgotten.Add(this, [this] { CloseScores(); });
    // The text passed along is ignored, because FindSubjectByCode reads EditSubject itself.
    Bar->CodeEntered.Add(this, [this](const QString&) { FindSubjectByCode(); });
    Bar->FindAsked.Add(this, [this] { FindData(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Bar);
    layout->addWidget(PageControl1, 1);
    MakeTransferPanel();
}

void AssessmentFrame::MakePages()
{
    FullScores = new FullScorePage(Group, Teachers, ScoreGrades, MakeFormButtons(true), this);
    Results = new ResultsPage(Group, Grades, Assessments, MakeFormButtons(false), this);
    DBETeacherID = FullScores->DBETeacherID, DBERepairStatus = FullScores->DBERepairStatus;
    BtnPaste = FullScores->BtnPaste;
    GridSubject = Results->GridSubject, BtnTransfer = Results->BtnTransfer, BtnSetScore = Results->BtnSetScore;
    OnSignal(FullScores->BtnCopy, &QPushButton::clicked, this, [this] { Copy(); });
    OnSignal(BtnPaste, &QPushButton::clicked, this, [this] { Paste(); });
    OnSignal(BtnTransfer, &QPushButton::clicked, this, [this] { Transfer(); });
    OnSignal(BtnSetScore, &QPushButton::clicked, this, [this] { SetRatings(); });

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The order of adding is the page number used throughout: 0 full scores, 1 results, 2 summary.
    // The captions, BtnTab and ShowPage rely on the same order.
    PageControl1->addWidget(FullScores);
    PageControl1->addWidget(Results);
    PageControl1->addWidget(Summary);
    auto* tabs = new QButtonGroup(this);
    const char* captions[] = {"คะแนนเต็ม", "ผลการประเมิน", "สรุปผลประเมิน"};
    for (int page = 0; page < 3; ++page) {
        BtnTab[page] = new QPushButton(captions[page], Bar);
        // Object names count from 1 while pages count from 0, so page 0 has the button BtnTab1.
        BtnTab[page]->setObjectName(QString("BtnTab%1").arg(page + 1));
        BtnTab[page]->setCheckable(true);
        tabs->addButton(BtnTab[page], page);
        Bar->Bottom()->addWidget(BtnTab[page]);
        // The signal is clicked and not toggled, so the setChecked in ShowPage does not call
        // ShowPage again.
        OnSignal(BtnTab[page], &QPushButton::clicked, this, [this, page] { ShowPage(page); });
    }
    // Checking the button is enough here, since a stacked widget already shows the first page
    // added to it.
    BtnTab[0]->setChecked(true);
}

void AssessmentFrame::MakeTransferPanel()
{
    // The transfer's rows and the score forms' files and groups share it.
    PanelTransfer = new ProgressPanel(*this, "สถานะการดำเนินการ", "สถานะการโอนคะแนน");
    LabelStatus = PanelTransfer->LabelStatus;
    ProgressBar = PanelTransfer->ProgressBar;
    ProgressDetail = PanelTransfer->ProgressDetail;
}

void AssessmentFrame::ShowFrame(int permit)
{
    // The level is set before the base class takes over, because OpenData and ShowEditable ask
    // Group.Rights what the user may do.
    Group.Rights.Level = permit;
    Frame::ShowFrame(permit);
    EnableFormButtons();
}

void AssessmentFrame::MakeReadOnly()
{
    Group.SetEditable(false);
    ShowEditable();
}

void AssessmentFrame::OpenData()
{
    for (DataSet* list : {&QueryBScoreGrade, &QueryBGrade, &QueryBAssess, &QueryBTeacher})
        list->Open();
    Group.Open();
    DBETeacherID->SetReadOnly(!Group.Rights.MayNameTeacher());
    ShowEditable();
    Bar->Open(Dm().State.AcademicYear);
    // Choice reads the bar, so the bar must have been opened with its year first.
    Group.Hold(Choice());
    LockNavigator();
    EditYear->setFocus();
}

void AssessmentFrame::ShowEditable()
{
    const bool editable = Group.IsEditable();
    GridSubject->SetReadOnly(!editable);
    FullScores->BtnCopy->setEnabled(editable);
    // Paste needs both an editable group and a choice copied earlier; Copied_ outlives a change of
    // group, so the button comes back when the next editable group loads.
    BtnPaste->setEnabled(editable && Copied_.has_value());
    BtnTransfer->setEnabled(editable && Group.Rights.MayTransfer());
}

void AssessmentFrame::LockNavigator()
{
    // Set-ups and students' rows come from the teaching and registration screens, never from this navigator.
    Host().EnableNavigatorButton(NavigatorButton::Insert, false);
    Host().EnableNavigatorButton(NavigatorButton::Delete, false);
}

bool AssessmentFrame::Settle()
{
    if (!Group.IsEditing())
        return true;
    const FormDialogSaveData::Answer answer = FormDialogSaveData(this).Ask();
    if (answer == FormDialogSaveData::Answer::Back) {
        // Back to the scores typed, with the choice that they belong to.
        Bar->Show(Group.Loaded());
        return false;
    }
    if (answer == FormDialogSaveData::Answer::Save) {
        bool saved = true;
        // Both sets are tried even when the first fails, because the Guard call stands before "&&
        // saved". If the transcript is refused and the set-up is stored, the result is true &&
        // false, so the old choice returns and only the transcript is still being edited.
        for (DataSet* data : {&QueryTranscript, &QueryTeach})
            if (data->IsEditing())
                saved = Guard(this, [data] { data->Post(); }) && saved;
        if (saved)
            return true;
        // What was typed stays on the screen to be mended, with the choice that it belongs to.
        Bar->Show(Group.Loaded());
        return false;
    }
    // The remaining answer drops the edits, and the caller may go on to another group.
    for (DataSet* data : {&QueryTranscript, &QueryTeach})
        if (data->IsEditing())
            data->Cancel();
    return true;
}

void AssessmentFrame::AskSave()
{
    // Callers of AskSave get no result to test, so a refusal to leave is thrown as Abort to stop
    // them.
    if (!Settle())
        throw Abort();
}

void AssessmentFrame::CloseScores()
{
    Group.Close();
}

void AssessmentFrame::FindSubjectByCode()
{
    if (!Settle())
        return;
    CloseScores();
    const Records found =
        Group.FindSubject(EditYear->value(), EditCurriculum->Key(), {"SubjectCode", EditSubject->text()});
    if (found.empty()) {
        // A subject of -1 means that none is chosen; the scores are closed by now, so the bar must
        // not go on naming the old one.
        Bar->SetSubject(-1, {});
        FormDialogDataNotFound notice(this);
        if (auto* label = notice.findChild<QLabel*>("Label1"))
            label->setText("ไม่พบวิชาดังกล่าวในฐานข้อมูล");
        notice.exec();
        return;
    }
    // The first record is taken when the search finds several.
    Bar->SetSubject(found.front()["SubjectID"].AsInt(), found.front()["SubjectName"].AsString());
    LoadScores();
}

void AssessmentFrame::FindData()
{
    // What is being typed is settled before the scores close for the search.
    if (!Settle())
        return;
    // The search starts from the code typed beside it.
    const QString typed = EditSubject->text();
    CloseScores();
    const int chosen =
        SubjectSearch(this).Execute(EditYear->value(), EditCurriculum->Key().AsInt(), Group.Rights.Teacher(), typed);
    Bar->SetSubject(chosen, LabelSubjectName->text());
    // -1 means that the search ended without a subject. The scores were closed before it, so none
    // are loaded at this point.
    if (chosen == -1)
        return;
    // The dialog gives only an id, so the record is fetched for its code and name, within the same
    // year and curriculum.
    const Records found = Group.FindSubject(EditYear->value(), EditCurriculum->Key(), {"SubjectID", chosen});
    if (found.empty()) {
        Bar->SetSubject(-1, {});
        EditSubject->clear();
        FormDialogDataNotFound::Show(this);
        return;
    }
    EditSubject->setText(found.front()["SubjectCode"].AsString());
    Bar->SetSubject(chosen, found.front()["SubjectName"].AsString());
    LoadScores();
}

void AssessmentFrame::LoadScores()
{
    Load(Choice());
}

void AssessmentFrame::Load(const ScoreChoice& choice)
{
    // An earlier refusal is cleared first, or it would stand beside a group that loaded well.
    Bar->ShowError({});
    const ScoreLoad load = Group.Load(choice);
    // Whether the rows may be edited can differ from group to group, so the controls are set again
    // after each load.
    ShowEditable();
    // Without a set-up there is nothing to score against, so the user is taken to the first page,
    // at the teacher's box.
    if (load.SetUpMissing) {
        ShowPage(0);
        DBETeacherID->setFocus();
    }
    // Shown last, so that it replaces any message put up during the load. ReadScoreForm compares
    // this label with NotYourGroup to tell why a group did not open.
    if (!load.Problem.isEmpty())
        Bar->ShowError(load.Problem);
}

void AssessmentFrame::Arranged()
{
    ShowObjectives();
    Results->Bind();
}

void AssessmentFrame::ShowObjectives()
{
    // The message is taken away only when it is this method's own, so a reason shown by Load, such
    // as NotYourGroup, is not wiped out by a change in the set-up.
    if (FullScores->ShowObjectives())
        Bar->ShowError(TooManyObjectives);
    else if (LabelError->text() == TooManyObjectives)
        Bar->ShowError({});
}

void AssessmentFrame::ShowPage(int page)
{
    // The later pages build on the set-up, so it is posted before they show; the summary also
    // needs the row being typed, so that its counts include it.
    if (page > 0) {
        if (QueryTeach.IsEditing())
            QueryTeach.Post();
        if (page == 2 && QueryTranscript.IsEditing())
            QueryTranscript.Post();
        // A set-up that needs more slots than there are keeps the user on the first page. A click
        // on the summary tab, page 2, then ends with page 0 shown and the navigator on QueryTeach.
        if (SlotsInUse(Setup().Counts, Setup().RemedialOpen) > ScoreSlotCount)
            page = 0;
    }
    PageControl1->setCurrentIndex(page);
    // A click has already checked its own tab; when the page was turned back to 0, this moves the
    // mark back to the first tab.
    BtnTab[page]->setChecked(true);
    Host().SetNavigatorData(page == 0 ? &QueryTeach : page == 1 ? &QueryTranscript : nullptr);
    // Comes after SetNavigatorData, so that Insert and Delete are off for the data set just handed
    // over.
    LockNavigator();
    if (page == 2)
        ShowSummary();
}

void AssessmentFrame::ShowSummary()
{
    Summary->Show(Group);
}

void AssessmentFrame::Transfer()
{
    if (!QueryTranscript.IsOpen() || QueryTranscript.IsReadOnly())
        return;
    // A grade worked out of scores that are not all in is lower than the student's own: it is sent only when the
    // user says so.
    QueryTranscript.CheckBrowseMode();
    if (const int missing = Group.GradedFromMissingScores(); missing > 0) {
        const QString said =
            QString("นักเรียน %1 คนจาก %2 คนยังกรอกคะแนนไม่ครบทุกช่อง ผลการเรียนของนักเรียนเหล่านี้จะคิดจากคะแนนที่มีอยู่ "
                    "ซึ่งอาจต่ำกว่าที่ควรเป็น\n\nส่งผลการประเมินทั้งที่คะแนนยังไม่ครบหรือไม่")
                .arg(missing)
                .arg(QueryTranscript.Count());
        // The result is the index of the button: 0 is yes, and any other answer sends nothing. The
        // default, 1, is no.
        if (ShowMessage(this, {.Kind = UserMessage::Tone::Question,
                               .Title = "ส่งผลการประเมิน",
                               .Text = said,
                               .Buttons = {"ใช่", "ไม่ใช่"},
                               .Default = 1,
                               .Name = "ConfirmMissingScores"}) != 0)
            return;
    }
    PanelTransfer->ShowCentred();
    PanelTransfer->SetStatus("กำลังส่งผลการประเมิน");
    ProgressDetail->setRange(0, QueryTranscript.Count());
    ProgressDetail->setValue(0);
    PanelTransfer->SetOverall(0, QueryTranscript.Count());
    try {
        // The callback gets the number of rows done; with 5 of 30 done both bars stand at 5,
        // against the maximum of 30 set above.
        Group.Transfer([this](int done, int) {
            ProgressDetail->setValue(done);
            PanelTransfer->SetOverall(done);
        });
    } catch (...) {
        // The panel stays with its last status: it must not go on saying that the grades are being sent.
        PanelTransfer->SetStatus("ส่งผลการประเมินไม่สำเร็จ ไม่มีผลการเรียนใดถูกเปลี่ยน");
        ProgressDetail->setValue(0);
        PanelTransfer->SetOverall(0);
        // The error goes on to the caller once the panel has been put right, so it is still
        // reported.
        throw;
    }
    PanelTransfer->SetStatus("ส่งผลการประเมินเสร็จสิ้น");
}

void AssessmentFrame::SetRatings()
{
    if (QueryTranscript.IsOpen())
        ScoreSet(this).Execute(QueryTranscript);
}

void AssessmentFrame::Copy()
{
    // What is kept is the choice that names the group, not its figures, and a second copy replaces
    // the first.
    Copied_ = Choice();
    BtnPaste->setEnabled(Group.IsEditable());
}

void AssessmentFrame::Paste()
{
    // Does nothing until something has been copied, which also covers a call that does not come
    // from the button.
    if (Copied_)
        Group.Paste(*Copied_);
}

} // namespace pelorin
