/*
 * Lays out the teaching screen: the grid's columns, and the bar that chooses year, term,
 * curriculum and record. The constructor calls both builders, so they run before any query is open
 * and only tie widgets to data sets. The scope decides the column order and whether a curriculum
 * box exists. The handlers connected at the end of the bar send changes of a shown record through
 * Changed or Settle, so a pending row is dealt with before other rows are loaded.
 */
#include "people/TeachingFrame.h"

#include "core/frames/StudentList.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace pelorin {
namespace {

// Class and room cells are pale green, study-group cells pale red, so that a row shows which of the two it names.
const QColor ClassRoomFill{0xC1, 0xFF, 0xC1};
const QColor StudyGroupFill{0xFF, 0xC4, 0xC4};

std::shared_ptr<LookupList> ListOf(DataSet& data, const char* key, const char* name)
{
    // A shared pointer lets several columns use one list: the three teacher code columns hold the
    // same one.
    return std::make_shared<LookupList>(data, key, name);
}

} // namespace

std::vector<GridColumn> TeachingFrame::Columns()
{
    const auto codes = ListOf(QueryBPerson, "PersonID", "PersonCode");
    const auto names = ListOf(QueryBPsnName, "PersonID", "PsnName");
    // Each teacher's code and name stand under a caption of their own.
    const char* const bands[] = {"ผู้สอนหลัก", "ผู้สอนที่ 2", "ผู้สอนที่ 3"};
    const char* const fields[] = {"PersonID", "Person2ID", "Person3ID"};
    std::vector<GridColumn> teachers;
    for (int teacher = 0; teacher < 3; ++teacher) {
        // Both columns are bound to the same field, so picking a code or a name sets the same
        // person and the other cell follows.
        teachers.push_back({fields[teacher], "รหัส", 48, ColumnKind::Lookup, {}, false, codes});
        teachers.push_back({fields[teacher], "ชื่อ-สกุล", 100, ColumnKind::Lookup, {}, false, names});
        // Counted from the end, -1 is the name column just added and -2 the code column before it.
        // Only the code column gets the sample text.
        teachers.end()[-1].Band = teachers.end()[-2].Band = bands[teacher];
        teachers.end()[-2].Holds = PersonCodeSample();
    }
    std::vector<GridColumn> learners{
        {"ClassID", "ชั้น", 44, ColumnKind::Lookup, Qt::AlignCenter, false, ListOf(QueryBClass, "ClassID", "ClassSName")},
        {"RoomID", "ห้อง", 38, ColumnKind::Lookup, Qt::AlignCenter, false, ListOf(QueryBRoom, "RoomID", "RoomName")},
        {"StudyGroupID", "กลุ่มเรียน", 64, ColumnKind::Lookup, Qt::AlignCenter, false,
         ListOf(QueryBStudyGroup, "StudyGroupID", "StudyGroupName")},
    };
    learners[0].Fill = learners[1].Fill = ClassRoomFill;
    learners[2].Fill = StudyGroupFill;
    for (GridColumn& learner : learners)
        learner.Band = "นักเรียน";

    std::vector<GridColumn> columns;
    // The teacher's grid has 12 columns: 2 for the subject, 6 for teachers, 3 for learners and the
    // comment. The subject's has 10, with the learners first and no subject columns, since its
    // rows share one subject.
    if (Scope_ == TeachScope::Teacher) {
        const auto subjectCodes = ListOf(QueryBSubject, "SubjectID", "SubjectCode");
        const auto subjectNames = ListOf(QueryBSubject, "SubjectID", "SubjectName");
        columns.push_back({"SubjectID", "รหัส", 62, ColumnKind::Lookup, {}, false, subjectCodes, false});
        // This column has no field of its own: the name is worked out from the row's SubjectID, so
        // the subject is picked by code. The lambda holds a copy of the shared pointer, which
        // keeps the list alive as long as the column.
        columns.push_back({"",
                           "ชื่อวิชา",
                           130,
                           ColumnKind::Calculated,
                           {},
                           true,
                           {},
                           true,
                           [subjectNames](const DataSet& data, int row) {
                               return subjectNames->NameOf(data.ValueAt(row, "SubjectID"));
                           }});
        columns[0].Band = columns[1].Band = "วิชา";
        columns.insert(columns.end(), teachers.begin(), teachers.end());
        columns.insert(columns.end(), learners.begin(), learners.end());
    } else {
        columns = learners;
        columns.insert(columns.end(), teachers.begin(), teachers.end());
    }
    // The subject's grid fits the window whole; the teacher's, with its subject columns, scrolls.
    columns.push_back({"Comment", "หมายเหตุ", Scope_ == TeachScope::Teacher ? 120 : 90});
    return columns;
}

QWidget* TeachingFrame::ChooserBar()
{
    const bool bySubject = Scope_ == TeachScope::Subject;
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    rows->addLayout(layout);
    // Captures layout by reference on purpose: once layout is pointed at the second row below, the
    // same helper fills that row.
    const auto add = [&](const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, bar);
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addSpacing(8);
    };

    EditYear = new QSpinBox(bar);
    EditYear->setObjectName("EditYear");
    // A spin box stops at 99 by default, which would cut a four-digit year down when OpenData sets
    // it.
    EditYear->setRange(0, 9999);
    EditYear->setMinimumWidth(80);
    add("ปีการศึกษา", EditYear);
    EditTerm = new LookupBox(Terms_, nullptr, {}, bar);
    EditTerm->setObjectName("EditTerm");
    EditTerm->SetClearable(false);
    EditTerm->SetListOnly(true);
    EditTerm->setMinimumWidth(120);
    add("ภาคเรียน", EditTerm);
    if (bySubject) {
        // Created for the subject scope only; elsewhere a null EditCurriculum is the sign that
        // there is no curriculum to read or restore.
        EditCurriculum = new LookupBox(Curricula_, nullptr, {}, bar);
        EditCurriculum->setObjectName("EditCurriculum");
        EditCurriculum->SetClearable(false);
        EditCurriculum->SetListOnly(true);
        EditCurriculum->setMinimumWidth(170);
        add("หลักสูตร", EditCurriculum);
        // The subject goes on a row of its own, so that the curriculum's name has its room.
        layout->addStretch();
        layout = new QHBoxLayout;
        layout->setSpacing(6);
        rows->addLayout(layout);
    }
    const TeachScopeText& text = Text();
    EditCode = new QLineEdit(bar);
    EditCode->setObjectName(text.CodeBox);
    EditCode->setMaximumWidth(110);
    add(text.CodeCaption, EditCode);
    // Takes back the 8 pixels that add leaves after a box, so that the search button sits close to
    // the code it belongs to.
    layout->addSpacing(-8);
    BtnFind = new QPushButton("ค้นหา", bar);
    BtnFind->setObjectName("BtnFind");
    layout->addWidget(BtnFind);
    layout->addSpacing(8);
    LabelName = new QLabel(bar);
    // Names come from the database; plain text keeps one containing markup characters from being
    // rendered as rich text.
    LabelName->setTextFormat(Qt::PlainText);
    LabelName->setObjectName(text.NameLabel);
    LabelName->setProperty("counter", true);
    LabelName->setMinimumWidth(160);
    LabelName->setToolTip(text.NameCaption);
    layout->addWidget(LabelName, 1);

    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        if (Opening_)
            return;
        // With nothing chosen there is no list to reload, and looking up the code would bring up a
        // needless not-found notice. The new year is just remembered.
        if (ChosenID_ == -1)
            return Remember();
        Changed([this] { FindByCode(); });
    });
    // The term plays no part in finding a teacher or subject, so the choice stands and only the
    // list is reopened.
    EditTerm->Chosen.Add(this, [this](const Value&) { Changed([this] { OpenAssignments(); }); });
    if (EditCurriculum)
        EditCurriculum->Chosen.Add(this, [this](const Value&) {
            // Subjects are found within a curriculum, so the old choice is forgotten. This runs
            // after the pending row is settled, which still needs ChosenID_; with -1,
            // OpenAssignments merely closes the list.
            Changed([this] {
                ChosenID_ = -1;
                LabelName->clear();
                EditCode->clear();
                OpenAssignments();
            });
        });
    // The code typed is looked up on Enter, on leaving the box and before any button acts but the search beside it.
    (new TypedEntry(EditCode, [this] { return Settle() && FindByCode(); }))->KeepFor(BtnFind);
    // FindData settles a pending row itself, so the click needs no check here.
    OnSignal(BtnFind, &QPushButton::clicked, this, [this] { FindData(); });
    return bar;
}

} // namespace pelorin
