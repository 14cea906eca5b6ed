#include "transfer/oldversion/Upgrade.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/schema/Schema.h"
#include "core/start/FolderHold.h"
#include "core/start/StartUp.h"
#include "core/start/UpgradeNote.h"
#include "platform/base/Files.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/TableSource.h"
#include "platform/widgets/Guard.h"
#include "transfer/TransferDisplay.h"
#include "transfer/oldversion/OldDatabase.h"
#include "transfer/oldversion/UpgradeTexts.h"

#include <QBoxLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTextEdit>

namespace pelorin {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// What the school's work changes for certain in an SQLite file: the change counter of its header, which every
/// transaction that writes to it counts up, and its size. Empty for a file whose counter does not follow its work
/// (one kept in write-ahead mode, or none of SQLite's), and for one beside which a connection left its journal.
QString WorkState(const QString& file)
{
    // Never waited on: a pipe in its place is no file of SQLite's.
    const PlainFileRead read = ReadPlainFile(file, 100, true);
    const QByteArray& header = read.Content;
    constexpr char Magic[] = "SQLite format 3";
    if (header.size() < 100 || !header.startsWith(QByteArrayView(Magic, sizeof Magic)) || header[18] != 1 ||
        QFileInfo::exists(file + "-journal") || QFileInfo(file + "-journal").isSymLink() ||
        QFileInfo::exists(file + "-wal") || QFileInfo(file + "-wal").isSymLink())
        return {};
    const quint32 counter = quint32(quint8(header[24])) << 24 | quint32(quint8(header[25])) << 16 |
                            quint32(quint8(header[26])) << 8 | quint32(quint8(header[27]));
    return QString("change-counter=%1 size=%2").arg(counter).arg(QFileInfo(file).size());
}

/// The new file is as the upgrade of `oldFile` put it in place: its mark names that file and the new file's state
/// then, and the state is the same now. The files' times say nothing here: a clock set back or ahead, or a folder
/// copied, gives a worked-in file a time before its mark's.
bool IsUnfinishedFrom(const QString& newFile, const QString& oldFile)
{
    // Only a plain file is the mark: a pipe in its place would hold the upgrade until something wrote into it.
    const PlainFileRead mark = ReadPlainFile(UpgradeMark(newFile), 64 * 1024);
    if (!QFileInfo(newFile).isFile() || mark.Found != PlainFileFound::Read)
        return false;
    const QStringList lines = QString::fromUtf8(mark.Content).split('\n');
    const QString state = WorkState(newFile);
    // A mark of an earlier version holds the path alone: such a file is kept, as one that may have been worked in.
    return lines.size() == 2 && lines[0] == oldFile && !state.isEmpty() && lines[1] == state;
}

/// What says that a file has been written to: its work state, else its size and time.
QString Fingerprint(const QString& file)
{
    const QString state = WorkState(file);
    if (!state.isEmpty())
        return state;
    const QFileInfo info(file);
    return QString("size=%1 modified=%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

/// Whether `file` is still what the start-up found: an Access file, or an SQLite file of version `found`.
bool StillToUpgrade(const QString& file, std::optional<int> found)
{
    if (!found)
        return KindOfFile(file) == FileKind::Access;
    if (KindOfFile(file) != FileKind::SQLite)
        return false;
    try {
        Connection db({.Database = file});
        return ReadDatabaseVersion(db) == found;
    } catch (const DatabaseError&) {
        // The dialog's import says what is wrong with it.
        return true;
    }
}

} // namespace

// A program folder's link to the school's shared database is upgraded where the shared file lies, which the other
// machines' links reach: an upgrade in the link's place would leave the shared file to each of them to upgrade again,
// and the school's work split between their databases.
bool UpgradeFiles::HasConfig() const
{
    return QFileInfo::exists(ConfigPath(AppDir_));
}

UpgradeFiles::UpgradeFiles(QString appDir, QString databaseFile, const QDateTime& when)
    : AppDir_(std::move(appDir)), OldFile_(LinkedFile(databaseFile)),
      NamedFolder_(QFileInfo(databaseFile).absolutePath()), FromAccess_(KindOfFile(databaseFile) == FileKind::Access)
{
    const QFileInfo old(OldFile_);
    Stamp_ = when.toString("yyyyMMddHHmmss");
    KeptFile_ = old.absolutePath() + "/DBB" + Stamp_ + (old.suffix().isEmpty() ? QString() : "." + old.suffix());
    if (FromAccess_)
        PlanNewFile();
    else
        NewFile_ = OldFile_;
}

void UpgradeFiles::PlanNewFile()
{
    const QFileInfo old(OldFile_);
    const QString dir = old.absolutePath() + "/";
    NewFile_ = dir + old.completeBaseName() + ".sqlite";
    // A file of that name may be anything of the school's: it is never replaced, unless it is what an earlier
    // upgrade of this file left unfinished.
    ReplacesUnfinished_ = IsUnfinishedFrom(NewFile_, OldFile_);
    if ((QFileInfo::exists(NewFile_) || QFileInfo(NewFile_).isSymLink()) && !ReplacesUnfinished_)
        NewFile_ = dir + old.completeBaseName() + "-" + Stamp_ + ".sqlite";
    ReplacedFile_ = ReplacesUnfinished_ ? dir + "DBB" + Stamp_ + ".sqlite" : QString();
}

void UpgradeFiles::Prepare()
{
    RemoveUpgradeLeftovers(OldFile_);
    Judged_ = Fingerprint(OldFile_);
    const QFileInfo target(NewFile_);
    Work_ = std::make_unique<WorkFolder>(target.absolutePath(), target.fileName(), UpgradeWork);
    WorkFile_ = Work_->FilePath(target.fileName());
    CreateDatabase({.Database = WorkFile_});
}

QString UpgradeFiles::Finish()
{
    if (!FromAccess_) {
        // What a copy of the program that works in the old file wrote since the import read it is not in the new
        // one: the old file then stays the school's.
        const auto written = [&] {
            return Error(QString("ฐานข้อมูลเดิม %1 มีการบันทึกข้อมูลระหว่างการปรับปรุง (โปรแกรมอีกชุดหนึ่งเปิดใช้ฐานข้อมูลนี้อยู่) "
                                 "ฐานข้อมูลใหม่จึงไม่มีข้อมูลที่บันทึกนั้น และไม่ได้นำเข้าที่ ฐานข้อมูลเดิมยังอยู่ครบ "
                                 "ให้ปิดโปรแกรมชุดอื่นที่เปิดฐานข้อมูลนี้ แล้วปรับปรุงอีกครั้ง")
                             .arg(Shown(OldFile_)));
        };
        if (Fingerprint(OldFile_) != Judged_)
            throw written();
        // The old content is copied aside first; then the new file replaces the old in one step.
        CopyToNewFile(OldFile_, KeptFile_);
        try {
            if (Fingerprint(OldFile_) != Judged_)
                throw written();
            AccessUndone_ = TakeAccessOf(OldFile_, WorkFile_, NewFile_);
            MoveIntoPlace(WorkFile_, NewFile_);
        } catch (const Error&) {
            QFile::remove(KeptFile_);
            throw;
        }
        Work_.reset();
        return {};
    }
    // Config.ini names the Access file until the new database is whole in its place, and the Access file keeps its
    // name until Config.ini names the new one.
    PlaceNewFile();
    return NameNewFile();
}

void UpgradeFiles::PlaceNewFile()
{
    // Marked first: a stop between the move and Config.ini leaves a file that the next upgrade knows for its own, as
    // long as nothing has written to it.
    const QString state = WorkState(WorkFile_);
    if (state.isEmpty())
        throw Error(QString("อ่านส่วนหัวของฐานข้อมูลใหม่ %1 ไม่ได้ จึงไม่ได้นำฐานข้อมูลใหม่เข้าที่ แฟ้มเดิมยังอยู่ครบ และใช้งานได้ตามเดิม")
                        .arg(Shown(WorkFile_)));
    // Judged again: what lies in the new file's place now may not be what lay there when the plan was made.
    PlanNewFile();
    // Even a file left unfinished is kept aside before the new one takes its place.
    if (ReplacesUnfinished_)
        CopyToNewFile(NewFile_, ReplacedFile_);
    const QString mark = UpgradeMark(NewFile_);
    bool marked = false;
    try {
        if (ReplacesUnfinished_ && !IsUnfinishedFrom(NewFile_, OldFile_))
            throw Error(QString("แฟ้ม %1 ถูกแก้ไขระหว่างที่เก็บสำเนาไว้ จึงไม่ได้นำฐานข้อมูลใหม่เข้าที่ แฟ้มเดิมยังอยู่ครบ "
                                "ให้ปรับปรุงอีกครั้ง")
                            .arg(Shown(NewFile_)));
        WriteFile(mark, (OldFile_ + "\n" + state).toUtf8());
        marked = true;
        // The logins that worked in the Access file work in the new one, as a restore keeps the mode of the file it
        // replaces; the rest of the office is told of it by the note, which each of them must be able to follow.
        AccessUndone_ = TakeAccessOf(OldFile_, WorkFile_, NewFile_);
        if (ReplacesUnfinished_)
            MoveIntoPlace(WorkFile_, NewFile_);
        else if (!MoveToFreeName(WorkFile_, NewFile_))
            throw Error(QString("มีแฟ้ม %1 เกิดขึ้นระหว่างการปรับปรุง จึงไม่ได้นำฐานข้อมูลใหม่เข้าที่ และไม่ได้แตะแฟ้มนั้น "
                                "แฟ้มเดิมยังอยู่ครบ และใช้งานได้ตามเดิม ให้ปรับปรุงอีกครั้ง")
                            .arg(Shown(NewFile_)));
    } catch (const Error&) {
        if (marked && !ReplacesUnfinished_)
            QFile::remove(mark);
        if (ReplacesUnfinished_)
            QFile::remove(ReplacedFile_);
        throw;
    }
    Work_.reset();
}

QString UpgradeFiles::NameNewFile()
{
    // The school's Config.ini changes in this one key: its other lines, comments and sections stay as they were.
    const DatabaseConfig read = ReadConfig(AppDir_);
    const QString value = read.DatabaseFile;
    // A link's file lies in another folder, which the name alone does not reach.
    const bool bare =
        !value.contains('/') && !value.contains('\\') && QFileInfo(NewFile_).absolutePath() == NamedFolder_;
    DatabaseConfig config = read;
    config.DatabaseFile = bare ? QFileInfo(NewFile_).fileName() : QDir::toNativeSeparators(NewFile_);
    // Said with the new files' access: a Config.ini that the other logins of the program folder can no longer read
    // stops them all.
    if (const QString undone = WriteConfigChanges(AppDir_, read, config); !undone.isEmpty())
        AccessUndone_ += (AccessUndone_.isEmpty() ? "" : " ") + undone;
    QFile::remove(UpgradeMark(NewFile_));
    // For the office's other machines, whose Config.ini still names the old file: before the old file's name goes.
    try {
        const QString undone = WriteUpgradeNote(OldFile_, {.NewFile = NewFile_,
                                                           .KeptFile = KeptFile_,
                                                           .Machine = QSysInfo::machineHostName(),
                                                           .When = QDateTime::fromString(Stamp_, "yyyyMMddHHmmss")});
        if (!undone.isEmpty())
            AccessUndone_ += (AccessUndone_.isEmpty() ? "" : " ") + undone;
    } catch (const Error& error) {
        // The kept copy and the new file beside it still tell them.
        qWarning("Pelorin: %s", qPrintable(error.Message()));
    }
    // The new database is the school's from here on, whatever becomes of the old file's name.
    QString reason;
    try {
        if (!QFileInfo::exists(OldFile_))
            reason = "ไม่พบแฟ้มเดิมในที่เดิมแล้ว";
        else if (!MoveToFreeName(OldFile_, KeptFile_))
            reason = QString("มีแฟ้มชื่อ %1 อยู่แล้ว").arg(QFileInfo(KeptFile_).fileName());
    } catch (const Error& error) {
        reason = error.Message();
    }
    if (reason.isEmpty())
        return {};
    return QString("ปรับปรุงฐานข้อมูลเสร็จแล้ว ฐานข้อมูลใหม่อยู่ที่ %1 และ Config.ini ชี้ไปที่ฐานข้อมูลนี้แล้ว "
                   "แต่เปลี่ยนชื่อแฟ้มเดิม %2 เป็น %3 ไม่ได้ (%4) โปรแกรมไม่ใช้แฟ้มเดิมอีก ย้ายหรือเก็บแฟ้มนั้นไว้เองได้")
        .arg(Shown(NewFile_), Shown(OldFile_), QFileInfo(KeptFile_).fileName(), reason);
}

void UpgradeFiles::Discard()
{
    Work_.reset();
}

FormDialogMigrate::FormDialogMigrate(DataModule& dm, const QString& databaseFile, std::optional<int> found,
                                     QWidget* parent)
    : FormMasterDialog(parent, "ปรับปรุงรุ่นของฐานข้อมูล"), Dm_(dm), Upgrade_(dm.State.AppDir, databaseFile),
      ProgressBarTotal_(new QProgressBar), ProgressBarProcess_(new QProgressBar),
      LabelStatus_(Message({}, "LabelStatus")), LabelMsg_(Message("ท่านปรับปรุงรุ่นของฐานข้อมูลหรือไม่ ?", "LabelMsg")),
      RichEdit_(new QTextEdit)
{
    setObjectName("FormDialogMigrate");
    Runner_.setObjectName("TransferRunner");
    Runner_.setParent(this);
    ProgressBarTotal_->setObjectName("ProgressBarTotal");
    ProgressBarProcess_->setObjectName("ProgressBarProcess");
    RichEdit_->setObjectName("RichEdit");
    const char* const bar =
        "QProgressBar { background: white; border: 1px solid #727982; color: black; text-align: center; "
        "max-height: 16px; } QProgressBar::chunk { background: %1; }";
    ProgressBarTotal_->setStyleSheet(QString(bar).arg("#28D300"));
    ProgressBarProcess_->setStyleSheet(QString(bar).arg("#0080FF"));
    ProgressBarTotal_->setRange(0, OldVersionImport::StepCount);
    ProgressBarTotal_->setValue(0);
    ProgressBarProcess_->setRange(0, 100);
    ProgressBarProcess_->setValue(0);

    // An Access file says its version when it can be read; the program itself has none to tell.
    QString current = found ? QString::number(*found) : QString("MS Access");
    if (!found) {
        try {
            OldDatabase old(OldDatabaseSource::OfFile(databaseFile));
            const Records config = old.Tables().ReadAll("SysMConfig");
            current = QString("%1 (MS Access)").arg(config.front()["DatabaseVersion"].AsInt());
        } catch (const Error&) {
            // The import says why, once it is asked for.
        }
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(Message("ฐานข้อมูลที่ท่านใช้คือรุ่น", "Label2"), 0, 0);
    grid->addWidget(Message(current, "LabelCur"), 0, 1);
    grid->addWidget(Message("โปรแกรมต้องการคือรุ่น", "Label4"), 1, 0);
    grid->addWidget(Message(QString::number(RequiredDatabaseVersion), "LabelReq"), 1, 1);
    grid->addWidget(Message("สถานะโดยรวม", "Label3"), 2, 0);
    grid->addWidget(ProgressBarTotal_, 2, 1);
    grid->addWidget(Message("สถานะเฉพาะ", "Label6"), 3, 0);
    grid->addWidget(ProgressBarProcess_, 3, 1);
    grid->addWidget(LabelStatus_, 4, 1);
    grid->setColumnStretch(1, 1);
    QHBoxLayout* row = PictureRow("version", {72, 72});
    row->addLayout(grid, 1);
    Body()->addWidget(RichEdit_, 1);
    RichEdit_->setReadOnly(true);
    RichEdit_->setAcceptRichText(false);
    RichEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit_->setMinimumSize(520, 230);
    RichEdit_->setPlainText(UpgradePlan(Upgrade_));
    LabelStatus_->setWordWrap(true);
    LabelStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Nothing to say before the upgrade starts: its line is the plan's meanwhile.
    LabelStatus_->hide();
    // The captions read on one line each.
    for (const char* name : {"Label2", "Label4", "Label3", "Label6"})
        findChild<QLabel*>(name)->setWordWrap(false);

    // The question, and later what the run asks of the user, stand beside the buttons: the log above keeps the
    // height, which the plan needs whole on a screen shared with a copy that waits.
    LabelMsg_->setWordWrap(true);
    ButtonRow()->insertWidget(0, LabelMsg_, 1);
    ButtonRow()->setStretch(1, 0);
    BtnOk_ = AddButton("BtnOk", "ตกลง");
    BtnExit_ = AddButton("BtnExit", "ออก");
    BtnCancel_ = AddButton("BtnCancel", "ปิด");
    BtnCancel_->hide();
    OnSignal(BtnOk_, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnExit_, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(BtnCancel_, &QPushButton::clicked, this, [this] { BtnCloseClick(); });

    Display_ = new TransferDisplay(Runner_, ProgressBarTotal_, ProgressBarProcess_, LabelStatus_, RichEdit_, this);
    Runner_.Finished = [this] { Ended(); };
    // On a screen too narrow for this dialog beside a waiting copy's notice, the two stand one over the other: the
    // dialog then takes the screen's width, on which the plan reads in fewer lines.
    if (const SharedScreen share = ShareScreen(screen()); share.Stacked)
        resize(std::max(sizeHint().width(), share.Holder.width()), sizeHint().height());
    // The question opens on its answer: Enter upgrades, Tab goes on to ออก.
    BtnOk_->setFocus();
    // The run's status comes below the bars: the dialog grows, and stays whole on the screen wherever it stands.
    KeepOnScreen(*this);
    StandApartFromWaitingCopies(*this, databaseFile);
}

void FormDialogMigrate::Execute()
{
    // A start that waited for another copy asks where it waited, apart from that copy's settings or login.
    StandWhereTheWaitStood(*this);
    exec();
}

void FormDialogMigrate::reject()
{
    // The import writes into the new database until its end: the dialog waits for it.
    if (Runner_.IsRunning())
        return;
    FormMasterDialog::reject();
}

void FormDialogMigrate::AddLog(const QString& text)
{
    Runner_.Progress().Log(text);
    AppendLogLines(*RichEdit_, {Runner_.Progress().Lines().last()});
}

void FormDialogMigrate::BtnOkClick()
{
    if (TransferRunner::AnyRunning())
        throw Error(TransferRunner::Refused);
    BtnOk_->hide();
    BtnExit_->hide();
    LabelMsg_->hide();
    // A failure's status takes two or three lines: their room is kept from the start of the run, so that the log
    // and the line below it never slide under one another once it comes. The question had no status to show.
    LabelStatus_->setMinimumHeight(3 * LabelStatus_->fontMetrics().lineSpacing());
    LabelStatus_->show();
    BtnCancel_->show();
    BtnCancel_->setEnabled(false);
    Dm_.Disconnect();
    try {
        Upgrade_.Prepare();
    } catch (const Error& error) {
        Hold_.reset();
        Dm_.Reconnect();
        BtnCancel_->setEnabled(true);
        LabelStatus_->setText("สร้างฐานข้อมูลใหม่ไม่ได้ ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม");
        RichEdit_->setPlainText(error.Message());
        return;
    }
    const OldDatabaseSource source = OldDatabaseSource::OfFile(Upgrade_.OldFile());
    LabelMsg_->setText(UpgradeRunning);
    LabelMsg_->show();
    QElapsedTimer clock;
    clock.start();
    Runner_.Start({.Database = Upgrade_.WorkFile()}, [source, clock](TransferContext& context) {
        ImportOldVersion(context, source, ImportGroups{});
        context.Progress.Log(UpgradeSummary(context.Db, clock.elapsed()));
    });
    Display_->Started();
}

void FormDialogMigrate::Ended()
{
    Display_->ShowEnd();
    if (Display_->EndedInFailure()) {
        Guard(this, [&] { Upgrade_.Discard(); });
        AddLog(QString("ไม่ได้ปรับปรุงฐานข้อมูล ฐานข้อมูลเดิม %1 ยังอยู่ครบ และใช้งานได้ตามเดิม").arg(Shown(Upgrade_.OldFile())));
    } else {
        try {
            const QString undone = Upgrade_.Finish();
            const QString replaced = Upgrade_.ReplacedFile().isEmpty()
                                         ? QString()
                                         : QString(" ส่วนแฟ้มที่ถูกแทนเก็บไว้ที่ %1").arg(Shown(Upgrade_.ReplacedFile()));
            if (!Upgrade_.AccessUndone().isEmpty())
                AddLog(Upgrade_.AccessUndone());
            if (undone.isEmpty()) {
                AddLog(QString("ฐานข้อมูลใหม่อยู่ที่ %1 และเก็บฐานข้อมูลเดิมไว้ที่ %2")
                           .arg(Shown(Upgrade_.NewFile()), Shown(Upgrade_.KeptFile())) +
                       replaced);
            } else {
                AddLog(undone + replaced);
                LabelStatus_->setText("ปรับปรุงฐานข้อมูลเสร็จแล้ว แต่เปลี่ยนชื่อแฟ้มเดิมไม่ได้ ดูรายละเอียดในรายการด้านบน");
            }
        } catch (const Error& error) {
            AddLog(error.Message());
            LabelStatus_->setText("นำฐานข้อมูลใหม่เข้าที่ไม่ได้");
        }
    }
    // The folder's work is done, whatever its end: the copies that wait on it go on while this user reads it.
    Hold_.reset();
    Dm_.Reconnect();
    LabelMsg_->setText("การปรับปรุงจบแล้ว ดูผลในรายการด้านบน แล้วกด ปิด เพื่อไปต่อ");
    BtnCancel_->setEnabled(true);
    BtnCancel_->setFocus();
}

void OfferDatabaseUpgrade(DataModule& dm, const QString& databaseFile, std::optional<int> found)
{
    // From the plan to the last move, no other copy puts a file in this folder's database's place: the folder of the
    // shared file, where Config.ini names a link to it.
    auto hold = HoldDatabaseFolder(LinkedFile(databaseFile));
    // Another copy may have upgraded it while this one waited: the start-up then opens what Config.ini names now.
    const QString file = QFileInfo(databaseFile).absoluteFilePath();
    const ConnectionSettings now = dm.ReadConfig();
    const bool named = now.Provider == Engine::SQLite && QFileInfo(now.Database).absoluteFilePath() == file;
    if (!named || !StillToUpgrade(file, found) || (!found && FindUpgrade(file))) {
        dm.Disconnect();
        return;
    }
    FormDialogMigrate dialog(dm, databaseFile, found);
    dialog.HoldFolder(std::move(hold));
    dialog.Execute();
}

} // namespace pelorin
