#include "academic/TranscriptFrame.h"

#include "academic/ResultsCommands.h"
#include "core/frames/PanelLook.h"
#include "core/frames/RoomBar.h"
#include "core/frames/StudentList.h"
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
#include <utility>

namespace pelorin {
QWidget* TranscriptFrame::SubjectCounter()
{
    QWidget* bar = CounterBar(GridSubject, LabeSubjectCoun, "LabeSubjectCoun", this, "วิชา");
    LabelNoRows = new QLabel(bar);
    LabelNoRows->setObjectName("LabelNoRows");
    LabelNoRows->setStyleSheet("color: #FFE08A;");
    LabelNoRows->setWordWrap(true);
    static_cast<QBoxLayout*>(bar->layout())->addWidget(LabelNoRows, 1);
    return bar;
}

QLayout* TranscriptFrame::RoomLayout()
{
    Bar = new RoomBar(true, this);
    GridStudent = StudentPicker(QueryStudent, StudentColumns(30, 35, 35), "GridStudent", this);
    QueryTranscript.SetMaster(&QueryStudent, {"PersonID"});
    BtnSelectAll = NamedButton("BtnSelectAll", "เลือกนักเรียนทั้งหมด", {}, this);
    BtnAddCourse = NamedButton("BtnAddCourse", "ลงทะเบียนจากแผนฯ", {}, this);
    connect(BtnSelectAll, &QPushButton::clicked, GridStudent, &QAbstractItemView::selectAll);
    OnSignal(BtnAddCourse, &QPushButton::clicked, this, [this] { AddCourse(); });

    QLabel* counter = nullptr;
    auto* left = new QVBoxLayout;
    left->addWidget(GridStudent, 1);
    left->addWidget(CounterBar(GridStudent, counter, "LabeRecordCoun", this));
    auto* hint = new QLabel("ก่อนลงทะเบียนจากแผนฯให้เลือกนักเรียนก่อน", this);
    hint->setObjectName("LabelHint");
    left->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSelectAll);
    buttons->addWidget(BtnAddCourse);
    left->addLayout(buttons);
    auto* leftPanel = new QWidget(this);
    leftPanel->setFixedWidth(390);
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);

    auto* name = new NameLabel(this);
    LabelName = name;
    LabelName->setObjectName("LabelPersonName");
    QueryStudent.Changed.Add(this, [this, name](const DataChange&) {
        const bool shown = QueryStudent.IsOpen() && !QueryStudent.IsEmpty();
        name->SetName(shown ? QueryStudent["FirstName"].AsString() : QString(),
                      shown ? QueryStudent["LastName"].AsString() : QString());
    });
    auto* right = new QVBoxLayout;
    // Whose rows they are.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Side_.Whose, this), 0, Qt::AlignTop);
    top->addWidget(LabelName, 1);
    // Its width is the line's, whatever the name: a long one takes the second line.
    LabelName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    right->addLayout(top);
    right->addWidget(GridSubject, 1);
    right->addWidget(SubjectCounter());
    // The results' button stands level with the plan's, under the counter.
    // The results' term GPA stands beside it: beside the name, the office's window had no room for either.
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    AddResultControls(bottom, bottom);
    if (BtnSetAssess)
        right->addLayout(bottom);
    else
        delete bottom;

    Bar->Watch(&QueryTranscript);
    Bar->Changed.Add(this, [this] {
        // The registrations follow the students as a detail, so they know the year and term before the students open.
        QueryTranscript.Close();
        QueryTranscript.SetParameter("AcademicYear", Year());
        QueryTranscript.SetParameter("TermID", TermID());
        OpenStudents();
        OpenRegistrations();
    });

    // The selectors take the whole width: beside the student list they squeezed the room's caption under the class
    // box.
    auto* selectors = new QHBoxLayout;
    selectors->addWidget(Bar);
    AddLabelled(selectors, "ภาคเรียน", Term.EditTerm);
    selectors->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(leftPanel);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout;
    layout->addLayout(selectors);
    layout->addLayout(lists, 1);
    return layout;
}

QLayout* TranscriptFrame::PersonLayout()
{
    EditYear = new QSpinBox(this);
    EditYear->setObjectName("EditYear");
    EditYear->setRange(0, 9999);
    EditCode = new QLineEdit(this);
    EditCode->setObjectName("EditPerson");
    EditCode->setMaximumWidth(120);
    HoldText(EditCode, PersonCodeSample());
    BtnFind = NamedButton("BtnFind", "ค้นหา", {}, this);
    LabelName = new NameLabel("ชื่อ - สกุล", this);
    LabelName->setObjectName("LabelPersonName");
    LabelName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* top = new QHBoxLayout;
    AddLabelled(top, "ปีการศึกษา", EditYear);
    AddLabelled(top, "ภาคเรียน", Term.EditTerm);
    AddLabelled(top, "รหัสนักเรียน", EditCode);
    top->addWidget(BtnFind);
    top->addStretch(1);
    // The name under the boxes that find it, with the results' term GPA: beside them a long name had no room.
    auto* whose = new QHBoxLayout;
    whose->addWidget(LabelName, 1);

    connect(EditYear, &QSpinBox::valueChanged, this, [this] {
        if (ChosenID != -1)
            Guard(this, [this] { FindByCode(); });
    });
    // The code typed is looked up on Enter, on leaving the box and before any button acts but the search beside it.
    (new TypedEntry(EditCode, [this] { return FindByCode(); }))->KeepFor(BtnFind);
    OnSignal(BtnFind, &QPushButton::clicked, this, [this] { FindData(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SubjectCounter(), 1);
    AddResultControls(whose, bottom);
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(whose);
    layout->addWidget(GridSubject, 1);
    layout->addLayout(bottom);
    return layout;
}

QLayout* TranscriptFrame::SubjectLayout()
{
    Curriculum = new CurriculumBar(this);
    EditYear = Curriculum->EditYear;
    AddLabelled(Curriculum->Boxes, "ภาคเรียน", Term.EditTerm);
    EditCode = new QLineEdit(this);
    EditCode->setObjectName("EditSubject");
    EditCode->setMaximumWidth(110);
    BtnFind = NamedButton("BtnFind", "ค้นหา", {}, this);
    LabelName = new QLabel("ชื่อวิชา", this);
    LabelName->setTextFormat(Qt::PlainText);
    LabelName->setObjectName("LabelSubjectName");
    auto* second = new QHBoxLayout;
    AddLabelled(second, "รหัสวิชา", EditCode);
    second->addWidget(BtnFind);
    second->addWidget(LabelName, 1);

    EditClass = new LookupBox(Classes_, nullptr, {}, this);
    EditClass->setObjectName("EditClass");
    EditRoom = new LookupBox(Rooms_, nullptr, {}, this);
    EditRoom->setObjectName("EditRoom");
    EditStudyGroup = new LookupBox(StudyGroups_, nullptr, {}, this);
    EditStudyGroup->setObjectName("EditStudyGroup");
    // Lists to choose from, as the class, room and term of the score entry: a click on the text opens them too.
    for (LookupBox* box : {EditClass, EditRoom, EditStudyGroup})
        box->SetListOnly(true);
    auto* pages = new QStackedWidget(this);
    auto* roomPage = new QWidget(pages);
    auto* roomLayout = new QHBoxLayout(roomPage);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    EditClass->setParent(roomPage);
    EditRoom->setParent(roomPage);
    AddLabelled(roomLayout, "ชั้น", EditClass);
    AddLabelled(roomLayout, "ห้อง", EditRoom);
    roomLayout->addStretch();
    auto* groupPage = new QWidget(pages);
    auto* groupLayout = new QHBoxLayout(groupPage);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    EditStudyGroup->setParent(groupPage);
    AddLabelled(groupLayout, "กลุ่มเรียน", EditStudyGroup);
    groupLayout->addStretch();
    pages->addWidget(roomPage);
    pages->addWidget(groupPage);
    BtnRoom = new QRadioButton("ห้อง", this);
    BtnRoom->setObjectName("BtnRoom");
    BtnRoom->setChecked(true);
    BtnGroup = new QRadioButton("กลุ่มเรียน", this);
    BtnGroup->setObjectName("BtnGroup");
    auto* third = new QHBoxLayout;
    third->addWidget(new QLabel("เรียนเป็น", this));
    third->addWidget(BtnRoom);
    third->addWidget(BtnGroup);
    third->addWidget(pages, 1);

    const auto reopen = [this] {
        if (Settled())
            OpenRegistrations();
    };
    for (LookupBox* box : {EditClass, EditRoom, EditStudyGroup}) {
        box->SetClearable(false);
        box->Chosen.Add(this, [reopen](const Value&) { reopen(); });
    }
    for (QRadioButton* mode : {BtnRoom, BtnGroup})
        OnSignal(mode, &QRadioButton::clicked, this, [this, pages, reopen] {
            pages->setCurrentIndex(BtnGroup->isChecked() ? 1 : 0);
            reopen();
        });
    // The year looks the same code up again; a curriculum chosen, even the same one, starts without a subject.
    Curriculum->Changed.Add(this, [this, opening = std::make_shared<bool>(true), shown = std::make_shared<int>(0)] {
        const bool yearChanged = Year() != *shown;
        *shown = Year();
        if (std::exchange(*opening, false))
            return;
        if (yearChanged) {
            if (ChosenID != -1)
                FindByCode();
            return;
        }
        ChosenID = -1;
        EditCode->clear();
        LabelName->clear();
        OpenRegistrations();
    });
    Curriculum->Watch(&QueryTranscript);
    // The code typed is looked up on Enter, on leaving the box and before any button acts but the search beside it.
    (new TypedEntry(EditCode, [this] { return FindByCode(); }))->KeepFor(BtnFind);
    OnSignal(BtnFind, &QPushButton::clicked, this, [this] { FindData(); });

    auto* layout = new QVBoxLayout;
    layout->addWidget(Curriculum);
    layout->addLayout(second);
    layout->addLayout(third);
    layout->addWidget(GridSubject, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CounterBar(GridSubject, LabeSubjectCoun, "LabeSubjectCoun", this, "คน"), 1);
    if (Side_.Results) {
        Books = std::make_unique<ResultsCommands>(*this);
        bottom->addWidget(Books->PanelAssess);
    }
    AddResultControls(nullptr, bottom);
    layout->addLayout(bottom);
    return layout;
}

void TranscriptFrame::AddResultControls(QBoxLayout* top, QBoxLayout* bottom)
{
    if (!Side_.Results)
        return;
    if (top) {
        top->addWidget(new QLabel("GPA", this));
        LabelGPA = new QLabel(this);
        LabelGPA->setObjectName("LabelGPA");
        LabelGPA->setMinimumWidth(40);
        top->addWidget(LabelGPA);
    }
    BtnSetAssess = NamedButton("BtnSetAssess", "ช่วยใส่ผลอ่านคิดฯ/คุณลักษณะ", {}, this);
    BtnSetAssess->setToolTip("ช่วยใส่คะแนนอ่านคิดวิเคราะห์และเขียน และคุณลักษณะอันพึงประสงค์");
    // The long caption keeps clear of its frame, as the shorter ones beside it do; the office's 800 pixels hold it.
    BtnSetAssess->setMinimumWidth(BtnSetAssess->fontMetrics().horizontalAdvance(BtnSetAssess->text()) + 28);
    OnSignal(BtnSetAssess, &QPushButton::clicked, this, [this] { SetAssess(); });
    bottom->addWidget(BtnSetAssess);
}

} // namespace pelorin
