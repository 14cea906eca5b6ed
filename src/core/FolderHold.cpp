#include "core/FolderHold.h"

#include "platform/base/Error.h"
#include "platform/base/WorkFolder.h"
#include "platform/base/Worker.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString FolderOf(const FolderLock& lock)
{
    return Shown(QFileInfo(lock.Path()).absolutePath());
}

/// Said first where the database is another login's alone: this login cannot work in it, whatever becomes of the
/// hold. Empty otherwise.
QString AnotherLoginsDatabase(const QString& databaseFile)
{
#ifdef Q_OS_UNIX
    struct stat file {};
    const QByteArray path = QFile::encodeName(databaseFile);
    if (::stat(path.constData(), &file) != 0 || file.st_uid == ::geteuid() ||
        ::access(path.constData(), R_OK | W_OK) == 0)
        return {};
    const QString owner = FolderLock::OwnerOf(databaseFile);
    return QString("ฐานข้อมูล %1 อ่านและเขียนได้เฉพาะผู้ใช้ %2 ของเครื่องนี้ ผู้ใช้ %3 จึงใช้ฐานข้อมูลนี้ไม่ได้อยู่แล้ว "
                   "ให้เปิดโปรแกรมด้วยผู้ใช้ %2 หรือให้ผู้ดูแลเครื่องให้ผู้ใช้ %3 อ่านและเขียนแฟ้มนี้ได้\n")
        .arg(Shown(databaseFile), owner, FolderLock::ThisLogin());
#else
    Q_UNUSED(databaseFile);
    return {};
#endif
}

/// A hold left by a copy of this machine that has ended, which this login may not take over.
bool Stranded(const FolderLock& lock)
{
    return lock.HolderEnded() && !lock.CanTakeOver();
}

/// What stands in the way, as the notice and the error both begin.
QString Busy(const FolderLock& lock, const QString& databaseFile)
{
    if (Stranded(lock)) {
        const QString owner = lock.Owner();
        QString files = Shown(lock.Path());
        const QStringList left = WorkFoldersOwnedAs(QFileInfo(lock.Path()).absolutePath(), lock.Path());
        QStringList folders;
        for (const QString& folder : left)
            folders << Shown(folder);
        if (!folders.isEmpty())
            files += QString(" และโฟลเดอร์ทำงาน %1 ที่โปรแกรมนั้นทิ้งไว้").arg(folders.join(", "));
        return AnotherLoginsDatabase(databaseFile) +
               QString("โปรแกรมที่ผู้ใช้ %1 เปิดบน%2 ปิดไปแล้วโดยยังทำงานกับฐานข้อมูลในโฟลเดอร์ %3 ไม่เสร็จ และทิ้งแฟ้ม %4 ไว้ "
                       "แฟ้มนั้นเป็นของผู้ใช้ %1 ผู้ใช้ %5 จึงลบแทนไม่ได้ ให้ผู้ใช้ %1 หรือผู้ดูแลเครื่องลบแฟ้ม %6")
                   .arg(owner, lock.Holder(), FolderOf(lock), Shown(lock.Path()), FolderLock::ThisLogin(), files);
    }
    const QString holder = lock.Holder();
    return QString("โปรแกรมอีกชุดหนึ่ง%1 กำลังปรับปรุงฐานข้อมูลหรือนำฐานข้อมูลใหม่เข้าที่ในโฟลเดอร์ %2")
        .arg(holder.isEmpty() ? QString() : "บน" + holder, FolderOf(lock));
}

/// A hold left by a copy on another machine is the user's to remove, once that copy is closed.
QString Leftover(const FolderLock& lock)
{
    if (lock.HeldHere())
        return {};
    return QString(" ถ้าปิดโปรแกรมบนเครื่องนั้นไปแล้วโดยยังทำไม่เสร็จ ให้ลบแฟ้ม %1 แล้วลองอีกครั้ง").arg(Shown(lock.Path()));
}

FolderBusy Refused(const FolderLock& lock, const QString& databaseFile)
{
    if (Stranded(lock))
        return FolderBusy("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + Busy(lock, databaseFile) + " แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง");
    return FolderBusy("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + Busy(lock, databaseFile) +
                      " ให้รอจนโปรแกรมชุดนั้นทำเสร็จ แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง" + Leftover(lock));
}

std::unique_ptr<FolderLock> NewLock(const QString& databaseFile)
{
    return std::make_unique<FolderLock>(QFileInfo(databaseFile).absolutePath());
}

std::optional<QPoint>& NoticePlace()
{
    static std::optional<QPoint> place;
    return place;
}

/// `text` with each path in it on a line of its own, whole where the widest of them fits in `most` pixels: within a
/// line, one would break after any "/" or between the Thai words of a folder's name. The width of the widest path, or
/// 0 where they stay as they were.
int PathsOnTheirOwnLines(QString& text, const QFontMetrics& metrics, int most)
{
    // A path as the program shows one: from the root, or a drive's; a date of slashes is none.
    static const QRegularExpression paths("(^|\\s)((?:[A-Za-z]:)?[/\\\\]\\S*)(?=\\s|$)");
    int widest = 0;
    for (const QRegularExpressionMatch& path : paths.globalMatch(text))
        widest = std::max(widest, metrics.horizontalAdvance(path.captured(2)));
    if (widest == 0 || widest > most)
        return 0;
    text.replace(paths, "\n\\2\n");
    static const QRegularExpression doubled("\\s*\n\\s*");
    text.replace(doubled, "\n");
    return widest;
}

} // namespace

FormDialogFolderBusy::FormDialogFolderBusy(FolderLock& lock, const QString& databaseFile, QWidget* parent)
    : FormMasterDialog(parent, "รอโปรแกรมอีกชุดหนึ่ง"), Lock_(lock), DatabaseFile_(databaseFile),
      LabelMsg_(Message({}, "LabelMsg")), LabelWaited_(Message({}, "LabelWaited"))
{
    setObjectName("FormDialogFolderBusy");
    // The other copy's question and progress come up over a window that waits: this one stays in sight.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* texts = new QVBoxLayout;
    PictureRow("version", {72, 72})->addLayout(texts, 1);
    texts->addWidget(LabelMsg_);
    texts->addWidget(LabelWaited_);
    texts->addStretch(1);
    connect(AddButton("BtnStop", "หยุดรอ"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    Say();
    Waited_.start();
    Timer_.setInterval(250);
    connect(&Timer_, &QTimer::timeout, this, [this] { Try(); });
    Timer_.start();
    LabelWaited_->setText("รอมาแล้ว 0 วินาที");
}

void FormDialogFolderBusy::showEvent(QShowEvent* event)
{
    FormMasterDialog::showEvent(event);
    // The other copy centres its dialogs, their buttons at the lower right: this one takes the upper left corner of
    // the screen, over what they show of the versions, and leaves their title's close and their buttons in sight.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // At the left, below the middle's upper part: the other copy's upgrade shows its bars in the upper half of its
    // window and its question and buttons at the lower right, and even at 800x600 both stay in sight; its log, of
    // which the notice hides the left, goes on below. A screen too short puts it as high as it fits.
    const QRect room = screen->availableGeometry();
    const int top = std::max(8, std::min(room.height() * 2 / 5, room.height() - height() - 8));
    move(room.left() + 8, room.top() + top);
}

void FormDialogFolderBusy::done(int result)
{
    // Where the user watched the wait: what this start shows next, its login, takes the same place.
    if (result == Accepted)
        NoticePlace() = pos();
    FormMasterDialog::done(result);
}

void FormDialogFolderBusy::Say()
{
    // The holder may change meanwhile: a third copy takes the folder, or the one waited on ends.
    const QString said = Stranded(Lock_) ? Busy(Lock_, DatabaseFile_) + "\nโปรแกรมนี้จะทำงานต่อเองเมื่อลบแฟ้มนั้นแล้ว"
                                         : Busy(Lock_, DatabaseFile_) +
                                               "\nโปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ แล้วจึงทำงานต่อ" + Leftover(Lock_);
    QString shown = said;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The label takes the screen's width less the notice's picture, margins and edges.
    const int most = screen ? screen->availableGeometry().width() - 150 : 650;
    const int path = PathsOnTheirOwnLines(shown, LabelMsg_->fontMetrics(), most);
    LabelMsg_->setMinimumWidth(std::max(420, path + 8));
    if (LabelMsg_->text() != shown)
        LabelMsg_->setText(shown);
}

void FormDialogFolderBusy::Try()
{
    bool locked = false;
    try {
        locked = Lock_.TryLock();
    } catch (const Error& error) {
        // The folder cannot be written any more: the wait ends, and the caller says why.
        Timer_.stop();
        Failure = error.Message();
        reject();
        return;
    }
    if (locked) {
        Timer_.stop();
        accept();
        return;
    }
    Say();
    LabelWaited_->setText(QString("รอมาแล้ว %1 วินาที").arg(Waited_.elapsed() / 1000));
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, QWidget* parent)
{
    auto lock = NewLock(databaseFile);
    if (lock->TryLock())
        return lock;
    FormDialogFolderBusy notice(*lock, databaseFile, parent);
    if (notice.exec() == QDialog::Accepted && lock->IsLocked())
        return lock;
    if (!notice.Failure.isEmpty())
        throw Error(notice.Failure);
    throw Refused(*lock, databaseFile);
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, std::chrono::milliseconds wait)
{
    auto lock = NewLock(databaseFile);
    if (lock->TryLock())
        return lock;
    // The library's wait, away from the windows, which keep painting meanwhile when this is asked on their thread.
    bool held = false;
    RunOffWindows([&] { held = !Stranded(*lock) && lock->TryLock(wait); });
    if (!held)
        throw Refused(*lock, databaseFile);
    return lock;
}

std::optional<QPoint> TakeWaitNoticePlace()
{
    return std::exchange(NoticePlace(), std::nullopt);
}

void RemoveEndedHold(const QString& databaseFile)
{
    FolderLock lock(QFileInfo(databaseFile).absolutePath());
    if (lock.RemoveEnded())
        std::fprintf(stderr, "Pelorin: %s\n",
                     qPrintable(QString("ลบแฟ้ม %1 ที่โปรแกรมซึ่งปิดไปแล้วโดยยังทำงานไม่เสร็จทิ้งไว้").arg(Shown(lock.Path()))));
}

} // namespace pelorin
