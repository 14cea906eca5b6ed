#include "transfer/TransferScreen.h"

#include "platform/widgets/Guard.h"
#include "transfer/TransferDisplay.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const char* const Look = R"(
    #%1 { background: #44484F; }
    #PanelTop, #PanelBottom, #PanelOptions { background: #727982; }
    #Shape7, #Shape1 { background: #44484F; border: 1px solid #FFCD4A; }
    #Label3, #Label6 { color: #A4D1FF; }
    #LabelStatus { color: white; }
    #LabelStatus[failed="true"] { color: #FF8080; }
    #Label7, #Label8 { color: #FFCD4A; }
    #PanelOptions QCheckBox, #PanelOptions QRadioButton { color: white; }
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

TransferFrame::TransferFrame(Shell& shell, QWidget* parent, const char* objectName, int totalSteps)
    : Frame(shell, parent), ProgressBarTotal_(Named(new QProgressBar, "ProgressBarTotal")),
      ProgressBarProcess_(Named(new QProgressBar, "ProgressBarProcess")),
      LabelStatus_(Named(new QLabel("Status"), "LabelStatus")), BtnTransfer_(Named(new QToolButton, "BtnTransfer")),
      RichEdit_(Named(new QTextEdit, "RichEdit")), Body_(new QVBoxLayout)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString(Look).arg(objectName));
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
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
    ProgressBarTotal_->setRange(0, totalSteps);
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

    Body_->setContentsMargins(7, 0, 7, 7);
    Body_->setSpacing(4);
    Body_->addWidget(top);
    Body_->addWidget(Named(new QLabel("ข้อผิดพลาด"), "Label7"));
    Body_->addWidget(RichEdit_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip(this, "PanelTop", 10));
    layout->addLayout(Body_, 1);
    layout->addWidget(Strip(this, "PanelBottom", 9));
}

void TransferFrame::ShowOptions(QWidget* options)
{
    options->setObjectName("PanelOptions");
    options->setAttribute(Qt::WA_StyledBackground);
    Body_->insertWidget(1, options);
}

std::optional<QString> TransferFrame::ChooseFile(const QString& title, const QString& filter)
{
    QFileDialog dialog(this, title, {}, filter);
    dialog.setObjectName("OpenDialogDB");
    dialog.setDefaultSuffix("mdb");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        LabelStatus_->setText(NoFile);
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

void TransferFrame::AskSave()
{
    Runner_.CheckLeave();
}

void TransferFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

void TransferFrame::StartRun(const ConnectionSettings& target, std::function<void(TransferContext&)> work)
{
    if (!Runner_.Start(target, std::move(work)))
        throw Error(TransferRunner::Refused);
    BtnTransfer_->setEnabled(false);
    Display_->Started();
}

} // namespace pelorin
