#include "core/start/FolderHold.h"

#include "core/frames/NoticeFit.h"
#include "platform/base/Error.h"
#include "platform/base/WorkFolder.h"
#include "platform/base/Worker.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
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

std::optional<QRect>& NoticePlace()
{
    static std::optional<QRect> place;
    return place;
}

/// The file by which a copy that waits for the hold on `folder` tells a copy of this machine that holds it, which
/// then gives it its part of the screen: in the login's own cache folder, which no other login may write to, touched
/// while the copy waits.
QString WaitMark(const QString& folder)
{
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(folder).absoluteFilePath()), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Pelorin";
    QDir().mkpath(cache);
    return cache + "/waits-" + key;
}

/// A mark touched within the last seconds: a copy that was killed while it waited leaves one that soon counts no more.
bool SomeoneWaits(const QString& mark)
{
    const QFileInfo info(mark);
    return info.isFile() && info.lastModified().secsTo(QDateTime::currentDateTime()) <= 3;
}

void Touch(const QString& mark)
{
    QFile file(mark);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(QCoreApplication::applicationPid()));
}

} // namespace

FormDialogFolderBusy::FormDialogFolderBusy(FolderLock& lock, const QString& databaseFile, QWidget* parent)
    : FormMasterDialog(parent, "รอโปรแกรมอีกชุดหนึ่ง"), Lock_(lock), DatabaseFile_(databaseFile),
      LabelMsg_(Message({}, "LabelMsg")), LabelWaited_(Message({}, "LabelWaited"))
{
    setObjectName("FormDialogFolderBusy");
    // The other copy's question and progress come up over a window that waits: this one stays in sight. It only
    // waits: a key meant for the other copy's dialog neither comes to it nor stops the wait.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    Mark_ = WaitMark(QFileInfo(lock.Path()).absolutePath());
    Touch(Mark_);
    auto* texts = new QVBoxLayout;
    PictureRow("version", {72, 72})->addLayout(texts, 1);
    texts->addWidget(LabelMsg_);
    texts->addStretch(1);
    connect(AddButton("BtnStop", "หยุดรอ"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // How long it has waited, on the button's line: the notice stays as low as the waiter's part of a small screen.
    ButtonRow()->insertWidget(0, LabelWaited_);
    LabelWaited_->setWordWrap(false);
    SetDefaultButton(nullptr);
    Say();
    Waited_.start();
    Timer_.setInterval(250);
    connect(&Timer_, &QTimer::timeout, this, [this] { Try(); });
    Timer_.start();
    LabelWaited_->setText("รอมาแล้ว 0 วินาที");
}

FormDialogFolderBusy::~FormDialogFolderBusy()
{
    QFile::remove(Mark_);
}

void FormDialogFolderBusy::showEvent(QShowEvent* event)
{
    FormMasterDialog::showEvent(event);
    // Enter and Space go nowhere until the user goes to หยุดรอ.
    setFocus(Qt::OtherFocusReason);
    Place();
}

void FormDialogFolderBusy::Place()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The other copy's upgrade takes the rest of the screen once it sees that this one waits: this one keeps to the
    // waiter's part, at its top, as high as its text needs.
    const SharedScreen share = ShareScreen(screen);
    adjustSize();
    const QRect room = share.Waiter;
    const int x = share.Stacked ? room.left() + std::max(0, (room.width() - width()) / 2) : room.left();
    move(x, std::max(screen->availableGeometry().top(),
                     std::min(room.top(), screen->availableGeometry().bottom() - height())));
}

void FormDialogFolderBusy::done(int result)
{
    // Where the user watched the wait: what this start shows next, its login, takes the same place.
    if (result == Accepted)
        NoticePlace() = frameGeometry();
    FormMasterDialog::done(result);
}

void FormDialogFolderBusy::Say()
{
    // The holder may change meanwhile: a third copy takes the folder, or the one waited on ends.
    const QString said = Stranded(Lock_) ? Busy(Lock_, DatabaseFile_) + "\nโปรแกรมนี้จะทำงานต่อเองเมื่อลบแฟ้มนั้นแล้ว"
                                         : Busy(Lock_, DatabaseFile_) +
                                               "\nโปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ แล้วจึงทำงานต่อ" + Leftover(Lock_);
    if (said == Said_)
        return;
    Said_ = said;
    // The label takes the waiter's part of the screen less the notice's picture, margins and edges.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int beside = screen ? screen->availableGeometry().width() - ShareScreen(screen).Waiter.width() + 130 : 130;
    FitNotice(*LabelMsg_, said, {.Narrowest = 420, .Widest = 640, .Beside = beside},
              {QFileInfo(Lock_.Path()).absolutePath(), Lock_.Path(), DatabaseFile_});
    if (isVisible())
        Place();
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
    if (Waited_.elapsed() / 1000 != Touched_) {
        Touched_ = Waited_.elapsed() / 1000;
        Touch(Mark_);
    }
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

SharedScreen ShareScreen(const QScreen* screen)
{
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The upgrade's dialog is some 560 pixels wide; the notice reads well from 560 up.
    constexpr int Edge = 8, HolderWidth = 580, WaiterWidth = 600;
    if (room.width() >= HolderWidth + WaiterWidth + 3 * Edge)
        return {.Holder = QRect(room.right() - Edge - HolderWidth + 1, room.top() + Edge, HolderWidth,
                                room.height() - 2 * Edge),
                .Waiter = QRect(room.left() + Edge, room.top() + Edge, room.width() - HolderWidth - 3 * Edge,
                                room.height() - 2 * Edge)};
    // Below, the notice's few lines and the login; above, the upgrade with a shorter log.
    constexpr int Band = 184;
    const QRect waiter(room.left() + Edge, room.bottom() - Edge - Band + 1, room.width() - 2 * Edge, Band);
    return {.Holder = QRect(room.left() + Edge, room.top() + Edge / 2, room.width() - 2 * Edge,
                            waiter.top() - Edge - room.top() - Edge / 2),
            .Waiter = waiter,
            .Stacked = true};
}

void StandApartFromWaitingCopies(QDialog& dialog, const QString& databaseFile)
{
    auto* look = new QTimer(&dialog);
    look->setInterval(400);
    const QString mark = WaitMark(QFileInfo(databaseFile).absolutePath());
    QObject::connect(look, &QTimer::timeout, &dialog, [&dialog, look, mark] {
        if (!dialog.isVisible() || !SomeoneWaits(mark))
            return;
        // Once apart it stays there: the waiting copy's login follows its notice, while this one shows its end.
        look->stop();
        const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
        const SharedScreen share = ShareScreen(screen);
        const QRect room = share.Holder;
        if (dialog.height() > room.height()) {
            // The log gives up its height, down to a line, which it scrolls through.
            const int over = dialog.minimumSizeHint().height() - room.height();
            for (QAbstractScrollArea* log : dialog.findChildren<QAbstractScrollArea*>()) {
                const int line = log->fontMetrics().lineSpacing() + 2 * log->frameWidth() + 4;
                log->setMinimumHeight(std::max(line, log->minimumHeight() - std::max(0, over)));
            }
            if (dialog.layout())
                dialog.layout()->activate();
            dialog.setMaximumHeight(std::max(room.height(), dialog.minimumSizeHint().height()));
            dialog.resize(dialog.width(), dialog.maximumHeight());
        }
        const int x =
            share.Stacked ? room.left() + (room.width() - dialog.width()) / 2 : room.right() - dialog.width() + 1;
        const int y = share.Stacked ? room.top() : room.top() + std::max(0, (room.height() - dialog.height()) / 2);
        dialog.move(x, y);
    });
    look->start();
}

std::optional<QRect> TakeWaitNoticePlace()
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
