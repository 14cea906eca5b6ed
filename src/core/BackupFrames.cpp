/*
 * Runs a backup of the file database into a zip archive, or a restore from one, behind a single
 * screen class, and asks the user before a restore replaces anything. The kind of screen picks an
 * entry of Works, which supplies the texts and, through Saves, the branch that Transfer takes.
 * Transfer runs the slow steps through Aside on a worker thread, while dialogs, the log and the
 * program's connection stay on the window's thread. A restore has two such steps with the question
 * between them: the archive is first opened as a RestoredDatabase, and PutInPlace follows only
 * after a yes. Busy_ is set for that whole time and keeps the screen from being closed.
 */
#include "core/BackupFrames.h"

#include "core/Backup.h"
#include "core/DataModule.h"
#include "core/Transfer.h"
#include "core/frames/DialogLook.h"
#include "core/start/Restore.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TypedEntry.h"
#include "rules/Calendar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>

namespace pelorin {

/// What tells the two screens apart.
struct ArchiveWork {
    // Becomes the screen's object name, by which the style sheet Look finds it.
    const char* Name;
    const char* Heading;
    const char* Button;
    const char* Icon;
    /// The only line on the server engine.
    const char* ServerOnly;
    const char* Done;
    // Logged after the error's own message, so the log tells the cause first and then the outcome.
    const char* Failed;
    // True for the backup. It decides the mode of the file dialog, whether a running transfer
    // stands in the way, and which work is run.
    bool Saves;
};

namespace {

// Indexed by ArchiveFrame::Kind, so the backup must stay at 0 and the restore at 1. Screens keep a
// reference to their entry, not a copy.
const ArchiveWork Works[] = {
    {"FrameSystemBackup", "ทำสำเนาฐานจากข้อมูลภายในเครื่องคอมพิวเตอร์ ไปยังแผ่นบันทึกข้อมูล", "สำรองข้อมูล",
     ":/art/archive-backup.svg", "สำรองเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น", "การสำรองฐานข้อมูลเสร็จสิ้น",
     "การสำรองฐานข้อมูลไม่สำเร็จ", true},
    {"FrameSystemRestore", "นำสำเนาข้อมูลจากแผ่นบันทึกข้อมูล กลับมาสู่ฐานข้อมูลภายในเครื่องคอมพิวเตอร์", "นำข้อมูลกลับ",
     ":/art/archive-restore.svg", "นำข้อมูลกลับเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น", "การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น",
     "การนำข้อมูลกลับไม่สำเร็จ", false},
};

// The selectors go by object name. A widget renamed in the constructor loses its colours without
// any error.
const char* const Look = R"(
    #FrameSystemBackup, #FrameSystemRestore { background: #44484F; }
    #PanelTop, #PanelBottom { background: #727982; }
    #Shape7, #Shape1 { background: #44484F; border: 1px solid #FFCD4A; }
    #Label3, #Label1 { color: #A4D1FF; }
    #LabelStatus { color: white; }
    #Label7 { color: #FFCD4A; }
    #ProgressBarTotal { background: white; border: 1px solid #727982; color: black; text-align: center; }
    #ProgressBarTotal::chunk { background: #28D300; }
    #BtnTransfer { color: white; border: none; }
    #BtnTransfer:hover { background: #545863; }
    #BtnTransfer:disabled { color: #727982; }
)";

// The height is fixed and the width is left to the layout; the colour comes from Look through the
// name.
QWidget* Strip(QWidget* parent, const char* name, int height)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(height);
    return strip;
}

// Returns the widget with its own type, so that it can be named inside an initializer or a call
// that needs more than a QWidget.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

/// A row stamp or a moment as the question shows it: "29 ธันวาคม 2569 เวลา 09:15 น.".
QString Moment(const QDateTime& moment)
{
    return QString("%1 เวลา %2 น.").arg(ThaiDateText(moment.date()), moment.toString("HH:mm"));
}

// The stamp is text: "20261229091500" is shown as 29 ธันวาคม 2569 เวลา 09:15 น. An empty or
// malformed stamp parses to an invalid moment and is shown as nothing recorded. That is kept apart
// from a database that could not be read, which is tested first.
QString LastChange(const DatabaseSummary& summary)
{
    if (!summary.Known)
        return "อ่านฐานข้อมูลไม่ได้";
    const QDateTime stamp = QDateTime::fromString(summary.LastChange, "yyyyMMddHHmmss");
    return stamp.isValid() ? Moment(stamp) : QString("ไม่มีข้อมูลที่บันทึกไว้");
}

// Tells an unreadable database from one that can be read but has no school name yet.
QString SchoolOf(const DatabaseSummary& summary)
{
    if (!summary.Known)
        return "อ่านฐานข้อมูลไม่ได้";
    return summary.SchoolName.isEmpty() ? QString("ยังไม่ได้บันทึกชื่อโรงเรียน") : summary.SchoolName;
}

} // namespace

// Everything shown is worked out here; the dialog keeps no reference to `restored` or to the paths
// once it is built.
FormDialogRestore::FormDialogRestore(const RestoredDatabase& restored, const QString& archive,
                                     const QString& databaseFile, QWidget* parent)
    : FormMasterDialog(parent, "นำข้อมูลกลับ")
{
    setObjectName("FormDialogRestore");
    const DatabaseSummary& current = restored.Current();
    const DatabaseSummary& archived = restored.Archived();

    auto* texts = new QVBoxLayout;
    PictureRow("archive-restore", {64, 64})->addLayout(texts, 1);
    QLabel* question = Message("ท่านจะนำข้อมูลในแฟ้มสำรองข้อมูลมาแทนที่ฐานข้อมูลปัจจุบันทั้งหมดหรือไม่ ?", "LabelQuestion");
    question->setFont(UiFont(11));
    texts->addWidget(question);

    // Each cell has a width of its own and the height its text needs there: a school's name may take two lines.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // Captions in column 0 are 120 pixels wide, the two sides 230 each. The label is returned so
    // that a caller can add to it, as `path` does with its tip.
    const auto cell = [&](int row, int column, const QString& text, const char* name = nullptr) {
        const int width = column == 0 ? 120 : 230;
        QLabel* label = Message(text, name);
        label->setFont(font());
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setStyleSheet(QString("color: %1;").arg(row == 0 || column == 0 ? Colours::Caption.name() : "white"));
        label->setFixedWidth(width);
        // Asked for after the font is set, because the height of the text at this width depends on
        // it.
        label->setMinimumHeight(label->heightForWidth(width));
        grid->addWidget(label, row, column, Qt::AlignTop);
        return label;
    };
    // Cut in the middle to the 230 pixels of the column, so the start of the path and the file's
    // name at its end stay readable. The tip holds the whole path.
    const auto path = [&](int column, const QString& file) {
        const QString shown = QDir::toNativeSeparators(file);
        QLabel* label = cell(4, column, QFontMetrics(font()).elidedText(shown, Qt::ElideMiddle, 230));
        // A tip takes markup by itself; a file's name is shown as it is.
        label->setToolTip(QString("<p>%1</p>").arg(shown.toHtmlEscaped()));
    };
    cell(0, 1, "ฐานข้อมูลปัจจุบัน");
    cell(0, 2, "แฟ้มสำรองข้อมูล");
    cell(1, 0, "โรงเรียน");
    cell(1, 1, SchoolOf(current), "LabelCurrentSchool");
    cell(1, 2, SchoolOf(archived), "LabelArchiveSchool");
    cell(2, 0, "บันทึกข้อมูลล่าสุด");
    cell(2, 1, LastChange(current), "LabelCurrentChange");
    cell(2, 2, LastChange(archived), "LabelArchiveChange");
    cell(3, 0, "สำรองไว้เมื่อ");
    // The database in use has no time of backup, so its side gets a dash.
    cell(3, 1, "-");
    cell(3, 2, restored.BackedUpAt().isValid() ? Moment(restored.BackedUpAt()) : QString("แฟ้มไม่ได้ระบุไว้"),
         "LabelBackedUp");
    cell(4, 0, "แฟ้ม");
    path(1, databaseFile);
    path(2, archive);
    texts->addLayout(grid);

    QStringList warnings;
    // A difference in either the code or the name is enough, so a school that was merely renamed
    // since the backup is warned about too. When the current database could not be read there is
    // nothing to compare, and neither warning appears.
    if (current.Known && (current.SchoolCode != archived.SchoolCode || current.SchoolName != archived.SchoolName))
        warnings << QString("แฟ้มสำรองข้อมูลนี้เป็นข้อมูลของโรงเรียนอื่น: ข้อมูลทั้งหมดของ%1 จะถูกแทนที่ด้วยข้อมูลของ%2")
                        .arg(SchoolOf(current), SchoolOf(archived));
    // Stamps written as yyyyMMddHHmmss sort as text in the order of time: "20260301120000" is less
    // than "20260302080000", so that archive is called older. Equal stamps give no warning. An
    // archive without a stamp sorts before any other and does give one.
    if (current.Known && !current.LastChange.isEmpty() && archived.LastChange < current.LastChange)
        warnings << QString("ข้อมูลในแฟ้มสำรองเก่ากว่าฐานข้อมูลปัจจุบัน สิ่งที่บันทึกหลัง %1 จะไม่อยู่ในฐานข้อมูลที่นำกลับ")
                        .arg(LastChange(archived));
    if (!warnings.isEmpty()) {
        QLabel* warning = Message(warnings.join("\n"), "LabelWarning");
        warning->setStyleSheet("color: #FF8080;");
        warning->setWordWrap(true);
        texts->addWidget(warning);
    }
    const QFileInfo file(databaseFile);
    // For school.db this reads school-วันที่-เวลา.db; only the last dot parts the name from its
    // suffix. Both parts go in with one call of arg, so a "%2" within a file's name is not taken
    // for a placeholder.
    QLabel* kept = Message(QString("ฐานข้อมูลปัจจุบันจะถูกเก็บไว้ในโฟลเดอร์เดียวกัน เป็นแฟ้ม %1-วันที่-เวลา.%2")
                               .arg(file.completeBaseName(), file.suffix()),
                           "LabelKept");
    kept->setWordWrap(true);
    texts->addWidget(kept);

    connect(AddButton("BtnOk", "นำข้อมูลกลับ"), &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = AddButton("BtnCancel", "ยกเลิก");
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // Enter alone must not replace a school.
    cancel->setDefault(true);
    // The focus goes to it as well, since a push button in a dialog that has the focus can take
    // Enter in place of the default one.
    cancel->setFocus();
}

// Any result other than Accepted counts as no.
bool FormDialogRestore::Execute()
{
    return exec() == Accepted;
}

// `db` is held by reference and must outlive the screen. The bar, the button and the log are made
// without a parent and get one when the layouts below take them in.
ArchiveFrame::ArchiveFrame(Shell& shell, Kind kind, Connection& db, QWidget* parent)
    : Frame(shell, parent), Work_(Works[kind]), Db_(db), Progress_(Named(new QProgressBar, "ProgressBarTotal")),
      Button_(CommandButton(Named(new QToolButton, "BtnTransfer"))), Log_(Named(new QTextEdit, "RichEdit"))
{
    setObjectName(Work_.Name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Look);

    auto* status = Named(new QFrame, "Shape7");
    auto* statusLayout = new QGridLayout(status);
    statusLayout->setContentsMargins(8, 6, 8, 6);
    statusLayout->addWidget(Named(new QLabel("สถานะ"), "Label3"), 0, 0);
    statusLayout->addWidget(Named(new QLabel("Status"), "LabelStatus"), 0, 1);
    statusLayout->addWidget(Progress_, 1, 0, 1, 2);
    statusLayout->addWidget(Named(new QLabel(Work_.Heading), "Label1"), 2, 0, 1, 2);
    statusLayout->setColumnStretch(1, 1);
    // The work reports percents, so the bar takes them unchanged.
    Progress_->setRange(0, 100);
    Progress_->setValue(0);

    auto* buttonBox = Named(new QFrame, "Shape1");
    buttonBox->setFixedWidth(109);
    auto* buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(10, 4, 10, 4);
    buttonLayout->addWidget(Button_);
    Button_->setText(Work_.Button);
    Button_->setIcon(QIcon(Work_.Icon));
    Button_->setIconSize({36, 36});
    Button_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Button_->setFixedSize(89, 68);
    Button_->setAutoRaise(true);
    OnSignal(Button_, &QToolButton::clicked, this, [this] { Transfer(); });

    auto* top = Named(new QWidget, "PanelMainTop");
    top->setFixedHeight(95);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 8, 0, 8);
    topLayout->addWidget(status, 1);
    topLayout->addWidget(buttonBox);

    // This stops the user's typing only; Log writes through a cursor on the document.
    Log_->setReadOnly(true);
    Log_->setAcceptRichText(false);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(7, 0, 7, 7);
    body->addWidget(top);
    body->addWidget(Named(new QLabel("สถานะ/ข้อผิดพลาด"), "Label7"));
    body->addWidget(Log_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Strip(this, "PanelTop", 10));
    layout->addLayout(body, 1);
    layout->addWidget(Strip(this, "PanelBottom", 9));
}

// Busy_ is also set while a restore asks its question, and events other than the user's input
// still arrive during the work, so a request to close can come in the middle. The exception stops
// the one who asks; when idle there is nothing to save and it just returns.
void ArchiveFrame::AskSave()
{
    if (Busy_)
        throw Abort();
}

void ArchiveFrame::MakeReadOnly()
{
    // Remembered besides disabling the button, because the end of a transfer enables the button
    // again unless this is set.
    ReadOnly_ = true;
    Button_->setEnabled(false);
}

void ArchiveFrame::Log(const QString& text, bool failure)
{
    QTextCursor cursor(Log_->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has its first block; starting another would leave a blank line at
    // the top.
    if (!Log_->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(failure ? QColor(0xC0, 0, 0) : QColor(Qt::black));
    // The number is filled in before the text, so percent signs in a message or path are left as
    // they are. It goes in as plain text, not markup.
    cursor.insertText(QString("%1: %2").arg(++LogCount_).arg(text), format);
    // Brings the new line into view.
    Log_->setTextCursor(cursor);
    // Paints now rather than at the next turn of the event loop, which may come only after further
    // work.
    Log_->repaint();
}

// An empty result means that the user chose nothing.
QString ArchiveFrame::ChooseArchive()
{
    QFileDialog dialog(this, "แฟ้มข้อมูลสำรอง", {}, "Zip Archive Format (*.zip)");
    dialog.setObjectName(Work_.Saves ? "SaveDialog" : "OpenDialog");
    // A name typed as "school" comes back as "school.zip".
    dialog.setDefaultSuffix("zip");
    dialog.setAcceptMode(Work_.Saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Work_.Saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog does not ask about an existing file. BackUpDatabase leaves an earlier archive of
    // that name in place until the new one is whole.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void ArchiveFrame::Aside(const std::function<void()>& work)
{
    // An exception that left the thread's function would end the program, so it is carried over in
    // this variable. The worker writes it and this thread reads it only after wait().
    std::exception_ptr failure;
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Connected before the start. The loop belongs to this thread, so the quit is queued, and it
    // is not lost even if the work ends before the loop begins.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start(QThread::LowPriority);
    // Painting goes on; clicks and keys wait until the work is done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The finished signal comes shortly before the thread has really ended, and a QThread must not
    // be destroyed while it runs.
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

// Each early return before Busy_ is set leaves the screen as it was, apart from the bar at 0 and
// perhaps a log line. After that, the scope guard restores the cursor, the button and Busy_ on
// every way out, exceptions included.
void ArchiveFrame::Transfer()
{
    Progress_->setValue(0);
    if (Db_.Provider() != Engine::SQLite) {
        Log(Work_.ServerOnly);
        return;
    }
    // Putting another file in place under a transfer that reads or writes the database would break both.
    if (!Work_.Saves && TransferRunner::AnyRunning()) {
        Log(TransferRunning, true);
        return;
    }
    const QString archive = ChooseArchive();
    if (archive.isEmpty())
        return;

    Busy_ = true;
    Button_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto done = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        Button_->setEnabled(!ReadOnly_);
        Busy_ = false;
    });
    // A copy for the worker, so that it need not touch Db_, which belongs to this thread. A
    // restore also opens Db_ again with it.
    const ConnectionSettings settings = Db_.Settings();
    // Called on the worker, where widgets must not be touched, so the value is queued to the bar's
    // own thread.
    const Progress progress = [bar = Progress_](int percent) {
        QMetaObject::invokeMethod(
            bar, [bar, percent] { bar->setValue(percent); }, Qt::QueuedConnection);
    };
    try {
        if (Work_.Saves) {
            Aside([&] { BackUpDatabase(settings, archive, progress); });
        } else {
            // Declared outside the lambda because the question and the second step both need it.
            // Opening the archive fills the bar to 50, putting it in place fills the rest.
            std::unique_ptr<RestoredDatabase> restored;
            Aside([&] {
                restored = std::make_unique<RestoredDatabase>(archive, settings.Database, PartOf(progress, 0, 50));
            });
            // Asked on this thread between the two steps, as a dialog cannot run on the worker.
            if (!FormDialogRestore(*restored, archive, settings.Database, this).Execute()) {
                Log(Cancelled);
                Progress_->setValue(0);
                return;
            }
            QString kept;
            Aside([&] { kept = restored->PutInPlace(PartOf(progress, 50, 100)); });
            // What the connection remembers of the tables goes with the old content.
            Db_.Open(settings);
            Log(QString("เก็บฐานข้อมูลเดิมไว้ที่ %1").arg(QDir::toNativeSeparators(kept)));
        }
    } catch (const Error& error) {
        QApplication::beep();
        Log(error.Message(), true);
        Log(Work_.Failed, true);
        // Left out when the connection is closed, since the database could then not be called
        // usable as before.
        if (!Work_.Saves && Db_.IsOpen())
            Log("ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม");
        return;
    }
    QApplication::beep();
    // Set only on success; after a failure the bar stays where the work stopped.
    Progress_->setValue(100);
    Log(Work_.Done);
}

Frame* NewBackupScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Backup, Dm().Db(), owner);
}

Frame* NewRestoreScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Restore, Dm().Db(), owner);
}

} // namespace pelorin
