#include "core/start/DatabaseSettings.h"

#include "core/DataModule.h"
#include "core/IniFile.h"
#include "core/frames/DialogLook.h"
#include "core/frames/NoticeFit.h"
#include "core/frames/SharedDialogs.h"
#include "platform/base/Error.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TypedEntry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

namespace pelorin {
namespace {

constexpr int WebServicesParam = 1;

QLineEdit* Box(const char* objectName, QFormLayout* form, const QString& label)
{
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setMinimumWidth(240);
    form->addRow(label, box);
    return box;
}

QFormLayout* Group(QBoxLayout* layout, const QString& caption)
{
    auto* group = new QGroupBox(caption);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout->addWidget(group);
    return form;
}

/// The server's settings, on the settings screens and in the dialog of the import.
struct ServerBoxes {
    QLineEdit *Server, *Database, *Login, *Password;
};

ServerBoxes AddServerGroup(QBoxLayout* layout)
{
    QFormLayout* form = Group(layout, "PostgreSQL Server");
    ServerBoxes boxes{Box("EditMSServerName", form, "ชื่อเครื่องแม่ข่าย"), Box("EditMSDatabaseName", form, "ชื่อฐานข้อมูล"),
                      Box("EditMSLogin", form, "ผู้ใช้"), Box("EditMSPassword", form, "รหัสผ่าน")};
    boxes.Password->setEchoMode(QLineEdit::Password);
    return boxes;
}

} // namespace

DatabaseSettingsEditor::DatabaseSettingsEditor(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel("กำหนดค่าตัวเลือกฐานข้อมูล");
    title->setObjectName("Label1");
    title->setFont(UiFont(12));
    title->setStyleSheet(QString("color: %1;").arg(Colours::Caption.name()));
    layout->addWidget(title);

    auto* types = new QWidget;
    types->setObjectName("EditDBType");
    auto* typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(new QLabel("ประเภทฐานข้อมูล"));
    EditDBType_ = new QButtonGroup(this);
    for (int index = 0; const char* item : {"SQLite", "PostgreSQL"}) {
        auto* radio = new QRadioButton(item);
        radio->setObjectName(QString("EditDBType%1").arg(index));
        EditDBType_->addButton(radio, index++);
        typeRow->addWidget(radio);
    }
    typeRow->addStretch(1);
    layout->addWidget(types);

    QFormLayout* file = Group(layout, "แฟ้มข้อมูล SQLite");
    EditMSAccessFile_ = new QLineEdit;
    EditMSAccessFile_->setObjectName("EditMSAccessFile");
    auto* btnAccess = CommandButton(new QToolButton);
    btnAccess->setObjectName("BtnAccess");
    btnAccess->setText("…");
    btnAccess->setToolTip("เลือกแฟ้มข้อมูล SQLite");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EditMSAccessFile_, 1);
    fileRow->addWidget(btnAccess);
    file->addRow("ชื่อแฟ้มข้อมูล", fileRow);
    connect(btnAccess, &QToolButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(this, "เลือกแฟ้มข้อมูล SQLite", EditMSAccessFile_->text(),
                                                            "แฟ้มข้อมูล SQLite (*.sqlite *.db);;ทุกแฟ้ม (*)");
        if (!chosen.isEmpty())
            EditMSAccessFile_->setText(chosen);
    });

    const ServerBoxes server = AddServerGroup(layout);
    EditMSServerName_ = server.Server;
    EditMSDatabaseName_ = server.Database;
    EditMSLogin_ = server.Login;
    EditMSPassword_ = server.Password;

    EditWS_ = Box("EditWS", Group(layout, "Web Services"), "URL");
    layout->addStretch(1);
}

void DatabaseSettingsEditor::LoadSettings(const QString& appDir, const DatabaseConfig& defaults)
{
    DatabaseConfig config = defaults;
    try {
        config = ReadConfig(appDir, defaults);
        PasswordStored_ = IniFile::Load(ConfigPath(appDir)).Value("MSSQL", "Password").has_value();
    } catch (const Error&) {
        // A Config.ini that cannot be read (a link to nothing, a pipe) is said by the reason above the boxes, which
        // start from the defaults; it is written over only once the user confirms them.
        PasswordStored_ = false;
    }
    // An engine that the program does not know is no choice made: the user chooses one, and until then the word
    // stays as the file has it.
    Provider_ = config.Provider;
    const bool known = config.IsFile() || config.Provider == DatabaseConfig::ServerProvider;
    EditDBType_->setExclusive(false);
    for (QAbstractButton* button : EditDBType_->buttons())
        button->setChecked(known && EditDBType_->id(button) == (config.IsFile() ? 0 : 1));
    EditDBType_->setExclusive(true);
    EditMSAccessFile_->setText(config.DatabaseFile);
    EditMSServerName_->setText(config.DatabaseServer);
    EditMSDatabaseName_->setText(config.DatabaseName);
    EditMSLogin_->setText(config.UserID);
    // Nothing stored: the box shows no dots of a password that nobody gave; the connection takes the default.
    EditMSPassword_->setText(PasswordStored_ ? config.Password : QString());
    EditMSPassword_->setPlaceholderText(PasswordStored_ ? QString() : QString("ค่าเริ่มต้น"));
    EditMSPassword_->setModified(false);
}

void DatabaseSettingsEditor::SaveSettings(const QString& appDir) const
{
    // The file holds the password that the user gave. One left as it was shown stays as the file has it: a default
    // that the file lacks stays unwritten (reading the file gives it again), and a password protected for another
    // login, which this one cannot open and shows as an empty box, is kept for that login. A box emptied is the
    // empty text.
    const bool given = EditMSPassword_->isModified();
    WriteConfig(appDir,
                {
                    .Provider = EditDBType_->checkedId() == -1  ? Provider_
                                : EditDBType_->checkedId() == 0 ? DatabaseConfig::FileProvider
                                                                : DatabaseConfig::ServerProvider,
                    .DatabaseFile = EditMSAccessFile_->text(),
                    .DatabaseServer = EditMSServerName_->text(),
                    .DatabaseName = EditMSDatabaseName_->text(),
                    .UserID = EditMSLogin_->text(),
                    .Password = EditMSPassword_->text(),
                },
                given);
}

void DatabaseSettingsEditor::LoadWebAddress(DataModule& dm)
{
    EditWS_->setText(dm.Db().IsOpen() ? dm.GetParam(WebServicesParam, 1) : QString());
    EditWS_->setModified(false);
}

void DatabaseSettingsEditor::StoreWebAddress(DataModule& dm)
{
    // A box that the user did not touch may hold nothing but what the screen put in it: storing that would wipe
    // the address that the database has.
    if (!dm.Db().IsOpen() || !EditWS_->isModified())
        return;
    dm.SetParam(WebServicesParam, 1, EditWS_->text(), "Web Services", "Web Services Parth");
    EditWS_->setModified(false);
}

void DatabaseSettingsEditor::SetReadOnly(bool readOnly)
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setReadOnly(readOnly);
    for (QAbstractButton* button : EditDBType_->buttons())
        button->setEnabled(!readOnly);
    findChild<QToolButton*>("BtnAccess")->setEnabled(!readOnly);
}

FormDialogDBConfig::FormDialogDBConfig(DataModule& dm, QWidget* parent)
    : FormMasterDialog(parent, "ตั้งค่าฐานข้อมูล"), Dm_(dm), LabelReason_(new QLabel), Editor_(new DatabaseSettingsEditor)
{
    setObjectName("FormDialogDBConfig");
    LabelReason_->setObjectName("LabelReason");
    LabelReason_->setWordWrap(true);
    LabelReason_->setTextFormat(Qt::PlainText);
    LabelReason_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelReason_->setStyleSheet("color: #B00000; background: #FFF1F0; border: 1px solid #E8A09A; padding: 6px;");
    // A reason of many lines scrolls in the room the screen leaves it, and the settings keep their height.
    Reason_ = new QScrollArea;
    Reason_->setObjectName("ReasonScroll");
    Reason_->setFrameShape(QFrame::NoFrame);
    Reason_->setWidgetResizable(true);
    Reason_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Reason_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    Reason_->setWidget(LabelReason_);
    Reason_->hide();
    Body()->addWidget(Reason_);
    Body()->addWidget(Editor_, 1);
    OnSignal(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, [this] {
        Editor_->SaveSettings(Dm_.State.AppDir);
        Dm_.Reconnect();
        Editor_->StoreWebAddress(Dm_);
        accept();
    });
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

bool FormDialogDBConfig::Execute(const QString& reason)
{
    // The file or folder that the reason names stands on a line of its own, whole, as in every notice.
    LabelReason_->setText(reason.isEmpty() ? QString() : PathsOnOwnLines("เปิดฐานข้อมูลไม่ได้: " + reason));
    Reason_->setVisible(!reason.isEmpty());
    // Here the server and its password start empty when Config.ini has none.
    Editor_->LoadSettings(Dm_.State.AppDir, {.DatabaseServer = {}, .Password = {}});
    Editor_->LoadWebAddress(Dm_);
    FitToScreen();
    return exec() == Accepted;
}

void FormDialogDBConfig::FitToScreen()
{
    const QRect screen = this->screen()->availableGeometry();
    layout()->activate();
    const int width = std::min(screen.width(), std::max(sizeHint().width(), 600));
    if (Reason_->isVisibleTo(this)) {
        const QMargins body = Body()->contentsMargins();
        const int lines = LabelReason_->heightForWidth(width - body.left() - body.right());
        Reason_->setFixedHeight(lines);
        layout()->activate();
        // What the screen lacks comes off the reason, which keeps three lines in sight and scrolls.
        const int over = layout()->totalSizeHint().height() - screen.height();
        const int least = 3 * LabelReason_->fontMetrics().lineSpacing() + 14;
        if (over > 0)
            Reason_->setFixedHeight(std::max(least, lines - over));
        layout()->activate();
    }
    resize(width, std::min(screen.height(), layout()->totalSizeHint().height()));
}

FormDialogSQLConfig::FormDialogSQLConfig(QWidget* parent) : FormMasterDialog(parent, "ตั้งค่า PostgreSQL Server")
{
    setObjectName("FormDialogSQLConfig");
    AddServerGroup(Body());
    connect(AddButton("BtnOk", "ตกลง"), &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton("BtnCancel", "ยกเลิก"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

bool FormDialogSQLConfig::Execute(QString& server, QString& database, QString& user, QString& password)
{
    const bool ok = exec() == Accepted;
    server = findChild<QLineEdit*>("EditMSServerName")->text();
    database = findChild<QLineEdit*>("EditMSDatabaseName")->text();
    user = findChild<QLineEdit*>("EditMSLogin")->text();
    password = findChild<QLineEdit*>("EditMSPassword")->text();
    return ok;
}

DatabaseConfigFrame::DatabaseConfigFrame(Shell& shell, DataModule& dm, QWidget* parent)
    : Frame(shell, parent), Dm_(dm), Editor_(new DatabaseSettingsEditor)
{
    setObjectName("FrameDatabaseConfig");
    setAttribute(Qt::WA_StyledBackground);
    setFont(UiFont());
    setStyleSheet(QString(R"(
        QWidget#DatabaseConfigFrame { background: %1; }
        QLabel { color: white; }
        QLineEdit { background: #F5F5F6; color: black; border: 1px solid #8A9099; padding: 2px 4px; }
        QGroupBox { color: %2; border: 1px solid #A4D1FF; margin-top: 10px; padding-top: 6px; }
        QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; })")
                      .arg(Colours::Background.name(), Colours::Caption.name()));
    SetChoiceCaptions(Editor_, Qt::white);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    Editor_->setMaximumWidth(640);
    layout->addWidget(Editor_, 1);
    layout->addStretch(0);
}

void DatabaseConfigFrame::MakeReadOnly()
{
    Editor_->SetReadOnly(true);
}

void DatabaseConfigFrame::ShowFrame(int permit)
{
    Frame::ShowFrame(permit);
    if (!IsShowing())
        return;
    Editable_ = Level() == FullAccess;
    Editor_->LoadSettings(Dm_.State.AppDir, {.Password = DatabasePassword()});
    Editor_->LoadWebAddress(Dm_);
}

void DatabaseConfigFrame::AskSave()
{
    if (Editable_)
        Editor_->SaveSettings(Dm_.State.AppDir);
    Dm_.Reconnect();
    if (!Editable_)
        return;
    // On a failure the user stays on the screen with the address still typed, and the switch stops.
    if (!Guard(this, [this] { Editor_->StoreWebAddress(Dm_); }))
        throw Abort();
}

} // namespace pelorin
