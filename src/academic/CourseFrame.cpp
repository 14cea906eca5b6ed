/*
 * Edits the registration plans of a year and curriculum beside the subjects of the current plan,
 * and copies plans in from the year before or after. A change in the bar reopens the subject
 * lookup and then the plans, while the plan's subjects follow the plan query as their master. New
 * plans take year and curriculum from the bar, and rows of both lists are stamped before they are
 * posted. Pending edits are settled before a copy and when the frame asks to save.
 */
#include "academic/CourseFrame.h"

#include "academic/YearCopy.h"
#include "core/DataModule.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomBar.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupList.h"
#include "platform/widgets/Navigator.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {

CourseFrame::CourseFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new CurriculumBar(this)), QueryCourse(Dm().Db(), "QueryCourse"),
      QueryCourseDetail(Dm().Db(), "QueryCourseDetail"), QueryBSubject(Dm().Db(), "QueryBSubject")
{
    setObjectName("FrameDataCourse");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataCourse { background: #44484F; }" + PanelStyle());
    FindOnF5 = true;

    QueryCourse.SetSql("SELECT * FROM RegMCourse WHERE AcademicYear = :AcademicYear AND CurriculumID = "
                       ":CurriculumID ORDER BY CourseName COLLATE Thai");
    QueryCourse.SetDefault("ActiveStatus", 1);
    QueryCourse.BeforePost += [this](DataSet& data) {
        // The list is read by year and curriculum, so a new plan must carry the pair shown in the
        // bar or it would be missing at the next opening. An edited plan keeps its own.
        if (data.State() == DataState::Insert) {
            data.Set("AcademicYear", Bar->Year());
            data.Set("CurriculumID", Bar->CurriculumID());
        }
        Dm().Stamp(data);
    };
    // The plan's subjects in the order of type, learning area and code; only the plan-subject row is written.
    QueryCourseDetail.SetSql("SELECT RegTCourseDetail.* FROM RegTCourseDetail INNER JOIN RegMSubject ON "
                             "RegTCourseDetail.SubjectID = RegMSubject.SubjectID WHERE RegTCourseDetail.CourseID = "
                             ":CourseID ORDER BY RegMSubject.SubjectTypeID, RegMSubject.SubjectGroupID, "
                             "RegMSubject.SubjectCode COLLATE Thai");
    QueryCourseDetail.SetUpdateTable("RegTCourseDetail");
    // CourseID is also the parameter of the statement above, which ties the subjects to the
    // current plan.
    QueryCourseDetail.SetMaster(&QueryCourse, {"CourseID"});
    QueryCourseDetail.BeforePost += [](DataSet& data) { Dm().Stamp(data); };
    QueryBSubject.SetSql("SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = "
                         ":AcademicYear AND CurriculumID = :CurriculumID ORDER BY SubjectCode COLLATE Thai");
    QueryBSubject.SetReadOnly(true);

    GridCourse = new Grid(
        QueryCourse, {{"CourseName", "ชื่อแผนการลงทะเบียน", 80}, {"ActiveStatus", "ใช้งาน", 20, ColumnKind::Check}}, this);
    GridCourse->setObjectName("GridCourse");
    // Both lists read the one subject query and find the same SubjectID, one giving its code and
    // the other its name.
    auto codes = std::make_shared<LookupList>(QueryBSubject, "SubjectID", "SubjectCode");
    auto names = std::make_shared<LookupList>(QueryBSubject, "SubjectID", "SubjectName");
    // The name column has no field of its own. It looks up the row's SubjectID, so it needs no
    // join and follows the code chosen beside it.
    GridSubject =
        new Grid(QueryCourseDetail,
                 {{"SubjectID", "รหัสวิชา", 30, ColumnKind::Lookup, {}, false, codes},
                  {"",
                   "ชื่อวิชา",
                   70,
                   ColumnKind::Calculated,
                   {},
                   true,
                   {},
                   true,
                   [names](const DataSet& data, int row) { return names->NameOf(data.ValueAt(row, "SubjectID")); }}},
                 this);
    GridSubject->setObjectName("GridSubject");
    DBNavigator = new Navigator(Navigator::AllButtons, this);
    DBNavigator->setObjectName("DBNavigator");
    // The navigator works on the subjects of the plan, not on the plans.
    DBNavigator->SetData(&QueryCourseDetail);

    BtnBack = CommandButton(new QPushButton("โอนแผนจากปีถัดไป", this));
    BtnBack->setObjectName("BtnBack");
    BtnDup = CommandButton(new QPushButton("โอนแผนจากปีเดิม", this));
    BtnDup->setObjectName("BtnDup");
    // The year is read at the click. With 2567 shown, BtnBack copies from 2568 and BtnDup from
    // 2566, both into 2567.
    OnSignal(BtnBack, &QPushButton::clicked, this, [this] { CopyFrom(Bar->Year() + 1); });
    OnSignal(BtnDup, &QPushButton::clicked, this, [this] { CopyFrom(Bar->Year() - 1); });

    auto* left = new QVBoxLayout;
    left->addWidget(Bar);
    left->addWidget(GridCourse, 1);
    left->addWidget(CounterBar(GridCourse, LabeRecordCoun, "LabeRecordCoun", this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnBack);
    buttons->addWidget(BtnDup);
    left->addLayout(buttons);
    auto* leftPanel = new QWidget(this);
    leftPanel->setFixedWidth(336);
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("รายวิชาในแผนการลงทะเบียน", this));
    right->addWidget(GridSubject, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator);
    bottom->addWidget(CounterBar(GridSubject, LabeSubjectCoun, "LabeSubjectCoun", this, "วิชา"), 1);
    right->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(leftPanel);
    layout->addLayout(right, 1);

    Bar->Watch(&QueryCourse);
    Bar->Changed.Add(this, [this] { OpenCourses(); });
}

// Locks the data sets as well as the grids and buttons. CopyFrom tests the lock on QueryCourse, so
// it also refuses a call that does not come from a button.
void CourseFrame::MakeReadOnly()
{
    QueryCourse.SetReadOnly(true);
    QueryCourseDetail.SetReadOnly(true);
    GridCourse->SetReadOnly(true);
    GridSubject->SetReadOnly(true);
    BtnBack->setEnabled(false);
    BtnDup->setEnabled(false);
}

void CourseFrame::OpenData()
{
    Bar->Open();
    Bar->EditYear->setFocus();
}

void CourseFrame::OpenCourses()
{
    // The subjects are opened ahead of the plans, so that the code and name lists have rows to
    // search when a plan's subjects are shown.
    QueryBSubject.Close();
    QueryBSubject.SetParameter("AcademicYear", Bar->Year());
    QueryBSubject.SetParameter("CurriculumID", Bar->CurriculumID());
    QueryBSubject.Open();
    QueryCourse.Close();
    QueryCourse.SetParameter("AcademicYear", Bar->Year());
    QueryCourse.SetParameter("CurriculumID", Bar->CurriculumID());
    QueryCourse.Open();
}

void CourseFrame::CopyFrom(int fromYear)
{
    if (QueryCourse.IsReadOnly() || Bar->CurriculumID().IsNull())
        return;
    // A list that cannot be settled stops the copy before anything is written.
    if (!SettlePending(this, QueryCourse) || !SettlePending(this, QueryCourseDetail))
        return;
    CopyCourses(Dm().Db(), Bar->CurriculumID().AsInt(), fromYear, Bar->Year());
    // The copy goes through the connection and not through this query, so the new plans appear
    // only once it is read again.
    QueryCourse.Refresh();
}

void CourseFrame::FindData()
{
    if (Bar->CurriculumID().IsNull())
        return;
    const int subject = SubjectSearch(this).Execute(Bar->Year(), Bar->CurriculumID().AsInt());
    // An answer of -1 ends the search without a notice. Only the current plan is searched, so a
    // subject that stands in another plan is reported as not found.
    if (subject != -1 && !QueryCourseDetail.Locate({{"SubjectID", subject}}))
        FormDialogDataNotFound::Show(this);
}

void CourseFrame::AskSave()
{
    // A row that is still being edited after it failed to settle is cancelled, so its changes are
    // dropped.
    for (DataSet* list : {&QueryCourse, &QueryCourseDetail})
        if (!SettleToLeave(this, *list) && list->IsEditing())
            list->Cancel();
}

} // namespace pelorin
