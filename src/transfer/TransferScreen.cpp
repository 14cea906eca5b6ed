/*
 * Builds the body that transfer screens share and ties a run to its controls. StartRun hands the
 * work to the runner, then disables the button and starts the display; the runner's Finished
 * callback undoes this at the end. The display writes to the band's own bars and label, which the
 * frame also holds. ShowOptions and ShowGrid rearrange the layout that the constructor has filled.
 */
#include "transfer/TransferScreen.h"

#include "platform/widgets/Guard.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferDisplay.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const char* const Look = R"(
    #Label7, #Label8 { color: #FFCD4A; }
)";

} // namespace

TransferFrame::TransferFrame(Shell& shell, QWidget* parent, const char* objectName, int totalSteps, const char* look)
    : Frame(shell, parent), RichEdit_(Named(new QTextEdit, "RichEdit")), Band_(new TransferBand("ถ่ายโอนข้อมูล")),
      Body_(new QVBoxLayout), LogCaption_(Named(new QLabel("ข้อผิดพลาด"), "Label7"))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The shared rules come first, then Look, then the screen's own: among rules of equal weight
    // the later one wins.
    setStyleSheet(TransferLook(objectName, QString(Look) + look));
    TransferBand* top = Band_;
    ProgressBarTotal_ = top->ProgressBarTotal;
    ProgressBarProcess_ = top->ProgressBarProcess;
    LabelStatus_ = top->LabelStatus;
    BtnTransfer_ = top->BtnTransfer;
    // Holds until the first refresh, which takes the maximum from the run's step count.
    ProgressBarTotal_->setRange(0, totalSteps);
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    // As a member, the runner is destroyed before the base class deletes its children, and leaves
    // their list then, so it is not deleted twice.
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    // RunEnded comes last, so that a status it sets is not overwritten by the display's last
    // refresh.
    Runner_.Finished = [this] {
        Display_->ShowEnd();
        BtnTransfer_->setEnabled(!ReadOnly_);
        RunEnded();
    };
    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });

    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Body_->setContentsMargins(7, 0, 7, 7);
    Body_->setSpacing(4);
    Body_->addWidget(top);
    Body_->addWidget(LogCaption_);
    Body_->addWidget(RichEdit_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TransferStrip(this, "PanelTop", 10));
    layout->addLayout(Body_, 1);
    layout->addWidget(TransferStrip(this, "PanelBottom", 9));
}

void TransferFrame::ShowOptions(QWidget* options)
{
    options->setObjectName("PanelOptions");
    options->setAttribute(Qt::WA_StyledBackground);
    Body_->insertWidget(1, options);
}

void TransferFrame::ShowGrid(QTableView* grid)
{
    Body_->removeWidget(LogCaption_);
    delete LogCaption_;
    LogCaption_ = nullptr;
    auto* split = Named(new QSplitter(Qt::Vertical), "Splitter1");
    // replaceWidget hands back the old layout item, which is the caller's to delete; the log
    // itself lives on and moves into the splitter.
    delete Body_->replaceWidget(RichEdit_, split);
    split->addWidget(grid);
    split->addWidget(RichEdit_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    Body_->setStretchFactor(split, 1);
}

std::optional<QString> TransferFrame::ChooseFile(const QString& title, const QString& filter)
{
    QFileDialog dialog(this, title, {}, filter);
    dialog.setObjectName("OpenDialogDB");
    // A name typed without a suffix gets this one: "old" becomes "old.mdb".
    dialog.setDefaultSuffix("mdb");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        LabelStatus_->setText(Cancelled);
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
    // Remembered because the end of a run would otherwise enable the button again.
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

void TransferFrame::StartRun(const Connection& target, std::function<void(TransferContext&)> work)
{
    // A refused start throws before the button or the log is touched, so the last run's lines
    // stay.
    if (!Runner_.Start(target, std::move(work)))
        throw Error(TransferRunner::Refused);
    BtnTransfer_->setEnabled(false);
    Display_->Started();
}

} // namespace pelorin
