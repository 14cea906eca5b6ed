/*
 * Lists and edits the RegTTranscript rows of one year and term in a grid, for a room's students
 * one at a time, for one student, or for one subject. A typed or searched code goes through Choose
 * and Take, which set ChosenID and call OpenRegistrations; that fills the lookup lists, sets the
 * query's parameters, records them in Shown_ and opens the list. New rows take their year and term
 * from Shown_ rather than from the boxes, which may have moved on since. Edits pass through the
 * handlers that the constructor puts on QueryTranscript, where ownership is checked, the user is
 * asked and the row is stamped. Callers settle a pending row before the list is reopened.
 */
#include "academic/TranscriptFrame.h"

#include "academic/AssessSet.h"
#include "academic/HeldResults.h"
#include "academic/ResultsCommands.h"
#include "academic/SelectCourse.h"
#include "core/DataModule.h"
#include "core/frames/FindDialog.h"
#include "core/frames/NamedLists.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomBar.h"
#include "core/frames/RoomOrder.h"
#include "core/frames/RoomSearch.h"
#include "core/frames/SharedDialogs.h"
#include "core/frames/SubjectSearch.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/SubjectCode.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <set>

namespace pelorin {
namespace {

// Serves two paths: the notice when a subject's list is not opened for a teacher, and the error
// that stops a post or delete.
constexpr const char* NotYourGroup = "คุณไม่ได้รับสิทธิ์แก้ไขข้อมูลดังกล่าว";

/// Whether the signed-in teacher is one of the three of a teaching record of the year, term and subject, for the
/// study group, or, with none (0 or null), for the class and room.
bool Teaches(int year, const Value& termId, const Value& subjectId, const Value& studyGroupId, const Value& classId,
             const Value& roomId)
{
    // With no positive PersonID nobody is matched against the three teacher columns, and no query
    // is run.
    const int me = Dm().State.PersonID;
    if (me <= 0)
        return false;
    // StudyGroupID 5 asks for a teaching record of group 5 and leaves class and room out of the
    // condition; 0 or null asks by ClassID and RoomID. A null class or room then matches nothing,
    // since SQL's = is not true for null.
    const bool byGroup = !studyGroupId.IsNull() && studyGroupId.AsInt() != 0;
    const QString group = byGroup ? "StudyGroupID = :StudyGroupID" : "ClassID = :ClassID AND RoomID = :RoomID";
    return Dm().Db()
               .Scalar("SELECT COUNT(*) FROM RegTTeach WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND "
                       "SubjectID = :SubjectID AND " +
                           group + " AND (PersonID = :Me OR Person2ID = :Me OR Person3ID = :Me)",
                       {{"AcademicYear", year},
                        {"TermID", termId},
                        {"SubjectID", subjectId},
                        {"StudyGroupID", studyGroupId},
                        {"ClassID", classId},
                        {"RoomID", roomId},
                        {"Me", me}})
               .AsInt() > 0;
}

/// The school's current year and term, in which alone a teacher changes his groups' results; term 0 is the year's.
bool IsCurrentTerm(int year, const Value& termId)
{
    // With the school in year 2567, term 1, rows of 2567 in term 1 or 0 pass, while term 2 of 2567
    // and every term of 2566 fail. A null term is tested first and counts as not current.
    return year == Dm().State.AcademicYear && !termId.IsNull() &&
           (termId.AsInt() == Dm().State.TermID || termId.AsInt() == 0);
}

} // namespace

// The order here matters: the lookup lists exist before the columns that use them, and the grid
// before the layout that places it. Classes_, Rooms_ and StudyGroups_ are built on datasets that
// the class declares before them, so keep that order of members. Side_ is a reference, so the side
// passed in must outlive the frame.
TranscriptFrame::TranscriptFrame(Shell& shell, TranscriptScope scope, const TranscriptSide& side, QWidget* parent)
    : Frame(shell, parent), Term(this), QueryTranscript(Dm().Db(), "QueryTranscript"),
      QueryBSubject(Dm().Db(), "QueryBSubject"), QueryBPerson(Dm().Db(), "QueryBPerson"),
      QueryBGrade(Dm().Db(), "QueryBGrade"), QueryBAssess(Dm().Db(), "QueryBAssess"),
      QueryTrUpdate(Dm().Db(), "QueryTrUpdate"), QueryStudent(Dm().Db(), "QueryStudent"),
      QueryBClass(Dm().Db(), "QueryBClass"), QueryBRoom(Dm().Db(), "QueryBRoom"),
      QueryBStudyGroup(Dm().Db(), "QueryBStudyGroup"), Scope_(scope), Side_(side),
      Classes_(QueryBClass, "ClassID", "ClassSName"), Rooms_(QueryBRoom, "RoomID", "RoomName"),
      StudyGroups_(QueryBStudyGroup, "StudyGroupID", "StudyGroupName")
{
    // The scope's enum value is the index: Room 0, Person 1, Subject 2. Reordering the enum would
    // give the screens each other's names.
    const QString name = side.ObjectNames[int(scope)];
    setObjectName(name);
    // A plain QWidget subclass does not paint a style sheet's background without this attribute.
    // The #name selector below keeps the colour to the frame itself, so child widgets do not take
    // it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("#%1 { background: #44484F; }").arg(name) + PanelStyle());
    FindOnF5 = true;

    // The year and curriculum are filled in by OpenLookups at each opening, as SubjectIDs belong
    // to one year and curriculum in RegMSubject.
    QueryBSubject.SetSql("SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = "
                         ":AcademicYear AND CurriculumID = :CurriculumID ORDER BY SubjectCode COLLATE Thai");
    // The inner join leaves out anyone not placed in a room in the year, so a subject's list
    // offers just students who have a class.
    QueryBPerson.SetSql("SELECT ComMPerson.PersonCode, ComMPerson.FirstName, ComMPerson.LastName, "
                        "ComMPerson.PersonID FROM ComMPerson INNER JOIN RegTClassRoom ON ComMPerson.PersonID = "
                        "RegTClassRoom.PersonID WHERE RegTClassRoom.AcademicYear = :AcademicYear ORDER BY "
                        "ComMPerson.PersonCode COLLATE Thai");
    QueryBClass.SetSql(ActiveRowsSql(Named::Class));
    QueryBRoom.SetSql(ActiveRowsSql(Named::Room));
    QueryBStudyGroup.SetSql(ActiveRowsSql(Named::StudyGroup));
    QueryBGrade.SetSql(ActiveRowsSql(Named::Grade));
    QueryBAssess.SetSql("SELECT AssessID, AssessScore FROM RegBAssess WHERE ActiveStatus = 1 ORDER BY AssessID");
    for (DataSet* list : {&QueryBSubject, &QueryBPerson, &QueryStudent, &QueryBClass, &QueryBRoom, &QueryBStudyGroup,
                          &QueryBGrade, &QueryBAssess})
        list->SetReadOnly(true);
    // Several lookup lists share one dataset and one key: a row's SubjectID shows as a code
    // through SubjectCodes and as a name through SubjectNames, and both follow when the ID
    // changes.
    Grades = std::make_shared<LookupList>(QueryBGrade, "GradeID", "GradeName");
    Assesses = std::make_shared<LookupList>(QueryBAssess, "AssessID", "AssessScore");
    SubjectCodes = std::make_shared<LookupList>(QueryBSubject, "SubjectID", "SubjectCode");
    SubjectNames = std::make_shared<LookupList>(QueryBSubject, "SubjectID", "SubjectName");
    PersonCodes = std::make_shared<LookupList>(QueryBPerson, "PersonID", "PersonCode");
    // A code's list says whose or which it is.
    SubjectCodes->ShowBeside({"SubjectName"});
    PersonCodes->ShowBeside({"FirstName", "LastName"});
    FirstNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "FirstName");
    LastNames = std::make_shared<LookupList>(QueryBPerson, "PersonID", "LastName");

    // The list's SQL joins other tables for its order, but writes go to RegTTranscript alone,
    // found by these four fields. ListSql must therefore select all four in every scope.
    QueryTranscript.SetUpdateTable("RegTTranscript");
    QueryTranscript.SetKeyFields({"PersonID", "SubjectID", "AcademicYear", "TermID"});
    // The steps build on each other: a new row gets its key fields first, because the ownership
    // check reads them; the question about moved results follows; the stamp comes last, so that a
    // row refused or kept as it was is not stamped.
    QueryTranscript.BeforePost += [this](DataSet& data) {
        // A new row belongs to the list on show, even when a box has changed and its save question settles it.
        if (data.State() == DataState::Insert) {
            // If the list was opened for 2566 and the year box already says 2567, the row still
            // goes to 2566, where the user was typing it.
            data.Set("AcademicYear", Shown_.Year);
            data.Set("TermID", Shown_.TermID);
            if (Scope_ == TranscriptScope::Person)
                data.Set("PersonID", ChosenID);
            if (Scope_ == TranscriptScope::Subject) {
                data.Set("SubjectID", ChosenID);
                // Shown_ holds 0 here when the list was opened by room, so the row is then tied to
                // no study group.
                data.Set("StudyGroupID", Shown_.StudyGroupID);
            }
        }
        if (Level() == OwnGroupsAccess)
            CheckOwnResult(data, true);
        // An inserted row has no stored results that could move, so just edits are asked about.
        // The result screens skip the question.
        if (!Side_.Results && data.State() == DataState::Edit)
            AskBeforeMovingResults(data);
        Dm().Stamp(data);
    };
    // A delete has no pending values, hence the false: the row is judged as it stands in the list.
    QueryTranscript.BeforeDelete += [this](DataSet& data) {
        if (Level() == OwnGroupsAccess)
            CheckOwnResult(data, false);
    };
    if (side.Results) {
        // A new result is ungraded and unassessed; a cell cleared later is stored as no value.
        for (const char* field : {"GradeID", "ReGradeID", "ReStudyGradeID", "AssessLiteratureID", "AssessQualityID"})
            QueryTranscript.SetDefault(field, 0);
        // The GPA is read from the database, so a cell typed but not yet posted cannot alter it;
        // other kinds of change read it again.
        QueryTranscript.Changed.Add(this, [this](const DataChange& change) {
            if (change.What != DataChange::Value)
                ShowGPA();
        });
    }
    // A second dataset on the same table and key lets the room's pass run over all its students
    // while the grid's dataset stays on one. The handlers of QueryTranscript do not run for it, so
    // it needs its own stamp.
    QueryTrUpdate.SetUpdateTable("RegTTranscript");
    QueryTrUpdate.SetKeyFields({"PersonID", "SubjectID", "AcademicYear", "TermID"});
    QueryTrUpdate.BeforePost += [](DataSet& data) { Dm().Stamp(data); };
    // Columns receives a frame whose lookup lists are ready but whose boxes, buttons and layout
    // are not, so it must not touch those.
    GridSubject = new Grid(QueryTranscript, side.Columns(*this), this);
    GridSubject->setObjectName("GridSubject");

    // Each scope builds its own controls. The pointers of the others keep the null that the class
    // gives them, which is why shared methods test the pointer or the scope before using one.
    QLayout* top = Scope_ == TranscriptScope::Room     ? RoomLayout()
                   : Scope_ == TranscriptScope::Person ? PersonLayout()
                                                       : SubjectLayout();
    setLayout(top);
    // The term stands after the curriculum in the subject's row; the layout moved it into that bar, last in Tab.
    if (Scope_ == TranscriptScope::Subject)
        setTabOrder(Curriculum->EditCurriculum, Term.EditTerm);
    // These two scopes have one fixed query. The subject's depends on whether room or group is
    // chosen, so OpenRegistrations sets it at each opening.
    if (Scope_ != TranscriptScope::Subject)
        QueryTranscript.SetSql(ListSql());
    top->setContentsMargins(8, 8, 8, 8);
    // Each student's list, opened by a choice or by the room's list moving on, says why it is empty.
    QueryTranscript.AfterOpen.Add(this, [this](DataSet&) { SayWhyNoRows(); });
    // Without this, the explanation for one student would stay beside a list that has been closed.
    QueryTranscript.AfterClose.Add(this, [this](DataSet&) {
        if (LabelNoRows)
            LabelNoRows->clear();
    });
    // When the save is refused, the old term's list stays open under the newly chosen term, and
    // Shown_ still names the old one.
    Term.EditTerm->Chosen.Add(this, [this](const Value&) {
        if (Settled())
            OpenRegistrations();
    });
}

// Defined here, where ResultsCommands is a complete type: the unique_ptr in the header sees just a
// forward declaration and could not delete it there.
TranscriptFrame::~TranscriptFrame() = default;

int TranscriptFrame::Year() const
{
    // The room's bar brings its own year box. The other two scopes have no Bar, so their layouts
    // must set EditYear before this is called.
    return Bar ? Bar->Year() : EditYear->value();
}

Value TranscriptFrame::TermID() const
{
    return Term.TermID();
}

// OpenRegistrations does not settle a pending row itself, so user actions that lead to it call
// this first and stop on false.
bool TranscriptFrame::Settled()
{
    return SettlePending(this, QueryTranscript);
}

QString TranscriptFrame::ListSql() const
{
    // The key serves to find the row again on writing. Names are qualified because the joined
    // tables also have columns such as PersonID.
    QString fields = "RegTTranscript.PersonID, RegTTranscript.SubjectID, RegTTranscript.AcademicYear, "
                     "RegTTranscript.TermID, RegTTranscript.Version, RegTTranscript.UserID";
    // A field named GradeID adds ", RegTTranscript.GradeID"; the registration and result screens
    // thus share the rest of the query.
    for (const QString& field : Side_.Fields)
        fields += ", RegTTranscript." + field;
    if (Scope_ == TranscriptScope::Subject) {
        // The two choices filter different things: group looks at the StudyGroupID of the result
        // row, room at the student's placement in the year. A row with StudyGroupID 5 whose
        // student sits in room 2 is therefore listed under both group 5 and room 2.
        const QString where = BtnGroup->isChecked()
                                  ? "AND RegTTranscript.StudyGroupID = :StudyGroupID "
                                  : "AND RegTTranscript.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE "
                                    "AcademicYear = :AcademicYear AND ClassID = :ClassID AND RoomID = :RoomID) ";
        // The inner join on RegTClassRoom also applies to groups, so a student with no placement
        // in the year is left out of the list even if his row has the group.
        return "SELECT " + fields +
               " FROM (RegTTranscript INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTTranscript.PersonID) "
               "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = RegTTranscript.PersonID AND "
               "RegTClassRoom.AcademicYear = RegTTranscript.AcademicYear WHERE RegTTranscript.AcademicYear = "
               ":AcademicYear AND RegTTranscript.TermID = :TermID AND RegTTranscript.SubjectID = :SubjectID " +
               where + RoomOrder();
    }
    // RegMSubject is joined for the sort order, and its inner join drops a row whose subject is
    // not found there.
    return "SELECT " + fields +
           " FROM RegTTranscript INNER JOIN RegMSubject ON RegTTranscript.SubjectID = RegMSubject.SubjectID "
           "WHERE RegTTranscript.AcademicYear = :AcademicYear AND RegTTranscript.TermID = :TermID AND "
           "RegTTranscript.PersonID = :PersonID ORDER BY RegMSubject.SubjectTypeID, RegMSubject.SubjectGroupID, "
           "RegMSubject.SubjectCode COLLATE Thai";
}

void TranscriptFrame::MakeReadOnly()
{
    // AddCourse and SetAssess test this flag themselves, so they do nothing even when called by
    // something other than their buttons.
    ReadOnly_ = true;
    QueryTranscript.SetReadOnly(true);
    GridSubject->SetReadOnly(true);
    if (BtnAddCourse)
        BtnAddCourse->setEnabled(false);
    // Its pass would stop at the first row, refused as read-only.
    if (BtnSetAssess)
        BtnSetAssess->setEnabled(false);
    if (Books)
        Books->MakeReadOnly();
}

// For the subject scope alone, as it reads BtnGroup and the group's boxes without testing them. By
// group, class and room go in as null, so an empty group box, which makes Teaches fall back to
// class and room, matches no record and gives false.
bool TranscriptFrame::TeachesShownGroup() const
{
    const bool byGroup = BtnGroup->isChecked();
    return Teaches(Year(), TermID(), ChosenID, byGroup ? EditStudyGroup->Key() : Value(0),
                   byGroup ? Value() : EditClass->Key(), byGroup ? Value() : EditRoom->Key());
}

// Called with true as well as false when a list is opened, so that a list locked for a past term
// becomes writable again on return to the current one.
void TranscriptFrame::KeepToOwnGroups(bool writable)
{
    QueryTranscript.SetReadOnly(!writable);
    GridSubject->SetReadOnly(!writable);
    // The room's pass sets every result of its students, whoever teaches them; the subject's only the listed ones.
    if (BtnSetAssess)
        BtnSetAssess->setEnabled(writable && Scope_ == TranscriptScope::Subject);
}

// With `pending`, an edit is checked twice. Moving a row from a student he teaches to one he does
// not fails on the new values, and the reverse fails on the old. An insert has no earlier row, so
// just its new values count; a delete checks the row at the current position.
void TranscriptFrame::CheckOwnResult(const DataSet& data, bool pending) const
{
    // Takes a reader of fields instead of a row, so that one test serves the pending values, the
    // original record and a row of the list.
    const auto check = [](const std::function<Value(const char*)>& field) {
        const int year = field("AcademicYear").AsInt();
        // The result row holds a study group but no class or room, so these come from the
        // student's placement in the row's own year. A student without one gets nulls, and can
        // then pass by study group alone.
        const Record placed = Dm().Db().First(
            "SELECT ClassID, RoomID FROM RegTClassRoom WHERE PersonID = :PersonID AND AcademicYear = :AcademicYear",
            {{"PersonID", field("PersonID")}, {"AcademicYear", year}});
        // Throwing from the BeforePost or BeforeDelete handler is what keeps the row from being
        // written or deleted.
        if (!IsCurrentTerm(year, field("TermID")) ||
            !Teaches(year, field("TermID"), field("SubjectID"), field("StudyGroupID"),
                     placed.IsBlank() ? Value() : placed["ClassID"], placed.IsBlank() ? Value() : placed["RoomID"]))
            throw Error(NotYourGroup);
    };
    // A changed row must be the teacher's both as it was and as it is to be.
    if (pending)
        check([&data](const char* name) { return data[name]; });
    // During an edit the current row reads as the pending one: as it was, it is the row first read.
    if (data.State() == DataState::Edit)
        check([was = data.Original()](const char* name) { return was[name]; });
    else if (data.State() != DataState::Insert && data.Position() >= 0)
        check([&data](const char* name) { return data.ValueAt(data.Position(), name); });
}

void TranscriptFrame::AskBeforeMovingResults(const DataSet& data)
{
    // The registration screens show no results, and a row's key is changed in place: a grade or score it holds
    // would go with it to the other subject or student unseen.
    const bool subject = Scope_ == TranscriptScope::Subject;
    // The list fixes the rest of the key: under one subject the student can be changed, under one
    // student the subject.
    const char* moved = subject ? "PersonID" : "SubjectID";
    const Record was = data.Original();
    // Edits that leave this field alone end here, without a query or a question.
    if (was.IsBlank() || data[moved] == was[moved])
        return;
    // Looked up under the old key, since the new one is not stored yet, and with every column,
    // since the registration list does not read the result columns it would need.
    const Record stored = Dm().Db().First(
        "SELECT * FROM RegTTranscript WHERE PersonID = :PersonID AND SubjectID = :SubjectID AND AcademicYear = "
        ":AcademicYear AND TermID = :TermID",
        {{"PersonID", was["PersonID"]},
         {"SubjectID", was["SubjectID"]},
         {"AcademicYear", was["AcademicYear"]},
         {"TermID", was["TermID"]}});
    // A row gone from under the list is refused by the post itself.
    const QString held = stored.IsBlank() ? QString() : HeldResultsText(Dm().Db(), stored);
    // Empty both for a row that holds no results and for one no longer stored; neither calls for a
    // question.
    if (held.isEmpty())
        return;
    // The names come from the lists that OpenLookups opens for the scope: students under a
    // subject, subjects otherwise.
    const auto named = [&](const Value& id) {
        return subject ? PersonCodes->NameOf(id) + " " + FirstNames->NameOf(id) + " " + LastNames->NameOf(id)
                       : "วิชา " + SubjectCodes->NameOf(id) + " " + SubjectNames->NameOf(id);
    };
    // %1 is the old owner, %2 what is held and %3 the new owner, used twice. One arg call with all
    // three fills them in a single pass, so a % sign in a name is not taken for a placeholder.
    const QString question = QString("แถวของ%1 มี%2 บันทึกไว้แล้ว\nเมื่อเปลี่ยนเป็น%3 ผลการเรียนและคะแนนเหล่านี้จะย้ายไปเป็นของ%3 ด้วย\n"
                                     "ท่านจะเปลี่ยนหรือไม่ ?")
                                 .arg(subject ? "นักเรียน " + named(was[moved]) : named(was[moved]), held,
                                      subject ? "นักเรียน " + named(data[moved]) : named(data[moved]));
    if (!FormDialogConfirm(this, subject ? "เปลี่ยนนักเรียน" : "เปลี่ยนวิชา", question, "เปลี่ยน").Execute())
        throw Abort();
}

void TranscriptFrame::OpenData()
{
    // These buttons are switched off here for good; KeepToOwnGroups later handles the grid and the
    // assessment button list by list.
    if (Level() == OwnGroupsAccess) {
        // Registering students and reading workbooks in are no results of a teacher's own group.
        if (BtnAddCourse)
            BtnAddCourse->setEnabled(false);
        if (Books)
            for (QPushButton* button : {Books->BtnImport1, Books->BtnImportAll})
                button->setEnabled(false);
    }
    if (LabelGPA)
        LabelGPA->clear();
    // The registration screens have no grade columns to feed, so these stay closed there. The
    // IsOpen test lets a list already open be kept.
    for (DataSet* list : {&QueryBGrade, &QueryBAssess})
        if (Side_.Results && !list->IsOpen())
            list->Open();
    Term.Open();
    for (DataSet* list : {&QueryBClass, &QueryBRoom, &QueryBStudyGroup})
        if (Scope_ == TranscriptScope::Subject && !list->IsOpen())
            list->Open();
    if (Scope_ == TranscriptScope::Subject) {
        // The keys are read from the lists just opened, so this must follow the loop above. An
        // empty list leaves its box without a key, which matches no rows.
        EditClass->SetKey(Classes_.Count() ? Classes_.KeyAt(0) : Value());
        EditRoom->SetKey(Rooms_.Count() ? Rooms_.KeyAt(0) : Value());
        EditStudyGroup->SetKey(StudyGroups_.Count() ? StudyGroups_.KeyAt(0) : Value());
    }
    if (Bar) {
        Bar->Open();
        Bar->EditYear->setFocus();
        // The room scope ends here, as EditYear used below belongs to the other two.
        return;
    }
    if (Curriculum)
        Curriculum->Open();
    else
        EditYear->setValue(Dm().State.AcademicYear);
    EditYear->setFocus();
}

// Both lists are closed first, so that no codes or names of the former year remain; then the one
// whose rows can be chosen in the grid is opened.
void TranscriptFrame::OpenLookups()
{
    QueryBSubject.Close();
    QueryBPerson.Close();
    if (Scope_ == TranscriptScope::Subject) {
        QueryBPerson.SetParameter("AcademicYear", Year());
        QueryBPerson.Open();
        return;
    }
    QueryBSubject.SetParameter("AcademicYear", Year());
    // A student's curriculum is that of his class in the shown year. Take stores it before it
    // calls OpenRegistrations, which leads here.
    QueryBSubject.SetParameter("CurriculumID", Scope_ == TranscriptScope::Room ? Bar->CurriculumID() : CurriculumID);
    QueryBSubject.Open();
}

// For the room scope alone, since it reads Bar. The SQL is put together at each opening, so the
// order that RoomOrder gives at that moment applies.
void TranscriptFrame::OpenStudents()
{
    QueryStudent.Close();
    QueryStudent.SetSql("SELECT RegTClassRoom.PersonID, ComMPerson.PersonCode, ComMPerson.FirstName, "
                        "ComMPerson.LastName FROM RegTClassRoom INNER JOIN ComMPerson ON RegTClassRoom.PersonID = "
                        "ComMPerson.PersonID WHERE RegTClassRoom.AcademicYear = :AcademicYear AND "
                        "RegTClassRoom.ClassID = :ClassID AND RegTClassRoom.RoomID = :RoomID " +
                        RoomOrder());
    QueryStudent.SetParameter("AcademicYear", Bar->Year());
    QueryStudent.SetParameter("ClassID", Bar->ClassID());
    QueryStudent.SetParameter("RoomID", Bar->RoomID());
    QueryStudent.Open();
}

void TranscriptFrame::OpenRegistrations()
{
    // Closing comes first, so that each early return below leaves an empty grid instead of the
    // former list.
    QueryTranscript.Close();
    if (Scope_ != TranscriptScope::Room && ChosenID == -1) {
        QueryBSubject.Close();
        QueryBPerson.Close();
        return;
    }
    // Opened before the list itself, so that codes and names can be shown for its rows, and closed
    // above when nothing is chosen.
    OpenLookups();
    if (Scope_ == TranscriptScope::Subject)
        QueryTranscript.SetSql(ListSql());
    QueryTranscript.SetParameter("AcademicYear", Year());
    QueryTranscript.SetParameter("TermID", TermID());
    // An empty room passes PersonID 0, which SayWhyNoRows takes as no student and stays silent
    // about.
    if (Scope_ == TranscriptScope::Room) {
        // The list follows the student list; its first student's rows open with it.
        QueryTranscript.SetParameter("PersonID", QueryStudent.IsEmpty() ? Value(0) : QueryStudent["PersonID"]);
    } else if (Scope_ == TranscriptScope::Person) {
        QueryTranscript.SetParameter("PersonID", ChosenID);
    } else {
        QueryTranscript.SetParameter("SubjectID", ChosenID);
        // All three are set whichever choice is on; the query text from ListSql names either the
        // group or the class and room.
        QueryTranscript.SetParameter("StudyGroupID", EditStudyGroup->Key());
        QueryTranscript.SetParameter("ClassID", EditClass->Key());
        QueryTranscript.SetParameter("RoomID", EditRoom->Key());
    }
    // Recorded at the same moment as the parameters, so a new row gets the values its list was
    // read with. A list by room records group 0.
    Shown_ = {Year(), TermID(),
              Scope_ == TranscriptScope::Subject && BtnGroup->isChecked() ? EditStudyGroup->Key() : Value(0)};
    if (Level() == OwnGroupsAccess) {
        // A teacher opens the results of his own groups only, and changes them in the current term alone.
        if (Scope_ == TranscriptScope::Subject && !TeachesShownGroup()) {
            // The list was closed above and stays so; locking it as well keeps the grid from
            // taking new rows.
            KeepToOwnGroups(false);
            return FormDialogDataNotFound::Show(this, NotYourGroup);
        }
        // A room's or student's list may also hold subjects that other teachers teach. They are
        // shown, and CheckOwnResult refuses them one by one when posted or deleted.
        KeepToOwnGroups(IsCurrentTerm(Year(), TermID()));
    }
    QueryTranscript.Open();
}

void TranscriptFrame::SayWhyNoRows()
{
    if (!LabelNoRows)
        return;
    LabelNoRows->clear();
    // Read from the dataset's parameter instead of ChosenID, because in the room scope the list
    // follows the current student and ChosenID is not set.
    const Value person = QueryTranscript.Parameter("PersonID");
    if (!QueryTranscript.IsOpen() || !QueryTranscript.IsEmpty() || person.IsNull() || person.AsInt() <= 0)
        return;
    // The terms list starts on its first term, the whole year, which a curriculum of terms leaves empty.
    QStringList terms;
    // The left join keeps a term that RegBTerm does not name; its number is then shown in place of
    // a name.
    for (const Record& term : Dm().Db().Select(
             "SELECT DISTINCT RegTTranscript.TermID, RegBTerm.TermName FROM RegTTranscript LEFT JOIN RegBTerm ON "
             "RegBTerm.TermID = RegTTranscript.TermID WHERE RegTTranscript.AcademicYear = :AcademicYear AND "
             "RegTTranscript.PersonID = :PersonID AND RegTTranscript.TermID <> :TermID ORDER BY RegTTranscript.TermID",
             {{"AcademicYear", Year()}, {"PersonID", person}, {"TermID", TermID()}}))
        terms << (term["TermName"].AsString().isEmpty() ? term["TermID"].AsString() : term["TermName"].AsString());
    // With no rows in another term either, there is nothing to point to and the label stays empty.
    if (terms.isEmpty())
        return;
    // With term 0 chosen and subjects in terms 1 and 2, the text names the chosen term and year,
    // then both terms joined by the Thai word for "and".
    LabelNoRows->setText(QString("ไม่มีรายวิชาใน%1 ของปีการศึกษา %2 รายวิชาของนักเรียนคนนี้อยู่ใน%3 "
                                 "ให้เลือกภาคเรียนที่ช่องภาคเรียน")
                             .arg(Term.EditTerm->text())
                             .arg(Year())
                             .arg(terms.join(" และ")));
}

bool TranscriptFrame::Take(const Record& found, bool fillCode, const QString& chosenCode, const QString& notFound)
{
    const bool person = Scope_ == TranscriptScope::Person;
    // ChosenID becomes -1 before OpenRegistrations, which then closes the list and its lookups.
    // The notice comes after that, so the former record is already gone when it shows.
    if (found.IsBlank()) {
        ChosenID = -1;
        LabelName->clear();
        // A search's choice that the year does not hold stands in the box as a code typed and refused would, for
        // Escape to bring back the record shown before.
        if (TypedEntry* entry = TypedEntry::Of(EditCode); fillCode && entry)
            entry->Refuse(chosenCode);
        else if (fillCode)
            EditCode->clear();
        OpenRegistrations();
        FormDialogDataNotFound::Show(this, notFound);
        return false;
    }
    ChosenID = found[person ? "PersonID" : "SubjectID"].AsInt();
    // Must precede OpenRegistrations, whose subject list is read for this curriculum.
    if (person)
        CurriculumID = found["CurriculumID"];
    // The cast is unchecked, so the person layout must make LabelName a NameLabel.
    if (person)
        static_cast<NameLabel*>(LabelName)->SetName(found["FirstName"].AsString(), found["LastName"].AsString());
    else
        LabelName->setText(found["SubjectName"].AsString());
    // A typed code is already in the box; just a choice from the search has to be written there.
    if (fillCode)
        EditCode->setText(found[person ? "PersonCode" : "SubjectCode"].AsString());
    OpenRegistrations();
    return true;
}

// Serves two callers: FindByCode passes the typed code with id 0, FindData the id found with an
// empty code. The OR in each query lets either one match.
bool TranscriptFrame::Choose(const QString& code, int id, bool fillCode)
{
    // Searches by ID without the year, so a choice that the shown year does not hold still yields
    // a code for Take to put in the box.
    const auto chosenCode = [&](const char* sql) {
        return fillCode ? Dm().Db().Scalar(sql, {{"ID", id}}).AsString() : code;
    };
    if (Scope_ == TranscriptScope::Person) {
        // The joins through RegTClassRoom to RegBClass bring the curriculum along, and also make a
        // student without a class in the year come back blank.
        const Record found = Dm().Db().First("SELECT RegBClass.CurriculumID, ComMPerson.PersonCode, "
                                             "ComMPerson.PersonID, ComMPerson.FirstName, ComMPerson.LastName "
                                             "FROM RegBClass INNER JOIN (ComMPerson INNER JOIN RegTClassRoom ON "
                                             "ComMPerson.PersonID = RegTClassRoom.PersonID) ON RegBClass.ClassID = "
                                             "RegTClassRoom.ClassID WHERE ComMPerson.PersonTypeID = 0 AND "
                                             "RegTClassRoom.AcademicYear = :AcademicYear AND (RegTClassRoom.PersonID = "
                                             ":PersonID OR ComMPerson.PersonCode = :PersonCode)",
                                             {{"AcademicYear", Year()}, {"PersonID", id}, {"PersonCode", code}});
        // The longer explanation costs further queries, so it is worked out just when nothing was
        // found.
        return Take(found, fillCode, chosenCode("SELECT PersonCode FROM ComMPerson WHERE PersonID = :ID"),
                    found.IsBlank() ? NoClassInYear(code, id) : QString());
    }
    // Stored codes are trimmed and the typed one goes through SubjectCodeAsRead, so spaces around
    // a stored code do not hide the subject.
    return Take(Dm().Db().First("SELECT SubjectID, SubjectCode, SubjectName FROM RegMSubject WHERE AcademicYear = "
                                ":AcademicYear AND CurriculumID = :CurriculumID AND (SubjectID = :SubjectID OR "
                                "TRIM(SubjectCode) = :SubjectCode)",
                                {{"AcademicYear", Year()},
                                 {"CurriculumID", Curriculum->CurriculumID()},
                                 {"SubjectID", id},
                                 {"SubjectCode", SubjectCodeAsRead(code)}}),
                fillCode, chosenCode("SELECT SubjectCode FROM RegMSubject WHERE SubjectID = :ID"));
}

QString TranscriptFrame::NoClassInYear(const QString& code, int id)
{
    // The same match as in Choose but without the class join, which tells a student without a
    // class from a code that belongs to nobody.
    const Record student =
        Dm().Db().First("SELECT PersonID, PersonCode, FirstName, LastName FROM ComMPerson WHERE PersonTypeID = 0 AND "
                        "(PersonID = :PersonID OR PersonCode = :PersonCode)",
                        {{"PersonID", id}, {"PersonCode", code}});
    if (student.IsBlank())
        return {};
    QStringList years;
    // A placement in 2566 in a class named A reads "2566 (A)"; if the class has no name or is not
    // found, "2566" alone.
    for (const Record& placed : Dm().Db().Select(
             "SELECT RegTClassRoom.AcademicYear, RegBClass.ClassSName FROM RegTClassRoom LEFT JOIN RegBClass ON "
             "RegBClass.ClassID = RegTClassRoom.ClassID WHERE RegTClassRoom.PersonID = :PersonID "
             "ORDER BY RegTClassRoom.AcademicYear",
             {{"PersonID", student["PersonID"]}}))
        years << (placed["ClassSName"].AsString().isEmpty()
                      ? placed["AcademicYear"].AsString()
                      : QString("%1 (%2)").arg(placed["AcademicYear"].AsString(), placed["ClassSName"].AsString()));
    // simplified() closes the gaps that an empty first or last name would leave.
    const QString who =
        QString("นักเรียนรหัส %1 %2 %3")
            .arg(student["PersonCode"].AsString(), student["FirstName"].AsString(), student["LastName"].AsString())
            .simplified();
    // A line each, so that the notice's narrow lines never part a year from its word.
    if (years.isEmpty())
        return who + "\nยังไม่มีชั้นเรียนในปีการศึกษาใด: จัดชั้นเรียนให้นักเรียนก่อน";
    return QString("%1\nไม่มีชั้นเรียนในปีการศึกษา %2\nมีชั้นเรียนในปีการศึกษา %3\nให้เลือกปีการศึกษาที่ช่องปีการศึกษา")
        .arg(who)
        .arg(Year())
        .arg(years.join(", "));
}

bool TranscriptFrame::FindByCode()
{
    // A refused save stops the lookup before ChosenID or the list is touched.
    return Settled() && Choose(EditCode->text(), 0, false);
}

void TranscriptFrame::FindData()
{
    if (Scope_ == TranscriptScope::Room)
        return FindStudentRoom(*this, *Bar, QueryStudent, "RegTClassRoom");
    // The search starts from the code in the box, as typed by the search button beside it; left without a choice,
    // it leaves the box showing the code whose record the screen shows.
    TypedEntry* entry = TypedEntry::Of(EditCode);
    const QString typed = EditCode->text().trimmed();
    // -1 stands for no choice, and it also stays when no curriculum is set and the subject search
    // is not opened.
    int found = -1;
    if (Scope_ == TranscriptScope::Person)
        found = PersonSearch(this).Execute(0, typed);
    else if (!Curriculum->CurriculumID().IsNull())
        found = SubjectSearch(this).Execute(
            Year(), Curriculum->CurriculumID().AsInt(),
            Level() == OwnGroupsAccess ? std::optional(Dm().State.PersonID) : std::nullopt, typed);
    if (found == -1 && entry)
        entry->Drop();
    // The pending row is settled after the choice, so a search closed without one leaves the edit
    // as it was.
    if (found != -1 && Settled())
        Choose({}, found, true);
}

void TranscriptFrame::AddCourse()
{
    if (ReadOnly_ || Level() == OwnGroupsAccess || !Settled())
        return;
    // Rows are read by index, which leaves the current student, and so the list on show, where it
    // is.
    std::vector<int> people;
    for (const QModelIndex& index : GridStudent->selectionModel()->selectedRows())
        people.push_back(QueryStudent.ValueAt(index.row(), "PersonID").AsInt());
    const Value curriculum = Bar->CurriculumID();
    if (!curriculum.IsNull()) {
        SelectCourse dialog(this);
        // The selection is cleared just when the dialog returns true, so after a cancel the same
        // students are still marked.
        if (dialog.Execute(Bar->Year(), TermID().AsInt(), curriculum.AsInt(), people))
            GridStudent->clearSelection();
    }
    QueryTranscript.Refresh();
}

void TranscriptFrame::ShowGPA()
{
    if (!LabelGPA)
        return;
    // Stays null for an empty room or when no student is chosen, and the label is then cleared
    // instead of keeping the last student's GPA.
    Value person;
    if (Scope_ == TranscriptScope::Room && QueryStudent.IsOpen() && !QueryStudent.IsEmpty())
        person = QueryStudent["PersonID"];
    else if (Scope_ == TranscriptScope::Person && ChosenID != -1)
        person = ChosenID;
    if (person.IsNull() || TermID().IsNull())
        return LabelGPA->clear();
    const Record gpa = Dm().Db().First(
        "SELECT GPA FROM VRegGPATerm WHERE PersonID = :PersonID AND AcademicYear = :AcademicYear AND TermID = :TermID",
        {{"PersonID", person}, {"AcademicYear", Year()}, {"TermID", TermID()}});
    LabelGPA->setText(gpa.IsBlank() ? QString() : gpa["GPA"].AsString());
}

void TranscriptFrame::SetAssess()
{
    // Settling first keeps the pass from meeting a row that is still being edited.
    if (ReadOnly_ || !QueryTranscript.IsOpen() || !Settled())
        return;
    if (Scope_ != TranscriptScope::Room) {
        // Runs on the grid's own dataset, so the listed rows are the ones set and each post goes
        // through the checks in BeforePost.
        AssessSet(this).Execute(QueryTranscript);
        return;
    }
    QueryTrUpdate.Close();
    // Placement in the room picks the students, so the pass covers all of them and not just the
    // one whose list is on show.
    QueryTrUpdate.SetSql("SELECT PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID, "
                         "AssessQualityID, Version, UserID FROM RegTTranscript WHERE AcademicYear = :AcademicYear "
                         "AND TermID = :TermID AND PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE "
                         "AcademicYear = :AcademicYear AND ClassID = :ClassID AND RoomID = :RoomID)");
    QueryTrUpdate.SetParameter("AcademicYear", Year());
    QueryTrUpdate.SetParameter("TermID", TermID());
    QueryTrUpdate.SetParameter("ClassID", Bar->ClassID());
    QueryTrUpdate.SetParameter("RoomID", Bar->RoomID());
    QueryTrUpdate.Open();
    AssessSet(this).Execute(QueryTrUpdate);
    QueryTrUpdate.Close();
    // The pass wrote through another dataset, so the grid's rows, their Version included, must be
    // read again before they are edited.
    QueryTranscript.Refresh();
}

void TranscriptFrame::AskSave()
{
    // If the row is not settled and is still being edited, it is cancelled, so that no pending
    // edit is left behind.
    if (!SettleToLeave(this, QueryTranscript) && QueryTranscript.IsEditing())
        QueryTranscript.Cancel();
}

} // namespace pelorin
