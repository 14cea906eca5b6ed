/*
 * Builds the options of the import screen, asks for the old database and starts the run. Transfer
 * turns the boxes into ImportGroups, gets the source from ChooseSource, and hands both to StartRun
 * with the work to do. A choice that is cancelled ends Transfer before any run begins.
 */
#include "transfer/oldversion/OldVersionImportFrame.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/start/DatabaseSettings.h"
#include "transfer/TransferBand.h"
#include "transfer/TransferScreen.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

// Every group starts checked, matching the defaults of ImportGroups, so an untouched screen brings
// over everything.
QCheckBox* Group(const char* name, const char* caption)
{
    auto* box = Named(new QCheckBox(caption), name);
    box->setChecked(true);
    return box;
}

} // namespace

OldVersionImportFrame::OldVersionImportFrame(Shell& shell, Connection& db, QWidget* parent)
    : TransferFrame(shell, parent, "FrameSystemImportFromPelorin", OldVersionImport::StepCount), Db_(db),
      EditStudent_(Group("EditStudent", "นักเรียน")), EditCheacher_(Group("EditCheacher", "อาจารย์")),
      EditSchool_(Group("EditSchool", "สถานศึกษา")), EditBasic_(Group("EditBasic", "ข้อมูลพื้นฐาน")),
      EditAccess_(Named(new QRadioButton("Access"), "EditAccess")), EditSQL_(Named(new QRadioButton("SQL"), "EditSQL"))
{
    auto* options = new QWidget;
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->setContentsMargins(8, 4, 8, 4);
    optionsLayout->setSpacing(14);
    optionsLayout->addWidget(Named(new QLabel("เลือกข้อมูลที่ต้องการถ่ายโอน"), "Label8"));
    // The boxes were made without a parent; the layout gives them to the options widget, which
    // then owns them.
    for (QCheckBox* box : {EditStudent_, EditCheacher_, EditSchool_, EditBasic_})
        optionsLayout->addWidget(box);
    optionsLayout->addStretch(1);
    // Keeps exactly one of the two kinds checked, so ChooseSource needs to test only EditAccess_.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(EditAccess_);
    kinds->addButton(EditSQL_);
    EditAccess_->setChecked(true);
    optionsLayout->addWidget(EditAccess_);
    optionsLayout->addWidget(EditSQL_);
    ShowOptions(options);
}

std::optional<OldDatabaseSource> OldVersionImportFrame::ChooseSource()
{
    if (EditAccess_->isChecked()) {
        const std::optional<QString> file =
            ChooseFile("เลือกแฟ้มข้อมูล Microsoft Access",
                       "ฐานข้อมูลของโปรแกรมรุ่นเดิม (*.mdb *.accdb *.sqlite);;Microsoft Access Files 2003 (*.mdb);;"
                       "Microsoft Access Files 2007 (*.accdb);;SQLite (*.sqlite)");
        if (!file)
            return std::nullopt;
        return OldDatabaseSource::OfFile(*file);
    }
    FormDialogSQLConfig dialog(this);
    DatabaseConfig config;
    config.Provider = DatabaseConfig::ServerProvider;
    // The dialog takes the four settings by name and reports whether to go on. If not, the status
    // shows NoServer and no source is returned.
    if (!dialog.Execute(config.DatabaseServer, config.DatabaseName, config.UserID, config.Password)) {
        LabelStatus_->setText(NoServer);
        return std::nullopt;
    }
    return OldDatabaseSource::OfServer(ConnectionSettingsOf({}, config));
}

void OldVersionImportFrame::Transfer()
{
    // Checked before the log is cleared, so that a refused start leaves the text on the screen
    // alone.
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    RichEdit_->clear();
    // Filled by position, in the order of the struct: Basic, School, Student, Teacher. The boxes
    // stand in another order on the screen, so a new group must be put in the right place here.
    const ImportGroups groups{EditBasic_->isChecked(), EditSchool_->isChecked(), EditStudent_->isChecked(),
                              EditCheacher_->isChecked()};
    const std::optional<OldDatabaseSource> source = ChooseSource();
    if (!source)
        return;
    // Source and groups are captured by value, because the work runs on another thread and may
    // outlast this call. It touches no widget: the choices were read beforehand.
    StartRun(Db_, [source = *source, groups](TransferContext& context) {
        ImportOldVersion(context, source, groups);
        // Comes after the import so that it sees the new rows; an import that throws skips it.
        RefreshStatistics(context);
    });
}

Frame* NewImportFromOldVersionScreen(Shell& shell, QWidget* owner)
{
    return new OldVersionImportFrame(shell, Dm().Db(), owner);
}

} // namespace pelorin
