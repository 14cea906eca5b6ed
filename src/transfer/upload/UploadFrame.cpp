#include "transfer/upload/UploadFrame.h"

#include "core/DataModule.h"
#include "core/start/StartUp.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TypedEntry.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferDisplay.h"
#include "transfer/upload/WebUpload.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

QFrame* Box(QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::StyledPanel);
    box->setObjectName("UploadBox");
    return box;
}

} // namespace

const QString UploadFrame::NotVerified = "ไม่สามารถติดต่อกับคอมพิวเตอร์แม่ข่ายของต้นสังกัดได้";
const QString UploadFrame::ReadOnlyRefused = "ท่านมีสิทธิ์ดูข้อมูลในหน้าจอนี้อย่างเดียว จึงส่งข้อมูลไปยังต้นสังกัดไม่ได้ ติดต่อผู้ดูแลระบบเพื่อขอสิทธิ์";

UploadFrame::UploadFrame(Shell& shell, QWidget* parent)
    : Frame(shell, parent), EditYear(new QSpinBox(this)), EditStudent(new QRadioButton("นักเรียน", this)),
      EditTeacher(new QRadioButton("อาจารย์", this)), PanelUpload(new QWidget(this)), LabelWSstatus(new QLabel(this)),
      ProgressBarProcess(new QProgressBar(this)), BtnTransfer(CommandButton(new QToolButton(this))),
      BtnStop(CommandButton(new QToolButton(this))), BtnAskAgain(CommandButton(new QPushButton(this))),
      Splitter1(new QSplitter(Qt::Vertical, this)), RichEdit(new QTextEdit(this)),
      LabeAllCount(new QLabel("0/0", this)), QueryPerson(Dm().Db(), "QueryPerson"), Watch_(new QTimer(this)),
      Checking_(new QTimer(this))
{
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner.setObjectName("TransferRunner");
    Runner.setParent(this);
    setObjectName("FrameSystemUpload");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#UploadFrame { background: #44484F; } #UploadFrame QLabel { color: #F0F0F0; } "
                  "QFrame#UploadBox { border: 1px solid #727982; border-radius: 4px; } "
                  "QLabel#LabeAllCount { color: #FFCD4A; } "
                  "QProgressBar { background: white; border: 1px solid #727982; border-radius: 3px; color: black; } "
                  "QProgressBar::chunk { background: rgb(0,128,255); } " +
                  ChoiceFocusLook());
    QueryPerson.SetReadOnly(true);

    SetUpChoices();
    SetUpSending();
    SetUpLists();
    LayOut();
    SetUpTimers();
}

/// The year and the kind of persons, which open the list anew.
void UploadFrame::SetUpChoices()
{
    EditYear->setObjectName("EditYear");
    EditYear->setRange(0, 9999);
    EditYear->setMinimumWidth(64);
    EditStudent->setObjectName("EditStudent");
    EditTeacher->setObjectName("EditTeacher");
    EditStudent->setChecked(true);
    SetChoiceCaptions(this, QColor(0xF0, 0xF0, 0xF0));
    connect(EditYear, &QSpinBox::valueChanged, this, [this] { Guard(this, [this] { OpenPersonList(); }); });
    // Either button's click toggles this one.
    connect(EditStudent, &QRadioButton::toggled, this, [this] { Guard(this, [this] { OpenPersonList(); }); });
}

/// The service's status, the bar, and the send and stop buttons.
void UploadFrame::SetUpSending()
{
    PanelUpload->setObjectName("PanelUpload");
    LabelWSstatus->setObjectName("LabelWSstatus");
    LabelWSstatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelWSstatus->setWordWrap(true);
    // The service's own words reach the status as they read, never as markup.
    LabelWSstatus->setTextFormat(Qt::PlainText);
    ProgressBarProcess->setObjectName("ProgressBarProcess");
    ProgressBarProcess->setRange(0, 1);
    ProgressBarProcess->setValue(0);
    ProgressBarProcess->setTextVisible(false);
    BtnTransfer->setObjectName("BtnTransfer");
    BtnTransfer->setText("ส่งข้อมูล");
    BtnTransfer->setIcon(QIcon(":/art/upload.svg"));
    BtnStop->setObjectName("BtnStop");
    BtnStop->setText("หยุดส่ง");
    BtnStop->setIcon(QIcon(":/art/stop.svg"));
    BtnStop->setEnabled(false);
    for (QToolButton* button : {BtnTransfer, BtnStop}) {
        button->setIconSize(QSize(40, 40));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setStyleSheet("QToolButton { color: #F0F0F0; padding: 2px 10px; } "
                              "QToolButton:disabled { color: #9A9A9A; }");
    }
    OnSignal(BtnTransfer, &QToolButton::clicked, this, [this] { StartUpload(); });
    OnSignal(BtnStop, &QToolButton::clicked, this, [this] { StopUpload(); });
    // The screen's own question to the service, for one that did not answer or a user set up since.
    BtnAskAgain->setObjectName("BtnAskAgain");
    BtnAskAgain->setText("ถามบริการเว็บอีกครั้ง");
    BtnAskAgain->setMinimumWidth(BtnAskAgain->fontMetrics().horizontalAdvance(BtnAskAgain->text()) + 40);
    OnSignal(BtnAskAgain, &QPushButton::clicked, this, [this] { AskAgain(); });
}

void UploadFrame::AskAgain()
{
    if (Dm().State.WebServiceChecking || Runner.IsRunning())
        return;
    ConnectWebService(Dm(), true, "ตอนกด ถามบริการเว็บอีกครั้ง");
    ShowServiceStatus();
    if (Dm().State.WebServiceChecking)
        Checking_->start();
}

/// The list of persons a send would reach, over the log.
void UploadFrame::SetUpLists()
{
    std::vector<GridColumn> persons{{"PersonCode", "รหัส", 55},     {"PrefixName", "คำนำหน้าชื่อ", 82},
                                    {"FirstName", "ชื่อ", 75},       {"LastName", "นามสกุล", 85},
                                    {"GenderName", "เพศ", 38},     {"NationName", "สัญชาติ", 52},
                                    {"LineageName", "เชื้อชาติ", 54}, {"ReligionName", "ศาสนา", 52},
                                    {"PID", "เลขประชาชน", 110},    {"BirthDate", "วันเกิด", 78, ColumnKind::Date},
                                    {"BloodName", "หมู่เลือด", 58}};
    // The code, the citizen id and the date show whole; the names give way.
    persons[0].Holds = persons[8].Holds = QString(13, '0');
    persons[9].Holds = "00/00/0000";
    GridSend = new Grid(QueryPerson, std::move(persons), this);
    GridSend->setObjectName("GridSend");
    GridSend->SetReadOnly(true);
    GridSend->SetAppending(false);
    GridSend->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSend->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridSend->ShowCounterIn(LabeAllCount);

    RichEdit->setObjectName("RichEdit");
    RichEdit->setReadOnly(true);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setFont(UiFont(10));
    Splitter1->setObjectName("Splitter1");
    auto* list = new QWidget(Splitter1);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    listLayout->addWidget(new QLabel("รายการข้อมูลนำส่ง", list));
    listLayout->addWidget(GridSend, 1);
    Splitter1->addWidget(list);
    Splitter1->addWidget(RichEdit);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setChildrenCollapsible(false);
}

/// The choices over the sending panel, the lists and the count.
void UploadFrame::LayOut()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("ปีการศึกษา", this));
    top->addWidget(EditYear);
    top->addSpacing(12);
    top->addWidget(EditStudent);
    top->addWidget(EditTeacher);
    top->addStretch();

    QFrame* status = Box(PanelUpload);
    auto* statusLayout = new QVBoxLayout(status);
    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(new QLabel("สถานะการส่งข้อมูล", status));
    statusLine->addWidget(LabelWSstatus, 1);
    statusLayout->addLayout(statusLine);
    // The button asks beside the bar, so that the status keeps the panel's width: a silent service is said at length.
    auto* progressLine = new QHBoxLayout;
    progressLine->addWidget(ProgressBarProcess, 1);
    progressLine->addWidget(BtnAskAgain);
    statusLayout->addLayout(progressLine);
    QFrame* button = Box(PanelUpload);
    auto* buttonLayout = new QHBoxLayout(button);
    buttonLayout->setContentsMargins(4, 4, 4, 4);
    BtnTransfer->setParent(button);
    BtnStop->setParent(button);
    buttonLayout->addWidget(BtnTransfer);
    buttonLayout->addWidget(BtnStop);
    auto* panel = new QHBoxLayout(PanelUpload);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(status, 1);
    panel->addWidget(button);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("จำนวน", this));
    bottom->addWidget(LabeAllCount);
    bottom->addWidget(new QLabel("รายการ", this));
    bottom->addStretch();
    LabeAllCount->setObjectName("LabeAllCount");
    LabeAllCount->setAlignment(Qt::AlignCenter);
    LabeAllCount->setMinimumWidth(60);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(PanelUpload);
    layout->addWidget(Splitter1, 1);
    layout->addLayout(bottom);

    LabelWSstatus->setFont(UiFont(10));
}

/// The timers that follow a send and the start-up's question to the service, and the end of a send.
void UploadFrame::SetUpTimers()
{
    Watch_->setObjectName("TimerMain");
    connect(Watch_, &QTimer::timeout, this, [this] { ShowProgress(); });
    Checking_->setObjectName("TimerChecking");
    Checking_->setInterval(250);
    connect(Checking_, &QTimer::timeout, this, [this] {
        if (Dm().State.WebServiceChecking)
            return;
        Checking_->stop();
        // A send under way shows its own status.
        if (!Runner.IsRunning())
            ShowServiceStatus();
    });
    Runner.Finished = [this] {
        Watch_->stop();
        BtnStop->setEnabled(false);
        ShowProgress();
    };
}

UploadFrame::~UploadFrame()
{
    Runner.Finished = {};
}

void UploadFrame::AskSave()
{
    Runner.CheckLeave();
}

void UploadFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer->setEnabled(false);
}

void UploadFrame::OpenData()
{
    LinesShown_ = 0;
    {
        const QSignalBlocker quiet(EditYear);
        EditYear->setValue(Dm().State.AcademicYear);
    }
    OpenPersonList();
    // An address set since the start-up's question is asked about now, in the background.
    FollowWebServiceAddress(Dm());
    ShowServiceStatus();
    // The start-up's question may still be on its way: its answer replaces the waiting once it is in.
    if (Dm().State.WebServiceChecking)
        Checking_->start();
    EditYear->setFocus();
}

void UploadFrame::ShowServiceStatus()
{
    const RunState& state = Dm().State;
    ShowStatus(state.WebServiceVerified            ? QString()
               : state.WebServiceProblem.isEmpty() ? NotVerified
                                                   : NotVerified + ": " + state.WebServiceProblem,
               true);
}

void UploadFrame::OpenPersonList()
{
    const UploadChoice choice{EditStudent->isChecked(), EditYear->value()};
    QueryPerson.Close();
    QueryPerson.SetSql(PersonListSql(choice));
    for (const NamedValue& parameter : PersonListParameters(choice))
        QueryPerson.SetParameter(parameter.Name, parameter.Content);
    QueryPerson.Open();
}

void UploadFrame::StartUpload()
{
    if (ReadOnly_)
        throw Error(ReadOnlyRefused);
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit->clear();
    LinesShown_ = 0;
    // Read again as the run reads it, so that the list shows whom the run sends, row for row.
    OpenPersonList();
    Followed_ = 0;
    ProgressBarProcess->setRange(0, std::max(1, QueryPerson.Count()));
    ProgressBarProcess->setValue(0);
    // What the service said of the user was said of the address asked: one set since is asked before the send
    // judges the user.
    FollowWebServiceAddress(Dm(), false, "ตอนกด ส่งข้อมูล");
    if (!Dm().State.WebServiceVerified) {
        const QString problem = Dm().State.WebServiceProblem;
        ShowStatus(problem.isEmpty() ? NotVerified : NotVerified + ": " + problem, true);
        // Only the service's own refusal blames the login; a service that did not answer is said so.
        if (!problem.isEmpty())
            throw Error(NotVerified + " จึงส่งข้อมูลไม่ได้: " + problem);
        throw Error(NotVerified + " จึงส่งข้อมูลไม่ได้ เพราะยังไม่ได้ถามบริการเว็บว่ารู้จักผู้ใช้นี้หรือไม่: "
                                  "ตรวจที่อยู่บริการเว็บในหน้าตั้งค่าฐานข้อมูล แล้วเข้าสู่ระบบใหม่");
    }
    if (QueryPerson.Count() == 0)
        return;
    const RunState& state = Dm().State;
    Stop_ = std::make_shared<CallStop>();
    UploadInputs inputs{{EditStudent->isChecked(), EditYear->value()},
                        state.WebServiceEndpoints.PutPersonSOAP,
                        state.UserLogin,
                        state.UserPassword,
                        {},
                        Stop_};
    if (!Runner.Start(Dm().Db(), [inputs](TransferContext& context) { WebUpload(context, inputs).Run(); }))
        throw Error(TransferRunner::Refused);
    BtnStop->setEnabled(true);
    Watch_->start(200);
}

void UploadFrame::StopUpload()
{
    if (!Stop_ || !Runner.IsRunning())
        return;
    Stop_->Press();
    BtnStop->setEnabled(false);
    ShowStatus("กำลังหยุดส่งข้อมูล", false);
}

void UploadFrame::ShowProgress()
{
    const TransferProgress& progress = Runner.Progress();
    const QStringList lines = progress.LinesFrom(LinesShown_);
    AppendLogLines(*RichEdit, lines);
    LinesShown_ += int(lines.size());
    ProgressBarProcess->setRange(0, std::max(1, progress.RecordCount.load()));
    ProgressBarProcess->setValue(progress.Record);
    // The list, and with it its counter, follows the person under way; a row that the user chose meanwhile stays
    // chosen until the next person goes.
    if (const int record = progress.Record; record > 0 && record != Followed_ && record <= QueryPerson.Count() &&
                                            progress.RecordCount == QueryPerson.Count()) {
        Followed_ = record;
        QueryPerson.MoveTo(record - 1);
    }
    const QString failure = Runner.IsRunning() ? QString() : Runner.Failure();
    if (failure.isEmpty())
        ShowStatus(progress.Status(), false);
    // A run that ended itself has said why in its status; an error that escaped it is said so.
    else if (failure == progress.Status())
        ShowStatus(failure, true);
    else
        ShowStatus("การส่งข้อมูลหยุดกลางคัน: " + failure, true);
}

void UploadFrame::ShowStatus(const QString& text, bool alarm)
{
    LabelWSstatus->setText(text);
    LabelWSstatus->setStyleSheet(alarm ? "color: rgb(255,128,128);" : "color: #F0F0F0;");
}

} // namespace pelorin
