/*
 * Four builder methods each return a group box of editors bound to one shared data set, and the
 * constructor stacks those boxes in a scrolling body. The constructor sets the query and hooks the
 * events; OpenData opens the set and puts the stored quality choice on the radio buttons. Typed
 * values wait in the pending row until it is posted, while the two check boxes post as soon as
 * they are clicked. The quality choice lies outside that row, as a parameter that OpenData reads
 * and AskSave writes.
 */
#include "core/SystemConfigFrame.h"

#include "core/DataModule.h"
#include "core/SystemLook.h"
#include "core/frames/SharedDialogs.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/Look.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>

namespace pelorin {
namespace {

// Cream, Mint, Blue and Pink each paint both a caption's text and the background of the box beside
// it, so that the two read as a pair.
const QColor Yellow{0xFF, 0xCD, 0x4A};
const QColor Cream{0xFF, 0xFF, 0xC6};
const QColor Mint{0xBB, 0xFF, 0xBB};
const QColor Blue{0xA4, 0xD1, 0xFF};
const QColor Pink{0xFF, 0xC4, 0xFF};
const QColor Cyan{0xAE, 0xFF, 0xFF};

// Credits relies on the order of Fields: the index halved gives the line, and its remainder the
// place on that line.
struct CreditLevel {
    const char* Caption;
    /// Studied basic, studied additional, earned basic, earned additional.
    const char* Fields[4];
};

// Each entry gets a caption and a grid of its own from the loop in Credits; its field names must
// be columns of the row that QueryConfig reads.
const CreditLevel CreditLevels[] = {
    {"ระดับประถมศึกษา", {"CreditT1All1", "CreditT2All1", "CreditT1True1", "CreditT2True1"}},
    {"ระดับมัธยมศึกษาตอนต้น", {"CreditT1All2", "CreditT2All2", "CreditT1True2", "CreditT2True2"}},
    {"ระดับมัธยมศึกษาตอนปลาย (แผนการเรียนที่เน้นวิทยาศาสตร์)",
     {"CreditT1All3Science", "CreditT2All3Science", "CreditT1True3Science", "CreditT2True3Science"}},
    {"ระดับมัธยมศึกษาตอนปลาย (แผนการเรียนที่ไม่เน้นวิทยาศาสตร์)",
     {"CreditT1All3", "CreditT2All3", "CreditT1True3", "CreditT2True3"}},
};

struct Objective {
    const char* Caption;
    const char* Field;
    QColor Colour;
};

// The order here is the order on the screen, and the first entry's box is the one that takes the
// focus when the data opens.
const Objective Objectives_[] = {
    {"1. จำนวนจุดประสงค์วัดผลระหว่างเรียนก่อนวัดผลกลางภาค/ปี", "Before", Cream},
    {"2. จำนวนจุดประสงค์วัดผลกลางภาค/ปี", "Middle", Mint},
    {"3. จำนวนจุดประสงค์วัดผลระหว่างเรียนหลังวัดผลกลางภาค/ปี", "After", Blue},
    {"4. จำนวนจุดประสงค์วัดผลปลายภาค/ปี", "Final", Pink},
};

QGroupBox* Section(const QString& title)
{
    auto* box = new QGroupBox(title);
    // The title is drawn inside the top margin, so the margin must stay tall enough for its text.
    box->setStyleSheet("QGroupBox { border: 1px solid #FFCD4A; margin-top: 10px; padding-top: 6px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 10px; color: #FFCD4A; }");
    return box;
}

template <typename Box>
Box* Coloured(Box* box, const QColor& colour, int width)
{
    // The box is named after the field it edits, so it can be found by the column's name.
    box->setObjectName(box->Link().Field());
    box->setStyleSheet(QString("background: %1; color: black;").arg(colour.name()));
    box->setFixedWidth(width);
    return box;
}

} // namespace

SystemConfigFrame::SystemConfigFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), QueryConfig(Dm().Db(), "QueryConfig")
{
    setObjectName("FrameSystemConfig");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#SystemConfigFrame { background: #44484F; } QLabel { color: white; }");
    QueryConfig.SetSql("SELECT * FROM SysMConfig");
    // Insert and Delete are put out again after each of these events, and not just once, so that a
    // change of state that lights the navigator's buttons does not leave them lit.
    for (auto* event : {&QueryConfig.AfterOpen, &QueryConfig.AfterEdit, &QueryConfig.AfterPost,
                        &QueryConfig.AfterScroll, &QueryConfig.AfterCancel})
        *event += [this](DataSet&) { KeepOneRow(); };

    Body_ = new QWidget;
    auto* body = new QVBoxLayout(Body_);
    body->setContentsMargins(0, 4, 0, 4);
    body->addWidget(Credits());
    body->addWidget(Objectives());
    body->addWidget(Qualities());
    body->addWidget(Options());
    // Spare height gathers below the last section instead of spreading the sections apart.
    body->addStretch();
    SetChoiceCaptions(Body_, Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip("PanelTop", 10));
    // On a small screen the sections scroll rather than crowd each other.
    auto* scroll = new QScrollArea(this);
    // The scroll area becomes the body's owner; the destructor can still delete the body earlier,
    // because a deleted widget takes itself off its parent.
    scroll->setWidget(Body_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: #44484F; }");
    layout->addWidget(scroll, 1);
    layout->addWidget(Strip("PanelBottom", 7));
}

// Left alone, the order would be the reverse: the members, QueryConfig among them, are destroyed
// before the QWidget base deletes its children.
SystemConfigFrame::~SystemConfigFrame()
{
    // The boxes hold on to the data set; they go first.
    delete Body_;
}

QWidget* SystemConfigFrame::Credits()
{
    auto* section = Section("เกณฑ์การจบการศึกษา");
    auto* layout = new QVBoxLayout(section);
    for (const CreditLevel& level : CreditLevels) {
        layout->addWidget(Caption(level.Caption, Cyan));
        // Credits studied on one line and credits earned on the next, so that a level fits a small window.
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        // These words run parallel to the level's Fields, index by index.
        const char* words[] = {"เรียนรายวิชาพื้นฐาน", "หน่วยกิต รายวิชาเพิ่มเติม", "ได้รายวิชาพื้นฐาน", "หน่วยกิต รายวิชาเพิ่มเติม"};
        for (int index = 0; index < 4; ++index) {
            const QColor& colour = index < 2 ? Cream : Mint;
            const int line = index / 2, column = index % 2 * 2;
            grid->addWidget(Caption(words[index], colour), line, column);
            grid->addWidget(Coloured(new NumberBox(&QueryConfig, level.Fields[index]), colour, 36), line, column + 1);
            if (index % 2)
                grid->addWidget(Caption("หน่วยกิต", colour), line, 4);
        }
        // Column 5 holds nothing and takes the spare width, which keeps the boxes close to their
        // captions.
        grid->setColumnStretch(5, 1);
        layout->addLayout(grid);
    }
    return section;
}

QWidget* SystemConfigFrame::Objectives()
{
    auto* section = Section("กำหนดค่าเริ่มต้นจำนวนจุดประสงค์ของคะแนนวัดผล");
    auto* grid = new QGridLayout(section);
    int row = 0;
    for (const Objective& objective : Objectives_) {
        grid->addWidget(Caption(objective.Caption, objective.Colour), row, 0);
        auto* box = Coloured(new NumberBox(&QueryConfig, objective.Field), objective.Colour, 50);
        // The first box made is remembered for OpenData.
        if (!Before_)
            Before_ = box;
        grid->addWidget(box, row++, 1);
    }
    auto* repair = new CheckBox("มีการเปิดให้ซ่อม", &QueryConfig, "RepairStatus");
    repair->setObjectName("RepairStatus");
    repair->SetCaptions("มีการเปิดให้ซ่อม", "ไม่มีการเปิดให้ซ่อม");
    grid->addWidget(repair, 0, 2, Qt::AlignLeft);
    // The flag is stored as soon as it is clicked.
    OnSignal(repair, &QCheckBox::clicked, this, [this] {
        // The post takes the whole row, so values typed in other boxes and still pending are
        // stored with the flag.
        if (QueryConfig.IsEditing())
            QueryConfig.Post();
    });
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, 60);
    return section;
}

QWidget* SystemConfigFrame::Qualities()
{
    auto* section = Section("คุณลักษณะอันพึงประสงค์");
    auto* grid = new QGridLayout(section);
    for (int index = 0; index < 8; ++index) {
        const QString field = QString("Quality%1").arg(index + 1);
        grid->addWidget(Caption(QString("ข้อ %1").arg(index + 1), Qt::white), index / 4, index % 4 * 2);
        grid->addWidget(Coloured(new TextBox(&QueryConfig, field), Qt::white, 150), index / 4, index % 4 * 2 + 1);
    }
    return section;
}

QWidget* SystemConfigFrame::Options()
{
    auto* section = Section("กำหนดค่าตัวเลือก");
    auto* row = new QHBoxLayout(section);
    auto* upload = new CheckBox("เปิดให้โอนผลการประเมิน", &QueryConfig, "GradeUploadStatus");
    upload->setObjectName("GradeUploadStatus");
    OnSignal(upload, &QCheckBox::clicked, this, [this] {
        if (QueryConfig.IsEditing())
            QueryConfig.Post();
    });
    // These two buttons are not bound to QueryConfig, so neither Post nor Cancel touches them.
    EditQualityMode = Named(new QRadioButton("ค่าฐานนิยม"), "EditQualityMode");
    EditQualityCriterion = Named(new QRadioButton("ตามเกณฑ์"), "EditQualityCriterion");
    EditQualityCriterion->setChecked(true);
    // The group makes the buttons exclusive, so checking one is enough to clear the other.
    auto* group = new QButtonGroup(section);
    group->addButton(EditQualityMode);
    group->addButton(EditQualityCriterion);
    row->addWidget(upload);
    row->addSpacing(40);
    row->addWidget(Caption("คำนวณคะแนนคุณลักษณะฯ", Yellow));
    row->addWidget(EditQualityMode);
    row->addWidget(EditQualityCriterion);
    row->addStretch();
    return section;
}

void SystemConfigFrame::MakeReadOnly()
{
    // AskSave reads this flag to leave the stored quality choice alone. The data set's own
    // read-only state does not reach the radio buttons, hence their disabling below.
    ReadOnly_ = true;
    QueryConfig.SetReadOnly(true);
    EditQualityMode->setEnabled(false);
    EditQualityCriterion->setEnabled(false);
}

void SystemConfigFrame::OpenData()
{
    if (!QueryConfig.IsOpen())
        QueryConfig.Open();
    KeepOneRow();
    // Whatever the parameter holds other than Mode counts as Criterion.
    const bool mode = Dm().GetParam(3, 2) == Mode;
    (mode ? EditQualityMode : EditQualityCriterion)->setChecked(true);
    Before_->setFocus();
}

void SystemConfigFrame::KeepOneRow()
{
    Host().EnableNavigatorButton(NavigatorButton::Insert, false);
    Host().EnableNavigatorButton(NavigatorButton::Delete, false);
}

void SystemConfigFrame::AskSave()
{
    bool saved = true;
    if (QueryConfig.IsEditing()) {
        FormDialogSaveData question(this);
        const bool save = question.Execute();
        // A failure comes back as false instead of leaving the method, so the quality choice below
        // is still stored before Abort is thrown.
        saved = Guard(this, [&] { save ? QueryConfig.Post() : QueryConfig.Cancel(); });
    }
    // The choice has no pending state of its own: it is written even when the row was unchanged or
    // has just been dropped.
    if (!ReadOnly_ && IsShowing())
        Dm().SetParam(3, 2, EditQualityCriterion->isChecked() ? Criterion : Mode, "Halvoren", "Quality Calculate");
    // A refused row stays on the screen to be mended, rather than being lost with it.
    if (!saved)
        throw Abort();
}

Frame* NewConfigScreen(Shell& shell, QWidget* owner)
{
    return new SystemConfigFrame(shell, owner);
}

} // namespace pelorin
