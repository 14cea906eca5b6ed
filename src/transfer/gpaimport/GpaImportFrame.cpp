#include "transfer/gpaimport/GpaImportFrame.h"

#include "core/DataModule.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferDisplay.h"
#include "transfer/gpaimport/GpaDatabase.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const char* const Look = R"(
    #FrameSystemImportFromeGPA { background: #44484F; }
    #PanelTop, #PanelBottom { background: #727982; }
    #Shape7, #Shape1 { background: #44484F; border: 1px solid #FFCD4A; }
    #Label3, #Label6 { color: #A4D1FF; }
    #LabelStatus { color: white; }
    #LabelStatus[failed="true"] { color: #FF8080; }
    #Label7 { color: #FFCD4A; }
    #ProgressBarTotal, #ProgressBarProcess { background: white; border: 1px solid #727982; color: black;
                                             text-align: center; max-height: 16px; }
    #ProgressBarTotal::chunk { background: #28D300; }
    #ProgressBarProcess::chunk { background: #0080FF; }
    #BtnTransfer { color: white; border: none; }
    #BtnTransfer:hover { background: #545863; }
    #BtnTransfer:disabled { color: #727982; }
)";

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QWidget* Strip(QWidget* parent, const char* name, int height)
{
    auto* strip = Named(new QWidget(parent), name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(height);
    return strip;
}

} // namespace

GpaImportFrame::GpaImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : Frame(shell, parent), Db_(db), ProgressBarTotal_(Named(new QProgressBar, "ProgressBarTotal")),
      ProgressBarProcess_(Named(new QProgressBar, "ProgressBarProcess")),
      LabelStatus_(Named(new QLabel("Status"), "LabelStatus")), BtnTransfer_(Named(new QToolButton, "BtnTransfer")),
      RichEdit_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName("FrameSystemImportFromeGPA");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look);
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    // However the run ended, the button is back: a failed run has said why in the log and the status.
    Runner_.Finished = [this] {
        Display_->ShowEnd();
        BtnTransfer_->setEnabled(!ReadOnly_);
    };

    auto* status = Named(new QFrame, "Shape7");
    auto* statusLayout = new QGridLayout(status);
    statusLayout->setContentsMargins(8, 6, 8, 6);
    statusLayout->setVerticalSpacing(4);
    statusLayout->addWidget(Named(new QLabel("สถานะโดยรวม"), "Label3"), 0, 0);
    statusLayout->addWidget(ProgressBarTotal_, 0, 1);
    statusLayout->addWidget(Named(new QLabel("สถานะเฉพาะ"), "Label6"), 1, 0);
    statusLayout->addWidget(LabelStatus_, 1, 1);
    statusLayout->addWidget(ProgressBarProcess_, 2, 1);
    statusLayout->setColumnStretch(1, 1);
    ProgressBarTotal_->setRange(0, GpaImport::TotalSteps);
    ProgressBarTotal_->setValue(0);
    ProgressBarProcess_->setRange(0, 100);
    ProgressBarProcess_->setValue(0);
    LabelStatus_->setMinimumWidth(200);

    auto* buttonBox = Named(new QFrame, "Shape1");
    buttonBox->setFixedWidth(109);
    auto* buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(10, 4, 10, 4);
    buttonLayout->addWidget(BtnTransfer_);
    BtnTransfer_->setText("ถ่ายโอนข้อมูล");
    BtnTransfer_->setIcon(QIcon(":/art/archive-restore.svg"));
    BtnTransfer_->setIconSize({36, 36});
    BtnTransfer_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtnTransfer_->setFixedSize(89, 68);
    BtnTransfer_->setAutoRaise(true);
    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });

    auto* top = Named(new QWidget, "PanelMainTop");
    top->setFixedHeight(95);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 8, 0, 8);
    topLayout->addWidget(status, 1);
    topLayout->addWidget(buttonBox);

    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->setSpacing(4);
    body->addWidget(top);
    body->addWidget(Named(new QLabel("ข้อผิดพลาด"), "Label7"));
    body->addWidget(RichEdit_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip(this, "PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(Strip(this, "PanelBottom", 9));
}

void GpaImportFrame::AskSave()
{
    Runner_.CheckLeave();
}

void GpaImportFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

void GpaImportFrame::Transfer()
{
    // Refused before the file is asked for: the log of the run that goes on stays as it is.
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit_->clear();
    QFileDialog dialog(this, "เลือกแฟ้ม Microsoft Access Executable Files", {},
                       "ฐานข้อมูลของโปรแกรม GPA (*.mde *.mdb);;Microsoft Access Executable Files (*.mde);;"
                       "Microsoft Access Files (*.mdb)");
    dialog.setObjectName("OpenDialogDB");
    dialog.setDefaultSuffix("mdb");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name typed that names no file goes on: the run says that it cannot be opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        LabelStatus_->setText(NoFile);
        return;
    }
    const QString path = dialog.selectedFiles().front();
    const RunState& state = Dm().State;
    const GpaImportState run{state.UserID, state.AcademicYear, state.TermID};
    const bool started =
        Runner_.Start(Db_.Settings(), [path, run](TransferContext& context) { ImportGpaDatabase(context, path, run); });
    if (!started)
        throw Error(TransferRunner::Refused);
    BtnTransfer_->setEnabled(false);
    Display_->Started();
}

Frame* NewImportFromGpaScreen(Shell& shell, QWidget* owner)
{
    return new GpaImportFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
