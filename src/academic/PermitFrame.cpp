/*
 * Shows the graduation records of one room as three grids over a single dataset, so the pages
 * share their rows and edits. A change in the room bar makes OpenEducation rebuild and reopen the
 * query; the lookup lists are opened ahead of the bar. Edits from the grids and from the two bulk
 * commands meet in the dataset's BeforePost, where the national test summary is composed and the
 * row then stamped. Records are changed here but not added or deleted, so the navigator's two
 * buttons for that are switched off again after the dataset events that could follow their being
 * enabled.
 */
#include "academic/PermitFrame.h"

#include "academic/PermitDialogs.h"
#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/NamedLists.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/ONetText.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace pelorin {
namespace {

/// The score columns in the order of the national test's subjects.
const char* const ScoreColumns[] = {"ThaiScore",   "SocialScore", "EngScore", "MathScore", "ScienceScore",
                                    "HealthScore", "ArtScore",    "JobScore", "ONetGPA"};

// The grids, the update key, BuildNationResult and the bulk runs read these fields by name, so a
// field they start to use must be added here as well. The ComMPerson fields are for display only,
// as posts go to RegTEducation.
const char* const EducationColumns =
    "RegTEducation.PersonID, RegTEducation.CurriculumID, RegTEducation.PP1SET, RegTEducation.PP1NO, "
    "RegTEducation.PermitDate, RegTEducation.EndDate, RegTEducation.CauseID, RegTEducation.Remark, "
    "RegTEducation.AssessLiteratureID, RegTEducation.AssessQualityID, RegTEducation.AssessActivityID, "
    "RegTEducation.DecisionSubjectNormalID, RegTEducation.DecisionSubjectExtendID, "
    "RegTEducation.DecisionLiteratureID, RegTEducation.DecisionQualityID, RegTEducation.DecisionActivityID, "
    "RegTEducation.Version, RegTEducation.UserID, ComMPerson.PersonCode, ComMPerson.FirstName, "
    "ComMPerson.LastName, RegTEducation.ThaiScore, RegTEducation.MathScore, RegTEducation.ScienceScore, "
    "RegTEducation.SocialScore, RegTEducation.HealthScore, RegTEducation.ArtScore, RegTEducation.JobScore, "
    "RegTEducation.EngScore, RegTEducation.ONetGPA, RegTEducation.NationResult";

std::vector<GridColumn> WithPerson(std::vector<GridColumn> columns)
{
    // Names that give way at their ends rather than push the last columns out of the office's window.
    std::vector<GridColumn> all = StudentColumns(70, 70, 70);
    all.insert(all.end(), columns.begin(), columns.end());
    return all;
}

/// A choice of an assessment or a decision, as wide as its caption, which is wider than any of its choices.
GridColumn Choice(const QString& field, const QString& caption, std::shared_ptr<LookupList> list)
{
    GridColumn column{field, caption, 80, ColumnKind::Lookup, {}, false, std::move(list)};
    column.Holds = caption;
    return column;
}

/// A record book's set or number: ten digits, shown whole.
GridColumn RecordNumber(const QString& field, const QString& caption)
{
    GridColumn column{field, caption, 70};
    column.Holds = QString(10, '0');
    return column;
}

GridColumn Score(const QString& field, const QString& caption)
{
    return {field, caption, 55, ColumnKind::Number, {}, false, {}, true, {}, 2};
}

QPushButton* PageButton(const char* objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    return button;
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here:
// the three lookup queries have to stay declared above the LookupLists, which are built on them.
PermitFrame::PermitFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new RoomBar(true, this)), QueryEducation(Dm().Db(), "QueryEducation"),
      QueryBCause(Dm().Db(), "QueryBCause"), QueryBAssess(Dm().Db(), "QueryBAssess"),
      QueryBDecision(Dm().Db(), "QueryBDecision"),
      Causes(std::make_shared<LookupList>(QueryBCause, "CauseID", "CauseName")),
      Assesses(std::make_shared<LookupList>(QueryBAssess, "AssessID", "AssessName")),
      Decisions(std::make_shared<LookupList>(QueryBDecision, "DecisionID", "DecisionName")),
      PageControl(new QStackedWidget(this))
{
    setObjectName("FrameDataPermit");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataPermit { background: #44484F; } #FrameDataPermit > QLabel, RoomBar QLabel { color: "
                  "#F0F0F0; } QLabel#LabeRecordCoun { color: #FFCD4A; }");
    FindOnF5 = true;

    QueryBCause.SetSql(ActiveRowsSql(Named::Cause));
    QueryBAssess.SetSql(ActiveRowsSql(Named::Assess));
    QueryBDecision.SetSql(ActiveRowsSql(Named::Decision));
    for (DataSet* list : {&QueryBCause, &QueryBAssess, &QueryBDecision})
        list->SetReadOnly(true);
    // The names come with the rows; only the education row is written, by its old key.
    QueryEducation.SetUpdateTable("RegTEducation");
    // A person can hold a record for more than one curriculum, so PersonID alone would not single
    // out the row to update.
    QueryEducation.SetKeyFields({"PersonID", "CurriculumID"});
    // Hooked to the dataset and not to the grids, so that rows posted by the default values dialog
    // and by the processing run get their summary and stamp too.
    QueryEducation.BeforePost += [this](DataSet& row) {
        BuildNationResult(row);
        Dm().Stamp(row);
    };
    for (Event<DataSet&>* event : {&QueryEducation.AfterOpen, &QueryEducation.AfterEdit, &QueryEducation.AfterPost,
                                   &QueryEducation.AfterCancel, &QueryEducation.AfterScroll})
        *event += [this](DataSet&) { DisableInsertAndDelete(); };

    GridEducation = new Grid(QueryEducation,
                             WithPerson({RecordNumber("PP1SET", "ปพ.1 ชุดที่"),
                                         RecordNumber("PP1NO", "ปพ.1 เลขที่"),
                                         {"PermitDate", "วันที่อนุมัติจบ", 85, ColumnKind::Date},
                                         {"EndDate", "วันที่จบ", 85, ColumnKind::Date},
                                         Choice("CauseID", "สาเหตุที่ออก", Causes),
                                         {"Remark", "หมายเหตุ", 90}}),
                             this);
    GridAssess = new Grid(
        QueryEducation,
        WithPerson(
            {Choice("AssessLiteratureID", "ผลการอ่านฯ", Assesses), Choice("AssessQualityID", "ผลคุณลักษณะฯ", Assesses),
             Choice("AssessActivityID", "ผลกิจกรรมฯ", Decisions), Choice("DecisionSubjectNormalID", "พื้นฐาน", Decisions),
             Choice("DecisionSubjectExtendID", "เพิ่มเติม", Decisions),
             Choice("DecisionLiteratureID", "การอ่านฯ", Decisions), Choice("DecisionQualityID", "คุณลักษณะฯ", Decisions),
             Choice("DecisionActivityID", "กิจกรรมฯ", Decisions)}),
        this);
    GridONet =
        new Grid(QueryEducation,
                 WithPerson({Score("ThaiScore", "ไทย"), Score("MathScore", "คณิต"), Score("ScienceScore", "วิทย์"),
                             Score("SocialScore", "สังคม"), Score("HealthScore", "สุขศึกษา"), Score("ArtScore", "ศิลปะ"),
                             Score("JobScore", "การงาน"), Score("EngScore", "อังกฤษ"), Score("ONetGPA", "ผลฯ")}),
                 this);
    GridEducation->setObjectName("GridEducation");
    GridAssess->setObjectName("GridAssess");
    GridONet->setObjectName("GridONet");
    // The order here gives the page numbers 0, 1 and 2, which the button ids below and the array
    // in ShowPage have to follow.
    for (Grid* grid : {GridEducation, GridAssess, GridONet}) {
        grid->SetAppending(false);
        PageControl->addWidget(grid);
    }
    // Only the first page marks the focused row.
    GridAssess->SetFocusColours(false);
    GridONet->SetFocusColours(false);
    PageControl->setObjectName("PageControl");

    BtnTab1 = PageButton("BtnTab1", "การศึกษา", this);
    BtnTab2 = PageButton("BtnTab2", "ผลการประเมิน", this);
    BtnTab3 = PageButton("BtnTab3", "คะแนน O-NET", this);
    auto* pages = new QButtonGroup(this);
    // The number of buttons already in the group becomes the next id: 0, 1, 2. Without an explicit
    // id Qt would assign negative ones, which ShowPage could not use as a page.
    for (QPushButton* button : {BtnTab1, BtnTab2, BtnTab3})
        pages->addButton(button, pages->buttons().size());
    connect(pages, &QButtonGroup::idClicked, this, [this](int page) { ShowPage(page); });
    // Checking a button in code does not emit idClicked, so ShowPage is not run; the stack already
    // shows page 0, the first widget added.
    BtnTab1->setChecked(true);

    BtnDefault = CommandButton(new QPushButton("กำหนดข้อมูลเริ่มต้น", this));
    BtnDefault->setObjectName("BtnDefault");
    BtnDefault->setToolTip("กำหนดค่าเริ่มต้นให้กับนักเรียนทุกคน");
    BtnProcess = CommandButton(new QPushButton("ประมวลผลฯ", this));
    BtnProcess->setObjectName("BtnProcess");
    BtnProcess->setToolTip("ประมวลผลการประเมิน");
    OnSignal(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
    OnSignal(BtnProcess, &QPushButton::clicked, this, [this] { BtnProcessClick(); });

    LabeRecordCoun = new QLabel("0/0", this);
    LabeRecordCoun->setObjectName("LabeRecordCoun");
    GridEducation->ShowCounterIn(LabeRecordCoun);

    auto* top = new QHBoxLayout;
    top->addWidget(Bar, 1);
    top->addWidget(BtnDefault);
    top->addWidget(BtnProcess);
    auto* tabs = new QHBoxLayout;
    for (QPushButton* button : {BtnTab1, BtnTab2, BtnTab3})
        tabs->addWidget(button);
    tabs->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("จำนวน", this));
    bottom->addWidget(LabeRecordCoun);
    bottom->addWidget(new QLabel("รายการ", this));
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(tabs);
    layout->addWidget(PageControl, 1);
    layout->addLayout(bottom);

    PanelTransfer = new ProgressPanel(*this, "สถานะการประมวลผลการประเมิน");

    Bar->Watch(&QueryEducation);
    Bar->Changed.Add(this, [this] { OpenEducation(); });
}

void PermitFrame::MakeReadOnly()
{
    // The two bulk buttons stay: their first write meets the read-only list and ends there.
    QueryEducation.SetReadOnly(true);
    // Locking the grids alone would not do: the bulk commands write straight to the dataset.
    for (Grid* grid : {GridEducation, GridAssess, GridONet})
        grid->SetReadOnly(true);
}

// The lists come first, so that the names are there when the bar's selection brings up the
// records. A list already open is kept, which lets the method run again.
void PermitFrame::OpenData()
{
    for (DataSet* list : {&QueryBCause, &QueryBAssess, &QueryBDecision})
        if (!list->IsOpen())
            list->Open();
    Bar->Open();
    Bar->EditYear->setFocus();
}

// Runs when the room bar changes. The class room row decides which students are listed; the
// curriculum condition keeps out their records for other curricula, without which a student with
// two records would appear twice.
void PermitFrame::OpenEducation()
{
    QueryEducation.Close();
    // A student without a record for the class's curriculum is not listed: this screen creates no records.
    QueryEducation.SetSql(QString("SELECT %1 FROM (RegTEducation INNER JOIN ComMPerson "
                                  "ON RegTEducation.PersonID = ComMPerson.PersonID) "
                                  "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = ComMPerson.PersonID "
                                  "WHERE RegTClassRoom.AcademicYear = :AcademicYear "
                                  "AND RegTClassRoom.ClassID = :ClassID AND RegTClassRoom.RoomID = :RoomID "
                                  "AND RegTEducation.CurriculumID = :CurriculumID ")
                              .arg(EducationColumns) +
                          RoomOrder());
    QueryEducation.SetParameter("AcademicYear", Bar->Year());
    QueryEducation.SetParameter("ClassID", Bar->ClassID());
    QueryEducation.SetParameter("RoomID", Bar->RoomID());
    QueryEducation.SetParameter("CurriculumID", Bar->CurriculumID());
    QueryEducation.Open();
    DisableInsertAndDelete();
}

// The navigator belongs to the host, not to this frame, so a frame that is not showing must leave
// its buttons alone, even when a dataset event arrives.
void PermitFrame::DisableInsertAndDelete()
{
    if (!IsShowing())
        return;
    Host().EnableNavigatorButton(NavigatorButton::Insert, false);
    Host().EnableNavigatorButton(NavigatorButton::Delete, false);
}

// Runs before each post and only sets the field on the row; the post under way stores it. A row
// with just a ThaiScore gets a summary, while a row with just an ONetGPA, or with no scores at
// all, keeps the NationResult it has.
void PermitFrame::BuildNationResult(DataSet& row) const
{
    ONetScores scores;
    bool any = false;
    // The index links three things: the slot in `scores`, the column name and the ONetSubject
    // value. They have to keep one order, and ONetScores cannot be longer than the nine names in
    // ScoreColumns.
    for (size_t subject = 0; subject < scores.size(); ++subject) {
        scores[subject] = row[ScoreColumns[subject]].OptionalFloat();
        // The overall figure alone is no reason to write the summary.
        any = any || (scores[subject] && ONetSubject(subject) != ONetSubject::Result);
    }
    if (any)
        row.Set("NationResult", ONetSummary(row["CurriculumID"].AsInt(), scores));
}

// `page` must be 0, 1 or 2, as it indexes the button array unchecked. The button is checked here
// because Process also calls this, with page 1, when no page button was clicked; the exclusive
// group then releases the old one.
void PermitFrame::ShowPage(int page)
{
    PageControl->setCurrentIndex(page);
    QPushButton* buttons[] = {BtnTab1, BtnTab2, BtnTab3};
    buttons[page]->setChecked(true);
}

// A search that gives -1 chose no student, and the screen stays as it is. Otherwise Locate moves
// to the student's row, or the message says that the person is not in the list.
void PermitFrame::FindData()
{
    const int person = PersonSearch(this).Execute(0);
    if (person == -1)
        return;
    // Only the room on screen is searched; the selectors stay as they are.
    if (!QueryEducation.Locate({{"PersonID", person}}))
        FormDialogDataNotFound::Show(this);
}

// Leaving by exception is what stops the caller: a plain return would let it go on while the edit
// is still unsettled.
void PermitFrame::AskSave()
{
    // A row that the database refuses stays on the screen to be mended, rather than being lost with it.
    if (!SettlePending(this, QueryEducation))
        throw Abort();
}

// Execute returns only once the dialog is closed, so its references to the lists and to
// QueryEducation stay valid throughout. A failure half-way keeps the rows already written, whereas
// Process undoes its whole run.
void PermitFrame::BtnDefaultClick()
{
    FormDialogPermit dialog({*Causes, *Assesses, *Decisions}, this);
    dialog.Execute(Bar->CurriculumID().AsInt(), QueryEducation);
}

} // namespace pelorin
