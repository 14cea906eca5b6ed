#include "core/BackupFrames.h"

#include "core/Backup.h"
#include "core/DataModule.h"
#include "platform/widgets/Guard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>

namespace pelorin {

/// What tells the two screens apart.
struct ArchiveWork {
    const char* Name;
    const char* Heading;
    const char* Button;
    const char* Icon;
    /// The only line on the server engine.
    const char* ServerOnly;
    const char* Done;
    const char* Failed;
    bool Saves;
};

namespace {

const ArchiveWork Works[] = {
    {"FrameSystemBackup", "ทำสำเนาฐานจากข้อมูลภายในเครื่องคอมพิวเตอร์ ไปยังแผ่นบันทึกข้อมูล", "สำรองข้อมูล",
     ":/art/archive-backup.svg", "สำรองเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น", "การสำรองฐานข้อมูลเสร็จสิ้น",
     "การสำรองฐานข้อมูลไม่สำเร็จ", true},
    {"FrameSystemRestore", "นำสำเนาข้อมูลจากแผ่นบันทึกข้อมูล กลับมาสู่ฐานข้อมูลภายในเครื่องคอมพิวเตอร์", "นำข้อมูลกลับ",
     ":/art/archive-restore.svg", "นำข้อมูลกลับเฉพาะกรณีที่ใช้ฐานข้อมูล SQLite เท่านั้น", "การนำข้อมูลกลับมายังฐานข้อมูลเสร็จสิ้น",
     "การนำข้อมูลกลับไม่สำเร็จ", false},
};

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

QWidget* Strip(QWidget* parent, const char* name, int height)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedHeight(height);
    return strip;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

ArchiveFrame::ArchiveFrame(Shell& shell, Kind kind, Connection& db, const RunState* state, QWidget* parent)
    : Frame(shell, parent), Work_(Works[kind]), Db_(db), State_(state),
      Progress_(Named(new QProgressBar, "ProgressBarTotal")), Button_(Named(new QToolButton, "BtnTransfer")),
      Log_(Named(new QTextEdit, "RichEdit"))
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

void ArchiveFrame::AskSave()
{
    if (Busy_)
        throw Abort();
}

void ArchiveFrame::MakeReadOnly()
{
    ReadOnly_ = true;
    Button_->setEnabled(false);
}

void ArchiveFrame::Log(const QString& text, bool failure)
{
    QTextCursor cursor(Log_->document());
    cursor.movePosition(QTextCursor::End);
    if (!Log_->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(failure ? QColor(0xC0, 0, 0) : QColor(Qt::black));
    cursor.insertText(QString("%1: %2").arg(++LogCount_).arg(text), format);
    Log_->setTextCursor(cursor);
    Log_->repaint();
}

QString ArchiveFrame::ChooseArchive()
{
    QFileDialog dialog(this, "แฟ้มข้อมูลสำรอง", {}, "Zip Archive Format (*.zip)");
    dialog.setObjectName(Work_.Saves ? "SaveDialog" : "OpenDialog");
    dialog.setDefaultSuffix("zip");
    dialog.setAcceptMode(Work_.Saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Work_.Saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void ArchiveFrame::Aside(const std::function<void()>& work)
{
    std::exception_ptr failure;
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start(QThread::LowPriority);
    // Painting goes on; clicks and keys wait until the work is done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void ArchiveFrame::Transfer()
{
    Progress_->setValue(0);
    if (Db_.Provider() != Engine::SQLite) {
        Log(Work_.ServerOnly);
        return;
    }
    // Putting another file in place under a transfer that reads or writes the database would break both.
    if (!Work_.Saves && State_ && State_->ImportRunning) {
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
    const ConnectionSettings settings = Db_.Settings();
    const Progress progress = [bar = Progress_](int percent) {
        QMetaObject::invokeMethod(
            bar, [bar, percent] { bar->setValue(percent); }, Qt::QueuedConnection);
    };
    try {
        if (Work_.Saves) {
            Aside([&] { BackUpDatabase(settings, archive, progress); });
        } else {
            std::unique_ptr<RestoredDatabase> restored;
            Aside([&] { restored = std::make_unique<RestoredDatabase>(archive, settings.Database, progress); });
            restored->PutInPlace(Db_);
        }
    } catch (const Error& error) {
        QApplication::beep();
        Log(error.Message(), true);
        Log(Work_.Failed, true);
        if (!Work_.Saves && Db_.IsOpen())
            Log("ฐานข้อมูลเดิมยังอยู่ครบ และใช้งานได้ตามเดิม");
        return;
    }
    QApplication::beep();
    Progress_->setValue(100);
    Log(Work_.Done);
}

Frame* NewBackupScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Backup, Dm().Db(), &Dm().State, owner);
}

Frame* NewRestoreScreen(Shell& shell, QWidget* owner)
{
    return new ArchiveFrame(shell, ArchiveFrame::Restore, Dm().Db(), &Dm().State, owner);
}

} // namespace pelorin
