/*
 * Runs one screen in two forms, listing teaching assignments either by teacher or by subject; the
 * texts and SQL that differ sit in a table picked by scope. A record is chosen by typed code or
 * search dialog, and both ways pass through Find and Take to OpenAssignments, which reopens the
 * list for the year, term and ChosenID_. The Shown values hold the selectors as of the last
 * accepted change. A pending row must be settled before Remember overwrites them, because a new
 * row takes its year and term from them when it is posted.
 */
#include "people/TeachingFrame.h"

#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/NamedLists.h"
#include "core/frames/RoomBar.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "people/RoomMover.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/SubjectCode.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>

namespace pelorin {
namespace {

/// The eighteen columns of the row that the screens read and write.
const char* const TeachColumns =
    "SELECT RegTTeach.AcademicYear, RegTTeach.TermID, RegTTeach.SubjectID, RegTTeach.StudyGroupID, "
    "RegTTeach.ClassID, RegTTeach.RoomID, RegTTeach.PersonID, RegTTeach.Person2ID, RegTTeach.Person3ID, "
    "RegTTeach.Comment, RegTTeach.ScoreGradeID, RegTTeach.Before, RegTTeach.Middle, RegTTeach.After, "
    "RegTTeach.Final, RegTTeach.RepairStatus, RegTTeach.Version, RegTTeach.UserID ";

/// A teacher's first and last name, two spaces apart.
const char* const PsnName = "COALESCE(FirstName, '') || '  ' || COALESCE(LastName, '')";

// Indexed by the numeric value of TeachScope, so the entries must keep the order of the enum: 0 is
// Teacher, 1 is Subject. The values in an entry follow the field order of TeachScopeText; two
// swapped strings would still compile.
const TeachScopeText Scopes[] = {
    {"TFrameDataTeachPerson", "EditPerson", "LabelPersonName", "รหัสอาจารย์", "ชื่อ - สกุล", "วิชา",
     "SELECT PersonID AS ID, PersonCode AS Code, COALESCE(FirstName, '') || '  ' || COALESCE(LastName, '') AS Name "
     "FROM ComMPerson WHERE PersonTypeID = 1 AND (PersonID = :ID OR PersonCode = :Code)",
     "FROM RegTTeach INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTTeach.SubjectID "
     "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.TermID = :TermID AND "
     "(RegTTeach.PersonID = :ID OR RegTTeach.Person2ID = :ID OR RegTTeach.Person3ID = :ID) "
     "ORDER BY RegMSubject.SubjectCode COLLATE Thai",
     "PersonID", ""},
    // A row without a main teacher still holds its key, so it is listed too, with the rows of unknown teachers
    // first in their room.
    {"TFrameDataTeachSubject", "EditSubject", "LabelSubjectName", "รหัสวิชา", "ชื่อวิชา", "รายการ",
     "SELECT SubjectID AS ID, SubjectCode AS Code, SubjectName AS Name FROM RegMSubject WHERE AcademicYear = "
     ":AcademicYear AND CurriculumID = :CurriculumID AND (SubjectID = :ID OR TRIM(SubjectCode) = :Code)",
     "FROM RegTTeach LEFT JOIN ComMPerson ON ComMPerson.PersonID = RegTTeach.PersonID "
     "WHERE RegTTeach.AcademicYear = :AcademicYear AND RegTTeach.TermID = :TermID AND RegTTeach.SubjectID = :ID "
     "ORDER BY RegTTeach.ClassID, RegTTeach.RoomID, RegTTeach.StudyGroupID, ComMPerson.PersonCode COLLATE Thai",
     "SubjectID", "ไม่พบวิชาดังกล่าวในฐานข้อมูล"},
};

/// The objective counts and repair rule that a new row takes from the system settings.
const char* const ConfigDefaults[] = {"Before", "Middle", "After", "Final", "RepairStatus"};

} // namespace

const TeachScopeText& TeachingFrame::Text() const
{
    return Scopes[int(Scope_)];
}

// Terms_ and Curricula_ refer to data sets declared before them in the class, and members are
// built in declaration order. Scope_ must also be set before the body runs, as Columns and
// ChooserBar branch on it.
TeachingFrame::TeachingFrame(Shell& shell, TeachScope scope, QWidget* parent)
    : Frame(shell, parent), QueryTeach(Dm().Db(), "QueryTeach"), QueryBTerm(Dm().Db(), "QueryBTerm"),
      QueryBCurriculum(Dm().Db(), "QueryBCurriculum"), QueryBSubject(Dm().Db(), "QueryBSubject"),
      QueryBClass(Dm().Db(), "QueryBClass"), QueryBRoom(Dm().Db(), "QueryBRoom"),
      QueryBStudyGroup(Dm().Db(), "QueryBStudyGroup"), QueryBPerson(Dm().Db(), "QueryBPerson"),
      QueryBPsnName(Dm().Db(), "QueryBPsnName"), Scope_(scope), Terms_(QueryBTerm, "TermID", "TermName"),
      Curricula_(QueryBCurriculum, "CurriculumID", "CurriculumName")
{
    const TeachScopeText& text = Scopes[int(scope)];
    setObjectName(text.ObjectName);
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the dark background does not spread to child widgets.
    // A QWidget subclass needs WA_StyledBackground to paint a style-sheet background at all.
    setStyleSheet(QString("#%1 { background: #44484F; }").arg(text.ObjectName) + PanelStyle());
    FindOnF5 = true;

    QueryBTerm.SetSql(ActiveRowsSql(Named::Term));
    QueryBCurriculum.SetSql(ActiveRowsSql(Named::Curriculum));
    // Filters by year but not by curriculum, so a teacher's rows can name subjects of any
    // curriculum.
    QueryBSubject.SetSql("SELECT RegBCurriculum.CurriculumName, RegMSubject.SubjectID, RegMSubject.SubjectCode, "
                         "RegMSubject.SubjectName FROM RegBCurriculum INNER JOIN RegMSubject ON "
                         "RegBCurriculum.CurriculumID = RegMSubject.CurriculumID WHERE RegMSubject.AcademicYear = "
                         ":AcademicYear ORDER BY RegMSubject.SubjectCode COLLATE Thai");
    // Row 0 of each stands for none and is offered whether or not it is retired.
    QueryBClass.SetSql(
        "SELECT ClassID, ClassSName FROM RegBClass WHERE ActiveStatus = 1 OR ClassID = 0 ORDER BY ClassID");
    QueryBRoom.SetSql("SELECT RoomID, RoomName FROM RegBRoom WHERE ActiveStatus = 1 OR RoomID = 0 ORDER BY RoomID");
    QueryBStudyGroup.SetSql("SELECT StudyGroupID, StudyGroupName FROM RegBStudyGroup WHERE ActiveStatus = 1 OR "
                            "StudyGroupID = 0 ORDER BY StudyGroupID");
    // The same teachers are read twice in different orders: this list backs the code columns and
    // is sorted by code, the next backs the name columns and is sorted by name.
    QueryBPerson.SetSql(QString("SELECT PersonCode, %1 AS PsnName, PersonID FROM ComMPerson WHERE PersonTypeID = 1 "
                                "ORDER BY %2")
                            .arg(PsnName, scope == TeachScope::Teacher ? "PersonCode COLLATE Thai" : PaddedCode()));
    QueryBPsnName.SetSql(QString("SELECT PersonCode, %1 AS PsnName, PersonID FROM ComMPerson WHERE PersonTypeID = 1 "
                                 "ORDER BY %1 COLLATE Thai")
                             .arg(PsnName));
    for (DataSet* list : {&QueryBTerm, &QueryBCurriculum, &QueryBSubject, &QueryBClass, &QueryBRoom, &QueryBStudyGroup,
                          &QueryBPerson, &QueryBPsnName})
        list->SetReadOnly(true);

    // The column list ends in a blank, so the scope's FROM clause can be appended directly. Both
    // forms therefore return the same columns, which the grid and the defaults count on.
    QueryTeach.SetSql(TeachColumns + QString(text.ListSql));
    // For class, room and study group, 0 is the row that stands for none. RepairStatus is set
    // again from the system settings in SetDefaults and stays 0 if there are none.
    for (const char* field : {"StudyGroupID", "ClassID", "RoomID", "ScoreGradeID", "RepairStatus"})
        QueryTeach.SetDefault(field, 0);
    QueryTeach.BeforePost += [this](DataSet& data) {
        // The year and term the row was typed under: a selector that changes asks for the row before it shows
        // its new value here.
        if (data.State() == DataState::Insert) {
            // If the year goes from 2567 to 2568 with a new row pending, EditYear already reads
            // 2568 while ShownYear_ is still 2567, so the row is saved under 2567.
            data.Set("AcademicYear", ShownYear_);
            data.Set("TermID", ShownTerm_);
            // On the teacher screen this makes the chosen teacher the main one, replacing whatever
            // PersonID the new row held. Edited rows skip the branch and keep their keys.
            data.Set(Text().ChosenField, ChosenID_);
        }
        Dm().Stamp(data);
    };

    GridSubjectDBView = new Grid(QueryTeach, Columns(), this);
    GridSubjectDBView->setObjectName("GridSubjectDBView");
    auto* counter = new QWidget(this);
    auto* counterLayout = new QHBoxLayout(counter);
    counterLayout->setContentsMargins(0, 2, 0, 2);
    counterLayout->addWidget(new QLabel("จำนวน", counter));
    LabeSubjectCoun = new QLabel(GridSubjectDBView->Counter(), counter);
    LabeSubjectCoun->setObjectName("LabeSubjectCoun");
    LabeSubjectCoun->setProperty("counter", true);
    LabeSubjectCoun->setMinimumWidth(56);
    LabeSubjectCoun->setAlignment(Qt::AlignCenter);
    counterLayout->addWidget(LabeSubjectCoun);
    counterLayout->addWidget(new QLabel(text.Unit, counter));
    counterLayout->addStretch();
    // Either the class and room or the study group; the rule is a reminder, not enforced.
    auto* hint = new QLabel("*ให้เลือกกรอก <span style=\"color: #C1FFC1;\">\"ชั้น/ห้อง\"</span> หรือ "
                            "<span style=\"color: #FFC4C4;\">\"กลุ่มเรียน\"</span> เพียงอย่างใดอย่างหนึ่ง",
                            counter);
    hint->setObjectName("LabelHint");
    counterLayout->addWidget(hint);
    GridSubjectDBView->ShowCounterIn(LabeSubjectCoun);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(ChooserBar());
    layout->addWidget(GridSubjectDBView, 1);
    layout->addWidget(counter);
}

void TeachingFrame::MakeReadOnly()
{
    // Locks the assignments alone; the selectors and the search stay usable, so other records can
    // still be looked up.
    QueryTeach.SetReadOnly(true);
    GridSubjectDBView->SetReadOnly(true);
}

void TeachingFrame::OpenData()
{
    // QueryBSubject is missing from the lists opened here because it needs a year; OpenAssignments
    // opens it once a teacher is chosen.
    ChosenID_ = -1;
    for (DataSet* list :
         {&QueryBCurriculum, &QueryBTerm, &QueryBClass, &QueryBRoom, &QueryBStudyGroup, &QueryBPerson, &QueryBPsnName})
        if (!list->IsOpen())
            list->Open();
    // The lists must be open before a first key can be read from them. An empty list gives a null
    // key.
    EditTerm->SetKey(Terms_.Count() ? Terms_.KeyAt(0) : Value());
    if (EditCurriculum)
        EditCurriculum->SetKey(Curricula_.Count() ? Curricula_.KeyAt(0) : Value());
    {
        // setValue emits valueChanged, and Opening_ makes that handler return at once. The inner
        // block ends the flag before Remember records year, term and curriculum together.
        const QScopedValueRollback opening(Opening_, true);
        EditYear->setValue(Dm().State.AcademicYear);
    }
    Remember();
    SetDefaults();
    EditYear->setFocus();
}

void TeachingFrame::SetDefaults()
{
    // Without a settings row the defaults from the constructor stand. The names in ConfigDefaults
    // are used both as settings columns and as assignment columns, so they must exist in both.
    const Records config = Dm().Db().Select("SELECT * FROM SysMConfig");
    if (config.empty())
        return;
    for (const char* field : ConfigDefaults)
        QueryTeach.SetDefault(field, config.front()[field]);
}

Records TeachingFrame::Find(int id, const QString& code)
{
    // A code is read without the blanks around it, a subject's as it is stored or typed (a teacher's code alike).
    return Dm().Db().Select(Text().FindSql, {{"ID", id},
                                             {"Code", SubjectCodeAsRead(code)},
                                             {"AcademicYear", EditYear->value()},
                                             {"CurriculumID", EditCurriculum ? EditCurriculum->Key() : Value()}});
}

bool TeachingFrame::Take(const Records& found, bool keepCode, const QString& notFound)
{
    if (found.empty()) {
        // The choice is dropped before OpenAssignments so that it closes the old list, and the
        // notice appears over an empty screen. A typed code is kept so that the user can correct
        // it.
        ChosenID_ = -1;
        LabelName->clear();
        if (!keepCode)
            EditCode->clear();
        OpenAssignments();
        FormDialogDataNotFound::Show(this, notFound);
        return false;
    }
    // Only the first row found is used. ChosenID_ must be set before OpenAssignments reads it, and
    // the code box is rewritten with the code as stored.
    ChosenID_ = found.front()["ID"].AsInt();
    LabelName->setText(found.front()["Name"].AsString());
    EditCode->setText(found.front()["Code"].AsString());
    OpenAssignments();
    return true;
}

void TeachingFrame::FindData()
{
    // The search starts from the code in the box, as typed by the search button beside it; left without a choice,
    // it leaves the box showing the code whose assignments the screen shows.
    TypedEntry* entry = TypedEntry::Of(EditCode);
    const QString typed = EditCode->text().trimmed();
    // EditCurriculum is null on the teacher screen, so it may be touched in the subject branch
    // alone. A null curriculum key is passed to the search as 0.
    const int id = Scope_ == TeachScope::Teacher
                       ? PersonSearch(this).Execute(1, typed)
                       : SubjectSearch(this).Execute(EditYear->value(),
                                                     EditCurriculum->Key().IsNull() ? 0 : EditCurriculum->Key().AsInt(),
                                                     std::nullopt, typed);
    if (id == -1 && entry)
        entry->Drop();
    // The pending row is settled only after a record has been picked, so a cancelled search raises
    // no save question. If the save is refused, the old record stays chosen.
    if (id == -1 || !Settle())
        return;
    Take(Find(id, {}), false, {});
}

bool TeachingFrame::FindByCode()
{
    // Does not settle a pending row itself: the callers in ChooserBar do so first. After a change
    // of year, the same code is looked up again under the new year.
    return Take(Find(0, EditCode->text().trimmed()), true, Text().CodeNotFound);
}

void TeachingFrame::OpenAssignments()
{
    // Both sets are closed before new parameters go in, and with -1 they stay closed. Subjects
    // open ahead of the assignments, whose grid looks up codes and names in them; the subject
    // screen has no such columns and leaves them closed.
    QueryBSubject.Close();
    QueryTeach.Close();
    if (ChosenID_ == -1)
        return;
    QueryBSubject.SetParameter("AcademicYear", EditYear->value());
    if (Scope_ == TeachScope::Teacher)
        QueryBSubject.Open();
    QueryTeach.SetParameter("AcademicYear", EditYear->value());
    QueryTeach.SetParameter("TermID", EditTerm->Key());
    QueryTeach.SetParameter("ID", ChosenID_);
    QueryTeach.Open();
}

bool TeachingFrame::Settle()
{
    return SettlePending(this, QueryTeach);
}

void TeachingFrame::Changed(const std::function<void()>& reload)
{
    // The selector already shows its new value here. When the save is refused, all selectors go
    // back to the remembered values, and the blocker keeps EditYear from calling this method again
    // through valueChanged.
    if (!Settle()) {
        const QSignalBlocker blocker(EditYear);
        EditYear->setValue(ShownYear_);
        EditTerm->SetKey(ShownTerm_);
        if (EditCurriculum)
            EditCurriculum->SetKey(ShownCurriculum_);
        return;
    }
    // Must follow Settle, which still needs the old values, and precede the reload, so that rows
    // typed afterwards get the new ones.
    Remember();
    Guard(this, reload);
}

void TeachingFrame::Remember()
{
    ShownYear_ = EditYear->value();
    ShownTerm_ = EditTerm->Key();
    ShownCurriculum_ = EditCurriculum ? EditCurriculum->Key() : Value();
}

void TeachingFrame::AskSave()
{
    // A save that the database refuses is shown, and the screen is left without the row.
    if (!SettleToLeave(this, QueryTeach) && QueryTeach.IsEditing())
        QueryTeach.Cancel();
}

} // namespace pelorin
