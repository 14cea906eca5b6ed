#include "platform/data/DatabaseFile.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace pelorin {

namespace {

/// What the first bytes of a file read through the door say it is.
FileKind KindOfRead(const PlainFileRead& read)
{
    if (read.Found == PlainFileFound::Missing || read.Found == PlainFileFound::NotPlain)
        return FileKind::Missing;
    if (read.Found == PlainFileFound::CannotRead)
        return FileKind::Other;
    const QByteArray& start = read.Content;
    if (start.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::SQLite;
    // An Access file names its engine in its first page: the older one in an .mdb, the newer in an .accdb.
    const QByteArray engine = start.mid(4, 15);
    if (engine == "Standard Jet DB" || engine == "Standard ACE DB")
        return FileKind::Access;
    return FileKind::Other;
}

/// The bytes that tell the kinds apart.
constexpr qint64 KindBytes = 20;

} // namespace

FileKind KindOfFile(const QString& path)
{
    // Opened before it is judged: a pipe in its place is no database and never holds the caller.
    return KindOfRead(ReadPlainFile(path, KindBytes, true));
}

FileKind KindOfPickedFile(const QString& path)
{
    const PlainFileRead read = ReadPlainFile(path, KindBytes, true);
    if (read.Found == PlainFileFound::NotPlain || read.Found == PlainFileFound::CannotRead)
        throw Error(UnreadFile(path, read));
    return KindOfRead(read);
}

QString SideFilesProblem(const QString& path)
{
    // SQLite names them after the file that a link points to.
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    for (const char* side : {"-journal", "-wal"}) {
        const QString entry = real + side;
        if (const QString what = NoPlainEntry(entry); !what.isEmpty())
            return QString("ในที่ของแฟ้มบันทึกงานค้าง %1 ของฐานข้อมูล %2 มี%3 ซึ่งไม่ใช่แฟ้มธรรมดา "
                           "โปรแกรมจึงไม่เปิดฐานข้อมูลนี้ และไม่ได้แตะสิ่งนั้น ให้ผู้ดูแลเครื่องย้าย %1 ออกไป "
                           "แล้วเปิดโปรแกรมอีกครั้ง")
                .arg(QDir::toNativeSeparators(entry), QDir::toNativeSeparators(path), what);
    }
    return {};
}

namespace {

/// Pages copied between two reports of progress.
constexpr int StepPages = 256;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// A connection of SQLite's own, closed with the object.
class RawConnection {
public:
    RawConnection(const QString& path, int flags)
    {
        // Opening never creates a file: both must exist. Nor does it wait on what lies beside one as its journal.
        if (const QString problem = SideFilesProblem(path); !problem.isEmpty())
            throw DatabaseError(problem);
        const int code = sqlite3_open_v2(path.toUtf8().constData(), &Handle_, flags, nullptr);
        if (code != SQLITE_OK)
            throw DatabaseError(QString("ไม่สามารถเปิดแฟ้มฐานข้อมูล %1\n%2").arg(Shown(path), Message(code)));
    }
    ~RawConnection() { sqlite3_close_v2(Handle_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    sqlite3* Handle() const { return Handle_; }
    QString Message(int code) const
    {
        return QString::fromUtf8(Handle_ ? sqlite3_errmsg(Handle_) : sqlite3_errstr(code));
    }

private:
    sqlite3* Handle_ = nullptr;
};

} // namespace

void OverwriteDatabase(const QString& target, const QString& source, const std::function<void()>& locked,
                       const std::function<void(int percent)>& progress, std::chrono::milliseconds lockWait)
{
    RawConnection to(target, SQLITE_OPEN_READWRITE);
    const RawConnection from(source, SQLITE_OPEN_READONLY);
    sqlite3_busy_timeout(to.Handle(), int(lockWait.count()));

    sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
        throw DatabaseError(
            QString("ไม่สามารถเขียนข้อมูลลงแฟ้มฐานข้อมูล %1\n%2").arg(Shown(target), to.Message(SQLITE_ERROR)));
    // Finishing before the last step rolls back whatever was written.
    auto finish = qScopeGuard([&] { sqlite3_backup_finish(backup); });
    const auto failed = [&](int code) {
        const QString engine = QString::fromUtf8(sqlite3_errstr(code));
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return DatabaseError(QString("โปรแกรมอื่นกำลังใช้แฟ้มฐานข้อมูล %1 อยู่ จึงยังเขียนข้อมูลลงไปไม่ได้ "
                                         "ให้รอให้โปรแกรมนั้นบันทึกข้อมูลเสร็จ แล้วลองอีกครั้ง\n%2")
                                     .arg(Shown(target), engine));
        return DatabaseError(QString("ไม่สามารถเขียนข้อมูลลงแฟ้มฐานข้อมูล %1\n%2").arg(Shown(target), engine));
    };

    // A step of no pages takes the lock on the target and changes nothing.
    int code = sqlite3_backup_step(backup, 0);
    if (code != SQLITE_OK && code != SQLITE_DONE)
        throw failed(code);
    locked();
    while (code != SQLITE_DONE) {
        code = sqlite3_backup_step(backup, StepPages);
        if (code != SQLITE_OK && code != SQLITE_DONE)
            throw failed(code);
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && total > 0)
            progress(100 * (total - sqlite3_backup_remaining(backup)) / total);
    }
    finish.dismiss();
    code = sqlite3_backup_finish(backup);
    if (code != SQLITE_OK)
        throw failed(code);
}

} // namespace pelorin
