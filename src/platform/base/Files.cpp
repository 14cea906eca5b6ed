#include "platform/base/Files.h"

#include "platform/base/Error.h"
#include "platform/base/WorkFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <filesystem>
#include <limits>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#ifdef Q_OS_LINUX
#include <acl/libacl.h>
#include <sys/acl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelorin {
namespace {

bool Trimmable(QChar c)
{
    return c == '.' || c.isSpace();
}

/// A name too long for a file system, cut at a whole letter (a Thai vowel or tone mark stays with its consonant),
/// with a tag of the whole name before the extension, so that two long names that begin alike stay two files.
QString Shortened(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    if (bytes.size() <= FileNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QString suffix = dot > 0 && name.size() - dot <= 6 ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - suffix.size());
    const QString tag =
        "~" + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(8));
    const qsizetype room = FileNameBytes - (tag + suffix).toUtf8().size();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype cut = 0;
    qsizetype used = 0;
    for (qsizetype at = letters.toNextBoundary(); at != -1; at = letters.toNextBoundary()) {
        used += stem.mid(cut, at - cut).toUtf8().size();
        if (used > room)
            break;
        cut = at;
    }
    while (cut > 0 && Trimmable(stem[cut - 1]))
        --cut;
    return stem.left(cut) + tag + suffix;
}

/// What happened and where first, then what to do, then the system's own words.
Error CannotWrite(const QString& path, const QString& reason, bool keptEarlier = false)
{
    const QFileInfo file(path);
    return Error(QString("บันทึกแฟ้ม %1 ในโฟลเดอร์ %2 ไม่ได้%3 ตรวจว่าที่เก็บยังมีที่ว่าง เขียนลงโฟลเดอร์นี้ได้ "
                         "และแฟ้มไม่ได้เปิดค้างไว้ในโปรแกรมอื่น แล้วลองอีกครั้ง\n(%4)")
                     .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                          keptEarlier ? " แฟ้มเดิมยังอยู่ครบ" : "", reason));
}

/// The kind of the work folders in which a file is written before it takes its place.
const char* const SaveWork = "save";

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

/// Writes out what `file` holds in buffers, and what the system holds of it, to the disk itself.
bool SyncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

struct WholeFile::Work {
    QFileInfo Target;
    std::unique_ptr<WorkFolder> Folder;
    QFile File;
};

WholeFile::WholeFile(QString path) : Path_(std::move(path)) {}

WholeFile::~WholeFile()
{
    // The work folder goes with its half-written file; the earlier file was never touched.
    if (Work_)
        Work_->File.close();
}

QString WholeFile::Open()
{
    if (Work_)
        return {};
    // A link keeps pointing where it did; the file it names is the one written over.
    const QFileInfo info(Path_);
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
    Existed_ = target.exists();
    // A file marked read-only is one its owner does not want written over: its folder's rights would let the new one
    // take its place all the same.
    if (Existed_ && !(target.permissions() & QFile::WriteOwner))
        return QString("แฟ้มนี้ตั้งไว้ให้อ่านได้อย่างเดียว");
    // What a save that was killed on the way left here.
    SweepWorkFolders(target.absolutePath(), SaveWork);
    auto work = std::make_unique<Work>();
    work->Target = target;
    // The folder's name is the file's and some twenty letters more: a long name takes only its beginning.
    work->Folder = std::make_unique<WorkFolder>(target.absolutePath(), target.fileName().left(64), SaveWork);
    work->File.setFileName(work->Folder->FilePath(target.fileName()));
    // Unbuffered: each part goes to the system as it is written, and a full disk shows in that write.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    // Made for its owner alone, then given what the file it replaces had: the umask, a folder's group and a
    // folder's default access list would otherwise give it more, or less, than that file had.
    const bool opened = Existed_ ? work->File.open(mode, OwnerOnly) : work->File.open(mode);
    if (!opened)
        return work->File.errorString();
    if (Existed_)
        Undone_ = pelorin::TakeAccessOf(target.filePath(), work->File.fileName(), target.filePath());
    Work_ = std::move(work);
    return {};
}

QString WholeFile::Write(const QByteArray& part)
{
    if (const QString reason = Open(); !reason.isEmpty())
        return reason;
    // A full disk shows in a write that takes less than it was given: a failure, and the new file never takes the
    // old one's place.
    QFile& file = Work_->File;
    if (file.write(part) != part.size() || file.error() != QFile::NoError) {
        const QString reason = file.error() != QFile::NoError ? file.errorString() : QString();
        return reason.isEmpty() ? QString("เขียนลงแฟ้มได้ไม่ครบ ที่เก็บอาจเต็ม") : reason;
    }
    return {};
}

QString WholeFile::TakeAccessOf(const QString& model)
{
    if (const QString reason = Open(); !reason.isEmpty())
        return reason;
    Undone_ = pelorin::TakeAccessOf(model, Work_->File.fileName(), Work_->Target.filePath());
    return Undone_;
}

QString WholeFile::Commit()
{
    if (const QString reason = Open(); !reason.isEmpty())
        return reason;
    QFile& file = Work_->File;
    // Or only as the system writes its buffers out to the disk.
    if (!SyncToDisk(file) || file.error() != QFile::NoError) {
        const QString reason = file.error() != QFile::NoError ? file.errorString() : QString();
        return reason.isEmpty() ? QString("เขียนลงแฟ้มได้ไม่ครบ ที่เก็บอาจเต็ม") : reason;
    }
    file.close();
    if (file.error() != QFile::NoError)
        return file.errorString();
    std::error_code error;
    std::filesystem::rename(file.filesystemFileName(), QFile(Work_->Target.filePath()).filesystemFileName(), error);
    if (error)
        return QString::fromStdString(error.message());
    Work_.reset();
    return {};
}

QString WriteWhole(const QString& path, const QByteArray& content, QString* undone)
{
    WholeFile file(path);
    QString reason = file.Write(content);
    if (reason.isEmpty())
        reason = file.Commit();
    if (undone)
        *undone = file.Undone();
    return reason;
}

QString WriteFile(const QString& path, const QByteArray& content)
{
    const bool existed = QFileInfo::exists(path);
    QString undone;
    if (const QString reason = WriteWhole(path, content, &undone); !reason.isEmpty())
        throw CannotWrite(path, reason, existed);
    if (!undone.isEmpty())
        qWarning("Pelorin: %s", qPrintable(undone));
    return undone;
}

QString WriteFileWithAccessOf(const QString& path, const QByteArray& content, const QString& model)
{
    const bool existed = QFileInfo::exists(path);
    WholeFile file(path);
    QString undone;
    QString reason = file.Write(content);
    if (reason.isEmpty())
        undone = file.TakeAccessOf(model);
    if (reason.isEmpty())
        reason = file.Commit();
    if (!reason.isEmpty())
        throw CannotWrite(path, reason, existed);
    return undone;
}

FileWriteDevice::FileWriteDevice(const QString& path)
    : File_(std::make_unique<WholeFile>(path)), Existed_(QFileInfo::exists(path))
{
    open(QIODevice::WriteOnly);
}

FileWriteDevice::~FileWriteDevice() = default;

qint64 FileWriteDevice::writeData(const char* data, qint64 size)
{
    // A writer's pieces are small: they go to the disk some 64 KB at a time.
    constexpr qsizetype Block = 1 << 16;
    if (!Failure_.isEmpty())
        return -1;
    if (Block_.capacity() < Block)
        Block_.reserve(Block);
    Block_.append(data, size);
    if (Block_.size() >= Block && !Flush())
        return -1;
    return size;
}

bool FileWriteDevice::Flush()
{
    if (Failure_.isEmpty() && !Block_.isEmpty())
        Failure_ = File_->Write(Block_);
    Block_.resize(0);
    return Failure_.isEmpty();
}

void FileWriteDevice::Finish()
{
    if (Flush())
        Failure_ = File_->Commit();
    close();
    if (!Failure_.isEmpty())
        throw CannotWrite(File_->Path(), Failure_, Existed_);
}

QString SafeFileName(QString name)
{
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = '-';
    qsizetype first = 0;
    while (first < name.size() && Trimmable(name[first]))
        ++first;
    qsizetype last = name.size();
    while (last > first && Trimmable(name[last - 1]))
        --last;
    name = name.mid(first, last - first);
    return name.isEmpty() ? QString("-") : Shortened(name);
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    const QString current = QFileInfo(path).suffix();
    if (current.compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return (current.isEmpty() ? path : path.left(path.size() - current.size() - 1)) + "." + suffix;
}

void MoveIntoPlace(const QString& from, const QString& to)
{
    // QFile::rename refuses to replace a file.
    std::error_code error;
    std::filesystem::rename(QFile(from).filesystemFileName(), QFile(to).filesystemFileName(), error);
    if (error)
        throw CannotWrite(to, QString::fromStdString(error.message()));
}

bool MoveToFreeName(const QString& from, const QString& to)
{
    // QFile::rename is no help here: when its own move fails it copies the file over the target, truncating one
    // that came meanwhile.
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return false;
    throw CannotWrite(to, QString("Windows error %1").arg(error));
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that knows no such move (some network shares) says EINVAL, and an older kernel ENOSYS: a link
    // and an unlink do the same.
    if (errno != EINVAL && errno != ENOSYS) {
        if (errno == EEXIST)
            return false;
        throw CannotWrite(to, qt_error_string(errno));
    }
#endif
    if (::link(source.constData(), target.constData()) != 0) {
        if (errno == EEXIST)
            return false;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
            throw CannotWrite(to, qt_error_string(errno));
        // Nor links (a FAT stick): the name is looked at just before the move, which the callers make while they
        // hold the folder against the program's other copies.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            return false;
        if (::rename(source.constData(), target.constData()) != 0)
            throw CannotWrite(to, qt_error_string(errno));
        return true;
    }
    if (::unlink(source.constData()) != 0)
        qWarning("Pelorin: %s", qPrintable(QString("ลบชื่อเดิม %1 ของแฟ้มที่ย้ายไปที่ %2 แล้วไม่ได้ (%3)")
                                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                                    qt_error_string(errno))));
    return true;
#endif
}

void CreateOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        throw CannotWrite(path, file.errorString());
}

void CopyToNewFile(const QString& from, const QString& to)
{
    const std::unique_ptr<QIODevice> opened = OpenPlainFile(from, std::numeric_limits<qint64>::max());
    QFile& source = static_cast<QFile&>(*opened);
    QFile target(to);
    // Its owner's alone until it has the access of `from`, which the umask, a setgid folder or a folder's default
    // access list would otherwise widen or narrow: a copy of the school's database is read by those who read it.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        throw CannotWrite(to, target.errorString());
    if (const QString undone = TakeAccessOf(from, to); !undone.isEmpty())
        qWarning("Pelorin: %s", qPrintable(undone));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read <= 0 || target.write(buffer.constData(), read) != read)
            break;
    }
    if (source.error() != QFile::NoError || target.error() != QFile::NoError || !SyncToDisk(target)) {
        const QString reason = source.error() != QFile::NoError ? source.errorString() : target.errorString();
        target.remove();
        throw CannotWrite(to, reason);
    }
}

namespace {

#ifdef Q_OS_UNIX
/// What an entry of mode `mode` is, in Thai, as a message names what stands where a plain file was looked for.
QString KindOfEntry(mode_t mode)
{
    if (S_ISLNK(mode))
        return "ลิงก์";
    if (S_ISDIR(mode))
        return "โฟลเดอร์";
    if (S_ISFIFO(mode))
        return "ท่อ (FIFO)";
    if (S_ISSOCK(mode))
        return "ซ็อกเก็ต";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "อุปกรณ์";
    return "สิ่งที่ไม่ใช่แฟ้มธรรมดา";
}

/// The links that the system follows in one name before it gives up (its SYMLOOP_MAX).
constexpr int LinksFollowed = 40;

/// What the links from `path` come to where the system would not follow them to a file: a link to nothing, a
/// circle, or a chain longer than it follows. Each link is only read, never opened.
QString WhereLinksLead(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    QSet<QString> seen;
    int links = 0;
    for (;;) {
        const QFileInfo info(at);
        if (!info.isSymLink())
            return info.exists() || links == 0 ? QString("ลิงก์ที่ระบบตามไม่ได้")
                                               : QString("ลิงก์ไปยัง %1 ซึ่งไม่มีอยู่").arg(QDir::toNativeSeparators(at));
        if (seen.contains(at))
            return "ลิงก์ที่ชี้วนกลับมาที่เดิมไม่จบ";
        if (links == LinksFollowed)
            return QString("ลิงก์ที่ต่อกันเกิน %1 ทอดซึ่งระบบไม่ตามให้").arg(LinksFollowed);
        seen.insert(at);
        ++links;
        at = info.symLinkTarget();
    }
}

/// `path` opened for reading without waiting, when it is a plain file; -1 and what lies there in `read` when not.
int OpenJudged(const QString& path, bool followLinks, PlainFileRead& read, struct stat& opened)
{
    const QByteArray name = QFile::encodeName(path);
    const int descriptor =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (descriptor < 0) {
        const int error = errno;
        struct stat entry {};
        const bool there = ::lstat(name.constData(), &entry) == 0;
        // Looked at only once it failed, and never opened: a link not followed, a link to nothing, links that lead
        // round in a circle, a socket.
        if (error == ENOENT || error == ENOTDIR) {
            read.Found = there && S_ISLNK(entry.st_mode) ? PlainFileFound::NotPlain : PlainFileFound::Missing;
            if (read.Found == PlainFileFound::NotPlain) {
                read.What = WhereLinksLead(path);
                read.LinkToNothing = true;
            }
        } else if (error == ELOOP || error == ENXIO) {
            read.Found = PlainFileFound::NotPlain;
            read.What = followLinks && error == ELOOP ? WhereLinksLead(path)
                        : there                       ? KindOfEntry(entry.st_mode)
                                                      : KindOfEntry(0);
        } else {
            read.Found = PlainFileFound::CannotRead;
            read.What = qt_error_string(error);
        }
        return -1;
    }
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        read.Found = PlainFileFound::NotPlain;
        read.What = KindOfEntry(opened.st_mode);
        return -1;
    }
    read.Found = PlainFileFound::Read;
    return descriptor;
}
#endif

/// `path` opened as a plain file, and its size when opened; nothing, and what lies there in `read`, when not.
std::unique_ptr<QFile> OpenPlain(const QString& path, bool followLinks, PlainFileRead& read, qint64& size)
{
    auto file = std::make_unique<QFile>();
#ifdef Q_OS_UNIX
    struct stat opened {};
    const int descriptor = OpenJudged(path, followLinks, read, opened);
    if (descriptor < 0)
        return nullptr;
    size = opened.st_size;
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        read.Found = PlainFileFound::CannotRead;
        read.What = file->errorString();
        return nullptr;
    }
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return nullptr;
    if ((!followLinks && info.isSymLink()) || !info.isFile()) {
        read.Found = PlainFileFound::NotPlain;
        read.What = info.isSymLink() && !followLinks ? QString("ลิงก์")
                    : info.isSymLink() && !info.exists() ? QString("ลิงก์ไปยังสิ่งที่ไม่มีอยู่")
                    : info.isDir() ? QString("โฟลเดอร์")
                                   : QString("สิ่งที่ไม่ใช่แฟ้มธรรมดา");
        return nullptr;
    }
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) {
        read.Found = PlainFileFound::CannotRead;
        read.What = file->errorString();
        return nullptr;
    }
    size = file->size();
#endif
    read.Found = PlainFileFound::Read;
    return file;
}

QString Megabytes(qint64 bytes)
{
    return QLocale(QLocale::English).toString((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

PlainFileRead ReadPlainFile(const QString& path, qint64 most, bool followLinks)
{
    PlainFileRead read;
    qint64 size = 0;
    const std::unique_ptr<QFile> file = OpenPlain(path, followLinks, read, size);
    if (!file)
        return read;
    // No room is taken for more than the file holds, where its size says it (a file of the system's says none).
    if (size > 0)
        most = std::min(most, size);
    if (most > 0)
        read.Content = file->read(most);
    if (file->error() != QFile::NoError) {
        read.Found = PlainFileFound::CannotRead;
        read.What = file->errorString();
        read.Content.clear();
    }
    return read;
}

QString UnreadFile(const QString& path, const PlainFileRead& read, qint64 most)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (read.Found) {
    case PlainFileFound::Missing:
        return QString("ไม่สามารถเปิดแฟ้ม %1 เพราะไม่มีแฟ้มนี้ ตรวจชื่อและที่อยู่ของแฟ้ม แล้วลองอีกครั้ง").arg(shown);
    case PlainFileFound::NotPlain:
        return QString("ไม่สามารถอ่านแฟ้ม %1 เพราะที่นั่นเป็น%2 ไม่ใช่แฟ้มธรรมดา โปรแกรมจึงไม่เปิดอ่าน และไม่ได้สร้างสิ่งใดแทน "
                       "ให้นำแฟ้มจริงมาไว้ที่นั่น หรือเลือกแฟ้มอื่น")
            .arg(shown, read.What);
    case PlainFileFound::CannotRead:
        return QString("ไม่สามารถอ่านแฟ้ม %1 ตรวจว่าผู้ใช้นี้มีสิทธิ์อ่านแฟ้มนี้ แล้วลองอีกครั้ง (%2)").arg(shown, read.What);
    case PlainFileFound::TooLarge:
        // A bound below a megabyte (a key's) is said in bytes: "1 MB" would be no bound of its.
        return QString("ไม่สามารถอ่านแฟ้ม %1 เพราะใหญ่เกิน %2 ซึ่งเป็นขนาดที่โปรแกรมอ่านได้ ตรวจว่าเลือกแฟ้มถูกต้อง")
            .arg(shown, most < (1 << 20) ? QLocale(QLocale::English).toString(most) + " ไบต์" : Megabytes(most) + " MB");
    case PlainFileFound::Read: break;
    }
    return {};
}

QByteArray ReadFile(const QString& path, qint64 most)
{
    // The program's own resources are no files on a disk.
    if (path.startsWith(':')) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            throw Error(QString("ไม่สามารถอ่านแฟ้ม %1\n%2").arg(path, resource.errorString()));
        return resource.readAll();
    }
    PlainFileRead read;
    qint64 size = 0;
    const std::unique_ptr<QFile> file = OpenPlain(path, true, read, size);
    if (file && size > most)
        read.Found = PlainFileFound::TooLarge;
    if (file && read.Found == PlainFileFound::Read) {
        // What is read is bounded, whatever the file said of its size when opened (one that grows meanwhile).
        read.Content = file->read(most + 1);
        if (file->error() != QFile::NoError) {
            read.Found = PlainFileFound::CannotRead;
            read.What = file->errorString();
        } else if (read.Content.size() > most) {
            read.Found = PlainFileFound::TooLarge;
        }
    }
    if (read.Found != PlainFileFound::Read)
        throw Error(UnreadFile(path, read, most));
    return read.Content;
}

std::unique_ptr<QIODevice> OpenPlainFile(const QString& path, qint64 most)
{
    PlainFileRead read;
    qint64 size = 0;
    std::unique_ptr<QFile> file = OpenPlain(path, true, read, size);
    if (file && size > most)
        read.Found = PlainFileFound::TooLarge;
    if (!file || read.Found != PlainFileFound::Read)
        throw Error(UnreadFile(path, read, most));
    return file;
}

int OpenPlainDescriptor(const QString& path, qint64 most)
{
    const std::unique_ptr<QIODevice> file = OpenPlainFile(path, most);
#ifdef Q_OS_WIN
    const int descriptor = ::_dup(static_cast<QFile&>(*file).handle());
#else
    const int descriptor = ::fcntl(static_cast<QFile&>(*file).handle(), F_DUPFD_CLOEXEC, 0);
#endif
    if (descriptor < 0)
        throw Error(QString("อ่านแฟ้ม %1 ไม่ได้ (%2)").arg(QDir::toNativeSeparators(path), qt_error_string(errno)));
    return descriptor;
}

QString NoPlainEntry(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0 || S_ISREG(entry.st_mode))
        return {};
    return S_ISLNK(entry.st_mode) ? QString("ลิงก์") : KindOfEntry(entry.st_mode);
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return "ลิงก์";
    return info.exists() && !info.isFile() ? QString("สิ่งที่ไม่ใช่แฟ้มธรรมดา") : QString();
#endif
}

QString TakeAccessOf(const QString& model, const QString& file, const QString& shownAs)
{
#ifdef Q_OS_UNIX
    struct stat old {};
    if (::stat(QFile::encodeName(model).constData(), &old) != 0)
        return QString("อ่านสิทธิ์ของแฟ้ม %1 ไม่ได้ (%2)").arg(QDir::toNativeSeparators(model), qt_error_string(errno));
    const QByteArray path = QFile::encodeName(file);
    QStringList undone;
    mode_t mode = old.st_mode & 0777;
    // The group first: a change of group may clear the bits that the mode then sets again. A file made in a folder
    // that gives its own group to what is made there (setgid) is of that group until then; where the model's cannot
    // be given, the group's bits go, so that the folder's group is never given what the model's had.
    if (::chown(path.constData(), uid_t(-1), old.st_gid) != 0) {
        const int error = errno;
        const group* named = ::getgrgid(old.st_gid);
        mode &= ~mode_t(0070);
        undone << QString("ให้แฟ้มเป็นของกลุ่ม %1 ไม่ได้ (%2) กลุ่มของแฟ้มใหม่จึงไม่ได้สิทธิ์ใด")
                      .arg(named && named->gr_name ? QString::fromLocal8Bit(named->gr_name)
                                                   : QString("หมายเลข %1").arg(old.st_gid),
                           qt_error_string(error));
    }
    // Set as it is, whatever the umask would take away.
    if (::chmod(path.constData(), mode) != 0)
        undone << QString("ตั้งสิทธิ์ของแฟ้มเป็น %1 ไม่ได้ (%2)").arg(mode, 3, 8, QChar('0')).arg(qt_error_string(errno));
#ifdef Q_OS_LINUX
    // The logins and groups that an access list names besides the owner, the group and the rest: the mode alone
    // gives them nothing. A list that the file took from its folder's default is replaced by the model's, or by its
    // mode alone where the model has none, so that nobody the folder names is given what the model did not give.
    const QByteArray from = QFile::encodeName(model);
    const bool listed = ::acl_extended_file(from.constData()) == 1;
    if (listed || ::acl_extended_file(path.constData()) == 1) {
        const acl_t list = listed ? ::acl_get_file(from.constData(), ACL_TYPE_ACCESS) : ::acl_from_mode(mode);
        if (list && listed && mode != (old.st_mode & 0777)) {
            // The group's entry follows the group that could not be given.
            acl_entry_t entry = nullptr;
            for (int at = ACL_FIRST_ENTRY; ::acl_get_entry(list, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
                acl_tag_t tag = ACL_UNDEFINED_TAG;
                acl_permset_t permissions = nullptr;
                if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_GROUP_OBJ &&
                    ::acl_get_permset(entry, &permissions) == 0)
                    ::acl_clear_perms(permissions);
            }
        }
        if (!list || ::acl_set_file(path.constData(), ACL_TYPE_ACCESS, list) != 0)
            undone << (listed ? QString("ให้สิทธิ์ของผู้ใช้และกลุ่มที่รายการสิทธิ์ (ACL) ของแฟ้มเดิมระบุไว้ไม่ได้ (%1)")
                              : QString("ลบรายการสิทธิ์ (ACL) ที่แฟ้มใหม่ได้จากโฟลเดอร์ไม่ได้ (%1)"))
                          .arg(qt_error_string(errno));
        if (list)
            ::acl_free(list);
    }
#endif
    if (undone.isEmpty())
        return {};
    const QString target = shownAs.isEmpty() ? file : shownAs;
    // A file written over is its own model.
    const QString which = target == model
                              ? QString("แฟ้มใหม่ %1 ยังไม่ได้สิทธิ์เดียวกับแฟ้มเดิม").arg(QDir::toNativeSeparators(target))
                              : QString("แฟ้ม %1 ยังไม่ได้สิทธิ์เดียวกับแฟ้ม %2")
                                    .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(model));
    return QString("%1: %2 ผู้ใช้ที่ใช้แฟ้มเดิมได้จึงอาจใช้แฟ้มใหม่ไม่ได้ ให้ผู้ดูแลเครื่องตั้งสิทธิ์ของแฟ้มใหม่ให้เหมือนแฟ้มเดิม")
        .arg(which, undone.join(" และ"));
#else
    Q_UNUSED(model);
    Q_UNUSED(file);
    Q_UNUSED(shownAs);
    return {};
#endif
}

} // namespace pelorin
