/*
 * Shows the subjects of one academic year and curriculum in a read-only grid, with a panel of
 * boxes that edit the current row. Both work on QuerySubject, so moving in the grid changes what
 * the panel shows. The bar above the grid drives the loading: its Changed event runs OpenSubjects,
 * for the first load too, which OpenData starts by opening the bar. Saving passes through the
 * BeforePost handler, which fills in the keys of a new row, refuses a code already in use and
 * stamps the row. Subjects can also be copied in from the year before or after.
 */
#include "academic/SubjectFrame.h"

#include "academic/YearCopy.h"
#include "core/DataModule.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomBar.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/SubjectCode.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelorin {

// Builds and connects everything but opens no query; the data comes with OpenData.
SubjectFrame::SubjectFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), Bar(new CurriculumBar(this)), QuerySubject(Dm().Db(), "QuerySubject"),
      QueryBSubjectType(Dm().Db(), "QueryBSubjectType"), QueryBSubjectGroup(Dm().Db(), "QueryBSubjectGroup"),
      QueryBSubjectSubGroup(Dm().Db(), "QueryBSubjectSubGroup"),
      SubjectTypes(QueryBSubjectType, "SubjectTypeID", "SubjectTypeName"),
      SubjectGroups(QueryBSubjectGroup, "SubjectGroupID", "SubjectGroupName"),
      SubjectSubGroups(QueryBSubjectSubGroup, "SubjectSubGroupID", "SubjectSubGroupName")
{
    setObjectName("FrameDataSubject");
    // A plain widget subclass paints a style sheet background only with this attribute set. The
    // sheet below finds the frame by its object name, so the two names must agree.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FrameDataSubject { background: #44484F; }" + PanelStyle());
    FindOnF5 = true;

    QuerySubject.SetSql("SELECT * FROM RegMSubject WHERE AcademicYear = :AcademicYear AND CurriculumID = "
                        ":CurriculumID ORDER BY SubjectCode COLLATE Thai");
    // The order matters: a new row gets its year and curriculum from the bar first, because
    // RefuseTwinCode searches by them, and it is stamped after the check has passed. An existing
    // row keeps the year and curriculum it has.
    QuerySubject.BeforePost += [this](DataSet& data) {
        if (data.State() == DataState::Insert) {
            data.Set("AcademicYear", Bar->Year());
            data.Set("CurriculumID", Bar->CurriculumID());
        }
        RefuseTwinCode(data);
        Dm().Stamp(data);
    };
    QueryBSubjectType.SetSql("SELECT SubjectTypeID, SubjectTypeName FROM RegBSubjectType WHERE ActiveStatus = 1 "
                             "ORDER BY SubjectTypeID");
    // Activities (type 9) belong to learning area 9 and to no other; the flag lets the list narrow to either side.
    QueryBSubjectGroup.SetSql("SELECT SubjectGroupID, SubjectGroupName, CASE WHEN SubjectGroupID = 9 THEN 1 ELSE 0 "
                              "END AS Activity FROM RegBSubjectGroup WHERE ActiveStatus = 1 ORDER BY SubjectGroupID");
    // SubjectGroupID is fetched for the filter of the sub-group box, which matches it against the
    // chosen group.
    QueryBSubjectSubGroup.SetSql("SELECT SubjectSubGroupID, SubjectSubGroupName, SubjectGroupID FROM "
                                 "RegBSubjectSubGroup WHERE ActiveStatus = 1 ORDER BY SubjectSubGroupID");
    for (DataSet* list : {&QueryBSubjectType, &QueryBSubjectGroup, &QueryBSubjectSubGroup})
        list->SetReadOnly(true);

    GridSubject = new Grid(QuerySubject, {{"SubjectCode", "รหัสวิชา", 35}, {"SubjectName", "ชื่อวิชา", 65}}, this);
    GridSubject->setObjectName("GridSubject");
    // Rows are edited in the panel's boxes, not in the grid.
    GridSubject->SetReadOnly(true);
    GridSubject->SetAppending(false);
    GridSubject->setSelectionBehavior(QAbstractItemView::SelectRows);

    BtnBack = CommandButton(new QPushButton("โอนวิชาจากปีถัดไป", this));
    BtnBack->setObjectName("BtnBack");
    BtnDup = CommandButton(new QPushButton("โอนวิชาจากปีเดิม", this));
    BtnDup->setObjectName("BtnDup");
    // The year is read at the click, not when the button is made. With 2560 in the bar, this
    // button copies from 2561 and the next one from 2559.
    OnSignal(BtnBack, &QPushButton::clicked, this, [this] { CopyFrom(Bar->Year() + 1); });
    OnSignal(BtnDup, &QPushButton::clicked, this, [this] { CopyFrom(Bar->Year() - 1); });

    auto* left = new QWidget(this);
    left->setFixedWidth(353);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Bar->setParent(left);
    leftLayout->addWidget(Bar);
    leftLayout->addWidget(GridSubject, 1);
    leftLayout->addWidget(CounterBar(GridSubject, LabeRecordCoun, "LabeRecordCoun", left));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnBack);
    buttons->addWidget(BtnDup);
    leftLayout->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(left);
    layout->addWidget(EditPanel(), 1);

    // With the list watched, the bar settles a pending row before it raises Changed, so
    // OpenSubjects does not close the query over unsaved typing. The bar shows the old year and
    // curriculum again while it asks, so a new row saved then gets the ones it was typed under.
    Bar->Watch(&QuerySubject);
    Bar->Changed.Add(this, [this] { OpenSubjects(); });
    // A new subject is typed from its code on.
    QuerySubject.AfterInsert += [this](DataSet&) { findChild<QWidget*>("DBESubjectCode")->setFocus(); };
}

// The type, group and sub-group boxes form a chain: the type narrows the groups offered, and the
// group narrows the sub-groups. Each filter reads the box before it when it is called, so it
// follows the current choice.
QWidget* SubjectFrame::EditPanel()
{
    // The object name is more than a label: the AfterInsert handler looks up "DBESubjectCode" by
    // name to focus it, and would get a null pointer if that box were renamed here alone.
    const auto text = [this](const char* name, const QString& field) {
        auto* box = new TextBox(&QuerySubject, field, this);
        box->setObjectName(name);
        return box;
    };
    const auto number = [this](const char* name, const QString& field) {
        auto* box = new NumberBox(&QuerySubject, field, this);
        box->setObjectName(name);
        return box;
    };
    auto* type = new LookupBox(SubjectTypes, &QuerySubject, "SubjectTypeID", this);
    type->setObjectName("DBESubjectTypeID");
    auto* group = new LookupBox(SubjectGroups, &QuerySubject, "SubjectGroupID", this);
    group->setObjectName("DBESubjectGroupID");
    // Type 9 asks for the groups with Activity 1, any other type for those with 0, and no type
    // gives a null value.
    group->SetOpenFilter("Activity",
                         [type] { return type->Key().IsNull() ? Value() : Value(type->Key().AsInt() == 9 ? 1 : 0); });
    auto* subGroup = new LookupBox(SubjectSubGroups, &QuerySubject, "SubjectSubGroupID", this);
    subGroup->setObjectName("DBESubjectSubGroupID");
    subGroup->SetOpenFilter("SubjectGroupID", [group] { return group->Key(); });

    QWidget* panel =
        Column({Group("รายวิชา", {Row{Field("รหัสวิชา", text("DBESubjectCode", "SubjectCode"))},
                                 Row{Field("รหัสออกรายงาน", text("DBEReportSubjectCode", "ReportSubjectCode"))},
                                 Row{Field("ชื่อวิชา", text("DBESubjectName", "SubjectName"))},
                                 Row{Field("รหัสวิชา (Eng)", text("DBESubjectCodeEng", "SubjectCodeEng"))},
                                 Row{Field("ชื่อวิชา (Eng)", text("DBESubjectNameEng", "SubjectNameEng"))},
                                 Row{Field("หน่วยกิต", number("DBECredits", "Credits"))}, Row{Field("ประเภทวิชา", type)},
                                 Row{Field("กลุ่มสาระ", group)}, Row{Field("กลุ่มสาระย่อย", subGroup)},
                                 Row{Field("ชั่วโมงเต็ม", number("DBESubjectHours", "SubjectHours"))},
                                 Row{Field("ชั่วโมงต่อสัปดาห์", number("DBEWeekHours", "WeekHours"))}}),
                new QWidget(this)},
               true);
    panel->setParent(this);
    return panel;
}

// Called before a post; throwing is what stops the row from being saved.
void SubjectFrame::RefuseTwinCode(const DataSet& data) const
{
    // The screens that find a subject by its code take the first of two; a twin's results would not be shown.
    // Twins that a database holds already stay as they are, and a row keeping its code is saved as ever.
    const Value code = data["SubjectCode"];
    // A new row is always checked, an existing one only when its code differs from the one it was
    // loaded with.
    if (data.State() != DataState::Insert && code == data.Original()["SubjectCode"])
        return;
    // The stored code is trimmed for the comparison, so a stored "A101 " still counts as A101. A
    // row must not be its own twin, hence the test on SubjectID. A new row may have no id yet, and
    // -1 stands in for it: in SQL a comparison with null is never true, so a null there would hide
    // every twin.
    const Record twin = Dm().Db().First(
        "SELECT SubjectName FROM RegMSubject WHERE AcademicYear = :AcademicYear AND CurriculumID = :CurriculumID AND "
        "TRIM(SubjectCode) = :SubjectCode AND SubjectID <> :SubjectID",
        {{"AcademicYear", data["AcademicYear"]},
         {"CurriculumID", data["CurriculumID"]},
         {"SubjectCode", SubjectCodeAsRead(code.AsString())},
         {"SubjectID", data["SubjectID"].IsNull() ? Value(-1) : data["SubjectID"]}});
    if (!twin.IsBlank())
        throw Error(QString("รหัสวิชา %1 เป็นรหัสของวิชา %2 ในปีการศึกษาและหลักสูตรนี้อยู่แล้ว ยังไม่ได้จัดเก็บ "
                            "ให้ใช้รหัสอื่น หรือแก้ไขวิชา %2 แทน")
                        .arg(code.AsString(), twin["SubjectName"].AsString()));
}

// The flag on the query also stops CopyFrom, which tests it before doing anything.
void SubjectFrame::MakeReadOnly()
{
    QuerySubject.SetReadOnly(true);
    BtnBack->setEnabled(false);
    BtnDup->setEnabled(false);
}

// The lookup lists are opened before the bar, whose opening loads the subjects, so the boxes have
// their names when the first row appears. On a later call the lists stay open as they are, while
// the subjects are loaded again.
void SubjectFrame::OpenData()
{
    for (DataSet* list : {&QueryBSubjectType, &QueryBSubjectGroup, &QueryBSubjectSubGroup})
        if (!list->IsOpen())
            list->Open();
    Bar->Open();
    Bar->EditYear->setFocus();
}

// The parameters are bound while the query is closed. With no curriculum the bound key is null,
// which equals nothing in SQL, so the list comes up empty.
void SubjectFrame::OpenSubjects()
{
    QuerySubject.Close();
    QuerySubject.SetParameter("AcademicYear", Bar->Year());
    QuerySubject.SetParameter("CurriculumID", Bar->CurriculumID());
    QuerySubject.Open();
}

// Copies into the year shown in the bar; `fromYear` is the source.
void SubjectFrame::CopyFrom(int fromYear)
{
    if (QuerySubject.IsReadOnly() || Bar->CurriculumID().IsNull())
        return;
    // A row in edit is settled before the copy and the refresh; if the question ends without
    // settling it, nothing is copied.
    if (!SettlePending(this, QuerySubject))
        return;
    CopySubjects(Dm().Db(), Bar->CurriculumID().AsInt(), fromYear, Bar->Year());
    // The copy goes through the connection and not through this data set, so the list must be read
    // again to show the new rows.
    QuerySubject.Refresh();
}

void SubjectFrame::FindData()
{
    if (Bar->CurriculumID().IsNull())
        return;
    // The search returns -1 when it has no subject to go to, and then the current row stays. An id
    // that is not in the loaded list brings up the not-found message instead.
    const int subject = SubjectSearch(this).Execute(Bar->Year(), Bar->CurriculumID().AsInt());
    if (subject != -1 && !QuerySubject.Locate({{"SubjectID", subject}}))
        FormDialogDataNotFound::Show(this);
}

// When the row could not be settled and is still being edited, its changes are dropped, so the
// data set is not left in the middle of an edit.
void SubjectFrame::AskSave()
{
    if (!SettleToLeave(this, QuerySubject) && QuerySubject.IsEditing())
        QuerySubject.Cancel();
}

} // namespace pelorin
