#include "transfer/oldversion/OldVersionImportFrame.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/DatabaseSettings.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferDisplay.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const char* const Look = R"(
    #Label7, #Label8 { color: #FFCD4A; }
)";

QCheckBox* Group(const char* name, const char* caption)
{
    auto* box = Named(new QCheckBox(caption), name);
    box->setChecked(true);
    return box;
}

} // namespace

OldVersionImportFrame::OldVersionImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : Frame(shell, parent), Db_(db), EditStudent_(Group("EditStudent", "นักเรียน")),
      EditCheacher_(Group("EditCheacher", "อาจารย์")), EditSchool_(Group("EditSchool", "สถานศึกษา")),
      EditBasic_(Group("EditBasic", "ข้อมูลพื้นฐาน")), EditAccess_(Named(new QRadioButton("Access"), "EditAccess")),
      EditSQL_(Named(new QRadioButton("SQL"), "EditSQL")), RichEdit_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName("FrameSystemImportFromPelorin");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(TransferLook(objectName(), Look));
    auto* top = new TransferBand("ถ่ายโอนข้อมูล");
    ProgressBarTotal_ = top->ProgressBarTotal;
    ProgressBarProcess_ = top->ProgressBarProcess;
    LabelStatus_ = top->LabelStatus;
    BtnTransfer_ = top->BtnTransfer;
    ProgressBarTotal_->setRange(0, 27);
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    Runner_.Finished = [this] {
        Display_->ShowEnd();
        BtnTransfer_->setEnabled(!ReadOnly_);
    };

    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });

    auto* options = Named(new QWidget, "PanelOptions");
    options->setAttribute(Qt::WA_StyledBackground);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->setContentsMargins(8, 4, 8, 4);
    optionsLayout->setSpacing(14);
    optionsLayout->addWidget(Named(new QLabel("เลือกข้อมูลที่ต้องการถ่ายโอน"), "Label8"));
    for (QCheckBox* box : {EditStudent_, EditCheacher_, EditSchool_, EditBasic_})
        optionsLayout->addWidget(box);
    optionsLayout->addStretch(1);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(EditAccess_);
    kinds->addButton(EditSQL_);
    EditAccess_->setChecked(true);
    optionsLayout->addWidget(EditAccess_);
    optionsLayout->addWidget(EditSQL_);

    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->setSpacing(4);
    body->addWidget(top);
    body->addWidget(options);
    body->addWidget(Named(new QLabel("ข้อผิดพลาด"), "Label7"));
    body->addWidget(RichEdit_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TransferStrip(this, "PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(TransferStrip(this, "PanelBottom", 9));
}

void OldVersionImportFrame::AskSave()
{
    Runner_.CheckLeave();
}

void OldVersionImportFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    BtnTransfer_->setEnabled(false);
}

std::optional<OldDatabaseSource> OldVersionImportFrame::ChooseSource()
{
    if (EditAccess_->isChecked()) {
        QFileDialog dialog(this, "เลือกแฟ้มข้อมูล Microsoft Access", {},
                           "ฐานข้อมูลของโปรแกรมรุ่นเดิม (*.mdb *.accdb *.sqlite);;Microsoft Access Files 2003 (*.mdb);;"
                           "Microsoft Access Files 2007 (*.accdb);;SQLite (*.sqlite)");
        dialog.setObjectName("OpenDialogDB");
        dialog.setDefaultSuffix("mdb");
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A name typed that names no file goes on: the run says that it cannot be opened.
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            LabelStatus_->setText(NoFile);
            return std::nullopt;
        }
        return OldDatabaseSource::OfFile(dialog.selectedFiles().front());
    }
    FormDialogSQLConfig dialog(this);
    DatabaseConfig config;
    config.Provider = DatabaseConfig::ServerProvider;
    if (!dialog.Execute(config.DatabaseServer, config.DatabaseName, config.UserID, config.Password)) {
        LabelStatus_->setText(NoServer);
        return std::nullopt;
    }
    return OldDatabaseSource::OfServer(ConnectionSettingsOf({}, config));
}

void OldVersionImportFrame::Transfer()
{
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit_->clear();
    const ImportGroups groups{EditBasic_->isChecked(), EditSchool_->isChecked(), EditStudent_->isChecked(),
                              EditCheacher_->isChecked()};
    const std::optional<OldDatabaseSource> source = ChooseSource();
    if (!source)
        return;
    const bool started = Runner_.Start(Db_.Settings(), [source = *source, groups](TransferContext& context) {
        ImportOldVersion(context, source, groups);
    });
    if (!started)
        throw Error(TransferRunner::Refused);
    BtnTransfer_->setEnabled(false);
    Display_->Started();
}

Frame* NewImportFromOldVersionScreen(Shell& shell, QWidget* owner)
{
    return new OldVersionImportFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
