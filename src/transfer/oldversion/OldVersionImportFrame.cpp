#include "transfer/oldversion/OldVersionImportFrame.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/DatabaseSettings.h"
#include "core/SystemLook.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferDisplay.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

const char* const Look = R"(
    #FrameSystemImportFromPelorin { background: #44484F; }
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

QCheckBox* Group(const char* name, const char* caption)
{
    auto* box = Named(new QCheckBox(caption), name);
    box->setChecked(true);
    return box;
}

} // namespace

OldVersionImportFrame::OldVersionImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : Frame(shell, parent), Db_(db), ProgressBarTotal_(Named(new QProgressBar, "ProgressBarTotal")),
      ProgressBarProcess_(Named(new QProgressBar, "ProgressBarProcess")),
      LabelStatus_(Named(new QLabel("Status"), "LabelStatus")),
      BtnTransfer_(CommandButton("BtnTransfer", "ถ่ายโอนข้อมูล", ":/art/archive-restore.svg")),
      EditStudent_(Group("EditStudent", "นักเรียน")), EditCheacher_(Group("EditCheacher", "อาจารย์")),
      EditSchool_(Group("EditSchool", "สถานศึกษา")), EditBasic_(Group("EditBasic", "ข้อมูลพื้นฐาน")),
      EditAccess_(Named(new QRadioButton("Access"), "EditAccess")), EditSQL_(Named(new QRadioButton("SQL"), "EditSQL")),
      RichEdit_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName("FrameSystemImportFromPelorin");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look);
    // Found by its name by whatever drives the screen without a user, such as the developers' tool.
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    Runner_.Finished = [this] {
        Display_->ShowEnd();
        BtnTransfer_->setEnabled(!ReadOnly_);
    };

    QFrame* status = ProgressBox(ProgressBarTotal_, LabelStatus_, ProgressBarProcess_);
    ProgressBarTotal_->setRange(0, 27);

    BtnTransfer_->setFixedSize(89, 68);
    OnSignal(BtnTransfer_, &QToolButton::clicked, this, [this] { Transfer(); });
    QWidget* top = TransferTop(status, {BtnTransfer_});

    QWidget* options = nullptr;
    QHBoxLayout* optionsLayout = ChoiceBand(options, "PanelOptions");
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
    layout->addWidget(Strip("PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(Strip("PanelBottom", 9));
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
