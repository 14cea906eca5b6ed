/*
 * Holds the boxes that pick a teaching group and turns the user's changes into events. Changes in
 * the lists and the year first pass Quiet_ and MaySettle(): a term, class, room or study group
 * then reports Settled, a curriculum drops the subject, and a year has the code looked up again. A
 * typed code goes out through CodeEntered, and the listener answers with SetSubject(); SubjectID_
 * is -1 while no subject is chosen. The constructor just prepares the queries, so Open() has to
 * run before the boxes have anything to offer.
 */
#include "assessment/ScoreChoiceBar.h"

#include "assessment/ScorePages.h"
#include "core/DataModule.h"
#include "core/frames/NamedLists.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace pelorin {
namespace {

// Pairs a query with the list it reads. The pointer to member lets one constant table serve any
// bar, through this->*.
struct ListQuery {
    DataSet ScoreChoiceBar::*Query;
    const NamedList& List;
    QStringList Columns = {};
};

// The choices' lists as every screen reads them; a class brings its curriculum, which narrows the classes.
const ListQuery Lists[] = {
    {&ScoreChoiceBar::QueryBTerm, Named::Term},
    {&ScoreChoiceBar::QueryBCurriculum, Named::Curriculum},
    {&ScoreChoiceBar::QueryBClass, Named::Class, {"CurriculumID"}},
    {&ScoreChoiceBar::QueryBRoom, Named::Room},
    {&ScoreChoiceBar::QueryBStudyGroup, Named::StudyGroup},
};

LookupBox* Box(LookupList& list, const char* name, QWidget* parent)
{
    auto* box = new LookupBox(list, nullptr, {}, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The class declares the queries before the lookup lists, and that order of construction is needed
// because each list is built on its query.
ScoreChoiceBar::ScoreChoiceBar(QWidget* parent)
    : QWidget(parent), QueryBTerm(Dm().Db(), "QueryBTerm"), QueryBCurriculum(Dm().Db(), "QueryBCurriculum"),
      QueryBClass(Dm().Db(), "QueryBClass"), QueryBRoom(Dm().Db(), "QueryBRoom"),
      QueryBStudyGroup(Dm().Db(), "QueryBStudyGroup"), Terms(QueryBTerm, "TermID", "TermName"),
      Curricula(QueryBCurriculum, "CurriculumID", "CurriculumName"), Classes(QueryBClass, "ClassID", "ClassSName"),
      Rooms(QueryBRoom, "RoomID", "RoomName"), StudyGroups(QueryBStudyGroup, "StudyGroupID", "StudyGroupName")
{
    for (const ListQuery& list : Lists) {
        (this->*list.Query).SetSql(ActiveRowsSql(list.List, list.Columns));
        (this->*list.Query).SetReadOnly(true);
    }
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    Bottom_ = new QHBoxLayout;
    rows->addLayout(top);
    rows->addLayout(Bottom_);

    EditYear = new QSpinBox(this);
    EditYear->setObjectName("EditYear");
    EditYear->setRange(2400, 2700);
    EditTerm = Box(Terms, "EditTerm", this);
    EditCurriculum = Box(Curricula, "EditCurriculum", this);
    // Wide enough for "ภาคเรียนที่ 1" and "มัธยมศึกษาตอนปลาย".
    EditTerm->setMinimumWidth(105);
    EditTerm->SetListOnly(true);
    EditTerm->SetClearable(false);
    EditCurriculum->setMinimumWidth(125);
    // Chosen from their lists as the term is: a click on the text opens the list.
    EditCurriculum->SetListOnly(true);
    EditSubject = new QLineEdit(this);
    EditSubject->setObjectName("EditSubject");
    EditSubject->setMinimumWidth(90);
    BtnFind = new QPushButton("ค้นหา", this);
    BtnFind->setObjectName("BtnFind");
    LabelSubjectName = Caption("ชื่อวิชา", this);
    // Plain text shows a name as it is stored; by default QLabel would read one with tags in it as
    // rich text.
    LabelSubjectName->setTextFormat(Qt::PlainText);
    LabelSubjectName->setObjectName("LabelSubjectName");
    // A long name takes a second line where the row has no room for it, rather than crowding the boxes beside it.
    LabelSubjectName->setWordWrap(true);
    for (auto [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"ปีการศึกษา", EditYear}, {"ภาคเรียน", EditTerm}, {"หลักสูตร", EditCurriculum}, {"รหัสวิชา", EditSubject}}) {
        top->addWidget(Caption(caption, this));
        top->addWidget(widget, widget == EditSubject ? 0 : 1);
    }
    top->addWidget(BtnFind);

    BtnRoom = new QRadioButton("ห้อง", this);
    BtnRoom->setObjectName("BtnRoom");
    BtnGroup = new QRadioButton("กลุ่มเรียน", this);
    BtnGroup->setObjectName("BtnGroup");
    BtnRoom->setChecked(true);
    for (QRadioButton* button : {BtnRoom, BtnGroup})
        button->setStyleSheet("color: white;");
    Bottom_->addWidget(Caption("เรียนเป็น", this));
    Bottom_->addWidget(BtnRoom);
    Bottom_->addWidget(BtnGroup);
    Bottom_->addWidget(MakeGroupPages(), 2);
    // The subject's name and the error share the room left of the screen's page buttons.
    LabelError = new QLabel("Error", this);
    LabelError->setObjectName("LabelError");
    LabelError->setTextFormat(Qt::PlainText);
    LabelError->setStyleSheet("background: rgb(255, 255, 179); color: red; font-weight: bold; padding: 2px;");
    LabelError->hide();
    auto* named = new QVBoxLayout;
    named->setSpacing(0);
    named->addWidget(LabelSubjectName);
    named->addWidget(LabelError);
    Bottom_->addLayout(named, 2);
    // Comes last because it uses the boxes that MakeGroupPages() and the lines above create.
    Connect();
}

QWidget* ScoreChoiceBar::MakeGroupPages()
{
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName("PageControl");
    auto* roomPage = new QWidget(PageControl);
    auto* roomRow = new QHBoxLayout(roomPage);
    roomRow->setContentsMargins(0, 0, 0, 0);
    EditClass = Box(Classes, "EditClass", roomPage);
    HoldText(EditClass, "ม.6");
    EditRoom = Box(Rooms, "EditRoom", roomPage);
    EditClass->SetListOnly(true);
    EditRoom->SetListOnly(true);
    // The classes offered are the chosen curriculum's, as on the other screens that choose both.
    EditClass->SetOpenFilter("CurriculumID", [this] { return EditCurriculum->Key(); });
    roomRow->addWidget(Caption("ชั้น", roomPage));
    roomRow->addWidget(EditClass);
    roomRow->addWidget(Caption("ห้อง", roomPage));
    roomRow->addWidget(EditRoom);
    auto* groupPage = new QWidget(PageControl);
    auto* groupRow = new QHBoxLayout(groupPage);
    groupRow->setContentsMargins(0, 0, 0, 0);
    EditStudyGroup = Box(StudyGroups, "EditStudyGroup", groupPage);
    groupRow->addWidget(Caption("กลุ่มเรียน", groupPage));
    groupRow->addWidget(EditStudyGroup);
    // The order matters: Connect() and Show() pick index 0 for rooms and index 1 for study groups.
    PageControl->addWidget(roomPage);
    PageControl->addWidget(groupPage);
    PageControl->setMaximumHeight(EditClass->sizeHint().height() + 4);
    return PageControl;
}

void ScoreChoiceBar::Connect()
{
    // Each change of the choice settles what is being typed before anything is closed (the save question).
    const auto changed = [this] {
        // Quiet_ is tested first so that Open() and Show() can set the boxes without raising the
        // save question. When Settle refuses, nothing is reported and the boxes keep the new
        // entries until Show() puts others there.
        if (!Quiet_ && MaySettle())
            Settled(Choice());
    };
    for (LookupBox* box : {EditTerm, EditClass, EditRoom, EditStudyGroup})
        box->Chosen.Add(this, [this, changed](const Value&) { Guard(this, changed); });
    EditCurriculum->Chosen.Add(this, [this](const Value&) {
        Guard(this, [this] {
            if (!Quiet_ && MaySettle()) {
                // The class is corrected before Forget() raises SubjectForgotten, so a listener
                // that reads Choice() already gets the corrected class. The code is emptied too,
                // since it was looked up under the former curriculum.
                KeepClassInCurriculum();
                Forget(true);
            }
        });
    });
    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        Guard(this, [this] {
            if (Quiet_ || !MaySettle())
                return;
            // With a code in the box, the new year needs a fresh lookup, and its answer decides
            // the subject; with none, the choice is reported as it stands.
            if (!EditSubject->text().isEmpty())
                CodeEntered(EditSubject->text());
            else
                Settled(Choice());
        });
    });
    // The code typed is looked up on Enter, on leaving the box and before any button acts but the search beside it;
    // it is taken when it named a subject.
    (new TypedEntry(EditSubject, [this] {
        if (!EditSubject->text().isEmpty()) {
            // The listener has to call SetSubject() before the event returns: SubjectID_ is read
            // on the next line, and -1 there means that the code is not taken.
            CodeEntered(EditSubject->text());
            return SubjectID_ != -1;
        }
        if (MaySettle())
            Forget(false);
        return true;
    }))->KeepFor(BtnFind);
    // A code being typed no longer names the loaded subject; the scores close, after the save question.
    connect(EditSubject, &QLineEdit::textEdited, this, [this] {
        Guard(this, [this] {
            // textEdited follows the user's typing and not setText() or clear(), so Forget() and a
            // caller filling the box do not come here. Once the subject is forgotten, SubjectID_
            // is -1 and further keys ask nothing.
            if (SubjectID_ != -1 && MaySettle())
                Forget(false);
        });
    });
    OnSignal(BtnFind, &QPushButton::clicked, this, [this] { FindAsked(); });
    for (QRadioButton* button : {BtnRoom, BtnGroup})
        OnSignal(button, &QRadioButton::clicked, this, [this, changed] {
            PageControl->setCurrentIndex(BtnGroup->isChecked() ? 1 : 0);
            changed();
        });
}

// Does nothing when no curriculum is chosen or the class already belongs to it. Otherwise it takes
// the first fitting row: with classes of curricula 1, 2, 2 and the class in row 0 shown, choosing
// curriculum 2 moves to row 1. If no class fits, the old one stays.
void ScoreChoiceBar::KeepClassInCurriculum()
{
    const Value curriculum = EditCurriculum->Key();
    const int shown = Classes.RowOf(EditClass->Key());
    if (curriculum.IsNull() || (shown >= 0 && Classes.FieldAt(shown, "CurriculumID") == curriculum))
        return;
    for (int row = 0; row < Classes.Count(); ++row)
        if (Classes.FieldAt(row, "CurriculumID") == curriculum) {
            EditClass->SetKey(Classes.KeyAt(row));
            return;
        }
}

bool ScoreChoiceBar::MaySettle() const
{
    return !Settle || Settle();
}

// The label and SubjectID_ are cleared before the event, so listeners already find no subject.
// Callers pass false when the code box has the user's own typing in it, which must not be taken
// away.
void ScoreChoiceBar::Forget(bool code)
{
    if (code)
        EditSubject->clear();
    LabelSubjectName->clear();
    SubjectID_ = -1;
    SubjectForgotten();
}

void ScoreChoiceBar::Open(int year)
{
    for (const ListQuery& list : Lists)
        (this->*list.Query).Open();
    Quiet_ = true;
    // An empty list has no row 0 to take a key from, so its box is left as it is.
    for (LookupBox* box : {EditTerm, EditCurriculum, EditClass, EditRoom, EditStudyGroup})
        if (box->List().Count() > 0)
            box->SetKey(box->List().KeyAt(0));
    EditYear->setValue(year);
    Quiet_ = false;
}

// Fills ScoreChoice by position. Class, room and study group all go in whichever button is
// checked; the flag before them tells which of them count.
ScoreChoice ScoreChoiceBar::Choice() const
{
    return {EditYear->value(),     EditTerm->Key(),  EditCurriculum->Key(), SubjectID_,
            BtnGroup->isChecked(), EditClass->Key(), EditRoom->Key(),       EditStudyGroup->Key()};
}

// setValue() emits valueChanged at once, so Quiet_ has to be up while the boxes are filled.
// setChecked() emits no clicked signal, hence the page is turned here as well.
void ScoreChoiceBar::Show(const ScoreChoice& choice)
{
    Quiet_ = true;
    EditYear->setValue(choice.Year);
    EditTerm->SetKey(choice.TermID);
    EditCurriculum->SetKey(choice.CurriculumID);
    (choice.ByGroup ? BtnGroup : BtnRoom)->setChecked(true);
    PageControl->setCurrentIndex(choice.ByGroup ? 1 : 0);
    EditClass->SetKey(choice.ClassID);
    EditRoom->SetKey(choice.RoomID);
    EditStudyGroup->SetKey(choice.StudyGroupID);
    Quiet_ = false;
}

void ScoreChoiceBar::ShowError(const QString& text)
{
    LabelError->setText(text);
    LabelError->setVisible(!text.isEmpty());
}

// Raises no event, so a CodeEntered listener can call it without starting another lookup.
void ScoreChoiceBar::SetSubject(int subjectID, const QString& name)
{
    SubjectID_ = subjectID;
    LabelSubjectName->setText(name);
}

} // namespace pelorin
