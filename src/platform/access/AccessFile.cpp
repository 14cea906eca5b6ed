#include "platform/access/AccessFile.h"

#include "platform/access/ReaderProtocol.h"
#include "platform/access/ReaderReplies.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pelorin {
namespace {

constexpr const char* ReaderName = "pelorin-access-reader";
// A reader that says nothing for this long is taken to be caught in a damaged file: while it reads, it sends rows
// in blocks many times a second, and a check says every few thousand rows that it is still reading.
constexpr int Silence = 60'000;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

/// One Access reader, running, with its end of a socket pair: a socket, so that writing to a reader that has ended
/// fails instead of raising SIGPIPE in this process.
class AccessFile::Reader {
public:
    explicit Reader(const QString& path);
    ~Reader();

    ReaderReplies& Replies() { return Replies_; }
    /// Sends a request about a table.
    void Ask(char request, const QString& table);

private:
    qsizetype Read(char* data, qsizetype size);
    /// Ends the reader and says how it ended, for the message.
    QString Stop();
    [[noreturn]] void Ended();

    QString Path_;
    /// What the reader reads, as the message of its end says it.
    QString Reading_ = "รายการตาราง";
    pid_t Pid_ = -1;
    int Socket_ = -1;
    ReaderReplies Replies_;
};

AccessFile::Reader::Reader(const QString& path)
    : Path_(path), Replies_([this](char* data, qsizetype size) { return Read(data, size); }, Shown(path))
{
    // The reader is handed the file as it was judged, opened: whatever takes its name meanwhile (a pipe, which would
    // hold the reader) is never what it reads.
    // Up to the largest file that the Access engines write, 2 GB, larger than the reader's usual bound.
    const int opened = OpenPlainDescriptor(path, qint64(2) << 30);
    const auto closeOpened = qScopeGuard([&] { close(opened); });
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw Error(QString("เริ่มโปรแกรมอ่านแฟ้ม Access ไม่ได้\n%1").arg(qt_error_string(errno)));
    const auto closeTheirs = qScopeGuard([&] { close(sockets[1]); });
    Socket_ = sockets[0];
    const QByteArray program = QFile::encodeName(ReaderProgram());
    constexpr int FileDescriptor = 3;
    const QByteArray file = QByteArray("/proc/self/fd/") + QByteArray::number(FileDescriptor);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, opened, FileDescriptor);
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()), nullptr};
    const int failed = posix_spawn(&Pid_, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        close(Socket_);
        throw Error(
            QString("เริ่มโปรแกรมอ่านแฟ้ม Access %1 ไม่ได้\n%2").arg(Shown(QString(program)), qt_error_string(failed)));
    }
}

AccessFile::Reader::~Reader()
{
    Stop();
}

QString AccessFile::Reader::Stop()
{
    if (Pid_ < 0)
        return {};
    close(Socket_);
    // A reader that is done ends on its own when its input closes; one in the middle of a table is stopped.
    kill(Pid_, SIGKILL);
    int status = 0;
    while (waitpid(Pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Pid_ = -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        return QString("โปรแกรมอ่านแฟ้มหยุดด้วยสัญญาณ %1 (%2)").arg(WTERMSIG(status)).arg(strsignal(WTERMSIG(status)));
    if (WIFEXITED(status))
        return QString("โปรแกรมอ่านแฟ้มจบด้วยรหัส %1").arg(WEXITSTATUS(status));
    return {};
}

void AccessFile::Reader::Ended()
{
    const QString how = Stop();
    throw Error(QString("อ่าน%1 ของแฟ้ม Access %2 ไม่ได้ แฟ้มเสียหาย ให้ซ่อมแฟ้มด้วยโปรแกรม Access "
                        "หรือใช้แฟ้มสำรองที่ไม่เสียหาย แล้วลองใหม่\n%3")
                    .arg(Reading_, Shown(Path_), how));
}

qsizetype AccessFile::Reader::Read(char* data, qsizetype size)
{
    if (Pid_ < 0)
        Ended();
    for (;;) {
        pollfd wait{Socket_, POLLIN, 0};
        const int ready = poll(&wait, 1, Silence);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            Stop();
            throw Error(QString("แฟ้ม Access %1 อ่านไม่จบใน %2 วินาที แฟ้มอาจเสียหาย ให้ซ่อมแฟ้มด้วยโปรแกรม Access แล้วลองใหม่")
                            .arg(Shown(Path_))
                            .arg(Silence / 1000));
        }
        const ssize_t got = ready < 0 ? -1 : read(Socket_, data, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            Ended();
        return got;
    }
}

void AccessFile::Reader::Ask(char request, const QString& table)
{
    Reading_ = request == access::Request::Check ? QString("ตารางต่าง ๆ") : "ตาราง " + table;
    const QByteArray name = table.toUtf8();
    QByteArray message(1, request);
    const auto size = std::uint32_t(name.size());
    message.append(reinterpret_cast<const char*>(&size), sizeof size).append(name);
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t done = send(Socket_, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            Ended();
        sent += done;
    }
}

QString AccessFile::ReaderProgram()
{
    const QString beside = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath() + "/" + ReaderName;
    if (QFileInfo(beside).isExecutable())
        return beside;
#ifdef ACCESS_READER_BUILT
    // The tests run from a folder of their own in the build.
    if (QFileInfo(ACCESS_READER_BUILT).isExecutable())
        return ACCESS_READER_BUILT;
#endif
    throw Error(
        QString("ไม่พบโปรแกรมอ่านแฟ้ม Access %1 ซึ่งต้องอยู่ในโฟลเดอร์เดียวกับโปรแกรม ให้ติดตั้งโปรแกรมใหม่").arg(Shown(beside)));
}

AccessFile::Reader& AccessFile::Current()
{
    while (Readers_.size() <= size_t(Depth_))
        Readers_.push_back(nullptr);
    std::unique_ptr<Reader>& reader = Readers_[size_t(Depth_)];
    if (!reader) {
        reader = std::make_unique<Reader>(Path_);
        // Every reader starts with the names of the tables.
        Tables_ = reader->Replies().TableList();
    }
    return *reader;
}

AccessFile::AccessFile(const QString& path) : Path_(path)
{
    // Judged before the reader is handed its name: a pipe would hold it, and a link to nothing is said as one.
    if (const PlainFileRead read = ReadPlainFile(path, 0, true); read.Found != PlainFileFound::Read)
        throw Error(read.Found == PlainFileFound::Missing ? "ไม่พบแฟ้ม " + path : UnreadFile(path, read));
    Current();
}

AccessFile::~AccessFile() = default;

QStringList AccessFile::Tables()
{
    return Tables_;
}

qint64 AccessFile::Count(const QString& table)
{
    const QString name = StoredName(table);
    Reader& reader = Current();
    try {
        reader.Ask(access::Request::Count, name);
        return reader.Replies().RowCount(name);
    } catch (const Error&) {
        // The reader may have stopped halfway through its answer: the next request starts another.
        Readers_[size_t(Depth_)].reset();
        throw;
    }
}

void AccessFile::Scan(const QString& table, const std::function<void(const Record&)>& row)
{
    const QString name = StoredName(table);
    const int depth = Depth_;
    Reader& reader = Current();
    ++Depth_;
    const auto outer = qScopeGuard([this] { --Depth_; });
    try {
        reader.Ask(access::Request::Scan, name);
        reader.Replies().Rows(name, row);
    } catch (...) {
        // Whatever ended the scan, the reader is still in the middle of its table: the next scan starts another.
        Readers_[size_t(depth)].reset();
        throw;
    }
}

void AccessFile::CheckEveryTable()
{
    Reader& reader = Current();
    try {
        reader.Ask(access::Request::Check, {});
        reader.Replies().Checked();
    } catch (const Error&) {
        Readers_[size_t(Depth_)].reset();
        throw;
    }
}

} // namespace pelorin
