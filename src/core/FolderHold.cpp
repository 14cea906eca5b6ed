#include "core/FolderHold.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace pelorin {
namespace {

/// Who holds the folder and what they do, as the notice and the error both begin.
QString Busy(const FolderLock& lock)
{
    const QString holder = lock.Holder();
    return QString("โปรแกรมอีกชุดหนึ่ง%1 กำลังปรับปรุงฐานข้อมูลหรือนำฐานข้อมูลใหม่เข้าที่ในโฟลเดอร์ %2 อยู่")
        .arg(holder.isEmpty() ? QString() : "บน" + holder,
             QDir::toNativeSeparators(QFileInfo(lock.Path()).absolutePath()));
}

/// A hold left by a copy on another machine is the user's to remove, once that copy is closed.
QString Leftover(const FolderLock& lock)
{
    if (lock.HeldHere())
        return {};
    return QString(" ถ้าปิดโปรแกรมบนเครื่องนั้นไปแล้วโดยยังทำไม่เสร็จ ให้ลบแฟ้ม %1 แล้วลองอีกครั้ง")
        .arg(QDir::toNativeSeparators(lock.Path()));
}

FolderBusy Refused(const FolderLock& lock)
{
    return FolderBusy("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะ" + Busy(lock) + " ให้รอจนโปรแกรมชุดนั้นทำเสร็จ แล้วเปิดโปรแกรมนี้หรือสั่งอีกครั้ง" +
                      Leftover(lock));
}

std::unique_ptr<FolderLock> NewLock(const QString& databaseFile)
{
    return std::make_unique<FolderLock>(QFileInfo(databaseFile).absolutePath());
}

} // namespace

FormDialogFolderBusy::FormDialogFolderBusy(FolderLock& lock, QWidget* parent)
    : FormMasterDialog(parent, "รอโปรแกรมอีกชุดหนึ่ง"), Lock_(lock), LabelMsg_(Message({}, "LabelMsg")),
      LabelWaited_(Message({}, "LabelWaited"))
{
    setObjectName("FormDialogFolderBusy");
    auto* texts = new QVBoxLayout;
    PictureRow("version", {72, 72})->addLayout(texts, 1);
    LabelMsg_->setText(Busy(Lock_) + "\nโปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ แล้วจึงทำงานต่อ" + Leftover(Lock_));
    LabelMsg_->setMinimumWidth(420);
    texts->addWidget(LabelMsg_);
    texts->addWidget(LabelWaited_);
    texts->addStretch(1);
    connect(AddButton("BtnStop", "หยุดรอ"), &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    Waited_.start();
    Timer_.setInterval(250);
    connect(&Timer_, &QTimer::timeout, this, [this] { Try(); });
    Timer_.start();
    LabelWaited_->setText("รอมาแล้ว 0 วินาที");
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
    LabelWaited_->setText(QString("รอมาแล้ว %1 วินาที").arg(Waited_.elapsed() / 1000));
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, QWidget* parent)
{
    auto lock = NewLock(databaseFile);
    if (lock->TryLock())
        return lock;
    FormDialogFolderBusy notice(*lock, parent);
    if (notice.exec() == QDialog::Accepted && lock->IsLocked())
        return lock;
    if (!notice.Failure.isEmpty())
        throw Error(notice.Failure);
    throw Refused(*lock);
}

std::unique_ptr<FolderLock> HoldDatabaseFolder(const QString& databaseFile, std::chrono::milliseconds wait)
{
    auto lock = NewLock(databaseFile);
    QElapsedTimer waited;
    waited.start();
    while (!lock->TryLock()) {
        if (waited.elapsed() >= wait.count())
            throw Refused(*lock);
        QThread::msleep(100);
    }
    return lock;
}

} // namespace pelorin
