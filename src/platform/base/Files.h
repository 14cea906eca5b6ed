#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace pelorin {

/// What a read of a plain file found: the file, none there, something else in its place (a pipe, a folder, a device,
/// a socket, a link to nothing, links that lead round in a circle or further than the system follows, or a link
/// where links are not followed), a file that this login may not read, or one larger than the reader takes.
enum class PlainFileFound { Read, Missing, NotPlain, CannotRead, TooLarge };
struct PlainFileRead {
    PlainFileFound Found = PlainFileFound::Missing;
    /// At most the bytes asked for.
    QByteArray Content;
    /// What lies there instead, in Thai, where Found is NotPlain ("ท่อ (FIFO)", "โฟลเดอร์", "ลิงก์"...); the system's
    /// reason where it is CannotRead.
    QString What;
    /// Where Found is NotPlain: a link, or links, that end in nothing (a file moved or a share not mounted).
    bool LinkToNothing = false;
};
/// Up to `most` bytes of `path`, read only when what is opened is a plain file. It is opened first and judged after,
/// without waiting: a pipe put in its place after any look at the name would otherwise hold the reader until
/// something writes into it. A link is followed only when `followLinks` is set, and then as the system follows it.
PlainFileRead ReadPlainFile(const QString& path, qint64 most, bool followLinks = false);

/// What a reader takes of a file at most, where it says no bound of its own: a workbook or a backup of a large
/// school is far smaller.
constexpr qint64 MostFileBytes = qint64(1) << 30;

/// The whole of `path`, read through ReadPlainFile with links followed: what is not a plain file, one that is not
/// there, one this login may not read and one larger than `most` bytes are thrown as an Error that says in Thai
/// what lies there and what to do, and nothing is read of them. A resource of the program (":/...") is read as it is.
QByteArray ReadFile(const QString& path, qint64 most = MostFileBytes);

/// The Error that ReadFile throws for what `read` found at `path`, where it is no file read.
QString UnreadFile(const QString& path, const PlainFileRead& read, qint64 most = MostFileBytes);

/// `path` opened for reading through the same door as ReadFile, for a reader that takes a device and reads as it
/// goes (a backup's archive, a picture): a plain file, never waited on, of at most `most` bytes when opened. Throws
/// Error as ReadFile does.
std::unique_ptr<QIODevice> OpenPlainFile(const QString& path, qint64 most = MostFileBytes);

/// OpenPlainFile for a library that takes a descriptor of its own (an archive's): a new descriptor of the file
/// opened, which the caller closes. Throws Error as ReadFile does.
int OpenPlainDescriptor(const QString& path, qint64 most = MostFileBytes);

/// What lies at `path`, judged without following a link and without waiting, where something lies there that
/// is not a plain file (in the words of PlainFileRead::What); empty for a plain file and for nothing there.
QString NoPlainEntry(const QString& path);

/// Writes `content` over `path`: into a work folder beside it first (see WorkFolder.h, whose sweep here removes what a
/// killed save left), to the disk itself, and then into place in one step. Every write is checked, a short one
/// included, so that a full disk leaves an earlier file whole. Returns the system's reason when the file was not
/// written, an empty text when it was; a file marked read-only is never written over. Throws Error when no work folder
/// can be made beside it. A file written over keeps the permissions, group and access list of the one it replaces
/// (see TakeAccessOf), whatever the umask or the folder would give a new one; what of them could not be given goes
/// to `undone`, in Thai, where given.
QString WriteWhole(const QString& path, const QByteArray& content, QString* undone = nullptr);

/// WriteWhole, with a failure thrown as an Error that says in Thai what happened, where, and what to do. Returns, in
/// Thai, what of the earlier file's access the new one could not be given.
QString WriteFile(const QString& path, const QByteArray& content);

/// WriteFile, the file given the permissions, group and access list of `model` (see TakeAccessOf) before it takes
/// its place. Returns, in Thai, what of them could not be given.
QString WriteFileWithAccessOf(const QString& path, const QByteArray& content, const QString& model);

class WholeFile;

/// WriteFile for a writer that takes a device and writes as it goes (a PDF), so that the file is never held whole:
/// what comes is written beside `path` a block at a time, and takes its place at Finish. The first failure refuses
/// every later write, and Finish throws it as WriteFile does; a device never finished leaves the older file as it was.
class FileWriteDevice : public QIODevice {
public:
    explicit FileWriteDevice(const QString& path);
    ~FileWriteDevice() override;

    /// The rest written and the file put in place. Throws Error.
    void Finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Flush();

    std::unique_ptr<WholeFile> File_;
    bool Existed_ = false;
    QByteArray Block_;
    QString Failure_;
};

/// A file written over in parts as it is made, for one too large to hold whole: as WriteWhole, into a work folder
/// beside it, every part checked, and into place only at Commit. Until then the earlier file stays as it was; one
/// dropped without Commit leaves nothing behind, and one whose run was killed leaves a folder the next save sweeps.
class WholeFile {
public:
    /// Touches nothing yet.
    explicit WholeFile(QString path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    /// Each returns the system's reason when it failed, an empty text when it went. Write and Commit open the file
    /// first where Open was not called.
    QString Open();
    QString Write(const QByteArray& part);
    QString Commit();
    /// Gives the file, before it takes its place, the permissions, group and ACL of `model` (see TakeAccessOf), so
    /// that it is never there with less; returns what could not be given, in Thai, or the reason it was not opened.
    QString TakeAccessOf(const QString& model);
    /// Whether there was a file in its place when it was opened.
    bool Existed() const { return Existed_; }
    /// What of the access of the file it replaces, or of the model given, it could not be given, in Thai.
    const QString& Undone() const { return Undone_; }
    const QString& Path() const { return Path_; }

private:
    struct Work;
    QString Path_;
    bool Existed_ = false;
    QString Undone_;
    std::unique_ptr<Work> Work_;
};

/// The UTF-8 bytes of a file's name at most. A name may take 255 bytes on the usual file systems; a file is first
/// written under its name and seven characters more, beside its place.
constexpr qsizetype FileNameBytes = 240;

/// `name` made fit to be one file's name in a folder. Such names are made of texts from the database, so a subject
/// or room named "ม.1/2" or "../x" must not lead the file into another folder: what a file name cannot hold on one
/// system or another (separators, drive colons, wildcards, quotes, pipes, control codes) becomes "-", and leading or
/// trailing dots and blanks go ("." and ".." name folders, and one system drops a trailing dot). A name longer than
/// a file system takes (a room of fifty Thai letters) is cut, with a tag of the whole name that keeps two such
/// names apart, and keeps its extension. Never empty.
QString SafeFileName(QString name);

/// `path` with its extension set to `suffix` ("xls"): the same path when it already ends so, in any case.
QString WithSuffix(const QString& path, const QString& suffix);

/// Puts the finished file `from` in the place of `to`, in one step, over whatever file is there. Throws Error.
void MoveIntoPlace(const QString& from, const QString& to);

/// Gives the finished file `from` the name `to` in one step, unless a file has that name by then: false, and both
/// files are as they were. A file that another program puts there at the same moment is never written over. Throws
/// Error when the move fails for any other reason.
bool MoveToFreeName(const QString& from, const QString& to);

/// Creates the empty file `path`, which must not exist yet, readable and writable by its owner alone from the start.
/// Throws Error.
void CreateOwnerOnlyFile(const QString& path);

/// Copies the file `from` into the new file `to`, which has the permissions, group and access list of `from` (see
/// TakeAccessOf) before any of its content is written, and is on the disk when this returns. A failure leaves no
/// `to`. Throws Error.
void CopyToNewFile(const QString& from, const QString& to);

/// Gives `file` the permissions, the group and the access list (ACL) of `model`, so that the logins that worked in
/// `model` may work in the file that takes its place. Returns, in Thai, what could not be given (a group this login
/// is not in, an access list that the file's disk keeps none of), naming the file `shownAs` where given (the place
/// that it is about to take); empty when all was.
QString TakeAccessOf(const QString& model, const QString& file, const QString& shownAs = {});

} // namespace pelorin
